#!/usr/bin/env python3
"""Gathers the browser build's page into a folder that a web server serves as it is.

    make_site.py BUILD_DIR WEB_DIR ICON_DIR SITE_DIR

From the emscripten build in BUILD_DIR (nestfall.html, .js, .wasm, .data) it writes SITE_DIR:
the page as nestfall.html and index.html, the program's files, the web app manifest, the icons,
and the service worker, whose cache is named after a hash of all of them so that every build
replaces the last one's. Each file that compresses is also written as FILE.br and FILE.gz for
the server to send to browsers that take them. Nothing else of the build folder goes there.
"""

import gzip
import hashlib
import json
import shutil
import subprocess
import sys
from pathlib import Path

PROGRAM_FILES = ["nestfall.html", "nestfall.js", "nestfall.wasm", "nestfall.data"]
ICONS = ["nestfall-32.png", "nestfall-192.png", "nestfall-512.png",
         "nestfall-maskable-192.png", "nestfall-maskable-512.png"]
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest"}


def compress(path: Path) -> None:
    data = path.read_bytes()
    with open(f"{path}.gz", "wb") as out:
        # No name and no time in the header: the same build gives the same bytes.
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as packed:
            packed.write(data)
    subprocess.run(["brotli", "--quality=11", "--force", "--no-copy-stat", f"--output={path}.br", str(path)],
                   check=True)


def main() -> int:
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    build, web, icons, site = (Path(argument) for argument in sys.argv[1:])
    if site.exists():
        shutil.rmtree(site)
    (site / "icons").mkdir(parents=True)

    for name in PROGRAM_FILES:
        shutil.copyfile(build / name, site / name)
    # The folder's address is the page too, and the address an installed app starts from.
    shutil.copyfile(build / "nestfall.html", site / "index.html")
    shutil.copyfile(web / "nestfall.webmanifest.in", site / "nestfall.webmanifest")
    for name in ICONS:
        shutil.copyfile(icons / name, site / "icons" / name)

    cached = PROGRAM_FILES + ["index.html", "nestfall.webmanifest"] + [f"icons/{name}" for name in ICONS]
    digest = hashlib.sha256()
    for name in sorted(cached):
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (web / "service-worker.js.in").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(cached))
    (site / "service-worker.js").write_text(worker)

    for path in sorted(site.rglob("*")):
        if path.suffix in COMPRESSED or path.name == "service-worker.js":
            compress(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
