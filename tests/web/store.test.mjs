// The progress store in the real page when the browser's storage refuses writes: full when
// the page opens (another page of the site filled it), full while playing, and two tabs on
// one storage. Saves are kept and read back, the player is told in plain words, and they land,
// best-of, once there is room.
import { test } from "node:test";
import assert from "node:assert/strict";

import { open as openAt, phone, servedAndLaunched } from "./driver.mjs";

const fullNotice =
  "Your progress can't be saved: the browser's storage is full. It will be saved when there is room.";

const shared = servedAndLaunched();

// Every page of the context refuses local storage writes, as a full storage does, while its
// tab's flag is up; `seed` is put in first, as an earlier visit left it.
async function fullStorageContext(seed) {
  const context = await shared.browser.newContext(phone);
  await context.addInitScript((seed) => {
    const realSet = Storage.prototype.setItem;
    const flag = "test:storage-full";
    if (!sessionStorage.getItem("test:seeded")) {
      realSet.call(sessionStorage, "test:seeded", "1");
      for (const [k, v] of Object.entries(seed)) realSet.call(localStorage, k, v);
      if (location.hash === "#full") realSet.call(sessionStorage, flag, "1");
    }
    Storage.prototype.setItem = function (name, text) {
      if (this === localStorage && sessionStorage.getItem(flag) === "1")
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return realSet.call(this, name, text);
    };
    window.setStorageFull = (on) => (on ? realSet.call(sessionStorage, flag, "1") : sessionStorage.removeItem(flag));
  }, seed);
  return context;
}

// Full storage slows the page's saves: waits are longer here.
const open = (context, query) => openAt(context, `${shared.origin}/index.html${query}`, 90000);

const stars = (key) => `crystal-link/StarCount:${key}`;

test("a storage full when the page opens is read, the player is told, and wins land once there is room", async () => {
  const context = await fullStorageContext({
    [stars("GroupID0LevelID0")]: "int:3",
    "crystal-link/LevelUnlock:GroupID0LevelID1": "string:True",
  });
  try {
    // The map's furthest open level is level 2: the progress was read from the full storage.
    const run = await open(context, "?autoplay&trace#full");
    const notice = await run.wait((e) => e.event === "notice", "the notice");
    assert.equal(notice.text, fullNotice);
    await run.wait((e) => e.event === "status" && e.status === "LevelCompletions", "level 2 won");
    let items = await run.page.evaluate(() => ({ ...localStorage }));
    assert.equal(items[stars("GroupID0LevelID1")], undefined);

    // Room again: the kept saves land within the second, and level 1's stars are as they were.
    await run.page.evaluate(() => window.setStorageFull(false));
    const landed = await run.wait((e) => e.event === "stored" && e.key === "StarCount:GroupID0LevelID1", "the win landed", 10000);
    items = await run.page.evaluate(() => ({ ...localStorage }));
    assert.equal(items[stars("GroupID0LevelID1")], `int:${landed.value}`);
    assert.equal(items[stars("GroupID0LevelID0")], "int:3");
    // The start of the spell is told, and so is its end.
    assert.deepEqual(run.trace.filter((e) => e.event === "notice").map((e) => e.text), [fullNotice, "Your progress is saved again."]);
    assert.deepEqual(run.errors, []);
  } finally {
    await context.close();
  }
});

// A second tab wins level 1 while its storage is full; meanwhile the first tab's better result
// lands. When the second tab's win lands, it is compared with what is stored, never written over it.
test("two tabs: a win kept while full lands without lowering the other tab's stars", async () => {
  const context = await fullStorageContext({});
  try {
    const second = await open(context, "?level=1&autoplay&trace#full");
    await second.wait((e) => e.event === "status" && e.status === "LevelCompletions", "the second tab's win");
    // The first tab's result, stored meanwhile: above any the second can have kept, so that
    // a write over it would show.
    const first = await context.newPage();
    await first.goto(`${shared.origin}/first-tab`);
    await first.evaluate((key) => localStorage.setItem(key, "int:4"), stars("GroupID0LevelID0"));
    await second.page.evaluate(() => window.setStorageFull(false));
    await second.wait((e) => e.event === "stored" && e.key === "LevelUnlock:GroupID0LevelID1", "the kept saves landed", 10000);
    const items = await second.page.evaluate(() => ({ ...localStorage }));
    assert.equal(items[stars("GroupID0LevelID0")], "int:4");
    assert.equal(items["crystal-link/LevelUnlock:GroupID0LevelID1"], "string:True");
    assert.deepEqual(second.errors, []);
  } finally {
    await context.close();
  }
});

// A browser that gives the page no storage at all: the game plays, and the player is told on
// screen that progress lasts for this visit only.
test("with no storage at all the page plays and says progress lasts for this visit", async () => {
  const context = await shared.browser.newContext(phone);
  try {
    await context.addInitScript(() => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("The page may not use storage.", "SecurityError");
        },
      });
    });
    const run = await open(context, "?level=1&autoplay&trace");
    const notice = await run.wait((e) => e.event === "notice", "the notice");
    assert.equal(notice.text, "Your progress lasts for this visit only: the browser gives this page no storage.");
    const won = await run.wait((e) => e.event === "stored" && e.key === "StarCount:GroupID0LevelID0", "the win kept for the visit");
    assert.ok(won.value >= 1);
    assert.deepEqual(run.errors, []);
  } finally {
    await context.close();
  }
});

// A win is saved whole the moment it is judged: a tab closed or reloaded at any tenth of a second
// of the three seconds after it finds the stars and the next level open.
test("a win's stars and the next level's unlock are stored at once, for a close at any moment after it", async () => {
  const context = await shared.browser.newContext(phone);
  try {
    const run = await open(context, "?level=1&autoplay&trace");
    await run.wait((e) => e.event === "stored" && e.key === "StarCount:GroupID0LevelID0", "the win");
    for (let tenth = 0; tenth <= 30; ++tenth) {
      const items = await run.page.evaluate(() => ({ ...localStorage }));
      assert.match(items[stars("GroupID0LevelID0")] ?? "", /^int:[123]$/, `${tenth} tenths after the win`);
      assert.equal(items["crystal-link/LevelUnlock:GroupID0LevelID1"], "string:True", `${tenth} tenths after the win`);
      await run.page.waitForTimeout(100);
    }
    // A reload straight after the next win.
    const next = await open(context, "?level=2&autoplay&trace");
    await next.wait((e) => e.event === "stored" && e.key === "StarCount:GroupID0LevelID1", "the second win");
    await next.page.reload();
    const items = await next.page.evaluate(() => ({ ...localStorage }));
    assert.match(items[stars("GroupID0LevelID1")] ?? "", /^int:[123]$/);
    assert.equal(items["crystal-link/LevelUnlock:GroupID0LevelID2"], "string:True");
  } finally {
    await context.close();
  }
});
