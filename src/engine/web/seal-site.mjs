// Seals a built site: writes index.html with the sizes of the two files the game waits for,
// the app's manifest, and the service worker with the hash of every file of the set, the
// hash of them all being the build's name; then each file but the pictures once more beside
// itself as FILE.br, compressed by brotli at its most, for a host to send to browsers that
// take it (a quarter smaller than gzip on the code).
//   node seal-site.mjs SOURCE_FOLDER SITE_FOLDER
import { createHash } from "node:crypto";
import { brotliCompressSync, constants } from "node:zlib";
import { copyFileSync, readFileSync, renameSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [source, site] = process.argv.slice(2);
if (!source || !site) {
  console.error("usage: node seal-site.mjs SOURCE_FOLDER SITE_FOLDER");
  process.exit(2);
}

// What the page is made of, index.html first since it is written here.
const files = ["index.html", "manifest.webmanifest", "crystal-link.js", "crystal-link.wasm", "crystal-link.data",
  "sounds.js", "sounds.data", "favicon.ico", "icon-192.png", "icon-512.png", "icon-maskable-192.png",
  "icon-maskable-512.png"];

// Written aside and moved into place, so that a server never sends half a file.
function write(name, text) {
  writeFileSync(join(site, name + ".part"), text);
  renameSync(join(site, name + ".part"), join(site, name));
}

const sizes = {};
for (const name of ["crystal-link.wasm", "crystal-link.data"]) sizes[name] = statSync(join(site, name)).size;
write("index.html", readFileSync(join(source, "index.html"), "utf8").replace("@SIZES@", JSON.stringify(sizes)));
copyFileSync(join(source, "manifest.webmanifest"), join(site, "manifest.webmanifest"));

const hashes = {};
const all = createHash("sha256");
for (const name of files) {
  hashes[name] = createHash("sha256").update(readFileSync(join(site, name))).digest("hex");
  all.update(`${name} ${hashes[name]}\n`);
}
const build = { name: all.digest("hex").slice(0, 16), files: hashes };
write("service-worker.js",
  readFileSync(join(source, "service-worker.js"), "utf8").replace("@BUILD@", JSON.stringify(build, null, 2)));

for (const name of [...files, "service-worker.js"].filter((name) => !/\.(png|ico)$/.test(name))) {
  const bytes = readFileSync(join(site, name));
  write(name + ".br", brotliCompressSync(bytes, { params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
    [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
    [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
  } }));
}
console.log(`sealed build ${build.name}: ${files.length} files`);
