// Writing the plan with dxflib: header, tables (line types, layers, text
// style), blocks and the entities of every floor, laid side by side from
// the West wall eastward with North up (DXF's y grows northward).
#include "sheets/dxf.h"

#include <cmath>
#include <memory>

#include <QDir>
#include <QFileInfo>

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include "drawings/dimensions.h"
#include "drawings/kit.h"
#include "i18n/units.h"
#include "sheets/shown_units.h"

namespace nak::sheets {

namespace {


// A text as AutoCAD 2000 files carry it: ASCII as it is, every other
// character as \U+XXXX, which CAD programs read back as Unicode (characters
// beyond the first plane, such as emoji, are left out).
std::string dxfText(const QString& s) {
    std::string out;
    for (QChar c : s) {
        // The escape takes four hex digits, so the code is padded: é, U+00E9, becomes \U+00E9.
        const ushort u = c.unicode();
        // A character beyond the first plane arrives as two surrogates, and both are dropped here.
        if (c.isSurrogate()) continue;
        if (u < 0x80) out += char(u);
        else out += "\\U+" + QString::number(u, 16).rightJustified(4, '0').toUpper().toStdString();
    }
    return out;
}

// One row of kLayers, which feeds both the layer table and dxfLayers(). A layer used by the
// drawing code needs a row here to be declared in the file.
struct LayerSpec {
    const char* name;
    int colour;  // AutoCAD colour index
};
const LayerSpec kLayers[] = {{"A-WALL", 7},      {"A-DOOR", 30},      {"A-GLAZ", 4}, {"A-FURN", 8}, {"A-AREA-IDEN", 2},
                             {"A-ANNO-DIMS", 3}, {"A-ANNO-TEXT", 7}, {"A-SITE", 1}, {"A-ZONE", 6}};

// One floor's frame: plan fractions to drawing units.
struct Frame {
    double x0 = 0, y0 = 0;  // the footprint's south-west corner
    double L = 0, B = 0;    // the footprint's length and breadth in drawing units
    double fx(double x) const { return x0 + x * L; }
    // The flip puts the plan's North edge on top: with y0 = 0 and B = 30, y = 0 gives 30, y = 0.25
    // gives 22.5 and y = 1 gives 0.
    double fy(double y) const { return y0 + (1 - y) * B; }  // y fractions run southward
};

// Thin helpers over dxflib that take drawing units and a layer name. The references are borrowed,
// so the DXF objects and the translator must outlive the Writer.
class Writer {
public:
    Writer(DL_Dxf& dxf, DL_WriterA& dw, double k, const draw::Translate& tr) : dxf_(dxf), dw_(dw), k_(k), tr_(tr) {}

    // Colour 256 and width -1 mean "by layer" in DXF, so an entity takes its look from the layer
    // table and recolouring a layer recolours what is on it.
    DL_Attributes on(const char* layer) const { return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0); }
    void line(const char* layer, double x1, double y1, double x2, double y2) {
        dxf_.writeLine(dw_, DL_LineData(x1, y1, 0, x2, y2, 0), on(layer));
    }
    void poly(const char* layer, const std::vector<std::pair<double, double>>& pts, bool closed) {
        // The vertex count is written ahead of the vertices, so exactly that many must follow
        // before the polyline is ended. Flag 1 closes the shape, and the first point need not be
        // repeated.
        dxf_.writePolyline(dw_, DL_PolylineData(int(pts.size()), 0, 0, closed ? 1 : 0), on(layer));
        for (auto [x, y] : pts) dxf_.writeVertex(dw_, DL_VertexData(x, y, 0, 0));
        dxf_.writePolylineEnd(dw_);
    }
    // (x, y) is the south-west corner and h grows northward. Callers holding a plan rectangle
    // therefore pass fy(y + h), its South edge.
    void rect(const char* layer, double x, double y, double w, double h) {
        poly(layer, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
    }
    // Text centred on (x, y), `height` drawing units tall.
    void caption(const char* layer, double x, double y, double height, const QString& s, double angle = 0) {
        if (s.isEmpty()) return;
        // The point is given as both insertion and alignment point: with centre and middle
        // justification, DXF places the text by the alignment point.
        dxf_.writeText(dw_, DL_TextData(x, y, 0, x, y, 0, height, 1, 0, 1, 2, dxfText(s), "STANDARD", angle),
                       on(layer));
    }
    // Angles are in degrees and the arc runs anticlockwise from a1 to a2, with 0 pointing East.
    void arc(const char* layer, double cx, double cy, double r, double a1, double a2) {
        dxf_.writeArc(dw_, DL_ArcData(cx, cy, 0, r, a1, a2), on(layer));
    }
    double k() const { return k_; }
    const draw::Translate& tr() const { return tr_; }

private:
    DL_Dxf& dxf_;
    DL_WriterA& dw_;
    double k_;
    const draw::Translate& tr_;
};

void door(Writer& w, const Frame& f, double x, double y, double rw, double rh, const std::string& side) {
    // The leaf and its quarter swing on the side named, hinged at one end of the opening.
    const double left = f.fx(x), right = f.fx(x + rw), top = f.fy(y), bottom = f.fy(y + rh);
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The leaf is 0.32 of the room's shorter side, held between 2.2 and 3.2 feet: an 8 ft side
    // gives 2.56, a 5 ft side is raised to 2.2 and a 12 ft side is cut to 3.2.
    const double s = std::clamp(std::min(right - left, top - bottom) * 0.32, 2.2 * w.k(), 3.2 * w.k());
    // In each case the opening is s wide and centred on its wall. For "R" the hinge is at cy + s /
    // 2, the leaf points West into the room, and the arc from 180 to 270 ends at cy - s / 2, the
    // other end of the opening. A side other than these four draws no door.
    if (side == "R") {
        w.line("A-DOOR", right, cy + s / 2, right - s, cy + s / 2);
        w.arc("A-DOOR", right, cy + s / 2, s, 180, 270);
    } else if (side == "L") {
        w.line("A-DOOR", left, cy + s / 2, left + s, cy + s / 2);
        w.arc("A-DOOR", left, cy + s / 2, s, 270, 360);
    } else if (side == "T") {
        w.line("A-DOOR", cx - s / 2, top, cx - s / 2, top - s);
        w.arc("A-DOOR", cx - s / 2, top, s, 270, 360);
    } else if (side == "B") {
        w.line("A-DOOR", cx - s / 2, bottom, cx - s / 2, bottom + s);
        w.arc("A-DOOR", cx - s / 2, bottom, s, 0, 90);
    }
}

// Position and size are fractions of the footprint, with y at the North edge of the room. furn is
// an address and not a copy, so a Room must not be used after the plan record is gone.
struct Room {
    std::string label, code, door;
    double x, y, w, h;
    bool court;
    const Dyn* furn;
};

// Prefers the floor's entry in rooms_floors and turns to bp_floors only when that entry is absent
// or too short. The second form names its fields bx, by, bw and bh and marks a courtyard by code
// "C". With neither, the list is empty and the floor is drawn without rooms.
std::vector<Room> roomsOf(const Dyn& plan, const std::string& floor) {
    std::vector<Room> out;
    static const Dyn none = Dyn::array();
    if (const Dyn* f = draw::_floorOf(field(plan, "rooms_floors"), floor); f && f->size() > 1) {
        for (const Dyn& r : listOf((*f)[1], "rects"))
            out.push_back({textOf(r, "label"), textOf(r, "code"), textOf(r, "door"), numberOf(r, "x"), numberOf(r, "y"),
                           numberOf(r, "w"), numberOf(r, "h"), field(r, "court").is_boolean() && field(r, "court").get<bool>(),
                           &listOf(r, "furn")});
    } else if (const Dyn* g = draw::_floorOf(field(plan, "bp_floors"), floor); g && g->size() > 1 && (*g)[1].is_array()) {
        for (const Dyn& r : (*g)[1])
            out.push_back({textOf(r, "label"), textOf(r, "code"), textOf(r, "door"), numberOf(r, "bx"), numberOf(r, "by"),
                           numberOf(r, "bw"), numberOf(r, "bh"), textOf(r, "code") == "C", &listOf(r, "furn")});
    }
    (void)none;
    return out;
}

// The dimension texts in metres when the user reads metres, else in feet and inches.
draw::LengthUnit dimUnit() { return metricLengths() ? draw::LengthUnit::Metres : draw::LengthUnit::Feet; }

// A room's size and area: "12×14 ft · 168 sq ft" (whole feet) or, in the
// user's other units, "3.66×4.27 m · 15.6 sq m".
QString roomSize(double wft, double hft, const draw::Translate& tr) {
    if (appUnits().allFeet()) {
        // The area is the product of the rounded sides, so the figures on the label agree: 12.4 by
        // 13.6 ft reads 12×14 and 168, although the exact area would round to 169.
        const long wf = std::lround(wft), hf = std::lround(hft);
        return QString::number(wf) + "×" + QString::number(hf) + " ft · " + QString::number(wf * hf) + " sq ft";
    }
    const QString size = metricLengths() ? sizeShown(wft, hft, {}, {}) + " " + lengthWordIn(tr)
                                         : QString::number(std::lround(wft)) + "×" + QString::number(std::lround(hft)) + " ft";
    const QString feetArea = QString::number(std::lround(wft) * std::lround(hft));
    return size + " · " + areaShown(wft * hft, feetArea) + " " + areaWordIn(tr);
}

void floorEntities(Writer& w, const Dyn& plan, const std::string& floor, const Frame& f, double lengthFt,
                   double breadthFt, double setback) {
    // k is drawing units per foot, so the fixed sizes below are in feet: a text height of 0.9 * k
    // is 0.9 in a file in feet and 274.32 in one in millimetres.
    const double k = w.k();
    const std::string sb = "A-SITE";
    // The plot around the footprint, and the footprint itself.
    if (setback > 0)
        w.rect("A-SITE", f.x0 - setback * k, f.y0 - setback * k, f.L + 2 * setback * k, f.B + 2 * setback * k);
    w.rect("A-WALL", f.x0, f.y0, f.L, f.B);
    for (const Room& r : roomsOf(plan, floor)) {
        w.rect("A-WALL", f.fx(r.x), f.fy(r.y + r.h), r.w * f.L, r.h * f.B);
        door(w, f, r.x, r.y, r.w, r.h, r.door);
        const double cx = f.fx(r.x + r.w / 2), cy = f.fy(r.y + r.h / 2);
        const QString name = r.court ? w.tr().text("Courtyard") : w.tr().label(r.label);
        w.caption("A-AREA-IDEN", cx, cy + 0.6 * k, 0.9 * k, name);
        if (!r.court) w.caption("A-AREA-IDEN", cx, cy - 0.9 * k, 0.6 * k, roomSize(r.w * lengthFt, r.h * breadthFt, w.tr()));
        // Furniture is placed by fractions of the whole footprint, not of its room, which is why
        // the floor's frame is used here too.
        for (const Dyn& p : *r.furn)
            w.rect("A-FURN", f.fx(numberOf(p, "x")), f.fy(numberOf(p, "y") + numberOf(p, "h")), numberOf(p, "w") * f.L,
                   numberOf(p, "h") * f.B);
    }
    const Dyn& wins = field(field(plan, "win_floors"), floor.c_str());
    if (wins.is_array())
        for (const Dyn& g : wins) {
            // len is a fraction of the side the window runs along: on a 40 by 30 ft footprint, 0.1
            // is 4 ft for an "H" window and 3 ft for one running southward.
            const double x = numberOf(g, "x"), y = numberOf(g, "y"), len = numberOf(g, "len");
            if (textOf(g, "o") == "H") w.line("A-GLAZ", f.fx(x), f.fy(y), f.fx(x + len), f.fy(y));
            else w.line("A-GLAZ", f.fx(x), f.fy(y), f.fx(x), f.fy(y + len));
        }
    // Overall dimensions along the North and West walls.
    const double off = 3 * k;
    w.line("A-ANNO-DIMS", f.x0, f.y0 + f.B + off, f.x0 + f.L, f.y0 + f.B + off);
    w.line("A-ANNO-DIMS", f.x0, f.y0 + f.B, f.x0, f.y0 + f.B + off + 0.6 * k);
    w.line("A-ANNO-DIMS", f.x0 + f.L, f.y0 + f.B, f.x0 + f.L, f.y0 + f.B + off + 0.6 * k);
    w.caption("A-ANNO-DIMS", f.x0 + f.L / 2, f.y0 + f.B + off + 0.7 * k, 0.8 * k, draw::lengthText(lengthFt, dimUnit()));
    w.line("A-ANNO-DIMS", f.x0 - off, f.y0, f.x0 - off, f.y0 + f.B);
    w.line("A-ANNO-DIMS", f.x0, f.y0, f.x0 - off - 0.6 * k, f.y0);
    w.line("A-ANNO-DIMS", f.x0, f.y0 + f.B, f.x0 - off - 0.6 * k, f.y0 + f.B);
    w.caption("A-ANNO-DIMS", f.x0 - off - 0.7 * k, f.y0 + f.B / 2, 0.8 * k, draw::lengthText(breadthFt, dimUnit()),
           90);
    // The zone lines from the centre and the ring of 32 padas.
    const Dyn& chakra = field(plan, "chakra");
    // The chakra belongs to the plan and not to a floor, so the same lines and ring are drawn on
    // every floor. A plan without one skips this step.
    if (chakra.is_object()) {
        const double cx = f.fx(numberOf(chakra, "cx")), cy = f.fy(numberOf(chakra, "cy"));
        for (const Dyn& p : listOf(chakra, "lines"))
            if (p.is_array() && p.size() >= 2) w.line("A-ZONE", cx, cy, f.fx(toNumber(p[0])), f.fy(toNumber(p[1])));
        for (const Dyn& pada : listOf(chakra, "padas")) {
            // A path point holds two footprint fractions and then an outward offset counted in
            // steps of 0.6 ft. The y offset is subtracted because the plan's y grows southward and
            // the drawing's northward.
            std::vector<std::pair<double, double>> pts;
            for (const Dyn& q : listOf(pada, "path"))
                if (q.is_array() && q.size() >= 4)
                    pts.push_back({f.fx(toNumber(q[0])) + toNumber(q[2]) * 0.6 * k, f.fy(toNumber(q[1])) - toNumber(q[3]) * 0.6 * k});
            if (pts.size() >= 2) w.poly("A-ZONE", pts, false);
            // The code stands 1.6 ft out along the pada's own direction, using the same sign rule
            // for y.
            w.caption("A-ZONE", f.fx(numberOf(pada, "mx")) + numberOf(pada, "nx") * 1.6 * k,
                   f.fy(numberOf(pada, "my")) - numberOf(pada, "ny") * 1.6 * k, 0.6 * k,
                   QString::fromStdString(textOf(pada, "code")));
        }
    }
    (void)sb;
}

// Writes the tables and blocks sections in the order a DXF reader expects. Line types come before
// the layers that name them, and the whole must be finished before the entities section opens.
void tables(DL_Dxf& dxf, DL_WriterA& dw) {
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    // The count covers the rows of kLayers and layer "0", which DXF requires and which is written
    // on its own below.
    dw.tableLayers(int(std::size(kLayers)) + 1);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, 100, "CONTINUOUS", 1.0));
    for (const LayerSpec& l : kLayers)
        dxf.writeLayer(dw, DL_LayerData(l.name, 0), DL_Attributes("", l.colour, 100, "CONTINUOUS", 1.0));
    dw.tableEnd();
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    // dxflib opens the block record table here and leaves it open, hence the tableEnd that
    // follows.
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
    dw.sectionBlocks();
    // These blocks pair with the model and paper space records written above. They stay empty
    // because the floors are drawn straight into the entities section.
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();
}

}  // namespace

const std::vector<std::string>& dxfLayers() {
    // Built once from kLayers, so the order matches the layer table; layer "0" is not listed.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const LayerSpec& l : kLayers) v.push_back(l.name);
        return v;
    }();
    return names;
}

int insUnits(DxfUnit u) { return u == DxfUnit::Feet ? 2 : 4; }

QString writePlanDxf(const QString& path, const Dyn& plan, const DxfOptions& o, const draw::Translate& tr) {
    const double length = numberOf(plan, "length"), breadth = numberOf(plan, "breadth");
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(length > 0) || !(breadth > 0)) return "the plan has no footprint to draw";
    const double setback = std::max(0.0, numberOf(plan, "setback"));
    // The plan is in feet: a 40 ft wall is 40 units long in feet and 12192 in millimetres.
    const double k = o.unit == DxfUnit::Feet ? 1.0 : 304.8;
    // Written beside the target and moved into place, so a failed write never leaves half a file.
    const QFileInfo target(path);
    if (!target.absoluteDir().exists()) return "cannot write " + path + ": the folder does not exist";
    // The temporary file sits in the target's own folder, so the final rename stays on one file
    // system. plan.dxf is first written as .plan.dxf.part.
    const QString temp = target.absoluteDir().filePath("." + target.fileName() + ".part");
    {
        // This scope ends before the rename, so the writer has closed the file by then.
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(temp.toLocal8Bit().constData(), DL_Codes::AC1015));
        if (!dw) return "cannot write " + path;
        // writeHeader leaves the header section open, so the variables below still belong to it
        // until sectionEnd.
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, insUnits(o.unit));
        dw->dxfString(9, "$DWGCODEPAGE");
        dw->dxfString(3, "ANSI_1252");
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, o.unit == DxfUnit::Feet ? 0 : 1);
        dw->sectionEnd();
        tables(dxf, *dw);
        dw->sectionEntities();
        Writer w(dxf, *dw, k, tr);
        // The setback is added twice, for the plots on either side of the gap. With length 40 and
        // setback 5 the gap is 14 + 10 = 24 ft: floors start at 0, 64 and 128 ft, and their plots
        // lie 14 ft apart.
        const double gap = std::max(12.0, 0.35 * length) + 2 * setback;
        // Counts only the floors drawn, so a malformed entry leaves no empty place in the row.
        int i = 0;
        for (const Dyn& fl : listOf(plan, "floors")) {
            if (!fl.is_array() || fl.empty() || !fl[0].is_string()) continue;
            const std::string floor = fl[0].get<std::string>();
            Frame f;
            f.x0 = i * (length + gap) * k;
            f.y0 = 0;
            f.L = length * k;
            f.B = breadth * k;
            floorEntities(w, plan, floor, f, length, breadth, setback);
            // The title is centred 7 ft North of the plot's edge, clear of the dimension caption,
            // whose top is about 4.1 ft from the wall.
            w.caption("A-ANNO-TEXT", f.x0 + f.L / 2, f.B + (setback + 7) * k, 1.4 * k, tr.text(floor));
            ++i;
        }
        // North is up: an arrow and its letter beside the ground floor.
        const double nx = -(setback + 8) * k, ny = breadth * k + (setback + 2) * k;
        w.line("A-ANNO-TEXT", nx, ny, nx, ny + 4 * k);
        // The head's tip is at 4.6 ft, past the end of the 4 ft shaft, and the letter is centred
        // at 5.8 ft above it.
        w.poly("A-ANNO-TEXT", {{nx, ny + 4.6 * k}, {nx - 0.9 * k, ny + 2.8 * k}, {nx + 0.9 * k, ny + 2.8 * k}}, true);
        w.caption("A-ANNO-TEXT", nx, ny + 5.8 * k, 1.4 * k, "N");
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    // QFile::rename refuses a name already in use, so a file at path has to go first.
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        return "cannot write " + path;
    }
    return {};
}

}  // namespace nak::sheets
