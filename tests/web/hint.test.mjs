// A hint on the smallest phone (360 × 640 CSS pixels at 3, touch): the hint button tapped in a
// play, and its sentence shown on its backing, on screen and large enough to read.
import { test } from "node:test";
import assert from "node:assert/strict";

import { onPhone, open, servedAndLaunched, tap, toPage } from "./driver.mjs";

// The least text height that reads on a phone, in CSS pixels.
const legible = 12;
const smallPhone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const shared = servedAndLaunched();

test("a hint's sentence reads on a 360 × 640 phone", async () => onPhone(shared.browser, async (context) => {
  const run = await open(context, `${shared.origin}/index.html?level=4&trace`);
  const play = await run.wait((e) => e.event === "screen" && e.hint, "the play's hint button");
  const cdp = await context.newCDPSession(run.page);
  await tap(run, cdp, play.hint);
  const shown = await run.wait((e) => e.event === "screen" && e.sentence, "a hint's sentence");
  assert.ok(shown.sentence.length > 10, shown.sentence);

  // Frame boxes in CSS pixels: the text inside its backing, the backing inside the page.
  const css = async ([x0, y0, x1, y1]) => {
    const a = await toPage(run.page, [x0, y0]);
    const b = await toPage(run.page, [x1, y1]);
    return { left: Math.min(a.x, b.x), right: Math.max(a.x, b.x), top: Math.min(a.y, b.y), bottom: Math.max(a.y, b.y) };
  };
  const panel = await css(shown.panel);
  const text = await css(shown.text);
  assert.ok(panel.left >= 0 && panel.top >= 0 && panel.right <= 360 && panel.bottom <= 640, JSON.stringify(panel));
  assert.ok(text.left >= panel.left && text.right <= panel.right && text.top >= panel.top && text.bottom <= panel.bottom,
    `text ${JSON.stringify(text)} off its backing ${JSON.stringify(panel)}`);
  const cssPerFramePixel = (panel.right - panel.left) / (shown.panel[2] - shown.panel[0]);
  const size = shown.textSize * cssPerFramePixel;
  console.log(`hint sentence at ${size.toFixed(1)} CSS px: "${shown.sentence}"`);
  assert.ok(size >= legible, `the sentence is ${size.toFixed(1)} CSS px, under ${legible}`);
  assert.deepEqual(run.errors, []);
}, smallPhone));
