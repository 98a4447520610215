// The web backend in Chromium, on the probe: the backend's own program with a
// small scene instead of the game. Felt tiles over the stage, the ace of
// spades at (100, 100), a text box at (100, 40), a red rectangle at (300, 300),
// 160 by 60, that turns blue and back on each press and writes a console line
// on each press and release, and a green rectangle at (520, 300), 120 by 60,
// that takes touches and also answers the left button.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { openGame, pictureMismatches, probeFolder, repoRoot, startBrowser } from "./browser.mjs";

const cards = join(repoRoot, "assets", "Orrendale.Lumivex.Cards");
const red = [192, 48, 48];
const blue = [48, 80, 192];
const green = [48, 160, 64];
const pressedLine = "probe: rectangle pressed";
const releasedLine = "probe: rectangle released";

let session;
before(async () => {
  session = await startBrowser(probeFolder);
});
after(async () => {
  await session?.close();
});

async function openProbe(t, options) {
  const probe = await openGame(session, options);
  t.after(() => probe.close());
  return probe;
}

const count = (probe, line) => probe.logs().filter((l) => l === line).length;

function near(actual, expected, tolerance = 3) {
  return actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
}

describe("page start", () => {
  test("loads with no console errors and decodes every picture and sound", async (t) => {
    const game = await openProbe(t);
    await game.frames(10);
    assert.deepEqual(game.errors(), []);
    assert.deepEqual(
      game.warnings().filter((w) => w.includes("could not decode") || w.includes("font")),
      [],
    );
  });

  test("runs in a sandbox other than the installed application's, with console lines in the browser console", async (t) => {
    const game = await openProbe(t);
    assert.ok(game.logs().includes("probe: started { sandboxType = remote }"), game.logs().join("\n"));
  });
});

describe("drawing", () => {
  test("pictures are drawn at their places and sizes from the registered bytes", async (t) => {
    const game = await openProbe(t);
    const felt = readFileSync(join(cards, "felt.png"));
    // Whole felt tiles away from everything else, and the card over the felt.
    for (const [x, y] of [[0, 0], [640, 0], [512, 448], [704, 512]]) {
      const m = await pictureMismatches(game, felt, x, y);
      assert.equal(m.opaque, 64 * 64);
      assert.equal(m.differing, 0, `felt tile at ${x},${y}`);
    }
    const card = await pictureMismatches(game, readFileSync(join(cards, "_1.png")), 100, 100);
    assert.ok(card.opaque > 6000);
    assert.equal(card.differing, 0);
  });

  test("fills and text are drawn", async (t) => {
    const game = await openProbe(t);
    assert.ok(near(await game.pixel(380, 330), red));
    assert.ok(near(await game.pixel(300, 300), red), "top-left corner of the rectangle");
    assert.ok(!near(await game.pixel(299, 299), red), "just outside it");
    // The text box: white background, grey border, dark glyphs inside.
    assert.ok(near(await game.pixel(100, 40), [128, 128, 128]));
    const dark = await game.page.evaluate(() => {
      const data = document.getElementById("marlowick").getContext("2d").getImageData(102, 42, 200, 20).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] < 80 && data[i + 1] < 80 && data[i + 2] < 80) n++;
      return n;
    });
    assert.ok(dark > 100, `only ${dark} dark text pixels`);
  });

  test("draws only when something visible changed", async (t) => {
    const game = await openProbe(t, {
      beforeLoad: () => {
        window.__drawCalls = 0;
        const proto = CanvasRenderingContext2D.prototype;
        for (const name of ["fillRect", "drawImage", "fillText"]) {
          const original = proto[name];
          proto[name] = function (...args) {
            window.__drawCalls++;
            return original.apply(this, args);
          };
        }
      },
    });
    const calls = () => game.page.evaluate(() => window.__drawCalls);
    await game.frames(5);
    const settled = await calls();
    assert.ok(settled > 0);
    await game.frames(20);
    assert.equal(await calls(), settled, "an unchanged scene is not drawn again");
    await game.click(380, 330);
    await game.frames(5);
    assert.ok((await calls()) > settled, "a change is drawn");
  });

  test("a change that comes right after a drawing is drawn as well", async (t) => {
    const game = await openProbe(t);
    await game.frames();
    // Two presses in one turn: the first turns the rectangle blue and is drawn
    // at once, the second turns it red again too soon after that drawing and
    // waits for the next one.
    await game.page.evaluate(() => {
      const canvas = document.getElementById("marlowick");
      const r = canvas.getBoundingClientRect();
      const at = { clientX: r.left + 380, clientY: r.top + 330, button: 0, bubbles: true };
      for (let i = 0; i < 2; i++) {
        canvas.dispatchEvent(new MouseEvent("mousedown", at));
        window.dispatchEvent(new MouseEvent("mouseup", at));
      }
    });
    assert.equal(count(game, pressedLine), 2);
    await game.frames();
    assert.ok(near(await game.pixel(380, 330), red), String(await game.pixel(380, 330)));
  });
});

describe("input", () => {
  test("a click reaches the element under it, and only that element", async (t) => {
    const game = await openProbe(t);
    const clicks = () => [count(game, pressedLine), count(game, releasedLine)];
    await game.click(600, 500);
    await game.frames();
    assert.deepEqual(clicks(), [0, 0], "a click on the felt");
    await game.click(380, 330);
    await game.frames();
    assert.deepEqual(clicks(), [1, 1]);
    assert.ok(near(await game.pixel(380, 330), blue));
    await game.click(459, 359);
    await game.frames();
    assert.deepEqual(clicks(), [2, 2], "the rectangle's last pixel");
    assert.ok(near(await game.pixel(380, 330), red));
    await game.click(460, 360);
    await game.frames();
    assert.deepEqual(clicks(), [2, 2], "just past it");
  });

  // What the probe wrote about its two rectangles, in order.
  const inputLines = (game) => game.logs().filter((line) => /^probe: (rectangle|touch target) /.test(line));

  test("a tap is heard once: as a click by an element without touch handlers, as a touch by one with them", async (t) => {
    const cases = [
      { name: "the rectangle", at: [380, 330], heard: [pressedLine, releasedLine], colour: blue },
      { name: "the touch target", at: [580, 330], heard: ["probe: touch target touched"], colour: green },
      { name: "the felt", at: [600, 500], heard: [] },
    ];
    for (const { name, at, heard, colour } of cases) {
      const game = await openProbe(t, { hasTouch: true });
      await game.tap(...at);
      await game.frames();
      assert.deepEqual(inputLines(game), heard, name);
      if (colour) assert.ok(near(await game.pixel(...at), colour), name);
      await game.close();
    }
  });

  test("only the first finger acts as the pointer; the others raise touches alone", async (t) => {
    const game = await openProbe(t, { hasTouch: true });
    // Touch events of fingers given as [phase, identifier, x, y] in stage pixels.
    const fingers = (steps) =>
      game.page.evaluate((list) => {
        const canvas = document.getElementById("marlowick");
        const r = canvas.getBoundingClientRect();
        for (const [type, identifier, x, y] of list) {
          const touch = new Touch({ identifier, target: canvas, clientX: r.left + x, clientY: r.top + y });
          const changed = { changedTouches: [touch], touches: type === "touchend" ? [] : [touch], bubbles: true, cancelable: true };
          canvas.dispatchEvent(new TouchEvent(type, changed));
        }
      }, steps);
    await fingers([
      ["touchstart", 1, 600, 500],
      ["touchstart", 2, 380, 330],
      ["touchend", 2, 380, 330],
      ["touchstart", 3, 580, 330],
      ["touchend", 3, 580, 330],
      ["touchend", 1, 600, 500],
    ]);
    await game.frames();
    assert.deepEqual(inputLines(game), ["probe: touch target touched"], "a second finger presses nothing");
    // With every finger lifted, the next one to come down is the first again.
    await fingers([
      ["touchstart", 4, 380, 330],
      ["touchend", 4, 380, 330],
    ]);
    await game.frames();
    assert.deepEqual(inputLines(game), ["probe: touch target touched", pressedLine, releasedLine]);
  });

  test("the cursor follows the element under the pointer", async (t) => {
    const game = await openProbe(t);
    const cursor = () => game.page.evaluate(() => document.getElementById("marlowick").style.cursor || "default");
    await game.move(380, 330);
    await game.frames();
    assert.equal(await cursor(), "pointer");
    await game.move(600, 500);
    await game.frames();
    assert.equal(await cursor(), "default");
  });
});

describe("script bridge", () => {
  const hostile = [
    "",
    "plain",
    'a "quoted" text',
    "back\\slash \\\\ \\n",
    "</script><script>window.__pwned = 1</script>",
    "line\u2028separators\u2029",
    "\r\n\t\u0000\u0001\u001f\u007f",
    "Grüße, 日本語, 🂡🂮",
    "'); window.__pwned = 1; ('",
  ];

  test("callbacks take and give back any text unchanged", async (t) => {
    const game = await openProbe(t);
    const echoed = await game.page.evaluate((texts) => texts.map((s) => window.__probe_echo(s)), hostile);
    assert.deepEqual(echoed, hostile);
    const nothing = await game.page.evaluate(() => [window.__probe_echo() === undefined, window.__pwned === undefined]);
    assert.deepEqual(nothing, [true, true]);
  });

  test("a call hands the page a function expression that it evaluates and calls", async (t) => {
    const game = await openProbe(t);
    const result = await game.page.evaluate(() => {
      const seen = [];
      window.__seen = (text) => seen.push(text);
      window.__probe_call("function () { return __seen('from the game'); }");
      // The page's function may call back into the game while it runs.
      window.__probe_call("function () { return __seen(__probe_echo('nested')); }");
      return seen;
    });
    assert.deepEqual(result, ["from the game", "nested"]);
  });

  test("a failing script reaches the caller as an error", async (t) => {
    const game = await openProbe(t);
    const failures = await game.page.evaluate(() =>
      ["function () { throw new Error('page failure'); }", "not a function at all", "function () { return noSuchFunction(); }"].map(
        (script) => {
          try {
            window.__probe_call(script);
            return "no failure";
          } catch (e) {
            return e.message;
          }
        },
      ),
    );
    assert.match(failures[0], /page failure/);
    assert.notEqual(failures[1], "no failure");
    assert.match(failures[2], /noSuchFunction/);
    assert.deepEqual(game.pageErrors, []);
  });
});

describe("sound", () => {
  const click = "assets/Orrendale.Lumivex.Cards/click.mp3";
  const win = "assets/Orrendale.Lumivex.Cards/win.mp3";
  const endedLines = (game, path) => game.logs().filter((line) => line === `probe: sound ended ${path}`).length;

  test("started playbacks overlap and each announces its end; a stopped one does not", async (t) => {
    const game = await openProbe(t);
    const started = Date.now();
    const states = await game.page.evaluate(
      ([a, b]) => [window.__probe_sound(a, "start"), window.__probe_sound(a, "start"), window.__probe_sound(b, "stop"), window.__probe_sound(a, "play")],
      [click, win],
    );
    assert.deepEqual(states, ["playing", "playing", "stopped", undefined]);
    const deadline = Date.now() + 10000;
    while (endedLines(game, click) < 2 && Date.now() < deadline) await game.page.waitForTimeout(100);
    assert.equal(endedLines(game, click), 2);
    // The win sound lasts about two seconds: its end, had it not been
    // stopped, would have come by now.
    await game.page.waitForTimeout(Math.max(0, started + 3000 - Date.now()));
    assert.equal(endedLines(game, win), 0);
    assert.deepEqual(game.errors(), []);
  });

  test("a sound that is not registered is silent and still ends", async (t) => {
    const game = await openProbe(t);
    await game.page.evaluate(() => window.__probe_sound("assets/nothing.mp3", "start"));
    const deadline = Date.now() + 3000;
    while (endedLines(game, "assets/nothing.mp3") < 1 && Date.now() < deadline) await game.page.waitForTimeout(50);
    assert.equal(endedLines(game, "assets/nothing.mp3"), 1);
  });
});
