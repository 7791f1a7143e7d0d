// Cells a finger tells apart on the smallest phone (360 × 640 CSS pixels at 3, touch): one level
// of each board size of the shipped catalogue opened from the address, the least distance
// between neighbouring cells of its stored lines measured in CSS pixels on the page, and the
// largest board won by touch, so that the presses land where the cells are shown.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { drag, onPhone, open, root, servedAndLaunched, toPage } from "./driver.mjs";

// About 7 mm: the least distance between cells a finger tells apart.
const fingerCells = 26;
const smallPhone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The first level (from 1) of each board size, smallest board first.
const catalogue = JSON.parse(readFileSync(join(root, "assets/levels/catalogue.json"), "utf8"));
const firstOfSize = new Map();
catalogue.groups.flatMap((g) => g.levels).forEach((level, i) => {
  const size = level.size.join(" x ");
  if (!firstOfSize.has(size)) firstOfSize.set(size, { number: i + 1, cells: level.size[0] * level.size[1] });
});
const sizes = [...firstOfSize.entries()].sort((a, b) => a[1].cells - b[1].cells);

const shared = servedAndLaunched();

// The stored lines of the play as the page shows them: each cell's centre in CSS pixels.
async function linesOnPage(run) {
  const play = await run.wait((e) => e.event === "screen" && e.lines, "the play's lines");
  const lines = [];
  for (const line of play.lines) {
    const points = [];
    for (const cell of line) points.push(await toPage(run.page, cell));
    lines.push(points);
  }
  return lines;
}

const leastStep = (lines) => Math.min(...lines.flatMap((line) =>
  line.slice(1).map((p, i) => Math.hypot(p.x - line[i].x, p.y - line[i].y))));

test("every board size has cells a finger tells apart on a 360 × 640 phone", async () => {
  const least = {};
  for (const [size, { number }] of sizes) {
    await onPhone(shared.browser, async (context) => {
      const run = await open(context, `${shared.origin}/index.html?level=${number}&trace`);
      least[size] = Math.round(leastStep(await linesOnPage(run)) * 10) / 10;
      assert.deepEqual(run.errors, []);
    }, smallPhone);
  }
  console.log(`least distance between neighbouring cells, CSS px: ${JSON.stringify(least)}`);
  for (const [size, distance] of Object.entries(least))
    assert.ok(distance >= fingerCells, `${size}: cells ${distance} CSS px apart, under ${fingerCells}`);
});

test("the largest board is won by touch on a 360 × 640 phone", async () => onPhone(shared.browser, async (context) => {
  const [size, { number }] = sizes.at(-1);
  const run = await open(context, `${shared.origin}/index.html?level=${number}&trace`);
  const cdp = await context.newCDPSession(run.page);
  // Each stored line pressed at its first cell and dragged through the others.
  for (const points of await linesOnPage(run)) await drag(run, cdp, points);
  await run.wait((e) => e.event === "status" && e.status === "LevelCompletions", `level ${number} (${size}) complete`);
  const stars = await run.wait((e) => e.event === "stored" && e.key.startsWith("StarCount:"), "stars stored");
  assert.ok(stars.value >= 1);
  assert.deepEqual(run.errors, []);
}, smallPhone));
