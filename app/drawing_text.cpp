/*
 * Turns plan, sheet and zone records into lists of display lines, one line per room, area or zone,
 * with the fixed words translated. The room lines are built once in roomLine, which both the floor
 * list and the close-up use, so a room reads the same in each. The site sheet and zone wheel lines
 * read their records field by field and leave out what is absent. Nothing is kept between calls.
 */
#include "app/drawing_text.h"

#include <cmath>

#include "app/plan_view.h"
#include "app/text.h"
#include "engine/compass.h"
#include "engine/numerics.h"
#include "i18n/i18n.h"

namespace nak::app {
namespace {

// Rounds halves away from zero by working on the magnitude and putting the sign back: 12.5 gives
// 13 and -12.5 gives -13. Infinity and NaN give 0, since casting them to an integer is undefined.
long long whole(double x) { return std::isfinite(x) ? (long long)std::floor(std::abs(x) + 0.5) * (x < 0 ? -1 : 1) : 0; }

// A text without the picture sign in front of it ("✅ Ideal zone" → "Ideal zone").
QString withoutSign(const QString& s) {
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    // The first test also covers an empty text and one without a space, so at(0) is never reached
    // on an empty string. A text that starts with a letter or digit has no sign and is kept whole.
    if (space <= 0 || s.at(0).isLetterOrNumber()) return s;
    return s.mid(space + 1).simplified();
}

// A label of pieces joined with " / ", each piece translated.
QString pieces(const std::string& label) {
    // Each piece is looked up by itself, so a combined label needs no translation entry of its
    // own.
    QStringList parts = qs(label).split(QStringLiteral(" / "));
    for (QString& p : parts) p = T(p.toStdString());
    return parts.join(QStringLiteral(" / "));
}

}  // namespace

QString roomLine(const Dyn& plan, const RoomItem& room) {
    const RoomCardText t = roomCardText(plan, room);
    QString line = t.name + QStringLiteral(" · ") + t.size;
    if (!t.verdict.isEmpty()) line += QStringLiteral(" · ") + withoutSign(t.verdict);
    return line;
}

QStringList floorDrawingLines(const Dyn& plan, const std::string& floor) {
    QStringList out;
    out << T(floor) + QStringLiteral(" · ") + planCaption(plan);
    for (const RoomItem& r : roomsOf(plan, floor)) out << roomLine(plan, r);
    QStringList good, avoid;
    for (size_t s = 0; s < 4; ++s)
        for (size_t i = 0; i < 8; ++i) {
            const QString code = qs(sides4[s]) + QString::number(i + 1);
            // Rank 2 and above is listed as good and rank 0 as avoided; a pada of rank 1 appears
            // in neither list. The code is the side's text followed by the position counted from
            // 1, so i = 0 reads as 1.
            const int rank = qualityRank(kPadas[s][i].quality);
            if (rank >= 2) good << code;
            else if (rank == 0) avoid << code;
        }
    out << T("Good pada") + QStringLiteral(": ") + good.join(QStringLiteral(", "));
    out << T("Avoid pada") + QStringLiteral(": ") + avoid.join(QStringLiteral(", "));
    const QString entrance = entranceText(plan);
    if (!entrance.isEmpty()) out << withoutSign(entrance);
    return out;
}

QStringList closeUpLines(const Dyn& plan, const RoomItem& room) {
    const RoomCardText t = roomCardText(plan, room);
    QStringList out{roomLine(plan, room)};
    if (!t.note.isEmpty()) out << t.note;
    if (!t.remedy.isEmpty()) out << withoutSign(t.remedy);
    return out;
}

QStringList siteSheetLines(const Dyn& sheet) {
    QStringList out;
    const double wft = numberOf(sheet, "wft"), hft = numberOf(sheet, "hft");
    // Sides are stored relative to the sheet and scaled by its width and height in feet: w = 0.25
    // with wft = 120 prints 30.
    auto size = [&](const Dyn& r) {
        return QString::number(whole(numberOf(r, "w") * wft)) + QStringLiteral("×") +
               QString::number(whole(numberOf(r, "h") * hft)) + QStringLiteral(" ft");
    };
    auto named = [](const Dyn& r, bool piecewise) {
        QString text = piecewise ? pieces(textOf(r, "label")) : T(textOf(r, "label"));
        const std::string tag = textOf(r, "tag");
        if (!tag.empty()) text += QStringLiteral(" ") + qs(tag);
        return text;
    };
    const Dyn& outlines = field(sheet, "outlines");
    if (outlines.is_array())
        for (const Dyn& o : outlines)
            if (!textOf(o, "label").empty()) out << named(o, false) + QStringLiteral(" · ") + size(o);
    const Dyn& rects = field(sheet, "rects");
    if (rects.is_array())
        for (const Dyn& r : rects) {
            const std::string kind = textOf(r, "kind");
            if (kind == "road" || textOf(r, "label").empty()) continue;
            // Labels of these kinds are translated piece by piece; those of other kinds are looked
            // up as one text.
            const bool piecewise =
                kind == "room" || kind == "court" || kind == "core" || kind == "corridor" || kind == "util";
            // Multiplied before rounding, so it can differ from the product of the printed sides:
            // 10.4 by 10.4 prints as 10×10 but 108 sq ft.
            const long long area = whole(numberOf(r, "w") * wft * numberOf(r, "h") * hft);
            out << named(r, piecewise) + QStringLiteral(" · ") + size(r) + QStringLiteral(" · ") +
                       QString::number(area) + QStringLiteral(" ") + T("sq ft");
        }
    return out;
}

QStringList zoneWheelLines(const Dyn& zones) {
    QStringList out;
    if (!zones.is_array()) return out;
    for (const Dyn& z : zones) {
        const std::string status = textOf(z, "status");
        // The last branch takes whatever status is not named above it, an empty one included.
        const char* word = status == "balanced" ? "Balanced"
                           : status == "open"   ? "Open"
                           : status == "weak"   ? "Weak"
                           : status == "excess" ? "Excess"
                                                : "Disturbed";
        QString line = qs(textOf(z, "code")) + QStringLiteral(" · ") + T(textOf(z, "name")) + QStringLiteral(" — ") +
                       T(word);
        // The area alone decides whether both figures are shown, so a record with an area needs
        // its pct too.
        if (field(z, "area").is_number())
            line += QStringLiteral(" · ") + QString::fromStdString(writeJson(field(z, "area"))) + QStringLiteral(" ") +
                    T("sq ft") + QStringLiteral(" (") + QString::fromStdString(writeJson(field(z, "pct"))) +
                    QStringLiteral("%)");
        out << line;
    }
    return out;
}

}  // namespace nak::app
