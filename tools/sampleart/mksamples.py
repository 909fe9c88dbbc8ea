#!/usr/bin/env python3
"""Makes artview's sample art (data/artview/samples/) and its exit screen
(data/artview/exit.ans) from the drawings below. Everything is drawn on a grid of
text cells and written out as ANSI (or as binary text), with a SAUCE record where
the piece calls for one. The output is the same on every run: the only randomness
is a seeded generator used through random() alone.

    python3 tools/sampleart/mksamples.py [OUTPUT_ROOT]   (default: data/artview)

The build does not run this; the files it writes are committed.
"""
import math
import os
import random
import sys

from art_canvas import (ESC, Canvas, attr_sgr, big_word, box, cp437, credit_bar, ramp_cell,
                        rows_drawn, sauce, stars, to_ansi, to_bin, to_pcboard)


# ---------------------------------------------------------------------------------------
# The pieces

DATE = "1996"


def logo():
    """KOLTLOGO.ANS: the group's logo over a night sky, plain ANSI."""
    rng = random.Random(1)
    cv = Canvas(80, 25)
    stars(cv, rng, 70, (0, 24))
    # a ringed planet in the top right corner, lit from the upper left
    cx, cy = 71, 2
    planet = [("█", 15, 0), ("▓", 13, 7), ("█", 13, 0), ("▓", 13, 5), ("▒", 13, 5), ("░", 13, 5),
              (" ", 7, 5), ("▓", 5, 0), ("▒", 5, 0), ("░", 5, 0)]
    for y in range(0, 6):
        for x in range(62, 80):
            dx, dy = (x - cx) / 2.0, y - cy
            if math.hypot(dx, dy) < 3.0:
                t = (dx + dy + 3.6) / 7.2
                cv.put(x, y, *ramp_cell(planet, t, x, y))
    for x in range(60, 80):
        dx = (x - cx) / 2.0
        if abs(dx) >= 3.0 or x > cx:
            y = cy + (1 if x > cx + 2 else 0)
            if abs(dx) < 3.0 and x > cx:
                cv.put(x, cy + 1, "▄", 14, cv.get(x, cy + 1)[2])
            elif abs(dx) >= 3.0:
                cv.put(x, y, "─" if abs(dx) > 4.5 else "═", 6 if abs(dx) > 4.5 else 14)
    right = big_word(cv, 9, 6, "KOLT", [15, 15, 11, 11, 3, 9, 1])
    cv.text(right - 11, 14, "art  pack", 11)
    cv.text(9, 14, "est. 1993", 3)
    for x in range(9, right):
        t = (x - 9) / (right - 9)
        cv.put(x, 15, *ramp_cell([("░", 1, 0), ("▒", 1, 0), ("▓", 1, 0), (" ", 7, 1), ("░", 9, 1),
                                  ("▒", 9, 1), ("▓", 9, 1), ("█", 9, 0), ("▒", 11, 1), ("▓", 11, 1),
                                  ("█", 11, 0), ("▓", 15, 3), ("█", 15, 0)],
                                  math.sin(t * math.pi), x, 15))
    lines = [
        ("ansi", "block and shade, 16 colours, 80 columns"),
        ("rip", "vector pictures for the graphics boards"),
        ("bin", "wide screens, raw cells, no escape codes"),
        ("music", "four channels of tracker noise"),
    ]
    for i, (k, v) in enumerate(lines):
        cv.text(14, 17 + i, "■", 9)
        cv.text(16, 17 + i, k.ljust(7), 15)
        cv.text(23, 17 + i, v, 7)
    credit_bar(cv, 23, "kolt", "the pack's own logo ∙ '96")
    return cv


def sunset():
    """SUNSET.ANS: sun over the sea, bright backgrounds throughout (iCE colours)."""
    rng = random.Random(2)
    cv = Canvas(80, 25)
    sky = [(" ", 7, 1), ("░", 5, 1), ("▒", 5, 1), ("▓", 5, 1), (" ", 7, 5), ("░", 13, 5),
           ("▒", 13, 5), ("▓", 13, 5), (" ", 7, 13), ("░", 12, 13), ("▒", 12, 13),
           ("▓", 12, 13), (" ", 7, 12), ("░", 14, 12), ("▒", 14, 12), ("▓", 14, 12), (" ", 7, 14)]
    horizon = 15
    for y in range(horizon):
        for x in range(80):
            t = (y / (horizon - 1)) ** 1.3 + 0.04 * math.sin(x / 7.0 + y)
            cv.put(x, y, *ramp_cell(sky, t, x, y))
    # the sun: a disc half under the horizon
    cx, cy, r = 40, horizon + 1, 9.5
    for y in range(horizon):
        for x in range(80):
            d = math.hypot((x - cx) / 2.0, y - cy)
            if d < r:
                band = (horizon - y) % 3 == 0 and y > horizon - 7
                cv.put(x, y, " ", 7, 12 if band else 15 if d < r - 4 else 14)
            elif d < r + 0.7:
                cv.put(x, y, "▒", 15, cv.get(x, y)[2])
    # clouds
    for (x0, y0, n) in ((6, 3, 14), (54, 2, 18), (24, 7, 10), (64, 9, 8)):
        for i in range(n):
            cv.put(x0 + i, y0, "▄", 5 if y0 < 5 else 13)
        for i in range(2, n - 3):
            cv.put(x0 + i, y0 - 1, "▄", 5 if y0 < 5 else 13)
    # the sea with the sun's path
    for y in range(horizon, 25):
        depth = (y - horizon) / (24 - horizon)
        for x in range(80):
            half = 2 + depth * 10 + 1.5 * math.sin(y * 1.7 + x)
            wave = (x * 3 + y * 7) % 11 < 2
            if abs(x - cx) < half and (x + y) % 3 != 0:
                cv.put(x, y, "▀" if (x + 2 * y) % 4 < 2 else "▄", 14 if abs(x - cx) < half * 0.6 else 12,
                       9 if depth < 0.3 else 1)
            elif wave:
                cv.put(x, y, "~", 11 if depth < 0.3 else 9, 9 if depth < 0.3 else 1)
            else:
                cv.put(x, y, *ramp_cell([(" ", 7, 9), ("░", 1, 9), ("▒", 1, 9), ("▓", 1, 9), (" ", 7, 1)],
                                        depth * 1.6, x, y))
    # a sail on the horizon
    for (x, y, ch) in ((12, horizon - 3, "▄"), (12, horizon - 2, "█"), (11, horizon - 2, "▄"),
                       (12, horizon - 1, "█"), (11, horizon - 1, "█"), (10, horizon - 1, "▄")):
        cv.put(x, y, ch, 0)
    cv.text(9, horizon, "▀▀▀▀▀", 0)
    cv.text(60, 23, " kolt ∙ iCE ", 15, 9)
    return cv


def abyss():
    """ABYSS.ANS: a dive from the surface to the sea floor, 460 lines tall."""
    rng = random.Random(3)
    height = 460
    cv = Canvas(80, height)
    sky = [(" ", 7, 1), ("░", 9, 1), ("▒", 9, 1), ("▓", 9, 1), ("█", 9, 0), ("▓", 9, 3), ("▒", 9, 3)]
    water = [("▒", 11, 3), ("░", 11, 3), (" ", 7, 3), ("▓", 3, 1), ("▒", 3, 1),
             ("░", 3, 1), (" ", 7, 1), ("▓", 1, 0), ("▒", 1, 0), ("░", 1, 0), ("░", 8, 0), (" ", 7, 0)]
    surface = 14
    for y in range(surface):
        for x in range(80):
            cv.put(x, y, *ramp_cell(sky, y / surface, x, y))
    cv.text(5, 2, "a dive with", 15, 1)
    big_word(cv, 5, 4, "KOLT", [15, 15, 15, 11, 11, 3, 1], shadow=1)
    # gulls
    for (x, y) in ((70, 3), (75, 6), (72, 1)):
        cv.text(x, y, "\\v/", 15)
    for x in range(80):
        crest = (math.sin(x / 4.0) + 1) / 2
        cv.put(x, surface, "▄" if crest > 0.4 else "▀", 15 if crest > 0.7 else 11, 3)
    floor_at = [height - 12 + int(3 * math.sin(x / 9.0) + 2 * math.sin(x / 3.7)) for x in range(80)]
    for y in range(surface + 1, height):
        t = ((y - surface) / (height - surface - 40)) ** 0.8
        for x in range(80):
            cv.put(x, y, *ramp_cell(water, t, x, y, jitter=0.6 * (rng.random() - 0.5)))
    # light shafts near the top
    for sx in (12, 30, 47, 68):
        for y in range(surface + 1, surface + 60):
            x = sx + (y - surface) // 4
            if 0 <= x < 80 and rng.random() < 0.8 - (y - surface) / 80:
                cv.put(x, y, "░", 15, cv.get(x, y)[2])
    # depth marks down the left edge
    for m in range(1, 11):
        y = surface + m * 40
        if y < height - 14:
            mark = "%d m" % (m * 50)
            cv.over(0, y, "─" + mark + " ", 7 if m < 4 else 8)
    # bubbles rising from a submarine
    dx, dy = 36, 150
    sub = ["      ▄      ", "     ▄█▄     ", " ▄▄█████████▄", "█▓°▓°▓°▓████▀", " ▀▀▀▀▀▀▀▀▀▀  "]
    for i, row in enumerate(sub):
        for j, ch in enumerate(row):
            if ch == "°":
                cv.put(dx + j, dy + i, ch, 15, 6)
            elif ch == "▓":
                cv.put(dx + j, dy + i, ch, 14, 6)
            elif ch != " ":
                cv.put(dx + j, dy + i, ch, 14)
    cv.put(dx + 13, dy + 3, "─", 11)
    y = dy - 1
    x = dx + 6.0
    while y > surface:
        if rng.random() < 0.6:
            cv.over(int(x), y, "o" if rng.random() < 0.3 else "°", 15 if y < 80 else 11)
        x += rng.random() - 0.5
        y -= 1 + int(rng.random() * 3)
    # fish, smaller and stranger further down
    kinds = [("><>", 14), ("<><", 12), ("><((°>", 10), ("<°))><", 13), ("»>", 11)]
    for n in range(60):
        y = surface + 6 + int(rng.random() * (height - surface - 30))
        x = int(rng.random() * 70) + 4
        s, fg = kinds[int(rng.random() * len(kinds))]
        if y > 300:
            s, fg = ("∙ ∙" if rng.random() < 0.5 else "°∙°"), 10 if rng.random() < 0.5 else 13
        cv.over(x, y, s, fg)
    # a jellyfish
    jx, jy = 14, 230
    for i, row in enumerate([" ▄███▄ ", "▐▓▒░▒▓▌", " ) ( ) ", " ( ) ( ", "  ) (  "]):
        for j, ch in enumerate(row):
            if ch != " ":
                cv.put(jx + j, jy + i, ch, 13 if i < 2 else 5)
    # an angler fish in the dark
    ax, ay = 52, 380
    cv.put(ax + 1, ay - 2, "*", 14)
    cv.put(ax + 2, ay - 1, "/", 8)
    for i, row in enumerate(["  ▄▄▄▄▄▄   ", "▄█°▀▀██▓▒░▄", "▀▄▼▼▼▄██▓▒░▀", "  ▀▀▀▀▀▀   "]):
        for j, ch in enumerate(row):
            if ch != " ":
                cv.put(ax + j, ay + i, ch, 15 if ch == "°" else 7 if ch == "▼" else 8)
    # the floor: rock, weed and a chest
    for x in range(80):
        for y in range(floor_at[x], height):
            t = (y - floor_at[x]) / 10
            cv.put(x, y, *ramp_cell([("▄", 6, 0), ("▓", 6, 0), ("▒", 6, 0), ("░", 6, 0),
                                     ("░", 8, 0)], t, x, y))
        if rng.random() < 0.25:
            h = 3 + int(rng.random() * 9)
            for k in range(h):
                cv.put(x, floor_at[x] - 1 - k, ")" if (k + x) % 2 else "(", 2 if k < h - 2 else 10)
    cx = 58
    base = min(floor_at[cx:cx + 10]) - 1
    for i, row in enumerate(["▄▄▄▄▄▄▄▄▄", "█▒▒▒■▒▒▒█", "█▓▓▓▓▓▓▓█"]):
        cv.text(cx, base - 2 + i, row, 6 if i else 14)
    cv.text(cx + 4, base - 1, "■", 14)
    cv.text(cx - 2, base - 3, "∙ *  ∙", 14)
    cv.center(height - 3, " the bottom, 560 m ∙ kolt ", 7, 0)
    return cv


def skyline():
    """SKYLINE.BIN: a city at night, 160 columns of binary text."""
    rng = random.Random(4)
    w, h = 160, 25
    cv = Canvas(w, h)
    sky = [(" ", 7, 0), ("░", 1, 0), ("▒", 1, 0), ("▓", 1, 0), (" ", 7, 1), ("░", 5, 1), ("▒", 5, 1)]
    for y in range(17):
        for x in range(w):
            cv.put(x, y, *ramp_cell(sky, (y / 16) ** 1.6, x, y))
    stars(cv, rng, 120, (0, 8), bright=True)
    # the moon
    for y in range(1, 6):
        for x in range(118, 130):
            d = math.hypot((x - 124) / 2.0, y - 3)
            if d < 2.6:
                cv.put(x, y, "█" if d < 1.8 else "▓", 15 if (x, y) != (123, 3) else 7, 0)
    # buildings
    x = 0
    ground = 19
    while x < w:
        bw = 4 + int(rng.random() * 9)
        bh = 3 + int(rng.random() * 11)
        if 60 <= x < 74:
            bw, bh = 8, 15  # the tower
        top = ground - bh
        shade = 8 if rng.random() < 0.6 else 1
        for yy in range(top, ground):
            for xx in range(x, min(x + bw, w)):
                lit = (xx - x) % 2 == 1 and (yy - top) % 2 == 1 and rng.random() < 0.45
                if lit:
                    cv.put(xx, yy, "■", 14 if rng.random() < 0.8 else 11, 0)
                else:
                    cv.put(xx, yy, "█" if xx - x < bw - 1 else "▓", shade, 0)
        if bh == 15:
            cv.put(x + 3, top - 1, "│", 7, cv.get(x + 3, top - 1)[2])
            cv.put(x + 3, top - 2, "*", 12, cv.get(x + 3, top - 2)[2])
        else:
            for xx in range(x, min(x + bw, w)):
                cv.put(xx, top, "▄", shade, cv.get(xx, top)[2])
        x += bw + (1 if rng.random() < 0.3 else 0)
    # the river with the lights in it
    for y in range(ground, h):
        for xx in range(w):
            above = cv.get(xx, 2 * ground - y - 1)
            if above[0] == "■" and rng.random() < 0.7:
                cv.put(xx, y, "▬" if rng.random() < 0.5 else "─", 6, 1 if y < 22 else 0)
            else:
                cv.put(xx, y, "░" if (xx + y) % 3 else "▒", 1, 0)
    for xx in range(w):
        cv.put(xx, ground, "▀", 8, 1)
    # a bridge
    for xx in range(96, 150):
        arc = ground - 3 + int(round(3 * ((xx - 123) / 27.0) ** 2))
        cv.put(xx, ground - 3, "═", 7)
        if (xx - 96) % 9 == 0:
            for yy in range(ground - 2, ground):
                cv.put(xx, yy, "║", 8, 0)
        if arc < ground:
            cv.put(xx, arc, "·", 14)
    cv.text(4, 23, " kolt ∙ skyline ∙ 160 columns: scroll right ─» ", 7, 0)
    cv.text(112, 23, " «─ and back ", 7, 0)
    return cv


def tiles():
    """TILES.BIN: a quilt of diamonds in sixteen background colours (iCE colours)."""
    cv = Canvas(80, 25)
    pal = [9, 11, 14, 12, 13, 10]
    for y in range(25):
        for x in range(80):
            tx, ty = x // 10, y // 5
            lx, ly = x % 10, y % 5
            a = pal[(tx + ty) % len(pal)]
            b = pal[(tx + ty + 2) % len(pal)]
            d = abs(lx - 4.5) / 5 + abs(ly - 2) / 2.5
            if d < 0.5:
                cv.put(x, y, " ", 7, 15)
            elif d < 0.75:
                cv.put(x, y, "▒", 15, a)
            elif d < 1.0:
                cv.put(x, y, " ", 7, a)
            else:
                cv.put(x, y, "░", a & 7, b)
    cv.text(31, 12, " kolt ∙ quilt ", 0, 15)
    return cv


def untagged():
    """UNTAGGED.ANS: a luggage tag with nothing written on it (the file has no record)."""
    cv = Canvas(80, 14)
    x0, y0, x1, y1 = 14, 2, 64, 12
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            cv.put(x, y, " ", 7, 6)
    for y in range(y0, y1 + 1):
        cv.put(x1 + 1, y, "▓", 8, 0)
        cv.put(x1 + 2, y, "░", 8, 0)
    cv.text(x0 + 1, y1 + 1, "▀" * (x1 - x0 + 2), 8)
    cv.fill(x0, y0, x0 + 1, y0, " ", 7, 0)
    cv.fill(x0, y1, x0 + 1, y1, " ", 7, 0)
    cv.put(x0 + 4, (y0 + y1) // 2, "O", 15, 6)
    mid = (y0 + y1) // 2
    cv.text(0, mid, "═" * (x0 + 3) + "╡", 7)
    cv.text(x0 + 5, mid, "╞", 7, 6)
    for i, label in enumerate(("TITLE", "BY", "GROUP")):
        cv.text(x0 + 8, y0 + 2 + 2 * i, (label + " ").ljust(40, "."), 14, 6)
    cv.text(x0 + 8, y0 + 8, "this piece has no record yet: tag me", 15, 6)
    cv.text(x1 - 6, y1 - 1, "kolt", 0, 6)
    return cv


def bulletin():
    """BULLETIN.ANS: the group's board bulletin, typed PCBoard, its colours @X codes."""
    cv = Canvas(80, 23)
    for x in range(80):
        cv.put(x, 0, "▄", 1)
        cv.put(x, 4, "▀", 1)
    cv.fill(0, 1, 79, 3, " ", 7, 1)
    cv.text(3, 2, "KOLT WORLD HQ", 15, 1)
    cv.text(18, 2, "∙ bulletin 1 ∙ nodes 1-4 ∙ 28.8k ∙ always up", 11, 1)
    rows = [
        ("node", "sysop", "number", "where"),
        ("1", "nyx", "+1 555 0193", "world headquarters"),
        ("2", "vex", "+1 555 0142", "eastern distribution"),
        ("3", "mira", "+44 555 0107", "european outpost"),
        ("4", "quill", "+61 555 0188", "southern cross"),
    ]
    for i, r in enumerate(rows):
        y = 6 if i == 0 else 7 + i  # the heading, a rule, then the nodes
        cv.text(4, y, r[0].ljust(6), 14)
        cv.text(10, y, r[1].ljust(10), 15 if i else 14)
        cv.text(22, y, r[2].ljust(16), 11 if i else 14)
        cv.text(40, y, r[3], 3 if i else 14)
    cv.text(4, 7, "─" * 56, 8)
    cv.text(4, 13, "new this month", 13)
    news = ["the pack's first light: artview, ripview, appform, songintro",
            "eight pieces of sample art: start artview in the pack folder",
            "applications: run appform and upload KOLTAPP.TXT to node 1"]
    for i, n in enumerate(news):
        cv.text(4, 15 + i, "»", 5)
        cv.text(6, 15 + i, n, 7)
    for x in range(80):
        cv.put(x, 19, "─", 8)
    cv.text(4, 20, "press any key to return", 8)
    return cv


def exit_screen():
    """The exit screen: the logo, the people, the boards; rows 20 to 25 are left blank,
    since the prompt comes on row 24."""
    rng = random.Random(5)
    cv = Canvas(80, 25)
    stars(cv, rng, 40, (0, 9))
    right = big_word(cv, 9, 1, "KOLT", [15, 11, 11, 3, 3, 9, 1])
    cv.text(right - 19, 9, "thanks for watching", 11)
    for x in range(80):
        t = abs(x - 39.5) / 40
        cv.put(x, 10, *ramp_cell([("█", 9, 0), ("▓", 9, 1), ("▒", 9, 1), ("░", 9, 1),
                                  ("▒", 1, 0), ("░", 1, 0), ("░", 8, 0), (" ", 7, 0)], t, x, 10))
    box(cv, 3, 11, 38, 17, 1)
    cv.text(5, 11, " the crew ", 9)
    crew = [("nyx", "ansi, logos"), ("vex", "code"), ("mira", "rip pictures"),
            ("quill", "music"), ("ash", "courier")]
    for i, (n, what) in enumerate(crew):
        cv.text(6, 12 + i, n.ljust(8), 15)
        cv.text(14, 12 + i, what, 7)
    box(cv, 41, 11, 76, 17, 1)
    cv.text(43, 11, " the boards ", 9)
    boards = [("world hq", "+1 555 0193"), ("east", "+1 555 0142"),
              ("europe", "+44 555 0107"), ("south", "+61 555 0188")]
    for i, (n, num) in enumerate(boards):
        cv.text(44, 12 + i, n.ljust(10), 15)
        cv.text(56, 12 + i, num, 11)
    cv.text(44, 16, "apply with appform", 3)
    cv.text(8, 18, "artview", 13)
    cv.text(16, 18, "∙ the kolt art pack ∙ see you on the boards ∙ '96", 5)
    return cv


def animation():
    """PULSE.ANS: an animation drawn with cursor moves; its speed is the line's."""
    out = [ESC + "0m" + ESC + "2J"]
    # frame: a box
    def at(x, y):
        return ESC + "%d;%dH" % (y + 1, x + 1)
    def col(fg, bg=0):
        return attr_sgr(fg, bg, False)
    out.append(col(1) + at(2, 1) + "╔" + "═" * 74 + "╗")
    for y in range(2, 22):
        out.append(at(2, y) + "║" + at(77, y) + "║")
    out.append(at(2, 22) + "╚" + "═" * 74 + "╝")
    # the logo appears column by column, the pen going down each column
    cv = Canvas(80, 25)
    right = big_word(cv, 9, 4, "KOLT", [15, 15, 11, 11, 3, 9, 1])
    for x in range(80):
        for y in range(25):
            ch, fg, bg = cv.get(x, y)
            if ch != " ":
                out.append(at(x, y) + attr_sgr(fg, bg, False) + ch)
    # a light sweeps over the letters three times
    cells = [(x, y) + cv.get(x, y) for y in range(25) for x in range(80) if cv.get(x, y)[0] == "█"]
    for sweep in range(3):
        for pos in range(8, right + 6, 2):
            for (x, y, ch, fg, bg) in cells:
                if x in (pos - 2, pos - 1):
                    out.append(at(x, y) + attr_sgr(fg, bg, False) + ch)
                elif x in (pos, pos + 1):
                    out.append(at(x, y) + col(15) + "█")
    # a comet runs along a band below, there and back: every frame redraws the whole
    # band, so each frame takes as long as its bytes take to arrive
    comet = [(" ", 7, 0), ("░", 1, 0), ("▒", 1, 0), ("▓", 1, 0), ("█", 1, 0), ("▓", 9, 1),
             ("█", 9, 0), ("▓", 11, 1), ("█", 11, 0), ("▓", 15, 3), ("█", 15, 0)]
    band = range(4, 76)
    heads = list(range(4, 76, 2)) + list(range(75, 3, -2))
    for n, head in enumerate(heads):
        forward = n < len(heads) // 2
        for y in (16, 17, 18):
            out.append(at(band[0], y))
            cur = None
            for x in band:
                behind = (head - x) if forward else (x - head)
                if behind < 0:
                    level = 0
                else:
                    level = max(0, len(comet) - 1 - behind // 2 - abs(y - 17) * 3)
                ch, fg, bg = comet[level]
                if (fg, bg) != cur:
                    out.append(attr_sgr(fg, bg, False))
                    cur = (fg, bg)
                out.append(ch)
    for y in (16, 17, 18):
        out.append(at(band[0], y) + col(7) + " " * len(band))
    # type the last line, letter by letter
    line = "kolt ∙ every frame is the modem's ∙ '96"
    out.append(at((80 - len(line)) // 2, 13) + col(11))
    for ch in line:
        out.append(ch)
    out.append(ESC + "0m" + at(0, 23))
    return cp437("".join(out))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "data/artview"
    samples = os.path.join(root, "samples")
    os.makedirs(samples, exist_ok=True)

    def write(name, data):
        with open(os.path.join(samples, name), "wb") as f:
            f.write(data)

    def ansi_piece(name, cv, title, author, date, ice=False, filetype=1):
        art = to_ansi(cv, ice)
        write(name, sauce(art, title, author, date, 1, filetype, 80, rows_drawn(art),
                          flags=1 if ice else 0))

    ansi_piece("KOLTLOGO.ANS", logo(), "kolt logo", "nyx", DATE + "0312")
    ansi_piece("SUNSET.ANS", sunset(), "sunset, in ice colours", "nyx", DATE + "0520", ice=True)
    ansi_piece("ABYSS.ANS", abyss(), "the abyss: a dive, 460 lines", "mira", DATE + "0704")
    board = to_pcboard(bulletin())
    write("BULLETIN.ANS", sauce(board, "kolt world hq bulletin", "vex", DATE + "0801", 1, 4, 80,
                                rows_drawn(board)))
    sky = skyline()
    write("SKYLINE.BIN", sauce(to_bin(sky), "skyline at night", "mira", DATE + "0915", 5,
                               sky.w // 2))
    quilt = tiles()
    write("TILES.BIN", sauce(to_bin(quilt), "quilt", "nyx", DATE + "1002", 5, quilt.w // 2,
                             flags=1))
    anim = animation()
    write("PULSE.ANS", sauce(anim, "pulse: an ansimation", "vex", DATE + "1111", 1, 2, 80, 25))
    write("UNTAGGED.ANS", to_ansi(untagged()))
    with open(os.path.join(root, "exit.ans"), "wb") as f:
        f.write(to_ansi(exit_screen()))


if __name__ == "__main__":
    main()
