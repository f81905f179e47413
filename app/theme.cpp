#include "app/theme.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <QPainter>
#include <QWidget>
#include <vector>

#include "i18n/i18n.h"

namespace nak::app {

// Each channel, alpha included, moves by the fraction f and is rounded by adding 0.5 before the
// cut to int. With f from 0 to 1 the result stays within 0 to 255: amber's red 255 mixed toward
// black by 0.45 gives 140.25, so 140.
QColor mix(const QColor& c, const QColor& to, double f) {
    auto ch = [f](int a, int b) { return int(a + (b - a) * f + 0.5); };
    return QColor(ch(c.red(), to.red()), ch(c.green(), to.green()), ch(c.blue(), to.blue()), ch(c.alpha(), to.alpha()));
}

QColor withAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}

namespace {

double luminance(const QColor& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double gScale = 1.0;

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& fg, const QColor& bg, double ratio) {
    const QColor toward = luminance(bg) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 0; step <= 20; ++step) {
        const QColor c = mix(fg, toward, step / 20.0);
        if (contrastRatio(c, bg) >= ratio) return c;
    }
    return toward;
}

double fontScaleFor(const QFont& system) {
    const double pt = system.pointSizeF() > 0 ? system.pointSizeF() : system.pixelSize() * 0.75;
    if (!(pt > 0)) return 1.0;
    return std::clamp(pt / 9.0, 0.8, 2.5);
}

void setFontScale(double scale) { gScale = std::clamp(scale, 0.8, 2.5); }
double fontScale() { return gScale; }

HudColors hudColors(bool dark) {
    HudColors h;
    h.dark = dark;
    const QColor amber(0xFF, 0xC2, 0x3D);
    h.accent = dark ? amber : mix(amber, Qt::black, 0.45);
    h.secondary = QColor(0x4D, 0xA3, 0xFF);
    if (dark) {
        h.surface = QColor(0x0E, 0x14, 0x24);
        h.window = QColor(0x07, 0x0A, 0x12);
        h.bar = QColor(0x09, 0x0D, 0x18);
        h.text = QColor(0xE7, 0xEC, 0xFA);
        h.muted = QColor(0x93, 0xA0, 0xBE);
        h.outline = QColor(0x26, 0x32, 0x4D);
        h.edge = mix(h.outline, h.muted, 0.55);
    } else {
        h.surface = Qt::white;
        h.window = QColor(0xF3, 0xF5, 0xFB);
        h.bar = Qt::white;
        h.text = QColor(0x0B, 0x10, 0x20);
        h.muted = QColor(0x55, 0x60, 0x7A);
        h.outline = QColor(0xD5, 0xDB, 0xEA);
        h.edge = mix(h.outline, h.muted, 0.65);
    }
    return h;
}

namespace {

// colorsOf reads these roles back, so a colour moved to another role here must move there too.
// Active and Inactive get the same colours, which keeps the look when a window loses focus.
QPalette paletteOf(const HudColors& c) {
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, c.window);
        p.setColor(group, QPalette::WindowText, c.text);
        p.setColor(group, QPalette::Base, c.surface);
        p.setColor(group, QPalette::AlternateBase, c.bar);
        p.setColor(group, QPalette::Text, c.text);
        p.setColor(group, QPalette::Button, c.surface);
        p.setColor(group, QPalette::ButtonText, c.text);
        p.setColor(group, QPalette::Highlight, c.accent);
        p.setColor(group, QPalette::HighlightedText, c.dark ? c.window : QColor(Qt::white));
        p.setColor(group, QPalette::Link, c.secondary);
        p.setColor(group, QPalette::LinkVisited, c.secondary);
        p.setColor(group, QPalette::PlaceholderText, c.muted);
        p.setColor(group, QPalette::Mid, c.outline);
        p.setColor(group, QPalette::Dark, c.bar);
        p.setColor(group, QPalette::Light, mix(c.surface, c.text, 0.08));
        p.setColor(group, QPalette::ToolTipBase, c.surface);
        p.setColor(group, QPalette::ToolTipText, c.text);
        p.setColor(group, QPalette::BrightText, c.danger);
    }
    // Disabled text fades 35 percent from muted toward the surface: in the dark theme (147, 160,
    // 190) becomes (100, 111, 136).
    const QColor off = mix(c.muted, c.surface, 0.35);
    p.setColor(QPalette::Disabled, QPalette::Window, c.window);
    p.setColor(QPalette::Disabled, QPalette::Base, c.surface);
    p.setColor(QPalette::Disabled, QPalette::Button, c.surface);
    p.setColor(QPalette::Disabled, QPalette::WindowText, off);
    p.setColor(QPalette::Disabled, QPalette::Text, off);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, off);
    p.setColor(QPalette::Disabled, QPalette::Highlight, mix(c.accent, c.surface, 0.6));
    p.setColor(QPalette::Disabled, QPalette::Mid, c.outline);
    p.setColor(QPalette::Disabled, QPalette::Link, c.secondary);
    p.setColor(QPalette::Disabled, QPalette::PlaceholderText, c.muted);
    return p;
}

// Opaque colours become #RRGGBB and translucent ones #AARRGGBB, the alpha-first form that Qt style
// sheets read.
QString css(const QColor& c) { return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb); }

QString sheetOf(const HudColors& c) {
    const QString field = css(mix(c.surface, c.text, c.dark ? 0.04 : 0.02));
    const QString onAccent = css(c.dark ? c.window : QColor(Qt::white));
    const QString hover = css(withAlpha(c.accent, 0.14));
    QString s = QStringLiteral(R"(
QToolTip { background: %surface; color: %text; border: 1px solid %outline; padding: 4px 6px; }
QLineEdit, QPlainTextEdit, QComboBox {
  background: %field; border: 1px solid %edge; border-radius: 8px;
  padding: 5px 8px; min-height: 20px; selection-background-color: %accent; selection-color: %onAccent;
}
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border: 1.5px solid %accent; }
QLineEdit[rejected="true"] { border: 1.5px solid %danger; }
QComboBox::drop-down { border: none; width: 22px; }
QComboBox QAbstractItemView { background: %surface; color: %text; border: 1px solid %outline;
  selection-background-color: %hover; selection-color: %text; outline: none; }
QPushButton { background: transparent; color: %accent; border: 1px solid %edge; border-radius: 8px; padding: 6px 12px; }
QPushButton:hover { background: %hover; }
QPushButton:focus { border: 1.5px solid %accent; }
QPushButton:disabled { color: %muted; border-color: %outline; }
QPushButton[filled="true"] { background: %accent; color: %onAccent; border: none; font-weight: 800; padding: 10px 16px; }
QPushButton[filled="true"]:focus { border: 2px solid %text; }
QPushButton[filled="true"]:disabled { background: %outline; color: %muted; }
QPushButton[flat="true"] { border: none; padding: 2px 6px; }
QPushButton[chip="true"] { color: %text; border-radius: 14px; padding: 4px 10px; text-align: left; }
QPushButton[chip="true"]:checked { background: %chipOn; border: 1px solid %accent; }
QPushButton[segment="true"] { color: %text; border-radius: 0; padding: 6px 10px; min-width: 44px; }
QPushButton[segment="true"]:checked { background: %accent; color: %onAccent; font-weight: 700; }
QPushButton[round="true"] { border-radius: 16px; min-width: 30px; max-width: 30px; min-height: 30px; max-height: 30px; padding: 0; font-size: %roundpx; font-weight: 700; }
QToolButton { background: transparent; border: none; border-radius: 8px; padding: 4px 6px; color: %text; }
QToolButton:hover { background: %hover; }
QToolButton:focus { border: 1px solid %accent; }
QToolButton::menu-indicator { image: none; width: 0; }
QMenu { background: %surface; color: %text; border: 1px solid %outline; padding: 4px; }
QMenu::item { padding: 6px 24px 6px 28px; border-radius: 6px; }
QMenu::item:selected { background: %hover; }
QMenu::indicator { width: 14px; height: 14px; left: 6px; }
QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %outline; border-radius: 4px; min-height: 30px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QSlider::groove:horizontal { height: 4px; background: %outline; border-radius: 2px; }
QSlider::sub-page:horizontal { background: %accent; border-radius: 2px; }
QSlider::handle:horizontal { background: %accent; width: 16px; height: 16px; margin: -6px 0; border-radius: 8px; }
QSlider::handle:horizontal:focus { border: 2px solid %text; }
QProgressBar { background: %outline; border: none; border-radius: 3px; max-height: 6px; }
QProgressBar::chunk { background: %accent; border-radius: 3px; }
QLabel[muted="true"] { color: %muted; }
QLabel[accent="true"] { color: %accent; }
QLabel[danger="true"] { color: %dangerText; }
QFrame[divider="true"] { background: %outline; border: none; }
QWidget#titleBar, QWidget#navRail, QWidget#bottomBar { background: %bar; }
QWidget#bottomBar { border-top: 1px solid %outline; }
QWidget#titleBar { border-bottom: 1px solid %outline; }
)");
    s.replace("%surface", css(c.surface))
        .replace("%outline", css(c.outline))
        .replace("%edge", css(c.edge))
        .replace("%roundpx", QString::number(int(16 * fontScale() + 0.5)) + QStringLiteral("px"))
        .replace("%field", field)
        .replace("%accent", css(c.accent))
        .replace("%onAccent", onAccent)
        .replace("%hover", hover)
        .replace("%chipOn", css(withAlpha(c.accent, 0.22)))
        .replace("%muted", css(c.muted))
        .replace("%dangerText", css(readableOn(c.danger, c.window)))
        .replace("%danger", css(c.danger))
        .replace("%text", css(c.text))
        .replace("%bar", css(c.bar));
    return s;
}

}  // namespace

HudTheme buildHudTheme(bool dark) {
    HudTheme t;
    t.colors = hudColors(dark);
    t.palette = paletteOf(t.colors);
    t.styleSheet = sheetOf(t.colors);
    return t;
}

// w must not be null. Active is named so that a disabled widget still yields the full colours, not
// the faded ones. danger is not read back: it keeps the struct's default, which hudColors leaves
// unchanged too.
HudColors colorsOf(const QWidget* w) {
    const QPalette& p = w->palette();
    HudColors h;
    // The window colour's lightness is about 12 in the dark theme and 247 in the light one, well
    // apart on either side of 128. paletteOf sets the same Window in all three groups, so the
    // current group does not matter.
    h.dark = p.color(QPalette::Window).lightness() < 128;
    h.accent = p.color(QPalette::Active, QPalette::Highlight);
    h.secondary = p.color(QPalette::Active, QPalette::Link);
    h.surface = p.color(QPalette::Active, QPalette::Base);
    h.window = p.color(QPalette::Active, QPalette::Window);
    h.bar = p.color(QPalette::Active, QPalette::AlternateBase);
    h.text = p.color(QPalette::Active, QPalette::Text);
    h.muted = p.color(QPalette::Active, QPalette::PlaceholderText);
    h.outline = p.color(QPalette::Active, QPalette::Mid);
    return h;
}

const QStringList& uiFontFamilies() {
    static const QStringList families = {
        "Roboto",           "Noto Sans Devanagari", "Noto Sans Bengali", "Noto Sans Tamil",
        "Noto Sans Telugu", "Noto Sans Kannada",    "Noto Sans Malayalam", "Noto Sans Gujarati",
        // Lohit Odia shapes a reph over a consonant with a vowel sign (ନିର୍ମିତ).
        "Noto Sans Gurmukhi", "Lohit Odia", "Noto Sans Oriya",    "Noto Color Emoji",   "Noto Sans Symbols",
        "Noto Sans Symbols2"};
    return families;
}

QFont uiFont(double pixelSize, int weight) {
    QFont f;
    f.setFamilies(uiFontFamilies());
    f.setPixelSize(std::max(1, int(pixelSize * fontScale() + 0.5)));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont symbolFont(double pixelSize) {
    // The symbol fonts before the colour emoji: a legend's ▪ or ● keeps the
    // text's colour instead of an emoji's own.
    QStringList families = uiFontFamilies();
    // removeAll matches the exact name, so it must stay spelled as in uiFontFamilies; otherwise
    // the emoji family would keep its earlier place and win over the symbol fonts.
    families.removeAll(QStringLiteral("Noto Color Emoji"));
    families.append(QStringLiteral("Noto Color Emoji"));
    QFont f = uiFont(pixelSize);
    f.setFamilies(families);
    return f;
}

QFont headingFont(double pixelSize) {
    QFont f = uiFont(pixelSize, 800);
    // Absolute spacing adds the same 1.2 pixels between letters at every heading size.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return f;
}

namespace {

void warmLines(const std::vector<QString>& lines) {
    QImage img(64, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    for (int w : {int(QFont::Normal), 700, 800}) {
        p.setFont(uiFont(14, w));
        for (const QString& l : lines) p.drawText(0, 12, l);
    }
}

const char* const kLatin = "Vediza Nakshara 0123456789 ₹ · → ↑";

}  // namespace

void warmFonts() {
    static const char* lines[] = {
        kLatin, "हिंदी मराठी नेपाली संस्कृतम्", "বাংলা অসমীয়া", "ਪੰਜਾਬੀ",
        "ગુજરાતી", "ଓଡ଼ିଆ", "தமிழ்", "తెలుగు", "ಕನ್ನಡ", "മലയാളം",
        "🏡🏠🏰🏢🏘️🏪✏️🪔🚻🔆🏊🧭🛣️⚠️"};
    std::vector<QString> all;
    for (const char* l : lines) all.push_back(QString::fromUtf8(l));
    warmLines(all);
}

void warmFontsFor(const std::string& lang) {
    std::vector<QString> lines = {QString::fromUtf8(kLatin)};
    // A language's own name is written in its script.
    for (const LangRow& l : kLangs)
        if (l.code == lang && l.code != "en") lines.push_back(QString::fromUtf8(l.name.data(), int(l.name.size())));
    warmLines(lines);
}

}  // namespace nak::app
