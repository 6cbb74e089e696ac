#!/usr/bin/python3
"""Reads panel DXF files back with ezdxf, as a CAD user's program would.

usage: dxf_check.py MAXWIDTH FILE...   (MAXWIDTH 0: no width check)

Each file must load, pass ezdxf's audit without errors and hold two 3D polylines: the guide line
(colour 5, 31 vertices) and the cutting outline (colour 7, 75 vertices, last vertex on the first).
With MAXWIDTH the outline must lie within that height across the cloth. Prints one line per file
("file: ok width=...") and exits 1 on the first problem.
"""
import sys

import ezdxf


def check(path, max_width):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        return "audit errors: " + "; ".join(str(e.message) for e in auditor.errors)
    polylines = list(doc.modelspace().query("POLYLINE"))
    if len(polylines) != 2:
        return "expected 2 polylines, found %d" % len(polylines)
    guide, outline = polylines
    if not (guide.is_3d_polyline and outline.is_3d_polyline):
        return "polylines are not 3D polylines"
    if guide.dxf.color != 5 or outline.dxf.color != 7:
        return "colours %s, %s" % (guide.dxf.color, outline.dxf.color)
    g = [v.dxf.location for v in guide.vertices]
    o = [v.dxf.location for v in outline.vertices]
    if len(g) != 31 or len(o) != 75:
        return "vertex counts %d, %d" % (len(g), len(o))
    if o[0] != o[-1]:
        return "outline not closed: %s .. %s" % (o[0], o[-1])
    if any(p.z != 0 for p in g + o):
        return "a vertex off the z = 0 plane"
    ys = [p.y for p in o]
    width = max(ys) - min(ys)
    if max_width > 0 and width > max_width + 0.011:
        return "outline %.2f mm across the cloth, more than %.2f" % (width, max_width)
    print("%s: ok width=%.2f" % (path, width))
    return None


def main():
    max_width = float(sys.argv[1])
    for path in sys.argv[2:]:
        try:
            problem = check(path, max_width)
        except Exception as e:  # a file ezdxf cannot read at all
            problem = "%s: %s" % (type(e).__name__, e)
        if problem:
            print("%s: %s" % (path, problem))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
