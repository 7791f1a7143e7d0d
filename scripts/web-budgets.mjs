// Measures the page's budgets in headless Chromium (SwiftShader's WebGL): the time from
// navigation to the first drawn frame (median of 5 loads), the gzip size of everything the
// page loads, and the frames a second of the first 9 × 9 play at 1080 × 1920.
// `node scripts/web-budgets.mjs [FOLDER]` after `make web`.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";
import { serve } from "./web-serve.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");
const site = process.argv[2] || "build-web";
const nineByNine = 176; // the catalogue's first 9 × 9 level, as numbered on the map

const server = await serve(site, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

const firsts = [];
for (let i = 0; i < 5; ++i) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => performance.getEntriesByName("first-frame").length, null, { timeout: 60000 });
  firsts.push(await page.evaluate(() => performance.getEntriesByName("first-frame")[0].startTime));
  await context.close();
}
firsts.sort((a, b) => a - b);

let raw = 0, packed = 0;
for (const name of readdirSync(site)) {
  if (name.startsWith(".")) continue;
  const bytes = readFileSync(join(site, name));
  raw += bytes.length;
  packed += gzipSync(bytes, { level: 9 }).length;
}

const context = await browser.newContext({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1 });
const page = await context.newPage();
const lines = [];
page.on("console", (m) => m.text().startsWith("{") && lines.push(JSON.parse(m.text())));
await page.goto(`${origin}/index.html?level=${nineByNine}&trace`);
await page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 60000 });
while (!lines.some((e) => e.event === "status" && e.status === "Gaming")) await page.waitForTimeout(100);
const seconds = 10;
const before = await page.evaluate(() => Module.framesDrawn);
await page.waitForTimeout(seconds * 1000);
const fps = ((await page.evaluate(() => Module.framesDrawn)) - before) / seconds;
const size = await page.evaluate(() => `${canvas.width}x${canvas.height}`);
await context.close();

console.log(`navigation to first frame: median ${firsts[2].toFixed(0)} ms (of ${firsts.map((t) => t.toFixed(0)).join(", ")})`);
console.log(`transfer: ${(packed / 1e6).toFixed(2)} MB gzip (${(raw / 1e6).toFixed(2)} MB raw)`);
console.log(`9x9 play (level ${nineByNine}) at ${size}: ${fps.toFixed(1)} frames a second`);
await browser.close();
server.close();
