// Every character the catalogue can show, in every language, has a glyph in
// the fonts the window and the drawings ask for: no boxes for a missing glyph.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/theme.h"
#include "drawings/kit.h"

namespace {

// Joiners, selectors and spaces shape other glyphs and have none of their own.
bool shapesOthers(char32_t c) {
    // The bound 0x20 takes in the control characters as well as the space, so a line break inside
    // a text is not reported as a missing glyph.
    return c <= 0x20 || c == 0x200C || c == 0x200D || c == 0xFE0E || c == 0xFE0F || c == 0x00A0 ||
           (c >= 0x2000 && c <= 0x200B);
}

// Gives one raw font for each family, in the same order. Names that did not resolve are appended
// to notInstalled, which is not cleared first.
std::vector<QRawFont> rawFonts(const QStringList& families, std::string& notInstalled) {
    std::vector<QRawFont> out;
    for (const QString& family : families) {
        QFont f(family);
        // QFont silently substitutes another family when the one asked for is absent. QFontInfo
        // tells which family was really matched, so a different name means a substitute, and
        // without this check its glyphs would pass for those of the family asked for.
        if (QFontInfo(f).family() != family) notInstalled += " " + family.toStdString();
        out.push_back(QRawFont::fromFont(f));
    }
    return out;
}

void expectGlyphs(const QStringList& families, const char* who) {
    std::string notInstalled;
    const std::vector<QRawFont> fonts = rawFonts(families, notInstalled);
    EXPECT_TRUE(notInstalled.empty()) << who << ": fonts not installed:" << notInstalled;
    std::ifstream in(std::string(NAKSHARA_SOURCE_DIR) + "/assets/i18n.json");
    auto doc = nlohmann::json::parse(in);
    // English: the texts of the inventory as they are.
    std::ifstream inv(std::string(NAKSHARA_SOURCE_DIR) + "/i18n/inventory.json");
    // The text serves as its own key, so an inventory text that occurs twice is checked once.
    for (const auto& item : nlohmann::json::parse(inv)) doc["en"][item["text"].get<std::string>()] = item["text"];
    std::map<std::string, std::set<char32_t>> seen;
    for (auto lang = doc.begin(); lang != doc.end(); ++lang) {
        std::set<char32_t> missing;
        std::string example;
        for (auto it = lang.value().begin(); it != lang.value().end(); ++it) {
            const QString text = QString::fromStdString(it.value().get<std::string>());
            // Whole code points, not UTF-16 units: an emoji outside the basic plane would
            // otherwise arrive as two surrogates, neither of which has a glyph.
            for (char32_t c : text.toUcs4()) {
                if (shapesOthers(c) || seen[lang.key()].count(c)) continue;
                seen[lang.key()].insert(c);
                bool found = false;
                // One font of the list having the character is enough.
                for (const QRawFont& f : fonts) found = found || f.supportsCharacter(uint(c));
                if (!found) {
                    missing.insert(c);
                    if (example.empty()) example = it.value().get<std::string>();
                }
            }
        }
        std::string list;
        // The set is sorted, so the report runs in code point order; 0x20b9 is listed as U+20B9.
        for (char32_t c : missing) list += " U+" + QString::number(uint(c), 16).toUpper().toStdString();
        EXPECT_TRUE(missing.empty()) << who << ", " << lang.key() << ": no glyph for" << list << " (in \"" << example
                                     << "\")";
    }
}

TEST(Fonts, TheWindowHasAGlyphForEveryCharacterOfEveryLanguage) {
    expectGlyphs(nak::app::uiFontFamilies(), "window");
}

TEST(Fonts, TheDrawingsHaveAGlyphForEveryCharacterOfEveryLanguage) {
    expectGlyphs(nak::draw::fontFamilies(), "drawings");
}

// The font that shapes a text's Odia letters in a font made from a family list.
std::set<std::string> odiaFaces(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::set<std::string> out;
    for (const QGlyphRun& run : layout.glyphRuns()) out.insert(run.rawFont().familyName().toStdString());
    return out;
}

TEST(Fonts, OdiaWithARephOverAVowelSignIsShapedByAFontThatJoinsThem) {
    // Noto Sans Oriya leaves the reph and the vowel sign of these beside the letter.
    for (const char* word : {"ନିର୍ମିତ", "ପାର୍କିଂ", "ମୋଟ ନିର୍ମିତ"}) {
        const QString w = QString::fromUtf8(word);
        EXPECT_EQ(odiaFaces(nak::app::uiFont(14), w), (std::set<std::string>{"Lohit Odia"})) << word << " (window)";
        EXPECT_EQ(odiaFaces(nak::draw::drawingFont(14, 400, false, nullptr), w), (std::set<std::string>{"Lohit Odia"}))
            << word << " (drawings)";
    }
}

}  // namespace
