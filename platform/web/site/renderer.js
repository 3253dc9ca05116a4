'use strict';
// Draws the book's frames on the page's canvas (a 2D context): the command
// lists of platform/web/draw_list.h, one per frame, in depth order.
//
// Drawings are the site's art/NAME.svg (or .png), listed with their local space
// in art/index.json. The browser draws an SVG itself, once per raster scale a
// command asks for, into a canvas of its own (a raster); a frame then only
// copies rasters, each through its command's matrix and alpha. An upright
// raster drawn at its own size lands on whole pixels, so it stays crisp.
// Colour transforms other than alpha are applied to a copy of the raster
// (kept for the few last used), filters by the book's own code on a layer read
// back from the canvas (the desktop's filters, through the page's `filter` hook).
//
// Drawings are fetched when a frame or the look-ahead first names them, a few
// at a time. A frame draws what is there and returns how many of its drawings
// are still on their way; the book holds the story until they arrive. Between
// frames the look-ahead's drawings are rasterized while the frame's time allows,
// and rasters unused for long go once they hold more than the budget.
class StageRenderer {
  constructor(canvas, base) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.base = base;
    this.index = {};
    this.byName = new Map();
    this.names = [];
    this.fetching = 0;
    this.waiting = [];
    this.later = [];
    this.frameNumber = 0;
    this.rasterPixels = 0;
    this.layers = [];
    this.filter = null;  // (layer, reach?) hooks, set by the page
    this.rasterized = 0;
    this.onFirstFrame = null;
  }

  static get STRIDE() { return 21; }
  // Rasters share a budget of pixels (4 bytes each); a phone's browser allows
  // far less canvas memory than a desktop's.
  static get BUDGET_PIXELS() { return 48e6; }
  static get MAX_RASTER_PIXELS() { return 16e6; }
  static get FETCHES_AT_ONCE() { return 6; }
  // Rasterizing ahead stops once a frame has taken this long.
  static get IDLE_UNTIL_MS() { return 8; }
  // A raster not used for this many frames may go when the budget is full.
  static get KEEP_FRAMES() { return 120; }

  setIndex(index) {
    this.index = index && typeof index.drawings === 'object' ? index.drawings : {};
  }

  nameDrawing(i, name) {
    let d = this.byName.get(name);
    if (!d) {
      const entry = Object.prototype.hasOwnProperty.call(this.index, name) ? this.index[name] : null;
      d = { name, entry, image: null, state: entry ? 'idle' : 'missing', rasters: new Map() };
      this.byName.set(name, d);
    }
    this.names[i] = d;
  }

  // What a frame or its look-ahead asks for goes before the background's.
  fetch(d, background = false) {
    if (d.state === 'idle') {
      d.state = 'queued';
      (background ? this.later : this.waiting).push(d);
    } else if (d.state === 'queued' && !background && !this.waiting.includes(d)) {
      this.waiting.push(d);
    } else {
      return;
    }
    this.pump();
  }

  pump() {
    while (this.fetching < StageRenderer.FETCHES_AT_ONCE && (this.waiting.length || this.later.length)) {
      const d = this.waiting.length ? this.waiting.shift() : this.later.shift();
      if (d.state !== 'queued') continue;
      d.state = 'loading';
      ++this.fetching;
      const image = new Image();
      image.decoding = 'async';
      const done = (ok) => {
        --this.fetching;
        d.state = ok ? 'ready' : 'missing';
        if (ok) d.image = image;
        else console.warn('storybook: drawing ' + d.name + ' did not load');
        this.pump();
      };
      image.onload = () => (image.decode ? image.decode() : Promise.resolve()).then(() => done(true), () => done(true));
      image.onerror = () => done(false);
      image.src = this.base + encodeURIComponent(d.entry.file);
    }
  }

  // Drawings asked for and not yet in.
  pending() {
    return this.fetching + this.waiting.length + this.later.length;
  }

  // Every drawing of the site, fetched in the background (after the first frame).
  fetchAll() {
    for (const name of Object.keys(this.index)) {
      if (!this.byName.has(name)) this.nameDrawing(this.names.length, name);
      this.fetch(this.byName.get(name), true);
    }
  }

  // The raster of an SVG at scale k (device pixels per unit of its space).
  raster(d, k) {
    let r = d.rasters.get(k);
    if (r) {
      r.used = this.frameNumber;
      return r;
    }
    const [, , sw, sh] = d.entry.space;
    let scale = k;
    if (sw * sh * scale * scale > StageRenderer.MAX_RASTER_PIXELS) scale = Math.sqrt(StageRenderer.MAX_RASTER_PIXELS / (sw * sh));
    const width = Math.max(1, Math.ceil(sw * scale)), height = Math.max(1, Math.ceil(sh * scale));
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').drawImage(d.image, 0, 0, sw * scale, sh * scale);
    r = { canvas, scale, used: this.frameNumber, pixels: width * height, tints: new Map() };
    d.rasters.set(k, r);
    this.rasterPixels += r.pixels;
    ++this.rasterized;
    return r;
  }

  // A copy of the raster with the colour transform's red, green and blue applied.
  tinted(r, c, o) {
    const key = c[0] + ',' + c[1] + ',' + c[2] + ',' + o[0] + ',' + o[1] + ',' + o[2];
    let t = r.tints.get(key);
    if (t) return t;
    t = document.createElement('canvas');
    t.width = r.canvas.width;
    t.height = r.canvas.height;
    const g = t.getContext('2d');
    g.drawImage(r.canvas, 0, 0);
    const pixels = g.getImageData(0, 0, t.width, t.height);
    const p = pixels.data;
    for (let i = 0; i < p.length; i += 4) {
      if (p[i + 3] === 0) continue;
      p[i] = p[i] * c[0] + o[0];
      p[i + 1] = p[i + 1] * c[1] + o[1];
      p[i + 2] = p[i + 2] * c[2] + o[2];
    }
    g.putImageData(pixels, 0, 0);
    if (r.tints.size >= 4) r.tints.delete(r.tints.keys().next().value);
    r.tints.set(key, t);
    return t;
  }

  layer(depth) {
    let l = this.layers[depth];
    if (!l) l = this.layers[depth] = { canvas: document.createElement('canvas'), box: null, parent: null };
    if (l.canvas.width !== this.canvas.width || l.canvas.height !== this.canvas.height) {
      l.canvas.width = this.canvas.width;
      l.canvas.height = this.canvas.height;
    }
    return l;
  }

  // Draws a frame; returns how many of its drawings are not there yet.
  draw(commands, wanted) {
    const started = performance.now();
    ++this.frameNumber;
    const S = StageRenderer.STRIDE;
    let g = this.context;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = '#000';
    g.fillRect(0, 0, this.canvas.width, this.canvas.height);
    let missing = 0;
    const open = [];  // the layers being drawn into, innermost last
    for (let i = 0; i < commands.length; i += S) {
      const kind = commands[i];
      if (kind === 1) {
        const l = this.layer(open.length);
        l.box = null;
        l.parent = g;
        open.push(l);
        g = l.canvas.getContext('2d');
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.clearRect(0, 0, l.canvas.width, l.canvas.height);
        continue;
      }
      if (kind === 2) {
        const l = open.pop();
        g = l.parent;
        this.closeLayer(l, commands[i + 1], g, open.length ? open[open.length - 1] : null);
        continue;
      }
      const d = this.names[commands[i + 1]];
      if (!d || d.state === 'missing') continue;
      if (d.state !== 'ready') {
        this.fetch(d);
        ++missing;
        continue;
      }
      const box = this.drawArt(g, d, commands, i);
      if (box && open.length) {
        const l = open[open.length - 1];
        l.box = l.box ? unite(l.box, box) : box;
      }
    }
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    this.ahead(wanted, started);
    this.evict();
    if (missing === 0 && this.onFirstFrame) {
      const first = this.onFirstFrame;
      this.onFirstFrame = null;
      first();
    }
    return missing;
  }

  // One art command; returns the device-pixel box it covered.
  drawArt(g, d, m, i) {
    const alpha = Math.min(1, m[i + 11] + m[i + 15] / 255);
    if (!(alpha > 0)) return null;
    const a = m[i + 2], b = m[i + 3], c = m[i + 4], dd = m[i + 5], tx = m[i + 6], ty = m[i + 7];
    let source, x0, y0, w, h, unit;
    if (d.entry.format === 'png') {
      const nw = d.image.naturalWidth, nh = d.image.naturalHeight;
      const bw = m[i + 18], bh = m[i + 19];
      // Stretched over its art span's bounds, else one pixel per unit from (0, 0).
      [x0, y0, w, h] = bw > 0 && bh > 0 ? [m[i + 16], m[i + 17], bw, bh] : [0, 0, nw, nh];
      source = { canvas: d.image, tints: d.tints || (d.tints = new Map()) };
      unit = [w / nw, h / nh];
    } else {
      const r = this.raster(d, m[i + 20]);
      [x0, y0] = d.entry.space;
      w = r.canvas.width / r.scale;
      h = r.canvas.height / r.scale;
      source = r;
      unit = [1 / r.scale, 1 / r.scale];
    }
    const rm = m[i + 8], gm = m[i + 9], bm = m[i + 10], ro = m[i + 12], go = m[i + 13], bo = m[i + 14];
    const image = rm === 1 && gm === 1 && bm === 1 && ro === 0 && go === 0 && bo === 0
      ? source.canvas : this.tinted(source, [rm, gm, bm], [ro, go, bo]);
    // Image pixel (u, v) is local (x0 + u * unit, y0 + v * unit).
    let ea = a * unit[0], eb = b * unit[0], ec = c * unit[1], ed = dd * unit[1];
    let ex = a * x0 + c * y0 + tx, ey = b * x0 + dd * y0 + ty;
    if (b === 0 && c === 0 && Math.abs(ea - 1) < 1e-3 && Math.abs(ed - 1) < 1e-3) {
      ea = ed = 1;
      ex = Math.round(ex);
      ey = Math.round(ey);
    }
    g.setTransform(ea, eb, ec, ed, ex, ey);
    g.globalAlpha = alpha;
    g.drawImage(image, 0, 0);
    const iw = image.width, ih = image.height;
    const xs = [ex, ex + ea * iw, ex + ec * ih, ex + ea * iw + ec * ih];
    const ys = [ey, ey + eb * iw, ey + ed * ih, ey + eb * iw + ed * ih];
    return [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
  }

  // A filtered clip's layer, filtered where it drew (widened by the filters'
  // reach) and laid over what lies beneath.
  closeLayer(l, index, parent, outer) {
    if (!l.box || !this.filter) return;
    const reach = this.filter.reach(index) + 1;
    const x0 = Math.max(0, Math.floor(l.box[0]) - reach), y0 = Math.max(0, Math.floor(l.box[1]) - reach);
    const x1 = Math.min(l.canvas.width, Math.ceil(l.box[2]) + reach);
    const y1 = Math.min(l.canvas.height, Math.ceil(l.box[3]) + reach);
    if (x1 <= x0 || y1 <= y0) return;
    const g = l.canvas.getContext('2d');
    const pixels = g.getImageData(x0, y0, x1 - x0, y1 - y0);
    this.filter.apply(index, pixels);
    g.putImageData(pixels, x0, y0);
    parent.setTransform(1, 0, 0, 1, 0, 0);
    parent.globalAlpha = 1;
    parent.drawImage(l.canvas, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
    if (outer) outer.box = outer.box ? unite(outer.box, [x0, y0, x1, y1]) : [x0, y0, x1, y1];
  }

  // The look-ahead: fetched now, rasterized while this frame's time allows.
  ahead(wanted, started) {
    for (let i = 0; i < wanted.length; i += 2) {
      const d = this.names[wanted[i]];
      if (!d || d.state === 'missing') continue;
      if (d.state !== 'ready') {
        this.fetch(d);
        continue;
      }
      if (d.entry.format === 'png' || d.rasters.has(wanted[i + 1])) continue;
      if (performance.now() - started > StageRenderer.IDLE_UNTIL_MS) continue;
      this.raster(d, wanted[i + 1]);
    }
  }

  evict() {
    if (this.rasterPixels <= StageRenderer.BUDGET_PIXELS) return;
    const old = [];
    for (const d of this.byName.values())
      for (const [k, r] of d.rasters)
        if (this.frameNumber - r.used > StageRenderer.KEEP_FRAMES) old.push([r.used, d, k, r]);
    old.sort((p, q) => p[0] - q[0]);
    for (const [, d, k, r] of old) {
      if (this.rasterPixels <= StageRenderer.BUDGET_PIXELS) break;
      d.rasters.delete(k);
      this.rasterPixels -= r.pixels;
    }
  }
}

function unite(p, q) {
  return [Math.min(p[0], q[0]), Math.min(p[1], q[1]), Math.max(p[2], q[2]), Math.max(p[3], q[3])];
}
