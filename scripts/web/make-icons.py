#!/usr/bin/python3
"""Draws the game's icon (a spinning saw blade on the night-blue tile) as an SVG and as PNGs.

    make-icons.py OUT_DIR      writes icon.svg, icon-192.png and icon-512.png
"""
import math
import struct
import sys
import zlib
from pathlib import Path

BG = (16, 19, 28)
TILE = (36, 44, 66)
BLADE = (255, 190, 60)
EDGE = (255, 228, 140)
HUB = (30, 34, 46)
TEETH = 12


def blade_radius(angle):
    """The blade's outline: a circle with saw teeth (a ramp up, a sharp drop)."""
    t = (angle / (2 * math.pi) * TEETH) % 1.0
    return 0.34 + 0.07 * t


def colour(x, y):
    """The colour at (x, y) in [0, 1]^2."""
    # Rounded tile.
    r = 0.18
    dx = max(abs(x - 0.5) - (0.5 - r), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - r), 0.0)
    if dx * dx + dy * dy > r * r:
        return BG
    cx, cy = x - 0.5, y - 0.5
    d = math.hypot(cx, cy)
    a = math.atan2(cy, cx) % (2 * math.pi)
    if d < 0.085:
        return HUB
    if d < 0.11:
        return EDGE
    rb = blade_radius(a)
    if d < rb:
        return EDGE if d > rb - 0.025 else BLADE
    return TILE


def png(size):
    samples = 3
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    c = colour((i + (si + 0.5) / samples) / size, (j + (sj + 0.5) / samples) / size)
                    for k in range(3):
                        acc[k] += c[k]
            row += bytes(v // (samples * samples) for v in acc)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def svg():
    pts = []
    steps = TEETH * 16
    for n in range(steps + 1):
        a = 2 * math.pi * n / steps
        rr = blade_radius(a - 1e-9) if n % 16 == 0 and n else blade_radius(a)
        pts.append(f"{50 + 100 * rr * math.cos(a):.2f},{50 + 100 * rr * math.sin(a):.2f}")
        if n % 16 == 0 and n:
            pts.append(f"{50 + 100 * 0.34 * math.cos(a):.2f},{50 + 100 * 0.34 * math.sin(a):.2f}")
    hexc = lambda c: "#%02x%02x%02x" % c
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">'
            f'<rect width="100" height="100" fill="{hexc(BG)}"/>'
            f'<rect width="100" height="100" rx="18" fill="{hexc(TILE)}"/>'
            f'<polygon points="{" ".join(pts)}" fill="{hexc(BLADE)}" stroke="{hexc(EDGE)}" stroke-width="2.5"/>'
            f'<circle cx="50" cy="50" r="11" fill="{hexc(EDGE)}"/><circle cx="50" cy="50" r="8.5" fill="{hexc(HUB)}"/>'
            f'</svg>\n')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "icon.svg").write_text(svg())
    for size in (192, 512):
        target = out / f"icon-{size}.png"
        if not target.exists():
            target.write_bytes(png(size))


if __name__ == "__main__":
    main()
