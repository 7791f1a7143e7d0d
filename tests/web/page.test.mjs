// The game's page in Chromium with a phone's screen (412 × 915 CSS pixels at 2.625, touch):
// it loads, the map shows, a tap opens level 1, the stored solution dragged with touch wins it,
// the win outlives a reload, and the first play frame is the desktop's picture. The trace
// (?trace) on the console says what the game did and where its buttons and cells are.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { drag, onPhone as onPhoneOf, open as openAt, phone, root, servedAndLaunched, tap, toPage } from "./driver.mjs";

const desktopGame = process.env.CRYSTAL_LINK || join(root, "build/src/app/crystal-link");
// The tolerance the window's GPU pictures are held to against the rasterizer's.
const mostMeanDifference = 1;
const mostBlockDifference = 10;

const shared = servedAndLaunched();

const onPhone = (body, profile) => onPhoneOf(shared.browser, body, profile);
const open = (context, query) => openAt(context, `${shared.origin}/index.html${query}`);

test("the page plays level 1 with touch and keeps the win across a reload", async () => onPhone(async (context) => {
  const run = await open(context, "?trace");
  const display = await run.wait((e) => e.event === "display", "display line");
  assert.deepEqual(display, { frame: 0, event: "display", renderer: "opengles2", gpu: true });
  // The device's pixels are used: 412 × 2.625 CSS pixels across.
  const size = await run.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [Math.round(412 * 2.625), Math.round(915 * 2.625)]);

  const map = await run.wait((e) => e.event === "screen" && e.levels, "map");
  const cdp = await context.newCDPSession(run.page);
  const sound = () => run.page.evaluate(() => Module.SDL2?.audioContext?.state);
  assert.equal(await sound(), "suspended");
  await tap(run, cdp, map.levels[0]);
  // Sound starts with the first touch.
  await run.page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  await run.wait((e) => e.event === "scene" && e.name === "Game", "the play's scene");

  // Each stored line pressed at its first cell and dragged a cell a frame; a second finger
  // resting on the screen meanwhile changes nothing.
  const play = await run.wait((e) => e.event === "screen" && e.lines, "the play's lines");

  // Hidden, the page pauses the play as the pause button does; shown again, it stays paused
  // until one tap on Resume.
  const visibility = (hidden) => run.page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await visibility(true);
  await run.wait((e) => e.event === "pause" && e.paused, "a pause while hidden", 10000);
  const resume = await run.wait((e) => e.event === "screen" && e.resume, "the pause screen's Resume", 10000);
  await visibility(false);
  await run.frames(30);
  assert.ok(!run.trace.some((e) => e.event === "pause" && !e.paused), "the play went on before the player tapped");
  await tap(run, cdp, resume.resume);
  await run.wait((e) => e.event === "pause" && !e.paused, "the play going on after Resume", 10000);
  for (const line of play.lines) {
    const points = [];
    for (const cell of line) points.push(await toPage(run.page, cell));
    await drag(run, cdp, points);
  }
  await run.wait((e) => e.event === "status" && e.status === "LevelCompletions", "level complete");
  const stars = await run.wait((e) => e.event === "stored" && e.key === "StarCount:GroupID0LevelID0", "stars stored");
  assert.ok(stars.value >= 1);

  // Straight after the win, a reload: the game opens on the map again, reading level 2 as
  // open and level 1's stars from the page's storage.
  run.trace.length = 0;
  await run.page.reload();
  await run.wait((e) => e.event === "screen" && e.levels, "map after the reload");
  const stored = await run.page.evaluate(() => ({ ...localStorage }));
  assert.equal(stored["crystal-link/StarCount:GroupID0LevelID0"], `int:${stars.value}`);
  assert.equal(stored["crystal-link/LevelUnlock:GroupID0LevelID1"], "string:True");
  assert.deepEqual(run.errors, []);
}));

test("a damaged stored value is moved aside and the page plays on", async () => onPhone(async (context) => {
  await context.addInitScript(() => {
    if (!sessionStorage.getItem("seeded")) {
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem("crystal-link/StarCount:GroupID0LevelID0", "int:three");
    }
  });
  const run = await open(context, "?trace");
  await run.wait((e) => e.event === "screen" && e.levels, "map");
  const items = await run.page.evaluate(() => ({ ...localStorage }));
  assert.equal(items["crystal-link/StarCount:GroupID0LevelID0"], undefined);
  const kept = Object.keys(items).find((k) => /^crystal-link\.damaged-.*\/StarCount:GroupID0LevelID0$/.test(k));
  assert.ok(kept, `kept aside: ${JSON.stringify(Object.keys(items))}`);
  assert.equal(items[kept], "int:three");

  // Turned to landscape, the canvas follows with the device's pixels.
  await run.page.setViewportSize({ width: 915, height: 412 });
  await run.frames(3);
  const size = await run.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [Math.round(915 * 2.625), Math.round(412 * 2.625)]);
  assert.deepEqual(run.errors, []);
}));

test("the options in the address start a level and play it", async () => onPhone(async (context) => {
  const run = await open(context, "?level=3&autoplay&trace");
  await run.wait((e) => e.event === "scene" && e.name === "Game", "the play's scene");
  const won = await run.wait((e) => e.event === "stored" && e.key.startsWith("StarCount:"), "a level won", 90000);
  assert.equal(won.key, "StarCount:GroupID0LevelID2");
  assert.deepEqual(run.errors, []);
}));

test("a level's code in the address opens the level the desktop makes of it", { skip: !existsSync(desktopGame) && "no desktop build" }, async () => onPhone(async (context) => {
  const code = "M787-2473-F57N-C5J";
  const run = await open(context, `?code=${code}&trace`);
  const shown = await run.wait((e) => e.event === "screen" && e.level, "the level's cells", 90000);
  assert.equal(shown.code, code);
  const folder = mkdtempSync(join(tmpdir(), "crystal-web-"));
  try {
    const trace = join(folder, "trace.jsonl");
    execFileSync(desktopGame, ["--headless", "--code", code, "--frames", "240", "--trace", trace, "--data-dir", folder],
      { stdio: "ignore" });
    const desktop = readFileSync(trace, "utf8").trim().split("\n").map((l) => JSON.parse(l)).find((e) => e.event === "screen" && e.level);
    assert.deepEqual(shown.level, desktop.level, "the same pairs on the same cells");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  assert.deepEqual(run.errors, []);
}));

// On a phone the code panel's field is a text box of the page's, focused so that the phone's
// keyboard comes up; what is typed there goes to the game, and Enter opens the level.
test("the code panel on a phone takes a code from the keyboard and opens its level", async () => onPhone(async (context) => {
  const run = await open(context, "?trace");
  await run.wait((e) => e.event === "scene" && e.name === "Levels", "the map");
  await run.frames(5);
  await run.page.keyboard.press("c");
  await run.frames(5);
  assert.equal(await run.page.evaluate(() => document.activeElement && document.activeElement.id), "text-field",
    "the box has the keyboard");
  await run.page.keyboard.type("bnnm fb9w 2grp tx");
  await run.page.keyboard.press("Backspace");
  await run.page.keyboard.type("e");
  await run.frames(3);
  await run.page.keyboard.press("Enter");
  const shown = await run.wait((e) => e.event === "screen" && e.code, "the level's cells");
  assert.equal(shown.code, "BNNM-FB9W-2GRP-TE");
  assert.equal(await run.page.evaluate(() => getComputedStyle(document.getElementById("text-field")).display), "none");
  assert.deepEqual(run.errors, []);
}));

// The panel's Paste button pastes what the browser's clipboard holds into the box.
test("the code panel's Paste button pastes the browser's clipboard", async () => onPhone(async (context) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const run = await open(context, "?trace");
  await run.wait((e) => e.event === "scene" && e.name === "Levels", "the map");
  await run.page.evaluate(() => navigator.clipboard.writeText("S006-5"));
  await run.frames(5);
  await run.page.keyboard.press("c");
  await run.frames(5);
  // The Paste button: 200 frame units left of the middle and 310 below it, the frame's units
  // as wide as a 1080-wide frame's pixels.
  const size = await run.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  const frameWidth = Math.min(size[0], 1080);
  const frameHeight = (size[1] * frameWidth) / size[0];
  const s = Math.min(frameWidth / 1080, frameHeight / 1920);
  const cdp = await context.newCDPSession(run.page);
  await tap(run, cdp, [frameWidth / 2 - 200 * s, frameHeight / 2 - 310 * s]);
  await run.frames(10);
  assert.equal(await run.page.evaluate(() => document.getElementById("text-field").value), "S006-5");
  await run.page.focus("#text-field");
  await run.page.keyboard.press("Enter");
  const shown = await run.wait((e) => e.event === "screen" && e.code, "the level's cells");
  assert.equal(shown.code, "BNNM-FB9W-2GRP-TE", "level 7");
  assert.deepEqual(run.errors, []);
}));

// A link whose code opens no level (here its last two characters swapped) opens the map, where
// the code panel shows the code and says why, instead of stopping on the boot screen.
test("a bad code in the address opens the map with the code panel", async () => onPhone(async (context) => {
  const run = await open(context, "?code=BNNM-FB9W-2GRP-ET&trace");
  await run.wait((e) => e.event === "scene" && e.name === "Levels", "the map");
  await run.frames(30);
  assert.ok(!run.trace.some((e) => e.event === "scene" && e.name === "Game"), "no level opened");
  assert.deepEqual(run.errors, []);
}));

// Back during a level goes to the map, in the page; Back on the map then leaves the page's level
// step behind as a page's Back does.
test("Back during a level goes to the map", async () => onPhone(async (context) => {
  const run = await open(context, "?level=3&trace");
  await run.wait((e) => e.event === "scene" && e.name === "Game", "the play's scene");
  await run.wait((e) => e.event === "status" && e.status === "Gaming", "the play under way");
  await run.page.evaluate(() => history.back());
  await run.wait((e) => e.event === "scene" && e.name === "Levels", "the map after Back");
  assert.equal(new URL(run.page.url()).search, "?level=3&trace", "still the page");
  assert.deepEqual(run.errors, []);
}));

// A phone one CSS pixel narrower, whose canvas (1079 pixels) the page draws at its own size, as
// the desktop draws its reference; and the usual phone, whose canvas (1082 pixels) takes the
// 1080-wide frame drawn straight into it, scaled there as it is drawn. A frame texture shown
// scaled would differ from a drawn picture along its sharpest edges.
const narrowPhone = { ...phone, viewport: { width: 411, height: 915 } };

for (const [name, profile] of [["drawn at its own size", narrowPhone], ["drawn scaled into a wider canvas", phone]])
test(`the first play frame is the desktop's picture, ${name}`, { skip: !existsSync(desktopGame) && "no desktop build" }, async () => onPhone(async (context) => {
  const folder = mkdtempSync(join(tmpdir(), "crystal-web-"));
  try {
    await context.addInitScript(() => {
      addEventListener("crystal-frame", (e) => {
        if (e.detail === 1) window.firstFrame = document.getElementById("canvas").toDataURL("image/png");
      });
    });
    const run = await open(context, "?level=1");
    await run.page.waitForFunction(() => window.firstFrame, null, { timeout: 60000 });
    const size = await run.page.evaluate(() => `${canvas.width}x${canvas.height}`);
    const reference = join(folder, "reference.png");
    execFileSync(desktopGame, ["--headless", "--size", size, "--level", "1", "--frames", "1",
      "--screenshot-at", `0:${reference}`, "--data-dir", folder], { stdio: "ignore" });
    const desktop = "data:image/png;base64," + readFileSync(reference).toString("base64");
    const d = await run.page.evaluate(async ([a, b]) => {
      const pixels = async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const c = new OffscreenCanvas(image.width, image.height);
        const g = c.getContext("2d");
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height);
      };
      const [p, q] = [await pixels(a), await pixels(b)];
      if (p.width !== q.width || p.height !== q.height) return { size: [p.width, p.height, q.width, q.height] };
      let total = 0, worst = 0;
      for (let by = 0; by < p.height; by += 8)
        for (let bx = 0; bx < p.width; bx += 8) {
          let block = 0, count = 0;
          for (let y = by; y < Math.min(by + 8, p.height); ++y)
            for (let x = bx; x < Math.min(bx + 8, p.width); ++x, ++count)
              for (let k = 0; k < 3; ++k) block += Math.abs(p.data[(y * p.width + x) * 4 + k] - q.data[(y * p.width + x) * 4 + k]);
          total += block;
          worst = Math.max(worst, block / (3 * count));
        }
      return { mean: total / (3 * p.width * p.height), worst };
    }, [await run.page.evaluate(() => window.firstFrame), desktop]);
    console.log(`first play frame against the desktop's: mean ${d.mean?.toFixed(3)}, worst 8×8 block ${d.worst?.toFixed(1)}`);
    assert.equal(d.size, undefined, `sizes differ: ${d.size}`);
    assert.ok(d.mean <= mostMeanDifference && d.worst <= mostBlockDifference, JSON.stringify(d));
    assert.deepEqual(run.errors, []);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}, profile));
