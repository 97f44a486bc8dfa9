// The player's settings in the browser: orv.conf, the same file the window
// keeps in ~/.config/orv, as one entry of the page's localStorage, read
// into the game's memory file system before the game starts and stored
// back, whole, after each setting the player changes. The storage is read
// and written whole and at once, so a file is never torn between two tabs:
// each change is made to the file as the storage has it just then, and the
// last write wins. (localStorage, not IndexedDB as the slots: the file is a
// few lines of text, read before the game's first frame without waiting.)
// The window's fullscreen is the page's as far as a page may have it: a
// page fills the screen only on a click or a key, so a kept fullscreen
// waits for the first of them.
'use strict';

(() => {
  const page = orvPage;
  const call = page.call;
  const storageKey = 'orv.conf';
  let refusalTold = false;

  const refused = (error) => {
    if (refusalTold) return;
    refusalTold = true;
    console.warn('The browser keeps no settings for this page:', error);
    page.setStatus('The browser keeps no settings for this page (' + (error && error.message) +
      '): they hold until the page is closed.');
  };

  // One character a byte, as the storage keeps it; a text put there by other
  // means is taken as UTF-8.
  const asText = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return text;
  };
  const asBytes = (text) => /[^\x00-\xff]/.test(text) ? new TextEncoder().encode(text)
    : Uint8Array.from(text, (c) => c.charCodeAt(0));

  // The stored file's text; null when none is stored, undefined when the
  // storage refuses (told once).
  const storedText = () => {
    try {
      return localStorage.getItem(storageKey);
    } catch (error) {
      refused(error);
      return undefined;
    }
  };

  // The stored file at `path`; none stored, no file. A storage that refuses
  // leaves the page's own copy as it is.
  page.fetchSettings = (path) => {
    const text = storedText();
    if (text === undefined) return;
    if (text === null) {
      try { FS.unlink(path); } catch {}
      return;
    }
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
    FS.writeFile(path, asBytes(text));
  };

  page.keepSettings = (path) => {
    try {
      localStorage.setItem(storageKey, asText(FS.readFile(path)));
    } catch (error) {
      refused(error);
    }
  };

  // The file's lines the game could not take, named by number.
  page.tellSettings = (text) => page.setStatus(text.replace(/^\/\S*\//gm, ''));

  // What the file chose that is the page's: the scale the game starts at (0:
  // as large as fits), and fullscreen.
  page.settingsRead = false;
  page.keptScale = 0;
  page.useSettings = (scale, fullscreen) => {
    page.settingsRead = true;
    page.keptScale = scale;
    if (fullscreen && !page.testMode) fillAtFirstTouch();
  };

  page.keepSetting = (key, value) => {
    if (!page.settingsRead || page.testMode || !page.running) return;
    stringToUTF8(key, call('orvSettingText', 0), 64);
    stringToUTF8(value, call('orvSettingText', 1), 64);
    call('orvKeepSetting');
  };

  function fillAtFirstTouch() {
    const fill = (event) => {
      window.removeEventListener('keydown', fill, true);
      page.canvas.removeEventListener('pointerdown', fill);
      if (event.code === 'F11' || document.fullscreenElement) return;  // F11 does it itself
      page.toggleFullscreen();
    };
    window.addEventListener('keydown', fill, true);
    page.canvas.addEventListener('pointerdown', fill);
  }
  // ---- export and import ---------------------------------------------------

  // The file as the window reads it from ~/.config/orv/orv.conf.
  document.getElementById('export-settings').addEventListener('click', () => {
    const text = storedText();
    if (text === undefined) return;
    if (text === null) {
      page.setStatus('Nothing has been set in the page yet: the usual settings are in force.');
      return;
    }
    page.download(asBytes(text), 'orv.conf', 'text/plain');
    page.setStatus('The settings exported as orv.conf: the desktop game reads it from ~/.config/orv/.');
  });

  // An import is judged as the game judges the file at its start; one with a
  // line that is no setting at all, or too long to be one, is refused and
  // the settings stay as they were. Lines the game would ignore are named.
  const importFile = document.getElementById('import-settings-file');
  document.getElementById('import-settings').addEventListener('click', () => page.running && importFile.click());
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    importFile.value = '';
    if (!file) return;
    const limit = call('orvSettingsFileLimit');
    const refuse = (why) => page.setStatus(file.name + ' is no settings file: ' + why + '. The settings are as they were.');
    if (file.size > limit) {
      refuse('it has ' + file.size.toLocaleString('en') + ' bytes, a settings file at most ' + limit.toLocaleString('en'));
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const checked = UTF8ToString(call('orvSettingsImportPath'));
    FS.writeFile(checked, bytes);
    const problem = UTF8ToString(call('orvCheckSettings'));
    const notes = UTF8ToString(call('orvSettingsNotes'));
    FS.unlink(checked);
    if (problem) {
      refuse(problem);
      return;
    }
    try {
      localStorage.setItem(storageKey, asText(bytes));
    } catch (error) {
      page.setStatus(file.name + ' could not be kept by the browser: ' + error.message + '. The settings are as they were.');
      return;
    }
    page.setStatus(file.name + ' is now the page\'s settings: reload the page to play with them.' + (notes ? '\n' + notes : ''));
  });

  document.addEventListener('fullscreenchange', () => page.keepSetting('fullscreen', document.fullscreenElement ? 'yes' : 'no'));
})();
