// The canvas's size and place: the largest whole scale of the frame that
// fits the page's viewport beside or below the side panel (at least 1),
// centred, at the start and on every resize; F1 to F5 ask for a scale,
// which the viewport caps as the screen caps the window's; fullscreen
// (F11 or the button) shows the frame alone at the largest whole scale the
// screen takes, centred on black.
'use strict';

(() => {
  const page = orvPage;
  const frameWidth = 320;
  const frameHeight = 240;
  const stage = document.getElementById('stage');
  const screenBox = document.getElementById('screen');
  const side = document.getElementById('side');
  const canvas = page.canvas;

  let askedScale = 0;        // from F1 to F5; 0 is as large as fits
  let windowOpened = false;  // the game's first window is the page's start
  let scaleAfterFullscreen = 0;

  const largestScaleWithin = (width, height) =>
    Math.max(1, Math.min(Math.floor(width / frameWidth), Math.floor(height / frameHeight)));
  const holdsFrame = (width, height) => width >= frameWidth && height >= frameHeight;

  // The room the frame has with the side panel beside it and below it; the
  // arrangement of the larger whole scale wins, beside on a tie. When the
  // frame fits neither way, the panel goes below, reached by scrolling.
  const arrangement = () => {
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    side.style.maxHeight = '';
    side.style.width = '';
    stage.className = 'beside';
    const beside = { name: 'beside', width: width - side.offsetWidth, height };
    stage.className = 'below';
    const below = { name: 'below', width, height: height - side.offsetHeight };
    let best = { name: 'below', width: frameWidth, height: frameHeight, scale: 1 };
    for (const room of [beside, below]) {
      if (!holdsFrame(room.width, room.height)) continue;
      room.scale = largestScaleWithin(room.width, room.height);
      if (!best.fits || room.scale > best.scale) best = { ...room, fits: true };
    }
    return best;
  };

  const arrange = () => {
    let scale;
    if (document.fullscreenElement === screenBox) {
      scale = largestScaleWithin(screenBox.clientWidth, screenBox.clientHeight);
    } else {
      const room = arrangement();
      stage.className = room.name;
      screenBox.style.height = Math.max(room.height, frameHeight) + 'px';
      scale = askedScale ? Math.min(askedScale, room.scale) : room.scale;
      // A panel beside the frame taller than the viewport (a phone held
      // sideways) takes the width the frame leaves, so that its keys and
      // buttons need fewer rows.
      if (room.name === 'beside') {
        if (side.offsetHeight > window.innerHeight)
          side.style.width = Math.max(side.offsetWidth, document.documentElement.clientWidth - scale * frameWidth) + 'px';
        side.style.maxHeight = window.innerHeight + 'px';
      }
    }
    page.scale = scale;
    canvas.style.width = scale * frameWidth + 'px';
    canvas.style.height = scale * frameHeight + 'px';
    page.placeCanvas();
  };
  page.arrange = arrange;

  // A scale the player asked for is kept with the settings, as the page
  // shows it; a replay's are the recording's.
  const keepScale = () => { if (!page.replaying) page.keepSetting('scale', String(page.scale)); };

  // The game opens its window at its starting scale, then again for each
  // of F1 to F5: the first is the page's start (at the kept scale, if the
  // settings have one), the others ask.
  page.setCanvasSize = (width) => {
    if (!windowOpened) {
      windowOpened = true;
      if (page.keptScale) askedScale = Math.round(width / frameWidth);
    } else if (document.fullscreenElement) {
      // As in the window, F1 to F5 leave fullscreen for that scale.
      scaleAfterFullscreen = Math.round(width / frameWidth);
      document.exitFullscreen().catch(() => {});
      return;
    } else {
      askedScale = Math.round(width / frameWidth);
      arrange();
      keepScale();
      return;
    }
    arrange();
  };

  page.toggleFullscreen = () => {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (screenBox.requestFullscreen) {
      screenBox.requestFullscreen({ navigationUI: 'hide' }).catch((error) =>
        page.setStatus('The browser does not let the game fill the screen: ' + error.message));
    }
    page.focusGame();
  };
  document.getElementById('fullscreen').addEventListener('click', () => page.toggleFullscreen());

  window.addEventListener('resize', () => {
    askedScale = 0;
    arrange();
  });
  // The resize of leaving fullscreen comes first; a scale F1 to F5 asked for
  // on the way out holds after it.
  document.addEventListener('fullscreenchange', () => {
    const asked = scaleAfterFullscreen;
    askedScale = document.fullscreenElement ? 0 : asked;
    scaleAfterFullscreen = 0;
    arrange();
    if (asked) keepScale();
  });
  arrange();
})();
