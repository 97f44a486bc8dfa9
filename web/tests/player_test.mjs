// The web page as a player meets it, in Debian's chromium: the keys reach
// the game whatever was clicked, the canvas fits the viewport, a hidden tab
// stands still, a phone plays by touch, and after one visit the page starts
// with the server gone, from files sent compressed.
//
//   node player_test.mjs NATIVE_BUILD WEB_BUILD
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { KnownDevices } from 'puppeteer-core';
import {
  scratch, startServer, launchBrowser, newPage, openGame, canvasPixels, holdKey, canvasBox, framePoint, sleep,
  unitTableOffset, unitBytes, unitField,
} from './harness.mjs';

let server;
let browser;
let page;

before(async () => {
  server = await startServer();
  browser = await launchBrowser(join(scratch, 'chromium'));
  page = await newPage(browser);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  rmSync(scratch, { recursive: true, force: true });
});

const inGame = (tab) => tab.evaluate(() => Module._orvInGame() === 1);
const turn = (tab) => tab.evaluate(() => Module._orvTurn());

// From the title menu into a new game with Return.
async function startGame(tab) {
  await tab.click('#game');
  await holdKey(tab, 'Enter');
  await tab.waitForFunction(() => Module._orvInGame() === 1, { timeout: 10000, polling: 50 });
  await turnsPass(tab, 10);
}

// The game runs on: a world made, its frames shown.
async function turnsPass(tab, turns) {
  const from = await turn(tab);
  await tab.waitForFunction((then) => Module._orvTurn() >= then, { timeout: 10000, polling: 20 }, from + turns);
}

test('the keys reach the game after a click on each control of the side panel', async () => {
  await page.setViewport({ width: 1400, height: 900 });
  await openGame(page, server.origin);
  await startGame(page);
  // Which keys the browser was left to act on, seen after the page's own
  // handlers.
  await page.evaluate(() => {
    window.defaultsLeft = [];
    window.addEventListener('keydown', (event) => { if (!event.defaultPrevented) defaultsLeft.push(event.code); });
  });
  const clicks = {
    '#slot': () => page.click('#slot button[data-slot="4"]'),
    '#save': async () => {
      await page.click('#save');
      await page.waitForFunction(() => !Module.orvPage.playedSinceSave, { timeout: 20000, polling: 50 });
      await turnsPass(page, 10);
    },
    '#export': () => page.click('#export'),
    '#import': async () => {
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
      await chooser.cancel();
    },
    '#fullscreen': async () => {
      await page.click('#fullscreen');
      await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
      assert.equal(await page.evaluate(() => document.activeElement.id), 'game', 'the focus in fullscreen');
      await holdKey(page, 'F11');
      await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    },
    '#hint': () => page.click('#hint'),
  };
  let scale = 1;
  for (const [control, click] of Object.entries(clicks)) {
    await click();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'game', `the focus after ${control}`);
    // F1 and F2 in turn: each is seen by the game and resizes the canvas.
    scale = 3 - scale;
    await holdKey(page, `F${scale}`);
    assert.equal((await canvasBox(page)).width, 320 * scale, `F${scale} after ${control}`);
  }
  // Nothing the game reads is left to the browser: no reload, no saving the
  // page, no location bar, no scrolling or focus moves.
  for (const key of ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F11', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'Tab', 'Space', 'Backspace']) {
    await page.keyboard.press(key);
    if (key === 'F11') await page.keyboard.press('F11');
  }
  for (const letter of ['s', 'l']) {
    await page.keyboard.down('Control');
    await page.keyboard.press(letter);
    await page.keyboard.up('Control');
  }
  assert.deepEqual(await page.evaluate(() => defaultsLeft.filter((code) => code !== 'ControlLeft')), []);
  assert.equal(await page.evaluate(() => window.scrollY), 0);
});

test('the canvas takes the largest whole scale the viewport holds, centred, and F1 to F5 are capped to it', async () => {
  // The scale the first test's F-keys kept would hold after a reload; it
  // is forgotten in a page of its own, which no key reaches.
  await page.goto(`${server.origin}/index.html`, { waitUntil: 'load' });
  await page.evaluate(() => localStorage.removeItem('orv.conf'));
  const sizes = [[400, 300, 1], [1400, 900, 3], [2560, 1440, 6]];
  for (const [width, height, scale] of sizes) {
    await page.setViewport({ width, height });
    await openGame(page, server.origin);
    const box = await canvasBox(page);
    assert.deepEqual([box.width, box.height], [320 * scale, 240 * scale], `${width}x${height}`);
    // The whole canvas is in view, with as much room on either side of it
    // as its box leaves.
    assert.ok(box.left >= 0 && box.top >= 0 && box.left + box.width <= width && box.top + box.height <= height,
      `${width}x${height}: the canvas is in view`);
    const room = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    assert.ok(Math.abs(box.left - room.left - (room.right - box.left - box.width)) <= 1, `${width}x${height}: centred across`);
    assert.ok(Math.abs(box.top - room.top - (room.bottom - box.top - box.height)) <= 1, `${width}x${height}: centred down`);
  }
  await page.setViewport({ width: 1400, height: 900 });
  await openGame(page, server.origin);
  await startGame(page);
  for (const [key, scale] of [['F2', 2], ['F5', 3], ['F1', 1], ['F4', 3]]) {
    await holdKey(page, key);
    assert.equal((await canvasBox(page)).width, 320 * scale, `${key} at 1400x900`);
  }
  await holdKey(page, 'F1');
  // A resize takes the largest scale again.
  await page.setViewport({ width: 1800, height: 1200 });
  await page.waitForFunction(() => document.getElementById('game').getBoundingClientRect().width === 1280);
});

test('fullscreen shows the frame alone at the largest whole scale, centred on black', async () => {
  await page.setViewport({ width: 1400, height: 900 });
  await openGame(page, server.origin);
  await page.click('#game');
  await holdKey(page, 'F11');
  await page.waitForFunction(() => document.fullscreenElement === document.getElementById('screen'), { timeout: 5000 });
  const shown = await page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const canvas = document.getElementById('game').getBoundingClientRect();
    return { screen: [screen.width, screen.height], canvas: [canvas.left, canvas.top, canvas.width, canvas.height],
      background: getComputedStyle(document.getElementById('screen')).backgroundColor };
  });
  const [width, height] = shown.screen;
  const scale = Math.max(1, Math.min(Math.floor(width / 320), Math.floor(height / 240)));
  assert.deepEqual(shown.canvas.slice(2), [320 * scale, 240 * scale]);
  assert.ok(Math.abs(shown.canvas[0] * 2 + 320 * scale - width) <= 1 && Math.abs(shown.canvas[1] * 2 + 240 * scale - height) <= 1);
  assert.equal(shown.background, 'rgb(0, 0, 0)');
  await holdKey(page, 'F11');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
});

test('a hidden tab runs no turns and goes on from the same turn when shown', async () => {
  await page.setViewport({ width: 1400, height: 900 });
  await openGame(page, server.origin);
  await startGame(page);
  const other = await newPage(browser);
  await other.goto('about:blank');
  await sleep(300);
  const hidden = await turn(page);
  await sleep(1500);
  assert.equal(await turn(page), hidden, 'no turns while hidden');
  await page.bringToFront();
  await other.close();
  await page.waitForFunction((then) => Module._orvTurn() > then + 30, { timeout: 5000 }, hidden);
  // Back at the normal pace: no hurry to catch up the time away.
  const [t0, at0] = [await turn(page), Date.now()];
  await sleep(1000);
  const rate = (await turn(page) - t0) * 1000 / (Date.now() - at0);
  assert.ok(rate < 70, `${rate.toFixed(0)} turns a second after the tab came back`);
});

test('leaving a game played since its last save asks first', async () => {
  await page.setViewport({ width: 1400, height: 900 });
  await openGame(page, server.origin);
  await startGame(page);
  await holdKey(page, 'ArrowUp');
  page.dialogs.length = 0;
  await page.goto('about:blank');
  assert.deepEqual(page.dialogs, ['beforeunload']);
});

// A whole game by touch alone on a phone held upright: the title menu's
// keys from the on-screen bar, a member chosen by a tap on the party panel,
// a walk order by a held press on the map, a save, the page reloaded, and
// the save loaded back.
test('a phone plays a game by touch: start, select, walk, save, reload, load', async () => {
  const phone = await newPage(browser);
  // Held sideways the frame, the keys and the slot buttons are all in view;
  // held upright, all are as wide as the screen at most, the frame and the
  // keys in the first view.
  const shown = () => phone.evaluate(() => Object.fromEntries(['game', 'keys', 'save', 'load'].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [id, r.width > 0 && r.left >= 0 && r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight];
  })));
  await phone.emulate(KnownDevices['Pixel 5 landscape']);
  await openGame(phone, server.origin);
  assert.deepEqual(await shown(), { game: true, keys: true, save: true, load: true }, 'sideways');
  await phone.emulate(KnownDevices['Pixel 5']);
  await openGame(phone, server.origin);
  const upright = await shown();
  assert.ok(upright.game && upright.keys, 'upright');
  assert.ok(await phone.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'nothing wider than the screen');
  const tapKey = async (name) => {
    const handle = await phone.$(`#keys button[data-keys="${name}"]`);
    await handle.tap();
  };
  await tapKey('Return');
  await phone.waitForFunction(() => Module._orvInGame() === 1, { timeout: 10000, polling: 50 });
  await turnsPass(phone, 10);

  // The party panel's line of member 2: its first letter, whose pick lies
  // below the line's place in the frame.
  const member = 2;
  const line = await framePoint(phone, 245, 200 - 10 * member - 3);
  await phone.touchscreen.tap(line.x, line.y);
  await phone.waitForFunction((m) => Module._orvSelectedUnit() === m, { timeout: 5000, polling: 50 }, member);

  // A held press on the map orders the member to walk to that cell, unless
  // a unit stands there: the world is new each time, so three cells well
  // apart are pressed in turn.
  await phone.waitForFunction(() => Module._orvFrameCounter() > 60, { polling: 50 });
  for (const [column, row] of [[15, 12], [4, 11], [16, 3]]) {
    const cell = await framePoint(phone, column * 16 + 8, row * 16 + 8);
    const touch = await phone.touchscreen.touchStart(cell.x, cell.y);
    await sleep(600);
    await touch.end();
  }

  await (await phone.$('#slot button[data-slot="7"]')).tap();
  await (await phone.$('#save')).tap();
  await phone.waitForFunction(() => !Module.orvPage.playedSinceSave, { timeout: 20000, polling: 100 });
  // The slot as saved: the member's last order, and the game's clock (the
  // second of the last three numbers of the file).
  const saved = await phone.evaluate((at) => {
    const bytes = FS.readFile('/orv/map/7.map');
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    return { order: view.getInt32(at, true), clock: view.getUint32(bytes.length - 8, true) };
  }, unitTableOffset + member * unitBytes + unitField.lastOrderFrame);
  assert.ok(saved.order > 60, 'the member was given an order');

  await phone.reload({ waitUntil: 'load' });
  assert.deepEqual(phone.dialogs, [], 'nothing was played since the save');
  await phone.waitForFunction(() => window.Module && Module.orvPage.frames > 0, { timeout: 60000 });
  await tapKey('Return');
  await phone.waitForFunction(() => Module._orvInGame() === 1, { timeout: 10000, polling: 50 });
  await turnsPass(phone, 10);
  await (await phone.$('#slot button[data-slot="7"]')).tap();
  assert.ok(await phone.evaluate(() => Module._orvFrameCounter()) < saved.clock, 'the new game is younger than the save');
  await (await phone.$('#load')).tap();
  await phone.waitForFunction((clock) => Module._orvFrameCounter() >= clock, { timeout: 20000, polling: 50 }, saved.clock);
  assert.ok(await phone.evaluate(() => Module._orvFrameCounter()) < saved.clock + 600, 'the clock is the save\'s');
  await phone.close();
});

// The files go out compressed, and after one visit the service worker
// starts the page with its server gone; the browser may install it.
test('the page starts a second time with the server stopped, from files sent compressed', async () => {
  const own = await startServer();
  const tab = await newPage(browser);
  const encodings = {};
  tab.on('response', (response) => {
    const file = new URL(response.url()).pathname.slice(1);
    if (!response.fromServiceWorker()) encodings[file] = response.headers()['content-encoding'];
  });
  await openGame(tab, own.origin);
  for (const file of ['index.html', 'page.js', 'orv.js', 'orv.wasm', 'orv.data'])
    assert.equal(encodings[file], 'br', file);
  await tab.waitForFunction(() => Module.orvPage.offlineReady, { timeout: 30000, polling: 100 });
  const session = await tab.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await own.stop();

  await openGame(tab, own.origin, '?again');
  await startGame(tab);
  await tab.close();
});
