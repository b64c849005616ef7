// Chromium driven over its DevTools protocol on a pipe, and a server for the browser build's site
// folder, shared by the browser test and the browser's frame benchmark. Needs nothing beyond
// node and the chromium package.

import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const kContentTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

/// The site folder served as web/serve.py serves it: only its files, the precompressed copy a
/// browser accepts, an ETag to revalidate against. It counts the bytes it sends (what a player
/// downloads) and the addresses it had no file for, and can be stopped and started again on the
/// same port (the same origin, so the page's storage and service worker stay).
export class SiteServer {
  constructor(root) {
    this.root = root;
    this.bytesSent = 0;
    this.missing = [];
    this.sent = [];
    this.failing = new Set();
    this.port = 0;
  }

  handle(request, response) {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(this.root, path.normalize(name));
    if (this.failing.has(name)) {
      response.writeHead(503).end();
      return;
    }
    if (!file.startsWith(this.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        !kContentTypes[path.extname(file)]) {
      this.missing.push(name);
      response.writeHead(404).end();
      return;
    }
    const accepted = request.headers['accept-encoding'] ?? '';
    let [sent, encoding] = [file, undefined];
    for (const [candidate, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.includes(candidate) && fs.existsSync(file + suffix)) {
        [sent, encoding] = [file + suffix, candidate];
        break;
      }
    }
    const body = fs.readFileSync(sent);
    const etag = `"${crypto.createHash('sha1').update(body).digest('hex')}"`;
    const headers = { 'Content-Type': kContentTypes[path.extname(file)], 'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding', 'ETag': etag };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(body);
    this.bytesSent += body.length;
    this.sent.push(`${name} ${encoding ?? 'plain'} ${body.length}`);
  }

  start() {
    this.server = http.createServer((request, response) => this.handle(request, response));
    return new Promise((resolve) => this.server.listen(this.port, '127.0.0.1', () => {
      this.port = this.server.address().port;
      resolve();
    }));
  }

  stop() {
    return new Promise((resolve) => {
      this.server.close(() => resolve());
      this.server.closeAllConnections();
    });
  }
}

/// One Chromium, spoken to as JSON messages separated by NUL bytes on file descriptors 3 and 4.
export class Browser {
  /// A Chromium of its own on the profile folder `profile`, its window `windowSize` CSS pixels;
  /// `launcher` (a command and its arguments, as `taskset -c 0,1`) starts it when given.
  constructor(profile, extraFlags, windowSize, launcher = []) {
    const flags = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      `--window-size=${windowSize.width},${windowSize.height}`, ...extraFlags, 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    const command = [...launcher, process.env.CHROMIUM ?? 'chromium', ...flags];
    this.process = spawn(command[0], command.slice(1), { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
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

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// The machine's one-minute load average now: other work on the machine slows the browser, so
/// every timed figure carries the load it was measured under.
export const loadAverage = () => Math.round(os.loadavg()[0] * 10) / 10;
