// What the browser tests and the bench share: the page served from build-web/ on 127.0.0.1, and
// Debian's headless Chromium driven by playwright-core.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

export const root = new URL('../../../', import.meta.url).pathname;
export const webDir = join(root, 'build-web');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.ctreplay': 'application/octet-stream',
};

// A plain static server of build-web/ (no special headers, as any host), on a free loopback port;
// `extra` maps more names beside the page to files elsewhere ({ 'run.ctreplay': '/tmp/.../run.ctreplay' }).
export async function serve(extra = {}) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    try {
      const name = path.replace(/^[/\\]+/, '');
      const body = await readFile(Object.hasOwn(extra, name) ? extra[name] : join(webDir, path));
      response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// The chromium program on PATH (Debian's), or CONTRAIL_CHROMIUM.
function chromiumPath() {
  if (process.env.CONTRAIL_CHROMIUM) return process.env.CONTRAIL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    try {
      accessSync(join(dir, 'chromium'), constants.X_OK);
      return join(dir, 'chromium');
    } catch { /* not here */ }
  }
  throw new Error('no chromium on PATH (scripts/setup --web installs it)');
}

// Chromium as this machine runs it: headless, software drawing, nothing fetched of its own, in a
// profile of its own that goes when it closes.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'contrail-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 360, height: 640 },
    hasTouch: true,
  });
  return {
    context,
    close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); },
  };
}

// Opens the page at `query`, gathering its console: `lines` (every line), `errors` (console errors and
// uncaught exceptions). Resolves once the first frame is drawn.
export async function open(context, url, query = '') {
  const page = await context.newPage();
  const lines = [], errors = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url + 'index.html' + query);
  await page.waitForFunction(() => window.contrailFirstFrameMs !== undefined, null, { timeout: 60000 });
  return { page, lines, errors };
}

// Waits for the game to end and its saves to reach IndexedDB; the figures line it printed (--stats).
export async function finished(run, timeout = 120000) {
  await run.page.waitForFunction(() => window.contrailExitStatus !== undefined && window.contrailSaving === false,
                                 null, { timeout });
  const line = run.lines.find((l) => l.startsWith('{"frames":'));
  return { status: await run.page.evaluate(() => window.contrailExitStatus), figures: line ? JSON.parse(line) : null };
}

// Waits until a console line matches `pattern`.
export async function logged(run, pattern, timeout = 30000) {
  const start = Date.now();
  while (!run.lines.some((l) => pattern.test(l))) {
    if (Date.now() - start > timeout) throw new Error(`no line like ${pattern} in the page's console`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A file of the saves' folder as IndexedDB holds it (the text), or null.
export async function storedFile(page, path) {
  return page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), path);
}

// Replaces a file of the saves' folder in IndexedDB with `text`, as a damaged disk would leave it.
export async function storeFile(page, path, text) {
  return page.evaluate(([path, text]) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const get = store.get(path);
      get.onsuccess = () => {
        const entry = get.result;
        entry.contents = new TextEncoder().encode(text);
        entry.timestamp = new Date();
        const put = store.put(entry, path);
        put.onsuccess = () => { open.result.close(); resolve(); };
        put.onerror = () => reject(put.error);
      };
    };
  }), [path, text]);
}

// The names of the files IndexedDB holds for the saves' folder.
export async function storedNames(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => { open.result.close(); resolve(keys.result.map(String)); };
      keys.onerror = () => reject(keys.error);
    };
  }));
}
