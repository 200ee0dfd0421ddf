#!/usr/bin/env bash
# Makes the sample hall's VIP icon package "Download/<item id>.7z": the item's normal and gray
# icon (16x16 PNGs drawn here), packed by our libarchive-based maker.
#   scripts/make-vip-package.sh <build dir> [item id]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?build dir}"
id="${2:-lumora_demo}"
cmake --build "$build" --target idento-make-package >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys, zlib
def png(path, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * 16 for _ in range(16))
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)
png(sys.argv[1] + "/normal.png", (0xE0, 0xA0, 0x20))
png(sys.argv[1] + "/gray.png", (0x90, 0x90, 0x90))
PY
mkdir -p host/sample-hall/Download
"$build/platform/dldecomp/idento-make-package" "host/sample-hall/Download/$id.7z" \
  "$id/ExpandVip.png=$work/normal.png" "$id/ExpandVip_gray.png=$work/gray.png"
echo "host/sample-hall/Download/$id.7z"
