// Leaving the page and coming back, on a phone: a play whose tab is closed is taken up again
// by the next visit with the same lines and clock, and every text the game shows on the way
// is drawn by the page's own cut fonts.
import { test } from "node:test";
import assert from "node:assert/strict";

import { drag, onPhone as onPhoneOf, open as openAt, servedAndLaunched, tap, toPage } from "./driver.mjs";

const shared = servedAndLaunched();
const onPhone = (body, profile) => onPhoneOf(shared.browser, body, profile);
const open = (context, query) => openAt(context, `${shared.origin}/index.html${query}`);

test("a play whose tab is closed resumes in the next visit with its lines and clock", async () => onPhone(async (context) => {
  const run = await open(context, "?level=5&trace");
  const play = await run.wait((e) => e.event === "screen" && e.lines, "the play's lines");
  const level = play.level;
  const cdp = await context.newCDPSession(run.page);
  // The first stored line drawn and kept; then the first step of the second and the tab closed
  // at once: a change so fresh that only the hidden page's own save can have kept it.
  const cells = async (line) => Promise.all(line.map((cell) => toPage(run.page, cell)));
  await drag(run, cdp, await cells(play.lines[0]));
  await run.wait((e) => e.event === "stored" && e.key === "Play", "the first line kept");
  await drag(run, cdp, await cells(play.lines[1].slice(0, 2)));
  await run.page.close();

  const next = await open(context, "?trace");
  const resumed = await next.wait((e) => e.event === "resume", "the play resumed");
  assert.equal(resumed.level, "Level 5");
  assert.deepEqual(resumed.lines.slice(0, 2), [level[0].line, level[1].line.slice(0, 2)]);
  assert.ok(resumed.lines.slice(2).every((line) => line.length === 0));
  const kept = JSON.parse((await next.page.evaluate(() => localStorage.getItem("crystal-link/Play"))).slice("string:".length));
  assert.equal(resumed.clock, kept.clock);
  assert.ok(resumed.clock > 0);
  await next.wait((e) => e.event === "status" && e.status === "Gaming", "the play going on");
  assert.deepEqual(next.errors, []);
}));

// Every screen a player meets, from the map's panels to a made level, its pause and a win's
// panel: no text holds a character the page's fonts lack (the game names any it meets).
test("the page's fonts hold every character of the texts the game shows", async () => onPhone(async (context) => {
  const missing = [];
  const watch = (run) => run.page.on("console", (m) => m.text().includes("no glyph") && missing.push(m.text()));
  const run = await open(context, "?trace");
  watch(run);
  await run.wait((e) => e.event === "screen" && e.levels, "the map");
  const press = async (key, frames = 20) => {
    await run.page.keyboard.press(key);
    await run.frames(frames);
  };
  for (const key of ["KeyS", "KeyS", "KeyD", "KeyD", "KeyE"]) await press(key);
  // The chooser: Tab to Play (the first Tab shows the ring on the first of the five sizes, then
  // the sizes, the three difficulties and Play) and make a level.
  for (let i = 0; i < 9; ++i) await press("Tab", 2);
  await press("Enter");
  await run.wait((e) => e.event === "status" && e.status === "Gaming", "the made level's play");
  await press("KeyH");
  await press("KeyP");
  await press("KeyP");

  const won = await open(context, "?level=1&autoplay&trace");
  watch(won);
  await won.wait((e) => e.event === "status" && e.status === "LevelCompletions", "level 1 won");
  await won.frames(90);
  assert.deepEqual(missing, []);
  assert.deepEqual([...run.errors, ...won.errors], []);
}, { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }));
