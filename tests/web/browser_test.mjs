// The page in a real browser: build/web served by tools/serve-web on
// 127.0.0.1, Debian's Chromium headless, driven by puppeteer-core; full
// screen in a headed Chromium on an Xvfb of the test's own, its keys sent
// by xdotool (headless Chromium never leaves full screen on an Escape).
//
//   EMBREL_SITE=build/web EMBREL_NPM=<folder with node_modules> node --test browser_test.mjs
//
// Chromium is the one on PATH, or $CHROMIUM.
import assert from 'node:assert/strict';
import {spawn, execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {inflateSync} from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = process.env.EMBREL_SITE || path.join(root, 'build', 'web');
const puppeteer = createRequire(path.join(process.env.EMBREL_NPM || here, 'package.json'))(
    'puppeteer-core');

const kWait = 30000;  // for anything the page should do: generous on a slow machine

let server;
let baseUrl;
let browser;
let profile;

// The server the user runs (make serve-web), serving `dir` at `port` (0: a
// free one); its first line says where.
function serve(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'tools', 'serve-web'), '--port', String(port), dir],
                        {stdio: ['ignore', 'pipe', 'inherit']});
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error('serve-web exited with ' + code)));
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (m) resolve({server: child, url: m[0]});
    });
  });
}

// Stops a server of serve()'s, and waits until it has gone.
async function stopServer(child) {
  child.removeAllListeners('exit');
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((resolve) => child.once('exit', resolve));
  child.kill();
  await gone;
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

before(async () => {
  ({server, url: baseUrl} = await serve(site));
  profile = mkdtempSync(path.join(tmpdir(), 'embrel-chromium-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch(
      {executablePath: chromium(), headless: true, userDataDir: profile, args});
});

after(async () => {
  await browser?.close();
  if (server) await stopServer(server);
  if (profile) rmSync(profile, {recursive: true, force: true});
});

// A page in a context of its own (or `context`), with everything it reports
// as wrong: console errors, uncaught exceptions, failed requests, HTTP
// errors. `prepare` runs on the page before it loads.
async function openPage(query = '', {viewport = {width: 800, height: 600}, prepare = null,
                                     context = null, url = baseUrl} = {}) {
  const own = context ? null : await browser.createBrowserContext();
  const page = await (context || own).newPage();
  await page.setViewport(viewport);
  if (prepare) await prepare(page);
  const problems = [];
  const types = {};  // file name -> Content-Type
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
  });
  page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
  page.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push('HTTP ' + r.status() + ': ' + r.url());
    types[path.basename(new URL(r.url()).pathname)] = r.headers()['content-type'];
  });
  await page.goto(url + query);
  return {page, problems, types, close: () => (own ? own.close() : page.close())};
}

const frames = (page) => page.evaluate(() => window.embrelFrames);

async function waitForFrames(page, n) {
  await page.waitForFunction((n) => window.embrelFrames >= n, {timeout: kWait}, n);
}

async function waitForEnd(page) {
  await page.waitForFunction(() => window.embrelExitStatus !== undefined, {timeout: kWait});
  return page.evaluate(() => ({
    status: window.embrelExitStatus,
    frames: window.embrelFrames,
    said: document.getElementById('ended').hidden ? '' :
                                                    document.getElementById('ended').innerText,
    output: document.getElementById('output').textContent,
  }));
}

// --- Screenshots, read back as RGB ----------------------------------------

// A PNG as puppeteer takes it: 8-bit RGB or RGBA, not interlaced.
function decodePng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'bit depth');
      channels = {2: 3, 6: 4}[body[9]];
      assert.ok(channels, 'colour type ' + body[9]);
      assert.equal(body[12], 0, 'interlace');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 0xFF;
    }
    for (let x = 0; x < width; x++) line.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
    prev = line;
  }
  return {width, height, at: (x, y) => out.readUIntBE((y * width + x) * 3, 3)};
}

// The flame palette's 256 colours (flame/flame_palette.cpp's rule) as 0xRRGGBB.
const palette = new Set(Array.from({length: 256}, (_, i) => {
  const r = i < 128 ? 2 * i : 255;
  const g = i < 128 ? 0 : 2 * (i - 128);
  const b = i < 224 ? 0 : 8 * (i - 224);
  return (r << 16) | (g << 8) | b;
}));

// The caption that tells the keys: its text and place, null while hidden.
async function keysCaption(page) {
  return page.evaluate(() => {
    const keys = document.getElementById('keys');
    if (keys.hidden) return null;
    const r = keys.getBoundingClientRect();
    return {text: keys.textContent, x: r.x, y: r.y, w: r.width, h: r.height};
  });
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height};
  });
}

// --- The cases --------------------------------------------------------------

test('plays the flame and the word on a canvas that fills the page, and ends on a tap of Escape', async () => {
  const {page, problems, types, close} = await openPage();
  try {
    await waitForFrames(page, 30);
    // Else Chromium cannot compile it as it arrives, and the runtime says so.
    assert.equal(types['embrel.wasm'], 'application/wasm');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
                 'the page has the keyboard');
    assert.equal(await page.evaluate(
                     () => getComputedStyle(document.getElementById('screen')).cursor),
                 'none', 'the pointer is hidden over the canvas');

    // 640 x 480 in an 800 x 600 page: one whole multiple, centred on black.
    const box = await canvasBox(page);
    assert.deepEqual(box, {x: 80, y: 60, w: 640, h: 480});
    // The tab's name is the page's, not the frame window's caption.
    assert.equal(await page.title(), 'Embrel');
    // The keys are told below the canvas, in the black around it (again
    // for a while from a move of the pointer, however slow the machine).
    await page.mouse.move(400, 300);
    await page.mouse.move(401, 301);
    const keys = await keysCaption(page);
    assert.equal(keys.text, 'Escape: quit · F or double-click: full screen');
    assert.ok(keys.y >= box.y + box.h && keys.y + keys.h <= 600, JSON.stringify(keys));
    const first = Buffer.from(await page.screenshot({type: 'png'}));
    const shot = decodePng(first);
    let foreign = 0, lit = 0, word = 0, outsideLit = 0, captionLit = 0;
    for (let y = 0; y < shot.height; y++) {
      for (let x = 0; x < shot.width; x++) {
        const rgb = shot.at(x, y);
        const inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
        if (!inside) {
          const onCaption = x >= keys.x && x < keys.x + keys.w && y >= keys.y && y < keys.y + keys.h;
          if (onCaption && rgb >> 16 >= 128) captionLit++;
          if (!onCaption && rgb !== 0) outsideLit++;
          continue;
        }
        if (!palette.has(rgb)) foreign++;
        if (rgb >> 16 >= 128) lit++;
        // The word's light grey is drawn in the palette's near-white, well
        // above the bottom rows where the seeds burn.
        if (y < box.y + box.h - 64 && ((rgb >> 8) & 0xFF) >= 180) word++;
      }
    }
    assert.equal(outsideLit, 0, 'black around the canvas and its caption');
    assert.ok(captionLit > 100, `the caption's letters are on the screen: ${captionLit} pixels`);
    assert.equal(foreign, 0, 'every pixel of the canvas is a colour of the flame palette');
    assert.ok(lit > 640 * 480 / 20, `flames burn: ${lit} bright red or hotter pixels`);
    assert.ok(word > 500, `the word is drawn: ${word} near-white pixels above the seed rows`);

    // Frames go on, and the picture with them.
    const before = await frames(page);
    await waitForFrames(page, before + 10);
    const later = Buffer.from(await page.screenshot({type: 'png'}));
    assert.ok(!later.equals(first), 'the picture changes');

    // Other sizes of page: the aspect kept, a whole multiple when one fits.
    const sizes = [
      [{width: 1400, height: 1000}, {x: 60, y: 20, w: 1280, h: 960}],
      [{width: 500, height: 400}, {x: 0, y: 12.5, w: 500, h: 375}],
      [{width: 800, height: 600}, {x: 80, y: 60, w: 640, h: 480}],
    ];
    for (const [viewport, want] of sizes) {
      await page.setViewport(viewport);
      // The page lays the canvas out again at the resize event that follows.
      await page.waitForFunction((want) => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return r.x === want.x && r.y === want.y && r.width === want.w && r.height === want.h;
      }, {timeout: kWait}, want).catch(() => {});
      assert.deepEqual(await canvasBox(page), want, JSON.stringify(viewport));
    }

    // A tap that is over before the program next asks still ends the run:
    // a press reads as down at the first query after it. (Both events go
    // out in one script, so no key query can fall between them.)
    await page.evaluate(() => {
      for (const type of ['keydown', 'keyup'])
        window.dispatchEvent(new KeyboardEvent(type, {code: 'Escape', key: 'Escape'}));
    });
    const end = await waitForEnd(page);
    assert.equal(end.status, 0);
    assert.match(end.said, /Embrel has ended\./);
    assert.match(end.said, /Play again/);
    assert.equal(end.output, '', 'a clean run says nothing');
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('Escape held for a moment ends the run', async () => {
  const {page, problems, close} = await openPage();
  try {
    await waitForFrames(page, 10);
    await page.keyboard.down('Escape');
    await new Promise((resolve) => setTimeout(resolve, 200));
    await page.keyboard.up('Escape');
    const end = await waitForEnd(page);
    assert.equal(end.status, 0);
    assert.match(end.said, /Embrel has ended\./);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('?args=--frames 30 --stats ends by itself after 30 frames with status 0', async () => {
  const {page, problems, close} = await openPage('?args=--frames%2030%20--stats');
  try {
    const end = await waitForEnd(page);
    assert.equal(end.status, 0);
    assert.equal(end.frames, 30, 'frames put on the canvas');
    assert.match(end.said, /embrel: 30 frames in/, 'the statistics are shown in the page');
    assert.match(end.said, /^ {2}scan-out .* (ms|us)\/frame$/m);
    // The page records nothing and cannot read its CPU time: no rows of zeros.
    assert.doesNotMatch(end.said, /^ {2}(recording|cpu) /m);
    // The favicon, drawn from a frame of the flame, is an icon the browser reads.
    const icon = await page.evaluate(async () => {
      const img = new Image();
      img.src = 'favicon.ico';
      await img.decode();
      return [img.naturalWidth, img.naturalHeight];
    });
    assert.deepEqual(icon, [32, 32]);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('a hidden page draws no frames until it is shown again', async () => {
  const {page, problems, close} = await openPage();
  try {
    await waitForFrames(page, 10);
    const other = await page.browserContext().newPage();
    await other.bringToFront();
    // Polled by time: a hidden page has no frame callbacks to poll by.
    await page.waitForFunction(() => document.hidden, {timeout: kWait, polling: 100});
    const hidden = await frames(page);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    // One frame may have been on its way as the page went.
    assert.ok(await frames(page) <= hidden + 1, 'no frames while hidden');
    await page.bringToFront();
    await waitForFrames(page, hidden + 10);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('a failure report is a box in the page; its button ends the run with status 1', async () => {
  const {page, problems, close} = await openPage('?args=/nonexistent/embrel-doc');
  try {
    await page.waitForSelector('#box:not([hidden])', {timeout: kWait});
    const box = await page.evaluate(() => ({
      caption: document.getElementById('box-caption').textContent,
      text: document.getElementById('box-text').textContent,
      buttons: [...document.querySelectorAll('#box-buttons button')].map((b) => b.textContent),
      focused: document.activeElement.textContent,
    }));
    assert.equal(box.caption, 'Embrel');
    assert.match(box.text, /Cannot open "\/nonexistent\/embrel-doc"/);
    assert.deepEqual(box.buttons, ['OK']);
    assert.equal(box.focused, 'OK');
    await page.keyboard.press('Enter');
    const end = await waitForEnd(page);
    assert.equal(end.status, 1);
    assert.match(end.said, /Embrel ended with status 1\./);
    assert.match(end.said, /Cannot open/);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('a document path with spaces, quoted in ?args= as in a shell, reaches the program whole', async () => {
  const args = '--frames 300 "/no such/embrel doc.emb"';
  const {page, problems, close} = await openPage('?args=' + encodeURIComponent(args));
  try {
    await page.waitForSelector('#box:not([hidden])', {timeout: kWait});
    const text = await page.evaluate(() => document.getElementById('box-text').textContent);
    assert.match(text, /Cannot open "\/no such\/embrel doc\.emb"/);
    await page.keyboard.press('Enter');
    const end = await waitForEnd(page);
    assert.equal(end.status, 1);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('options the browser has no use for end the run with status 2 and say why', async () => {
  const lent = /is not available in the browser \(embrel on the desktop draws into an X11 window\)/;
  const shell = /: the Windows shell's requests \(-dde, -embedding, -automation, -register, -unregister\) are not available in the browser/;
  const cases = [
    ['--record x.gif', /--record: recording is not available in the browser/],
    ['--headless', /--headless is for node/],
    ['--root', new RegExp('--root: drawing into another program\'s window ' + lent.source)],
    ['-root', /-root: drawing into another program's window is not available/],
    ['--window-id 0x400007', /--window-id: drawing into another program's window is not available/],
    ['--monitor 2', /--monitor: choosing a monitor is not available in the browser/],
    ['--monitor list', /--monitor: choosing a monitor is not available in the browser/],
    ['-dde', new RegExp('-dde' + shell.source)],
    ['-Embedding', new RegExp('-Embedding' + shell.source)],
    ['-automation', new RegExp('-automation' + shell.source)],
    ['-unregister', new RegExp('-unregister' + shell.source)],
    // Words the page cannot make: said before the program starts.
    ['--frames 30 "/my docs/a.emb', /embrel: \?args= has a double quote that is never closed: "\/my docs\/a\.emb$/m],
    ['it\'s', /embrel: \?args= has a single quote that is never closed: 's$/m],
  ];
  for (const [args, why] of cases) {
    const {page, problems, close} = await openPage('?args=' + encodeURIComponent(args));
    try {
      const end = await waitForEnd(page);
      assert.equal(end.status, 2, args);
      assert.match(end.said, why);
      assert.match(end.said, /\?args=--help lists them/);
      // One line of the program's, and no box of error codes.
      assert.equal(end.output.trim().split('\n').filter((l) => l.startsWith('embrel:')).length, 1,
                   args + ': ' + end.output);
      assert.doesNotMatch(end.output, /^error:/m, args);
      assert.equal(await page.evaluate(() => document.getElementById('box').hidden), true, args);
      assert.equal(await frames(page), 0, args);
      assert.deepEqual(problems, [], args);
    } finally {
      await close();
    }
  }
});

test('the keys are told for the first seconds, and again when the pointer moves', async () => {
  const {page, problems, close} = await openPage();
  try {
    await waitForFrames(page, 10);
    assert.equal((await keysCaption(page))?.text, 'Escape: quit · F or double-click: full screen');
    // Gone after a while, the flame going on.
    await page.waitForFunction(() => document.getElementById('keys').hidden, {timeout: kWait});
    const still = await frames(page);
    await waitForFrames(page, still + 10);
    assert.equal(await keysCaption(page), null);
    await page.mouse.move(300, 300);
    await page.mouse.move(320, 310);
    assert.equal((await keysCaption(page))?.text, 'Escape: quit · F or double-click: full screen');
    await page.waitForFunction(() => document.getElementById('keys').hidden, {timeout: kWait});
    // Not on the end panel.
    await page.keyboard.press('Escape');
    await waitForEnd(page);
    await page.mouse.move(100, 100);
    assert.equal(await keysCaption(page), null);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('with a mouse a click only takes the keyboard, and a double-click switches full screen', async () => {
  const {page, problems, close} = await openPage();
  try {
    await waitForFrames(page, 10);
    await page.evaluate(() => document.activeElement.blur());
    await page.mouse.click(400, 300);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keyboard taken');
    const after = await frames(page);
    await waitForFrames(page, after + 10);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null, 'no full screen from a click');
    await page.mouse.click(400, 300, {count: 2});
    await page.waitForFunction(() => document.fullscreenElement?.id === 'stage', {timeout: kWait});
    // No buttons for a mouse: the keys do what they would.
    assert.equal(await page.evaluate(() => document.getElementById('end').hidden), true);
    await page.mouse.click(400, 300, {count: 2});
    await page.waitForFunction(() => document.fullscreenElement === null, {timeout: kWait});
    assert.equal(await page.evaluate(() => window.embrelExitStatus), undefined, 'still running');
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

// --- On a phone: touch, a 412 x 915 screen at 2.6 device pixels a pixel ---

const phone = {width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true};
const phoneLandscape = {...phone, width: 915, height: 412};

// Taps as a touch screen sends them, at times of the test's choosing (in
// seconds), so that a double tap is one however slow the machine.
function touchScreen(page) {
  let cdp = null;
  let clock = Date.now() / 1000;
  const touch = async (x, y, at) => {
    cdp ??= await page.createCDPSession();
    await cdp.send('Input.dispatchTouchEvent',
                   {type: 'touchStart', touchPoints: [{x, y}], timestamp: at});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: [], timestamp: at + 0.05});
  };
  return {
    // One tap, long after the one before.
    tap: async (x, y) => {
      clock = Math.max(clock + 2, Date.now() / 1000);
      await touch(x, y, clock);
    },
    // Two taps 0.15 s apart.
    doubleTap: async (x, y) => {
      clock = Math.max(clock + 2, Date.now() / 1000);
      await touch(x, y, clock);
      await touch(x, y, clock + 0.15);
    },
  };
}

// The middle of an element, in the page's pixels.
async function middleOf(page, id) {
  return page.evaluate((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return {x: r.x + r.width / 2, y: r.y + r.height / 2};
  }, id);
}

const fullScreenIs = (page, on) => page.waitForFunction(
    (on) => (document.fullscreenElement?.id === 'stage') === on, {timeout: kWait}, on);

// The caption's text and which of its buttons show.
async function caption(page) {
  return page.evaluate(() => ({
    text: document.getElementById('keys').hidden ? null : document.getElementById('keys').textContent,
    buttons: [...document.querySelectorAll('#caption-buttons button')].filter((b) => !b.hidden)
        .map((b) => b.textContent),
  }));
}

// The caption once it says `text` (the page changes it at events of its own).
async function captionSaying(page, text) {
  await page.waitForFunction((text) => !document.getElementById('keys').hidden &&
                                       document.getElementById('keys').textContent === text,
                             {timeout: kWait}, text).catch(() => {});
  return caption(page);
}

test('on a phone the canvas fills the screen in landscape and the width in portrait, the shape kept', async () => {
  const {page, problems, close} = await openPage('', {viewport: phone});
  try {
    await waitForFrames(page, 10);
    // One device pixel either way: the canvas is sized in whole device pixels.
    const px = 1 / phone.deviceScaleFactor + 1e-6;
    for (const [viewport, fills] of [[phone, 'width'], [phoneLandscape, 'height'], [phone, 'width']]) {
      await page.setViewport(viewport);
      await page.waitForFunction((w) => Math.abs(document.getElementById('screen').getBoundingClientRect()
                                                     .width - w) < 1,
                                 {timeout: kWait}, fills === 'width' ? viewport.width : viewport.height * 4 / 3)
          .catch(() => {});
      const box = await canvasBox(page);
      const name = `${viewport.width} x ${viewport.height}`;
      if (fills === 'width') assert.ok(Math.abs(box.w - viewport.width) <= px, `${name}: ${JSON.stringify(box)}`);
      else assert.ok(Math.abs(box.h - viewport.height) <= px, `${name}: ${JSON.stringify(box)}`);
      assert.ok(Math.abs(box.w * 3 - box.h * 4) <= 4 * px, `${name}: 4:3 kept: ${JSON.stringify(box)}`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.w <= viewport.width + px &&
                box.y + box.h <= viewport.height + px, `${name}: on the screen: ${JSON.stringify(box)}`);
      // Centred.
      assert.ok(Math.abs(box.x * 2 + box.w - viewport.width) <= 2 * px &&
                Math.abs(box.y * 2 + box.h - viewport.height) <= 2 * px, `${name}: ${JSON.stringify(box)}`);
    }
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('on a phone a tap goes full screen, a tap there shows End and Leave full screen, and a double tap switches full screen', async () => {
  const {page, problems, close} = await openPage('', {viewport: phone});
  try {
    const touch = touchScreen(page);
    await waitForFrames(page, 10);
    // No touch seen yet: the keys.
    assert.equal((await caption(page)).text, 'Escape: quit · F or double-click: full screen');

    // A tap: full screen (the screen's turn to landscape refused, quietly, as
    // headless Chromium refuses it), and the gestures told, with the buttons.
    const inFullScreen = {text: 'Double tap: leave full screen', buttons: ['End', 'Leave full screen']};
    await touch.tap(200, 300);
    await fullScreenIs(page, true);
    assert.deepEqual(await captionSaying(page, inFullScreen.text), inFullScreen);
    // Gone after a while; a tap shows it again.
    await page.waitForFunction(() => document.getElementById('keys').hidden, {timeout: kWait});
    assert.deepEqual(await caption(page), {text: null, buttons: []});
    await touch.tap(200, 300);
    assert.deepEqual(await captionSaying(page, inFullScreen.text), inFullScreen);
    assert.equal(await page.evaluate(() => document.fullscreenElement?.id), 'stage', 'a tap keeps full screen');

    // Leave full screen, by its button: the run goes on.
    const leave = await middleOf(page, 'leave');
    await touch.tap(leave.x, leave.y);
    await fullScreenIs(page, false);
    assert.deepEqual(await captionSaying(page, 'Tap: full screen'), {text: 'Tap: full screen', buttons: []});
    const left = await frames(page);
    await waitForFrames(page, left + 10);

    // A double tap switches full screen both ways, as a double-click does.
    await touch.doubleTap(300, 200);
    await fullScreenIs(page, true);
    // Its second tap did not undo what its first did.
    const entered = await frames(page);
    await waitForFrames(page, entered + 10);
    assert.equal(await page.evaluate(() => document.fullscreenElement?.id), 'stage');
    await touch.doubleTap(300, 200);
    await fullScreenIs(page, false);

    // A key pressed: the page has a keyboard, and the caption tells the keys.
    await page.keyboard.press('Shift');
    await page.mouse.move(100, 100);
    await page.mouse.move(120, 110);
    assert.equal((await captionSaying(page, 'Escape: quit · F or double-click: full screen')).text,
                 'Escape: quit · F or double-click: full screen');

    // End, in full screen: the run ends as from Escape.
    await touch.tap(200, 300);
    await fullScreenIs(page, true);
    await page.waitForFunction(() => document.getElementById('keys').hidden, {timeout: kWait});
    await touch.tap(200, 300);
    await page.waitForFunction(() => !document.getElementById('end').hidden, {timeout: kWait});
    // With a keyboard seen, the keys are told, and the buttons come with a tap.
    const told = await caption(page);
    assert.match(told.text, /^Escape.* · F or double-click: leave full screen$/);
    assert.deepEqual(told.buttons, ['End', 'Leave full screen']);
    const end = await middleOf(page, 'end');
    await touch.tap(end.x, end.y);
    const ended = await waitForEnd(page);
    assert.equal(ended.status, 0);
    assert.match(ended.said, /Embrel has ended\./);
    assert.match(ended.said, /Play again/);
    assert.equal(ended.output, '');
    await fullScreenIs(page, false);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

// --- Reduced motion ----------------------------------------------------------

// Frames of the page's own (animation frame callbacks), however long they take.
const pageFrames = (page, n) => page.evaluate((n) => new Promise((resolve) => {
  const step = () => (--n > 0 ? requestAnimationFrame(step) : resolve());
  requestAnimationFrame(step);
}), n);

test('where the system asks for reduced motion the first frame stays still until Play, and the caption says why', async () => {
  const reduce = (page) => page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
  const cases = [
    ['the Play button', (page) => page.click('#play'), 'plays'],
    ['Enter', (page) => page.keyboard.press('Enter'), 'plays'],
    ['Escape', (page) => page.keyboard.press('Escape'), 'ends'],
  ];
  for (const [how, act, want] of cases) {
    const {page, problems, close} = await openPage('', {prepare: reduce});
    try {
      await waitForFrames(page, 1);
      const first = Buffer.from(await page.screenshot({type: 'png'}));
      await pageFrames(page, 60);
      assert.equal(await frames(page), 1, how + ': one frame, held');
      assert.deepEqual(await caption(page),
                       {text: 'Still, as your system asks for reduced motion · Play starts the flame',
                        buttons: ['Play']}, how);
      assert.ok(Buffer.from(await page.screenshot({type: 'png'})).equals(first), how + ': still');
      // The program's first frame: its word, on the flame's palette.
      const shot = decodePng(first);
      const box = await canvasBox(page);
      let word = 0;
      for (let y = box.y; y < box.y + box.h - 64; y++) {
        for (let x = box.x; x < box.x + box.w; x++) {
          const rgb = shot.at(x, y);
          assert.ok(palette.has(rgb), `${how}: ${rgb.toString(16)} at ${x}, ${y}`);
          if (((rgb >> 8) & 0xFF) >= 180) word++;
        }
      }
      assert.ok(word > 500, `${how}: the word is drawn: ${word} near-white pixels`);

      await act(page);
      if (want === 'plays') {
        await waitForFrames(page, 20);
        assert.equal((await caption(page)).text, 'Escape: quit · F or double-click: full screen', how);
        assert.deepEqual((await caption(page)).buttons, [], how);
        await page.keyboard.press('Escape');
      }
      const end = await waitForEnd(page);
      assert.equal(end.status, 0, how);
      assert.match(end.said, /Embrel has ended\./, how);
      assert.deepEqual(problems, [], how);
    } finally {
      await close();
    }
  }
});

// --- Installed, and offline ----------------------------------------------------

test('Chromium can install the page: its manifest, served as one, with icons of 192 and 512 pixels', async () => {
  // A context of its own is off the record, where nothing is installed.
  const {page, problems, types, close} = await openPage('', {context: browser.defaultBrowserContext()});
  try {
    await waitForFrames(page, 10);
    assert.equal(types['manifest.webmanifest'], 'application/manifest+json');
    const cdp = await page.createCDPSession();
    // Asked again until the worker is in: what Chromium wants may include it.
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active,
                               {timeout: kWait});
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const {errors, data} = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Embrel');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.equal(manifest.theme_color, '#000000');
    assert.equal(manifest.background_color, '#000000');
    assert.deepEqual(manifest.icons.map((i) => [i.src, i.sizes, i.type]),
                     [['icon-192.png', '192x192', 'image/png'], ['icon-512.png', '512x512', 'image/png']]);
    // The icons are pictures of those sizes (what they show: web_icons).
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        return img.naturalWidth + 'x' + img.naturalHeight;
      }, icon.src);
      assert.equal(size, icon.sizes);
    }
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

// Waits until the page's service worker is active, its files kept.
async function workerActive(page) {
  await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active
                                             ?.state === 'activated', {timeout: kWait});
}

test('loaded once, the page loads and plays with its server stopped, and a new build replaces it whole', async () => {
  // A server of the test's own, on a copy of the page that it can stop and
  // rebuild.
  const copy = mkdtempSync(path.join(tmpdir(), 'embrel-offline-'));
  let own = null;
  const context = await browser.createBrowserContext();
  try {
    cpSync(site, copy, {recursive: true});
    const worker = readFileSync(path.join(copy, 'offline.js'), 'utf8');
    const kept = /^const files = '([^']*)'/m.exec(worker)[1].split(' ');
    const version = (text) => /^const version = '([0-9a-f]+)'/m.exec(text)[1];
    // Every file of the page is kept, and nothing else.
    assert.deepEqual([...kept].sort(), readdirSync(site).filter((f) => f !== 'offline.js').sort());

    let url;
    ({server: own, url} = await serve(copy));
    const port = new URL(url).port;
    const open = (query) => openPage(query, {context, url});

    let {page, problems, close} = await open('');
    await waitForFrames(page, 10);
    await workerActive(page);
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['embrel-' + version(worker)]);
    assert.deepEqual(problems, []);
    await close();

    await stopServer(own);
    own = null;
    await assert.rejects(fetch(url), 'the server is stopped');
    // Plain, and with options never loaded before: the query is no part of
    // what the worker looks up.
    for (const query of ['', 'index.html', '?args=' + encodeURIComponent('--frames 30 --stats'),
                         'index.html?args=' + encodeURIComponent('--frames 30 --stats')]) {
      ({page, problems, close} = await open(query));
      try {
        if (query.includes('args')) {
          const end = await waitForEnd(page);
          assert.equal(end.status, 0, query);
          assert.equal(end.frames, 30, query);
          assert.match(end.said, /embrel: 30 frames in/, query);
        } else {
          await waitForFrames(page, 10);
          const now = await frames(page);
          await waitForFrames(page, now + 10);
          await page.keyboard.press('Escape');
          assert.equal((await waitForEnd(page)).status, 0, query);
        }
        assert.deepEqual(problems, [], query);
      } finally {
        await close();
      }
    }

    // A new build: the module and the page changed, and the worker written
    // again by the build's own step.
    appendFileSync(path.join(copy, 'embrel.js'), '\n// another build\n');
    const index = path.join(copy, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- another build --></body>'));
    execFileSync(process.env.EMBREL_CMAKE || 'cmake',
                 [`-DSITE=${copy}`, `-DWORKER=${path.join(root, 'platform', 'web', 'offline.js')}`,
                  `-DFILES=${kept.join(',')}`, '-P', path.join(root, 'cmake', 'WebOffline.cmake')]);
    const rebuilt = readFileSync(path.join(copy, 'offline.js'), 'utf8');
    assert.notEqual(version(rebuilt), version(worker), 'a new version');
    ({server: own} = await serve(copy, port));

    // The first load after it is still the old build, whole; its worker
    // finds the new one, which takes over once that page's program runs.
    ({page, problems, close} = await open(''));
    try {
      await waitForFrames(page, 10);
      assert.equal(await page.evaluate(() => document.documentElement.outerHTML.includes('another build')),
                   false, 'the old page');
      await page.waitForFunction(async (name) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === name;
      }, {timeout: kWait}, 'embrel-' + version(rebuilt));
      assert.deepEqual(problems, []);
    } finally {
      await close();
    }
    // The next is the new one: its page and its module, from the worker.
    ({page, problems, close} = await open(''));
    try {
      await waitForFrames(page, 10);
      const got = await page.evaluate(async () => [
        document.documentElement.outerHTML.includes('another build'),
        (await (await fetch('embrel.js')).text()).includes('another build'),
      ]);
      assert.deepEqual(got, [true, true], 'the new page and the new module');
      assert.deepEqual(problems, []);
    } finally {
      await close();
    }
  } finally {
    await context.close();
    if (own) await stopServer(own);
    rmSync(copy, {recursive: true, force: true});
  }
});

// --- Full screen, in a headed Chromium on an Xvfb of the test's own --------

// An Xvfb on a free display; its number, as it writes it to -displayfd.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'inherit', 'pipe']});
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error('Xvfb exited with ' + code)));
    let out = '';
    xvfb.stdio[3].on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) resolve({xvfb, display: ':' + out.trim()});
    });
  });
}

// Keys as the X server gets them from a keyboard, into Chromium's window.
function xdotool(display, ...args) {
  execFileSync('xdotool', args, {env: {...process.env, DISPLAY: display}, timeout: kWait});
}

async function headedPage(display, query, {keyboardLock}) {
  const dir = mkdtempSync(path.join(tmpdir(), 'embrel-chromium-headed-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--ozone-platform=x11',
                '--window-position=0,0', '--window-size=1024,768'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const env = {...process.env, DISPLAY: display};
  delete env.WAYLAND_DISPLAY;
  const headed = await puppeteer.launch({executablePath: chromium(), headless: false,
                                         userDataDir: dir, args, env, defaultViewport: null});
  const [page] = await headed.pages();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
  });
  page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
  // A browser without the Keyboard Lock API, as several are.
  if (!keyboardLock) {
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, 'keyboard', {get: () => undefined});
    });
  }
  await page.goto(baseUrl + query);
  return {
    page, problems,
    close: async () => {
      await headed.close();
      rmSync(dir, {recursive: true, force: true});
    },
  };
}

// F from the keyboard (the gesture full screen needs), then full screen.
async function fullScreenByF(display, page) {
  // With no window manager, Chromium takes the X server's keys only once
  // its window is the active one.
  await page.bringToFront();
  await page.waitForFunction(() => document.hasFocus(), {timeout: kWait});
  xdotool(display, 'key', 'f');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'stage', {timeout: kWait});
  // The caption says what Escape does now.
  await page.waitForFunction(() => !document.getElementById('keys').hidden &&
                                   /leave full screen$/.test(document.getElementById('keys').textContent),
                             {timeout: kWait});
  return (await keysCaption(page)).text;
}

test('in full screen one tap of Escape ends the run where the page can lock the key, and the caption says what Escape does where it cannot', async (t) => {
  const {xvfb, display} = await startXvfb();
  try {
    await t.test('Keyboard Lock: one instant tap of Escape ends the run', async () => {
      const {page, problems, close} = await headedPage(display, '', {keyboardLock: true});
      try {
        await waitForFrames(page, 10);
        assert.equal(await fullScreenByF(display, page),
                     'Escape: quit · F or double-click: leave full screen');
        xdotool(display, 'key', 'Escape');
        const end = await waitForEnd(page);
        assert.equal(end.status, 0);
        assert.match(end.said, /Embrel has ended\./);
        assert.equal(await page.evaluate(() => document.fullscreenElement), null,
                     'the screen is given back');
        assert.deepEqual(problems, []);
      } finally {
        await close();
      }
    });
    await t.test('no Keyboard Lock: the first Escape leaves full screen, the next ends the run', async () => {
      const {page, problems, close} = await headedPage(display, '', {keyboardLock: false});
      try {
        await waitForFrames(page, 10);
        assert.equal(await fullScreenByF(display, page),
                     'Escape first leaves full screen, then quits · F or double-click: leave full screen');
        xdotool(display, 'key', 'Escape');
        await page.waitForFunction(() => document.fullscreenElement === null, {timeout: kWait});
        const left = await frames(page);
        await waitForFrames(page, left + 10);
        assert.equal(await page.evaluate(() => window.embrelExitStatus), undefined, 'still running');
        assert.equal((await keysCaption(page))?.text, 'Escape: quit · F or double-click: full screen');
        xdotool(display, 'key', 'Escape');
        const end = await waitForEnd(page);
        assert.equal(end.status, 0);
        assert.deepEqual(problems, []);
      } finally {
        await close();
      }
    });
  } finally {
    xvfb.removeAllListeners('exit');
    xvfb.kill();
  }
});
