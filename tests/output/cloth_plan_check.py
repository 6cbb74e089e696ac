#!/usr/bin/python3
"""Reads a cloth plan's DXF back with ezdxf and its SVG with Python's XML parser, as a cutting
table's and a browser's programs would, and checks them against each other.

usage: cloth_plan_check.py DXF SVG PANELS WIDTH ROLL [EXPECTED]

The DXF must load, pass ezdxf's audit without errors, say millimetres in its header and declare
the layers CUT, DRAW, LABEL and ROLL. It must hold PANELS closed polylines on CUT, one seam line
on DRAW inside each of them, one TEXT on LABEL per panel ("1" to PANELS) inside its own outline
and no other, and the roll's two edges (y = 0 and y = WIDTH, from x = 0 to x = ROLL) on ROLL. With
EXPECTED (lines "panel N" each followed by the outline's points "x y"), every expected outline is
on CUT exactly once, to the hundredth of a millimetre. The SVG must be in millimetres at 1:1 (its
width and height in mm, as its viewBox), and hold per panel a group id="panel-N" with the same
outline, seam line and number as the DXF (its y drawn as -y), and the same roll edges. Prints
"ok" or the problems, one per line, and exits 1 on a problem.
"""
import sys
import xml.etree.ElementTree as ET

import ezdxf

TOLERANCE = 0.006  # half a hundredth of a millimetre and a little rounding


def inside(polygon, p):
    x, y = p
    result = False
    j = len(polygon) - 1
    for i in range(len(polygon)):
        (xi, yi), (xj, yj) = polygon[i], polygon[j]
        if (yi > y) != (yj > y) and x < xi + (y - yi) * (xj - xi) / (yj - yi):
            result = not result
        j = i
    return result


def distance_to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return ((p[0] - a[0] - t * dx) ** 2 + (p[1] - a[1] - t * dy) ** 2) ** 0.5


def within(polygon, p):
    """Inside the polygon or on its boundary."""
    if inside(polygon, p):
        return True
    return any(distance_to_segment(p, polygon[i - 1], polygon[i]) <= TOLERANCE for i in range(len(polygon)))


def same_points(a, b):
    return len(a) == len(b) and all(abs(p[0] - q[0]) <= TOLERANCE and abs(p[1] - q[1]) <= TOLERANCE
                                    for p, q in zip(a, b))


def read_expected(path):
    outlines, current = {}, None
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "panel":
                current = outlines.setdefault(int(words[1]), [])
            else:
                current.append((float(words[0]), float(words[1])))
    return outlines


def read_dxf(path, problems):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        problems.append("audit errors: " + "; ".join(str(e.message) for e in auditor.errors))
    if doc.header.get("$INSUNITS") != 4 or doc.header.get("$MEASUREMENT") != 1:
        problems.append("header units %s, measurement %s" %
                        (doc.header.get("$INSUNITS"), doc.header.get("$MEASUREMENT")))
    for layer in ("CUT", "DRAW", "LABEL", "ROLL"):
        if not doc.layers.has_entry(layer):
            problems.append("layer %s not declared" % layer)
    plan = {"CUT": [], "DRAW": [], "LABEL": [], "ROLL": []}
    for e in doc.modelspace():
        layer = e.dxf.layer
        if layer not in plan:
            problems.append("%s on layer %s" % (e.dxftype(), layer))
            continue
        kind = e.dxftype()
        if kind == "POLYLINE" and layer in ("CUT", "DRAW"):
            points = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
            if (layer == "CUT") != e.is_closed:
                problems.append("a polyline on %s is %s" % (layer, "open" if layer == "CUT" else "closed"))
            plan[layer].append(points)
        elif kind == "TEXT" and layer == "LABEL":
            at = e.dxf.align_point if e.dxf.halign or e.dxf.valign else e.dxf.insert
            plan[layer].append((e.dxf.text, (at.x, at.y), e.dxf.height))
        elif kind == "LINE" and layer == "ROLL":
            plan[layer].append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
        else:
            problems.append("%s on layer %s" % (kind, layer))
    return plan


def numbers(text):
    return [float(v) for v in text.replace(",", " ").split()]


def svg_points(text):
    v = numbers(text)
    return [(v[i], -v[i + 1]) for i in range(0, len(v), 2)]


def read_svg(path, problems):
    ns = {"s": "http://www.w3.org/2000/svg"}
    root = ET.parse(path).getroot()
    if root.tag != "{http://www.w3.org/2000/svg}svg":
        problems.append("root element %s" % root.tag)
    box = numbers(root.get("viewBox", ""))
    width, height = root.get("width", ""), root.get("height", "")
    if not (width.endswith("mm") and height.endswith("mm")) or len(box) != 4 or \
            abs(float(width[:-2]) - box[2]) > TOLERANCE or abs(float(height[:-2]) - box[3]) > TOLERANCE:
        problems.append("not millimetres at 1:1: width %s, height %s, viewBox %s" % (width, height, box))
    panels = {}
    for g in root.findall("s:g", ns):
        gid = g.get("id", "")
        if not gid.startswith("panel-"):
            continue
        cut = g.findall("s:polygon[@class='CUT']", ns)
        draw = g.findall("s:polyline[@class='DRAW']", ns)
        label = g.findall("s:text[@class='LABEL']", ns)
        if len(cut) != 1 or len(draw) != 1 or len(label) != 1:
            problems.append("%s: %d outlines, %d seam lines, %d numbers" % (gid, len(cut), len(draw), len(label)))
            continue
        panels[gid] = {"cut": svg_points(cut[0].get("points")), "draw": svg_points(draw[0].get("points")),
                       "label": (label[0].text, (float(label[0].get("x")), -float(label[0].get("y"))))}
    roll = []
    for line in root.findall("s:g[@id='roll']/s:line", ns):
        roll.append(((float(line.get("x1")), -float(line.get("y1"))), (float(line.get("x2")), -float(line.get("y2")))))
    return box, panels, roll


def check(dxf_path, svg_path, count, width, roll_length, expected_path):
    problems = []
    plan = read_dxf(dxf_path, problems)
    cuts = plan["CUT"]
    if len(cuts) != count:
        problems.append("%d outlines on CUT for %d panels" % (len(cuts), count))

    # Each panel's outline: the one its number lies in.
    outline_of = {}
    for text, at, height in plan["LABEL"]:
        holders = [i for i, c in enumerate(cuts) if inside(c, at)]
        if len(holders) != 1:
            problems.append("number %s lies in %d outlines" % (text, len(holders)))
        elif text in outline_of:
            problems.append("number %s written twice" % text)
        else:
            outline_of[text] = holders[0]
        if not height > 0:
            problems.append("number %s of height %s" % (text, height))
    if sorted(outline_of) != sorted(str(n) for n in range(1, count + 1)):
        problems.append("numbers %s" % sorted(outline_of, key=lambda t: int(t) if t.isdigit() else 0))
    if len(set(outline_of.values())) != len(outline_of):
        problems.append("two numbers in one outline")

    if expected_path:
        for n, points in read_expected(expected_path).items():
            found = [i for i, c in enumerate(cuts) if same_points(c, points)]
            if len(found) != 1:
                problems.append("panel %d's outline is on CUT %d times" % (n, len(found)))
            elif outline_of.get(str(n)) != found[0]:
                problems.append("panel %d's number is not in its outline" % n)

    # A seam line in each outline (a top panel's may lie on its cutting line).
    draw_of = {}
    for line in plan["DRAW"]:
        holders = [i for i, c in enumerate(cuts) if all(within(c, p) for p in line)]
        if len(holders) != 1 or holders[0] in draw_of:
            problems.append("a seam line in %d outlines, or a second one in an outline" % len(holders))
        else:
            draw_of[holders[0]] = line
    if len(plan["DRAW"]) != count:
        problems.append("%d seam lines on DRAW for %d panels" % (len(plan["DRAW"]), count))

    def has_line(lines, a, b):
        return any(same_points([p, q], [a, b]) or same_points([q, p], [a, b]) for p, q in lines)

    for y in (0.0, width):
        if not has_line(plan["ROLL"], (0.0, y), (roll_length, y)):
            problems.append("no roll edge at y = %s from 0 to %s: %s" % (y, roll_length, plan["ROLL"]))

    box, panels, roll = read_svg(svg_path, problems)
    if len(panels) != count:
        problems.append("%d panel groups in the SVG for %d panels" % (len(panels), count))
    for text, i in outline_of.items():
        g = panels.get("panel-" + text)
        if g is None:
            problems.append("no group panel-%s in the SVG" % text)
            continue
        if not same_points(g["cut"], cuts[i]):
            problems.append("panel %s: the SVG's outline is not the DXF's" % text)
        if i in draw_of and not same_points(g["draw"], draw_of[i]):
            problems.append("panel %s: the SVG's seam line is not the DXF's" % text)
        label = next(at for t, at, h in plan["LABEL"] if t == text)
        if g["label"][0] != text or not same_points([g["label"][1]], [label]):
            problems.append("panel %s: the SVG's number %s at %s, the DXF's at %s" % (text, g["label"][0],
                                                                                 g["label"][1], label))
        for x, y in g["cut"]:
            if not (box[0] <= x <= box[0] + box[2] and box[1] <= -y <= box[1] + box[3]):
                problems.append("panel %s reaches outside the viewBox" % text)
                break
    for a, b in plan["ROLL"]:
        if not has_line(roll, a, b):
            problems.append("the roll line %s - %s of the DXF is not in the SVG" % (a, b))
    if len(roll) != len(plan["ROLL"]):
        problems.append("%d roll lines in the SVG, %d in the DXF" % (len(roll), len(plan["ROLL"])))
    return problems


def main():
    args = sys.argv[1:]
    try:
        problems = check(args[0], args[1], int(args[2]), float(args[3]), float(args[4]),
                         args[5] if len(args) > 5 else None)
    except Exception as e:  # a file that cannot be read at all
        problems = ["%s: %s" % (type(e).__name__, e)]
    for p in problems:
        print(p)
    if problems:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
