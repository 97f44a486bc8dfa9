// What the page's tests share: the page's server, Debian's chromium through
// puppeteer-core, orv-tool run from a copy of its own, and looks into a
// page (its canvas, its files, its stored slots).
import { spawn, execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const here = dirname(fileURLToPath(import.meta.url));
export const nativeBuild = resolve(process.argv[2] || join(here, '../../build'));
export const webBuild = resolve(process.argv[3] || join(here, '../../build-web'));
export const scratch = mkdtempSync(join(tmpdir(), 'orv-web-test-'));

export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The world file's layout, for tests that read or damage one: the unit
// table follows the terrain (ten levels of 64 x 64 cells but the last).
export const unitTableOffset = 10 * 64 * 64 - 1;
export const unitBytes = 644;
export const unitField = { x: 102, y: 104, level: 106, destX: 130, destY: 132, lastOrderFrame: 560 };

// orv-tool runs from a copy beside links to the pictures and sounds, so the
// saves of its scripts land in a map/ folder of its own, not the player's.
const toolDir = join(scratch, 'tool');
mkdirSync(join(toolDir, 'map'), { recursive: true });
copyFileSync(join(nativeBuild, 'orv-tool'), join(toolDir, 'orv-tool'));
execFileSync('chmod', ['+x', join(toolDir, 'orv-tool')]);
for (const dir of ['bmp_unit', 'bmp_land', 'bmp_dungeon', 'bmp_structure', 'bmp_item', 'bmp_scr', 'sound'])
  symlinkSync(join(nativeBuild, dir), join(toolDir, dir));

export function orvTool(...args) {
  return execFileSync(join(toolDir, 'orv-tool'), args, { encoding: 'utf8', maxBuffer: 1 << 26 });
}

// The page's build directory served on a free port; resolves to
// { origin, stop }.
export async function startServer() {
  const server = spawn(process.execPath, [join(webBuild, 'serve.mjs'), webBuild, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolvePort, reject) => {
    server.stdout.on('data', (data) => {
      const match = /serving (\d+)/.exec(String(data));
      if (match) resolvePort(Number(match[1]));
    });
    server.on('exit', (code) => reject(new Error('the page server ended with ' + code)));
  });
  return {
    origin: `http://127.0.0.1:${port}`,
    stop: () => new Promise((done) => {
      server.removeAllListeners('exit');
      server.once('exit', done);
      server.kill();
    }),
  };
}

export async function launchBrowser(profile) {
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--mute-audio', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.ORV_CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

// A tab whose questions (the one on leaving a game) are answered yes and
// kept, by type, in page.dialogs.
export async function newPage(browser) {
  const page = await browser.newPage();
  page.dialogs = [];
  page.on('dialog', async (dialog) => {
    page.dialogs.push(dialog.type());
    await dialog.accept();
  });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  page.on('console', (message) => { if (message.type() === 'error') console.error('page console:', message.text()); });
  return page;
}

// Opens the page with a query, waits until its game loop has returned.
export async function runPage(page, origin, query, { clickFirst = false, timeout = 240000 } = {}) {
  await page.goto(`${origin}/index.html?${query}`, { waitUntil: 'load' });
  if (clickFirst) await page.click('#hint');
  await page.waitForFunction(() => window.Module && Module.orvPage.ended, { timeout, polling: 100 });
  return page.evaluate(() => ({ endTurn: Module.orvPage.endTurn, frames: Module.orvPage.frames }));
}

// Opens the page for play by hand and waits for its first frame.
export async function openGame(page, origin, query = '') {
  await page.goto(`${origin}/index.html${query}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { timeout: 60000, polling: 50 });
}

export const canvasPixels = (page) => page.evaluate(() => {
  const canvas = document.getElementById('game');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
  return { width: canvas.width, height: canvas.height, pixels: btoa(text) };
});

// The hash of a file of the page's virtual file system; null when missing.
export const pageFileHash = (page, path) => page.evaluate(async (file) => {
  let bytes;
  try {
    bytes = FS.readFile(file);
  } catch {
    return null;
  }
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
}, path);

// The hash of a slot as the browser keeps it, read from IndexedDB itself;
// null when the browser has no such slot.
export const storedSlotHash = (page, slot) => page.evaluate(async (slot) => {
  const directory = '/orv/map';
  const database = await new Promise((resolve, reject) => {
    const request = indexedDB.open(directory);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const record = await new Promise((resolve, reject) => {
    const request = database.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(`${directory}/${slot}.map`);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  database.close();
  if (!record) return null;
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', record.contents));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
}, slot);

// The game polls: a key must be held across a frame to be seen.
export async function holdKey(page, key, ms = 200) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}

export const canvasBox = (page) => page.evaluate(() => {
  const r = document.getElementById('game').getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height };
});

// A point of the frame (x from the left, y from the bottom, as the game
// counts) in the page's client pixels, at the middle of its screen pixels.
export async function framePoint(page, x, y) {
  const box = await canvasBox(page);
  const scale = box.width / 320;
  return { x: box.left + (x + 0.5) * scale, y: box.top + (239 - y + 0.5) * scale };
}
