// Figures of the web page in headless chromium, for the record (not a test):
// the download size as built and on the wire, the frame rate on the title
// menu and in a game, the unpaced speed of a scripted session, and a
// screenshot of a game in progress; with SHOTS, also that game on a phone
// held upright and sideways and on a wide screen, into that folder.
//
//   node measure.mjs WEB_BUILD SCREENSHOT.png [SHOTS]
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer, { KnownDevices } from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const webBuild = resolve(process.argv[2] || join(here, '../../build-web'));
const screenshot = resolve(process.argv[3] || 'web-page.png');
const shots = process.argv[4] ? resolve(process.argv[4]) : null;
const profile = mkdtempSync(join(tmpdir(), 'orv-web-measure-'));

const sentFiles = ['orv.wasm', 'orv.js', 'orv.data', 'index.html', 'page.js', 'layout.js', 'slots.js', 'touch.js'];
const sizeOf = (file) => { try { return statSync(join(webBuild, file)).size; } catch { return 0; } };
for (const file of sentFiles)
  console.log(`${file}: ${sizeOf(file)} bytes, ${sizeOf(file + '.gz')} in gzip, ${sizeOf(file + '.br')} in brotli`);

mkdirSync(join(webBuild, 'test-scripts'), { recursive: true });
copyFileSync(join(here, 'session.txt'), join(webBuild, 'test-scripts', 'session.txt'));
writeFileSync(join(webBuild, 'test-scripts', 'new-game.txt'), '3 down Return\n6 up Return\n');
const server = spawn(process.execPath, [join(webBuild, 'serve.mjs'), webBuild, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((ok) => server.stdout.on('data', (d) => { const m = /serving (\d+)/.exec(String(d)); if (m) ok(m[1]); }));
const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--mute-audio', `--user-data-dir=${profile}`];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.ORV_CHROMIUM || '/usr/bin/chromium', headless: true, args });
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 740 });
const origin = `http://127.0.0.1:${port}/index.html`;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const frames = () => page.evaluate(() => Module.orvPage.frames);

async function frameRate(what) {
  await sleep(2000);
  const [f0, t0] = [await frames(), Date.now()];
  await sleep(5000);
  const [f1, t1] = [await frames(), Date.now()];
  console.log(`${what}: ${((f1 - f0) * 1000 / (t1 - t0)).toFixed(1)} frames a second`);
}

// Bytes on the wire of a first visit, as the network layer counts them.
const network = await page.createCDPSession();
await network.send('Network.enable');
let wire = 0;
network.on('Network.loadingFinished', (event) => { wire += event.encodedDataLength; });
let started = Date.now();
await page.goto(origin, { waitUntil: 'load' });
await page.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { polling: 50 });
console.log(`first frame ${Date.now() - started} ms after the page was asked for`);
console.log(`first visit: ${wire} bytes on the wire`);
await frameRate('title menu');

// A new game standing in the dungeon: the party acts on its own.
await page.goto(`${origin}?clock=1766380002&frames=1000000&script=test-scripts/new-game.txt`, { waitUntil: 'load' });
await page.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { polling: 50 });
await frameRate('a game in progress');

started = Date.now();
await page.goto(`${origin}?clock=1766380002&frames=950&fast=1&script=test-scripts/session.txt`, { waitUntil: 'load' });
await page.waitForFunction(() => window.Module && Module.orvPage.ended, { polling: 50, timeout: 0 });
console.log(`the 950-turn session unpaced, with its pauses cut: ${Date.now() - started} ms`);

// The session paced as a player sees it, shot at its turn 912.
await page.goto(`${origin}?clock=1766380002&frames=912&script=test-scripts/session.txt`, { waitUntil: 'load' });
await page.waitForFunction(() => window.Module && Module.orvPage.ended, { polling: 100, timeout: 0 });
await page.screenshot({ path: screenshot });
console.log(`screenshot: ${screenshot}`);

if (shots) {
  const views = [['phone-upright', KnownDevices['Pixel 5']], ['phone-sideways', KnownDevices['Pixel 5 landscape']],
    ['wide-screen', { viewport: { width: 2560, height: 1440 }, userAgent: await browser.userAgent() }]];
  for (const [name, device] of views) {
    const view = await browser.newPage();
    await view.emulate(device);
    await view.goto(`${origin}?clock=1766380002&frames=912&fast=1&script=test-scripts/session.txt`, { waitUntil: 'load' });
    await view.waitForFunction(() => window.Module && Module.orvPage.ended, { polling: 100, timeout: 0 });
    const path = join(shots, `page-${name}.png`);
    await view.screenshot({ path });
    console.log(`screenshot: ${path}`);
    await view.close();
  }
}

await browser.close();
server.kill();
rmSync(profile, { recursive: true, force: true });
