#pragma once
// The whole plan as one PDF: a cover (the figures, premise, best entrance
// pada, zone wheel, date), every floor's blueprint and zone map on sheets at
// one common scale, a site's sheets, the tables (room schedule, bylaw
// checks, cost and materials, the 32 padas, the zone balance and its five
// elements, corner findings, the notes), the room-by-room guidance and the
// schematics (massing, elevation, column grid, services). Every page
// carries the title block and its number; texts are in the language of the
// translation functions handed in.
#include <QByteArray>
#include <QDate>
#include <QString>

#include "drawings/dimensions.h"
#include "drawings/translate.h"
#include "engine/dyn.h"
#include "sheets/paper.h"

namespace nak::sheets {

struct ReportOptions {
    Paper paper = Paper::A4;
    draw::LengthUnit unit = draw::LengthUnit::Feet;
    QString name;      // the plan's name ("" = made from the plot)
    QDate date;        // invalid = today
    QString program;   // the program's name and build
};

// bundle: {"plan", "compliance", "massing", "cost", "services", "balance"};
// site: the site record or null.
QByteArray planReportPdf(const Dyn& bundle, const Dyn& site, const ReportOptions& o, const draw::Translate& tr);
// "" on success, else the reason.
QString writePlanReport(const QString& path, const Dyn& bundle, const Dyn& site, const ReportOptions& o,
                        const draw::Translate& tr);

// The report's tables and texts as rich text (the part after the drawings).
QString reportSectionsHtml(const Dyn& bundle, const draw::Translate& tr);

}  // namespace nak::sheets
