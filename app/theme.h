#pragma once
#include <string>
// The head-up-display look in two brightnesses: the palette, the style sheet
// and the handful of colours the painted components need.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

namespace nak::app {

struct HudColors {
    bool dark = true;
    QColor accent, secondary;
    QColor surface, window, bar;
    QColor text, muted, outline;
    // Borders of inputs, chips, segments and stepper buttons (style sheet
    // only): the outline darkened (light) or lightened (dark) to 3 : 1
    // against the fields.
    QColor edge;
    QColor danger{0xFF, 0x4D, 0x6D};
};

struct HudTheme {
    HudColors colors;
    QPalette palette;
    QString styleSheet;
};

HudColors hudColors(bool dark);
HudTheme buildHudTheme(bool dark);

// The colours of the theme a widget is shown in, read back from its palette
// (so every painted component follows a theme switch without being told).
HudColors colorsOf(const QWidget* w);

// The WCAG 2 contrast ratio of two opaque colours (1 … 21).
double contrastRatio(const QColor& a, const QColor& b);
// fg, moved toward black on a light background (toward white on a dark one)
// just far enough to reach the ratio against bg.
QColor readableOn(const QColor& fg, const QColor& bg, double ratio = 4.5);

// `c` mixed toward `to` by the fraction f (0 keeps c).
QColor mix(const QColor& c, const QColor& to, double f);
QColor withAlpha(QColor c, double a);

// Every font size of the window is multiplied by this factor: the system
// font's size against the usual 9 pt, so a user's larger system font makes
// the window's text larger. fontScaleFor gives 1 at 9 pt, 1.5 at 13.5 pt,
// kept within 0.8 … 2.5.
double fontScaleFor(const QFont& system);
void setFontScale(double scale);
double fontScale();

// Roboto for Latin, Noto Sans for the nine Indic scripts, colour emoji last.
const QStringList& uiFontFamilies();
QFont uiFont(double pixelSize, int weight = QFont::Normal);
// The window's font with the symbol fonts ahead of colour emoji, for legends
// whose marks take the text's colour.
QFont symbolFont(double pixelSize);
// Heavy heading face with wide letter spacing.
QFont headingFont(double pixelSize);
// Loads the font files of every script once, so the first repaint after an
// edit does not pay for them.
void warmFonts();
// The same for the fonts one language's window shows: Latin, digits and
// signs, and the language's own script, in the window's weights.
void warmFontsFor(const std::string& lang);

}  // namespace nak::app
