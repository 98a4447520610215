// Takes a picture of the page as a visitor sees it once the stand-in
// advertisement is over: the menu turning over the table, and the game's
// console below it. The README shows it.
//   node web/tests/screenshot.mjs [picture]   (default build/web/screenshots/page.png)
import { mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { openGame, repoRoot, startBrowser } from "./browser.mjs";

const picture = resolve(process.argv[2] ?? join(repoRoot, "build", "web", "screenshots", "page.png"));
const session = await startBrowser();
try {
  const game = await openGame(session);
  await game.page.waitForFunction(() => document.getElementById("console").textContent.includes("ready!"), null, {
    timeout: 15000,
  });
  // The shade lifts and the carousel's entry comes round to the front.
  await game.page.waitForTimeout(2500);
  const clip = await game.page.evaluate(() => {
    const bottom = document.getElementById("console").getBoundingClientRect().bottom;
    const right = document.getElementById("marlowick").getBoundingClientRect().right;
    return { x: 0, y: 0, width: Math.ceil(right + 16), height: Math.ceil(bottom + 16) };
  });
  mkdirSync(dirname(picture), { recursive: true });
  await game.page.screenshot({ path: picture, clip });
  if (game.errors().length) throw new Error(`the page reported errors:\n${game.errors().join("\n")}`);
  console.log(`wrote ${picture}`);
  await game.close();
} finally {
  await session.close();
}
