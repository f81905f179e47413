"""Reads a DXF file the way a CAD program would (ezdxf, strict recovery and
audit) and prints what the tests compare, as one JSON object."""
import json
import sys

import ezdxf
from ezdxf import recover

doc, auditor = recover.readfile(sys.argv[1])
msp = doc.modelspace()
out = {
    "acadver": doc.dxfversion,
    "insunits": doc.header.get("$INSUNITS", None),
    "errors": len(auditor.errors),
    "fixes": len(auditor.fixes),
    "layers": sorted(l.dxf.name for l in doc.layers),
    "by_layer": {},
    "texts": {},
    "wall_extents": None,
    "walls": 0,
}
xs, ys = [], []
for e in msp:
    layer = e.dxf.layer
    out["by_layer"].setdefault(layer, {})
    kind = e.dxftype()
    out["by_layer"][layer][kind] = out["by_layer"][layer].get(kind, 0) + 1
    if kind == "TEXT":
        out["texts"].setdefault(layer, []).append(e.dxf.text)
    if layer == "A-WALL" and kind == "LWPOLYLINE":
        out["walls"] += 1
        for p in e.get_points("xy"):
            xs.append(p[0])
            ys.append(p[1])
if xs:
    out["wall_extents"] = [min(xs), min(ys), max(xs), max(ys)]
print(json.dumps(out, ensure_ascii=False))
