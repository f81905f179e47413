/*
 * Turns a plan record or a site record into a complete model. A plan gives one building centred on
 * its plot, with the ground opened over a basement. A site gives a ground slab, thin boxes for
 * roads, lawns and the like, and then its buildings: an outline that matches a plan gets a moved
 * copy of that plan's model, and the others get plain blocks. Records without a usable size return
 * an empty model.
 */
#include "model3d/model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model3d/house.h"
#include "model3d/mesh.h"

namespace nak::model3d {

namespace {

// The plot ground from (0, 0) to (w, d) feet, 0.5 ft thick under level 0,
// leaving the hole (hx0, hy0)–(hx1, hy1) open when given (over a basement).
void ground(MeshBuilder& mb, double w, double d, bool hole, double hx0, double hy0, double hx1, double hy1) {
    const int mat = mb.material("Ground", "#dfe8d5");
    mb.setOrigin(0, 0);
    if (!hole) {
        mb.box(mat, 0, 0, -0.5, w, d, 0);
        return;
    }
    // The north and south strips run the full width, while the west and east ones fill only the
    // span of the hole, so none overlap. Where the hole touches the plot edge, box() drops the
    // flat strip.
    mb.box(mat, 0, 0, -0.5, w, hy0, 0);
    mb.box(mat, 0, hy1, -0.5, w, d, 0);
    mb.box(mat, 0, hy0, -0.5, hx0, hy1, 0);
    mb.box(mat, hx1, hy0, -0.5, w, hy1, 0);
}

// Copies every node of `src` under `parent` of `dst`, moved by (dx, dz)
// metres; materials are matched by name.
void appendMoved(Model& dst, const Model& src, int parent, float dx, float dz, const std::string& prefix) {
    std::vector<int> matMap;
    for (const Material& m : src.materials) {
        int i = dst.materialIndex(m.name);
        if (i < 0) {
            dst.materials.push_back(m);
            i = int(dst.materials.size()) - 1;
        }
        matMap.push_back(i);
    }
    const int base = int(dst.nodes.size());
    for (const Node& n : src.nodes) {
        // Parent numbers in src count from its own first node, so they are shifted: with 12 nodes
        // already in dst, parent 3 becomes 15. The primitives are copied, which leaves src fit for
        // another placement.
        Node c{prefix + n.name, n.parent < 0 ? parent : base + n.parent, n.level, n.prims};
        for (Primitive& p : c.prims) {
            p.material = matMap[size_t(p.material)];
            for (Vec3& v : p.pos) v.x += dx, v.z += dz;
        }
        dst.nodes.push_back(std::move(c));
    }
    for (const Level& l : src.levels) addLevel(dst.levels, l.level, l.name);
}

// The storeys of the site's towers: the first "G+n" of its figures, n + 1.
int towerStoreys(const Dyn& site) {
    const Dyn stats = site.value("stats", Dyn());
    if (stats.is_array())
        for (const Dyn& s : stats) {
            const std::string v = textOf(s, "value");
            const size_t g = v.find("G+");
            if (g == std::string::npos) continue;
            int n = 0;
            // "G+12" gives 13, while a "G+" without digits passes on to the next figure. The bound
            // on n stops a long run of digits before it can overflow.
            size_t i = g + 2;
            while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])) && n < 1000) n = n * 10 + (v[i++] - '0');
            if (i > g + 2) return n + 1;
        }
    return 4;
}

}  // namespace

Model modelOfPlan(const Dyn& plan, const ModelOptions& options) {
    Model model;
    if (!plan.is_object()) return model;
    const double L = numberOf(plan, "length"), B = numberOf(plan, "breadth");
    if (!(L > 0.5 && B > 0.5 && L < 1e5 && B < 1e5)) return model;
    const double s = std::clamp(numberOf(plan, "setback"), 0.0, 1e4);
    // Raises the plot to at least the building plus its setback on both sides. With length 40,
    // setback 5 and plot_len 60, pw is max(60, 50) = 60 and ox is 10.
    const double pw = std::max(numberOf(plan, "plot_len", L + 2 * s), L + 2 * s);
    const double pd = std::max(numberOf(plan, "plot_bre", B + 2 * s), B + 2 * s);
    const double ox = (pw - L) / 2, oy = (pd - B) / 2;
    model.tilt = numberOf(plan, "tilt");
    model.plotW = pw * kFoot, model.plotD = pd * kFoot;
    MeshBuilder mb(model);
    mb.node("Plot");
    ground(mb, pw, pd, plan.value("basement", false) == true, ox, oy, ox + L, oy + B);
    const int building = mb.node("Building");
    buildHouse(mb, plan, ox, oy, building, options, model.levels);
    return model;
}

Model modelOfSite(const Dyn& site, const ModelOptions& options) {
    Model model;
    if (!site.is_object() || !site.contains("sheets") || !site["sheets"].is_array() || site["sheets"].empty())
        return model;
    const Dyn& sheet = site["sheets"][0];
    const double W = numberOf(sheet, "wft", numberOf(site, "length")), H = numberOf(sheet, "hft", numberOf(site, "breadth"));
    if (!(W > 0.5 && H > 0.5 && W < 1e5 && H < 1e5)) return model;
    model.plotW = W * kFoot, model.plotD = H * kFoot;
    if (site.contains("chakra") && site["chakra"].is_object()) model.tilt = numberOf(site["chakra"], "tilt");
    MeshBuilder mb(model);
    const int groundNode = mb.node("Site ground");
    ground(mb, W, H, false, 0, 0, 0, 0);
    // 1. The open grounds: roads, paving, lawns, trees, water, utilities.
    std::vector<Level> levels;
    const Dyn rects = sheet.value("rects", Dyn());
    // Rectangles are stored as fractions of the sheet: at W = 200, x 0.1 and w 0.25 give 20 to 70
    // ft. Slivers of 0.05 ft or less return false and are skipped.
    auto frac = [&](const Dyn& r, double& x0, double& y0, double& x1, double& y1) {
        x0 = numberOf(r, "x") * W, y0 = numberOf(r, "y") * H;
        x1 = x0 + numberOf(r, "w") * W, y1 = y0 + numberOf(r, "h") * H;
        return x1 - x0 > 0.05 && y1 - y0 > 0.05;
    };
    int blocks = -1;
    if (rects.is_array())
        for (const Dyn& r : rects) {
            const std::string kind = textOf(r, "kind");
            double x0, y0, x1, y1;
            if (!frac(r, x0, y0, x1, y1)) continue;
            // Set again for each rectangle, as an earlier amenity block makes another node
            // current.
            mb.use(groundNode);
            mb.setOrigin(0, 0);
            // The tops differ by hundredths of a foot so that overlapping kinds do not share a
            // plane: road lies over path, path over lawn and lawn over water.
            if (kind == "road") mb.box(mb.material("Road", "#9ca3af"), x0, y0, 0, x1, y1, 0.1);
            else if (kind == "pave") mb.box(mb.material("Path", "#e7e5e4"), x0, y0, 0, x1, y1, 0.08);
            else if (kind == "open") mb.box(mb.material("Lawn", "#bbf7d0"), x0, y0, 0, x1, y1, 0.06);
            else if (kind == "water") mb.box(mb.material("Water", "#7dd3fc"), x0, y0, -1, x1, y1, 0.04);
            else if (kind == "util") mb.box(mb.material("Utility", "#dbeafe"), x0, y0, 0, x1, y1, 0.3);
            else if (kind == "trees") {
                mb.box(mb.material("Lawn", "#bbf7d0"), x0, y0, 0, x1, y1, 0.06);
                const int canopy = mb.material("Trees", "#4ade80"), trunk = mb.material("Tree trunk", "#92400e");
                // A tree every 14 ft, each canopy (5 ft round) inside the planted strip.
                const double step = 14;
                // Centres start 5 ft in and stop at least 5 ft short of the far edge: a 40 ft run
                // gets trees at 5, 19 and 33. A strip under 10 ft either way keeps its lawn but
                // gets no trees.
                for (double ty = y0 + 5; ty + 5 <= y1; ty += step)
                    for (double tx = x0 + 5; tx + 5 <= x1; tx += step) {
                        mb.box(trunk, tx - 0.5, ty - 0.5, 0, tx + 0.5, ty + 0.5, 6);
                        std::vector<std::pair<double, double>> poly;
                        for (int i = 0; i < 8; ++i)
                            poly.push_back({tx + 5 * std::cos(i * M_PI / 4), ty + 5 * std::sin(i * M_PI / 4)});
                        mb.prism(canopy, poly, 6, 14);
                    }
            } else if (kind == "amenity" || kind == "service") {
                if (blocks < 0) blocks = mb.node("Amenities and services");
                buildBlock(mb, textOf(r, "label"), x0, y0, x1 - x0, y1 - y0, 1, blocks, levels);
            }
        }
    // 2. Every building: its plan where the site has one of its size, else a block.
    const Dyn outlines = sheet.value("outlines", Dyn());
    const Dyn plans = site.value("plans", Dyn());
    // Keyed by the address of the plan inside `plans`, a const local copy, so the pointers hold
    // until the function returns.
    std::vector<std::pair<const Dyn*, Model>> made;  // each plan built once, then moved into place
    if (outlines.is_array())
        for (const Dyn& o : outlines) {
            double x0, y0, x1, y1;
            if (!frac(o, x0, y0, x1, y1)) continue;
            const std::string role = textOf(o, "role"), label = textOf(o, "label"), tag = textOf(o, "tag");
            const std::string name = tag.empty() ? label : label + " " + tag;
            const Dyn* plan = nullptr;
            if (plans.is_array() && role != "tower")
                for (const Dyn& p : plans) {
                    if (!p.is_object() || !p.contains("plan") || !p["plan"].is_object()) continue;
                    const Dyn& pr = p["plan"];
                    // Sides are compared without turning the plan: for a 40 by 30 outline a 41 by
                    // 29 plan fits, but a 30 by 40 one does not.
                    const bool fits = std::abs(numberOf(pr, "length") - (x1 - x0)) < 2 && std::abs(numberOf(pr, "breadth") - (y1 - y0)) < 2;
                    const bool named = textOf(p, "title") == label;
                    const bool sameRole = textOf(p, "role") == role || (role == "villa" && textOf(p, "role") == "home");
                    // A title equal to the label beats a matching role. The first fitting plan of
                    // the right role is held as a fallback, and a fitting named one replaces it
                    // and ends the search.
                    if (fits && (named || (sameRole && !plan))) plan = &pr;
                    if (fits && named) break;
                }
            const int node = mb.node(name);
            if (plan) {
                auto it = std::find_if(made.begin(), made.end(), [&](const auto& e) { return e.first == plan; });
                if (it == made.end()) {
                    Model one;
                    MeshBuilder b(one);
                    // Built at the origin without a parent, so that appendMoved() can shift it and
                    // hang its roots under the node of each outline that uses it.
                    buildHouse(b, *plan, 0, 0, -1, options, one.levels);
                    made.push_back({plan, std::move(one)});
                    // Adding to the vector may move its elements, so the iterator is taken afresh.
                    it = made.end() - 1;
                }
                appendMoved(model, it->second, node, float(x0 * kFoot), float(y0 * kFoot), name + " · ");
            } else {
                buildBlock(mb, name, x0, y0, x1 - x0, y1 - y0, role == "tower" ? towerStoreys(site) : 2, node, levels);
            }
        }
    // Levels of the plain blocks were gathered apart and now join those that appendMoved() has
    // already entered.
    for (const Level& l : levels) addLevel(model.levels, l.level, l.name);
    return model;
}

}  // namespace nak::model3d
