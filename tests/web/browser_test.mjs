// Plays the web build in headless Chromium, the way a player on a phone would: serves build-web/
// on 127.0.0.1, loads the page, taps to start, switches the sound off, lets the autoplayer play
// the endless round for 30 s and clear the first puzzle level, then reloads the page and checks
// that the stored progress is still there. Drives Chromium over its DevTools protocol on a pipe,
// so it needs nothing beyond node and the chromium package.
//
//   node tests/web/browser_test.mjs [--build DIR] [--out DIR] [--play-seconds N]
//
// Screenshots, the page's console and a report with the measured figures go to --out.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const options = { build: 'build-web', out: 'out/web-test', playSeconds: 30 };
for (let i = 2; i < process.argv.length; i += 2) {
  const [name, value] = [process.argv[i], process.argv[i + 1]];
  if (name === '--build') options.build = value;
  else if (name === '--out') options.out = value;
  else if (name === '--play-seconds') options.playSeconds = Number(value);
  else {
    console.error(`browser_test: unknown option ${name}`);
    process.exit(2);
  }
}
fs.mkdirSync(options.out, { recursive: true });

const kViewport = { width: 540, height: 960 };
const kContentTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(root, path.normalize(name || 'nestfall.html'));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kContentTypes[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

/// One Chromium, spoken to as JSON messages separated by NUL bytes on file descriptors 3 and 4.
class Browser {
  constructor(profile) {
    const flags = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      `--window-size=${kViewport.width},${kViewport.height}`, 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    this.process = spawn(process.env.CHROMIUM ?? 'chromium', flags,
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.process.stderr.on('data', () => {});
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = '';
    this.process.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
          else resolve(message.result);
        } else if (message.method) {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  on(listener) { this.listeners.push(listener); }

  close() {
    return new Promise((resolve) => {
      this.process.once('exit', resolve);
      this.send('Browser.close').catch(() => {});
      setTimeout(() => this.process.kill('SIGKILL'), 5000).unref();
    });
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// The machine's one-minute load average now: other work on the machine slows the browser, so
/// every timed figure carries the load it was measured under.
const loadAverage = () => Math.round(os.loadavg()[0] * 10) / 10;

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    this.errors = [];
    browser.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        this.errors.push(details.exception?.description ?? details.text);
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async waitFor(expression, timeoutMs, what) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (this.errors.length) throw new Error(`page error while waiting for ${what}: ${this.errors[0]}`);
      if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
      await sleep(50);
    }
  }

  /// Waits until the last save to the browser's storage has finished, as a player's next visit
  /// would find it.
  async settle() {
    await this.waitFor('typeof Module === "undefined" || !Module.storageIdle || Module.storageIdle()',
      10000, 'the saved progress to reach the browser storage');
  }

  async open(url) {
    await this.settle();
    const loaded = new Promise((resolve) => this.browser.on((message) => {
      if (message.sessionId === this.sessionId && message.method === 'Page.loadEventFired') resolve();
    }));
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    await this.settle();
    const loaded = new Promise((resolve) => this.browser.on((message) => {
      if (message.sessionId === this.sessionId && message.method === 'Page.loadEventFired') resolve();
    }));
    await this.send('Page.reload', { ignoreCache: true });
    await loaded;
  }

  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(options.out, name);
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    return file;
  }

  /// A finger pressed and lifted at a point of the page, in CSS pixels.
  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await sleep(120);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(120);
  }

  state() { return this.evaluate('JSON.parse(Module.ccall("nestfall_state", "string", [], []))'); }

  steppingMs() { return this.evaluate('Module.ccall("nestfall_stepping_ms", "number", [], [])'); }

  /// Taps the centre of a named button as the game lays it out now.
  async tapButton(name) {
    const point = await this.evaluate(`(() => {
      const centre = Module.ccall('nestfall_button_centre', 'string', ['string'], [${JSON.stringify(name)}]);
      if (!centre) return null;
      const [x, y] = centre.split(' ').map(Number);
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { x: box.left + x * box.width / canvas.width,
               y: box.top + (canvas.height - y) * box.height / canvas.height };
    })()`);
    if (!point) throw new Error(`no button ${name} on the screen`);
    await this.tap(point.x, point.y);
  }
}

function check(condition, message) {
  if (!condition) throw new Error(`check failed: ${message}`);
}

async function waitForState(page, predicate, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const state = await page.state();
    if (predicate(state)) return state;
    if (page.errors.length) throw new Error(`page error while waiting for ${what}: ${page.errors[0]}`);
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state).slice(0, 400)}`);
    await sleep(100);
  }
}

/// When, in milliseconds after the page began to load, the saved data was read, the program was
/// ready to run and the game's first frame was on the screen.
async function startUpFigures(page) {
  await page.waitFor('Module.firstFrameAt', 15000, 'the first frame');
  const figures = await page.evaluate(`({
    storageLoaded: Math.round(Module.storageLoadedAt), runtimeReady: Math.round(Module.runtimeReadyAt),
    firstFrame: Math.round(Module.firstFrameAt) })`);
  return { ...figures, loadAverage: loadAverage() };
}

async function startGame(page, url) {
  await page.open(url);
  const startUp = await startUpFigures(page);
  await page.waitFor('document.getElementById("start").dataset.ready === "yes"', 5000, 'the tap prompt');
  return startUp;
}

async function tapToStart(page) {
  await page.tap(kViewport.width / 2, kViewport.height / 2);
  await page.waitFor('document.getElementById("start").hidden', 5000, 'the tap prompt to go');
}

async function run() {
  const root = path.resolve(options.build);
  const sizes = {};
  for (const ext of ['wasm', 'data', 'js']) sizes[ext] = fs.statSync(path.join(root, `nestfall.${ext}`)).size;

  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}/nestfall.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nestfall-chromium-'));
  const browser = new Browser(profile);
  const report = { sizes, loadAverage: os.loadavg()[0], cores: os.cpus().length };
  let page;
  try {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    page = new Page(browser, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
      { ...kViewport, deviceScaleFactor: 1, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

    // A fresh profile: the home screen with sound on, behind the tap prompt.
    report.startUpMs = { firstVisit: await startGame(page, `${base}?autoplay`) };
    await sleep(500);
    await page.screenshot('home-prompt.png');
    await tapToStart(page);
    let state = await page.state();
    check(state.scene === 0, `the game starts on the home screen (scene ${state.scene})`);
    check(state.soundOnOff === 1, 'sound starts switched on');
    // Without threads the music is made on the page's main thread once the first frame is up.
    await waitForState(page, (s) => (s.sounds?.Music ?? 0) >= 1, 5000, 'the home screen\'s music to play');
    report.audioContext = await page.evaluate('Module.audioState ? Module.audioState() : "none"');
    await page.screenshot('home.png');

    await page.tapButton('ButtonSound');
    state = await waitForState(page, (s) => s.soundOnOff === 0, 3000, 'the sound to switch off');
    check(state.home && state.home.soundOffIcon, 'the home screen shows the sound-off icon');

    // The endless round, played by the autoplayer; frames are counted while it plays.
    await page.tapButton('ButtonEndless');
    state = await waitForState(page, (s) => s.scene === 1, 5000, 'the endless round');
    const playStart = { frame: state.frame, at: Date.now(), steppingMs: await page.steppingMs() };
    let maxScore = 0;
    const loads = [];
    const framesEachSecond = [];
    for (let second = 1, frame = state.frame; second <= options.playSeconds; ++second, frame = state.frame) {
      await sleep(1000);
      loads.push(os.loadavg()[0]);
      state = await page.state();
      framesEachSecond.push(state.frame - frame);
      maxScore = Math.max(maxScore, state.currScore ?? 0);
      if (second === Math.min(15, options.playSeconds)) await page.screenshot('endless.png');
      if (page.errors.length) throw new Error(`page error during play: ${page.errors[0]}`);
    }
    report.endless = {
      seconds: (Date.now() - playStart.at) / 1000,
      frames: state.frame - playStart.frame,
      bestScore: state.bestScore,
      maxScoreSeen: maxScore,
      loadAverage: Math.round(loads.reduce((sum, load) => sum + load, 0) / loads.length * 10) / 10,
      framesEachSecond,
    };
    report.endless.framesPerSecond = Math.round(report.endless.frames / report.endless.seconds * 10) / 10;
    report.endless.gameMsPerFrame =
      Math.round((await page.steppingMs() - playStart.steppingMs) / report.endless.frames * 100) / 100;
    check(report.endless.frames > 0, 'the endless round ran frames');
    check(maxScore > 0 || state.bestScore > 0, 'the autoplayer scored in the endless round');

    // The first puzzle level, cleared by the autoplayer.
    await startGame(page, `${base}?autoplay&scene=3&level=1`);
    await tapToStart(page);
    // A fresh game may open level 1 only; clearing it opens level 2 and records its stars.
    state = await waitForState(page, (s) => s.levelCleared >= 2 && /^1:[123]$/.test(s.levelStars),
      180000, 'level 1 to be cleared');
    // The clear panel shows its stars one after another.
    await sleep(2500);
    await page.screenshot('puzzle.png');
    report.puzzle = { levelCleared: state.levelCleared, levelStars: state.levelStars };
    await sleep(1000);

    // A plain page, reloaded: the stored progress comes back from the browser's storage.
    await startGame(page, base);
    await page.reload();
    report.startUpMs.reload = await startUpFigures(page);
    await tapToStart(page);
    state = await page.state();
    report.afterReload = {
      soundOnOff: state.soundOnOff, levelCleared: state.levelCleared, levelStars: state.levelStars,
      bestScore: state.bestScore,
    };
    check(state.soundOnOff === 0, 'the sound stays off after a reload');
    check(state.home && state.home.soundOffIcon, 'the sound-off icon shows after a reload');
    check(state.levelCleared === report.puzzle.levelCleared, 'the cleared level is still cleared after a reload');
    check(state.levelStars === report.puzzle.levelStars, 'the level\'s stars survive a reload');
    check(state.bestScore === report.endless.bestScore, 'the best score survives a reload');
    await page.screenshot('home-reloaded.png');
    await page.tapButton('ButtonPuzzle');
    await waitForState(page, (s) => s.scene === 2 && s.levelMap, 5000, 'the level map');
    await sleep(500);
    state = await page.state();
    await page.screenshot('level-map.png');
    const [first, second] = state.levelMap;
    check(first.open && first.stars === Number(report.puzzle.levelStars.split(':')[1]),
      'the level map shows the stars of level 1');
    check(second.open, 'the level map opens level 2');

    // Turned to landscape (or a desktop window), the canvas follows the page and the game refits.
    await page.send('Emulation.setDeviceMetricsOverride',
      { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    const canvasSize = await page.waitFor(`(() => {
      const canvas = document.getElementById('canvas');
      return canvas.width === 1280 && canvas.height === 720 && [canvas.width, canvas.height];
    })()`, 5000, 'the canvas to fill a landscape page');
    await sleep(500);
    await page.screenshot('level-map-landscape.png');
    report.landscapeCanvas = canvasSize;
    check(page.errors.length === 0, `no page errors (${page.errors[0]})`);

    // What the browser itself manages on this machine, warmed up and with nothing to draw: the
    // ceiling for the game's own figure.
    await page.open('about:blank');
    report.emptyPage = { loadAverage: loadAverage() };
    report.emptyPage.framesPerSecond = await page.evaluate(`new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const count = () => {
        if (performance.now() - start >= 3000) resolve(Math.round(frames / 3 * 10) / 10);
        else { ++frames; requestAnimationFrame(count); }
      };
      requestAnimationFrame(count);
    })`);
    report.passed = true;
  } finally {
    if (page) fs.writeFileSync(path.join(options.out, 'console.log'), page.console.join('\n') + '\n');
    fs.writeFileSync(path.join(options.out, 'report.json'), JSON.stringify(report, null, 2) + '\n');
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return report;
}

/// The figures a reader compares with the aims (60 frames per second, a first frame within 2 s),
/// each with the load it was measured under.
function summary(report) {
  const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  const under = (figure) => `(load average ${figure.loadAverage} on ${report.cores} cores)`;
  const { firstVisit, reload } = report.startUpMs;
  return [
    `sizes: .wasm ${megabytes(report.sizes.wasm)}, .data ${megabytes(report.sizes.data)}, .js ${megabytes(report.sizes.js)}`,
    `endless play: ${report.endless.framesPerSecond} frames per second, ${report.endless.gameMsPerFrame} ms of each in the game's own step ${under(report.endless)}`,
    `empty page: ${report.emptyPage.framesPerSecond} frames per second ${under(report.emptyPage)}`,
    `first frame, first visit: ${firstVisit.firstFrame} ms after the page began to load ${under(firstVisit)}`,
    `first frame, reload: ${reload.firstFrame} ms after the page began to load ${under(reload)}`,
  ].join('\n');
}

run().then((report) => {
  console.log(JSON.stringify(report, null, 2));
  console.log(summary(report));
  console.log('browser test: passed');
}, (error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});
