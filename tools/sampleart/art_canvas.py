"""The drawing kit of the sample art: a grid of text cells, what it is written out as
(ANSI, binary text, a SAUCE record) and the shapes the pieces are drawn with."""
import re
import struct

ESC = "\x1b["
ANSI_OF_PC = [0, 4, 2, 6, 1, 5, 3, 7]  # PC colour -> ANSI colour number


# Glyphs of the control-code range, which the codec leaves to the controls.
LOW_GLYPHS = {"▼": 0x1F, "▲": 0x1E, "▬": 0x16, "►": 0x10, "◄": 0x11}


def cp437(text):
    return b"".join(bytes([LOW_GLYPHS[ch]]) if ch in LOW_GLYPHS else ch.encode("cp437")
                    for ch in text)


class Canvas:
    """A grid of cells (character, foreground 0-15, background 0-15)."""

    def __init__(self, width, height, bg=0):
        self.w, self.h = width, height
        self.cells = [[(" ", 7, bg) for _ in range(width)] for _ in range(height)]

    def put(self, x, y, ch, fg, bg=None):
        if 0 <= x < self.w and 0 <= y < self.h:
            if bg is None:
                bg = self.cells[y][x][2]
            self.cells[y][x] = (ch, fg, bg)

    def get(self, x, y):
        return self.cells[y][x]

    def text(self, x, y, s, fg, bg=None):
        for i, ch in enumerate(s):
            self.put(x + i, y, ch, fg, bg)

    def fill(self, x0, y0, x1, y1, ch, fg, bg):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, ch, fg, bg)

    def over(self, x, y, s, fg):
        """Text over shaded cells: each character takes the colour that fills most of the
        cell under it as its background."""
        for i, ch in enumerate(s):
            if 0 <= x + i < self.w and 0 <= y < self.h:
                old, ofg, obg = self.cells[y][x + i]
                bg = ofg if old in "▓█" and ofg <= 7 else obg
                self.put(x + i, y, ch, fg, bg)

    def center(self, y, s, fg, bg=None):
        self.text((self.w - len(s)) // 2, y, s, fg, bg)


def attr_sgr(fg, bg, ice):
    """The SGR sequence that sets fg/bg from any state (a full reset first)."""
    parts = ["0"]
    if fg > 7:
        parts.append("1")
    if bg > 7:
        if not ice:
            raise ValueError("bright background in a piece without iCE colours")
        parts.append("5")
    parts.append("3%d" % ANSI_OF_PC[fg & 7])
    parts.append("4%d" % ANSI_OF_PC[bg & 7])
    return ESC + ";".join(parts) + "m"


def drawn_end(row):
    """Where a row's drawn cells end: blanks on black after them are left out."""
    end = len(row)
    while end > 0 and row[end - 1][0] == " " and row[end - 1][2] == 0:
        end -= 1
    return end


def to_ansi(canvas, ice=False):
    """Rows in order; a row that fills all 80 columns wraps by itself, a shorter one
    ends in CR LF after its last non-blank cell. The last row has no line end. Bright
    backgrounds (SGR 5) are allowed only with `ice`."""
    out = [ESC + "0m"]
    cur = None
    rows = canvas.cells
    for r, row in enumerate(rows):
        end = drawn_end(row)
        for ch, fg, bg in row[:end]:
            if ch == " ":
                want = (cur[0] if cur and cur[1] == bg else fg, bg)
            else:
                want = (fg, bg)
            if want != cur:
                out.append(attr_sgr(want[0], want[1], ice))
                cur = want
            out.append(ch)
        if r != len(rows) - 1 and end < canvas.w:
            if cur and cur[1] != 0:
                out.append(ESC + "0m")
                cur = None
            out.append("\r\n")
    out.append(ESC + "0m")
    return cp437("".join(out))


def to_pcboard(canvas):
    """As to_ansi, but the colours set by PCBoard's @X codes (background, then foreground,
    in hex) instead of sequences. A row ends after its last non-blank cell in CR LF; the
    last row has no line end. No bright backgrounds: the board blinks them."""
    out = []
    cur = None
    rows = canvas.cells
    for r, row in enumerate(rows):
        end = drawn_end(row)
        for ch, fg, bg in row[:end]:
            if bg > 7:
                raise ValueError("bright background in a PCBoard piece")
            want = (cur[0] if ch == " " and cur and cur[1] == bg else fg, bg)
            if want != cur:
                out.append("@X%X%X" % (want[1], want[0]))
                cur = want
            out.append(ch)
        if r != len(rows) - 1 and end < canvas.w:
            out.append("\r\n")
    return cp437("".join(out))


def to_bin(canvas):
    data = bytearray()
    for row in canvas.cells:
        for ch, fg, bg in row:
            data += cp437(ch)
            data.append(fg | (bg << 4))
    return bytes(data)


def rows_drawn(data):
    """The number of rows that ANSI or PCBoard art without cursor moves fills at 80
    columns: a line feed ends a row, and so does the 80th character of a row. A row is
    counted once something is drawn on it. CR bytes and everything from the first 0x1A are
    left out, as a reader in text mode leaves them out; control sequences and @X colour
    codes draw nothing."""
    end = data.find(b"\x1a")
    if end >= 0:
        data = data[:end]
    data = re.sub(rb"@X[0-9A-F]{2}", b"", data)
    x = rows = 0
    i = 0
    while i < len(data):
        c = data[i]
        i += 1
        if c == 0x1B and i < len(data) and data[i] == ord("["):
            i += 1
            while i < len(data) and not chr(data[i]).isalpha():
                i += 1
            i += 1
        elif c == 0x0A:
            rows, x = rows + 1, 0
        elif c != 0x0D:
            x += 1
            if x == 80:
                rows, x = rows + 1, 0
    return rows + (1 if x else 0)


def sauce(data, title, author, date, datatype, filetype, tinfo1=0, tinfo2=0, tinfo3=0,
          flags=0, group="KOLT"):
    def field(s, n):
        b = cp437(s)
        assert len(b) <= n, s
        return b + bytes(n - len(b))
    # No comment lines (byte 104), the flags at byte 105, no font name.
    rec = (b"SAUCE00" + field(title, 35) + field(author, 20) + field(group, 20) +
           date.encode() + struct.pack("<iBBHHHHBB", len(data), datatype, filetype,
                                       tinfo1, tinfo2, tinfo3, 0, 0, flags) + bytes(22))
    assert len(rec) == 128
    return data + b"\x1a" + rec


# ---------------------------------------------------------------------------------------
# Drawing helpers

BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def ramp_cell(ramp, t, x, y, jitter=0.0):
    """The cell of a colour ramp at position t (0..1), ordered-dithered between steps."""
    t = min(max(t, 0.0), 1.0) * (len(ramp) - 1) + jitter
    i = int(t)
    frac = t - i
    if frac > (BAYER[y % 4][x % 4] + 0.5) / 16:
        i += 1
    return ramp[min(max(i, 0), len(ramp) - 1)]


BIG = {
    "K": ["##...##", "##..##.", "##.##..", "####...", "##.##..", "##..##.", "##...##"],
    "O": [".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."],
    "L": ["##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "#######"],
    "T": ["#######", "#######", "..###..", "..###..", "..###..", "..###..", "..###.."],
}


def big_word(cv, x0, y0, word, colours, shadow=8, gap=2):
    """Block letters two columns to a pixel, one colour per pixel row, a shaded shadow."""
    on = set()
    x = x0
    for letter in word:
        rows = BIG[letter]
        for ry, row in enumerate(rows):
            for rx, px in enumerate(row):
                if px == "#":
                    on.add((x + rx * 2, y0 + ry))
                    on.add((x + rx * 2 + 1, y0 + ry))
        x += len(rows[0]) * 2 + gap
    for (px, py) in on:
        for dx, dy, ch in ((1, 1, "▒"),):
            if (px + dx, py + dy) not in on:
                cv.put(px + dx, py + dy, ch, shadow, cv.get(px + dx, py + dy)[2]
                       if 0 <= px + dx < cv.w and 0 <= py + dy < cv.h else 0)
    for (px, py) in on:
        fg = colours[py - y0]
        ch = "█"
        if (px + 1, py) not in on:
            ch = "▓"
        cv.put(px, py, ch, fg, colours[min(py - y0, len(colours) - 1)] & 7 if ch == "▓" else 0)
    return x - gap


def stars(cv, rng, count, rows, bright=False):
    for _ in range(count):
        x = int(rng.random() * cv.w)
        y = rows[0] + int(rng.random() * (rows[1] - rows[0] + 1))
        ch, fg, bg = cv.get(x, y)
        if ch != " ":
            continue
        r = rng.random()
        star = ("∙", 8) if r < 0.5 else ("·", 7) if r < 0.8 else ("*", 15 if bright else 7)
        cv.put(x, y, star[0], star[1])


def box(cv, x0, y0, x1, y1, fg, bg=None, double=False):
    h, v, tl, tr, bl, br = ("═", "║", "╔", "╗", "╚", "╝") if double else ("─", "│", "┌", "┐", "└", "┘")
    for x in range(x0 + 1, x1):
        cv.put(x, y0, h, fg, bg)
        cv.put(x, y1, h, fg, bg)
    for y in range(y0 + 1, y1):
        cv.put(x0, y, v, fg, bg)
        cv.put(x1, y, v, fg, bg)
    cv.put(x0, y0, tl, fg, bg)
    cv.put(x1, y0, tr, fg, bg)
    cv.put(x0, y1, bl, fg, bg)
    cv.put(x1, y1, br, fg, bg)


def credit_bar(cv, y, left, right, fg=8):
    cv.text(0, y, "─" * cv.w, fg)
    cv.text(2, y, " " + left + " ", 7)
    cv.text(cv.w - len(right) - 4, y, " " + right + " ", 7)
