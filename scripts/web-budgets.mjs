// Measures the page's budgets in headless Chromium (SwiftShader's WebGL) and prints them as the
// README's table; exits 1 when one is missed. `node scripts/web-budgets.mjs [FOLDER]` after
// `make web`.
// - Slow phone (1.6 Mbit/s down, 300 ms round trips, the CPU 4 times slower, by Chromium's own
//   emulation), median of 3 first visits: the boot screen drawn, the game's first frame, the map.
// - Fast phone, median of 5 first visits: the game's first frame.
// - What a first visit is sent, on the wire, by file (the sounds included).
// - Frames a second of the first 9 × 9 play at 1080 × 1920, found in the catalogue; and while a
//   finger drags on it, on the 412 × 915 phone (at 2.625) and the 360 × 640 one (at 3) in turns:
//   the wider canvas at least as fast.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import { serve } from "./web-serve.mjs";
import { dragRate } from "../tests/web/driver.mjs";

// Milliseconds from the navigation, and bytes; the page's tests hold a first visit's bytes to
// the same figure.
export const budgets = { bootDrawn: 3000, map: 8000, fastFirstFrame: 1500, transfer: 2e6 };
// How much slower than the 360-wide phone's the 412-wide one's drag rate may measure.
const dragMargin = 0.02;
const slow = { latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8, cpu: 4 };

// The map's number of the catalogue's first 9 × 9 level (levels are numbered across groups).
export function firstNineByNine() {
  const catalogue = JSON.parse(readFileSync(new URL("../assets/levels/catalogue.json", import.meta.url), "utf8"));
  const levels = catalogue.groups.flatMap((group) => group.levels);
  const at = levels.findIndex((level) => level.size[0] === 9 && level.size[1] === 9);
  if (at < 0) throw new Error("the catalogue has no 9 × 9 level");
  return at + 1;
}

async function measure(site) {
  const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
  const { chromium } = require("playwright-core");
  const server = await serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

  // One first visit in a fresh profile: when the boot screen, the game's first frame and the map
  // came (ms from the navigation), and the bytes on the wire by file once the sounds are in.
  async function visit(throttled) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    if (throttled) {
      await cdp.send("Network.emulateNetworkConditions", { offline: false, ...slow });
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: slow.cpu });
    }
    const urls = new Map(), sent = {};
    cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, new URL(e.response.url).pathname.slice(1)));
    cdp.on("Network.loadingFinished", (e) => {
      const name = urls.get(e.requestId);
      if (name !== undefined) sent[name] = (sent[name] || 0) + e.encodedDataLength;
    });
    // The map is the trace's first screen line with the level icons.
    await page.addInitScript(() => {
      const log = console.log;
      console.log = (...line) => {
        if (/"event":"screen".*"levels"/.test(String(line[0]))) performance.mark("map");
        log(...line);
      };
    });
    await page.goto(`${origin}/index.html?trace`);
    const mark = (name) => page.waitForFunction((name) => performance.getEntriesByName(name).length, name,
      { timeout: 120000, polling: 100 }).then(() => page.evaluate((name) => performance.getEntriesByName(name)[0].startTime, name));
    const map = await mark("map");
    const firstFrame = await mark("first-frame");
    const bootDrawn = await mark("first-contentful-paint");
    await page.waitForLoadState("networkidle", { timeout: 120000 });
    await context.close();
    return { bootDrawn, firstFrame, map, sent };
  }

  const slowVisits = [];
  for (let i = 0; i < 3; ++i) slowVisits.push(await visit(true));
  const fastVisits = [];
  for (let i = 0; i < 5; ++i) fastVisits.push(await visit(false));

  const level = firstNineByNine();
  const context = await browser.newContext({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => m.text().startsWith("{") && lines.push(JSON.parse(m.text())));
  await page.goto(`${origin}/index.html?level=${level}&trace`);
  await page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 60000 });
  while (!lines.some((e) => e.event === "status" && e.status === "Gaming")) await page.waitForTimeout(100);
  const seconds = 10;
  const before = await page.evaluate(() => Module.framesDrawn);
  await page.waitForTimeout(seconds * 1000);
  const fps = ((await page.evaluate(() => Module.framesDrawn)) - before) / seconds;
  await context.close();
  const small = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const drags = { wide: [], exact: [] };
  for (let turn = 0; turn < 3; ++turn)
    for (const [name, profile] of turn % 2 ? [["exact", small], ["wide", phone]] : [["wide", phone], ["exact", small]])
      drags[name].push((await dragRate(browser, `${origin}/index.html?level=${level}&trace`, profile, 3)).fps);
  await browser.close();
  server.close();

  const s = (ms) => (ms / 1000).toFixed(2) + " s";
  const all = (visits, key) => visits.map((v) => s(v[key])).join(", ");
  const sent = fastVisits[0].sent;
  const total = Object.values(sent).reduce((a, b) => a + b, 0);
  const byFile = Object.entries(sent).sort((a, b) => b[1] - a[1])
    .map(([name, bytes]) => `${name || "index.html"} ${(bytes / 1e6).toFixed(3)}`).join(", ");
  const rows = [
    ["boot screen drawn, slow phone", budgets.bootDrawn, median(slowVisits.map((v) => v.bootDrawn)), all(slowVisits, "bootDrawn")],
    ["the game's first frame, slow phone", null, median(slowVisits.map((v) => v.firstFrame)), all(slowVisits, "firstFrame")],
    ["the map, slow phone", budgets.map, median(slowVisits.map((v) => v.map)), all(slowVisits, "map")],
    ["the game's first frame, fast phone", budgets.fastFirstFrame, median(fastVisits.map((v) => v.firstFrame)), all(fastVisits, "firstFrame")],
  ];
  let missed = 0;
  console.log("| what | budget | measured |\n|---|---|---|");
  for (const [what, budget, value, each] of rows) {
    const over = budget !== null && value > budget;
    missed += over;
    console.log(`| ${what} | ${budget === null ? "report only" : "at most " + s(budget)} | median ${s(value)} (${each})${over ? " **over**" : ""} |`);
  }
  const overTransfer = total > budgets.transfer;
  missed += overTransfer;
  console.log(`| first visit sent, on the wire (as the page's server compresses it) | at most ${budgets.transfer / 1e6} MB | ${(total / 1e6).toFixed(2)} MB: ${byFile}${overTransfer ? " **over**" : ""} |`);
  console.log(`| frames a second, the first 9 × 9 play (level ${level}) at 1080 × 1920 | report only | ${fps.toFixed(1)} |`);
  const wide = median(drags.wide), exact = median(drags.exact);
  // Both phones come near the display's 60 frames a second, where a rate measured over a few
  // seconds jitters by a frame or so: within 2 % is the same rate.
  const slower = wide < exact * (1 - dragMargin);
  missed += slower;
  const each = (list) => list.map((x) => x.toFixed(1)).join(", ");
  console.log(`| frames a second while dragging on it, 412 × 915 at 2.625 and 360 × 640 at 3, in turns | 412's at least 360's, within ${dragMargin * 100} % | ` +
    `412: median ${wide.toFixed(1)} (${each(drags.wide)}), 360: median ${exact.toFixed(1)} (${each(drags.exact)})${slower ? " **over**" : ""} |`);
  process.exit(missed ? 1 : 0);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await measure(process.argv[2] || "build-web");
