// The page around the program: the canvas's place and scale, full screen,
// the keyboard mapped to Win32's virtual keys, taps on a touch screen, the
// boxes, the first frame held still where the system asks for reduced
// motion, keeping the page for offline use, and what the page says when the
// program ends. The web host (platform/host/web) calls in through
// Module.embrelPage; emscripten's runtime reads the rest of Module.
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const output = [];

  // --- The canvas: aspect kept, whole multiples in device pixels when one
  // fits, centred on black. A touch screen (a phone, a tablet) is filled
  // instead, as far as the shape allows: its pixels are too small for
  // uneven blocks to show, and a whole multiple would leave much of it black.

  const touchScreen = window.matchMedia('(pointer: coarse)');

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const outW = stage.clientWidth * ratio;
    const outH = stage.clientHeight * ratio;
    const w = canvas.width;
    const h = canvas.height;
    const scale = touchScreen.matches ? 0 : Math.min(Math.floor(outW / w), Math.floor(outH / h));
    let fitW;
    let fitH;
    if (scale >= 1) {
      fitW = w * scale;
      fitH = h * scale;
    } else if (outW * h <= outH * w) {
      fitW = outW;
      fitH = Math.max(1, Math.floor(outW * h / w));
    } else {
      fitH = outH;
      fitW = Math.max(1, Math.floor(outH * w / h));
    }
    canvas.style.width = fitW / ratio + 'px';
    canvas.style.height = fitH / ratio + 'px';
  }
  window.addEventListener('resize', layout);
  touchScreen.addEventListener('change', layout);
  layout();

  // Full screen needs a gesture of the user's: a double-click or F, a tap
  // or a double tap. From a tap the page also asks to turn the screen to
  // the picture's shape; a browser that will not (most outside a phone's)
  // is no matter.
  function enterFullScreen(landscape) {
    if (!stage.requestFullscreen) return;
    stage.requestFullscreen().then(() => {
      if (landscape && screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape');
      return undefined;
    }).catch(() => {});
  }

  function leaveFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) leaveFullScreen();
    else enterFullScreen(false);
  }
  // A touch screen's double tap is the taps' own (below).
  stage.addEventListener('dblclick', () => {
    if (lastPointer !== 'touch') toggleFullScreen();
  });

  // In full screen a browser's Escape leaves full screen before the page
  // sees it; where the browser lets a page lock the key (the Keyboard Lock
  // API, in full screen only), one Escape ends the run as on the desktop,
  // and holding it leaves full screen.
  const keyboardLock = navigator.keyboard && typeof navigator.keyboard.lock === 'function' ?
      navigator.keyboard : null;
  let escapeLocked = false;

  document.addEventListener('fullscreenchange', () => {
    layout();
    if (!document.fullscreenElement) {
      escapeLocked = false;
      if (keyboardLock) keyboardLock.unlock();
      showKeys(kKeysAgainMs);
      return;
    }
    if (!keyboardLock) {
      showKeys(kKeysAgainMs);
      return;
    }
    keyboardLock.lock(['Escape']).then(() => true, () => false).then((locked) => {
      escapeLocked = locked && !!document.fullscreenElement;
      showKeys(kKeysAgainMs);
    });
  });

  // --- The keys, told: a caption over the page (never in the canvas's
  // picture) for the first seconds of the run, and again a while whenever
  // the pointer moves, full screen begins or ends, or a tap asks for it.
  // Where the page has seen a touch and no key, it names the gestures, and
  // in full screen it has buttons for what Escape and F would do. While the
  // first frame is held still it says why, with a button to play. ----------

  const keys = document.getElementById('keys');
  const playButton = document.getElementById('play');
  const endButton = document.getElementById('end');
  const leaveButton = document.getElementById('leave');
  const kKeysFirstMs = 6000;
  const kKeysAgainMs = 3000;
  let keysTimer = 0;
  let screenHeld = false;  // between the program's taking the screen and giving it back
  let sawTouch = false;
  let sawKey = false;
  let lastPointer = '';  // the pointerType of the last pointerdown

  const gestures = () => sawTouch && !sawKey;

  function keysText() {
    if (still) return 'Still, as your system asks for reduced motion · Play starts the flame';
    const full = !!document.fullscreenElement;
    if (gestures()) return full ? 'Double tap: leave full screen' : 'Tap: full screen';
    if (!full) return 'Escape: quit · F or double-click: full screen';
    const leave = ' · F or double-click: leave full screen';
    return (escapeLocked ? 'Escape: quit' : 'Escape first leaves full screen, then quits') + leave;
  }

  function showKeys(ms, byTap = false) {
    if (!screenHeld) return;
    keys.textContent = keysText();
    keys.hidden = false;
    const touchButtons = !!document.fullscreenElement && (byTap || gestures());
    endButton.hidden = !touchButtons;
    leaveButton.hidden = !touchButtons;
    playButton.hidden = !still;
    clearTimeout(keysTimer);
    // Held still, the caption stays until Play.
    if (!still) keysTimer = setTimeout(hideKeys, ms);
  }

  function hideKeys() {
    clearTimeout(keysTimer);
    keys.hidden = true;
    for (const button of [playButton, endButton, leaveButton]) button.hidden = true;
  }

  // Only a pointer that moved: a browser also sends a move where the page's
  // layout changes under a still pointer.
  let pointerAt = '';
  stage.addEventListener('pointermove', (event) => {
    const at = event.screenX + ',' + event.screenY;
    if (at === pointerAt) return;
    pointerAt = at;
    showKeys(kKeysAgainMs);
  });

  // --- Taps: outside full screen a tap goes full screen; in full screen it
  // shows the caption and its buttons. Two taps close together in time and
  // place are a double tap, which toggles full screen from where the first
  // began. A mouse's click only takes the keyboard. ---------------------------

  const kDoubleTapMs = 400;
  const kDoubleTapPx = 40;
  let lastTap = null;  // {at, x, y, entered}: the tap that could begin a double tap

  window.addEventListener('pointerdown', (event) => {
    lastPointer = event.pointerType;
    if (event.pointerType === 'touch') sawTouch = true;
  }, true);

  // Whether this tap ends a double tap, acted on here.
  function doubleTap(event) {
    const first = lastTap;
    const double = first && event.timeStamp - first.at < kDoubleTapMs &&
        Math.hypot(event.clientX - first.x, event.clientY - first.y) < kDoubleTapPx;
    if (double) {
      lastTap = null;
      // A first tap outside full screen went full screen itself.
      if (!first.entered) leaveFullScreen();
      return true;
    }
    lastTap = {at: event.timeStamp, x: event.clientX, y: event.clientY,
               entered: !document.fullscreenElement};
    return false;
  }

  function pressed(button) {
    canvas.focus();
    if (button === playButton) play();
    else if (button === endButton) endAsEscape();
    else if (button === leaveButton) leaveFullScreen();
  }

  // The page takes the keyboard when it loads and when it is clicked.
  canvas.focus();
  stage.addEventListener('click', (event) => {
    const button = event.target.closest('#caption button');
    // A click from the keyboard (detail 0) is its button's, never a tap.
    if (lastPointer === 'touch' && event.detail > 0 && running) {
      if (doubleTap(event)) return;
      if (button) pressed(button);
      else if (!document.fullscreenElement) enterFullScreen(true);
      else showKeys(kKeysAgainMs, true);
      return;
    }
    if (button) pressed(button);
    else canvas.focus();
  });

  // End, as Escape does: a tap of it, which the program reads at its next
  // query, so that the run ends as from the keyboard.
  function endAsEscape() {
    if (!running) return;
    queue.push(0x1B | 0x100, 0x1B);
    play();
  }

  // --- Reduced motion: where the system asks for it the program's first
  // frame stays still until Play (or Enter or Space); the web host waits on
  // held() before each frame after it. ----------------------------------------

  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  let still = null;  // while held: {promise, release}

  function holdStill() {
    let release;
    const promise = new Promise((resolve) => {
      release = resolve;
    });
    still = {promise, release};
  }

  function play() {
    if (!still) return;
    const {release} = still;
    still = null;
    release();
    showKeys(kKeysFirstMs);
  }

  // --- Keys: by their place on the keyboard (KeyboardEvent.code), else by
  // their meaning (KeyboardEvent.key), to Win32's virtual keys. -------------

  const namedKeys = {
    Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D,
    ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11,
    AltLeft: 0x12, AltRight: 0x12, Pause: 0x13, Escape: 0x1B, Space: 0x20,
    PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24,
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
    Insert: 0x2D, Delete: 0x2E,
  };
  // KeyboardEvent.key names of the keys above, old spellings included.
  const keyNames = {
    Esc: 'Escape', ' ': 'Space', Spacebar: 'Space', Shift: 'ShiftLeft', Control: 'ControlLeft',
    Alt: 'AltLeft', Left: 'ArrowLeft', Up: 'ArrowUp', Right: 'ArrowRight', Down: 'ArrowDown',
    Del: 'Delete',
  };
  for (const name of Object.keys(namedKeys)) keyNames[name] = keyNames[name] || name;

  function virtualKeyOf(name) {
    let m;
    if ((m = /^Key([A-Z])$/.exec(name))) return m[1].charCodeAt(0);
    if ((m = /^Digit([0-9])$/.exec(name))) return 0x30 + Number(m[1]);
    if ((m = /^Numpad([0-9])$/.exec(name))) return 0x60 + Number(m[1]);
    if ((m = /^F([1-9]|1[0-9]|2[0-4])$/.exec(name))) return 0x6F + Number(m[1]);
    return namedKeys[name] || 0;
  }

  function virtualKey(event) {
    const byCode = virtualKeyOf(event.code || '');
    if (byCode) return byCode;
    const key = event.key || '';
    if (/^[a-z0-9]$/i.test(key)) return key.toUpperCase().charCodeAt(0);
    if (/^F([1-9]|1[0-9]|2[0-4])$/.test(key)) return virtualKeyOf(key);
    return virtualKeyOf(keyNames[key] || '');
  }

  // Key changes in order, for the host's key queries; the keys now down.
  const queue = [];
  const down = new Map();  // KeyboardEvent.code (or key) -> virtual key
  let boxOpen = null;
  let running = false;

  function pageKey(event) {
    return (event.key === 'f' || event.key === 'F') && !event.ctrlKey && !event.metaKey &&
        !event.altKey;
  }

  window.addEventListener('keydown', (event) => {
    sawKey = true;
    if (boxOpen) {
      boxOpen.key(event);
      return;
    }
    if (!running) return;
    if (still && (event.key === 'Enter' || event.key === ' ') && !event.repeat) {
      event.preventDefault();
      play();
      return;
    }
    if (pageKey(event)) {
      // F is the page's, not the program's: it asks for full screen.
      if (!event.repeat) toggleFullScreen();
      event.preventDefault();
      return;
    }
    const vk = virtualKey(event);
    if (!vk) return;
    // Keys the page would act on (scrolling, moving the focus) stay the
    // program's; the browser's own shortcuts and function keys do not.
    if (!event.ctrlKey && !event.metaKey && !event.altKey && (vk < 0x70 || vk > 0x87)) {
      event.preventDefault();
    }
    if (event.repeat) return;
    down.set(event.code || event.key, vk);
    queue.push(vk | 0x100);
    // Escape ends a run held still too.
    if (vk === 0x1B) play();
  });

  window.addEventListener('keyup', (event) => {
    const id = event.code || event.key;
    // The key that went down, whatever it means now (Shift may have changed it).
    const vk = down.has(id) ? down.get(id) : 0;
    if (!vk) return;
    down.delete(id);
    queue.push(vk);
  });

  // Keys let go in another window never come back as key-ups.
  function releaseAll() {
    for (const vk of down.values()) queue.push(vk);
    down.clear();
  }
  window.addEventListener('blur', releaseAll);

  // --- Boxes: caption, lines, buttons; Enter is the default button,
  // Escape the box's cancel. --------------------------------------------------

  const boxPanel = document.getElementById('box');

  function showBox(box) {
    releaseAll();
    return new Promise((resolve) => {
      document.getElementById('box-caption').textContent = box.caption;
      const text = document.getElementById('box-text');
      text.replaceChildren(...box.lines.map((line) => {
        const p = document.createElement('p');
        p.textContent = line;
        return p;
      }));
      const buttons = document.getElementById('box-buttons');
      buttons.replaceChildren();
      let defaultButton = null;
      const end = (id) => {
        boxOpen = null;
        boxPanel.hidden = true;
        canvas.focus();
        resolve(id);
      };
      for (const b of box.buttons) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = b.text.replace(/&(.)/g, '$1');
        button.addEventListener('click', () => end(b.id));
        buttons.append(button);
        if (b.isDefault || !defaultButton) defaultButton = button;
      }
      boxOpen = {
        key(event) {
          if (event.key === 'Escape' || event.key === 'Esc') {
            event.preventDefault();
            end(box.cancelId);
          } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement)) {
            // Enter on a button is that button's; elsewhere the default's.
            event.preventDefault();
            if (defaultButton) defaultButton.click();
          }
        },
      };
      boxPanel.hidden = false;
      if (defaultButton) defaultButton.focus();
    });
  }

  // --- The end: the page says so, shows what the program said, and offers
  // to play again. -------------------------------------------------------------

  const endedPanel = document.getElementById('ended');
  const again = document.getElementById('again');
  again.addEventListener('click', () => location.reload());
  const plain = document.getElementById('plain');
  plain.addEventListener('click', () => location.assign(location.pathname));

  function ended(status, why) {
    if (window.embrelExitStatus !== undefined) return;
    running = false;
    hideKeys();
    keepOffline();
    window.embrelExitStatus = status;
    loading.hidden = true;
    canvas.classList.remove('no-pointer');
    let text = status === 0 ? 'Embrel has ended.' : 'Embrel ended with status ' + status + '.';
    if (why) text = 'Embrel stopped: ' + why;
    document.getElementById('ended-text').textContent = text;
    // Status 2 is a bad option, and the options come from the address.
    document.getElementById('hint').hidden = status !== 2;
    plain.hidden = status !== 2;
    document.getElementById('output').textContent = output.join('\n');
    endedPanel.hidden = false;
    (status === 2 ? plain : again).focus();
  }

  // --- Offline: the service worker (offline.js) keeps the page's files, and
  // answers from them when the server cannot. Registered once the program
  // has shown its first frame (or ended), not to compete with its loading.
  // A new build's worker, once installed, is asked to take over then too, so
  // the next load is the new build's, as this page loads nothing more. ------

  let offline = false;

  function keepOffline() {
    if (offline || !navigator.serviceWorker) return;
    offline = true;
    navigator.serviceWorker.register('offline.js').then((registration) => {
      const offer = () => {
        if (registration.waiting) registration.waiting.postMessage('take-over');
      };
      offer();
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        if (!worker) return;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed') offer();
        });
      });
    }, () => {});
  }

  // --- The program. ------------------------------------------------------------

  // Host options as on the command line, quoted as a shell quotes them
  // (args.js): ?args=--stats --frames 300 "/my docs/a.emb"
  let args = [];
  let argsFault = '';
  try {
    args = splitArgs(new URLSearchParams(location.search).get('args') || '');
  } catch (error) {
    argsFault = error.message;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print(line) {
      console.log(line);
      output.push(line);
    },
    printErr(line) {
      console.warn(line);
      output.push(line);
    },
    onRuntimeInitialized() {
      loading.hidden = true;
    },
    onExit(status) {
      ended(status);
    },
    onAbort(what) {
      ended(1, String(what || 'the program failed'));
    },
    embrelPage: {
      takeKey: () => (queue.length ? queue.shift() : -1),
      showBox: showBox,
      screen(acquired) {
        screenHeld = acquired;
        if (acquired) return;
        hideKeys();
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
      },
      pointer(visible) {
        canvas.classList.toggle('no-pointer', !visible);
      },
      layout: layout,
      shown() {
        if (window.embrelFrames === 0) {
          window.embrelFirstFrameMs = performance.now();
          if (reducedMotion) holdStill();
          showKeys(kKeysFirstMs);
          keepOffline();
        }
        window.embrelFrames++;
      },
      // A promise while the picture is held still, else null.
      held: () => (still ? still.promise : null),
    },
  };
  window.embrelFrames = 0;

  // A quote never closed: the words are not guessed at.
  if (argsFault) {
    output.push('embrel: ' + argsFault);
    ended(2);
    return;
  }
  // Headless, the program never gives the page its turn: the tab would
  // hang until it ended, if ever.
  if (args.includes('--headless')) {
    output.push('embrel: --headless is for node; the page always draws on its canvas');
    ended(2);
    return;
  }
  running = true;
  const script = document.createElement('script');
  script.src = 'embrel.js';
  script.onerror = () => ended(1, 'embrel.js could not be loaded');
  document.body.append(script);
})();
