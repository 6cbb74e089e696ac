#!/usr/bin/python3
"""Reads the XY file and the Carlson plotter file back the way a cutting table's import walks them.

usage: cutting_files_check.py PANELS FILE.xyz FILE.sp4

XY: the title line, then per panel a PANEL line, two CUT lists (31 and 45 points) and a DRAW list
(31 points) whose point rows Python's csv module (";" delimiter) reads as two numbers each, then
"EOF ". The two CUT lists together close the outline.
Plotter: the title line, then per panel a "panel," text command of seven fields, a "draw" list and a
"cut" list (only "cut" for a panel with nothing sewn above it: the last panel, and in the radial
cut the last gore of each section, as the XY file names the sections), each announcing how many
point lines follow, the point lines holding X in columns 1-14 and Y from column 15; the cut
outline closes; then "EOF NAME".
Exits 1 with a message on the first problem.
"""
import csv
import sys


def fail(message):
    print(message)
    sys.exit(1)


def check_xy(path, panels):
    with open(path, newline="", encoding="latin-1") as f:
        raw = f.read()
    if "\r\n" not in raw or raw.replace("\r\n", "").count("\n"):
        fail("%s: not CR LF lines" % path)
    rows = list(csv.reader(raw.split("\r\n")[:-1], delimiter=";"))
    pos = 1
    kinds = []

    def points(count):
        nonlocal pos
        out = []
        for k, row in enumerate(rows[pos:pos + count]):
            if len(row) != 2:
                fail("%s: line %d is not a point: %r" % (path, pos + k + 1, row))
            out.append((float(row[0].replace(" ", "")), float(row[1].replace(" ", ""))))
        pos += count
        return out

    for n in range(1, panels + 1):
        if rows[pos] != [] or rows[pos + 1][:2] != ["PANEL", " %d " % n]:
            fail("%s: panel %d heading: %r" % (path, n, rows[pos:pos + 2]))
        kinds.append(rows[pos + 1][2] if len(rows[pos + 1]) > 2 else "")
        pos += 2
        if rows[pos] != [" CUT ", "lower edge"]:
            fail("%s: lower edge of panel %d" % (path, n))
        pos += 1
        lower = points(31)
        if rows[pos] != [] or rows[pos + 1] != [" CUT ", "upper edge"]:
            fail("%s: upper edge of panel %d" % (path, n))
        pos += 2
        upper = points(45)
        if upper[0] != lower[0] or upper[-1] != lower[-1]:
            fail("%s: panel %d outline does not close" % (path, n))
        if rows[pos] != [] or rows[pos + 1] != [" DRAW ", "upper edge guideline"]:
            fail("%s: guide line of panel %d" % (path, n))
        pos += 2
        points(31)
    if rows[pos:] != [[], ["EOF "]]:
        fail("%s: end %r" % (path, rows[pos:]))
    # The panels with nothing sewn above them, numbered from 1.
    unsewn = {panels}
    for n in range(1, panels):
        if "section" in kinds[n - 1] and kinds[n] != kinds[n - 1]:
            unsewn.add(n)
    return unsewn


def check_plotter(path, panels, unsewn):
    with open(path, newline="", encoding="latin-1") as f:
        lines = f.read().split("\r\n")
    if lines[-1] != "":
        fail("%s: last line not ended by CR LF" % path)
    lines = lines[:-1]
    pos = 1

    def point(line):
        if len(line) < 16 or line[13] != " " or line[14] == " ":
            fail("%s: point line %r outside its print zones" % (path, line))
        return float(line[:14]), float(line[14:])

    def plot_list(word):
        nonlocal pos
        head = lines[pos]
        if head[:14].rstrip() != word:
            fail("%s: expected %s list, found %r" % (path, word, head))
        count = int(head[14:])
        pts = [point(l) for l in lines[pos + 1:pos + 1 + count]]
        if len(pts) != count:
            fail("%s: %s list short" % (path, word))
        pos += 1 + count
        return pts

    for n in range(1, panels + 1):
        fields = lines[pos].split(",")
        if len(fields) != 7 or fields[0] != "panel" or fields[1] != "%02d" % n:
            fail("%s: text command of panel %d: %r" % (path, n, lines[pos]))
        float(fields[3]), float(fields[4])
        pos += 1
        if n not in unsewn:
            if len(plot_list("draw")) != 31:
                fail("%s: draw list of panel %d" % (path, n))
        cut = plot_list("cut")
        if len(cut) != (73 if n in unsewn else 75) or cut[0] != cut[-1]:
            fail("%s: cut list of panel %d" % (path, n))
    if len(lines) != pos + 1 or not lines[pos].startswith("EOF "):
        fail("%s: end %r" % (path, lines[pos:]))


def main():
    panels = int(sys.argv[1])
    unsewn = check_xy(sys.argv[2], panels)
    check_plotter(sys.argv[3], panels, unsewn)
    print("ok")


if __name__ == "__main__":
    main()
