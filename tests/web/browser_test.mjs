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
import {mkdtempSync, rmSync} from 'node:fs';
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

// The server the user runs (make serve-web), on a free port; its first
// line says where.
function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', [path.join(root, 'tools', 'serve-web'), '--port', '0', site],
                   {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('serve-web exited with ' + code)));
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (m) resolve(m[0]);
    });
  });
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

before(async () => {
  baseUrl = await startServer();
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
  server?.removeAllListeners('exit');
  server?.kill();
  if (profile) rmSync(profile, {recursive: true, force: true});
});

// A page in a context of its own, with everything it reports as wrong:
// console errors, uncaught exceptions, failed requests, HTTP errors.
async function openPage(query = '', viewport = {width: 800, height: 600}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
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
  await page.goto(baseUrl + query);
  return {page, problems, types, close: () => context.close()};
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
