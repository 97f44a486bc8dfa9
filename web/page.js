// The page's half of the browser backend (platform/web/web_backend.cpp): the
// canvas, the page's key and mouse events, Web Audio, the message box
// overlay, the slots in IndexedDB and their export and import, and the test
// mode of ?clock=T&script=NAME&frames=N[&fast=1][&start=click].
'use strict';

const orvPage = (() => {
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(canvas.width, canvas.height);
  const query = new URLSearchParams(location.search);
  const testMode = query.has('script') || query.has('frames') || query.has('clock');
  const scriptPath = '/test-script.txt';  // outside the data file's folders, which may not exist yet

  const page = {
    testMode,
    frames: 0,        // frames shown since the page opened
    ended: false,     // the game's loop has returned
    endTurn: 0,
    soundLog: [],     // {turn, kind: 'play' | 'stop', path, audible}
    soundsStarted: 0, // Web Audio sources actually started
    syncBusy: false,
    syncErrors: 0,
  };

  // Mouse buttons by the event's button number: left, middle, right.
  const buttonKeys = [1, 4, 2];
  const codesDown = new Map();  // KeyboardEvent.code -> virtual key held
  const buttonsDown = new Set();

  const call = (name, ...args) => Module['_' + name](...args);
  const setStatus = (text) => { document.getElementById('status').textContent = text; };

  // ---- presentation --------------------------------------------------------

  for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255;

  // The frame buffer's row 0 is the bottom row of the canvas.
  page.present = (rgb, width, height) => {
    const from = Module.HEAPU8;
    const to = image.data;
    for (let y = 0; y < height; ++y) {
      let source = rgb + (height - 1 - y) * width * 3;
      let target = y * width * 4;
      for (let x = 0; x < width; ++x, source += 3, target += 4) {
        to[target] = from[source];
        to[target + 1] = from[source + 1];
        to[target + 2] = from[source + 2];
      }
    }
    context.putImageData(image, 0, 0);
    if (page.frames++ === 0) document.getElementById('hint').textContent =
      'Click the game to give it the keyboard and turn the sound on. F1 to F5 change its size; ' +
      'Ctrl+S or Ctrl+L with a digit saves or loads a slot.';
  };

  // The canvas's place in the page, in the pixels the pointer is given in.
  const placeCanvas = () => {
    const r = canvas.getBoundingClientRect();
    call('orvCanvasPlaced', Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom));
  };

  page.setCanvasSize = (width, height) => {
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    placeCanvas();
  };

  // ---- keys, buttons and the pointer ---------------------------------------

  const inControl = (event) => event.target instanceof HTMLInputElement ||
    event.target instanceof HTMLSelectElement || event.target instanceof HTMLButtonElement;

  document.addEventListener('pointerdown', () => unlockSound());

  window.addEventListener('keydown', (event) => {
    unlockSound();
    if (inControl(event) || !page.running) return;
    stringToUTF8(event.code, call('orvKeyText', 0), 64);
    stringToUTF8(event.key, call('orvKeyText', 1), 64);
    const key = call('orvWebKey');
    if (!key) return;
    // Keys the game uses do not reach the browser (F5 would reload, Ctrl+S
    // save the page, the arrows scroll it).
    event.preventDefault();
    if (codesDown.has(event.code)) return;
    codesDown.set(event.code, key);
    call('orvKeyChanged', key, 1);
  });

  window.addEventListener('keyup', (event) => {
    const key = codesDown.get(event.code);
    if (key === undefined) return;
    event.preventDefault();
    codesDown.delete(event.code);
    call('orvKeyChanged', key, 0);
  });

  // Away from the page no key is heard let go, so all are let go now.
  window.addEventListener('blur', () => {
    codesDown.clear();
    buttonsDown.clear();
    if (page.running) call('orvReleaseAllKeys');
  });

  canvas.addEventListener('mousedown', (event) => {
    canvas.focus();
    const key = buttonKeys[event.button];
    if (!key || !page.running || buttonsDown.has(key)) return;
    event.preventDefault();
    buttonsDown.add(key);
    call('orvKeyChanged', key, 1);
  });

  window.addEventListener('mouseup', (event) => {
    const key = buttonKeys[event.button];
    if (!key || !buttonsDown.delete(key)) return;
    call('orvKeyChanged', key, 0);
  });

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  const pointerAt = (event, inPage) => {
    if (!page.running) return;
    placeCanvas();
    call('orvPointerMoved', inPage ? 1 : 0, Math.floor(event.clientX), Math.floor(event.clientY));
  };
  document.addEventListener('mousemove', (event) => pointerAt(event, true));
  document.documentElement.addEventListener('mouseleave', (event) => pointerAt(event, false));
  window.addEventListener('resize', () => page.running && placeCanvas());
  window.addEventListener('scroll', () => page.running && placeCanvas());

  // ---- sound ---------------------------------------------------------------

  // Browsers let a page sound only after the player has touched it.
  let audio = null;
  let playing = null;
  let soundTurn = 0;  // each request outdates those before it
  const decoded = new Map();

  function unlockSound() {
    if (audio) return;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    audio = new AudioContextClass();
    audio.resume();
  }

  const decodedSound = (path) => {
    if (!decoded.has(path)) {
      const bytes = FS.readFile(path);
      decoded.set(path, audio.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)));
    }
    return decoded.get(path);
  };

  const stopPlaying = () => {
    if (playing) playing.stop();
    playing = null;
  };

  page.playSound = (path, turn) => {
    // A context still waking from its first click plays what it was given
    // as soon as it runs.
    const audible = audio !== null && audio.state !== 'closed';
    page.soundLog.push({ turn, kind: 'play', path, audible });
    const request = ++soundTurn;
    stopPlaying();
    if (!audible || !path) return;
    let sound;
    try {
      sound = decodedSound(path);
    } catch (error) {
      return;  // no such file: silence, as the window plays nothing then
    }
    sound.then((buffer) => {
      if (request !== soundTurn) return;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.onended = () => { if (playing === source) playing = null; };
      source.start();
      playing = source;
      page.soundsStarted++;
    }, () => {});
  };

  page.stopSound = (turn) => {
    page.soundLog.push({ turn, kind: 'stop', path: '', audible: audio !== null });
    ++soundTurn;
    stopPlaying();
  };

  // ---- message boxes -------------------------------------------------------

  let boxAnswer = -1;
  page.showBox = (text, caption, kind) => {
    const overlay = document.getElementById('overlay');
    document.getElementById('box-caption').textContent = caption;
    document.getElementById('box-text').textContent = text;
    const buttons = document.getElementById('box-buttons');
    buttons.replaceChildren();
    // boxQuestion asks Yes or No; every other kind has one OK button.
    const choices = kind === 3 ? [['Yes', 1], ['No', 0]] : [['OK', 1]];
    for (const [label, answer] of choices) {
      const button = document.createElement('button');
      button.textContent = label;
      button.addEventListener('click', () => {
        overlay.style.display = 'none';
        boxAnswer = answer;
      });
      buttons.appendChild(button);
    }
    boxAnswer = -1;
    overlay.style.display = 'flex';
    buttons.firstChild.focus();
  };
  page.boxAnswer = () => {
    const answer = boxAnswer;
    boxAnswer = -1;
    return answer;
  };

  // ---- the slots in IndexedDB ----------------------------------------------

  page.startSlotSync = (fromBrowser) => {
    page.syncBusy = true;
    FS.syncfs(fromBrowser, (error) => {
      if (error) {
        page.syncErrors++;
        console.error('The saved games could not be synced with the browser:', error);
      }
      page.syncBusy = false;
    });
  };
  page.slotSyncBusy = () => page.syncBusy;

  const slotChoice = document.getElementById('slot');
  for (let slot = 1; slot <= 9; ++slot) slotChoice.add(new Option(String(slot), String(slot)));
  const chosenSlot = () => Number(slotChoice.value);
  const slotPath = (slot) => UTF8ToString(call('orvSlotPath', slot));

  document.getElementById('export').addEventListener('click', () => {
    if (!page.running) return;
    const slot = chosenSlot();
    let bytes;
    try {
      bytes = FS.readFile(slotPath(slot));
    } catch (error) {
      setStatus('Slot ' + slot + ' is empty.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = slot + '.map';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    setStatus('Slot ' + slot + ' exported as ' + slot + '.map: it loads in the desktop game from its map folder.');
  });

  const importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', () => page.running && importFile.click());
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    importFile.value = '';
    if (!file) return;
    const slot = chosenSlot();
    const size = Module._orvWorldFileSize();
    if (file.size !== size) {
      setStatus(file.name + ' is no saved game: it has ' + file.size.toLocaleString('en') +
        ' bytes, a saved game ' + size.toLocaleString('en') + '.');
      return;
    }
    FS.writeFile(slotPath(slot), new Uint8Array(await file.arrayBuffer()));
    page.startSlotSync(false);
    setStatus(file.name + ' is now slot ' + slot + ': Ctrl+L and ' + slot + ' load it in a game.');
  });

  // ---- start and end -------------------------------------------------------

  page.gameEnded = (turn) => {
    page.ended = true;
    page.endTurn = turn;
    page.running = false;
    if (!testMode) document.getElementById('hint').textContent = 'The game has ended. Reload the page to play again.';
  };

  // The test mode's arguments for the program, read by its main.
  page.programArguments = () => {
    if (!testMode) return [];
    const args = [];
    if (query.has('clock')) args.push('--clock', query.get('clock'));
    if (query.has('frames')) args.push('--frames', query.get('frames'));
    if (query.has('script')) args.push('--script', scriptPath);
    if (query.get('fast') === '1') args.push('--fast');
    return args;
  };

  // The save slots: the game's map/ directory, kept in IndexedDB.
  page.mountSlots = (directory) => {
    FS.mkdirTree(directory);
    FS.mount(IDBFS, {}, directory);
  };

  // Before the program runs: the input script of the test mode, and with
  // start=click the first click, so that every sound of the run is heard.
  page.prepareFiles = () => {
    if (testMode && query.get('start') === 'click') {
      addRunDependency('orv-first-click');
      document.addEventListener('pointerdown', () => removeRunDependency('orv-first-click'), { once: true });
    }
    if (!query.has('script')) return;
    addRunDependency('orv-test-script');
    fetch(query.get('script'), { cache: 'no-store' })
      .then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.text();
      })
      .then((text) => FS.writeFile(scriptPath, text))
      .catch((error) => console.error('The input script could not be fetched:', error))
      .finally(() => removeRunDependency('orv-test-script'));
  };

  return page;
})();

var Module = {
  canvas: document.getElementById('game'),
  orvPage,
  arguments: orvPage.programArguments(),
  preRun: [() => orvPage.prepareFiles()],
  onRuntimeInitialized: () => { orvPage.running = true; },
};
