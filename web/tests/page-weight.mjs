// The page's weight as a visitor's browser fetches it: every file the page
// loads from the site, until the game runs and its font is in, each packed
// with gzip -9 as a web server would send it, and the sum.
//   node web/tests/page-weight.mjs [budget in bytes, default 450000]
// Exits 1 when the packed sum is over the budget.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { openGame, siteFolder, startBrowser } from "./browser.mjs";

const budget = Number(process.argv[2] ?? 450000);
const session = await startBrowser();
const loaded = new Set();
let over = false;
try {
  const context = await session.browser.newContext();
  context.on("request", (request) => {
    if (request.url().startsWith(session.url)) loaded.add(new URL(request.url()).pathname);
  });
  const page = await context.newPage();
  await page.goto(session.url);
  await page.waitForFunction(() => window.Module && window.Module.marlowickReady === true, null, { timeout: 15000 });
  await page.evaluate(() => document.fonts.ready);
  await page.waitForTimeout(1000);
  await context.close();

  let raw = 0;
  let packed = 0;
  console.log("bytes\tgzip -9\tfile");
  for (const path of [...loaded].sort()) {
    const file = join(siteFolder, path === "/" ? "index.html" : path.slice(1));
    const bytes = readFileSync(file);
    const gz = execFileSync("gzip", ["-9", "-c", "-n"], { input: bytes, maxBuffer: 1 << 28 }).length;
    raw += bytes.length;
    packed += gz;
    console.log(`${bytes.length}\t${gz}\t${path}`);
  }
  console.log(`${raw}\t${packed}\tin all (${loaded.size} files; budget ${budget})`);
  over = packed > budget;
} finally {
  await session.close();
}
process.exit(over ? 1 : 0);
