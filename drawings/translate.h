#pragma once
// The translation functions a drawing is handed. Drawings never reach for the
// current language themselves: the caller passes what to translate with.
// Every member defaults to the identity (English as written).
#include <functional>
#include <string>

#include <QString>

namespace nak::draw {

struct Translate {
    using Fn = std::function<std::string(const std::string&)>;
    Fn t;      // plain texts
    Fn tl;     // room labels
    Fn tNote;  // generated notes with numbers and names

    QString text(const std::string& s) const { return QString::fromStdString(t ? t(s) : s); }
    // A room label: through tl when given, else piece by piece through t.
    QString label(const std::string& s) const { return tl ? QString::fromStdString(tl(s)) : pieces(s); }
    QString note(const std::string& s) const { return QString::fromStdString(tNote ? tNote(s) : s); }
    // A label whose pieces are joined with " / ", each piece through t.
    QString pieces(const std::string& s) const;

    // The program's translation functions (i18n's t, tl and tNote in the
    // current language), for the window and the command to hand on.
    static Translate current();
};

}  // namespace nak::draw
