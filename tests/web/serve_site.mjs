// Serves the built site (build/web/site) to this machine alone, on 127.0.0.1 at a port the system picks, for the
// browser tests and the web benchmarks: plain files, no compression, nothing cached between runs.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// The file under `root` that an address names, or null for one outside it or none at all.
function fileFor(root, address) {
  const name = decodeURIComponent(new URL(address, "http://127.0.0.1").pathname);
  const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// Starts serving `root`; resolves to { origin, close() } once the port is open.
export async function serveSite(root) {
  const base = path.resolve(root);
  const server = createServer((request, response) => {
    const file = fileFor(base, request.url);
    if (!file) {
      response.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
      return;
    }
    response.writeHead(200, {
      "content-type": kTypes[path.extname(file)] ?? "application/octet-stream",
      "cache-control": "no-store",
    });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
