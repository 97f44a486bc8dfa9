// The web page in Debian's chromium, against orv-tool run over the headless
// backend: the same first frame, the same world after a scripted session, the
// same sounds at the same turns, and a save kept by the browser across a
// reload of the page. Also the slots' export and import, and two tabs saving.
// The page as a player meets it (keys, sizes, touch, offline) is
// player_test.mjs.
//
//   node page_test.mjs NATIVE_BUILD WEB_BUILD
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { randomBytes } from 'node:crypto';
import { basename, join } from 'node:path';
import {
  here, webBuild, scratch, sha256, orvTool, startServer, launchBrowser, newPage, runPage, openGame, canvasPixels,
  pageFileHash, storedSlotHash, unitTableOffset, holdKey, sleep,
} from './harness.mjs';

const sessionClock = 1766380002;
const sessionTurns = 950;  // the script's save is in its last turn
const loadClock = 77;
const loadTurns = 60;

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

before(async () => {
  // The scripts are fetched from beside the page.
  mkdirSync(join(webBuild, 'test-scripts'), { recursive: true });
  for (const name of ['session.txt', 'load.txt']) copyFileSync(join(here, name), join(webBuild, 'test-scripts', name));
  server = await startServer();
  origin = server.origin;
  browser = await launchBrowser(join(scratch, 'chromium'));
  page = await newPage(browser);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  rmSync(scratch, { recursive: true, force: true });
});

test('the first frame on the canvas is the headless backend\'s first frame', async () => {
  const shot = join(scratch, 'first.bmp');
  orvTool('run', '--frames', '1', '--clock', '5', '--shot', `1:${shot}`);
  const { endTurn, frames } = await runPage(page, origin, 'clock=5&frames=1&fast=1');
  assert.equal(endTurn, 1);
  assert.equal(frames, 1);
  assertSameFrame(await canvasPixels(page), shot, 'first frame');
  // Enlarged, the frame keeps its pixels square and sharp.
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('game')).imageRendering), 'pixelated');
});

let sessionWorldHash;

test('a scripted session ends in the world, the frame and the sounds of orv-tool run', async () => {
  const script = join(here, 'session.txt');
  const world = join(scratch, 'session.map');
  const shot = join(scratch, 'session.bmp');
  const log = orvTool('run', '--frames', String(sessionTurns), '--clock', String(sessionClock), '--input', script,
    '--save-world', world, '--shot', `${sessionTurns}:${shot}`, '--log');
  sessionWorldHash = sha256(readFileSync(world));

  const { endTurn } = await runPage(page, origin, `clock=${sessionClock}&script=test-scripts/session.txt&frames=${sessionTurns}&fast=1&start=click`,
    { clickFirst: true });
  assert.equal(endTurn, sessionTurns);
  assert.equal(await pageFileHash(page, '/orv/test-world.map'), sessionWorldHash, 'the world after the session');
  assertSameFrame(await canvasPixels(page), shot, 'last frame');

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
  assert.equal(await pageFileHash(page, '/orv/map/3.map'), sessionWorldHash, 'slot 3 as saved');
  // A new page in the same browser: another world, then Ctrl+L 3 in the
  // last turn brings the saved one back from IndexedDB.
  await runPage(page, origin, `clock=${loadClock}&script=test-scripts/load.txt&frames=${loadTurns}&fast=1`);
  assert.equal(await pageFileHash(page, '/orv/map/3.map'), sessionWorldHash, 'slot 3 after the reload');
  assert.equal(await pageFileHash(page, '/orv/test-world.map'), sessionWorldHash, 'the world after the load');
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
    Module.orvPage.chooseSlot(3);
    document.getElementById('export').click();
    HTMLAnchorElement.prototype.click = click;
    if (!href) return document.getElementById('status').textContent;
    const bytes = await (await fetch(href)).arrayBuffer();
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
  });
  assert.equal(await pageFileHash(page, '/orv/map/3.map'), sessionWorldHash, 'slot 3 in the page');
  assert.equal(exported, sessionWorldHash);

  // Only a file that loads becomes a slot; one that would not leaves the
  // slot as it was, in the game and in the browser's store.
  await page.click('#slot button[data-slot="5"]');
  const input = await page.$('#import-file');
  const importInto = async (file, answer) => {
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    await input.uploadFile(file);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: 60000 });
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(status, answer, basename(file));
  };
  const slot5 = async () => [await pageFileHash(page, '/orv/map/5.map'), await storedSlotHash(page, 5)];
  await importInto(join(scratch, 'session.map'), /^session\.map is now slot 5/);
  assert.deepEqual(await slot5(), [sessionWorldHash, sessionWorldHash]);

  const session = readFileSync(join(scratch, 'session.map'));
  const onLevel200 = Buffer.from(session);
  onLevel200.writeInt32LE(200, unitTableOffset + 106);  // unit 0's level
  const refused = [
    ['short.map', readFileSync(join(scratch, 'first.bmp')), /^short\.map is no saved game: it has [\d,]+ bytes, a saved game 30,279,451\. Slot 5 is as it was\.$/],
    ['noise.map', randomBytes(session.length), /^noise\.map cannot be loaded: .+\. Slot 5 is as it was\.$/],
    ['deep.map', onLevel200, /^deep\.map cannot be loaded: unit 0 cell \(\d+, \d+, 200\) is off the grid\. Slot 5 is as it was\.$/],
  ];
  for (const [name, bytes, answer] of refused) {
    writeFileSync(join(scratch, name), bytes);
    await importInto(join(scratch, name), answer);
    assert.deepEqual(await slot5(), [sessionWorldHash, sessionWorldHash], `slot 5 after ${name}`);
  }
});

// Each tab saves only its own slot: neither removes what the other kept,
// though each started before the other saved. A hidden tab plays no turns,
// which holds the first while the second runs.
test('two tabs save different slots and both slots are kept', async () => {
  const saveTurn = 3000;
  for (const slot of [1, 2])
    writeFileSync(join(webBuild, 'test-scripts', `save-${slot}.txt`),
      `3 down Return\n6 up Return\n${saveTurn} down Control S ${slot}\n${saveTurn + 2} up Control S ${slot}\n`);
  const query = (slot) => `clock=${slot}&script=test-scripts/save-${slot}.txt&frames=${saveTurn + 10}&fast=1`;
  const slotHash = (tab, slot) => pageFileHash(tab, `/orv/map/${slot}.map`);
  const first = await newPage(browser);
  await first.goto(`${origin}/index.html?${query(1)}`, { waitUntil: 'load' });
  await first.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { polling: 10 });
  const second = await newPage(browser);
  const firstTurn = await first.evaluate(() => Module._orvTurn());
  assert.ok(firstTurn < saveTurn, `the first tab was hidden at turn ${firstTurn}, before its save`);
  const before = [await slotHash(first, 1), await slotHash(first, 2)];
  await runPage(second, origin, query(2));
  await first.bringToFront();
  await first.waitForFunction(() => Module.orvPage.ended, { timeout: 60000, polling: 100 });
  // A tab still playing takes up the other's save.
  await first.waitForFunction(() => { try { return FS.stat('/orv/map/2.map').size > 0; } catch { return false; } });
  const saved = [await slotHash(first, 1), await slotHash(second, 2)];
  assert.notEqual(saved[0], before[0], 'the first tab saved slot 1');
  assert.notEqual(saved[1], before[1], 'the second tab saved slot 2');
  assert.equal(await slotHash(first, 2), saved[1], 'the first tab has the second\'s slot 2');
  await first.close();
  await second.close();

  // A tab opened afterwards finds both.
  await page.bringToFront();
  await runPage(page, origin, `clock=5&frames=1&fast=1`);
  assert.deepEqual([await slotHash(page, 1), await slotHash(page, 2)], saved);
  assert.deepEqual([await storedSlotHash(page, 1), await storedSlotHash(page, 2)], saved);
});

// The page records its games as the window does and plays recordings back:
// one made by orv-tool replays exactly in the page, and the page's own
// replays exactly in orv-tool.
test('a recording replays exactly in the page, and the page\'s own recording in orv-tool', async () => {
  const recording = join(webBuild, 'test-scripts', 'session.orvrec');
  orvTool('run', '--frames', '300', '--clock', String(sessionClock), '--input', join(here, 'session.txt'), '--record', recording,
    '--save-dir', join(scratch, 'tool-saves'));
  const replayed = async (name) => {
    await page.goto(`${origin}/index.html?replay=test-scripts/${name}&fast=1`, { waitUntil: 'load' });
    await page.waitForFunction(() => document.body.dataset.replay !== undefined, { timeout: 120000, polling: 100 });
    return page.evaluate(() => [document.body.dataset.replay, Module.orvPage.endTurn]);
  };
  assert.deepEqual(await replayed('session.orvrec'), ['exact', 300]);
  // Chosen with the page's button instead: the page starts again to play it.
  await page.goto(`${origin}/index.html`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { timeout: 60000 });
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#play-recording')]);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), chooser.accept([recording])]);
  await page.waitForFunction(() => document.body.dataset.replay !== undefined, { timeout: 120000, polling: 100 });
  assert.equal(await page.evaluate(() => document.body.dataset.replay), 'exact');
  // A damaged block is named, not taken for a verdict of exact.
  const damaged = readFileSync(recording);
  damaged[Math.floor(damaged.length / 2)] ^= 0x40;
  writeFileSync(join(webBuild, 'test-scripts', 'damaged.orvrec'), damaged);
  const [verdict] = await replayed('damaged.orvrec');
  assert.notEqual(verdict, 'exact');
  assert.match(verdict, /\w/);

  // A game played by hand in the page, its recording exported as it goes.
  await page.goto(`${origin}/index.html`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { timeout: 60000 });
  await page.click('#game');
  await holdKey(page, 'Enter');
  await page.waitForFunction(() => Module._orvInGame() === 1 && Module._orvTurn() > 60, { timeout: 10000 });
  await holdKey(page, 'ArrowDown', 400);
  await sleep(1500);  // the recorder writes what it holds every second
  const exported = await page.evaluate(async () => {
    let link = null;
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () { link = this; };
    document.getElementById('export-recording').click();
    HTMLAnchorElement.prototype.click = click;
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { name: link.download, bytes: btoa(text) };
  });
  assert.match(exported.name, /^\d{8}-\d{6}-\d+\.orvrec$/);
  const file = join(scratch, exported.name);
  writeFileSync(file, Buffer.from(exported.bytes, 'base64'));
  orvTool('replay', file);  // exits with 1 for a world that differs
});

// Every tab is the same process to the page's C library, so two tabs that
// start in the same second name their recordings apart in another way: the
// clock runs a thousand times slow here, so both start in one second.
test('two tabs started in the same second keep a recording each', async () => {
  const names = [];
  const tabs = [];
  for (let i = 0; i < 2; ++i) {
    const tab = await newPage(browser);
    await tab.evaluateOnNewDocument(() => {
      const start = performance.now();
      Date.now = () => Date.UTC(2030, 0, 1) + (performance.now() - start) / 1000;
    });
    await openGame(tab, origin);
    // This tab's own: begun in 2030, and not the other tab's.
    const own = await tab.evaluate((others) => FS.readdir('/orv/record')
      .filter((name) => name.startsWith('20300101-000000-') && !others.includes(name)), names);
    assert.equal(own.length, 1, `tab ${i + 1} has one recording of its own: ${own}`);
    names.push(own[0]);
    tabs.push(tab);
  }
  for (const tab of tabs) {
    await tab.evaluate(() => Module.orvPage.keepRecordings());
    await tab.close();
  }
  // A tab opened afterwards has both from the browser's store.
  await openGame(page, origin);
  await page.waitForFunction((names) => names.every((name) => FS.readdir('/orv/record').includes(name)),
    { timeout: 10000, polling: 100 }, names);
});

// The playback's keys in the page: to the end, back to the start, a step,
// then on to the end. Every world hash after the jumps is checked again,
// so the verdict is exact only if going back restored the whole game.
test('a replay in the page goes to its end, back to its start and on, and stays exact', async () => {
  const input = join(scratch, 'seek.txt');
  const lines = readFileSync(join(here, 'session.txt'), 'utf8').split('\n');
  writeFileSync(input, lines.filter((line) => !/^\d/.test(line) || Number(line.split(' ')[0]) < 940).join('\n'));
  const turns = 2500;
  orvTool('run', '--frames', String(turns), '--clock', String(sessionClock), '--input', input, '--record',
    join(webBuild, 'test-scripts', 'seek.orvrec'), '--save-dir', join(scratch, 'seek-saves'));
  await page.goto(`${origin}/index.html?replay=test-scripts/seek.orvrec&speed=16`, { waitUntil: 'load' });
  const at = () => page.evaluate(() => [Module._orvReplayedTurn(), UTF8ToString(Module._orvPlaybackLine())]);
  const reached = (test) => page.waitForFunction(test, { timeout: 60000, polling: 50 });
  await reached(() => window.Module && Module.orvPage.frames > 0 && Module._orvReplayedTurn() > 600);
  await page.click('#game');
  await holdKey(page, 'End');
  await reached(() => /paused/.test(UTF8ToString(Module._orvPlaybackLine())) && Module._orvReplayedTurn() === 2500);
  assert.match((await at())[1], /^turn 2499 of 2500 +speed 16 +paused$/);
  await holdKey(page, 'Home');
  await reached(() => Module._orvReplayedTurn() === 2);
  assert.match((await at())[1], /^turn 1 of 2500 .*paused$/);
  // The button of the full stop: one turn while paused.
  await page.click('#playback button[data-keys="Period"]');
  await reached(() => Module._orvReplayedTurn() === 3);
  assert.match((await at())[1], /^turn 2 of 2500 /);
  await holdKey(page, 'Space');
  await reached(() => document.body.dataset.replay !== undefined);
  assert.equal(await page.evaluate(() => document.body.dataset.replay), 'exact');
});

test('a world with a surface and the world maker are the same in the page as in orv-tool run', async () => {
  const saves = join(scratch, 'surface-saves');
  mkdirSync(saves, { recursive: true });
  const world = join(scratch, 'surface.map');
  orvTool('run', '--surface', '--frames', String(sessionTurns), '--clock', String(sessionClock), '--input',
    join(here, 'session.txt'), '--save-world', world, '--save-dir', saves);
  assert.ok(readFileSync(world).subarray(0, 4096).some((cell) => cell !== 0), 'level 0 has a landscape');
  await runPage(page, origin, `surface=1&clock=${sessionClock}&script=test-scripts/session.txt&frames=${sessionTurns}&fast=1`);
  assert.equal(await pageFileHash(page, '/orv/test-world.map'), sha256(readFileSync(world)), 'the world with its surface');

  const shot = join(scratch, 'maker.bmp');
  orvTool('run', '--frames', '30', '--clock', '5', '--edit', join(scratch, 'made.map'), '--shot', `30:${shot}`, '--save-dir', saves);
  const { endTurn } = await runPage(page, origin, 'edit=1&clock=5&frames=30&fast=1');
  assert.equal(endTurn, 30);
  assertSameFrame(await canvasPixels(page), shot, 'the maker\'s frame');
});
