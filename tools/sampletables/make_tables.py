#!/usr/bin/env python3
"""Writes the readable sources of the sample bundle's table pack.

    tools/sampletables/make_tables.py resources

writes resources/tables.manifest, resources/tables/<name>.table for the 46
data tables and resources/tables/strings.strings for the UI texts. The
output is committed; run this again after changing the data below (a test
fails while the committed files differ from what it writes).

Columns a table gives no value get a filler that differs from every other
column of the row (column * 1000 + id for numbers, "<name> <id>.<column>" for
texts), so a decoder that mixes columns up is caught. A few rows hold the
boundary values of their column types.
"""

import os
import sys

TABLES = []


def table(name, types):
    """Registers a table and returns its row list."""
    rows = []
    TABLES.append((name, types, rows))
    return rows


def add(rows, row_id, **columns):
    """One row: column values by number (c1=..., c2=...), the rest filled."""
    rows.append((row_id, {int(k[1:]): v for k, v in columns.items()}))


U_MAX = 4294967295
I_MIN = -2147483648
I_MAX = 2147483647
F_BOUNDARY = ["3.4028235e38", "-3.4028235e38", "1.1754944e-38", "-1.1754944e-38", "-0.0", "inf", "-inf", "nan"]
LONG_TEXT = "long text " * 60

# ---------------------------------------------------------------- tables --

rows = table("chestbox", "uuufufufufufuf")
add(rows, 1)
add(rows, 2, c1=0, c2=U_MAX, c3=F_BOUNDARY[0], c5=F_BOUNDARY[1], c7=F_BOUNDARY[2], c9=F_BOUNDARY[3],
    c11=F_BOUNDARY[4], c13=F_BOUNDARY[5])
add(rows, 3, c1=U_MAX, c2=0, c3=F_BOUNDARY[6], c5=F_BOUNDARY[7], c7="0.0", c9="-1.5", c11="16777217",
    c13="0.1")
add(rows, U_MAX)

EQUIPMENT = [
    # id, name, kind, icon, quality
    (1, "Kunai", 0, "equip_kunai", 1),
    (2, "Padded Vest", 1, "equip_vest", 2),
    (3, "Iron Headband", 2, "equip_band", 3),
    (4, "Great Shuriken", 0, "equip_shuriken", 4),
    (5, "Chakra Armour", 1, "equip_armour", 5),
    (6, "Jade Necklace", 2, "equip_necklace", 5),
    (7, "Broken Relic", 3, "equip_relic", 1),
]
rows = table("equipmentinfo", "ususuuuuuuuuuuuuuusu")
for eid, name, kind, icon, quality in EQUIPMENT:
    stats = {}
    base = 10 * quality
    pair = {0: (6, 12), 1: (8, 14), 2: (10, 16)}.get(kind)
    for c in range(6, 18):
        stats["c%d" % c] = 0
    if pair:
        stats["c%d" % pair[0]] = base
        stats["c%d" % (pair[0] + 1)] = base + 5
        stats["c%d" % pair[1]] = quality
        stats["c%d" % (pair[1] + 1)] = quality + 1
    add(rows, eid, c1=name, c2=kind, c3=icon, c4=1, c5=quality, c18=name + ": a fine piece of gear.", **stats)

rows = table("consumeinfo", "ussuusufffff")
CONSUMABLES = [
    (1, "Energy Pill", "prop_energy", "Restores 20 energy."),
    (2, "PK Scroll", "prop_pk", "Restores 5 PK points."),
    (3, "Silver Pouch", "prop_silver", "Holds silver."),
    (7, "Small Star Stone", "prop_star_small", "Strengthens a card one step."),
    (8, "Large Star Stone", "prop_star_large", "Strengthens a card with better odds."),
    (11, "Rebirth Ball", "prop_rebirth", "Used to reincarnate a ninja."),
]
for cid, name, icon, desc in CONSUMABLES:
    add(rows, cid, c1=name, c2=icon, c5=desc)
add(rows, 20, c1="Soul of Tekari", c2="prop_soul_tekari", c5="Collect 10 to call Tekari.", c7="10.9",
    c9="1.0")
add(rows, 21, c1="Soul of Kaede", c2="prop_soul_kaede", c5="Collect 30 to call Kaede.", c7="30.0",
    c9="2.0", c8="-0.0", c10="-1.1754944e-38", c11="3.4028235e38")

MARKS = [
    # id, name, quality, effect kind, value, growth
    (1, "Mark of Fire", 1, 1, "0.05", "0.01"),
    (2, "Mark of Water", 2, 2, "0.06", "0.012"),
    (3, "Mark of Wind", 3, 3, "0.07", "0.014"),
    (4, "Mark of Earth", 4, 4, "0.08", "0.016"),
    (5, "Mark of Thunder", 5, 5, "0.09", "0.018"),
    (6, "Mark of Shadow", 1, 6, "0.1", "0.02"),
    (7, "Mark of Light", 2, 7, "0.11", "0.022"),
    (8, "Mark of Moon", 3, 8, "0.12", "0.024"),
    (9, "Mark of Sun", 4, 1, "0.13", "0.026"),
    (10, "Mark of Storm", 5, 2, "0.14", "0.028"),
    (11, "Mark of Frost", 3, 3, "0.15", "0.03"),
    (12, "Mark of Chaos", 5, 9, "0.2", "0.05"),
]
rows = table("markinfo", "ususuuuffsu")
for mid, name, quality, kind, value, growth in MARKS:
    add(rows, mid, c1=name, c3="mark_%02d" % mid, c4=1, c5=quality, c6=kind, c7=value, c8=growth,
        c9=name + " strengthens its bearer.")
CHIP_NAMES = ["%s %s" % (element, piece) for piece in ("Shard", "Splinter", "Sliver")
              for element in ("Fire", "Water", "Wind", "Earth", "Thunder", "Shadow", "Light", "Moon", "Sun", "Frost")]
for chip in range(101, 131):
    add(rows, chip, c1=CHIP_NAMES[chip - 101], c3="chip_%02d" % (chip - 100), c4=1, c5=1 + chip % 5,
        c6=1 + chip % 8, c7="0.0", c8="0.0", c9="A fragment of a mark.")

rows = table("markmerge", "usuuuuuuuussssssss")
for mid in range(1, 13):
    count = 3 if mid == 1 else (8 if mid == 12 else 2 + mid % 6)
    chips = [100 + (mid * 3 + n) % 30 + 1 for n in range(count)] + [0] * (8 - count)
    add(rows, mid, **{"c%d" % (2 + n): chips[n] for n in range(8)})

rows = table("plunderinfo", "uifsu")
for code in (1, 2, 3, 4, 5):
    add(rows, code, c1=-code, c3="Chance: %s" % ["high", "good", "fair", "low", "slim"][code - 1])
for code in (301, 302, 303):
    add(rows, code, c1=code, c3="Chance: very high")
add(rows, 6, c1=I_MIN, c2="-3.4028235e38", c3="", c4=U_MAX)
add(rows, 7, c1=I_MAX, c2="1.1754944e-38", c3=LONG_TEXT, c4=0)

NINJAS = [
    # id, name, stat mode, book id, quality
    (1, "Tekari", 1, 1, 1), (2, "Kaede", 1, 2, 2), (3, "Renji", 0, 3, 3), (4, "Sora", 1, 4, 4),
    (5, "Tsubaki", 1, 5, 5), (6, "Gen", 1, 6, 1), (7, "Mio", 1, 7, 2), (8, "Daichi", 1, 8, 3),
    (9, "Akane", 1, 9, 4), (10, "Jin", 1, 10, 5), (11, "Yuki", 1, 11, 2), (12, "Tobaru", 1, 12, 5),
    (101, "Shiro", 1, 13, 3), (102, "Shiro the Elder", 1, 13, 4), (103, "Kuro", 1, 14, 4),
]
rows = table("ninjainfo", "ussuuuuuuuuuuuusssuuuuuuuuuuuuuuuuuufffffffffffffff")
for nid, name, mode, book, quality in NINJAS:
    columns = {"c1": name, "c2": "ninja_%03d" % nid, "c3": mode, "c4": book, "c6": 1, "c10": quality,
               "c15": name + " walks the hidden road.", "c16": "You will not pass, %s!" % name}
    for c in range(18, 24):
        columns["c%d" % c] = 20 * quality + 4 * (c - 18) + (c % 2) * 3
    for c in range(24, 30):
        columns["c%d" % c] = quality + (c - 23)
    for c in range(30, 36):
        columns["c%d" % c] = 100 * quality + 7 * (c - 30)
    for t in range(2, 16):
        columns["c%d" % (35 + t)] = "%.2f" % (1 + 0.1 * (t - 1))
    add(rows, nid, **columns)

rows = table("duelinfo", "uuffuuuuuu")
# Up to 40, as the player levels: the duel list's opponents stand around the sample player's 30.
for level in range(1, 41):
    add(rows, level, c2="0.15" if level == 1 else "%.2f" % (0.1 + level / 100),
        c3="0.1" if level == 1 else "%.2f" % (0.05 + level / 200),
        c4=10 * level, c5=3 * level, c6=5 * level, c7=2 * level + 1)

rows = table("ninjutsuinfo", "usufuususuuuuuuuuuuuuuuuuuss")
for jid, name, quality, effect in [(1, "Fire Ball", 1, "skill_fire.ccbi"), (2, "Water Wall", 2, "skill_water.ccbi"),
                                   (3, "Wind Blade", 3, "skill_wind.ccbi"), (4, "Earth Spike", 4, ""),
                                   (5, "Thunder Fang", 5, "skill_thunder.ccbi"), (6, "Shadow Bind", 3, "skill.shadow.ccbi")]:
    add(rows, jid, c1=name, c4=quality, c5=1, c6=effect, c9=30 * quality, c17=2 * quality,
        c26=name + " strikes the foe.", c27="skill_%02d" % jid)

rows = table("ninjamatch", "ususuuuuuuuuuuuffff")
BONDS = [
    (1, "Swift Wind", "Tekari strikes first in pairs."),
    (2, "Steady Guard", "A friend shields Tekari."),
    (3, "Shared Edge", "Tekari shares a friend's edge."),
    (4, "Night Watch", "Tekari keeps the night watch."),
    (5, "Old Oath", "Tekari keeps a sworn oath."),
    (6, "River Path", "Tekari runs the river path."),
    (7, "Last Stand", "Tekari fights on to the end."),
]
for mid, name, text in BONDS:
    add(rows, mid, c1=name, c2=1, c3=text)
add(rows, 8, c1="Twin Blades", c2=2, c3="Kaede and Tekari together.", c15="nan", c16="inf")
add(rows, 9, c1="Elder Line", c2=101, c3="Shiro with his elder self.")

rows = table("roundinfo", "uuuussuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuus")
rid = 0
for chapter, count in ((1, 12), (2, 18)):
    for n in range(count):
        rid += 1
        sub = n % 6 + 1
        rnd = n // 6 + 1
        columns = {"c2": sub, "c3": chapter, "c4": "Chapter %d, round %d" % (chapter, rnd),
                   "c5": "bg_%d_%d" % (chapter, rnd), "c21": 2 + sub,
                   "c64": "The road of chapter %d, round %d." % (chapter, rnd)}
        for c in range(6, 21):
            columns["c%d" % c] = 0
        if rid == 12:
            # A boss step with all fifteen enemy places taken.
            for c, nid in enumerate([n[0] for n in NINJAS], start=6):
                columns["c%d" % c] = nid
            columns["c52"] = rid
        elif sub == 6:
            columns["c6"] = 1 + (rid % 12)
            columns["c7"] = 1 + ((rid + 1) % 12)
            columns["c8"] = 999
            columns["c52"] = rid
        elif sub == 3:
            columns["c7"] = 1 + (rid % 12)
            columns["c52"] = 0
        else:
            columns["c52"] = 0
        for t in range(1, 16):
            columns["c%d" % (21 + t)] = 10 * rid + t
            columns["c%d" % (36 + t)] = 100 * rid + t
        add(rows, rid, **columns)

# Chapter 3: six rounds, a boss at the third and sixth step of each round; the
# sixth step of round 1 fights ninja 7 twice with a gap between.
for n in range(36):
    rid += 1
    sub = n % 6 + 1
    rnd = n // 6 + 1
    columns = {"c2": sub, "c3": 3, "c4": "Chapter 3, round %d" % rnd, "c5": "bg_3_%d" % rnd, "c21": 2 + sub,
               "c64": "The road of chapter 3, round %d." % rnd}
    for c in range(6, 21):
        columns["c%d" % c] = 0
    columns["c52"] = 0
    if sub == 3:
        columns["c6"] = 1 + (rnd % 12)
        columns["c52"] = rnd
    elif sub == 6:
        columns["c6"] = 7
        columns["c8"] = 7
        columns["c52"] = 3
    for t in range(1, 16):
        columns["c%d" % (21 + t)] = 10 * rid + t
        columns["c%d" % (36 + t)] = 100 * rid + t
    add(rows, rid, **columns)

rows = table("playerlevel", "uuuuuuuuuuuuuuu")
# Up to 40: the sample world's returning player is at 30, above every feature gate.
for level in range(1, 41):
    need = [100, 200, 300][level - 1] if level <= 3 else 150 * level
    add(rows, level, c1=need, c2=10 + level // 5, c3=50 + 2 * level, c4=min(2 + level // 4, 7), c5=10 * level,
        c6=8 * level, c7=5 * level, c8=2 * level, c9=100 * level, c10=40 * level)

rows = table("playemedal", "usuuuuuuus")
MERIT_TITLES = ["Footman", "Scout", "Runner", "Guard", "Blade", "Hunter", "Captain", "Warden", "Marshal", "Warlord"]
for rank in range(1, 11):
    add(rows, rank, c1=MERIT_TITLES[rank - 1], c2=5 * rank, c3=6 * rank, c4=4 * rank, c7=3 * rank, c8=500 * rank,
        c9="medal_%02d" % rank)

rows = table("storyinfo", "u" + "s" + "u" * 61)
STORY = [(1, "The Quiet Hamlet"), (2, "Mountain Pass"), (3, "Valley of Mist"), (4, "Iron Fortress"),
         (5, "Shadow Forest"), (6, "Red River"), (7, "Moon Temple"), (8, "Frozen Peak"), (9, "Storm Coast"),
         (10, "Last Gate")]
for chapter, name in STORY:
    columns = {"c1": name}
    for t in range(1, 16):
        columns["c%d" % (17 + t)] = 1000 * chapter + t
        columns["c%d" % (32 + t)] = 500 * chapter + t
        columns["c%d" % (47 + t)] = 10 + t
    add(rows, chapter, **columns)

rows = table("giftinfo", "ussuusuffff")
for gid, name, icon, contents in ((1, "Starter Pack", "gift_starter", "Holds 5000 silver and two Energy Pills."),
                                  (2, "Ninja Pack", "gift_ninja", "Holds a ninja of quality 3 or better."),
                                  (3, "Star Stone Pack", "gift_star", "Holds five Small Star Stones.")):
    add(rows, gid, c1=name, c2=icon, c3=50 * gid, c4=1000 * gid, c5=contents, c6=gid + 1)

rows = table("rushtower", "usuuuuss")
for tower, name in ((1, "Tower of Dawn"), (2, "Tower of Dusk"), (3, "Tower of Night")):
    add(rows, tower, c1=name, c6="Climb the %s floor by floor." % name, c7="tower_bg_%d" % tower)

rows = table("towerfloor", "uusuuuuuuuuuuuuuuuuuuusu")
for tower in (1, 2, 3):
    for floor in range(1, 8):
        fid = 7 * (tower - 1) + floor
        add(rows, fid, c3=1 + (fid % 12), c19=50 * fid, c20=200 * fid,
            c22="Floor %d of tower %d is mine!" % (floor, tower), c23=1 if floor in (3, 7) else 2 * floor)

for name in ("ninjaupgrade", "ninjutsuupgrade", "markupgrade"):
    rows = table(name, "uuuuu")
    for level in range(1, 11):
        add(rows, level, c1=100 * level, c2=20 * level, c3=50 * level)
rows = table("equipupgrade", "uuuuu")
for level, need in ((1, 100), (2, 200), (3, 300)):
    add(rows, level, c1=need, c2=30 * level, c3=70 * level)

rows = table("firstpurchase", "uussussuss")
add(rows, 1, c1=6, c2="First Gift", c3="first_gift", c4=60, c5="Double gold", c6="", c7=0, c8="x", c9="y")
add(rows, 2)

rows = table("iapiteminfo", "ufuus")
for iid, price in ((1, "0.99"), (2, "4.99"), (3, "99.99")):
    add(rows, iid, c1=price, c2=60 * iid, c3=iid + 10, c4="com.velmora.gold%d" % iid)

rows = table("ninjabookrank", "usuu")
add(rows, 1, c1="Shiro", c2=101, c3=102)
add(rows, 2, c1="Kuro", c2=102, c3=103)
for place, nid in enumerate(range(1, 8), start=3):
    add(rows, place, c1=[n[1] for n in NINJAS if n[0] == nid][0], c2=nid, c3=nid)

rows = table("ninjutsubookrank", "usu")
for place in range(1, 7):
    add(rows, place, c1="skill_%02d" % (7 - place), c2=7 - place)

rows = table("equipbookrank", "usu")
for place in range(1, 7):
    add(rows, place, c1=EQUIPMENT[6 - place][3], c2=EQUIPMENT[6 - place][0])

rows = table("newcardinfo", "usssss")
for slot in range(1, 6):
    add(rows, slot, c1="Opens at level %d." % (5 * slot), c2="A ninja placed here",
        c3="fights in every battle", c4="of your team.", c5="")
add(rows, 6, c1="Opens with VIP.", c2="", c3="", c4="", c5="")
for slot in range(7, 10):
    add(rows, slot, c1="Opens with VIP level %d." % (slot - 3), c2="", c3="", c4="", c5="")

rows = table("ninjafiveprop", "ususff")
add(rows, 1, c1="Restrain", c3="Base restrain", c4="0.5", c5="0.155")
for pid in range(2, 6):
    add(rows, pid, c5="0.%d" % pid)

SETTINGS = [
    (7, "country war start, seconds after midnight", 72000),
    (8, "country war end, seconds after midnight", 75600),
    (9, "seconds per energy point", 300),
    (10, "seconds per PK point", 600),
    (11, "office 1 price", 500),
    (12, "offices 2 and 3 price", 300),
    (13, "later offices price", 100),
    (15, "war reborn price", 20),
    (22, "arena cool-down price", 30),
    (25, "treasury cool-down price", 50),
    (27, "treasury hand-in silver", 10000),
    (32, "adventure roll-back rounds", 15),
    (37, "replay skip level", 10),
    (59, "highest difficulty step", 5),
    (67, "roulette spin price", 20),
    (82, "split quality 1", 1),
    (83, "split quality 2", 1),
    (84, "split quality 3", 2),
    (85, "split quality 4", 1),
    (86, "split quality 5", 0),
    (97, "automatic war attack price", 200),
    (900, "largest stored value", U_MAX),
    (901, "largest positive value", I_MAX),
]
rows = table("normalconfig", "usu")
for sid, desc, value in SETTINGS:
    add(rows, sid, c1=desc, c2=value)

rows = table("warconfig", "usuuuu")
MERIT_PACKAGES = ["Soldier's Pouch", "Scout's Satchel", "Guard's Bundle", "Blade's Case", "Hunter's Kit",
                  "Captain's Crate", "Warden's Coffer"]
for pid, kind in enumerate([1, 2, 1, 2, 2, 2, 2], start=1):
    add(rows, pid, c1=MERIT_PACKAGES[pid - 1], c2=kind, c4=(pid if pid <= 3 else 100 * pid), c5=pid + 3)
add(rows, 9, c1="Champion's Chest", c2=2, c4=900, c5=9)

rows = table("ladderconfig", "uu")
add(rows, 1)
add(rows, 2)

rows = table("wealthactivity", "uuuuu")
for step in range(1, 6):
    add(rows, step, c2=100 * step, c3=150 * step)

rows = table("dropinfo", "us")
for did in range(1, 31):
    add(rows, did, c1="Drop %d: %d silver and a chest." % (did, 50 * did))

rows = table("recruitinfo", "uuususssss")
add(rows, 1, c3="Common recruit", c5="One ninja", c6="Quality 1 to 3", c7="", c8="", c9="")
add(rows, 2, c3="Rare recruit", c5="One ninja", c6="2 to 4", c7="Better odds", c8="",
    c9="Free once a day")
add(rows, 3, c3="Elite recruit", c5="Ten ninjas", c6="One of quality 4", c7="Quality 3 to 5", c8="Gold only",
    c9="Best odds")

rows = table("countrywarhonor", "uss")
add(rows, 1, c1="Captain", c2="100")
add(rows, 2, c1="Private", c2="0")
add(rows, 3, c1="General", c2="500")
add(rows, 4, c1="Drifter", c2="50")

rows = table("packtips", "usuuu")
PACK_TIPS = {
    1: "Ninjas fight in your team: feed spare ones to those you keep.",
    2: "Weapons raise attack: win more in the adventure.",
    3: "Armour raises defence: chests and packs hold more.",
    5: "Ninjutsu strikes before the blows: the store sells more.",
    6: "Marks strengthen their bearer: merge chips into marks.",
}
for tab, page, store, item in ((1, 1, 1, 3), (2, 2, 2, 1), (3, 3, 0, 2), (5, 0, 2, 5), (6, 7, 9, 0)):
    add(rows, tab, c1=PACK_TIPS[tab], c2=page, c3=store, c4=item)

rows = table("ladderdesc", "uuuus")
for rule in (1, 2, 4):
    add(rows, rule, c4="Arena award rule %d." % rule)

rows = table("sysnotice", "us")
for nid, text in ((1, "Welcome to Velmora!"), (2, "The country war starts at 20:00."),
                  (3, "Double silver this weekend.")):
    add(rows, nid, c1=text)

rows = table("ninjastrength", "uuuuuuuuu")
for rid in range(1, 22):
    small = rid <= 10
    add(rows, rid, c2=(40 if small else 60) - rid, c3=(50 if small else 70) - rid, c4=(60 if small else 80) - rid,
        c5=(70 if small else 90) - rid, c8=(100 if small else 300) * rid)

rows = table("ninjastrengthconfig", "uf")
for level in range(1, 11):
    add(rows, level, c1="%.2f" % (0.05 * level))

rows = table("functionconfig", "usus")
for fid, level in ((1, 10), (2, 15), (4, 20), (5, 12), (6, 25), (7, 8), (10, 18)):
    add(rows, fid, c1="feature %d" % fid, c2=level, c3="Opens at level %d." % level)

rows = table("wheelconfig", "ussuu")
for wid in range(1, 4):
    add(rows, wid)

rows = table("wheelpackconfig", "ussuuu")
for wid in range(1, 4):
    add(rows, wid)

rows = table("newlifeconfig", "uuuuu")
for t in (1, 2, 3):
    for q in range(1, 6):
        add(rows, q + 5 * (t - 1), c3=t * q, c4=t)

rows = table("newlifeprop", "uuffffffff")
for r in (1, 2, 3):
    for q in range(1, 6):
        add(rows, q + 5 * (r - 1), c3="%.3f" % (0.1 * r + 0.01 * q), c4="%.3f" % (0.12 * r + 0.01 * q),
            c5="%.3f" % (0.05 * r), c6="%.3f" % (0.03 * r), c7="%.3f" % (0.2 * r), c8="%.3f" % (0.15 * r),
            c9="%.3f" % (0.25 * r))

rows = table("ninjiasoulconfig", "usuuuuuu")
# The ring shows the first eight prizes marked to show (id 4 is not): consumables (kind 1), silver (2)
# and gold (3); the tenth lies beyond the ring.
PRIZES = [(1, 2, 1, "prop_energy"), (7, 3, 1, "prop_star_small"), (21, 3, 1, "prop_soul_kaede"),
          (0, 50, 3, "props_037"), (8, 1, 1, "prop_star_large"), (0, 5000, 2, "props_036"),
          (20, 5, 1, "prop_soul_tekari"), (0, 500, 3, "props_037"), (11, 2, 1, "prop_rebirth"),
          (0, 100, 3, "props_037")]
for pid, (consume, count, kind, icon) in enumerate(PRIZES, start=1):
    add(rows, pid, c1=icon, c4=0 if pid == 4 else 1, c5=consume, c6=count, c7=kind)

# The upgrade screens' samples: a mark of base 0.5 growing 0.25 a level, a
# ninja whose first row is base 100 growing 12.
for name, types, table_rows in TABLES:
    if name == "markinfo":
        add(table_rows, 13, c1="Mark of Dawn", c3="mark_01", c4=1, c5=2, c6=1, c7="0.5", c8="0.25",
            c9="Mark of Dawn strengthens its bearer.")
    elif name == "ninjainfo":
        add(table_rows, 13, c1="Takumi", c2="ninja_012", c3=1, c4=15, c6=1, c10=3,
            c15="Takumi grows stronger with every fight.", c16="Stand aside, Takumi!",
            c18=100, c19=120, c20=60, c21=72, c22=40, c23=48, c24=12, c25=14, c26=6, c27=7, c28=4, c29=5,
            **{"c%d" % c: 300 + 7 * (c - 30) for c in range(30, 36)},
            **{"c%d" % (35 + t): "%.2f" % (1 + 0.1 * (t - 1)) for t in range(2, 16)})
# The store's catalogue: the bigger silver, energy and PK items, the
# country-change token, and gift packs 4 to 24 with their icons.
rows = [r for n, t, r in TABLES if n == "consumeinfo"][0]
for cid, name, icon, desc in ((4, "Silver Chest", "prop_silver", "Holds a heap of silver."),
                              (5, "Energy Flask", "prop_energy", "Restores 60 energy."),
                              (6, "PK Tome", "prop_pk", "Restores 15 PK points."),
                              (9, "Country Token", "prop_country", "Lets you change your country.")):
    add(rows, cid, c1=name, c2=icon, c5=desc)
rows = [r for n, t, r in TABLES if n == "giftinfo"][0]
GIFT_NAMES = ["Trail Pack", "Scout Pack", "Ember Pack", "Tide Pack", "Gale Pack", "Stone Pack", "Storm Pack",
              "Shadow Pack", "Dawn Pack", "Dusk Pack", "Moon Pack", "Sun Pack", "Frost Pack", "River Pack",
              "Forest Pack", "Peak Pack", "Harbour Pack", "Lantern Pack", "Festival Pack", "Champion Pack",
              "Legend Pack"]
GIFT_ICONS = ["gift_silver", "gift_gold", "gift_chest", "gift_starter", "gift_ninja", "gift_star"]
for gid in range(4, 25):
    add(rows, gid, c1=GIFT_NAMES[gid - 4], c2=GIFT_ICONS[gid % len(GIFT_ICONS)], c3=10 * gid, c4=500 * gid,
        c5="Holds %d silver and %d Energy Pills." % (1000 * gid, 1 + gid % 4), c6=gid + 1)

# ------------------------------------------------------------ UI texts --

STRINGS = [
    (8, "Not enough gold. Top up now?"),
    (40, "Ninja"), (41, "Armour"), (42, "Weapon"), (43, "Accessory"),
    (44, "Ninjutsu"), (45, "Mark fragment"), (46, "Mark"),
    (39, "Spend %d gold to compete for this office?"),
    (66, "Ninjas: "), (67, "Quality: "), (68, "Bonus: "),
    (69, "Limit: "), (70, "Note: "),
    (80, "Attack +%d"), (81, "Chakra -%d"),
    (84, "%s %s %s"),
    (86, "The war starts at"), (87, "The war opens at"),
    (98, "The war is not running."),
    (101, "Wind"), (102, "Thunder"), (103, "Water"), (104, "Fire"),
    (105, "Earth"),
    (106, "Spend %d gold to return at once?"),
    (111, "Spend %d gold to end the cool-down?"),
    (113, "Handed in for %d silver."),
    (139, "Spend %d gold to clear the arena cool-down?"),
    (141, "The password may hold only letters and digits."),
    (142, "The account name needs 6 to 29 characters."),
    (143, "The password needs 6 to 29 characters."),
    (144, "Choose a country."),
    (145, "Choose a ninja."),
    (146, "The nick may not hold punctuation."),
    (147, "The nick needs 2 to 20 characters."),
    (157, "Lord of the Fire"), (158, "Lord of the Earth"), (159, "Lord of the Wind"), (160, "Lord of the Water"),
    (161, "Lord of the Thunder"),
    (162, "Minister's package"), (163, "Officer's package"),
    (169, "Merit package"), (170, "Guest"),
    (171, "The account name must be an e-mail address."),
    (172, "The two passwords differ."),
    (178, "No tries left today."),
    (72, "You went back %d rounds."),
    (74, "Energy"), (75, "Experience"), (76, "Round %d: "),
    (77, "Go back to an earlier round?"),
    (194, "Prologue"),
] + [(194 + c, "Chapter %d" % c) for c in range(1, 19)] + [
    (213, "%s %s complete!"),
] + [(213 + t, "Level %d" % t) for t in range(1, 15)] + [
    (228, "%s cleared at %s. Try a harder level next time!"),
    (229, "%s: you have mastered this chapter."),
    (235, "Gold"), (256, "Silver"),
    (257, "Attack"), (258, "Defence"), (259, "Chakra"), (260, "Critical"),
    (261, "Dodge"), (262, "Block"), (263, "Counter"), (264, "Pierce"),
    (270, "Enter a nick"),
    (272, "Lv %d"),
    (284, "Spend %d gold on the automatic attack?"),
    (285, "You won %d silver!"), (286, "You won %d gold!"),
    (1003, "Wrong account name or password."),
    (2101, "This nick is taken already."),
    # The store.
    (1, "Bought!"), (2, "Item used: +%d."), (3, "Energy +%d."), (4, "PK points +%d."),
    (9, "Not enough silver. Sell cards for more?"),
    (15, "Free in %dd %dh %dm"), (16, "Free in %dm %ds"), (17, "Free: %d left today"), (65, "Free recruit now"),
    (73, "Recruit for %d gold?"), (120, "The purchase could not be completed."),
    (121, "Buy a %s: %s"), (122, "energy item"), (123, "PK item"), (124, "silver item"), (271, "gift pack"),
    (10006, "Not enough gold."), (10008, "Not enough silver."),
    (12, "This invite code was used already."),
    (166, "This building is not open yet."),
    (266, "Questions? Write to us in the game's forum."),
    (269, "Invite code"),
    (99001, "The server's reply could not be read. Please try again."),
    (99002, "The account server cannot be reached securely."),
    (99003, "This device cannot be identified."),
]

# Strengthening and reincarnation: their refusals.
STRINGS += [
    (230, "Choose a ninja to strengthen first."),
    (231, "This ninja is at the highest strength level."),
    (232, "The ninja has reached the target level."),
    (233, "Not enough star stones."),
    (234, "Wait until the automatic result is over."),
    (273, "Choose a ninja to reincarnate first."),
    (274, "This ninja is at the highest reincarnation."),
    (275, "The ninja must reach its maximum level first."),
    (276, "Not enough rebirth balls."),
    (278, "No ninja is at its maximum level yet."),
]


# The upgrade screen's tips.
STRINGS += [
    (128, "This card is at its highest level already."),
    (130, "No material below quality 3 to choose."),
    (131, "At most 30 materials at a time."),
    (137, "Choose the materials to feed first."),
]


# The mark, plunder, duel and tower screens.
STRINGS += [
    (48, "You lost. The chip stays with its holder."),
    (49, "You won and took the %s!"), (50, "You won, but the %s slipped away."),
    (51, "You lost the duel."), (52, "You won the duel and a %s: %s!"),
    (53, "Round cleared!"), (54, "The guardian was too strong."),
    (55, "Strengthen your team and climb again."),
    (125, "A nick has at most 20 characters."), (127, "The merge has begun."),
    (136, "Search a nick"),
    (164, "You have beaten this round already."), (165, "Beat the rounds below it first."),
]


# The arena and the country-war frame: the four award rules, the country
# names of the frame's first tab (at most 15 bytes each) and the tips.
rows = [r for n, t, r in TABLES if n == "ladderdesc"][0]
rows[:] = []
for rule, text in ((1, "Rank 1: 500 gold and 50,000 silver every day."),
                   (2, "Ranks 2 to 10: 200 gold and 20,000 silver every day."),
                   (3, "Ranks 11 to 100: 50 gold and 8,000 silver every day."),
                   (4, "Ranks 101 to 1000 open the arena chest once a day.")):
    add(rows, rule, c1=1000 + rule, c2=2000 + rule, c3=3000 + rule, c4=text)
# Strings 10 to 14 are the country names; the used invite code answers 2102.
STRINGS[:] = [(sid, text) for sid, text in STRINGS if sid not in range(10, 15)]
STRINGS += [
    (2102, "This invite code was used already."),
    (10, "Wind"), (11, "Thunder"), (12, "Water"), (13, "Fire"), (14, "Earth"),
    (96, "This pack cannot be taken yet."),
    (118, "No arena fights left today."), (119, "The chest is yours!"),
    (151, "The cool-down is over."),
    (173, "Only ranks 1 to 1000 may open the chest."), (174, "The chest is not open yet."),
]


# The country war: the name of a country without a king and of an office without a holder.
STRINGS += [
    (82, "Vacant"),
]

# The war tab: the last war's result not out, no automatic fight to replay,
# and the notice of a bought automatic attack without lives.
STRINGS += [
    (176, "The last war's result is not out yet."), (282, "No automatic fight yet."),
    (283, "No lives left: the automatic attack waits."),
]

# The card pickers and detail dialogs: a ninja with two combinations.
for table_name, _, table_rows in TABLES:
    if table_name == "ninjamatch":
        add(table_rows, 10, c1="Wind and Flame", c2=2, c3="Kaede runs with a friend of the wind.")

# The war ticker's line and the war progress dialog's headlines.
STRINGS += [
    (92, "%s %s defeated %s %s (kills: %d)"),
    (93, "Victory! We beat %s."), (94, "Defeat: %s won the war."), (95, "The war against %s goes on."),
]


# The country treasury and its snatch dialog: 113 and 111 take one number,
# 114 one text, 115 and 116 the country's name and the defender's nick.
STRINGS += [
    (107, "Stand guard over the treasury? A guard on duty may have to fight for the post."),
    (108, "You stand guard over the treasury."),
    (109, "You carry no treasure to hand in."),
    (110, "No snatches left today."),
    (112, "Choose a country to snatch from."),
    (114, "You took treasure from %s without a fight!"),
    (115, "You beat the guard of %s, %s, and took treasure!"),
    (116, "The guard of %s, %s, drove you off."),
    (117, "No treasure this time."),
    (135, "You stand guard already."),
]

# The my-country tab: the war's tips and the refusals (a vacant office reads 82).
STRINGS += [
    (83, "No war is declared. Office holders may declare one."),
    (85, "The war is on! Enter it now."),
    (88, "You hold this office already."),
    (89, "A war is open: no declarations now."),
    (90, "That country is at war already."),
    (91, "Only office holders may declare war."),
    (99, "Choose a country first."),
    (138, "The office is yours!"),
]

# The titles of the screens this version does not have, and what they say.
STRINGS += [
    (320, "Friends"),
    (321, "Messages"),
    (322, "Events"),
    (323, "Notices"),
    (324, "Ramen Shop"),
    (325, "Money Tree"),
    (326, "Roulette"),
    (327, "This feature is not part of this version of the game."),
]


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cell(code, value, row_id, column, name):
    if code == "s":
        return quote("%s %d.%d" % (name, row_id, column) if value is None else value)
    if value is None:
        return "%d.%02d" % (column, row_id % 100) if code == "f" else str(column * 1000 + row_id % 1000)
    return str(value)


def undistinguished(types, table_rows, name):
    """Pairs of same-typed columns that hold equal values in every row."""
    cells = [[cell(code, columns.get(n), row_id, n, name) if n else str(row_id) for n, code in enumerate(types)]
             for row_id, columns in table_rows]
    pairs = []
    for a in range(len(types)):
        for b in range(a + 1, len(types)):
            if types[a] == types[b] and all(row[a] == row[b] for row in cells):
                pairs.append((a, b))
    return pairs


def write(root):
    folder = os.path.join(root, "tables")
    os.makedirs(folder, exist_ok=True)
    header = "# Written by tools/sampletables/make_tables.py; edit the script, not this file.\n"
    manifest = [header, "# The sample bundle's table pack.\n"]
    for name, types, table_rows in TABLES:
        lines = [header, "types %s\n" % types]
        for row_id, columns in table_rows:
            values = [str(row_id)] + [cell(code, columns.get(n), row_id, n, name)
                                      for n, code in enumerate(types) if n > 0]
            lines.append("row " + " ".join(values) + "\n")
        with open(os.path.join(folder, name + ".table"), "w", encoding="utf-8") as out:
            out.writelines(lines)
        manifest.append("entry tables/%s.dbf table tables/%s.table deflate\n" % (name, name))
    with open(os.path.join(folder, "strings.strings"), "w", encoding="utf-8") as out:
        out.write(header)
        out.write("# id, then the texts in the order en fr de it es br ja ko zh ru\n")
        # The game shows language 8's file, so that slot carries the English texts too.
        for sid, english in STRINGS:
            out.write("row %d %s %s %s\n" % (sid, quote(english), " ".join(['""'] * 7), quote(english)))
    manifest.append("strings tables/Struct_String_Menu tables/strings.strings deflate\n")
    with open(os.path.join(root, "tables.manifest"), "w", encoding="utf-8") as out:
        out.writelines(manifest)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_tables.py RESOURCES_FOLDER")
    if len(TABLES) != 46:
        sys.exit("expected 46 data tables, have %d" % len(TABLES))
    for name, types, table_rows in TABLES:
        if undistinguished(types, table_rows, name):
            sys.exit("%s: columns equal in every row: %s" % (name, undistinguished(types, table_rows, name)))
    write(sys.argv[1])
