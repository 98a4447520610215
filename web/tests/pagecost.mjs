// What the page costs the browser's main thread, measured in headless
// Chromium from its Performance metrics (task time over wall time) across a
// quiet window on the turning menu, in a dealt game left alone, and while a
// card is dragged round in circles at 60 moves a second (or MOVES_PER_S: a
// mouse polled at 125 Hz sends that many to a page whose canvas is drawn
// without waiting on the compositor, as the browser then hands every one
// over). A measuring script run by hand, not a test:
//   node web/tests/pagecost.mjs [RUNS (default 3)] [WINDOW_MS (default 10000)] [MOVES_PER_S (default 60)]
// It serves build/web/site (or $MARLOWICK_SITE); build it with web/tests/run
// or `cmake --preset web && cmake --build --preset web`.
import { clickEverywhere, ellipse, openGame, startBrowser } from "./browser.mjs";

const runs = Number(process.argv[2] ?? 3);
const windowMs = Number(process.argv[3] ?? 10000);
const movesPerS = Number(process.argv[4] ?? 60);

// The exposed card of the first column: 24 from the left, the seventh card
// fanned 20 pixels apart from 192.
const card = [24 + 36, 192 + 6 * 20 + 48];

async function until(what, condition, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Main-thread busy share over the window, in percent, while during() runs.
async function busy(cdp, during) {
  const metrics = async () =>
    Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const a = await metrics();
  await during();
  const b = await metrics();
  const span = b.Timestamp - a.Timestamp;
  return {
    task_pct: +((100 * (b.TaskDuration - a.TaskDuration)) / span).toFixed(2),
    script_pct: +((100 * (b.ScriptDuration - a.ScriptDuration)) / span).toFixed(2),
  };
}

async function measureOnce(session) {
  const game = await openGame(session);
  try {
    const cdp = await game.page.context().newCDPSession(game.page);
    await cdp.send("Performance.enable");
    // The stand-in advertisement lasts three seconds; the menu then turns on its own.
    await until("the advertisement to end", () => game.logs().some((line) => / ready! /.test(line)));
    await game.move(400, 580);
    await game.page.waitForTimeout(1000);
    const menu = await busy(cdp, () => game.page.waitForTimeout(windowMs));

    const dealt = () => game.logs().filter((line) => line === "--- tessaline ---").length;
    await until("a deal", async () => {
      await clickEverywhere(game, ellipse);
      return dealt() > 0;
    });
    // The menu slides away once the pointer has left it.
    await game.move(400, 580);
    await game.page.waitForTimeout(3000);
    const idle = await busy(cdp, () => game.page.waitForTimeout(windowMs));

    // The drag goes to the browser as a mouse's events do, through its input
    // router. Playwright's own mouse.move with a button held also runs two
    // scripts and a timeout in the page at every move (to catch an HTML drag
    // starting), which a real mouse does not; that would count here as the
    // page's time. The moves come on a fixed schedule, one turn a second
    // whatever their rate.
    const mouse = (type, x, y, extra = {}) =>
      cdp.send("Input.dispatchMouseEvent", {
        type,
        x: game.box.x + x,
        y: game.box.y + y,
        button: "left",
        buttons: type === "mouseReleased" ? 0 : 1,
        ...extra,
      });
    await game.move(...card);
    await mouse("mousePressed", ...card, { clickCount: 1 });
    let moves = 0;
    const dragging = await busy(cdp, async () => {
      const start = Date.now();
      for (let step = 0; Date.now() - start < windowMs; step++) {
        const a = (2 * Math.PI * step) / movesPerS;
        await mouse("mouseMoved", card[0] + 60 * Math.cos(a), card[1] + 60 * Math.sin(a));
        moves++;
        const next = start + ((step + 1) * 1000) / movesPerS;
        await new Promise((done) => setTimeout(done, Math.max(0, next - Date.now())));
      }
    });
    dragging.moves_per_s = +((1000 * moves) / windowMs).toFixed(1);
    await mouse("mouseReleased", ...card, { clickCount: 1 });
    if (game.errors().length) throw new Error(game.errors().join("\n"));
    return { menu, idle, dragging };
  } finally {
    await game.close();
  }
}

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  const n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};

const session = await startBrowser();
const results = [];
try {
  for (let run = 0; run < runs; run++) {
    const r = await measureOnce(session);
    results.push(r);
    console.log(JSON.stringify({ run, ...r }));
  }
} finally {
  await session.close();
}
for (const phase of ["menu", "idle", "dragging"])
  for (const key of ["task_pct", "script_pct"]) {
    const v = results.map((r) => r[phase][key]);
    console.log(`${`${phase} ${key}`.padEnd(20)} median ${median(v)}  min ${Math.min(...v)}  max ${Math.max(...v)}`);
  }
console.log(`${"dragging moves/s".padEnd(20)} median ${median(results.map((r) => r.dragging.moves_per_s))}`);
