#pragma once
// Shared fixtures of the 3D model tests: the plan or site that saved inputs
// make, and geometric questions about a model (is a point inside a solid of
// a material, the bounds of a node and everything under it).
#include <cmath>
#include <string>

#include "engine/pipeline.h"
#include "model3d/model.h"
#include "store/plan_store.h"

namespace nak::testing_support {

// What the store plans for saved inputs: {"plan": plan record or null, "site": site record or null}.
inline Dyn plannedFor(const Dyn& saved) {
    PlanStore store(nullptr);
    store._fromJson(saved);
    store._replan();
    Dyn out = Dyn::object();
    out["plan"] = store.current() ? store.current()->plan : Dyn();
    out["site"] = store.site();
    return out;
}

// The model the window and `nakshara model` make for saved inputs: the site's when there is one.
inline model3d::Model modelFor(const Dyn& saved, const model3d::ModelOptions& o = {}) {
    const Dyn p = plannedFor(saved);
    return p["site"].is_object() ? model3d::modelOfSite(p["site"], o) : model3d::modelOfPlan(p["plan"], o);
}

inline int nodeNamed(const model3d::Model& m, const std::string& name) {
    for (size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == name) return int(i);
    return -1;
}

inline bool under(const model3d::Model& m, int node, int ancestor) {
    for (int n = node; n >= 0; n = m.nodes[size_t(n)].parent)
        if (n == ancestor) return true;
    return false;
}

// Bounds of a node and all nodes under it.
inline model3d::Bounds subtreeBounds(const model3d::Model& m, int node) {
    model3d::Bounds b;
    for (size_t i = 0; i < m.nodes.size(); ++i)
        if (under(m, int(i), node)) b.add(m.bounds(int(i)));
    return b;
}

// Whether a point (metres) lies inside the closed solids of a material,
// by the parity of crossings along a slightly skewed ray; only nodes under
// `node` when it is given.
inline bool insideMaterial(const model3d::Model& m, const std::string& material, model3d::Vec3 p, int node = -1) {
    const int mat = m.materialIndex(material);
    if (mat < 0) return false;
    const double d[3] = {1.0, 0.0137, 0.0291};
    int crossings = 0;
    for (size_t ni = 0; ni < m.nodes.size(); ++ni) {
        if (node >= 0 && !under(m, int(ni), node)) continue;
        for (const model3d::Primitive& pr : m.nodes[ni].prims) {
            if (pr.material != mat) continue;
            for (size_t i = 0; i + 2 < pr.idx.size(); i += 3) {
                const model3d::Vec3 &a = pr.pos[pr.idx[i]], &b = pr.pos[pr.idx[i + 1]], &c = pr.pos[pr.idx[i + 2]];
                const double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
                const double h[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
                const double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
                if (std::abs(det) < 1e-14) continue;
                const double s[3] = {p.x - a.x, p.y - a.y, p.z - a.z};
                const double u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / det;
                if (u < 0 || u > 1) continue;
                const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
                const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
                if (v < 0 || u + v > 1) continue;
                const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
                if (t > 1e-9) ++crossings;
            }
        }
    }
    return crossings % 2 == 1;
}

// A point given in feet of the plot frame (x east, y south, h up) in the model's metres.
inline model3d::Vec3 ft(double x, double y, double h) {
    return {float(x * model3d::kFoot), float(h * model3d::kFoot), float(y * model3d::kFoot)};
}

}  // namespace nak::testing_support
