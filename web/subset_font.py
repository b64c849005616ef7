#!/usr/bin/env python3
"""Cuts a font down to the characters the game can draw, for the browser build's download.

    subset_font.py FONT.ttf OUT.ttf SOURCE_DIR

Kept: the Latin letters of Western and Central European languages with their punctuation (names
on the leaderboard are the player's own), the typographic marks, the replacement character the
game draws for bytes that are not text, and every other character written in the game's sources,
as itself or as a \\uXXXX escape. The font's names, copyright and licence stay in it.
"""

import re
import sys
from pathlib import Path

from fontTools import subset

KEPT_RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin-1 Supplement, Latin Extended-A
    (0x2010, 0x2027),  # dashes, quotation marks, bullet, ellipsis
    (0x20AC, 0x20AC),  # euro sign
    (0x2190, 0x2193),  # arrows
    (0x2605, 0x2606),  # stars
    (0xFFFD, 0xFFFD),  # the replacement character
]


def characters_in_sources(folder: Path) -> set:
    found = set()
    for path in list(folder.rglob("*.cpp")) + list(folder.rglob("*.h")):
        text = path.read_text(encoding="utf-8", errors="replace")
        found.update(ord(c) for c in text if ord(c) > 0x7E and c != "\ufffd")
        found.update(int(code, 16) for code in re.findall(r"\\u([0-9a-fA-F]{4})", text))
    return found


def main() -> int:
    if len(sys.argv) != 4:
        print("usage: subset_font.py FONT.ttf OUT.ttf SOURCE_DIR", file=sys.stderr)
        return 2
    font, out, sources = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    unicodes = {code for first, last in KEPT_RANGES for code in range(first, last + 1)}
    unicodes |= characters_in_sources(sources)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = ["kern", "liga", "ccmp", "locl", "mark", "mkmk"]
    loaded = subset.load_font(str(font), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(loaded)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(loaded, str(out), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
