#!/usr/bin/env python3
"""Writes the fight tests' sprite sheets: sheets.image (the pictures, for
imagegen) and the property lists beside it. The output is committed; run
this again after changing the frames below.

    tests/Classes/fight/sheets/make_sheets.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The fight sheet: every frame the fight screens name, 8 x 8 each, eight a row.
FIGHT_FRAMES = (["core_combat_%02d" % n for n in range(4, 36)] +
                ["com_small_attack_icon", "com_small_defense_icon", "com_text_water_icon", "com_text_fire_icon",
                 "com_text_wind_icon", "com_text_soild_icon", "com_text_thunder_icon"] +
                ["cb_country_%02d" % n for n in range(1, 6)] +
                ["vip_%03d" % n for n in range(3, 16)] +
                ["fight_border", "fight_plate", "fight_mark"])
NINJAS = ["ninja_%03d" % n for n in list(range(1, 13)) + [101, 102, 103]]
QUALITIES = range(0, 6)


def colour(index):
    """A colour of its own for each frame of the fight sheet."""
    return (40 + (index * 53) % 200, 30 + (index * 97) % 200, 20 + (index * 31) % 200)


SPECIAL = {"fight_border": (255, 255, 0), "fight_plate": (0, 0, 160), "fight_mark": (0, 255, 255)}


def frame_entry(name, x, y, w, h):
    return ("    <key>%s</key>\n    <dict>\n"
            "      <key>x</key><real>%d</real>\n      <key>y</key><real>%d</real>\n"
            "      <key>width</key><real>%d</real>\n      <key>height</key><real>%d</real>\n"
            "      <key>offsetX</key><real>0</real>\n      <key>offsetY</key><real>0</real>\n"
            "      <key>originalWidth</key><integer>%d</integer>\n"
            "      <key>originalHeight</key><integer>%d</integer>\n    </dict>\n") % (name, x, y, w, h, w, h)


def plist(path, comment, frames, texture=None):
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<!-- %s Written by make_sheets.py. -->\n<dict>\n  <key>frames</key>\n  <dict>\n'
            % comment)
    text += "".join(frame_entry(*f) for f in frames)
    text += "  </dict>\n"
    if texture:
        text += ("  <key>metadata</key>\n  <dict>\n    <key>textureFileName</key><string>%s</string>\n  </dict>\n"
                 % texture)
    text += "</dict>\n</plist>\n"
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    image = ["# Written by make_sheets.py; edit the script, not this file.\n",
             "# The fight sheet: one colour a frame; yellow border, dark blue plate, cyan mark.\n",
             "output core_combat/core_combat.png\n", "size 64 64\n"]
    frames = []
    for i, name in enumerate(FIGHT_FRAMES):
        x, y = (i % 8) * 8, (i // 8) * 8
        r, g, b = SPECIAL.get(name, colour(i))
        image.append("rect %d %d 8 8 %d %d %d 255\n" % (x, y, r, g, b))
        frames.append((name, x, y, 8, 8))
    plist("core_combat/core_combat.plist", "The fight sheet.", frames)

    # Every ninja's combat picture is plain red, its big picture plain blue.
    image += ["\n# Combat pictures: red. Big pictures: blue. Card frames: grey.\n",
              "output npc/combat.png\n", "size 16 16\n", "fill 255 0 0 255\n",
              "\noutput npc/big.png\n", "size 16 16\n", "fill 0 0 255 255\n",
              "\noutput ccbResources/middle_card_frame/middle_frame.png\n", "size 16 16\n",
              "fill 128 128 128 255\n"]
    for key in NINJAS:
        plist("npc/%s_combat.plist" % key, "A combat picture.", [(key + "_combat", 0, 0, 16, 16)], "combat.png")
        plist("npc/%s.plist" % key, "A big picture.", [(key, 0, 0, 16, 16)], "big.png")
    for q in QUALITIES:
        plist("ccbResources/middle_card_frame/middle_frame_0%d.plist" % q, "A middle card frame.",
              [("middle_frame_0%d" % q, 0, 0, 16, 16)], "middle_frame.png")
    with open(os.path.join(HERE, "sheets.image"), "w", encoding="utf-8") as out:
        out.writelines(image)


if __name__ == "__main__":
    main()
