#pragma once
// Translated texts for the widgets.
#include <QString>
#include <string>
#include <string_view>

#include "i18n/i18n.h"
#include "i18n/units.h"

namespace nak::app {

// The translation of an English text in the current language.
inline QString T(std::string_view s) { return QString::fromStdString(nak::t(s)); }
// Marks an English text kept in a table and translated where it is shown,
// so the inventory of texts finds it.
constexpr const char* TN(const char* s) { return s; }
inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A text for a button, menu entry or buddy label, where "&" would mark a shortcut key.
inline QString plain(QString s) { return s.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// The short label of the current language for the language button ("EN" when
// the code is not in the table).
inline QString currentShortLabel() {
    for (const LangRow& l : kLangs)
        if (l.code == appLang()) return qs(l.shortLabel);
    return QStringLiteral("EN");
}

}  // namespace nak::app
