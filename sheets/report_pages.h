#pragma once
// The report's own pages, in millimetres from the page's corner: the
// cover, the schematics page, and the title block at the foot of every page
// that is not a sheet.
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include "drawings/translate.h"
#include "engine/dyn.h"
#include "sheets/sheet.h"

namespace nak::sheets {

// Where the report's text runs on a page of this paper.
QRectF textBody(QSizeF paper);
void paintFooter(QPainter& p, QSizeF paper, const TitleBlock& t, const draw::Translate& tr, const QString& pageLabel);
void paintCover(QPainter& p, QSizeF paper, const Dyn& bundle, const TitleBlock& t, const draw::Translate& tr);
void paintSchematics(QPainter& p, QSizeF paper, const Dyn& bundle, const draw::Translate& tr);

}  // namespace nak::sheets
