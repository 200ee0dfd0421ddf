#!/usr/bin/env bash
# Draws the sample hall's tip backgrounds (24-bit bitmaps) under host/sample-hall/Res: the
# 250x47 background of the own detail panel's saving tip.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 - <<'PY'
import os, struct
def bmp(path, width, height, bgr):
    stride = (width * 3 + 3) & ~3
    row = bytes(bgr) * width + b"\0" * (stride - width * 3)
    rows = row * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(head + info + rows)
bmp("host/sample-hall/Res/Itemshop/sta_tip.bmp", 250, 47, (0xC8, 0xF0, 0xFF))
PY
echo host/sample-hall/Res/Itemshop
