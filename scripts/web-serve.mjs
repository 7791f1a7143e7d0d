// Serves a folder of static files on 127.0.0.1, as a web host would, for trying the page and
// for its tests: `node scripts/web-serve.mjs FOLDER [PORT]` (port 0 picks a free one). A file
// goes compressed to a browser that takes it: as the FILE.br made beside it with the site when
// there is one no older than the file (brotli), else gzip-compressed here; with a validator,
// so that a browser asking again for a file it holds gets "not modified".
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const kinds = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};
// Pictures are compressed already.
const compressed = new Set([".png"]);

// Resolves with the listening server; its address() gives the port.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const zipped = new Map(); // file -> { tag, body } of its last version
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      const takes = request.headers["accept-encoding"] || "";
      const brotli = /\bbr\b/.test(takes) ? await stat(file + ".br").catch(() => null) : null;
      const asBrotli = brotli !== null && brotli.mtimeMs >= info.mtimeMs;
      // Each encoding is its own version of the file.
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${asBrotli ? "-br" : ""}"`;
      const headers = { "Cache-Control": "no-cache", ETag: tag, Vary: "Accept-Encoding" };
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      let body = await readFile(asBrotli ? file + ".br" : file);
      headers["Content-Type"] = kinds[extname(file)] || "application/octet-stream";
      if (asBrotli) {
        headers["Content-Encoding"] = "br";
      } else if (!compressed.has(extname(file)) && /\bgzip\b/.test(takes)) {
        if (zipped.get(file)?.tag !== tag) zipped.set(file, { tag, body: gzipSync(body, { level: 9 }) });
        body = zipped.get(file).body;
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end("not found");
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder = "build-web", port = "8080"] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
