#!/usr/bin/env python3
"""Serves the browser build's site folder (made by make_site.py) on 127.0.0.1.

    serve.py SITE_DIR PORT

Only the site's own files are served, never a folder listing or anything outside it; "/" is the
page. A browser that accepts brotli or gzip gets the precompressed copy with its
Content-Encoding, and every answer says to check back before reusing it (the service worker
keeps the files for offline play).
"""

import http.server
import sys
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


def handler_for(site: Path):
    files = {str(path.relative_to(site)) for path in site.rglob("*")
             if path.is_file() and path.suffix in TYPES}

    class SiteHandler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.answer(send_body=True)

        def do_HEAD(self):
            self.answer(send_body=False)

        def answer(self, send_body):
            name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
            if name not in files:
                self.send_error(404)
                return
            path = site / name
            encoding = None
            accepted = self.headers.get("Accept-Encoding", "")
            for candidate, suffix in (("br", ".br"), ("gzip", ".gz")):
                if candidate in accepted and (site / (name + suffix)).is_file():
                    encoding, path = candidate, site / (name + suffix)
                    break
            body = path.read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", TYPES[Path(name).suffix])
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("X-Content-Type-Options", "nosniff")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if send_body:
                self.wfile.write(body)

    return SiteHandler


def main() -> int:
    if len(sys.argv) != 3 or not Path(sys.argv[1]).is_dir():
        print("usage: serve.py SITE_DIR PORT", file=sys.stderr)
        return 2
    site = Path(sys.argv[1]).resolve()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler_for(site))
    print(f"Serving http://127.0.0.1:{sys.argv[2]}/ (Ctrl-C stops)", file=sys.stderr)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
