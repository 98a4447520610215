// Shared set-up of the browser tests: a built site on a loopback server,
// Debian's Chromium driven by Playwright, and a page with the program running
// (the game's site, or the probe's for the backend's own tests).
import { accessSync, constants } from "node:fs";
import { delimiter, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "./serve.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
export const repoRoot = resolve(here, "..", "..");
export const siteFolder = process.env.MARLOWICK_SITE ?? join(repoRoot, "build", "web", "site");
// The backend on a small scene of its own instead of the game.
export const probeFolder = process.env.MARLOWICK_PROBE_SITE ?? join(repoRoot, "build", "web", "probe");

// The browser named by CHROMIUM, or the first Chromium on the PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error("No Chromium found: install it or set CHROMIUM to its path");
}

export async function startBrowser(folder = siteFolder) {
  const server = await startServer(folder);
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--autoplay-policy=no-user-gesture-required",
    ],
  });
  return {
    url: server.url,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// Opens the page and waits until the game runs and has drawn. The result
// keeps every console message and page error, and reads and clicks the canvas
// in stage pixels. With hostPage, that HTML is served in place of the site's
// own page, so that a test can be a host page of its own.
export async function openGame(session, { hasTouch = false, beforeLoad, hostPage } = {}) {
  const context = await session.browser.newContext({ viewport: { width: 1000, height: 800 }, hasTouch });
  const page = await context.newPage();
  const messages = [];
  const pageErrors = [];
  page.on("console", (m) => messages.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => pageErrors.push(e.message));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  const address = hostPage ? `${session.url}test-host.html` : session.url;
  if (hostPage) {
    await page.route(address, (route) => route.fulfill({ contentType: "text/html; charset=utf-8", body: hostPage }));
  }
  await page.goto(address);
  // Polled with plain evaluations, and the canvas's box read the same way:
  // Playwright's waitForFunction and locators install listeners of its own
  // in the page, which then run at every mouse move and press and would count
  // as the page's time where that is measured.
  const readyBy = Date.now() + 15000;
  while (!(await page.evaluate(() => window.Module?.marlowickReady === true))) {
    if (Date.now() > readyBy) throw new Error("the program did not start within 15 s");
    await new Promise((done) => setTimeout(done, 50));
  }
  const game = {
    page,
    messages,
    pageErrors,
    errors: () => [...pageErrors, ...messages.filter((m) => m.type === "error").map((m) => m.text)],
    logs: () => messages.filter((m) => m.type === "log").map((m) => m.text),
    warnings: () => messages.filter((m) => m.type === "warning").map((m) => m.text),
    box: await page.evaluate(() => {
      const r = document.getElementById("marlowick").getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    }),
    // Waits for a few animation frames, so that what changed is drawn.
    frames: (n = 3) =>
      page.evaluate(
        (count) =>
          new Promise((done) => {
            const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
            step(count);
          }),
        n,
      ),
    // [r, g, b] of the canvas at a stage point.
    pixel: (x, y) =>
      page.evaluate(
        ([px, py]) => Array.from(document.getElementById("marlowick").getContext("2d").getImageData(px, py, 1, 1).data.slice(0, 3)),
        [x, y],
      ),
    click: (x, y) => page.mouse.click(game.box.x + x, game.box.y + y),
    move: (x, y) => page.mouse.move(game.box.x + x, game.box.y + y),
    tap: (x, y) => page.touchscreen.tap(game.box.x + x, game.box.y + y),
    close: () => context.close(),
  };
  await game.frames();
  return game;
}

// How many pixels of a registered picture, drawn at its natural size with its
// top-left corner at (x, y), differ on the canvas from the picture itself.
// Only the picture's opaque pixels are compared.
export async function pictureMismatches(game, pictureBytes, x, y, tolerance = 3) {
  return game.page.evaluate(
    async ([base64, px, py, tol]) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const reference = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
      reference.drawImage(bitmap, 0, 0);
      const want = reference.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const got = document
        .getElementById("marlowick")
        .getContext("2d")
        .getImageData(px, py, bitmap.width, bitmap.height).data;
      let opaque = 0;
      let differing = 0;
      for (let i = 0; i < want.length; i += 4) {
        if (want[i + 3] !== 255) continue;
        opaque++;
        for (let c = 0; c < 3; c++) {
          if (Math.abs(want[i + c] - got[i + c]) > tol) {
            differing++;
            break;
          }
        }
      }
      return { opaque, differing };
    },
    [Buffer.from(pictureBytes).toString("base64"), x, y, tolerance],
  );
}

// Points along the carousel's ellipse (centred at (400, 200), half-axes 320
// and 100), close enough that the entry, even at its smallest at the back,
// always covers one of them.
export const ellipse = Array.from({ length: 64 }, (_, k) => {
  const a = (2 * Math.PI * k) / 64;
  return [400 + 320 * Math.cos(a), 200 + 100 * Math.sin(a)];
});

// Presses and releases the left button at every point, all in one turn of
// the page, so that the carousel does not move in between.
export function clickEverywhere(game, points) {
  return game.page.evaluate((pts) => {
    const canvas = document.getElementById("marlowick");
    const r = canvas.getBoundingClientRect();
    for (const [x, y] of pts) {
      const at = { clientX: r.left + x, clientY: r.top + y, button: 0, bubbles: true };
      window.dispatchEvent(new MouseEvent("mousemove", at));
      canvas.dispatchEvent(new MouseEvent("mousedown", at));
      window.dispatchEvent(new MouseEvent("mouseup", at));
    }
  }, points);
}
