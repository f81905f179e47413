// Texts as UTF-8: case mapping, white space, character counts and the
// leniency towards malformed bytes that room names typed by hand rely on.
#include <gtest/gtest.h>

#include <string>

#include "utf8/utf8.h"

using namespace nak::utf8;

TEST(Utf8, FoldCase) {
    const struct { std::string in, out; } cases[] = {
        {"Master Bedroom", "master bedroom"},
        {"ÀÉÎÕÜ × Ÿ", "àéîõü × ÿ"},       // × has no case; Ÿ sits apart from Latin-1
        {"İSTANBUL", "istanbul"},         // dotted capital I folds to plain i
        {"ΆΈΩ", "άέω"},                   // Greek with tonos
        {"ЁЖИК", "ёжик"},                 // Cyrillic, both ranges
        {"बैठक", "बैठक"},                   // no case: unchanged
        {std::string("A\xFFZ"), std::string("a\xFFz")},  // a stray byte is kept as it is
        {std::string("\xE0\xA4"), std::string("\xE0\xA4")},  // a cut-off sequence too
    };
    for (const auto& c : cases) EXPECT_EQ(foldCase(c.in), c.out) << c.in;
}

TEST(Utf8, SpacesCollapseAndTrim) {
    const struct { std::string in, collapsed, trimmed; } cases[] = {
        {"  Pooja   Room ", "Pooja Room", "Pooja   Room"},
        {"\t\nStore\u00A0Room\u3000", "Store Room", "Store\u00A0Room"},  // no-break and ideographic spaces
        {"\u2003", "", ""},
        {"", "", ""},
        {std::string("a\xFF b"), std::string("a\xFF b"), std::string("a\xFF b")},  // a stray byte is no space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collapseSpaces(c.in), c.collapsed) << c.in;
        EXPECT_EQ(trimSpaces(c.in), c.trimmed) << c.in;
    }
}

TEST(Utf8, FirstCharsCountsCharactersNotBytes) {
    EXPECT_EQ(firstChars("रसोईघर", 3), "रसो");
    EXPECT_EQ(firstChars("Kitchen", 40), "Kitchen");
    EXPECT_EQ(firstChars("ÉÉÉ", 0), "");
    EXPECT_EQ(firstChars(std::string("\xFF\xFFx"), 2), std::string("\xFF\xFF"));
}

TEST(Utf8, Capitalised) {
    const struct { std::string in, out; } cases[] = {
        {"study", "Study"}, {"ébénisterie", "Ébénisterie"}, {"ßauna", "SSauna"},
        {"ÿ", "Ÿ"},         {"ωδή", "Ωδή"},                {"кухня", "Кухня"},
        {"", ""},           {std::string("\xFFx"), std::string("\xFFx")},
    };
    for (const auto& c : cases) EXPECT_EQ(capitalised(c.in), c.out) << c.in;
}

TEST(Utf8, EncodeAndDecodeAgree) {
    for (char32_t cp : {U'A', U'\u00E9', U'\u0915', U'\u20B9', U'\U0001F3E0'}) {
        std::string s;
        encode(cp, s);
        size_t len = 0;
        EXPECT_EQ(decodeAt(s, 0, len), cp);
        EXPECT_EQ(len, s.size());
    }
    const std::string bad[] = {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"};  // overlong, surrogate, too high, lone
    for (const std::string& s : bad) {
        size_t len = 0;
        EXPECT_EQ(decodeAt(s, 0, len), 0xFFFDu);
        EXPECT_EQ(len, 1u);
    }
}
