'use strict';
// The book's sound, with Web Audio. The book keeps its channels itself
// (platform/web/web_sound.h) and tells this of each start and stop, with the
// time on the page's clock at which the channel started; what a channel plays
// follows from that alone: the first pass from its start position, each
// further pass the whole sound, as many passes as asked.
//
// Sounds are the site's sounds/NAME.wav, listed with their lengths in
// sounds/index.json, fetched and decoded when first needed (or in the
// background after the first frame). A channel whose sound is still on its way,
// or started while the browser keeps audio locked (until the first touch), is
// started when it can be, as far in as it should be by then, or not at all if
// it would have ended.
class BookAudio {
  constructor(base) {
    this.base = base;
    this.sounds = {};
    this.rate = 0;
    this.context = null;
    this.buffers = new Map();  // name -> {promise, buffer}
    this.channels = new Map(); // channel -> {name, startMs, passes, atMs, source}
  }

  setIndex(index) {
    this.sounds = index && typeof index.sounds === 'object' ? index.sounds : {};
    this.rate = index && Number.isFinite(index.rate) ? index.rate : 0;
  }

  audioContext() {
    if (this.context) return this.context;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    // At the sounds' own rate their decoded copies take a fraction of the memory.
    try {
      this.context = this.rate > 0 ? new Context({ sampleRate: this.rate }) : new Context();
    } catch (e) {
      this.context = new Context();
    }
    return this.context;
  }

  running() {
    return this.context !== null && this.context.state === 'running';
  }

  // From a touch, a click or a key: browsers let sound start only then.
  unlock() {
    const c = this.audioContext();
    if (!c || c.state === 'running') return;
    // Some engines also want a sound started inside the gesture itself.
    const silence = c.createBufferSource();
    silence.buffer = c.createBuffer(1, 1, c.sampleRate);
    silence.connect(c.destination);
    silence.start(0);
    c.resume().then(() => {
      for (const ch of this.channels.keys()) this.begin(ch);
    }, () => {});
  }

  // Sounds asked for and not yet decoded.
  pending() {
    let n = 0;
    for (const b of this.buffers.values()) if (!b.settled) ++n;
    return n;
  }

  load(name) {
    let b = this.buffers.get(name);
    if (b) return b.promise;
    const entry = Object.prototype.hasOwnProperty.call(this.sounds, name) ? this.sounds[name] : null;
    const c = this.audioContext();
    b = { buffer: null, promise: null, settled: false };
    b.promise = !entry || !c ? Promise.resolve(null) : fetch(this.base + encodeURIComponent(entry.file))
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status + ' ' + r.statusText))))
      .then((data) => new Promise((resolve, reject) => c.decodeAudioData(data, resolve, reject)))
      .then((buffer) => (b.buffer = buffer), (e) => {
        console.warn('storybook: sound ' + name + ' did not load: ' + e);
        return null;
      })
      .finally(() => (b.settled = true));
    this.buffers.set(name, b);
    return b.promise;
  }

  // Every sound of the site, two at a time, in the background.
  loadAll() {
    const names = Object.keys(this.sounds);
    const next = () => {
      const name = names.shift();
      if (name !== undefined) this.load(name).then(next);
    };
    next();
    next();
  }

  start(ch, name, startMs, passes, atMs) {
    this.channels.set(ch, { name, startMs, passes, atMs, source: null });
    this.begin(ch);
  }

  begin(ch) {
    const rec = this.channels.get(ch);
    if (!rec || rec.source) return;
    const b = this.buffers.get(rec.name);
    if (!b || !b.buffer) {
      this.load(rec.name).then((buffer) => buffer && this.begin(ch));
      return;
    }
    if (!this.running()) return;
    const length = this.sounds[rec.name].length_ms;
    const elapsed = Math.max(0, performance.now() - rec.atMs);
    const firstPass = length - rec.startMs;
    const total = firstPass + (rec.passes - 1) * length;
    if (!(length > 0) || elapsed >= total) {
      this.channels.delete(ch);
      return;
    }
    const offset = elapsed < firstPass ? rec.startMs + elapsed : (elapsed - firstPass) % length;
    const left = total - elapsed;
    const c = this.context;
    const source = c.createBufferSource();
    source.buffer = b.buffer;
    // Looping starts each further pass over from the sound's beginning.
    source.loop = left > length - offset + 1;
    source.connect(c.destination);
    source.onended = () => {
      if (this.channels.get(ch) === rec) this.channels.delete(ch);
    };
    source.start(0, Math.min(offset / 1000, Math.max(0, b.buffer.duration - 0.001)));
    if (source.loop) source.stop(c.currentTime + left / 1000);
    rec.source = source;
  }

  stop(ch) {
    const rec = this.channels.get(ch);
    if (!rec) return;
    this.channels.delete(ch);
    if (rec.source) {
      try {
        rec.source.stop();
      } catch (e) {
        // It had ended already.
      }
    }
  }

  // What the page's test interface shows: the context's state and what sounds.
  state() {
    const sounding = [];
    for (const [ch, rec] of this.channels) if (rec.source) sounding.push(ch + ' ' + rec.name);
    return { context: this.context ? this.context.state : 'none', channels: this.channels.size, sounding };
  }
}
