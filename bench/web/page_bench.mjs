// What putting a frame on the page's canvas costs the browser, over
// hundreds of frames: the page's main thread a frame (Chromium's
// CrRendererMain, /proc/PID/schedstat, in nanoseconds), the renderer and
// the GPU process a second (/proc/PID/stat, every thread), and the
// program's own --stats rows. A timed test cannot say this:
// performance.now is coarsened to 100 us in a page.
//
//   node bench/web/page_bench.mjs [--seconds S] [--runs N] [--headed] [--size WxH] [--ways 0,2]
//
// build/web is served by tools/serve-web; Chromium is the one on PATH or
// $CHROMIUM, driven by puppeteer-core from $EMBREL_NPM (the browser tests'
// npm folder, build/wasm/tests/web/npm after `ctest --preset web`).
// --headed runs it on an Xvfb of its own. Each way is run N times, each
// run in a fresh browser; the table gives the lowest and highest.
// EMBREL_SITE=DIR measures another build's page (an older one, to compare).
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

// The ways measured: the page as it is; the page with putImageData taken
// away, so that the difference says what it costs; and WebGL in its place.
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
    // What WebGL would cost: the frame as an 8-bit texture (a byte a pixel
    // uploaded, as the screen's memory would be), the palette as a 256 x 1
    // one, nearest sampling, drawn on a canvas of its own in the screen's
    // place. The page's conversion still runs before it (the --stats row);
    // the main thread's figure less the conversion's is what WebGL would take.
    name: 'WebGL2: an 8-bit texture and a 256 x 1 palette, instead of putImageData',
    inject: () => {
      let gl = null;
      let pixels = 0;
      CanvasRenderingContext2D.prototype.putImageData = function (image) {
        const screen = this.canvas;
        if (!gl) {
          const canvas = document.createElement('canvas');
          canvas.width = image.width;
          canvas.height = image.height;
          canvas.style.imageRendering = 'pixelated';
          screen.after(canvas);
          screen.style.display = 'none';
          gl = canvas.getContext('webgl2', {alpha: false, antialias: false});
          const shader = (type, text) => {
            const sh = gl.createShader(type);
            gl.shaderSource(sh, text);
            gl.compileShader(sh);
            return sh;
          };
          const program = gl.createProgram();
          gl.attachShader(program, shader(gl.VERTEX_SHADER, `#version 300 es
            out vec2 uv;
            void main() {
              vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
              uv = vec2(p.x, 1.0 - p.y);
              gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
            }`));
          gl.attachShader(program, shader(gl.FRAGMENT_SHADER, `#version 300 es
            precision mediump float;
            uniform sampler2D frame;
            uniform sampler2D palette;
            in vec2 uv;
            out vec4 colour;
            void main() {
              float i = texture(frame, uv).r * 255.0;
              colour = texelFetch(palette, ivec2(int(i + 0.5), 0), 0);
            }`));
          gl.linkProgram(program);
          gl.useProgram(program);
          const texture = (unit, w, h, format, type, data) => {
            gl.activeTexture(gl.TEXTURE0 + unit);
            gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
            gl.texImage2D(gl.TEXTURE_2D, 0, format === gl.RED ? gl.R8 : gl.RGBA8, w, h, 0, format, type,
                          data);
          };
          gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
          texture(1, 256, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(1024).fill(255));
          texture(0, image.width, image.height, gl.RED, gl.UNSIGNED_BYTE, null);
          gl.uniform1i(gl.getUniformLocation(program, 'frame'), 0);
          gl.uniform1i(gl.getUniformLocation(program, 'palette'), 1);
          pixels = image.width * image.height;
        }
        gl.canvas.style.width = screen.style.width;
        gl.canvas.style.height = screen.style.height;
        // A byte a pixel, as the screen's memory would go up (these are
        // the first quarter of the RGBA bytes: the cost is the same).
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, image.width, image.height, gl.RED,
                         gl.UNSIGNED_BYTE, image.data.subarray(0, pixels));
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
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
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.embrelExitStatus !== undefined, {timeout: 60000});
    const said = await page.evaluate(() => document.getElementById('output').textContent);
    // A row in ms, said in us where it is under 0.1 ms a frame.
    const row = (name) => {
      const m = new RegExp(`^ {2}${name} .* ([0-9.]+) (ms|us)/frame$`, 'm').exec(said) || [];
      return Number(m[1]) / (m[2] === 'us' ? 1000 : 1);
    };
    return {
      fps: frames / wall,
      mainMsPerFrame: busiest.d / 1e6 / frames,
      rendererMsPerSecond: (b.renderer[busiest.i] - a.renderer[busiest.i]) / 1e6 / wall,
      gpuMsPerSecond: (b.gpu - a.gpu) / 1e6 / wall,
      scanOutMs: row('scan-out'),
      drawingMs: row('drawing'),
    };
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

// putImageData of 640 x 480 in a page of its own: many in a row (one
// timing for all), and one a frame, timed one by one over many frames (the
// coarse clock's steps average out).
async function putImageDataAlone() {
  const profile = mkdtempSync(path.join(tmpdir(), 'embrel-bench-chromium-'));
  const args = ['--disable-gpu', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium(), headless: true,
                                          userDataDir: profile, args});
  try {
    const page = await browser.newPage();
    await page.setContent('<canvas width="640" height="480"></canvas>');
    return await page.evaluate(async () => {
      const ctx = document.querySelector('canvas').getContext('2d', {alpha: false});
      const image = new ImageData(640, 480);
      for (let i = 0; i < image.data.length; i += 4) {
        image.data[i] = i & 255;
        image.data[i + 3] = 255;
      }
      const n = 600;
      const t0 = performance.now();
      for (let i = 0; i < n; ++i) ctx.putImageData(image, 0, 0);
      const inARow = (performance.now() - t0) / n;
      let sum = 0;
      for (let i = 0; i < n; ++i) {
        await new Promise(requestAnimationFrame);
        const t = performance.now();
        ctx.putImageData(image, 0, 0);
        sum += performance.now() - t;
      }
      return {inARow, oneAFrame: sum / n};
    });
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
              'ms/frame | renderer ms/s | GPU process ms/s |');
  console.log('|---|---|---|---|---|---|---|');
  const chosen = option('--ways', '');  // which ways, by their place in the table: 0,2
  const measured = chosen ? chosen.split(',').map((i) => ways[Number(i)]) : ways;
  for (const way of measured) {
    const got = [];
    for (let i = 0; i < runs; ++i) got.push(await measure(url, way, x?.display));
    const col = (key, digits) => range(got.map((g) => g[key]), digits);
    console.log(`| ${way.name} | ${col('fps', 1)} | ${col('mainMsPerFrame', 3)} | ` +
                `${col('scanOutMs', 3)} | ${col('drawingMs', 3)} | ${col('rendererMsPerSecond', 0)} | ` +
                `${col('gpuMsPerSecond', 0)} |`);
  }
  const puts = [];
  for (let i = 0; i < runs; ++i) puts.push(await putImageDataAlone());
  const putRange = (key) => range(puts.map((p) => p[key]), 3);
  console.log(`\nputImageData of 640 x 480 in a page of its own: ${putRange('inARow')} ms each of ` +
              `many in a row, ${putRange('oneAFrame')} ms once a frame`);
} finally {
  server.kill();
  x?.xvfb.kill();
}
