// Plays the web build in headless Chromium, the way a player on a phone would: serves build-web/
// on 127.0.0.1, loads the page, taps to start, switches the sound off, lets the autoplayer play
// the endless round for 30 s and clear the first puzzle level, then reloads the page and checks
// that the stored progress is still there. Drives Chromium over its DevTools protocol on a pipe,
// so it needs nothing beyond node and the chromium package (tests/web/chromium.mjs).
//
//   node tests/web/browser_test.mjs [--build DIR] [--out DIR] [--play-seconds N]
//
// Screenshots, the page's console and a report with the measured figures go to --out.

import zlib from 'node:zlib';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { Browser, SiteServer, loadAverage, sleep } from './chromium.mjs';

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

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    this.consoleErrors = [];
    this.errors = [];
    browser.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const line = message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
        this.console.push(line);
        if (message.params.type === 'error') this.consoleErrors.push(line);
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

  framesShown() { return this.evaluate('Module.ccall("nestfall_frames_shown", "number", [], [])'); }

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

/// The pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced, as Chromium writes them).
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const chunk = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height] = [chunk.readUInt32BE(0), chunk.readUInt32BE(4)];
      channels = chunk[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(chunk);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

/// The share of the screenshot's pixels that are not black: a lost drawing context shows none.
async function litShare(page) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  return litOf(decodePng(Buffer.from(data, 'base64')));
}

function litOf({ width, height, channels, pixels }) {
  let lit = 0;
  for (let i = 0; i < width * height; ++i) {
    const at = i * channels;
    if (pixels[at] + pixels[at + 1] + pixels[at + 2] > 30) ++lit;
  }
  return Math.round(lit / (width * height) * 1000) / 1000;
}

/// The screenshot's pixels once the game has stopped putting frames on the canvas (a paused
/// round, a still screen).
async function stillScreen(page, what) {
  const deadline = Date.now() + 10000;
  for (let shown = await page.framesShown(); ;) {
    await sleep(400);
    const now = await page.framesShown();
    if (now === shown) break;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} to stand still`);
    shown = now;
  }
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  return decodePng(Buffer.from(data, 'base64'));
}

/// The share of the pixels that differ between two screenshots of one size.
function differingShare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differing = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    for (let c = 0; c < 3; ++c) {
      if (a.pixels[i * a.channels + c] !== b.pixels[i * b.channels + c]) {
        ++differing;
        break;
      }
    }
  }
  return differing / (a.width * a.height);
}

/// Whether a still screen, built up from the changed rectangles of many frames, shows what the
/// game's whole frame shows: the canvas is cleared (as a resize clears it) and must come back
/// the same, drawn whole. `disturb` (optional) does something else that empties the canvas.
async function drawnWholeAgain(page, what, disturb) {
  const before = await stillScreen(page, what);
  const shown = await page.framesShown();
  if (disturb) await disturb();
  else await page.evaluate('Module.canvas.width = Module.canvas.width');
  await page.waitFor(`Module.ccall("nestfall_frames_shown", "number", [], []) > ${shown}`, 5000,
    `${what} to be drawn again`);
  const after = await stillScreen(page, what);
  const differing = differingShare(before, after);
  check(differing === 0, `${what} comes back drawn whole (${(differing * 100).toFixed(2)}% of the pixels differ)`);
  return { lit: litOf(after), differing };
}

/// A new tab; `newWindow` opens it in a window of its own, so that both it and the tab before
/// it stay visible and play.
async function openPage(browser, { newWindow = false } = {}) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', newWindow });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const page = new Page(browser, sessionId);
  page.targetId = targetId;
  await page.send('Page.enable');
  await page.send('Runtime.enable');
  await page.send('Network.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { ...kViewport, deviceScaleFactor: 1, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return page;
}

/// Waits until the page's service worker controls it and has its files in its cache.
async function waitForOfflineCopy(page) {
  await page.waitFor(`navigator.serviceWorker.ready.then(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    return names.some((name) => name.startsWith('nestfall-'));
  })`, 30000, 'the service worker to keep the page\'s files');
}

async function waitForConsole(page, fragment, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  while (!page.console.some((line) => line.includes(fragment))) {
    if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(50);
  }
}

/// Hides the page behind another tab, as a phone does on an app switch; this headless Chromium
/// may keep a background tab visible, and then the page's own visibility is turned hidden.
async function hideTab(browser, page, report) {
  const other = await openPage(browser);
  await browser.send('Target.activateTarget', { targetId: other.targetId });
  await sleep(300);
  report.visibility = await page.evaluate('document.visibilityState');
  if (report.visibility !== 'hidden') {
    report.emulated = true;
    await page.evaluate(`(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    })()`);
  }
  return async () => {
    await other.send('Page.close').catch(() => {});
    await browser.send('Target.activateTarget', { targetId: page.targetId });
    if (report.emulated) {
      await page.evaluate(`(() => {
        delete document.visibilityState;
        delete document.hidden;
        document.dispatchEvent(new Event('visibilitychange'));
      })()`);
    }
  };
}

/// The levels of a level-star record ("1:3,2:1") with their stars.
function starsByLevel(record) {
  return Object.fromEntries((record || '').split(',').filter(Boolean).map((entry) => entry.split(':').map(Number)));
}

/// Taps a button (the first of its name on the screen) until the game shows the scene.
async function tapUntilScene(page, button, scene, what) {
  const deadline = Date.now() + 15000;
  while ((await page.state()).scene !== scene) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await page.tapButton(button).catch(() => {});
    await sleep(300);
  }
}

async function playInTwoTabs(browser, page, base) {
  const tookUp = (tab) => tab.console.filter((line) => line.includes('another tab of the game stored')).length;
  const other = await openPage(browser, { newWindow: true });
  try {
    const visibility = await Promise.all([page, other].map((tab) => tab.evaluate('document.visibilityState')));
    check(visibility.every((state) => state === 'visible'), `both tabs are visible (${visibility})`);
    const before = starsByLevel((await page.state()).levelStars);
    await startGame(page, `${base}?autoplay&scene=3&level=2`);
    await startGame(other, `${base}?autoplay&scene=3&level=3`);
    await tapToStart(page);
    await tapToStart(other);
    const clears = (level) => (s) => starsByLevel(s.levelStars)[level] > 0;
    await Promise.all([
      waitForState(page, clears(2), 240000, 'level 2 to be cleared in the first tab'),
      waitForState(other, clears(3), 240000, 'level 3 to be cleared in the second tab'),
    ]);
    await page.settle();
    await other.settle();
    // Home from the clear panel: scene loads, where the game takes up what it was told.
    await tapUntilScene(page, 'ButtonHome', 0, 'the home screen in the first tab');
    await tapUntilScene(other, 'ButtonHome', 0, 'the home screen in the second tab');
    const seen = {};
    for (const [name, tab] of [['first', page], ['second', other]]) {
      const state = await waitForState(tab, (s) => [1, 2, 3].every((level) => starsByLevel(s.levelStars)[level] > 0),
        10000, `the ${name} tab to show both tabs' levels`);
      seen[name] = state.levelStars;
      check(starsByLevel(state.levelStars)[1] === before[1], `the ${name} tab keeps level 1's stars (${state.levelStars})`);
    }
    // A setting changed in the second tab: the first takes it up and shows it on its next screen.
    const sound = (await other.state()).soundOnOff;
    const taken = tookUp(page);
    await other.tapButton('ButtonSound');
    await waitForState(other, (s) => s.soundOnOff !== sound, 3000, 'the sound to switch in the second tab');
    await other.settle();
    const deadline = Date.now() + 10000;
    while (tookUp(page) === taken) {
      if (Date.now() > deadline) throw new Error('timed out waiting for the first tab to take up the second tab\'s setting');
      await sleep(50);
    }
    await tapUntilScene(page, 'ButtonPuzzle', 2, 'the level map in the first tab');
    const firstSound = (await page.state()).soundOnOff;
    check(firstSound !== sound, `the first tab shows the setting the second tab changed (sound ${firstSound})`);
    check(other.errors.length === 0 && other.consoleErrors.length === 0,
      `the second tab has no page or console errors (${other.errors[0] || other.consoleErrors[0]})`);
    await other.send('Page.close').catch(() => {});
    // What a later visit finds.
    await page.reload();
    await startUpFigures(page);
    const stored = await page.state();
    check([1, 2, 3].every((level) => starsByLevel(stored.levelStars)[level] > 0),
      `the stored progress holds both tabs' levels (${stored.levelStars})`);
    check(stored.soundOnOff === firstSound, `the stored setting is the one changed last (sound ${stored.soundOnOff})`);
    return { seen, stored: stored.levelStars, levelCleared: stored.levelCleared, soundOnOff: stored.soundOnOff };
  } catch (error) {
    await other.send('Page.close').catch(() => {});
    throw error;
  }
}

async function run() {
  const root = path.resolve(options.build);
  const site = path.join(root, 'site');
  const sizes = {};
  for (const ext of ['wasm', 'data', 'js']) sizes[ext] = fs.statSync(path.join(site, `nestfall.${ext}`)).size;
  const brotliSizes = {};
  for (const ext of ['wasm', 'data', 'js', 'html']) {
    brotliSizes[ext] = fs.statSync(path.join(site, `nestfall.${ext}.br`)).size;
  }

  // A copy of the site, so that the test can publish a new build of it.
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'nestfall-site-'));
  fs.cpSync(site, served, { recursive: true });
  const server = new SiteServer(served);
  await server.start();
  const origin = `http://127.0.0.1:${server.port}`;
  const base = `${origin}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nestfall-chromium-'));
  const browser = new Browser(profile, [], kViewport);
  const report = { sizes, brotliSizes, loadAverage: os.loadavg()[0], cores: os.cpus().length };
  const notFound = [];
  let page;
  try {
    page = await openPage(browser);
    browser.on((message) => {
      if (message.method === 'Network.responseReceived' && message.params.response.status === 404) {
        notFound.push(message.params.response.url);
      }
    });

    // A first visit as a phone on a 10 Mbit/s line with a CPU four times slower than this one:
    // what it downloads (the page, then the service worker's offline copy) and when it first draws.
    await page.send('Network.emulateNetworkConditions',
      { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 });
    await page.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    server.bytesSent = 0;
    report.startUpMs = { firstVisit: await startGame(page, `${base}?autoplay`) };
    report.firstVisitBytes = { toFirstFrame: server.bytesSent };
    await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await page.send('Network.emulateNetworkConditions',
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await waitForOfflineCopy(page);
    await sleep(500);
    report.firstVisitBytes.withOfflineCopy = server.bytesSent;
    report.firstVisitBytes.files = server.sent.slice();

    // Installable: the manifest, its icons and the service worker pass Chromium's checks.
    const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
    report.installabilityErrors = installabilityErrors;
    check(installabilityErrors.length === 0, `the page is installable (${JSON.stringify(installabilityErrors)})`);

    await sleep(500);
    await page.screenshot('home-prompt.png');
    await tapToStart(page);
    let state = await page.state();
    check(state.scene === 0, `the game starts on the home screen (scene ${state.scene})`);
    check(state.soundOnOff === 1, 'sound starts switched on');
    // Without threads the music is made on the page's main thread once the first frame is up.
    await waitForState(page, (s) => (s.sounds?.Music ?? 0) >= 1, 5000, 'the home screen\'s music to play');
    report.audioContext = await page.evaluate('Module.audioState()');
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

    // The WebGL context taken away and given back: the screen goes dark, then the game draws again.
    report.graphics = { before: await litShare(page) };
    await page.evaluate(`(() => {
      const gl = Module.canvas.getContext('webgl') || Module.canvas.getContext('webgl2');
      window.nestfallLoseContext = gl.getExtension('WEBGL_lose_context');
      window.nestfallLoseContext.loseContext();
    })()`);
    await waitForConsole(page, 'took the graphics away', 5000, 'the game to see its graphics lost');
    await sleep(500);
    report.graphics.lost = await litShare(page);
    await page.evaluate('window.nestfallLoseContext.restoreContext()');
    await waitForConsole(page, 'drawing again', 5000, 'the game to draw again after the context came back');
    await sleep(800);
    report.graphics.restored = await litShare(page);
    await page.screenshot('endless-after-context-loss.png');
    check(report.graphics.restored > 0.5, `the game draws again after a lost context (${JSON.stringify(report.graphics)})`);
    const framesAfter = (await page.state()).frame;
    await sleep(500);
    check((await page.state()).frame > framesAfter, 'the round goes on after a lost context');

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

    // Back to the endless round, to hide the tab while it plays.
    await startGame(page, base);
    await tapToStart(page);
    await page.tapButton('ButtonEndless');
    await waitForState(page, (s) => s.scene === 1 && s.timeScale === 1, 5000, 'the endless round');
    await sleep(1000);
    // The tab hidden: the round pauses and the sound stops; back, the round stays paused and the
    // sound silent until the player touches the screen.
    report.hiddenTab = {};
    const showTab = await hideTab(browser, page, report.hiddenTab);
    await sleep(500);
    report.hiddenTab.audioWhileHidden = await page.evaluate('Module.audioState()');
    check(report.hiddenTab.audioWhileHidden !== 'running', `the sound stops in a hidden tab (${report.hiddenTab.audioWhileHidden})`);
    await showTab();
    state = await waitForState(page, (s) => s.timeScale === 0 && s.activePanels.includes('PanelGamePause'), 5000,
      'the round to be paused after the tab was hidden');
    await sleep(300);
    report.hiddenTab.audioBack = await page.evaluate('Module.audioState()');
    check(report.hiddenTab.audioBack !== 'running', 'the sound waits for a touch after the tab comes back');
    await page.screenshot('endless-paused-after-hiding.png');
    // A touch anywhere brings the sound back; the round waits on its pause panel.
    await page.tap(kViewport.width / 2, 120);
    await page.waitFor('Module.audioState() === "running"', 3000, 'the sound to come back with a touch');
    check((await page.state()).timeScale === 0, 'the round stays paused until the player goes on');
    // The paused round stands still: its canvas, built up from many frames' changed rectangles,
    // shows its whole frame; and on a screen where nothing changes, a WebGL context lost and
    // given back is drawn whole again, not just where something moved.
    report.stillScreen = { cleared: await drawnWholeAgain(page, 'the paused round') };
    const lostLines = () => page.console.filter((line) => line.includes('took the graphics away')).length;
    report.stillScreen.contextBack = await drawnWholeAgain(page, 'the paused round after a lost context', async () => {
      const lostBefore = lostLines();
      await page.evaluate(`(() => {
        const gl = Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl');
        window.nestfallLoseContext = gl.getExtension('WEBGL_lose_context');
        window.nestfallLoseContext.loseContext();
      })()`);
      const deadline = Date.now() + 5000;
      while (lostLines() === lostBefore) {
        if (Date.now() > deadline) throw new Error('timed out waiting for the game to see its graphics lost');
        await sleep(50);
      }
      await page.evaluate('window.nestfallLoseContext.restoreContext()');
    });
    // Turned to landscape and back, each size is drawn whole.
    for (const [name, metrics] of [['landscape', { width: 960, height: 540, deviceScaleFactor: 1, mobile: false }],
      ['portrait', { ...kViewport, deviceScaleFactor: 1, mobile: true }]]) {
      await page.send('Emulation.setDeviceMetricsOverride', metrics);
      await page.waitFor(`Module.canvas.width === ${metrics.width}`, 5000, `the canvas to turn ${name}`);
      report.stillScreen[name] = await drawnWholeAgain(page, `the paused round turned ${name}`);
    }

    // A link shared with tracking parameters opens the game as the plain page does.
    await startGame(page, `${base}nestfall.html?fbclid=x&utm_source=share`);
    state = await page.state();
    check(state.scene === 0 && state.levelStars === report.puzzle.levelStars,
      `a page with ?fbclid=x starts the game with the saved progress (scene ${state.scene}, stars ${state.levelStars})`);

    // Offline: the server stopped, a reload plays from the service worker's copy, with the
    // level's stars, and saves.
    await server.stop();
    await page.reload();
    report.startUpMs.offline = await startUpFigures(page);
    await tapToStart(page);
    state = await page.state();
    report.offline = { levelStars: state.levelStars, levelCleared: state.levelCleared, soundOnOff: state.soundOnOff };
    check(state.levelStars === report.puzzle.levelStars, 'offline, the level\'s stars are there');
    check(state.soundOnOff === 0, 'offline, the sound is still off');
    await page.tapButton('ButtonSound');
    await waitForState(page, (s) => s.soundOnOff === 1, 3000, 'the sound to switch on offline');
    await page.reload();
    await startUpFigures(page);
    await tapToStart(page);
    check((await page.state()).soundOnOff === 1, 'a setting changed offline is kept');
    await page.screenshot('home-offline.png');
    await page.tapButton('ButtonPuzzle');
    await waitForState(page, (s) => s.scene === 2 && s.levelMap, 5000, 'the level map offline');
    await server.start();

    // The browser's storage refusing: a full quota (every write aborted, as Chromium aborts a
    // transaction that does not fit) and site data blocked (opening the database throws a
    // SecurityError, as with cookies blocked). Each is made here in the page's own IndexedDB
    // calls, switched by a flag in the tab's session storage that survives reloads.
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `
      (() => {
        const refusing = (what) => sessionStorage.getItem('nestfall-' + what) === 'yes';
        const open = IDBFactory.prototype.open;
        IDBFactory.prototype.open = function() {
          if (refusing('blocked')) {
            throw new DOMException('The user denied permission to access the database.', 'SecurityError');
          }
          return open.apply(this, arguments);
        };
        const transaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function(names, mode) {
          const made = transaction.apply(this, arguments);
          if (mode === 'readwrite' && refusing('full')) made.addEventListener('complete', () => {}), setTimeout(() => made.abort(), 0);
          return made;
        };
      })();` });
    const refuse = (what, on) => page.evaluate(on ? `sessionStorage.setItem('nestfall-${what}', 'yes')`
                                                   : `sessionStorage.removeItem('nestfall-${what}')`);
    const noticeShown = 'Module.storageProblem && !document.getElementById("notice").hidden && ' +
      'document.getElementById("notice-text").textContent';

    // A new build published: its service worker takes over on the next visit, throws the old
    // copy away, and the page says that a new version is ready.
    const oldCaches = await page.evaluate('caches.keys()');
    const publish = (name, change) => {
      const file = path.join(served, name);
      fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
      fs.writeFileSync(file + '.br', zlib.brotliCompressSync(fs.readFileSync(file)));
      fs.writeFileSync(file + '.gz', zlib.gzipSync(fs.readFileSync(file)));
    };
    publish('nestfall.html', (text) => text.replace('<title>Nestfall</title>', '<title>Nestfall</title><!-- new build -->'));
    publish('service-worker.js', (text) => text.replace(/var kVersion = '[0-9a-f]+';/, "var kVersion = 'a-new-build';"));
    await startGame(page, base);
    report.newVersion = {
      notice: await page.waitFor('!document.getElementById("notice").hidden && document.getElementById("notice-text").textContent',
        20000, 'the page to say that a new version is ready'),
      caches: await page.waitFor(`caches.keys().then((names) => names.length === 1 && names[0] === 'nestfall-a-new-build' && names)`,
        10000, 'the old build\'s copy to go'),
      oldCaches,
    };
    await page.screenshot('new-version.png');
    await page.reload();
    await startUpFigures(page);
    check(await page.evaluate('document.documentElement.innerHTML.includes("new build")'), 'a reload plays the new build');

    // A full quota: the game plays on, says so once, and saves again when there is room.
    await refuse('full', true);
    await startGame(page, base);
    await tapToStart(page);
    await page.tapButton('ButtonSound');
    await waitForState(page, (s) => s.soundOnOff === 0, 3000, 'the sound to switch off on a full quota');
    report.fullQuota = { notice: await page.waitFor(noticeShown, 10000, 'the page to say that progress cannot be kept') };
    await page.screenshot('storage-full.png');
    await refuse('full', false);
    await page.waitFor('!Module.storageProblem', 15000, 'the save to go through once there is room');
    await page.reload();
    await startUpFigures(page);
    check((await page.state()).soundOnOff === 0, 'the setting changed while the quota was full is kept');

    // Storage blocked from the start: the page opens and plays on a fresh game, says so, and
    // once storage is allowed again keeps the progress stored there rather than write over it.
    await refuse('blocked', true);
    await startGame(page, base);
    await tapToStart(page);
    report.blockedStorage = { notice: await page.waitFor(noticeShown, 5000, 'the page to say that progress cannot be kept') };
    check((await page.state()).levelStars === '', 'with storage blocked, the game plays on a fresh start');
    await page.tapButton('ButtonSound');
    await waitForState(page, (s) => s.soundOnOff === 0, 3000, 'the sound to switch off with storage blocked');
    await refuse('blocked', false);
    report.blockedStorage.back = await page.waitFor('!Module.storageProblem && document.getElementById("notice-text").textContent',
      15000, 'the page to find the stored progress again');
    await page.reload();
    await startUpFigures(page);
    state = await page.state();
    check(state.levelStars === report.puzzle.levelStars && state.soundOnOff === 0,
      `the stored progress outlives a visit with storage blocked (${state.levelStars}, sound ${state.soundOnOff})`);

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

    // Two tabs at once, each started from the same stored progress and clearing a level of its
    // own: neither writes over the other. Each tab's next screen shows the other's level, the
    // stored progress holds both, and a setting goes to the tab that changed it last.
    report.twoTabs = await playInTwoTabs(browser, page, base);

    // A phone with a notch and a home bar: the game keeps inside the safe area.
    const insets = { top: 44, bottom: 34, left: 0, right: 0 };
    const insetsSet = await page.send('Emulation.setSafeAreaInsetsOverride', { insets }).then(() => true, () => false);
    if (insetsSet) {
      report.safeArea = await page.waitFor(`(() => {
        const box = Module.canvas.getBoundingClientRect();
        return box.top === ${insets.top} && box.bottom === ${kViewport.height - insets.bottom} &&
          Module.canvas.height === box.height && [box.top, box.bottom, Module.canvas.height];
      })()`, 5000, 'the canvas to keep inside the safe area');
      await sleep(500);
      await page.screenshot('level-map-notch.png');
      await page.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 0, left: 0, right: 0 } });
    } else {
      report.safeArea = 'this Chromium cannot emulate safe-area insets';
    }

    // Turned to landscape (or a desktop window), the canvas follows the page and the game refits.
    await page.send('Emulation.setDeviceMetricsOverride',
      { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    report.landscapeCanvas = await page.waitFor(`(() => {
      const canvas = document.getElementById('canvas');
      return canvas.width === 1280 && canvas.height === 720 && [canvas.width, canvas.height];
    })()`, 5000, 'the canvas to fill a landscape page');
    await sleep(500);
    await page.screenshot('level-map-landscape.png');
    // A phone at three times the page's pixels: the game draws at twice, no more.
    await page.send('Emulation.setDeviceMetricsOverride', { ...kViewport, deviceScaleFactor: 3, mobile: true });
    report.canvasAt3x = await page.waitFor(`(() => {
      const canvas = document.getElementById('canvas');
      return canvas.width === ${kViewport.width * 2} && [canvas.width, canvas.height];
    })()`, 5000, 'the canvas to draw at twice the page\'s pixels on a 3x screen');

    check(page.errors.length === 0, `no page errors (${page.errors[0]})`);
    report.consoleErrors = page.consoleErrors;
    check(page.consoleErrors.length === 0, `the console holds no errors (${page.consoleErrors[0]})`);
    check(notFound.length === 0 && server.missing.length === 0,
      `no address the page asked for was missing (${notFound.concat(server.missing)})`);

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

    // A browser without WebGL: the game draws on the CPU, at the page's own density, over the
    // whole screen.
    const plainProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'nestfall-chromium-'));
    const plain = new Browser(plainProfile, ['--disable-3d-apis'], kViewport);
    try {
      const cpuPage = await openPage(plain);
      await cpuPage.send('Emulation.setDeviceMetricsOverride', { ...kViewport, deviceScaleFactor: 3, mobile: true });
      // A first visit whose game data does not arrive: an error and a way to try again.
      server.failing.add('nestfall.data');
      await cpuPage.send('Page.navigate', { url: base });
      const deadline = Date.now() + 15000;
      let failure;
      while (!(failure = await cpuPage.evaluate('!document.getElementById("retry").hidden && document.getElementById("message").textContent').catch(() => false))) {
        if (Date.now() > deadline) throw new Error('timed out waiting for a failed load to offer to try again');
        await sleep(100);
      }
      report.failedLoad = { message: failure };
      await cpuPage.screenshot('failed-load.png');
      server.failing.clear();
      cpuPage.errors.length = 0;
      const loaded = new Promise((resolve) => plain.on((message) => {
        if (message.sessionId === cpuPage.sessionId && message.method === 'Page.loadEventFired') resolve();
      }));
      const retryAt = await cpuPage.evaluate('(() => { const box = document.getElementById("retry").getBoundingClientRect(); return [box.x + box.width / 2, box.y + box.height / 2]; })()');
      await cpuPage.tap(retryAt[0], retryAt[1]);
      await loaded;
      await startUpFigures(cpuPage);
      await cpuPage.waitFor('document.getElementById("start").dataset.ready === "yes"', 5000, 'the tap prompt after trying again');
      await sleep(500);
      report.withoutWebgl = {
        canvas: await cpuPage.evaluate('[Module.canvas.width, Module.canvas.height]'),
        lit: await litShare(cpuPage),
      };
      await cpuPage.screenshot('home-without-webgl.png');
      report.withoutWebgl.drawnWhole = await drawnWholeAgain(cpuPage, 'the home screen drawn on the CPU');
      check(report.withoutWebgl.canvas[0] === kViewport.width && report.withoutWebgl.lit > 0.9,
        `without WebGL the game fills the screen (${JSON.stringify(report.withoutWebgl)})`);
    } finally {
      await plain.close();
      fs.rmSync(plainProfile, { recursive: true, force: true });
    }
    // A browser with WebGL 1 only, which cannot upload part of a row: the changed rows go up
    // whole, and the paused round's screen after a few seconds of play is its whole frame.
    const firstProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'nestfall-chromium-'));
    const firstWebgl = new Browser(firstProfile, ['--disable-webgl2'], kViewport);
    try {
      const glPage = await openPage(firstWebgl);
      await startGame(glPage, `${base}?autoplay&scene=1&seed=3`);
      report.webgl1 = { context: await glPage.evaluate(
        '(() => Module.canvas.getContext("webgl2") ? "webgl2" : Module.canvas.getContext("webgl") ? "webgl" : "none")()') };
      check(report.webgl1.context === 'webgl', `the page draws with WebGL 1 (${report.webgl1.context})`);
      await tapToStart(glPage);
      await sleep(4000);
      await glPage.tapButton('ButtonPause');
      await waitForState(glPage, (s) => s.timeScale === 0 && s.activePanels.includes('PanelGamePause'), 5000,
        'the round to pause with WebGL 1');
      report.webgl1.drawnWhole = await drawnWholeAgain(glPage, 'the paused round drawn with WebGL 1');
      check(glPage.errors.length === 0 && glPage.consoleErrors.length === 0,
        `with WebGL 1 no page or console errors (${glPage.errors[0] || glPage.consoleErrors[0]})`);
    } finally {
      await firstWebgl.close();
      fs.rmSync(firstProfile, { recursive: true, force: true });
    }
    report.passed = true;
  } finally {
    if (page) fs.writeFileSync(path.join(options.out, 'console.log'), page.console.join('\n') + '\n');
    fs.writeFileSync(path.join(options.out, 'report.json'), JSON.stringify(report, null, 2) + '\n');
    await browser.close();
    await server.stop().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(served, { recursive: true, force: true });
  }
  return report;
}

/// The figures a reader compares with the aims (60 frames per second; on a first visit at
/// 10 Mbit/s with the CPU slowed 4x, under 1.5 MB and a first frame within 2.5 s), each with the
/// load it was measured under.
function summary(report) {
  const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  const under = (figure) => `(load average ${figure.loadAverage} on ${report.cores} cores)`;
  const { firstVisit, reload, offline } = report.startUpMs;
  return [
    `sizes: .wasm ${megabytes(report.sizes.wasm)}, .data ${megabytes(report.sizes.data)}, .js ${megabytes(report.sizes.js)}; ` +
      `as brotli: .wasm ${megabytes(report.brotliSizes.wasm)}, .data ${megabytes(report.brotliSizes.data)}, .js ${megabytes(report.brotliSizes.js)}`,
    `first visit downloads: ${megabytes(report.firstVisitBytes.toFirstFrame)} to the first frame, ` +
      `${megabytes(report.firstVisitBytes.withOfflineCopy)} with the offline copy`,
    `first frame, first visit at 10 Mbit/s with the CPU slowed 4x: ${firstVisit.firstFrame} ms after the page began to load ${under(firstVisit)}`,
    `first frame, reload: ${reload.firstFrame} ms, offline: ${offline.firstFrame} ms ${under(reload)}`,
    `endless play: ${report.endless.framesPerSecond} frames per second, ${report.endless.gameMsPerFrame} ms of each in the game's own step ${under(report.endless)}`,
    `empty page: ${report.emptyPage.framesPerSecond} frames per second ${under(report.emptyPage)}`,
    `hidden tab: ${report.hiddenTab.emulated ? 'the page\'s visibility turned hidden (this headless Chromium keeps a background tab visible)' : 'put behind another tab'}`,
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
