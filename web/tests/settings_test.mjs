// The player's settings in the page, in Debian's chromium: the same orv.conf
// as the window's, kept by the browser. A setting changed in the page holds
// after a reload, a bound key plays the game (and its recording replays in
// orv-tool), a damaged line is told and left in the file, and two tabs each
// change their own line of one file.
//
//   node settings_test.mjs NATIVE_BUILD WEB_BUILD
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { scratch, orvTool, startServer, launchBrowser, newPage, openGame, holdKey, canvasBox, sleep } from './harness.mjs';

let server;
let browser;
let page;

before(async () => {
  server = await startServer();
  browser = await launchBrowser(join(scratch, 'chromium'));
  page = await newPage(browser);
  await page.setViewport({ width: 1400, height: 900 });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  rmSync(scratch, { recursive: true, force: true });
});

const stored = (tab) => tab.evaluate(() => localStorage.getItem('orv.conf'));
// The page opened with `text` as the stored file (null: none).
async function openWith(tab, text) {
  await openGame(tab, server.origin);
  await tab.evaluate((t) => (t === null ? localStorage.removeItem('orv.conf') : localStorage.setItem('orv.conf', t)), text);
  await openGame(tab, server.origin);
  await tab.click('#game');
}
const turnsPass = async (tab, turns) => {
  const from = await tab.evaluate(() => Module._orvTurn());
  await tab.waitForFunction((then) => Module._orvTurn() >= then, { timeout: 10000, polling: 20 }, from + turns);
};

test('the scale, the sound and fullscreen chosen in the page hold after a reload', async () => {
  await openWith(page, null);
  assert.equal((await canvasBox(page)).width, 320 * 3, 'with nothing kept, as large as fits');
  await holdKey(page, 'F2');
  await holdKey(page, 'F7');
  await holdKey(page, 'F7');
  await holdKey(page, 'F6');
  assert.equal(await stored(page), 'scale = 2\nvolume = 80\nmute = yes\n');
  // F5 is capped to the viewport, and kept as shown.
  await holdKey(page, 'F5');
  assert.equal((await canvasBox(page)).width, 320 * 3);
  assert.match(await stored(page), /^scale = 3\n/);
  await holdKey(page, 'F2');
  await holdKey(page, 'F11');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  await holdKey(page, 'F11');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  assert.equal(await stored(page), 'scale = 2\nvolume = 80\nmute = yes\nfullscreen = no\n');

  await page.evaluate(() => localStorage.setItem('orv.conf', localStorage.getItem('orv.conf').replace('fullscreen = no', 'fullscreen = yes')));
  await openGame(page, server.origin);
  assert.equal((await canvasBox(page)).width, 320 * 2, 'the kept scale');
  assert.equal(await page.evaluate(() => Module.orvPage.volume), 0, 'muted');
  // A page fills the screen only on the player's click.
  assert.equal(await page.evaluate(() => document.fullscreenElement), null);
  await page.click('#game');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  await holdKey(page, 'F6');
  assert.equal(await page.evaluate(() => Module.orvPage.volume), 0.8, 'unmuted at the kept volume');
  await holdKey(page, 'F11');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  assert.equal(await stored(page), 'scale = 2\nvolume = 80\nmute = no\nfullscreen = no\n');
});

test('a bound key answers its game key, the key it replaces nothing, and the recording replays headless', async () => {
  await openWith(page, '# Return is K, S is F\nkey.Return = K\nkey.S = f\n');
  await holdKey(page, 'Enter');
  await turnsPass(page, 30);
  assert.equal(await page.evaluate(() => Module._orvInGame()), 0, 'Return no longer starts a game');
  await holdKey(page, 'KeyK');
  await page.waitForFunction(() => Module._orvInGame() === 1, { timeout: 10000, polling: 50 });
  // Ctrl, F (for S) and 4 save slot 4.
  await page.waitForFunction(() => Module._orvFrameCounter() > 60, { polling: 50 });
  await page.keyboard.down('Control');
  await page.keyboard.down('KeyF');
  await page.keyboard.down('Digit4');
  await page.waitForFunction(() => { try { return FS.stat('/orv/map/4.map').size > 0; } catch { return false; } },
    { timeout: 20000, polling: 50 });
  for (const key of ['Digit4', 'KeyF', 'Control']) await page.keyboard.up(key);
  await sleep(1500);  // the recorder writes what it holds every second
  const recording = await page.evaluate(() => {
    const folder = '/orv/record';
    const newest = FS.readdir(folder).filter((name) => name.endsWith('.orvrec')).sort().pop();
    const bytes = FS.readFile(folder + '/' + newest);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  const file = join(scratch, 'bound.orvrec');
  writeFileSync(file, Buffer.from(recording, 'base64'));
  // The recording holds the game's own keys: it plays the same world with no bindings at all.
  orvTool('replay', file);
});

test('a damaged or refused line is told once with its number, ignored, and kept in the file', async () => {
  const text = 'scale = 2\nthis is not a setting\nvolume = 400\nkey.S = Hyper Q\nmute = yes\n';
  await openWith(page, text);
  const errors = await page.evaluate(() => Module.orvPage.errors.filter((line) => line.includes('orv.conf')));
  assert.deepEqual(errors, [
    "orv: /orv/orv.conf:2: not a 'key = value' line; ignored",
    'orv: /orv/orv.conf:3: volume takes a whole number from 0 to 100; ignored',
    "orv: /orv/orv.conf:4: no key is called 'Hyper Q'; ignored",
  ]);
  assert.match(await page.evaluate(() => document.getElementById('status').textContent), /^orv\.conf:2: not a 'key = value' line; ignored\n/);
  // The good lines hold, and a change leaves the others as they were.
  assert.equal((await canvasBox(page)).width, 320 * 2);
  assert.equal(await page.evaluate(() => Module.orvPage.volume), 0);
  await holdKey(page, 'F6');
  assert.equal(await stored(page), text.replace('mute = yes', 'mute = no'));
  // A file too long to be a settings file is not taken, and never written over.
  const huge = '#'.repeat(70000);
  await openWith(page, huge);
  assert.match(await page.evaluate(() => document.getElementById('status').textContent), /orv\.conf.*the usual settings are used/);
  await holdKey(page, 'F6');
  assert.equal(await stored(page), huge);
});

test('two tabs change their own lines of the one file', async () => {
  await openWith(page, null);
  const other = await newPage(browser);
  await other.setViewport({ width: 1400, height: 900 });
  await openGame(other, server.origin);
  await other.click('#game');
  await holdKey(other, 'F7');
  await page.bringToFront();
  await holdKey(page, 'F1');
  await other.bringToFront();
  await holdKey(other, 'F6');
  assert.equal(await stored(other), 'volume = 90\nmute = yes\nscale = 1\n');
  await other.close();
});

test('the settings are exported as the window reads them, and only a settings file is imported', async () => {
  const kept = 'scale = 2   # mine\nkey.H = F\n';
  await openWith(page, kept);
  const exported = await page.evaluate(async () => {
    let link = null;
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () { link = this; };
    document.getElementById('export-settings').click();
    HTMLAnchorElement.prototype.click = click;
    return { name: link.download, text: await (await fetch(link.href)).text() };
  });
  assert.deepEqual(exported, { name: 'orv.conf', text: kept });

  const input = await page.$('#import-settings-file');
  const importFile = async (name, bytes) => {
    writeFileSync(join(scratch, name), bytes);
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    await input.uploadFile(join(scratch, name));
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: 10000 });
    return page.evaluate(() => document.getElementById('status').textContent);
  };
  const refusals = [
    ['notes.txt', 'scale = 1\nremember the milk\n', 'notes.txt is no settings file: line 2 is not a \'key = value\' line. The settings are as they were.'],
    ['noise.conf', Buffer.from([0x73, 0x3d, 0x00, 0x0a, 0xff, 0xfe, 0x0a]), 'noise.conf is no settings file: line 1 is not a \'key = value\' line. The settings are as they were.'],
    ['huge.conf', '#'.repeat(70000), 'huge.conf is no settings file: it has 70,000 bytes, a settings file at most 65,536. The settings are as they were.'],
  ];
  for (const [name, bytes, answer] of refusals) {
    assert.equal(await importFile(name, bytes), answer);
    assert.equal(await stored(page), kept, `the settings after ${name}`);
  }
  const desktop = 'scale = 1\npad.a = Return\nvolume = 50 # quieter\nbrightness = 3\n';
  assert.equal(await importFile('orv.conf', desktop),
    'orv.conf is now the page\'s settings: reload the page to play with them.\nline 4: unknown setting \'brightness\'; ignored');
  assert.equal(await stored(page), desktop);
  // In force from the next visit.
  await openGame(page, server.origin);
  assert.equal((await canvasBox(page)).width, 320);
  assert.equal(await page.evaluate(() => Module.orvPage.volume), 0.5);
});
