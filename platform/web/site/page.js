'use strict';
// The page around the book (platform/web/main.cpp is the book's side). It
// fetches the lists of drawings and sounds, hands the book what it needs to
// start (platform/web/page_handover.h), then passes on the page's events:
// pointers (mouse, touch and pen alike) on the canvas, Escape as the Back key,
// the page hidden or shown and the window's focus, the canvas's size. It also
// keeps the store's files in localStorage, shows the book's web pages in
// frames over the stage, and opens outside addresses in a new tab.
//
// The page's address may carry ?scene=NAME (start there, as the desktop's
// --scene), ?seed=N, ?lang=CODE[,CODE...] and ?everyframe (a benchmark's).
//
// window.storybook is the page's test interface (README, "The book in a
// browser"): ready(), status(), clip(path), watch(path), watched(),
// locate(path), trace(from),
// traceLength(), stats(), resetStats(), store(name, key), setStore(name, key,
// value), sound().
const Storybook = (() => {
  const canvas = document.getElementById('stage');
  const message = document.getElementById('message');
  const query = new URLSearchParams(location.search);
  const renderer = new StageRenderer(canvas, 'art/');
  const audio = new BookAudio('sounds/');
  const STORE_PREFIX = 'storybook/store/';
  let app = 0;  // the book's handle, once it runs
  let soundIndex = null;

  function say(text) {
    message.textContent = text;
    message.hidden = !text;
  }

  const storage = {
    warned: false,
    save(name, text) {
      try {
        localStorage.setItem(STORE_PREFIX + name, text);
      } catch (e) {
        if (!this.warned) console.warn('storybook: the browser keeps nothing for this page (' + e + ')');
        this.warned = true;
      }
    },
    all() {
      const files = {};
      try {
        for (let i = 0; i < localStorage.length; ++i) {
          const key = localStorage.key(i);
          if (key && key.startsWith(STORE_PREFIX)) files[key.slice(STORE_PREFIX.length)] = localStorage.getItem(key);
        }
      } catch (e) {
        console.warn('storybook: the browser\'s storage cannot be read (' + e + ')');
      }
      return files;
    },
  };

  function webAddress(url) {
    try {
      const u = new URL(url);
      return u.protocol === 'http:' || u.protocol === 'https:';
    } catch (e) {
      return false;
    }
  }

  // The book's web views: frames over the stage, each with a close button.
  const frames = {
    shown: new Map(),
    get(id) {
      let f = this.shown.get(id);
      if (f) return f;
      const frame = document.createElement('iframe');
      frame.className = 'book-frame';
      // The page may run and open new windows, never take over the book's own.
      frame.setAttribute('sandbox', 'allow-scripts allow-same-origin allow-forms allow-popups allow-popups-to-escape-sandbox');
      frame.setAttribute('referrerpolicy', 'no-referrer');
      // Whether the reader clicked, tapped or pressed a key in the page shown
      // since it loaded: the book hands a move to the browser only after one,
      // never for a page that sends itself elsewhere.
      let clicked = false;
      const heardReader = () => { clicked = true; };
      frame.addEventListener('load', () => {
        const byReader = clicked;
        clicked = false;
        let where = '';
        try {
          where = frame.contentWindow.location.href;  // only a page of the book's own site tells
          for (const kind of ['click', 'keydown'])
            frame.contentDocument.addEventListener(kind, heardReader, { capture: true });
        } catch (e) {
          where = '';
        }
        if (!app || !frame.src) return;
        if (where === 'about:blank') return;
        Module.ccall('sb_frame_loaded', null, ['number', 'number', 'string', 'number'], [app, id, where, byReader ? 1 : 0]);
      });
      const close = document.createElement('button');
      close.className = 'book-frame-close';
      close.type = 'button';
      close.setAttribute('aria-label', 'Close');
      close.textContent = '\u00d7';
      close.addEventListener('click', () => app && Module._sb_frame_close(app));
      document.body.append(frame, close);
      f = { frame, close };
      this.shown.set(id, f);
      return f;
    },
    place(id, x, y, w, h) {
      const { frame, close } = this.get(id);
      Object.assign(frame.style, { left: x + 'px', top: y + 'px', width: w + 'px', height: h + 'px' });
      Object.assign(close.style, { left: (x + w - 56) + 'px', top: (y + 12) + 'px' });
    },
    load(id, url) {
      if (webAddress(url)) this.get(id).frame.src = url;
    },
    remove(id) {
      const f = this.shown.get(id);
      if (!f) return;
      f.frame.remove();
      f.close.remove();
      this.shown.delete(id);
      canvas.focus();
    },
    openTab(url) {
      if (webAddress(url)) window.open(url, '_blank', 'noopener,noreferrer');
    },
  };

  function handoverText() {
    const options = {};
    for (const name of ['scene', 'seed', 'lang']) if (query.has(name)) options[name] = query.get(name);
    if (query.has('everyframe')) options.everyframe = true;
    return JSON.stringify({
      browser: {
        languages: Array.from(navigator.languages || [navigator.language || '']),
        cssWidth: canvas.clientWidth || window.innerWidth,
        cssHeight: canvas.clientHeight || window.innerHeight,
        devicePixelRatio: window.devicePixelRatio || 1,
        coarsePointer: window.matchMedia('(pointer: coarse)').matches,
        userAgent: navigator.userAgent,
        maxTouchPoints: navigator.maxTouchPoints || 0,
      },
      sounds: soundIndex,
      store: storage.all(),
      options,
      siteRoot: (document.querySelector('meta[name="storybook-site-root"]') || { content: '' }).content,
    });
  }

  function resize() {
    if (!app) return;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio)), h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    Module._sb_resize(app, w, h, canvas.clientWidth / w);
  }

  // Focus moved into a web page's frame is still the book's.
  let focused = true;
  function life() {
    if (app) Module._sb_lifecycle(app, focused ? 1 : 0, document.visibilityState === 'hidden' ? 0 : 1);
  }
  function blurred() {
    setTimeout(() => {
      const inFrame = document.activeElement && document.activeElement.tagName === 'IFRAME';
      focused = inFrame || document.hasFocus();
      life();
    }, 0);
  }

  function listen() {
    const pointer = (phase) => (e) => {
      if (!app) return;
      if (e.pointerType === 'mouse' && phase === 0 && e.button !== 0) return;
      e.preventDefault();
      if (phase === 0) canvas.setPointerCapture(e.pointerId);
      const box = canvas.getBoundingClientRect();
      Module._sb_pointer(app, phase, e.pointerId, e.clientX - box.left, e.clientY - box.top, e.timeStamp);
    };
    canvas.addEventListener('pointerdown', pointer(0));
    canvas.addEventListener('pointermove', pointer(1));
    canvas.addEventListener('pointerup', pointer(2));
    canvas.addEventListener('pointercancel', pointer(3));
    // Older touch engines scroll, zoom or show menus unless told not to.
    for (const type of ['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'contextmenu'])
      canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });
    window.addEventListener('keydown', (e) => {
      if (app && !e.repeat && (e.key === 'Escape' || e.key === 'BrowserBack' || e.key === 'GoBack')) {
        e.preventDefault();
        Module._sb_key_back(app);
      }
    });
    window.addEventListener('resize', resize);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
    document.addEventListener('visibilitychange', life);
    window.addEventListener('pagehide', () => {
      if (app) Module._sb_lifecycle(app, focused ? 1 : 0, 0);
    });
    window.addEventListener('pageshow', life);
    window.addEventListener('blur', blurred);
    window.addEventListener('focus', () => {
      focused = true;
      life();
    });
    // Browsers let sound start only from a gesture.
    for (const type of ['pointerdown', 'touchend', 'keydown', 'click'])
      window.addEventListener(type, () => audio.unlock(), { capture: true });
  }

  function started(handle, status, text) {
    if (status !== 0) {
      say('The book cannot open: ' + text + '.');
      return;
    }
    app = handle;
    renderer.filter = {
      reach: (layer) => Module._sb_layer_reach(app, layer),
      apply: (layer, pixels) => {
        const size = pixels.data.length, at = Module._malloc(size);
        Module.HEAPU8.set(pixels.data, at);
        Module._sb_filter_layer(app, layer, at, pixels.width, pixels.height);
        pixels.data.set(Module.HEAPU8.subarray(at, at + size));
        Module._free(at);
      },
    };
    renderer.onFirstFrame = () => {
      say('');
      // The rest of the book comes in behind the first frame.
      setTimeout(() => {
        renderer.fetchAll();
        audio.loadAll();
      }, 0);
    };
    listen();
    resize();
    canvas.tabIndex = 0;
    canvas.focus();
  }

  function fetchJson(url) {
    return fetch(url).then((r) => (r.ok ? r.json() : Promise.reject(new Error(url + ': ' + r.status))));
  }

  // Before the book's main() runs: the lists of drawings and sounds.
  function prepare() {
    Module.addRunDependency('lists');
    Promise.all([fetchJson('art/index.json'), fetchJson('sounds/index.json').catch((e) => {
      console.warn('storybook: no sounds (' + e + ')');
      return null;
    })]).then(([art, sounds]) => {
      renderer.setIndex(art);
      audio.setIndex(sounds);
      soundIndex = sounds;
      Module.removeRunDependency('lists');
    }, (e) => say('The book cannot open: ' + e.message + '.'));
  }

  const call = (name, ...args) => (app ? JSON.parse(Module.ccall(name, 'string', ['number', ...args.map((a) => typeof a)], [app, ...args])) : null);
  window.storybook = {
    ready: () => app !== 0 && renderer.onFirstFrame === null,
    status: () => call('sb_status'),
    locate: (path) => call('sb_locate', String(path)),
    clip: (path) => call('sb_clip', String(path)),
    watch: (path) => app && Module.ccall('sb_watch', null, ['number', 'string'], [app, String(path)]),
    watched: () => call('sb_watched'),
    stats: () => Object.assign(call('sb_stats'), {
      canvas: [canvas.width, canvas.height], devicePixelRatio: window.devicePixelRatio, rasterized: renderer.rasterized,
      loading: { drawings: renderer.pending(), sounds: audio.pending() },
    }),
    resetStats: () => app && Module._sb_reset_stats(app),
    trace: (from = 0) => (app ? Module.ccall('sb_trace', 'string', ['number', 'number'], [app, from]).split('\n').filter((l) => l) : []),
    traceLength: () => (app ? Module._sb_trace_written(app) : 0),
    store: (name, key) => call('sb_store_get', String(name), String(key)),
    setStore: (name, key, value) => app && Module.ccall('sb_store_set', null, ['number', 'string', 'string', 'number'], [app, String(name), String(key), Number(value)]),
    sound: () => audio.state(),
  };

  return { renderer, audio, frames, storage, handoverText, started, prepare };
})();

var Module = {
  canvas: document.getElementById('stage'),
  preRun: [Storybook.prepare],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
