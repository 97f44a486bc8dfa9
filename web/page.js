// The page's half of the browser backend (platform/web/web_backend.cpp): the
// canvas, the page's key and mouse events, Web Audio, the message box
// overlay, the offline copy, and the test mode of
// ?clock=T&script=NAME&frames=N[&fast=1][&start=click]. The canvas's size
// and place are layout.js's, the slots slots.js's, touch and the on-screen
// keys touch.js's.
'use strict';

const orvPage = (() => {
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(canvas.width, canvas.height);
  const query = new URLSearchParams(location.search);
  const testMode = query.has('script') || query.has('frames') || query.has('clock');
  const scriptPath = '/test-script.txt';  // outside the data file's folders, which may not exist yet
  const replayPath = '/replay.orvrec';

  const page = {
    testMode,
    frames: 0,        // frames shown since the page opened
    ended: false,     // the game's loop has returned
    endTurn: 0,
    soundLog: [],     // {turn, kind: 'play' | 'stop', path, audible}
    soundsStarted: 0, // Web Audio sources actually started
    offlineReady: false, // the service worker holds every file of the page
    playedSinceSave: false, // a key, button or touch went to a game since its last save
    replaying: query.has('replay'),
    errors: [],       // the program's lines to its standard error
    volume: 1,        // the sound's loudness, 0 to 1
  };
  // A setting the player changed in the page, for settings.js to keep.
  page.keepSetting = () => {};

  // Mouse buttons by the event's button number: left, middle, right.
  const buttonKeys = [1, 4, 2];
  const codesDown = new Map();  // KeyboardEvent.code -> virtual key held
  const buttonsDown = new Set();

  const call = (name, ...args) => Module['_' + name](...args);
  const setStatus = (text) => { document.getElementById('status').textContent = text; };
  page.call = call;
  page.setStatus = setStatus;
  // Hands the player `bytes` as a file named `name`.
  page.download = (bytes, name, type = 'application/octet-stream') => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  page.canvas = canvas;
  // Back to the game, so that its keys reach it after a click elsewhere.
  page.focusGame = () => canvas.focus({ preventScroll: true });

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
    if (page.frames++ === 0) showHint();
  };

  function showHint() {
    const hint = document.getElementById('hint');
    hint.textContent = page.replaying
      ? 'Playing the recording ' + query.get('replay').replace(/^chosen:/, '') + ': Space pauses, + and - ' +
        '(or = and -) change the speed, Left and Right go 600 turns back and on, Page Up and Page Down ' +
        '6,000, Home and End to the first and the last, the full stop steps one turn while paused, ' +
        'Escape stops.'
      : hint.dataset.touch
      ? 'Tap for a left click, hold for a right click, tap with two fingers to cast. ' +
        'The keys below are the game\'s; Save and Load keep a slot.'
      : 'Click the game to give it the keyboard and turn the sound on. F1 to F5 change its size, ' +
        'F11 fills the screen, F6 turns the sound off and on, F7 and F8 make it quieter and louder; Ctrl+S or Ctrl+L with a digit saves or loads a slot.';
    page.arrange();
  }

  // The canvas's place in the page, in the pixels the pointer is given in.
  const placeCanvas = () => {
    if (!page.running) return;
    const r = canvas.getBoundingClientRect();
    call('orvCanvasPlaced', Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom));
  };
  page.placeCanvas = placeCanvas;

  // ---- keys, buttons and the pointer ---------------------------------------

  const keyGoesDown = (key) => {
    if (call('orvInGame')) page.playedSinceSave = true;
    call('orvKeyChanged', key, 1);
  };

  // Only a field that takes typing keeps the keys from the game; every
  // other control of the page leaves them to it.
  const typing = (event) => event.target instanceof HTMLTextAreaElement || event.target.isContentEditable ||
    (event.target instanceof HTMLInputElement && !['button', 'checkbox', 'file', 'radio', 'range'].includes(event.target.type));
  // Keys the game reads that the browser has actions of its own for (reload,
  // save the page, the location bar, scrolling, moving the focus): never the
  // browser's while the page is open, whether or not the game runs yet.
  const browserKeys = new Set(['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F11', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
    'Tab', 'Space', 'Backspace']);
  const browserKey = (event) => browserKeys.has(event.code) ||
    (event.ctrlKey && ['KeyS', 'KeyL'].includes(event.code)) || (event.ctrlKey && ['s', 'l'].includes(event.key.toLowerCase()));
  // A message box answers its own keys: Return, Space and Tab.
  const boxKeys = new Set(['Enter', 'NumpadEnter', 'Space', 'Tab']);
  const soundKeys = ['F6', 'F7', 'F8'];
  const boxOpen = () => document.getElementById('overlay').style.display === 'flex';

  page.keyNamed = (name) => {
    stringToUTF8(name, call('orvKeyText', 0), 64);
    return call('orvVirtualKeyNamed');
  };

  document.addEventListener('pointerdown', () => unlockSound());

  window.addEventListener('keydown', (event) => {
    unlockSound();
    if (typing(event)) return;
    if (boxOpen()) {
      if (!boxKeys.has(event.code) && browserKey(event)) event.preventDefault();
      return;
    }
    // F11 is the page's own: the frame alone on the screen, as in the window.
    if (event.code === 'F11') {
      event.preventDefault();
      if (!event.repeat) page.toggleFullscreen();
      return;
    }
    // So are F6 (sound off and on), F7 and F8 (quieter, louder), kept with
    // the settings; a scripted run leaves the sound as it is.
    const soundKey = soundKeys.indexOf(event.code);
    if (soundKey >= 0) {
      event.preventDefault();
      if (!event.repeat && page.running && !testMode) call('orvSoundKey', soundKey);
      return;
    }
    let key = 0;
    if (page.running) {
      stringToUTF8(event.code, call('orvKeyText', 0), 64);
      stringToUTF8(event.key, call('orvKeyText', 1), 64);
      key = call('orvWebKey');
    }
    if (key || browserKey(event)) event.preventDefault();
    if (!key || codesDown.has(event.code)) return;
    codesDown.set(event.code, key);
    keyGoesDown(key);
  }, true);

  window.addEventListener('keyup', (event) => {
    const key = codesDown.get(event.code);
    if (key === undefined) return;
    event.preventDefault();
    codesDown.delete(event.code);
    call('orvKeyChanged', key, 0);
  }, true);

  // Holds virtual keys down for the game, which looks at them once a frame:
  // a press shorter than a frame would go unseen, and one held on would act
  // again after the pause that follows most keys. Each is let go once the
  // game has read it down, and only after release() when `holding` (a
  // finger still on an on-screen key); at the latest `longest` ms after
  // that, for a key the game does not read where it is.
  page.press = (keys, { holding = false, longest = 1500 } = {}) => {
    const press = { released: !holding, releasedAt: performance.now(), done: false };
    press.release = () => {
      if (press.released) return;
      press.released = true;
      press.releasedAt = performance.now();
    };
    if (!page.running) {
      press.done = true;
      return press;
    }
    for (const key of keys) keyGoesDown(key);
    const look = () => {
      const seen = keys.every((key) => call('orvKeySeen', key));
      if (!press.released || (!seen && performance.now() - press.releasedAt < longest)) {
        setTimeout(look, 10);
        return;
      }
      for (const key of keys) call('orvKeyChanged', key, 0);
      press.done = true;
    };
    setTimeout(look, 10);
    return press;
  };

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
    keyGoesDown(key);
  });

  window.addEventListener('mouseup', (event) => {
    const key = buttonKeys[event.button];
    if (!key || !buttonsDown.delete(key)) return;
    call('orvKeyChanged', key, 0);
  });

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  page.pointTo = (clientX, clientY, inPage = true) => {
    if (!page.running) return;
    placeCanvas();
    call('orvPointerMoved', inPage ? 1 : 0, Math.floor(clientX), Math.floor(clientY));
  };
  document.addEventListener('mousemove', (event) => page.pointTo(event.clientX, event.clientY));
  document.documentElement.addEventListener('mouseleave', (event) => page.pointTo(event.clientX, event.clientY, false));
  window.addEventListener('scroll', placeCanvas);

  // After a click anywhere in the side panel the keys go back to the game.
  const side = document.getElementById('side');
  side.addEventListener('click', (event) => {
    if (!typing(event)) page.focusGame();
  });

  // ---- sound ---------------------------------------------------------------

  // Browsers let a page sound only after the player has touched it.
  let audio = null;
  let loudness = null;  // the player's volume, between the sounds and the speakers
  let playing = null;
  let soundTurn = 0;  // each request outdates those before it
  const decoded = new Map();

  function unlockSound() {
    if (audio) return;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    audio = new AudioContextClass();
    loudness = audio.createGain();
    loudness.gain.value = page.volume;
    loudness.connect(audio.destination);
    audio.resume();
  }

  // The volume in percent, as the settings keep it.
  page.setVolume = (percent, muted) => {
    page.volume = muted ? 0 : Math.max(0, Math.min(100, percent)) / 100;
    if (loudness) loudness.gain.value = page.volume;
  };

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
      source.connect(loudness);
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

  // ---- start and end -------------------------------------------------------

  // A replay's verdict goes on the page's body for tests: "exact", or the
  // program's words for what went wrong.
  page.gameEnded = (turn, status) => {
    page.ended = true;
    page.endTurn = turn;
    page.running = false;
    if (page.keepRecordings) page.keepRecordings();
    if (page.replaying) {
      const said = page.errors.map((line) => line.replace(/^orv: /, '')).filter((line) => !/^played \d+ turns/.test(line));
      document.body.dataset.replay = status === 0 ? 'exact' : said.join('; ') || 'the replay ended with ' + status;
    }
    if (!testMode) document.getElementById('hint').textContent = page.replaying
      ? 'The recording has been played: ' + document.body.dataset.replay + '.'
      : 'The game has ended. Reload the page to play again.';
  };

  // The test mode's arguments for the program, read by its main.
  page.programArguments = () => {
    const args = [];
    if (page.replaying) {
      args.push('--replay', replayPath, '--speed', query.get('speed') || '1');
      if (query.get('fast') === '1') args.push('--fast');
    }
    // The page's own choices: ?surface=1 gives new worlds a surface, ?edit=1
    // opens the world maker.
    if (query.get('surface') === '1') args.push('--surface');
    if (query.get('edit') === '1') args.push('--edit');
    if (!testMode) return args;
    if (query.has('clock')) args.push('--clock', query.get('clock'));
    if (query.has('frames')) args.push('--frames', query.get('frames'));
    if (query.has('script')) args.push('--script', scriptPath);
    if (query.get('fast') === '1') args.push('--fast');
    return args;
  };

  // Before the program runs: the input script of the test mode, and with
  // start=click the first click, so that every sound of the run is heard.
  page.prepareFiles = () => {
    if (testMode && query.get('start') === 'click') {
      addRunDependency('orv-first-click');
      document.addEventListener('pointerdown', () => removeRunDependency('orv-first-click'), { once: true });
    }
    const fetchFile = (name, path, what) => {
      addRunDependency('orv-' + path);
      fetch(name, { cache: 'no-store' })
        .then((response) => {
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          return response.arrayBuffer();
        })
        .then((bytes) => FS.writeFile(path, new Uint8Array(bytes)))
        .catch((error) => console.error(what + ' could not be fetched:', error))
        .finally(() => removeRunDependency('orv-' + path));
    };
    if (query.has('script')) fetchFile(query.get('script'), scriptPath, 'The input script');
    // The playback's keys as buttons too, for a mouse or a finger, in place
    // of the game's keys, which a replay does not hear.
    document.getElementById('playback').hidden = !page.replaying;
    document.body.classList.toggle('replaying', page.replaying);
    const replay = query.get('replay');
    const chosen = page.replaying && page.chosenRecording(replay);
    if (chosen) {
      addRunDependency('orv-chosen');
      chosen.then((bytes) => { if (bytes) FS.writeFile(replayPath, bytes); })
        .catch((error) => console.error('The chosen recording could not be read:', error))
        .finally(() => removeRunDependency('orv-chosen'));
    } else if (page.replaying) {
      fetchFile(replay, replayPath, 'The recording');
    }
  };

  // ---- offline -------------------------------------------------------------

  // After one visit the service worker holds the page's files, and the page
  // starts without a network.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready)
      .then(() => { page.offlineReady = true; })
      .catch((error) => console.warn('The page cannot be kept for offline play:', error));
  }

  return page;
})();

var Module = {
  canvas: document.getElementById('game'),
  orvPage,
  arguments: orvPage.programArguments(),
  preRun: [() => orvPage.prepareFiles()],
  printErr: (text) => {
    orvPage.errors.push(text);
    console.error(text);
  },
  onRuntimeInitialized: () => {
    orvPage.running = true;
    orvPage.placeCanvas();
  },
};
