// What the page's tests share: the site served on 127.0.0.1, Chromium with SwiftShader's WebGL,
// a phone's fresh profile, the game's page with its trace read, and touches on frame points.
import assert from "node:assert/strict";
import { after, before } from "node:test";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";
import { serve } from "../../scripts/web-serve.mjs";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.CRYSTAL_WEB_BUILD || join(root, "build-web");
export const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// A server of `folder` and its address.
export async function serveSite(folder = site) {
  const server = await serve(folder, 0);
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

export const chromiumOptions = {
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
};

export const launch = () => chromium.launch(chromiumOptions);

// The site served and Chromium launched for a test file's tests, and both closed after them:
// `browser` and `origin` are set once the tests begin.
export function servedAndLaunched() {
  const shared = {};
  before(async () => {
    ({ server: shared.server, origin: shared.origin } = await serveSite());
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

// A fresh browser profile of a phone (`profile`, the usual one unless told) for one test, and
// what the test gives back.
export async function onPhone(browser, body, profile = phone) {
  const context = await browser.newContext(profile);
  try {
    return await body(context);
  } finally {
    await context.close();
  }
}

// A page of the game with its console read: the trace's lines, and every error. `patience`
// is how long, in milliseconds, run.wait waits unless told.
export async function open(context, url, patience = 60000) {
  const page = await context.newPage();
  const run = { page, trace: [], errors: [] };
  page.on("console", (message) => {
    const text = message.text();
    if (message.type() === "error") run.errors.push(text);
    else if (text.startsWith("{")) run.trace.push(JSON.parse(text));
  });
  page.on("pageerror", (error) => run.errors.push(String(error)));
  run.wait = async (match, what, timeout = patience) => {
    const end = Date.now() + timeout;
    for (;;) {
      const found = run.trace.find(match);
      if (found) return found;
      if (run.errors.length) assert.fail(`page error while waiting for ${what}: ${run.errors.join("; ")}`);
      if (Date.now() > end) assert.fail(`no ${what} within ${timeout / 1000} s; trace: ${JSON.stringify(run.trace.slice(-5))}`);
      await page.waitForTimeout(50);
    }
  };
  run.frames = (n) => page.evaluate((n) => new Promise((done) => {
    let left = n;
    const tick = () => (--left <= 0 ? (removeEventListener("crystal-frame", tick), done()) : null);
    addEventListener("crystal-frame", tick);
  }), n);
  await page.goto(url);
  return run;
}

// A point of the frame (pixels from its bottom-left) in the page's CSS pixels: the frame fills
// the canvas, drawn at most 1080 wide (1920 on a canvas wider than tall), as in a desktop window.
export async function toPage(page, [fx, fy]) {
  const c = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { w: canvas.width, h: canvas.height, left: box.left, top: box.top, scale: box.width / canvas.width };
  });
  const cap = c.w > c.h ? 1920 : 1080;
  const frameWidth = c.w > cap ? cap : c.w;
  const frameHeight = c.w > cap ? Math.trunc((cap * c.h) / c.w) : c.h;
  return {
    x: c.left + ((fx * c.w) / frameWidth) * c.scale,
    y: c.top + (((frameHeight - fy) * c.h) / frameHeight) * c.scale,
  };
}

export async function touch(run, cdp, type, point) {
  const touchPoints = type === "touchEnd" ? [] : [{ x: point.x, y: point.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
}

// A tap with one finger at a frame point, held for two frames.
export async function tap(run, cdp, framePoint) {
  const point = await toPage(run.page, framePoint);
  await touch(run, cdp, "touchStart", point);
  await run.frames(2);
  await touch(run, cdp, "touchEnd", point);
}

// A drag with one finger through frame points already on the page (`points`, from toPage): a
// press at the first, a move to each of the others and a release at the last, two frames apart.
export async function drag(run, cdp, points) {
  await touch(run, cdp, "touchStart", points[0]);
  await run.frames(2);
  for (const point of points.slice(1)) {
    await touch(run, cdp, "touchMove", point);
    await run.frames(2);
  }
  await touch(run, cdp, "touchEnd", points.at(-1));
  await run.frames(2);
}

// Frames a second while one finger drags to and fro along the longest stored line of the play
// at `url` (`…?level=N&trace`), on a fresh page of the phone `profile`, over `seconds` once the
// play runs; with the WebGL status checks of a framebuffer (checkFramebufferStatus, a call that
// waits for the GPU) made meanwhile, and the frames drawn.
export async function dragRate(browser, url, profile, seconds) {
  return onPhone(browser, async (context) => {
    await context.addInitScript(() => {
      window.statusChecks = 0;
      for (const kind of [WebGLRenderingContext, WebGL2RenderingContext]) {
        const check = kind.prototype.checkFramebufferStatus;
        kind.prototype.checkFramebufferStatus = function (target) {
          ++window.statusChecks;
          return check.call(this, target);
        };
      }
    });
    const run = await open(context, url);
    await run.wait((e) => e.event === "status" && e.status === "Gaming", "the play");
    const play = await run.wait((e) => e.event === "screen" && e.lines, "the play's lines");
    const line = play.lines.reduce((a, b) => (b.length > a.length ? b : a));
    const there = [];
    for (const cell of line) there.push(await toPage(run.page, cell));
    const path = [...there, ...there.slice(1, -1).reverse()];
    const cdp = await context.newCDPSession(run.page);
    await touch(run, cdp, "touchStart", path[0]);
    await run.frames(2);
    const now = () => run.page.evaluate(() => ({ frames: Module.framesDrawn, checks: window.statusChecks, at: performance.now() }));
    const start = await now();
    for (let i = 1; ; ++i) {
      await touch(run, cdp, "touchMove", path[i % path.length]);
      await run.frames(1);
      if ((await run.page.evaluate(() => performance.now())) - start.at >= seconds * 1000) break;
    }
    const end = await now();
    await touch(run, cdp, "touchEnd", path[0]);
    assert.deepEqual(run.errors, []);
    const frames = end.frames - start.frames;
    return { fps: (frames * 1000) / (end.at - start.at), frames, checks: end.checks - start.checks };
  }, profile);
}
