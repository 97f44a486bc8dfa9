// The web page in Debian's chromium, against orv-tool run over the headless
// backend: the same first frame, the same world after a scripted session, the
// same sounds at the same turns, and a save kept by the browser across a
// reload of the page. Also the slot export and import of the page.
//
//   node page_test.mjs NATIVE_BUILD WEB_BUILD
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const nativeBuild = resolve(process.argv[2] || join(here, '../../build'));
const webBuild = resolve(process.argv[3] || join(here, '../../build-web'));
const scratch = mkdtempSync(join(tmpdir(), 'orv-web-test-'));

const sessionClock = 1766380002;
const sessionTurns = 950;  // the script's save is in its last turn
const loadClock = 77;
const loadTurns = 60;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// orv-tool runs from a copy beside links to the pictures and sounds, so the
// saves of its scripts land in a map/ folder of its own, not the player's.
const toolDir = join(scratch, 'tool');
mkdirSync(join(toolDir, 'map'), { recursive: true });
copyFileSync(join(nativeBuild, 'orv-tool'), join(toolDir, 'orv-tool'));
execFileSync('chmod', ['+x', join(toolDir, 'orv-tool')]);
for (const dir of ['bmp_unit', 'bmp_land', 'bmp_dungeon', 'bmp_structure', 'bmp_item', 'bmp_scr', 'sound'])
  symlinkSync(join(nativeBuild, dir), join(toolDir, dir));

function orvTool(...args) {
  return execFileSync(join(toolDir, 'orv-tool'), ['run', ...args], { encoding: 'utf8', maxBuffer: 1 << 26 });
}

// The pixels of a frame BMP of orv-tool (24-bit, bottom-up, BGR) as canvas
// RGBA rows, top row first.
function bmpAsCanvasPixels(path) {
  const bmp = readFileSync(path);
  const offset = bmp.readUInt32LE(10);
  const width = bmp.readInt32LE(18);
  const height = bmp.readInt32LE(22);
  assert.equal(bmp.readUInt16LE(28), 24);
  const rowBytes = (width * 3 + 3) & ~3;
  const out = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * rowBytes;
    for (let x = 0; x < width; ++x) {
      const to = (y * width + x) * 4;
      out[to] = bmp[row + x * 3 + 2];
      out[to + 1] = bmp[row + x * 3 + 1];
      out[to + 2] = bmp[row + x * 3];
      out[to + 3] = 255;
    }
  }
  return { width, height, pixels: out };
}

function firstDifference(a, b) {
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; ++i) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : length;
}

function assertSameFrame(canvas, bmpPath, what) {
  const expected = bmpAsCanvasPixels(bmpPath);
  assert.equal(canvas.width, expected.width);
  assert.equal(canvas.height, expected.height);
  const got = Buffer.from(canvas.pixels, 'base64');
  const at = firstDifference(got, expected.pixels);
  if (at >= 0) {
    const pixel = Math.floor(at / 4);
    assert.fail(`${what}: canvas pixel (${pixel % canvas.width}, row ${Math.floor(pixel / canvas.width)} from the top) ` +
      `is ${[...got.subarray(pixel * 4, pixel * 4 + 3)]}, the headless frame has ${[...expected.pixels.subarray(pixel * 4, pixel * 4 + 3)]}`);
  }
}

let server;
let origin;
let browser;
let page;
let userDataDir;

before(async () => {
  // The scripts are fetched from beside the page.
  mkdirSync(join(webBuild, 'test-scripts'), { recursive: true });
  for (const name of ['session.txt', 'load.txt']) copyFileSync(join(here, name), join(webBuild, 'test-scripts', name));
  server = spawn(process.execPath, [join(webBuild, 'serve.mjs'), webBuild, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolvePort, reject) => {
    server.stdout.on('data', (data) => {
      const match = /serving (\d+)/.exec(String(data));
      if (match) resolvePort(Number(match[1]));
    });
    server.on('exit', (code) => reject(new Error('the page server ended with ' + code)));
  });
  origin = `http://127.0.0.1:${port}`;
  userDataDir = join(scratch, 'chromium');
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--mute-audio', `--user-data-dir=${userDataDir}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: process.env.ORV_CHROMIUM || '/usr/bin/chromium', headless: true, args });
  page = await browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  page.on('console', (message) => { if (message.type() === 'error') console.error('page console:', message.text()); });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  rmSync(scratch, { recursive: true, force: true });
});

// Opens the page with a query, waits until its game loop has returned.
async function runPage(query, { clickFirst = false, timeout = 240000 } = {}) {
  await page.goto(`${origin}/index.html?${query}`, { waitUntil: 'load' });
  if (clickFirst) await page.click('#hint');
  await page.waitForFunction(() => window.Module && Module.orvPage.ended, { timeout, polling: 100 });
  return page.evaluate(() => ({ endTurn: Module.orvPage.endTurn, frames: Module.orvPage.frames }));
}

const canvasPixels = () => page.evaluate(() => {
  const canvas = document.getElementById('game');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
  return { width: canvas.width, height: canvas.height, pixels: btoa(text) };
});

// The hash of a file of the page's virtual file system; null when missing.
const pageFileHash = (path) => page.evaluate(async (file) => {
  let bytes;
  try {
    bytes = FS.readFile(file);
  } catch {
    return null;
  }
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
}, path);

test('the first frame on the canvas is the headless backend\'s first frame', async () => {
  const shot = join(scratch, 'first.bmp');
  orvTool('--frames', '1', '--clock', '5', '--shot', `1:${shot}`);
  const { endTurn, frames } = await runPage('clock=5&frames=1&fast=1');
  assert.equal(endTurn, 1);
  assert.equal(frames, 1);
  assertSameFrame(await canvasPixels(), shot, 'first frame');
  // The canvas is shown at the window's starting scale, 3.
  const size = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return [r.width, r.height, getComputedStyle(document.getElementById('game')).imageRendering];
  });
  assert.deepEqual(size, [960, 720, 'pixelated']);
});

let sessionWorldHash;

test('a scripted session ends in the world, the frame and the sounds of orv-tool run', async () => {
  const script = join(here, 'session.txt');
  const world = join(scratch, 'session.map');
  const shot = join(scratch, 'session.bmp');
  const log = orvTool('--frames', String(sessionTurns), '--clock', String(sessionClock), '--input', script,
    '--save-world', world, '--shot', `${sessionTurns}:${shot}`, '--log');
  sessionWorldHash = sha256(readFileSync(world));

  const { endTurn } = await runPage(`clock=${sessionClock}&script=test-scripts/session.txt&frames=${sessionTurns}&fast=1&start=click`,
    { clickFirst: true });
  assert.equal(endTurn, sessionTurns);
  assert.equal(await pageFileHash('/orv/test-world.map'), sessionWorldHash, 'the world after the session');
  assertSameFrame(await canvasPixels(), shot, 'last frame');

  // The sounds: requested at the turns orv-tool logs, and played, once the
  // page was clicked, through Web Audio.
  const expected = log.split('\n').filter((line) => / sound /.test(line)).map((line) => {
    const [turn, , ...rest] = line.split(' ');
    return rest.join(' ') === 'stopped' ? `${turn} stop` : `${turn} play ${basename(rest.join(' '))}`;
  });
  assert.ok(expected.some((line) => line.includes('fireball.wav')), 'the script casts a spell');
  const sounds = await page.evaluate(() => Module.orvPage.soundLog);
  assert.deepEqual(sounds.map((s) => s.kind === 'stop' ? `${s.turn} stop` : `${s.turn} play ${s.path.split('/').pop()}`), expected);
  assert.ok(sounds.filter((s) => s.kind === 'play').every((s) => s.audible), 'the sound was on after the click');
  await page.waitForFunction(() => Module.orvPage.soundsStarted > 0, { timeout: 10000 });
  // Every sound of the game is a WAV file that Web Audio can play.
  const decoded = await page.evaluate(async () => {
    const audio = new OfflineAudioContext(1, 1, 22050);
    const names = FS.readdir('/orv/sound').filter((name) => name.endsWith('.wav')).sort();
    const lengths = [];
    for (const name of names) {
      const bytes = FS.readFile('/orv/sound/' + name);
      lengths.push(`${name} ${(await audio.decodeAudioData(bytes.slice().buffer)).length > 0}`);
    }
    return lengths;
  });
  assert.deepEqual(decoded, ['fireball.wav true', 'level.wav true', 'lightning.wav true']);
});

test('a save survives a reload of the page and loads back', async () => {
  assert.ok(sessionWorldHash, 'the session ran');
  // The session saved slot 3 in its last turn: the slot is that world.
  assert.equal(await pageFileHash('/orv/map/3.map'), sessionWorldHash, 'slot 3 as saved');
  // A new page in the same browser: another world, then Ctrl+L 3 in the
  // last turn brings the saved one back from IndexedDB.
  await runPage(`clock=${loadClock}&script=test-scripts/load.txt&frames=${loadTurns}&fast=1`);
  assert.equal(await pageFileHash('/orv/map/3.map'), sessionWorldHash, 'slot 3 after the reload');
  assert.equal(await pageFileHash('/orv/test-world.map'), sessionWorldHash, 'the world after the load');
});

test('a slot is exported whole and a file of the right size imported into a slot', async () => {
  assert.ok(sessionWorldHash, 'the session ran');
  // A page with a running game: the title menu, unscripted.
  await page.goto(`${origin}/index.html`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { timeout: 60000 });
  const exported = await page.evaluate(async () => {
    let href = null;
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () { href = this.href; };
    document.getElementById('slot').value = '3';
    document.getElementById('export').click();
    HTMLAnchorElement.prototype.click = click;
    if (!href) return document.getElementById('status').textContent;
    const bytes = await (await fetch(href)).arrayBuffer();
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
  });
  assert.equal(await pageFileHash('/orv/map/3.map'), sessionWorldHash, 'slot 3 in the page');
  assert.equal(exported, sessionWorldHash);

  await page.select('#slot', '5');
  const input = await page.$('#import-file');
  const notAWorld = join(scratch, 'short.map');
  copyFileSync(join(scratch, 'first.bmp'), notAWorld);
  await input.uploadFile(notAWorld);
  await page.waitForFunction(() => /no saved game/.test(document.getElementById('status').textContent));
  assert.equal(await pageFileHash('/orv/map/5.map'), null, 'a short file is refused');

  await input.uploadFile(join(scratch, 'session.map'));
  await page.waitForFunction(() => /is now slot 5/.test(document.getElementById('status').textContent), { timeout: 60000 });
  assert.equal(await pageFileHash('/orv/map/5.map'), sessionWorldHash);
  await page.waitForFunction(() => !Module.orvPage.syncBusy);
});

test('the page\'s own keys reach the game: Return starts a game, F2 and F4 resize the canvas', async () => {
  await page.goto(`${origin}/index.html`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { timeout: 60000 });
  const title = (await canvasPixels()).pixels;
  await page.click('#game');
  // The game polls: a key must be held across a frame to be seen.
  const hold = async (key, ms = 200) => {
    await page.keyboard.down(key);
    await new Promise((done) => setTimeout(done, ms));
    await page.keyboard.up(key);
  };
  await hold('Enter');
  await page.waitForFunction((before) => {
    const canvas = document.getElementById('game');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(text) !== before;
  }, { timeout: 10000 }, title);
  const size = () => page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return [r.width, r.height];
  });
  await hold('F2');
  assert.deepEqual(await size(), [640, 480]);
  await hold('F4');
  assert.deepEqual(await size(), [1280, 960]);
  // F5 is the game's, not the browser's reload.
  const frames = await page.evaluate(() => Module.orvPage.frames);
  await hold('F5');
  assert.deepEqual(await size(), [1600, 1200]);
  assert.ok(await page.evaluate((before) => Module.orvPage.frames > before, frames), 'the page was not reloaded');
});
