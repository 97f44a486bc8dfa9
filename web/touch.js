// Play by touch. On the canvas a tap is a left click at that point of the
// frame, a press held still for 0.4 s a right click (a walk or an attack
// order) held until the finger lifts, and a tap of two fingers the middle
// button (a spell) between them; a finger that moves only moves the
// pointer. The on-screen keys hold the game's keys while touched.
'use strict';

(() => {
  const page = orvPage;
  const canvas = page.canvas;
  const holdMilliseconds = 400;
  const stillPixels = 12;  // a finger that strays further is no tap

  const keyBar = document.getElementById('keys');
  const showKeys = () => {
    if (!keyBar.hidden) return;
    keyBar.hidden = false;
    document.getElementById('hint').dataset.touch = '1';
    page.arrange();
  };
  if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) showKeys();
  window.addEventListener('touchstart', showKeys, { passive: true, once: true });

  const button = (name) => page.keyNamed(name);
  let gesture = null;  // the fingers on the canvas since the first came down

  const lead = () => gesture.points.values().next().value;
  const between = () => {
    const points = [...gesture.points.values()];
    const count = points.length;
    return {
      x: points.reduce((sum, p) => sum + p.x, 0) / count,
      y: points.reduce((sum, p) => sum + p.y, 0) / count,
    };
  };

  const heldStill = () => {
    if (!gesture || gesture.fingers !== 1 || gesture.moved) return;
    const point = lead();
    page.pointTo(point.x, point.y);
    gesture.right = page.press([button('MouseRight')], { holding: true });
  };

  canvas.addEventListener('touchstart', (event) => {
    // The touch is the game's: no scrolling, zoom or mouse events after it.
    event.preventDefault();
    page.focusGame();
    if (!gesture) gesture = { points: new Map(), fingers: 0, moved: false, right: null, timer: 0, tap: null };
    for (const touch of event.changedTouches)
      gesture.points.set(touch.identifier, { x: touch.clientX, y: touch.clientY, x0: touch.clientX, y0: touch.clientY });
    gesture.fingers = Math.max(gesture.fingers, gesture.points.size);
    clearTimeout(gesture.timer);
    if (gesture.fingers === 1) {
      const point = lead();
      page.pointTo(point.x, point.y);
      gesture.timer = setTimeout(heldStill, holdMilliseconds);
    } else {
      // Where two fingers came down, the spell goes between them.
      gesture.tap = between();
    }
  }, { passive: false });

  canvas.addEventListener('touchmove', (event) => {
    event.preventDefault();
    if (!gesture) return;
    for (const touch of event.changedTouches) {
      const point = gesture.points.get(touch.identifier);
      if (!point) continue;
      point.x = touch.clientX;
      point.y = touch.clientY;
      if (Math.hypot(point.x - point.x0, point.y - point.y0) > stillPixels) gesture.moved = true;
    }
    if (gesture.fingers === 1) {
      if (gesture.moved && !gesture.right) clearTimeout(gesture.timer);
      const point = lead();
      page.pointTo(point.x, point.y);
    }
  }, { passive: false });

  const lifted = (event) => {
    event.preventDefault();
    if (!gesture) return;
    for (const touch of event.changedTouches) gesture.points.delete(touch.identifier);
    if (gesture.points.size > 0) return;
    const done = gesture;
    gesture = null;
    clearTimeout(done.timer);
    if (done.right) {
      done.right.release();
    } else if (event.type === 'touchend' && !done.moved) {
      if (done.fingers >= 2) page.pointTo(done.tap.x, done.tap.y);
      page.press([button(done.fingers >= 2 ? 'MouseMiddle' : 'MouseLeft')]);
    }
  };
  canvas.addEventListener('touchend', lifted, { passive: false });
  canvas.addEventListener('touchcancel', lifted, { passive: false });

  // ---- the on-screen keys --------------------------------------------------

  for (const key of document.querySelectorAll('#keys button, #playback button')) {
    let press = null;
    key.addEventListener('pointerdown', (event) => {
      // Neither the focus nor a scroll leaves the game.
      event.preventDefault();
      key.setPointerCapture(event.pointerId);
      if (press) press.release();
      press = page.press(key.dataset.keys.split(' ').map(button), { holding: true });
    });
    const letGo = () => {
      if (press) press.release();
      press = null;
    };
    key.addEventListener('pointerup', letGo);
    key.addEventListener('pointercancel', letGo);
    key.addEventListener('lostpointercapture', letGo);
    key.addEventListener('contextmenu', (event) => event.preventDefault());
  }
})();
