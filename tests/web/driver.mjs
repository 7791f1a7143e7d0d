// What the page's tests share: the site served on 127.0.0.1, Chromium with SwiftShader's WebGL,
// a phone's fresh profile, the game's page with its trace read, and touches on frame points.
import assert from "node:assert/strict";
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

// A fresh browser profile of a phone (`profile`, the usual one unless told) for one test.
export async function onPhone(browser, body, profile = phone) {
  const context = await browser.newContext(profile);
  try {
    await body(context);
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
