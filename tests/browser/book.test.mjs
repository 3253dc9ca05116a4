// The book in a real browser: Debian's Chromium, headless, driven by
// playwright-core (its own browser download is never used), at a tablet's size
// with touch: 1024 x 768 CSS pixels at two device pixels each, 2048 x 1536.
//
//   node tests/browser/book.test.mjs SITE_DIR [REPORT_FILE]
//
// SITE_DIR is make web's site (build-web/site). It reads the book from the
// cover through the intro into chapter 1 by touch, checks what the page's trace
// says the book did, hides and shows the page, reloads it with a store value
// written, and measures frames in the intro, whose backdrop slides every frame.
// Exit status 0 when every check holds, 1 when one fails, 77 (skipped) when
// there is nothing to test with: no site, no Chromium on PATH (or in
// $STORYBOOK_CHROMIUM), no playwright-core (npm ci here). The outcome, the
// measurements and any reason for skipping go to standard output and to
// REPORT_FILE (default: the site's folder's parent, browser-test.txt).
// Screenshots go next to the report, in screenshots/.
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { delimiter, dirname, extname, join, normalize, resolve } from 'node:path';

const SKIP = 77;
const site = resolve(process.argv[2] || 'build-web/site');
const reportFile = resolve(process.argv[3] || join(dirname(site), 'browser-test.txt'));
const shots = join(dirname(reportFile), 'screenshots');
const lines = [];

function report(line) {
  lines.push(line);
  console.log(line);
  mkdirSync(dirname(reportFile), { recursive: true });
  writeFileSync(reportFile, lines.map((l) => 'browser test: ' + l).join('\n') + '\n');
}

function finish(status, line) {
  report(line);
  process.exit(status);
}

function findChromium() {
  if (process.env.STORYBOOK_CHROMIUM) return existsSync(process.env.STORYBOOK_CHROMIUM) ? process.env.STORYBOOK_CHROMIUM : null;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser']) {
      const file = join(dir, name);
      if (dir && existsSync(file)) return file;
    }
  return null;
}

if (!existsSync(join(site, 'index.html')) || !existsSync(join(site, 'storybook.wasm')))
  finish(SKIP, `skipped: no web build in ${site} (make web; it needs Emscripten, which scripts/install-deps.sh installs)`);
const chromiumPath = findChromium();
if (!chromiumPath) finish(SKIP, 'skipped: no chromium on PATH, or $STORYBOOK_CHROMIUM names no file (scripts/install-deps.sh installs Debian\'s)');
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch (e) {
  finish(SKIP, 'skipped: no playwright-core (npm ci in tests/browser; make test does it)');
}

// --- the site, served from this process on a free port of 127.0.0.1
const types = { '.html': 'text/html', '.js': 'text/javascript', '.json': 'application/json', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.wav': 'audio/wav', '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^([/\\])+/, '');
  const file = join(site, path || 'index.html');
  if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${server.address().port}/`;

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  report((ok ? 'ok: ' : 'FAILED: ') + what);
  return ok;
}

async function until(page, what, fn, arg, timeout = 60000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 50 });
    return true;
  } catch (e) {
    return check(false, `${what} (waited ${timeout / 1000} s; the book was at ${JSON.stringify(await page.evaluate(() => storybook.status()))})`);
  }
}

const traceFrom = (page, from) => page.evaluate((n) => storybook.trace(n), from);
const traceLength = (page) => page.evaluate(() => storybook.traceLength());

async function tapOn(page, path) {
  const at = await page.evaluate((p) => storybook.locate(p), path);
  if (!at) return check(false, `${path} is on the stage to be tapped`);
  await page.touchscreen.tap(at.x, at.y);
  return true;
}

// A finger drawn across a clip, as a child's quick swipe: touch events
// through the browser, so they arrive as pointer events like real ones.
async function swipeOn(page, cdp, path, dx) {
  const at = await page.evaluate((p) => storybook.locate(p), path);
  if (!at) return check(false, `${path} is on the stage to be swiped`);
  // No waiting between the moves: a busy machine must not make the stroke too slow for a swipe.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
  for (let i = 1; i <= 4; ++i)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: at.x + (dx * i) / 4, y: at.y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return true;
}

async function setVisible(page, visible) {
  await page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (v ? 'visible' : 'hidden') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => !v });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
}

function fmt(s) {
  return `median ${s.median.toFixed(1)}, p95 ${s.p95.toFixed(1)}, p99 ${s.p99.toFixed(1)}, max ${s.max.toFixed(1)} ms (${s.count} frames)`;
}

function siteSize() {
  const sizes = {};
  for (const [part, dir] of [['program', site], ['art', join(site, 'art')], ['sounds', join(site, 'sounds')]])
    sizes[part] = readdirSync(dir).map((f) => join(dir, f)).filter((f) => statSync(f).isFile()).reduce((n, f) => n + statSync(f).size, 0);
  return sizes;
}

mkdirSync(shots, { recursive: true });
const browser = await chromium.launch({
  executablePath: chromiumPath,
  // Nothing of Chromium's own reaches out to the network. (As root Chromium needs
  // --no-sandbox, which Playwright passes by itself.)
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required'],
});
const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
const errors = [];
try {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);

  // --- the cover
  const opened = Date.now();
  await page.goto(origin);
  if (!(await until(page, 'the cover shows its first frame', () => window.storybook && storybook.ready(), null, 30000)))
    throw new Error('the book did not start');
  const first = await page.evaluate(() => storybook.stats());
  const loaded = await page.evaluate((by) => performance.getEntriesByType('resource')
    .filter((e) => e.responseEnd <= by).reduce((n, e) => n + (e.encodedBodySize || 0), 0), first.firstFrameMs);
  report(`first frame ${first.firstFrameMs.toFixed(0)} ms after the page was asked for (${Date.now() - opened} ms here), ` +
    `${(loaded / 1e6).toFixed(2)} MB fetched by then; canvas ${first.canvas.join(' x ')} at ${first.devicePixelRatio} device pixels a CSS pixel`);
  const sizes = siteSize();
  report(`site ${((sizes.program + sizes.art + sizes.sounds) / 1e6).toFixed(1)} MB: page and program ${(sizes.program / 1e6).toFixed(2)} MB, ` +
    `drawings ${(sizes.art / 1e6).toFixed(1)} MB, sounds ${(sizes.sounds / 1e6).toFixed(1)} MB`);

  await until(page, 'the cover reaches its main page', () => {
    const t = storybook.status().transizione;
    return t && t.frame >= 415 && !t.playing;
  });
  const cover = await page.screenshot({ path: join(shots, 'web-cover.png') });
  const variety = await page.evaluate(() => {
    const c = document.getElementById('stage');
    const g = document.createElement('canvas').getContext('2d');
    g.canvas.width = 64;
    g.canvas.height = 48;
    g.drawImage(c, 0, 0, 64, 48);
    const p = g.getImageData(0, 0, 64, 48).data;
    const colours = new Set();
    for (let i = 0; i < p.length; i += 4) colours.add((p[i] >> 4) * 256 + (p[i + 1] >> 4) * 16 + (p[i + 2] >> 4));
    return colours.size;
  });
  check(cover.length > 100000 && variety > 40, `the cover is drawn, not blank (a ${(cover.length / 1e3).toFixed(0)} kB screenshot, ${variety} colours in a 64 x 48 sample)`);
  const title = await page.title();
  check(title === 'Big Cat and Little Cat', `the page is called by the book's title in the reader's language (${title})`);

  // --- a tap on start: the intro, then chapter 1
  let mark = await traceLength(page);
  await tapOn(page, 'transizione.btn_start');
  await until(page, 'a tap on the start button reaches the intro', () => storybook.status().scene === '00_INTRO', null, 20000);
  const unlocked = await page.evaluate(() => storybook.sound().context);
  check(unlocked === 'running', `the first touch unlocked sound (Web Audio ${unlocked})`);
  // The cats walk in from beyond the left edge.
  await until(page, 'the big cat walks into the picture', () => {
    const at = storybook.locate('transizione.B_GATTONE');
    return at && at.x > 100 && at.x < 900;
  });
  mark = await traceLength(page);
  await tapOn(page, 'transizione.B_GATTONE');
  await page.waitForTimeout(400);
  const reaction = (await traceFrom(page, mark)).filter((l) => / sound play GATTONE/.test(l));
  check(reaction.length > 0, `a tap on the big cat plays its reaction (${reaction[0] || 'no sound in the trace'})`);

  // The intro's backdrop slides every frame: frames measured in the page.
  await page.evaluate(() => storybook.resetStats());
  await page.waitForTimeout(3000);
  const intro = await page.evaluate(() => storybook.stats());
  await page.screenshot({ path: join(shots, 'web-intro.png') });
  report(`intro at 30 ticks a second: frame interval ${fmt(intro.interval)}; work per drawn frame ${fmt(intro.work)}`);

  await until(page, 'the intro leads into chapter 1', () => storybook.status().scene === '01_SC01_MURETTO', null, 30000);
  await until(page, 'chapter 1 waits for the child', () => {
    const l = storybook.status().livello;
    return l && !l.playing && storybook.status().inputMode === 'gestures';
  });
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(shots, 'web-chapter1.png') });
  // Its reaction lasts a few ticks: the book notes every label it shows.
  await page.evaluate(() => storybook.watch('livello.S_GATTINO'));
  await swipeOn(page, cdp, 'livello.S_GATTINO', 120);
  await page.waitForFunction(() => storybook.watched()['livello.S_GATTINO'].length > 2, null, { timeout: 5000 }).catch(() => {});
  const labels = await page.evaluate(() => storybook.watched()['livello.S_GATTINO']);
  check(labels.includes('S_swipe_dx'), `a swipe to the right on the kitten makes it react (labels: ${labels.join(', ')})`);

  // --- the page hidden and shown again
  await until(page, 'the chapter\'s ambient sound plays', () => storybook.sound().sounding.some((s) => / AMBIENTEESTERNO$/.test(s)), null, 10000);
  await page.waitForTimeout(500);
  mark = await traceLength(page);
  await setVisible(page, false);
  const hidden = await traceFrom(page, mark);
  const silent = await page.evaluate(() => storybook.sound().sounding.length);
  check(hidden.some((l) => / app deactivate$/.test(l)) && hidden.some((l) => / sound stopall$/.test(l)) && silent === 0,
    `hiding the page deactivates the book at once and silences it (${hidden.length} trace lines, ${silent} sounding)`);
  await page.waitForTimeout(1000);
  mark = await traceLength(page);
  await setVisible(page, true);
  await page.waitForFunction((n) => storybook.trace(n).some((l) => / sound play AMBIENTEESTERNO /.test(l)), mark,
    { timeout: 5000 }).catch(() => {});
  const shown = await traceFrom(page, mark);
  const resumed = shown.find((l) => / sound play AMBIENTEESTERNO from=[1-9]/.test(l));
  check(shown.some((l) => / app activate$/.test(l)) && resumed !== undefined,
    `showing it again activates the book and the track plays on from where it was (${resumed || 'no resumed track in the trace'})`);
  await page.waitForFunction(() => storybook.sound().sounding.some((s) => / AMBIENTEESTERNO$/.test(s)), null, { timeout: 5000 })
    .catch(() => {});
  const sounding = await page.evaluate(() => storybook.sound().sounding);
  check(sounding.some((s) => / AMBIENTEESTERNO$/.test(s)), `and it sounds again (${sounding.join(', ') || 'nothing'})`);

  // --- the store through a reload
  mark = await traceLength(page);
  await page.evaluate(() => storybook.setStore('Finali_scene', 'finali', 3));
  const wrote = (await traceFrom(page, mark)).find((l) => / store write Finali_scene finali=3$/.test(l));
  check(wrote !== undefined, `the store is written the book's way (${wrote || 'no store write in the trace'})`);
  await page.reload();
  await until(page, 'the book starts again after a reload', () => window.storybook && storybook.ready(), null, 30000);
  const kept = await page.evaluate(() => storybook.store('Finali_scene', 'finali'));
  check(kept === 3, `a reload keeps the store (finali = ${kept})`);

  // --- a web page: a frame over the stage, and its close button as the Back key
  await page.goto(origin + '?scene=CREDITS');
  await until(page, 'the credits page opens', () => window.storybook && storybook.ready() && document.querySelector('iframe.book-frame'), null, 30000);
  const frame = await page.evaluate(() => {
    const f = document.querySelector('iframe.book-frame');
    return { src: f.src, width: f.getBoundingClientRect().width, sandbox: f.getAttribute('sandbox') };
  });
  check(/^https:\/\/.*\/credits\//.test(frame.src) && frame.width === 1024 && !/allow-top-navigation/.test(frame.sandbox),
    `the credits page shows over the whole screen, unable to take over the book (${frame.src}, ${frame.width} CSS pixels wide)`);
  mark = await traceLength(page);
  await page.tap('.book-frame-close');
  await until(page, 'the close button leads back to the cover', () => storybook.status().scene === 'COPERTINA', null, 10000);
  const closed = await traceFrom(page, mark);
  check(closed.some((l) => / key back$/.test(l)) && closed.some((l) => / web close$/.test(l)) &&
    (await page.evaluate(() => document.querySelectorAll('iframe').length)) === 0,
    'the close button is the Back key: the page goes and the cover comes back');

  // --- 60 frames a second: the intro's sliding backdrop drawn on every animation frame
  await page.goto(origin + '?scene=00_INTRO&everyframe');
  await until(page, 'the intro opens by itself', () => window.storybook && storybook.ready(), null, 30000);
  // Measured once the rest of the book has come in behind the first frame.
  await until(page, 'the drawings and sounds come in', () => {
    const l = storybook.stats().loading;
    return l.drawings === 0 && l.sounds === 0;
  }, null, 60000);
  await page.evaluate(() => storybook.resetStats());
  await page.waitForTimeout(4000);
  const bench = await page.evaluate(() => storybook.stats());
  report(`intro drawn on every animation frame at 2048 x 1536: frame interval ${fmt(bench.interval)}; ` +
    `work per frame ${fmt(bench.work)}; ${(1000 / bench.interval.median).toFixed(0)} frames a second`);
  check(errors.length === 0, `no errors on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
} catch (e) {
  check(false, 'the run went through: ' + e.message);
} finally {
  await browser.close();
  server.close();
}
finish(failures.length ? 1 : 0, failures.length ? `${failures.length} checks failed` : 'all checks held');
