// Frames a second while a finger drags on the first 9 × 9 play, on two phones in one run: the
// 412-wide one, whose canvas (1082 pixels) is wider than the 1080-wide frame, and the 360-wide
// one, whose canvas is exactly the frame. No frame waits on a check of a framebuffer, nor does
// a tablet's, whose frame goes through a frame texture; and the wider canvas draws its pixels
// no slower. The machine is shared: the phones take turns, and only a rate well below the
// other's fails.
import { test } from "node:test";
import assert from "node:assert/strict";

import { firstNineByNine } from "../../scripts/web-budgets.mjs";
import { dragRate, phone, servedAndLaunched } from "./driver.mjs";

const small = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const tablet = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The wide canvas has a quarter more pixels: where the browser draws in software, its frames
// take that much longer. Per pixel, below this share of the small phone's rate the wide one is
// slow by a fault, not by noise (the fault it guards against drew at 0.65 to 0.85 of it).
const leastShare = 0.9;
const pixels = ({ viewport, deviceScaleFactor: s }) => Math.round(viewport.width * s) * Math.round(viewport.height * s);
const turns = 5, seconds = 3;

const shared = servedAndLaunched();
const url = () => `${shared.origin}/index.html?level=${firstNineByNine()}&trace`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test("a canvas wider than the frame drags as fast as one of the frame's size", async () => {
  const runs = { wide: [], exact: [] };
  for (let turn = 0; turn < turns; ++turn)
    for (const [name, profile] of turn % 2 ? [["exact", small], ["wide", phone]] : [["wide", phone], ["exact", small]])
      runs[name].push(await dragRate(shared.browser, url(), profile, seconds));
  // Each turn measures both phones one after the other: their ratio, turn by turn, is what the
  // machine's load changes least.
  const shares = runs.wide.map((r, turn) => (r.fps * pixels(phone)) / (runs.exact[turn].fps * pixels(small)));
  const wide = median(runs.wide.map((r) => r.fps)), exact = median(runs.exact.map((r) => r.fps)), share = median(shares);
  const each = (list) => list.map((r) => `${r.fps.toFixed(1)} fps, ${r.checks} checks in ${r.frames} frames`).join("; ");
  console.log(`drags: 412 × 915 at 2.625 ${wide.toFixed(1)} fps (${each(runs.wide)}), ` +
    `360 × 640 at 3 ${exact.toFixed(1)} fps (${each(runs.exact)}); 412's share per pixel turn by turn ${shares.map((x) => x.toFixed(2)).join(", ")}`);
  for (const [name, list] of Object.entries(runs))
    for (const r of list) {
      assert.ok(r.frames > 0, `no frame drawn on the ${name} canvas`);
      assert.equal(r.checks, 0, `${r.checks} framebuffer checks in ${r.frames} frames on the ${name} canvas`);
    }
  assert.ok(share >= leastShare,
    `412 wide drags its pixels at ${share.toFixed(2)} of 360 wide's rate (median of turns), under ${leastShare}`);
});

test("a frame drawn through a frame texture does not check it each frame", async () => {
  const r = await dragRate(shared.browser, url(), tablet, 2);
  console.log(`drags: 768 × 1024 at 2 ${r.fps.toFixed(1)} fps, ${r.checks} checks in ${r.frames} frames`);
  assert.ok(r.frames > 0, "no frame drawn on the tablet");
  assert.equal(r.checks, 0, `${r.checks} framebuffer checks in ${r.frames} frames`);
});
