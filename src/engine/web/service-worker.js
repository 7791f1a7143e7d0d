// The page's service worker: keeps one build's files, as a set, so that the game starts and
// plays offline; a new build is fetched whole and checked file by file against its hashes
// before it takes over, so a page never runs on files of two builds.
"use strict";

// This build: its name (the hash of all its files) and each file's hash, written in when the
// site is built.
const build = @BUILD@;
const prefix = "crystal-link-";
const cacheName = prefix + build.name;
const scope = new URL(self.registration.scope);

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

// Every file comes (revalidated, so an unchanged one costs no second download), matches its
// hash, and only then goes into this build's own cache. One that does not fails the whole
// install and the build in use stays.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const fetched = await Promise.all(Object.entries(build.files).map(async ([name, sha]) => {
      const url = new URL(name, scope);
      const response = await fetch(url, { cache: "no-cache" });
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      if ((await sha256(await response.clone().arrayBuffer())) !== sha)
        throw new Error(`${name} is not the file of build ${build.name}`);
      return [url, response];
    }));
    const cache = await caches.open(cacheName);
    await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
  })());
});

// Taking over, the builds before are let go.
self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A waiting build takes over when told: from a start of the page with no other page open.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

// The file of this build a request asks for, or none: a start of the page at the folder or its
// index.html (with any options in the address) is index.html.
function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  if (request.mode === "navigate") return name === "index.html" ? name : null;
  return url.search === "" && name in build.files ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = event.request.method === "GET" ? fileOf(event.request) : null;
  if (!name) return;
  event.respondWith((async () => {
    // A newer build has come in whole: a fresh start with no other page open moves to it
    // (the page is loaded again, now from the new build).
    if (event.request.mode === "navigate" && self.registration.waiting &&
        (await self.clients.matchAll()).length < 2) {
      self.registration.waiting.postMessage("take-over");
      return new Response("", { headers: { "Content-Type": "text/html", Refresh: "0" } });
    }
    const cached = await (await caches.open(cacheName)).match(new URL(name, scope));
    return cached || fetch(event.request);
  })());
});
