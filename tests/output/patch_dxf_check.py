#!/usr/bin/python3
"""Reads corner-patch DXF files back with ezdxf, as a CAD user's program would.

usage: patch_dxf_check.py FILE...

Each file must load, pass ezdxf's audit without errors and hold one 3D polyline of colour 7 with
eight vertices on z = 0, the last on the first, none below or left of the origin and touching both
axes. Prints one line per file and exits 1 on the first problem.
"""
import sys

import ezdxf


def check(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        return "audit errors: " + "; ".join(str(e.message) for e in auditor.errors)
    polylines = list(doc.modelspace().query("POLYLINE"))
    if len(polylines) != 1:
        return "expected 1 polyline, found %d" % len(polylines)
    outline = polylines[0]
    if not outline.is_3d_polyline or outline.dxf.color != 7:
        return "not a 3D polyline of colour 7"
    v = [p.dxf.location for p in outline.vertices]
    if len(v) != 8:
        return "%d vertices" % len(v)
    if v[0] != v[-1]:
        return "outline not closed: %s .. %s" % (v[0], v[-1])
    if any(p.z != 0 for p in v):
        return "a vertex off the z = 0 plane"
    if min(p.x for p in v) != 0 or min(p.y for p in v) != 0:
        return "smallest x %s, smallest y %s" % (min(p.x for p in v), min(p.y for p in v))
    print("%s: ok" % path)
    return None


def main():
    for path in sys.argv[1:]:
        try:
            problem = check(path)
        except Exception as e:  # a file ezdxf cannot read at all
            problem = "%s: %s" % (type(e).__name__, e)
        if problem:
            print("%s: %s" % (path, problem))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
