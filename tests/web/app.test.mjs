// The page as a phone's app, in Chromium: installable (manifest, icons, service worker), after
// one visit it starts and wins level 1 with the server gone, a new build replaces the kept
// files only as a whole, the boot screen's bar follows the loading, a slow first visit goes
// from the boot screen straight to the map and its music, and a first visit is sent within
// the page's budget.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { budgets } from "../../scripts/web-budgets.mjs";
import { chromium } from "playwright-core";
import { chromiumOptions, launch, onPhone, open, phone, root, serveSite, site } from "./driver.mjs";

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

// A copy of the site of its own, for a test that changes or stops it.
async function ownSite(body) {
  const folder = mkdtempSync(join(tmpdir(), "crystal-site-"));
  cpSync(site, folder, { recursive: true, filter: (path) => !path.endsWith(".cmake") });
  const served = await serveSite(folder);
  try {
    await body(folder, served);
  } finally {
    served.server.closeAllConnections();
    served.server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

// The build a sealed folder's service worker keeps.
const buildOf = (folder) => JSON.parse(/const build = (\{[\s\S]*?\n\});/.exec(readFileSync(join(folder, "service-worker.js"), "utf8"))[1]);
const seal = (folder) => execFileSync("node", [join(root, "src/engine/web/seal-site.mjs"), join(root, "src/engine/web"), folder]);

// Waits until the page is controlled by a service worker that has kept its build, and gives the
// names of the page's caches.
async function kept(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
  return page.evaluate(() => caches.keys());
}

// The hash of every file a cache holds, read in the page.
function cachedHashes(page, cacheName) {
  return page.evaluate(async (cacheName) => {
    const cache = await caches.open(cacheName);
    const hashes = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      hashes[new URL(request.url).pathname.split("/").pop()] = Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
    }
    return hashes;
  }, cacheName);
}

// Installing needs a profile of its own (a fresh test profile counts as incognito).
test("Chromium finds the page installable: its manifest, icons and service worker", async () => ownSite(async (folder, { origin }) => {
  const profile = mkdtempSync(join(tmpdir(), "crystal-profile-"));
  const context = await chromium.launchPersistentContext(profile, { ...phone, ...chromiumOptions });
  try {
    const run = await open(context, `${origin}/index.html?trace`);
    await run.wait((e) => e.event === "screen" && e.levels, "map");
    await kept(run.page);
    const cdp = await context.newCDPSession(run.page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { url, errors } = await cdp.send("Page.getAppManifest");
    assert.equal(url, `${origin}/manifest.webmanifest`);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(readFileSync(join(folder, "manifest.webmanifest"), "utf8"));
    const icons = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
    assert.deepEqual(icons, ["192x192 any", "512x512 any", "192x192 maskable", "512x512 maskable"]);
    // Each icon is a PNG of its size; the favicon is there too.
    for (const icon of [...manifest.icons, { src: "favicon.ico", sizes: "32x32" }]) {
      const size = await run.page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, icon.src);
      assert.equal(size, icon.sizes, icon.src);
    }
    assert.deepEqual(run.errors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}));

test("after one visit the page starts and wins level 1 with its server gone", async () => ownSite(async (folder, { server, origin }) => onPhone(browser, async (context) => {
  const first = await open(context, `${origin}/index.html?trace`);
  await first.wait((e) => e.event === "screen" && e.levels, "map");
  assert.deepEqual(await kept(first.page), [`crystal-link-${buildOf(folder).name}`]);
  server.closeAllConnections();
  server.close();
  await first.page.close();

  const run = await open(context, `${origin}/index.html?level=1&autoplay&trace`);
  await run.wait((e) => e.event === "sound" && e.name === "Theme", "the music, from the kept sounds", 60000);
  const won = await run.wait((e) => e.event === "stored" && e.key.startsWith("StarCount:"), "level 1 won", 90000);
  assert.equal(won.key, "StarCount:GroupID0LevelID0");
  assert.deepEqual(run.errors, []);
})));

test("a new build replaces the kept files only as a whole", async () => ownSite(async (folder, { origin }) => onPhone(browser, async (context) => {
  const old = buildOf(folder);
  const run = await open(context, `${origin}/index.html?trace`);
  await run.wait((e) => e.event === "screen" && e.levels, "map");
  assert.deepEqual(await kept(run.page), [`crystal-link-${old.name}`]);
  const update = () => run.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    try {
      await registration.update();
    } catch {
      // an install that failed: the build in use stays
    }
    const worker = registration.installing || registration.waiting;
    if (!worker) return "none";
    if (worker.state === "installing")
      await new Promise((done) => worker.addEventListener("statechange", () => worker.state !== "installing" && done()));
    return worker.state;
  });

  // A new build whose sounds' script changed after it was sealed: its set does not match, so
  // nothing of it is kept and the page goes on with the old build.
  appendFileSync(join(folder, "sounds.js"), "\n// the new build\n");
  const sealedSounds = readFileSync(join(folder, "sounds.js"));
  seal(folder);
  const next = buildOf(folder);
  assert.notEqual(next.name, old.name);
  writeFileSync(join(folder, "sounds.js"), Buffer.concat([sealedSounds, Buffer.from("// changed again\n")]));
  assert.equal(await update(), "redundant");
  assert.deepEqual(await run.page.evaluate(() => caches.keys()), [`crystal-link-${old.name}`]);

  // Whole again, it is fetched and waits; the next start of the page moves to it, and every
  // file kept is the new build's.
  writeFileSync(join(folder, "sounds.js"), sealedSounds);
  assert.equal(await update(), "installed");
  run.trace.length = 0;
  await run.page.reload();
  await run.wait((e) => e.event === "screen" && e.levels, "map from the new build");
  await run.page.waitForFunction((name) => caches.keys().then((k) => k.length === 1 && k[0] === name),
    `crystal-link-${next.name}`, { timeout: 30000 });
  assert.deepEqual(await cachedHashes(run.page, `crystal-link-${next.name}`), next.files);
  assert.match(await run.page.evaluate(() => fetch("sounds.js").then((r) => r.text())), /the new build/);
  assert.deepEqual(run.errors, []);
})));

test("the boot screen's bar follows the loading from nothing to the whole", async () => onPhone(browser, async (context) => {
  const { server, origin } = await serveSite();
  try {
    await context.addInitScript(() => {
      window.progressSeen = [];
      addEventListener("crystal-progress", (e) => progressSeen.push(e.detail));
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 2e6 });
    await page.goto(`${origin}/index.html`);
    assert.ok(await page.isVisible("#boot"), "the boot screen is drawn at once");
    await page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 60000 });
    const seen = await page.evaluate(() => progressSeen);
    assert.ok(new Set(seen).size >= 3, `steps: ${seen}`);
    assert.ok(seen[0] < 0.5 && seen.at(-1) === 1, `from ${seen[0]} to ${seen.at(-1)}`);
    assert.deepEqual(seen, [...seen].sort((a, b) => a - b), "it never goes back");
    assert.ok(await page.isHidden("#boot"), "the game's own frame replaces it");
  } finally {
    server.closeAllConnections();
    server.close();
  }
}));

// Over a slow link the player watches the page's boot screen while the code comes: once that
// has shown the boot's three seconds, the game's boot goes straight on to the map, and the
// map's music, whose file comes after the map, starts when it is in.
test("a slow first visit goes from the boot screen straight to the map, whose music starts once the sounds are in", async () => onPhone(browser, async (context) => {
  const { server, origin } = await serveSite();
  try {
    const page = await context.newPage();
    const trace = [];
    page.on("console", (m) => m.text().startsWith("{") && trace.push({ ...JSON.parse(m.text()), at: Date.now() }));
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    let soundsIn = null;
    const names = new Map();
    cdp.on("Network.responseReceived", (e) => names.set(e.requestId, new URL(e.response.url).pathname));
    cdp.on("Network.loadingFinished", (e) => names.get(e.requestId) === "/sounds.data" && (soundsIn = Date.now()));
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 300, downloadThroughput: 1e6 / 8, uploadThroughput: 1e6 / 8 });
    await page.goto(`${origin}/index.html?trace`);
    await page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 90000 });
    const watched = await page.evaluate(() => (performance.getEntriesByName("first-frame")[0].startTime -
      performance.getEntriesByName("first-contentful-paint")[0].startTime) / 1000);
    assert.ok(watched >= 3, `the boot screen showed only ${watched} s: the link is too fast for this test`);
    const traced = async (match, what) => {
      const end = Date.now() + 60000;
      while (!trace.some(match)) {
        assert.ok(Date.now() < end, `no ${what}; trace: ${JSON.stringify(trace.slice(-5))}`);
        await page.waitForTimeout(50);
      }
      return trace.find(match);
    };
    const map = await traced((e) => e.event === "scene" && e.name === "Levels", "map");
    assert.ok(map.frame <= 1, `the map came at frame ${map.frame}, not straight after the boot's first`);
    const theme = await traced((e) => e.event === "sound" && e.name === "Theme", "map's music");
    assert.ok(soundsIn !== null && theme.at >= soundsIn, "the music started once the sounds had come");
  } finally {
    server.closeAllConnections();
    server.close();
  }
}));

test("a first visit is sent within the page's budget", async () => onPhone(browser, async (context) => {
  const { server, origin } = await serveSite();
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    const sent = {};
    const names = new Map();
    cdp.on("Network.responseReceived", (e) => names.set(e.requestId, new URL(e.response.url).pathname));
    cdp.on("Network.loadingFinished", (e) => (sent[names.get(e.requestId)] = e.encodedDataLength));
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(() => performance.getEntriesByType("resource").some((e) => e.name.endsWith("/sounds.data")),
      null, { timeout: 60000 });
    await page.waitForLoadState("networkidle");
    const total = Object.values(sent).reduce((a, b) => a + b, 0);
    assert.ok(sent["/crystal-link.wasm"] && sent["/crystal-link.data"] && sent["/sounds.data"], JSON.stringify(sent));
    assert.ok(total <= budgets.transfer, `${total} bytes: ${JSON.stringify(sent)}`);
  } finally {
    server.closeAllConnections();
    server.close();
  }
}));
