// Serves the web page's build directory on localhost: node serve.mjs DIR [PORT].
// Port 0 takes a free one; the chosen port is printed as "serving PORT".
// A file with a precompressed copy beside it (FILE.br, FILE.gz, no older
// than the file) goes out in the copy's encoding to a browser that takes it.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] ?? 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.map': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The copy to send: the best encoding the browser accepts whose file is
// there and up to date, else the file itself.
async function chosenCopy(file, accepted) {
  const original = await stat(file);
  if (!original.isFile()) throw new Error('not a file');
  for (const [encoding, suffix] of encodings) {
    if (!accepted.includes(encoding)) continue;
    const copy = await stat(file + suffix).catch(() => null);
    if (copy && copy.isFile() && copy.mtimeMs >= original.mtimeMs) return { path: file + suffix, encoding, stats: copy };
  }
  return { path: file, encoding: null, stats: original };
}

const server = createServer(async (request, response) => {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (!file.startsWith(root + '/')) {
    response.writeHead(403).end();
    return;
  }
  try {
    const accepted = String(request.headers['accept-encoding'] || '').split(',').map((part) => part.split(';')[0].trim());
    const copy = await chosenCopy(file, accepted);
    const tag = `"${copy.stats.size.toString(36)}-${Math.floor(copy.stats.mtimeMs).toString(36)}"`;
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      'ETag': tag, 'Vary': 'Accept-Encoding' };
    if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    const body = await readFile(copy.path);
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});

server.listen(port, '127.0.0.1', () => console.log('serving ' + server.address().port));
