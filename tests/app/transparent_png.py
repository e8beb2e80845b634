"""transparent_png.py FILE: writes a fully transparent 600 x 700 level picture (no brick at all)."""
import struct
import sys
import zlib

WIDTH, HEIGHT = 600, 700


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


rows = b"".join(b"\x00" + b"\x00\x00\x00\x00" * WIDTH for _ in range(HEIGHT))
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n")
    out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)))
    out.write(chunk(b"IDAT", zlib.compress(rows)))
    out.write(chunk(b"IEND", b""))
