#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a DXF drawing with ezdxf, as a CAD program would, and prints what
it holds as JSON: its version, its layers and every LINE, ARC, CIRCLE and
TEXT with its layer. Exit status 77 when ezdxf is not installed.

Usage: dxf-read.py DRAWING.dxf
"""
import json
import math
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is not installed", file=sys.stderr)
    sys.exit(77)

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
out = {
    "version": doc.dxfversion,
    "layers": [layer.dxf.name for layer in doc.layers],
    "problems": len(auditor.errors) + len(auditor.fixes),
    "lines": [], "arcs": [], "circles": [], "texts": [],
}
for e in doc.modelspace():
    kind = e.dxftype()
    if kind == "LINE":
        out["lines"].append({"layer": e.dxf.layer, "colour": e.dxf.color,
                             "start": list(e.dxf.start)[:2], "end": list(e.dxf.end)[:2]})
    elif kind == "ARC":
        c = e.dxf.center
        # The ends as a CAD program computes them: counter-clockwise from
        # the start angle to the end angle, in degrees.
        ends = [[c.x + e.dxf.radius * math.cos(math.radians(a)),
                 c.y + e.dxf.radius * math.sin(math.radians(a))]
                for a in (e.dxf.start_angle, e.dxf.end_angle)]
        out["arcs"].append({"layer": e.dxf.layer, "colour": e.dxf.color, "radius": e.dxf.radius,
                            "ends": ends})
    elif kind == "CIRCLE":
        out["circles"].append({"layer": e.dxf.layer, "radius": e.dxf.radius})
    elif kind == "TEXT":
        out["texts"].append({"layer": e.dxf.layer, "text": e.dxf.text,
                             "at": list(e.dxf.insert)[:2]})
    else:
        out.setdefault("others", []).append(kind)
print(json.dumps(out))
