// The saved games in the browser. Each slot is one record of IndexedDB,
// written by itself and whole in one transaction when the game saves it, and
// never removed: two tabs each keep what they save, and each hears of the
// other's saves. An imported file passes the game's own world check before
// it becomes a slot. Also the Save N and Load N buttons, the export, the
// request for storage the browser does not clear, and the question on
// leaving a game the player played (a key, a click, a touch) since its
// last save.
'use strict';

(() => {
  const page = orvPage;
  const call = page.call;
  // The records keep the layout the page had before (Emscripten's IDBFS: a
  // database named after the folder, one store of {timestamp, mode,
  // contents} by path), so the slots of earlier visits load as they are.
  const storeName = 'FILE_DATA';
  const databaseVersion = 21;
  const slots = [1, 2, 3, 4, 5, 6, 7, 8, 9];

  let database = null;
  let busy = false;
  const others = typeof BroadcastChannel === 'function' ? new BroadcastChannel('orv-slots') : null;

  const slotPath = (slot) => UTF8ToString(call('orvSlotPath', slot));
  const kept = document.getElementById('kept');

  const openDatabase = (name) => new Promise((resolve, reject) => {
    const request = indexedDB.open(name, databaseVersion);
    request.onupgradeneeded = () => {
      const store = request.result.objectStoreNames.contains(storeName)
        ? request.transaction.objectStore(storeName) : request.result.createObjectStore(storeName);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

  // A store request's answer.
  const ask = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

  const finished = (transaction) => new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onabort = transaction.onerror = () => reject(transaction.error || new Error('the write was stopped'));
  });

  const readRecords = (paths) => {
    const store = database.transaction(storeName, 'readonly').objectStore(storeName);
    return Promise.all(paths.map((path) => ask(store.get(path))));
  };

  // A slot's record into the game's files, as the game would have left it.
  const placeRecord = (path, record) => {
    FS.writeFile(path, record.contents);
    FS.utime(path, record.timestamp.getTime(), record.timestamp.getTime());
  };

  const usable = (record) => record && record.contents instanceof Uint8Array && record.timestamp instanceof Date;

  // Before the game starts: every slot the browser keeps.
  page.loadSlots = (directory) => {
    busy = true;
    FS.mkdirTree(directory);
    openDatabase(directory)
      .then(async (opened) => {
        database = opened;
        const paths = slots.map(slotPath);
        const records = await readRecords(paths);
        paths.forEach((path, i) => { if (usable(records[i])) placeRecord(path, records[i]); });
      })
      .catch((error) => page.setStatus('The browser keeps no saved games here: ' + (error && error.message)))
      .finally(() => { busy = false; });
  };
  page.slotsBusy = () => busy;

  // One slot, whole, into its record; `bytes` and `time` default to the
  // game's file of the slot.
  const keepSlot = async (slot, bytes, time) => {
    if (!database) throw new Error('the browser has no storage for this page');
    const path = slotPath(slot);
    const transaction = database.transaction(storeName, 'readwrite');
    const done = finished(transaction);
    transaction.objectStore(storeName).put({ timestamp: time, mode: 0o100666, contents: bytes }, path);
    await done;
    if (others) others.postMessage({ slot, time: time.getTime() });
  };

  // A save of the game: the slot's file is whole in memory now.
  page.storeSlot = (slot, path) => {
    busy = true;
    let bytes, time;
    try {
      bytes = FS.readFile(path);
      time = FS.stat(path).mtime;
    } catch (error) {
      busy = false;
      return;
    }
    keepSlot(slot, bytes, time)
      .then(() => {
        page.playedSinceSave = false;
        askToKeep();
      })
      .catch((error) => page.setStatus('Slot ' + slot + ' could not be kept by the browser: ' + error.message +
        '. It is saved until the page is closed; Export slot keeps it as a file.'))
      .finally(() => { busy = false; });
  };

  // Another tab saved a slot: this one's copy follows, unless it is newer.
  if (others) others.onmessage = async ({ data }) => {
    if (!database || !page.running || !slots.includes(data.slot)) return;
    const path = slotPath(data.slot);
    let mine = -1;
    try {
      mine = FS.stat(path).mtime.getTime();
    } catch {}
    if (mine >= data.time) return;
    const [record] = await readRecords([path]).catch(() => [null]);
    if (!usable(record)) return;
    placeRecord(path, record);
    call('orvSlotWritten', data.slot);
  };

  // ---- the slot controls ---------------------------------------------------

  // The slots are a row of buttons: a list that drops down would hold the
  // keys while open, and a phone's picker covers the game.
  const slotRow = document.getElementById('slot');
  const saveButton = document.getElementById('save');
  const loadButton = document.getElementById('load');
  let chosen = 1;
  const chosenSlot = () => chosen;
  page.chooseSlot = (slot) => {
    chosen = slot;
    for (const button of slotRow.querySelectorAll('button'))
      button.setAttribute('aria-checked', String(Number(button.dataset.slot) === slot));
    saveButton.textContent = 'Save ' + slot;
    loadButton.textContent = 'Load ' + slot;
  };
  for (const slot of slots) {
    const button = document.createElement('button');
    button.textContent = String(slot);
    button.dataset.slot = String(slot);
    button.setAttribute('role', 'radio');
    button.addEventListener('click', () => page.chooseSlot(slot));
    slotRow.appendChild(button);
  }
  page.chooseSlot(1);

  // Ctrl+S or Ctrl+L with the slot's digit, held until the game takes it up
  // (its first message of saving or loading shows).
  const chord = (letter) => () => {
    if (!page.running) return;
    page.press([page.keyNamed('Control'), page.keyNamed(letter), page.keyNamed(String(chosenSlot()))], { longest: 3000 });
  };
  saveButton.addEventListener('click', chord('S'));
  loadButton.addEventListener('click', chord('L'));

  document.getElementById('export').addEventListener('click', () => {
    if (!page.running) return;
    const slot = chosenSlot();
    let bytes;
    try {
      bytes = FS.readFile(slotPath(slot));
    } catch (error) {
      page.setStatus('Slot ' + slot + ' is empty.');
      return;
    }
    page.download(bytes, slot + '.map');
    page.setStatus('Slot ' + slot + ' exported as ' + slot + '.map: it loads in the desktop game from its map folder.');
  });

  // An import is checked as a load checks a slot; only a file that passes
  // replaces the slot, in the browser's store first, then in the game.
  const importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', () => page.running && importFile.click());
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    importFile.value = '';
    if (!file) return;
    const slot = chosenSlot();
    const size = call('orvWorldFileSize');
    if (file.size !== size) {
      page.setStatus(file.name + ' is no saved game: it has ' + file.size.toLocaleString('en') +
        ' bytes, a saved game ' + size.toLocaleString('en') + '. Slot ' + slot + ' is as it was.');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const checked = UTF8ToString(call('orvImportPath'));
    FS.writeFile(checked, bytes);
    const problem = UTF8ToString(call('orvCheckImport'));
    FS.unlink(checked);
    if (problem) {
      page.setStatus(file.name + ' cannot be loaded: ' + problem + '. Slot ' + slot + ' is as it was.');
      return;
    }
    const time = new Date();
    try {
      await keepSlot(slot, bytes, time);
    } catch (error) {
      page.setStatus(file.name + ' could not be kept by the browser: ' + error.message + '. Slot ' + slot + ' is as it was.');
      return;
    }
    placeRecord(slotPath(slot), { contents: bytes, timestamp: time });
    call('orvSlotWritten', slot);
    page.setStatus(file.name + ' is now slot ' + slot + ': Ctrl+L and ' + slot + ' load it in a game.');
  });

  // ---- the recordings ------------------------------------------------------

  // Each game is recorded as in the window, into the game's record/ folder.
  // Every file there is kept in the browser's store as it grows (every few
  // seconds, when the tab is hidden and when the game ends), and forgotten
  // once the recorder removed it (it keeps the last 20 sessions).
  let recordDatabase = null;
  let recordDirectory = '';
  const keptRecordings = new Map();  // path -> bytes last kept
  const recordingFiles = () => {
    try {
      return FS.readdir(recordDirectory).filter((name) => name.endsWith('.orvrec')).sort()
        .map((name) => recordDirectory + '/' + name);
    } catch {
      return [];
    }
  };

  page.loadRecordings = (directory) => {
    busy = true;
    recordDirectory = directory;
    FS.mkdirTree(directory);
    openDatabase(directory)
      .then(async (opened) => {
        recordDatabase = opened;
        const store = opened.transaction(storeName, 'readonly').objectStore(storeName);
        const [paths, records] = await Promise.all([ask(store.getAllKeys()), ask(store.getAll())]);
        paths.forEach((path, i) => {
          if (typeof path !== 'string' || !path.startsWith(directory + '/') || !usable(records[i])) return;
          placeRecord(path, records[i]);
          keptRecordings.set(path, records[i].contents.length);
        });
      })
      .catch((error) => console.warn('The browser keeps no recordings here:', error))
      .finally(() => { busy = false; });
  };

  // What has changed since the last keeping, in one write; what was kept is
  // noted only once the browser has it, so a refused write is tried again.
  const keepChanges = async () => {
    const files = recordingFiles();
    const transaction = recordDatabase.transaction(storeName, 'readwrite');
    const done = finished(transaction);
    const store = transaction.objectStore(storeName);
    const written = new Map();
    for (const path of files) {
      const stat = FS.stat(path);
      if (keptRecordings.get(path) === stat.size) continue;
      store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }, path);
      written.set(path, stat.size);
    }
    const gone = [...keptRecordings.keys()].filter((path) => !files.includes(path));
    for (const path of gone) store.delete(path);
    await done;
    written.forEach((size, path) => keptRecordings.set(path, size));
    gone.forEach((path) => keptRecordings.delete(path));
  };
  // One keeping at a time: a call while one runs (the tab hidden, the game
  // ended) makes it go round once more, and resolves when that is done.
  let keeping = null;
  let keepAgain = false;
  const keepRecordings = () => {
    if (!recordDatabase) return Promise.resolve();
    if (keeping) {
      keepAgain = true;
      return keeping;
    }
    keeping = (async () => {
      do {
        keepAgain = false;
        try {
          await keepChanges();
        } catch (error) {
          console.warn('A recording could not be kept by the browser:', error);
        }
      } while (keepAgain);
      keeping = null;
    })();
    return keeping;
  };
  page.keepRecordings = keepRecordings;
  setInterval(keepRecordings, 5000);
  document.addEventListener('visibilitychange', () => { if (document.hidden) keepRecordings(); });

  document.getElementById('export-recording').addEventListener('click', () => {
    const newest = recordingFiles().pop();
    if (!newest) {
      page.setStatus('There is no recording yet.');
      return;
    }
    const name = newest.split('/').pop();
    page.download(FS.readFile(newest), name);
    page.setStatus('This session\'s recording exported as ' + name + ': orv --replay ' + name + ' plays it in the window.');
  });

  // A recording chosen with the button or dropped on the page is played by
  // the page started anew with ?replay=chosen:NAME, which finds it here.
  const chosenDatabase = 'orv-chosen-recording';
  const chosenPrefix = 'chosen:';
  const playRecording = async (file) => {
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const opened = await openDatabase(chosenDatabase);
      const transaction = opened.transaction(storeName, 'readwrite');
      const done = finished(transaction);
      transaction.objectStore(storeName).put({ timestamp: new Date(), mode: 0o100666, contents: bytes }, 'chosen');
      await done;
      opened.close();
    } catch (error) {
      page.setStatus(file.name + ' cannot be played: ' + error.message);
      return;
    }
    location.search = '?replay=' + encodeURIComponent(chosenPrefix + file.name);
  };
  page.chosenRecording = (name) => name.startsWith(chosenPrefix) && openDatabase(chosenDatabase)
    .then((opened) => ask(opened.transaction(storeName, 'readonly').objectStore(storeName).get('chosen')))
    .then((record) => (usable(record) ? record.contents : null));

  const recordingFile = document.getElementById('recording-file');
  document.getElementById('play-recording').addEventListener('click', () => recordingFile.click());
  recordingFile.addEventListener('change', () => {
    const file = recordingFile.files[0];
    recordingFile.value = '';
    if (file) playRecording(file);
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = [...event.dataTransfer.files].find((f) => f.name.endsWith('.orvrec'));
    if (file) playRecording(file);
    else page.setStatus('Only a recording (NAME.orvrec) can be dropped on the page.');
  });

  // ---- keeping the store ---------------------------------------------------

  // Storage the browser may clear when space runs short, unless it grants
  // this page to keep it; asked at the start and after a save.
  page.storageKept = null;
  const askToKeep = async () => {
    if (!navigator.storage || !navigator.storage.persist || page.storageKept) return;
    try {
      page.storageKept = await navigator.storage.persisted() || await navigator.storage.persist();
    } catch {
      page.storageKept = false;
    }
    kept.textContent = page.storageKept ? 'The browser keeps these saves for good.'
      : 'The browser may clear these saves when it runs short of space: Export slot keeps one as a file.';
  };
  askToKeep();

  window.addEventListener('beforeunload', (event) => {
    if (page.testMode || !page.running || !page.playedSinceSave || !call('orvInGame')) return;
    event.preventDefault();
    event.returnValue = '';
  });
})();
