#!/usr/bin/python3
"""Makes the README's pictures from the game's own screenshots.

    readme-pictures.py [TREVO [OUT_DIR]]

Runs the game headless (default binary: build/release/src/app/trevo, after `make build`) with a
fixed seed and a fresh save folder: once to the garage, once through a level the bot plays; the
automation's `screenshot` command saves the hall, a battle under way and the settlement at full
size, and each is written into OUT_DIR (default docs/) at a third of the size as hall.png,
battle.png and settle.png. Rerunnable: the same binary gives the same pictures.
"""
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCALE = 3  # 1080 x 1920 -> 360 x 640
SEED = "4"

# The garage once the start screen has faded out.
HALL_SCRIPT = """wait-procedure ProcedureHall
wait-form 102
wait 400
screenshot {dir}/hall.png
quit
"""
# Level 1 with the bot at the arm: the saw in the wall, then the settlement once it is up.
BATTLE_SCRIPT = """wait-procedure ProcedureHall
wait 170
screenshot {dir}/battle.png
wait-form 106 max 4000
wait 45
screenshot {dir}/settle.png
quit
"""


def chunks(data):
    pos = 8
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        yield data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_rgba(path):
    """The pixels of an 8-bit RGBA PNG (what the game's screenshots are) as rows of bytes."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"readme-pictures: {path} is not a PNG")
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace != 0:
                sys.exit(f"readme-pictures: {path} is not an 8-bit RGBA PNG")
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = w * 4
    rows, prev = [], bytearray(stride)
    for j in range(h):
        f = raw[j * (stride + 1)]
        line = bytearray(raw[j * (stride + 1) + 1:(j + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                line[i] = (line[i] + paeth(a, b, c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows


def shrink(w, h, rows, k):
    """Box filter: each k x k block becomes one opaque RGB pixel."""
    out = []
    for j in range(h // k):
        block = rows[j * k:(j + 1) * k]
        line = bytearray()
        for i in range(w // k):
            for ch in range(3):
                s = 0
                for r in block:
                    s += sum(r[(i * k + x) * 4 + ch] for x in range(k))
                line.append((s + k * k // 2) // (k * k))
        out.append(bytes(line))
    return w // k, h // k, out


def write_rgb(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    # The "sub" filter on every row: the pictures are mostly flat colour.
    raw = bytearray()
    for r in rows:
        raw.append(1)
        raw += bytes((r[i] - (r[i - 3] if i >= 3 else 0)) & 255 for i in range(len(r)))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def run(trevo, shots, script, extra):
    script_file = shots / "script.txt"
    script_file.write_text(script.format(dir=shots))
    save = tempfile.mkdtemp(dir=shots)
    cmd = [str(trevo), "--headless", "--seed", SEED, "--save-dir", save, "--script", str(script_file)] + extra
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit(f"readme-pictures: {' '.join(cmd)} exited {done.returncode}:\n{done.stderr[-2000:]}")


def main():
    trevo = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/release/src/app/trevo"
    out = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "docs"
    if not trevo.is_file():
        sys.exit(f"readme-pictures: no game binary at {trevo} (run `make build` first)")
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        shots = Path(tmp)
        run(trevo, shots, HALL_SCRIPT, [])
        run(trevo, shots, BATTLE_SCRIPT, ["--autoplay", "--battle", "1"])
        for name in ("hall", "battle", "settle"):
            w, h, rows = shrink(*read_rgba(shots / f"{name}.png"), SCALE)
            write_rgb(out / f"{name}.png", w, h, rows)
            print(f"{out / (name + '.png')}: {w} x {h}")


if __name__ == "__main__":
    main()
