// What a player's browser pays for a shown frame of the browser build: the endless round playing
// itself (seed 3) in headless Chromium, as scripts/web-test drives it, and the CPU that Chromium's
// processes spend meanwhile (user+sys from /proc/PID/stat: the page's renderer, the GPU process,
// which here draws WebGL on the CPU with SwiftShader, the browser process and the rest), per
// frame the game ran (one a display frame).
//
//   node bench/web-frame.mjs [--site DIR]... [--size WxH@DENSITY]... [--seconds N] [--runs N]
//                            [--cpus LIST] [--no-webgl]
//
// Chromium runs on the CPUs in LIST (taskset's form, 0,1 by default), as many as a phone's big
// cores: SwiftShader's threads would otherwise spin on every core of the machine. --no-webgl
// measures the page drawn without WebGL (Chromium's --disable-3d-apis), at the page's density.
// Several --site options (a build's site folder, build-web/site by default) are measured in the
// same runs, each size in turn, in a different order each run. The load average goes with each
// figure: a busy machine slows the browser.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { Browser, SiteServer, loadAverage, sleep } from '../tests/web/chromium.mjs';

const options = { sites: [], sizes: [], seconds: 10, runs: 3, warmup: 3, cpus: '0,1', webgl: true };
for (let i = 2; i < process.argv.length; i += 2) {
  const [name, value] = [process.argv[i], process.argv[i + 1]];
  if (name === '--no-webgl') {
    options.webgl = false;
    --i;
  } else if (name === '--site') options.sites.push(path.resolve(value));
  else if (name === '--size') options.sizes.push(value);
  else if (name === '--seconds') options.seconds = Number(value);
  else if (name === '--runs') options.runs = Number(value);
  else if (name === '--cpus') options.cpus = value;
  else {
    console.error(`web-frame: unknown option ${name} (--site, --size, --seconds, --runs, --cpus, --no-webgl)`);
    process.exit(2);
  }
}
if (options.sites.length === 0) options.sites.push(path.resolve('build-web/site'));
if (options.sizes.length === 0) options.sizes.push('390x844@3', '540x960@1');
const sizes = options.sizes.map((text) => {
  const parts = /^(\d+)x(\d+)@(\d+(\.\d+)?)$/.exec(text);
  if (!parts) {
    console.error(`web-frame: --size wants WxH@DENSITY, as 390x844@3 (not ${text})`);
    process.exit(2);
  }
  return { text, width: Number(parts[1]), height: Number(parts[2]), density: Number(parts[3]) };
});
for (const site of options.sites) {
  if (!fs.existsSync(path.join(site, 'nestfall.html'))) {
    console.error(`web-frame: no browser build in ${site} (run scripts/web first)`);
    process.exit(2);
  }
}
if (!/^[0-9]+([,-][0-9]+)*$/.test(options.cpus ?? '')) {
  console.error('web-frame: --cpus wants a list of CPUs, as 0,1 or 2-3');
  process.exit(2);
}
if (!(options.seconds > 0 && options.runs > 0)) {
  console.error('web-frame: --seconds and --runs want numbers above 0');
  process.exit(2);
}

const kTicksPerSecond = 100;

/// User+sys CPU seconds of `root` and every process under it, by Chromium's process type.
function cpuByType(root) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const byType = {};
  const within = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at)?.parent ?? 0) if (at === root) return true;
    return false;
  };
  for (const [pid, { ticks }] of parents) {
    if (!within(pid)) continue;
    let type = 'browser';
    try {
      const line = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      type = /--type=([a-z-]+)/.exec(line)?.[1] ?? 'browser';
    } catch {
      continue;
    }
    byType[type] = (byType[type] ?? 0) + ticks / kTicksPerSecond;
  }
  return byType;
}

/// The largest resident size (VmHWM) among `root`'s renderer processes, in MB.
function rendererPeakMegabytes(root) {
  let largest = 0;
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      if (!fs.readFileSync(`/proc/${name}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      let at = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      while (at > 1 && at !== root) at = Number(fs.readFileSync(`/proc/${at}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      if (at !== root) continue;
      const peak = /VmHWM:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${name}/status`, 'utf8'));
      if (peak) largest = Math.max(largest, Number(peak[1]) / 1024);
    } catch {
      // gone meanwhile
    }
  }
  return Math.round(largest * 10) / 10;
}

async function measure(site, size) {
  const server = new SiteServer(site);
  await server.start();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nestfall-chromium-'));
  const browser = new Browser(profile, options.webgl ? [] : ['--disable-3d-apis'], { width: size.width, height: size.height },
    ['taskset', '-c', options.cpus]);
  try {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const send = (method, params = {}) => browser.send(method, params, sessionId);
    const evaluate = async (expression) => {
      const { result, exceptionDetails } = await send('Runtime.evaluate',
        { expression, returnByValue: true, awaitPromise: true });
      if (exceptionDetails) throw new Error(`page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
      return result.value;
    };
    const waitFor = async (expression, what) => {
      const deadline = Date.now() + 30000;
      while (!(await evaluate(expression).catch(() => false))) {
        if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
        await sleep(100);
      }
    };
    await send('Page.enable');
    await send('Runtime.enable');
    await send('Emulation.setDeviceMetricsOverride',
      { width: size.width, height: size.height, deviceScaleFactor: size.density, mobile: true });
    await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await send('Page.navigate', { url: `http://127.0.0.1:${server.port}/?autoplay&scene=1&seed=3` });
    await waitFor('document.getElementById("start").dataset.ready === "yes"', 'the tap prompt');
    // The prompt over the game goes with the first tap, as for a player.
    await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: size.width / 2, y: size.height / 2 }] });
    await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFor('document.getElementById("start").hidden', 'the prompt to go');
    await sleep(options.warmup * 1000);
    const frame = () => evaluate('JSON.parse(Module.ccall("nestfall_state", "string", [], [])).frame');
    const stepping = () => evaluate('Module.ccall("nestfall_stepping_ms", "number", [], [])');
    const canvas = await evaluate('[Module.canvas.width, Module.canvas.height]');
    const before = { frame: await frame(), stepping: await stepping(), cpu: cpuByType(browser.process.pid), at: Date.now() };
    await sleep(options.seconds * 1000);
    const after = { frame: await frame(), stepping: await stepping(), cpu: cpuByType(browser.process.pid), at: Date.now() };
    const frames = after.frame - before.frame;
    const rendererPeakMb = rendererPeakMegabytes(browser.process.pid);
    const msPerFrame = {};
    let total = 0;
    for (const type of Object.keys(after.cpu)) {
      const seconds = after.cpu[type] - (before.cpu[type] ?? 0);
      msPerFrame[type] = Math.round(seconds * 1000 / frames * 100) / 100;
      total += seconds;
    }
    return {
      canvas, frames, rendererPeakMb, stepMsPerFrame: Math.round((after.stepping - before.stepping) / frames * 100) / 100,
      framesPerSecond: Math.round(frames / ((after.at - before.at) / 1000) * 10) / 10,
      msPerFrame, totalMsPerFrame: Math.round(total * 1000 / frames * 100) / 100, loadAverage: loadAverage(),
    };
  } finally {
    await browser.close();
    await server.stop().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const results = [];
for (let run = 0; run < options.runs; ++run) {
  for (const size of sizes) {
    const order = options.sites.map((_, i) => options.sites[(i + run) % options.sites.length]);
    for (const site of order) {
      const figure = await measure(site, size);
      results.push({ run, size: size.text, site, ...figure });
      const parts = Object.entries(figure.msPerFrame).map(([type, ms]) => `${type} ${ms}`).join(', ');
      console.log(`run ${run + 1} ${size.text} canvas ${figure.canvas.join('x')} ${site}: ` +
        `${figure.totalMsPerFrame} ms CPU per frame (${parts}; the game's step ${figure.stepMsPerFrame} of the renderer's), ` +
        `${figure.framesPerSecond} frames/s, the renderer's peak ${figure.rendererPeakMb} MB, ` +
        `load ${figure.loadAverage}`);
    }
  }
}
console.log('\nmedian ms of CPU per frame, all of Chromium (renderer, the game\'s step in it; gpu-process), frames/s:');
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const size of sizes) {
  for (const site of options.sites) {
    const mine = results.filter((r) => r.size === size.text && r.site === site);
    console.log(`${size.text} ${site}: ${median(mine.map((r) => r.totalMsPerFrame))} ` +
      `(${median(mine.map((r) => r.msPerFrame.renderer ?? 0))}, ${median(mine.map((r) => r.stepMsPerFrame))}; ` +
      `${median(mine.map((r) => r.msPerFrame['gpu-process'] ?? 0))}), ${median(mine.map((r) => r.framesPerSecond))} frames/s, ` +
      `load ${mine.map((r) => r.loadAverage).join(' / ')}`);
  }
}
