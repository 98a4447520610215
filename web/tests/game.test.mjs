// The game itself in Chromium: the advertisement's shade over the table, the
// menu's carousel entry dealing a game, a card dragged to a cell, and the
// host page's dispatcher and console functions through the game's callbacks.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { clickEverywhere, ellipse, openGame, pictureMismatches, repoRoot, startBrowser } from "./browser.mjs";

const cards = join(repoRoot, "assets", "Orrendale.Lumivex.Cards");
const felt = readFileSync(join(cards, "felt.png"));
const emptyCell = readFileSync(join(cards, "wendrel_empty.png"));
const faces = Array.from({ length: 54 }, (_, i) => readFileSync(join(cards, `_${i + 1}.png`)).toString("base64"));

// The table's layout: eight columns of 72 by 96 cards, 24 pixels apart, fanned
// 20 pixels from y 192; the four cells from (24, 48), 84 pixels apart.
const Margin = 24;
const CardWidth = 72;
const ColumnX = (i) => Margin + i * (CardWidth + Margin);
const ColumnY = 192;
const Fan = 20;
const Dealt = (i) => (i < 4 ? 7 : 6);
const CellX = (i) => Margin + i * (CardWidth + Margin / 2);
const CellY = 48;
// A whole felt tile clear of the borders, the menu and the advertisement.
const FeltTile = [384, 448];
// The stand-in advertisement's panel, in the middle of the table.
const PanelPoint = [250, 250];
const PanelColour = [0x20, 0x28, 0x40];

const adLine = (what) => new RegExp(`^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d ${what} \\{ sandboxType = remote \\}$`);
const askLine = adLine("can we get some ads\\?");
const readyLine = adLine("ready!");
const notice = "The console output of this application now appears in the page's script console.";

// A host page of the tests' own: it keeps every call of its dispatcher and
// takes over the game's console only when the test says so.
const recordingHost = `<!doctype html>
<html><head><meta charset="utf-8"><link rel="icon" href="data:,"></head>
<body style="margin: 0">
<canvas id="marlowick" width="800" height="600"></canvas>
<script>
  window.__calls = [];
  function recordingDispatch(token, text) { window.__calls.push([token, text]); }
</script>
<script src="marlowick.js"></script>
</body></html>`;

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

async function open(t, options) {
  const game = await openGame(session, options);
  t.after(() => game.close());
  return game;
}

async function until(what, condition, timeout = 8000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

function near(actual, expected, tolerance = 3) {
  return actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
}

const tableIsFree = async (game) => (await pictureMismatches(game, felt, ...FeltTile)).differing === 0;

// Where the menu's entry is now: the point on the ellipse where the hand
// cursor shows, or null. The entry turns clockwise, towards growing angles, so
// the points are tried the other way round: the first one found lies near the
// entry's leading edge and stays on it for a while.
function findEntry(game) {
  return game.page.evaluate(async (pts) => {
    const canvas = document.getElementById("marlowick");
    const r = canvas.getBoundingClientRect();
    const frame = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    for (const [x, y] of pts) {
      window.dispatchEvent(new MouseEvent("mousemove", { clientX: r.left + x, clientY: r.top + y }));
      await frame();
      if (canvas.style.cursor === "pointer") return [x, y];
    }
    return null;
  }, ellipse.slice().reverse());
}

// Which face picture each card of every column shows, from the canvas: the
// top 20 rows of a covered card, the whole of the last one. -1 where none fits.
function dealtFaces(game) {
  return game.page.evaluate(
    async ([pictures, layout]) => {
      const decoded = [];
      for (const base64 of pictures) {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
        const ctx = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
        ctx.drawImage(bitmap, 0, 0);
        decoded.push(ctx.getImageData(0, 0, bitmap.width, bitmap.height));
      }
      const table = document.getElementById("marlowick").getContext("2d");
      const fits = (face, got, rows) => {
        for (let i = 0; i < face.width * rows * 4; i += 4) {
          if (face.data[i + 3] !== 255) continue;
          for (let c = 0; c < 3; c++) if (Math.abs(face.data[i + c] - got.data[i + c]) > 3) return false;
        }
        return true;
      };
      return layout.map(([x, y, count, fan]) =>
        Array.from({ length: count }, (_, j) => {
          const rows = j === count - 1 ? 96 : fan;
          const got = table.getImageData(x, y + j * fan, 72, rows);
          return decoded.findIndex((face) => fits(face, got, rows));
        }),
      );
    },
    [faces, Array.from({ length: 8 }, (_, i) => [ColumnX(i), ColumnY, Dealt(i), Fan])],
  );
}

async function dealAGame(game) {
  await until("the table to be free", () => tableIsFree(game));
  const entry = await until("the menu's entry under the pointer", () => findEntry(game));
  await game.click(...entry);
  // The menu slides away once the pointer has left it.
  await game.move(400, 500);
  const columns = await until("the dealt cards to show", async () => {
    const faces = await dealtFaces(game);
    return faces.flat().every((face) => face >= 0) ? faces : null;
  });
  // Until the menu has slid all the way out, its invisible part still takes
  // the pointer over the top of the table: wait until the cells show and the
  // top of the table has stopped changing.
  await until("the menu to leave the cells", async () => (await pictureMismatches(game, emptyCell, CellX(0), CellY)).differing === 0);
  let before = null;
  let still = 0;
  await until("the menu to come to rest", async () => {
    const now = await game.page.evaluate(() => {
      const data = document.getElementById("marlowick").getContext("2d").getImageData(0, 0, 800, 160).data;
      let hash = 0;
      for (let i = 0; i < data.length; i++) hash = (Math.imul(hash, 31) + data[i]) | 0;
      return hash;
    });
    still = now === before ? still + 1 : 0;
    before = now;
    return still >= 3;
  });
  return columns;
}

const hasLine = (game, predicate) =>
  until("the console line", () => game.logs().some(predicate)).catch((e) => {
    throw new Error(`${e.message}; the lines were:\n${game.logs().join("\n")}`);
  });

async function drag(game, [fromX, fromY], [toX, toY]) {
  const { page, box } = game;
  await page.mouse.move(box.x + fromX, box.y + fromY);
  await page.mouse.down();
  await page.mouse.move(box.x + toX, box.y + toY, { steps: 12 });
  await page.mouse.up();
}

describe("start in the page", () => {
  test("the shade and the stand-in advertisement cover the table, and the first line is in the browser console", async (t) => {
    const game = await open(t);
    assert.deepEqual(game.errors(), []);
    assert.ok(askLine.test(game.logs()[0] ?? ""), game.logs().join("\n"));
    assert.ok(near(await game.pixel(...PanelPoint), PanelColour), "the stand-in's panel");
    const shaded = await pictureMismatches(game, felt, ...FeltTile);
    assert.equal(shaded.differing, shaded.opaque, "every felt pixel under the shade is darker");
    const [shadedRed] = await game.pixel(...FeltTile);

    await until("the ready line", () => game.logs().some((line) => readyLine.test(line)));
    await game.frames();
    assert.ok(await tableIsFree(game), "the shade went");
    assert.ok(!near(await game.pixel(...PanelPoint), PanelColour), "the panel went");
    const [freeRed] = await game.pixel(...FeltTile);
    assert.ok(Math.abs(shadedRed - freeRed / 2) <= 2, `shade at half: ${shadedRed} over ${freeRed}`);
    assert.deepEqual(game.errors(), []);
  });

  test("the shade takes every click aimed at the menu until the advertisement is over", async (t) => {
    const game = await open(t);
    const dealLines = () => game.logs().filter((line) => line === "--- tessaline ---").length;
    // The menu slides in within a second; the advertisement lasts three.
    await game.page.waitForTimeout(1200);
    assert.equal(await tableIsFree(game), false);
    await clickEverywhere(game, ellipse);
    await game.frames();
    assert.equal(dealLines(), 0, "no game dealt through the shade");

    await until("the table to be free", () => tableIsFree(game));
    await clickEverywhere(game, ellipse);
    await until("a deal", () => dealLines() > 0);
    assert.deepEqual(game.errors(), []);
  });
});

describe("play", () => {
  test("choosing the carousel's entry deals all 52 cards to their places, and a card dragged to a cell lies there", async (t) => {
    const game = await open(t);
    const columns = await dealAGame(game);
    assert.deepEqual(
      columns.map((c) => c.length),
      [7, 7, 7, 7, 6, 6, 6, 6],
    );
    assert.equal(new Set(columns.flat()).size, 52, `every card once: ${JSON.stringify(columns)}`);

    const last = columns[0].at(-1);
    const grip = 20;
    await drag(game, [ColumnX(0) + grip, ColumnY + 6 * Fan + grip], [CellX(0) + grip, CellY + grip]);
    await until("the card in the cell", async () => {
      const m = await pictureMismatches(game, Buffer.from(faces[last], "base64"), CellX(0), CellY);
      return m.differing === 0;
    });
    await hasLine(game, (line) => /^\{ HistoryMove = .+, Previous = PlayStack 0, Current = TempStack 0 \}$/.test(line));
    assert.deepEqual(game.errors(), []);
  });
});

describe("host page", () => {
  test("the site's page connects its console at once and shows the game's lines", async (t) => {
    const game = await open(t);
    await until("the ready line on the page", () =>
      game.page.evaluate(() => document.getElementById("console").textContent.includes("ready!")),
    );
    const shown = (await game.page.evaluate(() => document.getElementById("console").textContent)).split("\n");
    assert.equal(shown[0], notice);
    assert.equal(shown[1], "", "nothing kept before the page took over");
    assert.ok(readyLine.test(shown[2]), shown.join("\n"));
  });

  test("a page that takes the console over later gets the notice, the kept lines, and then every line as written", async (t) => {
    const game = await open(t, { hostPage: recordingHost });
    const calls = () => game.page.evaluate(() => window.__calls.slice());
    await dealAGame(game);
    assert.deepEqual(await calls(), [], "nothing reaches the page before it asks");
    assert.ok(!game.logs().includes("--- tessaline ---"), "nor the browser console");

    const answer = await game.page.evaluate(() => {
      const a = window.__in_Method("recordingDispatch");
      window.__in_Method_0155efaf_06000017("page-write", "page-write-line");
      return a;
    });
    assert.equal(answer, "02000006");
    const [first, kept, ...rest] = await calls();
    assert.deepEqual(first, ["page-write-line", notice]);
    assert.equal(kept[0], "page-write-line");
    const keptLines = kept[1].split("\r\n");
    assert.ok(readyLine.test(keptLines[0]), kept[1]);
    assert.deepEqual(keptLines.slice(1, 3), ["--- tessaline ---", "adding card infos... "]);
    assert.equal(keptLines.at(-1), "", "the kept text ends with a line end");
    assert.deepEqual(rest, []);
    // The browser console got the same two lines.
    await hasLine(game, (line) => line === notice);
    await hasLine(game, (line) => line === kept[1]);

    await drag(game, [ColumnX(0) + 20, ColumnY + 6 * Fan + 20], [CellX(0) + 20, CellY + 20]);
    const moved = await until("the move line", async () =>
      (await calls()).find(([, text]) => text.startsWith("{ HistoryMove = ")),
    );
    assert.equal(moved[0], "page-write-line");
    assert.match(moved[1], /^\{ HistoryMove = .+, StackedCards = 0, Previous = PlayStack 0, Current = TempStack 0 \}$/);
    const candidate = (await calls()).find(([, text]) => text.includes("CandidateStack = TempStack 0"));
    assert.ok(candidate, "the drag's candidate line came before");
    assert.deepEqual(game.errors(), []);
  });

  test("a page that takes the console over again from inside its dispatcher gets the write in progress on the old functions, every later one on the new", async (t) => {
    const game = await open(t, { hostPage: recordingHost });
    const calls = () => game.page.evaluate(() => window.__calls.slice());
    await game.page.evaluate(() => {
      let armed = false;
      window.againDispatch = (token, text) => {
        if (!armed) return;
        window.__calls.push([token, text]);
        // The first write forwarded once armed asks for the console again
        // while the page is still being handed it.
        if (window.__calls.length === 1) window.__in_Method_0155efaf_06000017("w2", "wl2");
      };
      window.__in_Method("againDispatch");
      window.__in_Method_0155efaf_06000017("page-write", "page-write-line");
      armed = true;
    });
    await dealAGame(game);
    const [first, ...later] = await calls();
    assert.equal(first[0], "page-write-line", "the write in progress went on with the functions it started with");
    assert.ok(later.length > 0, "lines came after the second take-over");
    assert.deepEqual(later.filter(([token]) => token !== "w2" && token !== "wl2"), []);
    assert.ok(later.some(([token, text]) => token === "wl2" && text === "adding card infos... "));
    assert.deepEqual(game.errors(), []);
  });

  test("hostile tokens and texts reach the page's dispatcher unchanged and never run", async (t) => {
    const hostile = [
      "",
      'a "quoted" text',
      "back\\slash \\\\ \\n \\u2028 \\",
      '"); window.__pwned = 1; ("',
      '\\"); window.__pwned = 1; //',
      "</script><script>window.__pwned = 1</script>",
      "<!-- window.__pwned = 1",
      "line\u2028and paragraph\u2029separators",
      "\r\n\t\v\f\b\u0000\u0001\u001f\u007f\u0085",
      "Grüße, 日本語, 🂡🂮",
      "'); window.__pwned = 1; ('",
      "${window.__pwned = 1}`",
    ];
    const game = await open(t, { hostPage: recordingHost });
    const result = await game.page.evaluate((texts) => {
      window.__in_Method("recordingDispatch");
      window.__calls.length = 0;
      for (const text of texts) {
        window.__in_Method_023377bb__023377e3_0600011c("token", text);
        window.__in_Method_023377bb__023377e3_0600011c(text, "text");
      }
      return { calls: window.__calls, pwned: window.__pwned };
    }, hostile);
    assert.deepEqual(
      result.calls,
      hostile.flatMap((text) => [
        ["token", text],
        [text, "text"],
      ]),
    );
    assert.equal(result.pwned, undefined);
    assert.deepEqual(game.errors(), []);
  });

  test("a lone surrogate in a page's text arrives as U+FFFD, the rest of the text as written", async (t) => {
    const game = await open(t, { hostPage: recordingHost });
    const calls = await game.page.evaluate(() => {
      window.__in_Method("recordingDispatch");
      window.__in_Method_023377bb__023377e3_0600011c("token", "high \uD83C alone, low \uDCA1 alone, pair \uD83C\uDCA1");
      return window.__calls;
    });
    assert.deepEqual(calls, [["token", "high \uFFFD alone, low \uFFFD alone, pair \uD83C\uDCA1"]]);
    assert.deepEqual(game.errors(), []);
  });

  test("a call before the page has named its dispatcher fails in the page, and nothing else breaks", async (t) => {
    const game = await open(t, { hostPage: recordingHost });
    const failure = await game.page.evaluate(() => {
      try {
        window.__in_Method_023377bb__023377e3_0600011c("token", "text");
        return "no failure";
      } catch (e) {
        return e.message;
      }
    });
    assert.match(failure, /not supported/);
    assert.deepEqual(game.pageErrors, []);
  });
});
