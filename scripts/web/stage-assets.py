#!/usr/bin/python3
"""Stages the asset tree of the web page: a copy of a native build's asset tree in which the
main font is cut down to the characters the game can show.

    stage-assets.py NATIVE_ASSET_ROOT STAGE_ROOT       stage (files that did not change are kept)
    stage-assets.py --check NATIVE_ASSET_ROOT FONT     exit 1 when FONT lacks a character the
                                                       game can show (names the text and file)

The texts the game can show: every value of the dictionaries, every string of the form
layouts, scenes and launch files, the design tables' cells, and printable ASCII (numbers,
names and the messages written in the code).
"""
import os
import shutil
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

FONT = Path("Assets/GM/Fonts/MainFont.ttf")
TEXT_SUFFIXES = {".prefab", ".scene", ".json", ".txt"}
DATA_DIR = Path(__file__).resolve().parents[2] / "data"


def shown_texts(asset_root: Path):
    """Yields (where, text) for every text the game can put on screen."""
    yield "printable ASCII", "".join(chr(c) for c in range(0x20, 0x7F))
    for xml in sorted(asset_root.glob("Assets/GM/Localization/*/Dictionaries/*.xml")):
        try:
            tree = ET.parse(xml)
        except ET.ParseError as e:
            sys.exit(f"stage-assets: the dictionary {xml} can not be read: {e}")
        for node in tree.iter():
            if node.text and node.text.strip():
                yield f"{xml.relative_to(asset_root)} <{node.get('Key', node.tag)}>", node.text
            for value in node.attrib.values():
                yield f"{xml.relative_to(asset_root)} <{node.get('Key', node.tag)}>", value
    for f in sorted(asset_root.rglob("*")):
        if f.suffix in TEXT_SUFFIXES and f.is_file():
            yield str(f.relative_to(asset_root)), f.read_text(encoding="utf-8", errors="replace")
    for csv in sorted(DATA_DIR.glob("*.csv")):
        yield f"data/{csv.name}", csv.read_text(encoding="utf-8")


def characters(asset_root: Path):
    chars = set()
    for _, text in shown_texts(asset_root):
        chars.update(c for c in text if c.isprintable() or c == " ")
    return chars


def cut_font(source: Path, target: Path, chars):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.font_number = 0          # the collection's regular face
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    tmp = target.with_suffix(".tmp")
    subset.save_font(font, str(tmp), options)
    os.replace(tmp, target)
    TTFont(str(target)).close()  # reads back


def missing(asset_root: Path, font_path: Path):
    from fontTools.ttLib import TTFont

    font = TTFont(str(font_path), fontNumber=0)
    cmap = font.getBestCmap()
    lacking = []
    for where, text in shown_texts(asset_root):
        for c in sorted(set(text)):
            if (c.isprintable() and c != "\u3000") and ord(c) not in cmap:
                lacking.append((where, c))
    return lacking


def stage(native: Path, stage_root: Path):
    src_assets = native / "Assets"
    if not src_assets.is_dir():
        sys.exit(f"stage-assets: {src_assets} is missing: build the native game first (make build)")
    dst_assets = stage_root / "Assets"
    wanted = set()
    for f in src_assets.rglob("*"):
        rel = f.relative_to(native)
        if f.is_dir() or rel == FONT:
            continue
        wanted.add(rel)
        dst = stage_root / rel
        if dst.exists() and dst.stat().st_size == f.stat().st_size and dst.stat().st_mtime >= f.stat().st_mtime:
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(f, dst)
    for f in list(dst_assets.rglob("*")) if dst_assets.exists() else []:
        rel = f.relative_to(stage_root)
        if f.is_file() and rel not in wanted and rel != FONT:
            f.unlink()
    font_src = native / FONT
    font_dst = stage_root / FONT
    font_dst.parent.mkdir(parents=True, exist_ok=True)
    chars = characters(native)
    stamp = stage_root.parent / (stage_root.name + ".font-chars")  # outside the packed tree
    key = "".join(sorted(chars))
    if not font_dst.exists() or not stamp.exists() or stamp.read_text(encoding="utf-8") != key \
            or font_dst.stat().st_mtime < font_src.stat().st_mtime:
        cut_font(font_src, font_dst, chars)
        stamp.write_text(key, encoding="utf-8")
        print(f"stage-assets: main font cut to {len(chars)} characters: "
              f"{font_src.stat().st_size // 1024} KB -> {font_dst.stat().st_size // 1024} KB")
    lacking = missing(native, font_dst)
    if lacking:
        for where, c in lacking[:20]:
            print(f"stage-assets: the main font has no '{c}' (U+{ord(c):04X}), used in {where}", file=sys.stderr)
        sys.exit(1)


def main(argv):
    if len(argv) == 4 and argv[1] == "--check":
        lacking = missing(Path(argv[2]), Path(argv[3]))
        for where, c in lacking:
            print(f"the font {argv[3]} has no '{c}' (U+{ord(c):04X}), used in {where}")
        return 1 if lacking else 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    stage(Path(argv[1]), Path(argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
