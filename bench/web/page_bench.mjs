// What putting a frame on the page's canvas costs the browser, over
// hundreds of frames: the page's main thread a frame (Chromium's
// CrRendererMain, from /proc's schedstat, nanoseconds), the renderer and
// the GPU process a second, and the program's own --stats rows. A timed
// test cannot say this: performance.now is coarsened to 100 us in a page.
//
//   node bench/web/page_bench.mjs [--seconds S] [--runs N] [--headed] [--size WxH]
//
// build/web is served by tools/serve-web; Chromium is the one on PATH or
// $CHROMIUM, driven by puppeteer-core from $EMBREL_NPM (the browser tests'
// npm folder, build/wasm/tests/web/npm after `ctest --preset web`).
// --headed runs it on an Xvfb of its own. Each way is run N times, each
// run in a fresh browser; the table gives the lowest and highest.
import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = process.env.EMBREL_SITE || path.join(root, 'build', 'web');
const npm = process.env.EMBREL_NPM || path.join(root, 'build', 'wasm', 'tests', 'web', 'npm');
const puppeteer = createRequire(path.join(npm, 'package.json'))('puppeteer-core');

const argv = process.argv.slice(2);
const option = (name, value) => {
  const at = argv.indexOf(name);
  return at < 0 ? value : argv[at + 1];
};
const seconds = Number(option('--seconds', 10));
const runs = Number(option('--runs', 3));
const headed = argv.includes('--headed');
const [width, height] = option('--size', '1280x1024').split('x').map(Number);

// The ways measured: the page as it is, and the page with parts of its
// scan-out taken away, so that what is left says what each part costs.
// `inject` runs in the page before its own script.
const ways = [
  {name: 'the page as it is (2D canvas, putImageData)', inject: null},
  {
    name: 'the same, putImageData left out (conversion only)',
    inject: () => {
      CanvasRenderingContext2D.prototype.putImageData = function () {};
    },
  },
  {
    name: 'TRY put onto an offscreen canvas, drawImage onto the screen',
    inject: () => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      let off = null;
      CanvasRenderingContext2D.prototype.putImageData = function (image, x, y) {
        if (this.canvas.id !== 'screen') return put.call(this, image, x, y);
        if (!off) {
          const c = document.createElement('canvas');
          c.width = image.width;
          c.height = image.height;
          off = c.getContext('2d', {alpha: false});
        }
        put.call(off, image, 0, 0);
        this.drawImage(off.canvas, x, y);
      };
    },
  },
  {
    name: 'TRY willReadFrequently',
    inject: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, options) {
        return get.call(this, type, {...options, willReadFrequently: true});
      };
    },
  },
];

// --- Processes and threads, from /proc ---------------------------------------

function children() {
  const byParent = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!byParent.has(ppid)) byParent.set(ppid, []);
      byParent.get(ppid).push(Number(pid));
    } catch {
      // gone
    }
  }
  return byParent;
}

// Chromium's processes under the browser's: {pid, type}.
function chromiumProcesses(browserPid) {
  const byParent = children();
  const out = [];
  const walk = (pid) => {
    let type = 'browser';
    try {
      // Chromium's children rewrite their command line as one string.
      const t = /(?:^|[\s\0])--type=([\w-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
      if (t) type = t[1];
    } catch {
      return;
    }
    out.push({pid, type});
    for (const c of byParent.get(pid) || []) walk(c);
  };
  walk(browserPid);
  return out;
}

// Nanoseconds on a CPU of a process's main thread (its schedstat), and of
// all its threads (utime + stime of its stat, in clock ticks).
function mainThreadNs(pid) {
  try {
    return Number(readFileSync(`/proc/${pid}/schedstat`, 'utf8').split(' ')[0]);
  } catch {
    return 0;
  }
}

const kTickNs = 1e9 / Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));

function processNs(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return (Number(fields[11]) + Number(fields[12])) * kTickNs;  // utime, stime
  } catch {
    return 0;
  }
}

// --- The page ------------------------------------------------------------------

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools', 'serve-web'), '--port', '0', site],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (m) resolve({server, url: m[0]});
    });
  });
}

function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width + 100}x${height + 200}x24`,
                                '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    xvfb.on('error', reject);
    let out = '';
    xvfb.stdio[3].on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) resolve({xvfb, display: ':' + out.trim()});
    });
  });
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

async function measure(url, way, display) {
  const profile = mkdtempSync(path.join(tmpdir(), 'embrel-bench-chromium-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', `--window-size=${width},${height}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const env = {...process.env};
  if (display) {
    env.DISPLAY = display;
    delete env.WAYLAND_DISPLAY;
    args.push('--ozone-platform=x11', '--window-position=0,0');
  }
  const browser = await puppeteer.launch({executablePath: chromium(), headless: !display,
                                          userDataDir: profile, args, env,
                                          defaultViewport: display ? null : {width, height}});
  try {
    const [page] = await browser.pages();
    if (way.inject) await page.evaluateOnNewDocument(way.inject);
    await page.goto(url + '?args=--stats');
    await page.waitForFunction(() => window.embrelFrames >= 120, {timeout: 60000});
    const procs = chromiumProcesses(browser.process().pid);
    // The page's renderer: the one whose main thread (CrRendererMain) is busy.
    const renderers = procs.filter((p) => p.type === 'renderer');
    const gpu = procs.filter((p) => p.type === 'gpu-process');
    const sample = async () => ({
      frames: await page.evaluate(() => window.embrelFrames),
      at: process.hrtime.bigint(),
      main: renderers.map((r) => mainThreadNs(r.pid)),
      renderer: renderers.map((r) => processNs(r.pid)),
      gpu: gpu.reduce((sum, p) => sum + processNs(p.pid), 0),
    });
    const a = await sample();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const b = await sample();
    const busiest = a.main.map((v, i) => b.main[i] - v).reduce(
        (best, d, i) => (d > best.d ? {d, i} : best), {d: -1, i: 0});
    const frames = b.frames - a.frames;
    const wall = Number(b.at - a.at) / 1e9;
    // putImageData alone, 640 x 480, many times in one timing: no coarse
    // clock between two calls.
    const put = await page.evaluate(() => {
      const c = document.createElement('canvas');
      c.width = 640;
      c.height = 480;
      const ctx = c.getContext('2d', {alpha: false});
      const img = new ImageData(640, 480);
      for (let i = 0; i < img.data.length; i += 4) img.data[i + 3] = 255;
      const put = CanvasRenderingContext2D.prototype.putImageData;
      const n = 300;
      const t0 = performance.now();
      for (let i = 0; i < n; ++i) put.call(ctx, img, 0, 0);
      return (performance.now() - t0) / n;
    });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.embrelExitStatus !== undefined, {timeout: 60000});
    const said = await page.evaluate(() => document.getElementById('output').textContent);
    const row = (name) => Number((new RegExp(`^ {2}${name} .* ([0-9.]+) ms/frame$`, 'm').exec(said) ||
                                  [])[1]);
    return {
      fps: frames / wall,
      mainMsPerFrame: busiest.d / 1e6 / frames,
      rendererMsPerSecond: (b.renderer[busiest.i] - a.renderer[busiest.i]) / 1e6 / wall,
      gpuMsPerSecond: (b.gpu - a.gpu) / 1e6 / wall,
      scanOutMs: row('scan-out'),
      drawingMs: row('drawing'),
      putMs: put,
    };
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

const {server, url} = await startServer();
const x = headed ? await startXvfb() : null;
try {
  const version = execFileSync(chromium(), ['--version'], {encoding: 'utf8'}).trim();
  console.log(`${version}, ${headed ? 'headed on Xvfb' : 'headless'}, no GPU, a ${width} x ${height} ` +
              `page, ${runs} runs of ${seconds} s a way`);
  const range = (list, digits) => {
    const lo = Math.min(...list).toFixed(digits);
    const hi = Math.max(...list).toFixed(digits);
    return lo === hi ? lo : `${lo}-${hi}`;
  };
  console.log('| way | frames/s | main thread ms/frame | --stats scan-out ms/frame | --stats drawing ' +
              'ms/frame | renderer ms/s | GPU process ms/s | putImageData 640 x 480 alone ms |');
  console.log('|---|---|---|---|---|---|---|---|');
  for (const way of ways) {
    const got = [];
    for (let i = 0; i < runs; ++i) got.push(await measure(url, way, x?.display));
    const col = (key, digits) => range(got.map((g) => g[key]), digits);
    console.log(`| ${way.name} | ${col('fps', 1)} | ${col('mainMsPerFrame', 3)} | ` +
                `${col('scanOutMs', 3)} | ${col('drawingMs', 3)} | ${col('rendererMsPerSecond', 0)} | ` +
                `${col('gpuMsPerSecond', 0)} | ${col('putMs', 3)} |`);
  }
} finally {
  server.kill();
  x?.xvfb.kill();
}
