#!/usr/bin/env bash
# Draws the sample hall's VIP strip icons (16x16, 24-bit bitmaps) under host/sample-hall/Res:
# the VIP level 3 icon and the gray annual-fee icon the sample player's membership shows, the face
# picker's VIP tab icon (a bitmap under the hall's .png name: the layout framework reads bitmaps)
# the brief card's certification icons and its room VIP badge; the VIP tip's frame, title icon and
# arrow; and the two icons the hall's tray icon flashes between while a social tip waits (icon
# files, 16x16, 32-bit); the messenger-friends picker's check images (13x13), presence lights and
# icon; the social main panel's top strip, strip buttons (7-state strips) and VIP buttons.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 - <<'PY'
import os, struct
def bmp(path, bgr):
    rows = bytes(bgr) * 16 * 16
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(head + info + rows)
bmp("host/sample-hall/Res/Common/Icon/QD-03.bmp", (0x20, 0xA0, 0xE0))
bmp("host/sample-hall/Res/Common/Icon/niangray.bmp", (0x90, 0x90, 0x90))
bmp("host/sample-hall/Res/Common/Icon/newquellisvip_16.png", (0x18, 0xC0, 0xF0))
bmp("host/sample-hall/Res/Common/Icon/newquellisvip_16.bmp", (0x18, 0xC0, 0xF0))
bmp("host/sample-hall/Res/Room/playerinfopanel/certify.ico", (0x30, 0xB0, 0x30))
bmp("host/sample-hall/Res/Room/playerinfopanel/certify_gray.ico", (0x90, 0x90, 0x90))
# The room VIP badge of the card's level-1 member whose membership has lapsed (gray).
bmp("host/sample-hall/Res/roomvip/vip_1_gray.png", (0x90, 0x90, 0x90))
def sized(path, bgr, width, height):
    stride = (width * 3 + 3) // 4 * 4
    rows = (bytes(bgr) * width + bytes(stride - width * 3)) * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(head + info + rows)
sized("host/sample-hall/Res/Common/button/check2.bmp", (0xF0, 0xF0, 0xF0), 13, 13)
sized("host/sample-hall/Res/Common/button/check.bmp", (0x30, 0xB0, 0x30), 13, 13)
sized("host/sample-hall/Res/SNS/CheckBox/checkbox2.bmp", (0x90, 0x90, 0x90), 13, 13)
sized("host/sample-hall/Res/SNS/snsbgtl.bmp", (0xC0, 0x80, 0x40), 8, 37)
sized("host/sample-hall/Res/SNS/snsbgtm.bmp", (0xD0, 0x90, 0x50), 8, 37)
sized("host/sample-hall/Res/SNS/snsbgtr.bmp", (0xC0, 0x80, 0x40), 8, 37)
sized("host/sample-hall/Res/SNS/TelluFriendBtnBG.bmp", (0x40, 0xA0, 0xE0), 7 * 24, 24)
sized("host/sample-hall/Res/SNS/SettingBtnBG.bmp", (0x80, 0x80, 0x80), 7 * 24, 24)
sized("host/sample-hall/Res/idento/icon/kaitongquellis.bmp", (0x18, 0xC0, 0xF0), 7 * 59, 17)
sized("host/sample-hall/Res/idento/icon/xufeiquellis.bmp", (0x18, 0x90, 0xF0), 7 * 59, 17)
# The VIP tip's window: the nine parts of its frame (magenta shows through), its title icon and
# the level icons' arrow.
for part in ("tl", "tm", "tr", "ml", "mr", "bm", "bl", "br", "mm"):
    bmp("host/sample-hall/Res/Idento/TipBg/" + part + ".bmp", (0xE5, 0xB0, 0x85))
bmp("host/sample-hall/Res/Common/viptip/titleicon.bmp", (0x20, 0xA0, 0xE0))
bmp("host/sample-hall/Res/Common/Icon/arrow_up.bmp", (0x30, 0xB0, 0x30))
def ico(path, bgra):
    pixels = bytes(bgra) * 16 * 16
    mask = bytes(4 * 16)  # 16 rows of 32 bits: every pixel shown
    info = struct.pack("<IiiHHIIiiII", 40, 16, 32, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + pixels + mask
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, len(image), 22)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(head + image)
ico("host/sample-hall/Res/SNS/Tray1.ico", (0x30, 0x90, 0xF0, 0xFF))
ico("host/sample-hall/Res/SNS/Tray2.ico", (0xF0, 0x90, 0x30, 0xFF))
ico("host/sample-hall/Res/ChannAdi/AddinMgr/Social.ico", (0x40, 0xA0, 0xE0, 0xFF))
ico("host/sample-hall/Res/Social/ledon.ico", (0x30, 0xD0, 0x30, 0xFF))
ico("host/sample-hall/Res/Social/ledoff.ico", (0x90, 0x90, 0x90, 0xFF))
PY
echo host/sample-hall/Res/Common/Icon
