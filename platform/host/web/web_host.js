// The JavaScript half of the web host, linked in as an emscripten library
// (cmake: --js-library). What is the page's own (its layout, its key map,
// the boxes' look) is asked of Module.embrelPage, which the page's script
// sets. The two calls that yield to the browser are Asyncify imports.

mergeInto(LibraryManager.library, {
  $embrelWake__deps: ['$handleException'],
  // Resumes the suspended program; its end (std::exit's ExitStatus) is the
  // runtime's to handle, as for any callback into the program.
  $embrelWake: function(wakeUp, value) {
    try {
      wakeUp(value);
    } catch (e) {
      handleException(e);
    }
  },

  embrel_page_available: function() {
    if (typeof document === 'undefined' || !Module['canvas'] || !Module['embrelPage']) return 0;
    // The screen is opaque: without alpha the browser composites it as it is.
    return Module['canvas'].getContext('2d', {alpha: false}) ? 1 : 0;
  },

  embrel_page_screen: function(acquired) {
    Module['embrelPage'].screen(!!acquired);
  },

  embrel_page_mode: function(width, height) {
    const canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    Module['embrelPage'].layout();
  },

  embrel_page_pointer: function(visible) {
    Module['embrelPage'].pointer(!!visible);
  },

  // The frame as the canvas takes it: an ImageData over the program's
  // memory, and the canvas's context.
  $embrelShown: {image: null, buffer: null, at: 0, context: null},

  embrel_page_show__deps: ['$embrelShown'],
  embrel_page_show: function(rgba, width, height) {
    const shown = embrelShown;
    // Made again only when the frame moves or changes size, or the memory's
    // buffer is replaced (it grows): a view of the old one would be empty.
    if (!shown.image || shown.buffer !== HEAPU8.buffer || shown.at !== rgba ||
        shown.image.width !== width || shown.image.height !== height) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      shown.image = new ImageData(pixels, width, height);
      shown.buffer = HEAPU8.buffer;
      shown.at = rgba;
      shown.context = Module['canvas'].getContext('2d');
    }
    shown.context.putImageData(shown.image, 0, 0);
    Module['embrelPage'].shown();
  },

  $embrelPace: {interval: 1000 / 60, last: 0},

  embrel_page_frame__deps: ['$Asyncify', '$embrelWake', '$embrelPace'],
  embrel_page_frame: function(ms) {
    Asyncify.handleSleep((wakeUp) => {
      const deadline = performance.now() + ms;
      const frame = () => {
        if (document.hidden) {
          // No frames while hidden: wait to be shown, then for a frame.
          document.addEventListener('visibilitychange', frame, {once: true});
          return;
        }
        // The page may hold the picture still (reduced motion) until asked to play.
        const held = Module['embrelPage'].held();
        if (held) {
          held.then(frame);
          return;
        }
        requestAnimationFrame((t) => {
          // The page's frame interval, learnt from its frame callbacks,
          // decides which frame lies closest to the deadline.
          const step = t - embrelPace.last;
          if (embrelPace.last > 0 && step > 2 && step < 100) {
            embrelPace.interval += (step - embrelPace.interval) / 8;
          }
          embrelPace.last = t;
          if (t + embrelPace.interval / 2 >= deadline) {
            embrelWake(wakeUp);
          } else {
            frame();
          }
        });
      };
      frame();
    });
  },

  embrel_page_take_key: function() {
    return Module['embrelPage'].takeKey();
  },

  $embrelBox: null,

  embrel_page_box_begin__deps: ['$embrelBox'],
  embrel_page_box_begin: function(caption) {
    embrelBox = {caption: UTF8ToString(caption), lines: [], buttons: []};
  },

  embrel_page_box_line__deps: ['$embrelBox'],
  embrel_page_box_line: function(text) {
    embrelBox.lines.push(UTF8ToString(text));
  },

  embrel_page_box_button__deps: ['$embrelBox'],
  embrel_page_box_button: function(id, text, isDefault) {
    embrelBox.buttons.push({id: id, text: UTF8ToString(text), isDefault: !!isDefault});
  },

  embrel_page_box_run__deps: ['$Asyncify', '$embrelWake', '$embrelBox'],
  embrel_page_box_run: function(cancelId) {
    return Asyncify.handleSleep((wakeUp) => {
      const box = embrelBox;
      embrelBox = null;
      box.cancelId = cancelId;
      Module['embrelPage'].showBox(box).then((id) => embrelWake(wakeUp, id));
    });
  },
});
