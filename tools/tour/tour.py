#!/usr/bin/env python3
"""The screen tour: walks the game headless against velmora_test_server and
writes a capture of every built screen and dialog at 768 x 1024, with
index.html showing them side by side.

    tour.py --velmora EXE --server EXE --out DIR [--check]

With --check it fails when a capture is missing or when less than a quarter
of a capture differs from the window's black background.
Taps are design points from the bottom left.
"""
import argparse
import html
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import zlib

SIZE = "768x1024"
QUIET_LAUNCH = ("/qx_r_serverlist 2 serverlist_plain.xml\n"
                "/qx_r_version 2 version_current.xml\n")
# From the first frame to the area login's reply: the splash lasts 60 frames,
# the login screen asks for the versions, the platform signs in, then one tap
# on "Start game".
LOGIN = "wait 65\nidle\nwait 5\nidle\nwait 2\ntap 384 432\nwait 2\nidle\n"


def shot(name):
    return "capture {%s}\n" % name


# Each walk: its name, the routes it adds, its steps; "{name}" in a capture
# step stands for the file of that screen's capture.
WALKS = [
    ("launch", QUIET_LAUNCH,
     "wait 20\n" + shot("splash") + "wait 45\nidle\nwait 5\nidle\nwait 10\n" + shot("login") +
     "tap 566 312\nwait 10\nidle\nwait 10\n" + shot("selector") + "tap 652 952\nwait 10\n" + shot("login_again")),
    ("notice", "",
     # past the dialog's half-second bounce, so it stands at its own size
     "wait 65\nidle\nwait 45\n" + shot("notice_page")),
    ("busy", "/qx_r_serverlist 2 serverlist_plain.xml\n/qx_r_version 2 version_current.xml delay=4000\n",
     "wait 65\nidle\nwait 20\n" + shot("busy_overlay")),
    ("new_character", QUIET_LAUNCH + "/qx_w_login2 2200 login2_noreg.xml\n",
     LOGIN + "wait 5\nidle\nwait 5\n" + shot("new_character")),
    ("hub", QUIET_LAUNCH + "/qx_r_mainpage 1301 mainpage.xml fail=2\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\nwait 2\n" + shot("time_out") + "tap 384 382\n" +
     "wait 60\nidle\nwait 60\nidle\n" + "tap 240 50\nwait 40\nidle\n" + shot("placeholder") +
     "wait 5500\n" + shot("idle_dialog") + "tap 384 382\nwait 40\n" + shot("home_again")),
    ("update", "/qx_r_serverlist 2 serverlist_plain.xml\n",
     "wait 65\nidle\nwait 5\nidle\nwait 10\n" + shot("update") + "tap 254 382\nwait 30\n" + shot("updating")),
    ("adventure", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 adventure/walk_mainpage.xml\n"
     "/qx_r_adventure 1400 adventure/walk_progress.xml\n"
     "/qx_w_adventure 2605 adventure/step_boss_cards.xml then=adventure/step_after_boss.xml "
     "then=adventure/award_2605.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + shot("hub_home") +
     "tap 144 50\nwait 60\nidle\nwait 60\nidle\n" + shot("step") +
     "tap 384 152\nwait 5\n" + shot("back_up_confirm") + "tap 514 382\nwait 5\n" +
     "tap 640 152\nwait 1\nidle\nwait 2\n" + shot("fight_intro") + "wait 40\n" + shot("fight_replay") +
     "wait 300\n" + shot("fight_result") + "tap 384 512\nwait 40\n" + shot("card_box") +
     "tap 384 512\nwait 40\n" + shot("card_box_2") + "tap 384 512\nwait 40\n" +
     "tap 640 152\nwait 30\n" + shot("step_run") + "idle\nwait 100\nidle\n" + shot("level_up") +
     "tap 384 512\nwait 20\n" + shot("step_reward") + "tap 128 152\nwait 30\nidle\nwait 30\n" +
     shot("chapter_list") + "tap 144 786\nwait 30\nidle\nwait 30\n" + shot("chapter_complete") +
     "tap 384 330\nwait 10\nidle\nwait 30\n" + shot("chapter_award")),
    # The arena: the list, a fight through its result to the cool-down it
    # leaves and its cancel, the ranking, the award rules and the chest; the
    # country-war frame and its tabs, with the automatic attack switched on.
    ("arena", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n/qx_r_war 7200 home/war_on.xml\n"
     "/qx_r_sport 8100 arena/tour_list.xml then=arena/tour_cooldown.xml then=arena/tour_list.xml\n"
     "/qx_w_sport 8200 arena/fight_won.xml\n/qx_w_sportpack 8300 arena/chest.xml\n"
     "/qx_w_sportpack 8301 arena/cancel.xml\n/qx_r_sportrank 8200 arena/ranklist.xml\n"
     "/qx_w_war 4102 countrywar/war_won.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "tap 684 556\nwait 40\nidle\nwait 40\n" + shot("arena") +
     "tap 636 436\nwait 1\nidle\nwait 2\n" + "wait 340\n" + shot("arena_fight_result") +
     "tap 384 512\nwait 40\nidle\nwait 20\n" + shot("arena_cooldown") +
     "tap 568 552\nwait 10\n" + shot("arena_cancel_confirm") + "tap 254 382\nwait 2\nidle\nwait 20\n" +
     shot("arena_ready") + "tap 192 620\nwait 2\nidle\nwait 20\n" + shot("arena_ranking") +
     "tap 384 128\nwait 10\ntap 192 532\nwait 20\n" + shot("arena_rules") + "tap 384 128\nwait 10\n" +
     "tap 652 740\nwait 2\nidle\nwait 60\n" + shot("arena_chest") + "tap 384 512\nwait 40\nidle\n" +
     "tap 48 50\nwait 40\nidle\nwait 40\ntap 84 468\nwait 60\nidle\nwait 20\n" + shot("war_frame") +
     "tap 384 484\nwait 20\n" + shot("war_tab_war") + "tap 629 484\nwait 20\n" + shot("war_tab_rank")),
]


def captures(walk_steps):
    names = []
    for line in walk_steps.splitlines():
        if line.startswith("capture {"):
            names.append(line[len("capture {"):-1])
    return names


def run_walk(args, name, routes, steps, out):
    work = tempfile.mkdtemp(prefix="velmora-tour-")
    try:
        routes_file = os.path.join(work, "routes.txt")
        with open(routes_file, "w") as f:
            f.write(routes)
        script = os.path.join(work, "walk.txt")
        with open(script, "w") as f:
            f.write(steps.replace("{", os.path.join(out, "")).replace("}", ".png"))
        server = subprocess.Popen([args.server, "--port", "0", "--routes", routes_file],
                                  stdout=subprocess.PIPE, text=True)
        try:
            base = server.stdout.readline().strip()
            env = dict(os.environ, VELMORA_BASE_URL=base)
            log = os.path.join(out, name + ".log")
            with open(log, "w") as f:
                status = subprocess.call([args.velmora, "--headless", "--size", SIZE, "--touch-script", script,
                                          "--writable", os.path.join(work, "writable")],
                                         stdout=f, stderr=subprocess.STDOUT, env=env, timeout=600)
        finally:
            server.send_signal(signal.SIGTERM)
            server.wait(timeout=30)
        return status
    finally:
        shutil.rmtree(work, ignore_errors=True)


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 4
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                raise ValueError("not an 8-bit RGB(A) PNG without interlace")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def drawn_share(path):
    width, height, channels, rows = read_png(path)
    drawn = 0
    for row in rows:
        for x in range(0, width * channels, channels):
            if row[x] or row[x + 1] or row[x + 2]:
                drawn += 1
    return drawn / float(width * height)


def write_index(out, names):
    figures = "\n".join(
        '<figure><img src="%s.png" alt="%s"><figcaption>%s</figcaption></figure>' % (n, n, html.escape(n))
        for n in names)
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Velmora screen tour</title>\n"
                "<style>body{background:#222;color:#eee;font-family:sans-serif}"
                "figure{display:inline-block;margin:8px}img{width:384px;height:512px;border:1px solid #555}"
                "</style></head><body>\n<h1>Velmora screen tour</h1>\n" + figures + "\n</body></html>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for old in os.listdir(args.out):
        if old.endswith(".png"):
            os.remove(os.path.join(args.out, old))
    names, failures = [], []
    for name, routes, steps in WALKS:
        status = run_walk(args, name, routes, steps, args.out)
        if status != 0:
            failures.append("the %s walk ended with status %d (see %s.log)" % (name, status, name))
        names += captures(steps)
    write_index(args.out, names)
    for name in names:
        path = os.path.join(args.out, name + ".png")
        if not os.path.exists(path):
            failures.append("no capture of " + name)
        elif args.check:
            share = drawn_share(path)
            if share < 0.25:
                failures.append("%s: only %.0f%% of it is drawn" % (name, share * 100))
    print("tour: %d captures in %s" % (len(names), os.path.join(args.out, "index.html")))
    for failure in failures:
        print("tour: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
