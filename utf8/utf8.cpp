// Texts: lenient UTF-8 walking, white space, simple case mapping.
#include "utf8/utf8.h"

namespace nak::utf8 {

// Code point at s[i]; len receives its byte length. A malformed byte counts
// as one character of its own (returned as 0xFFFD, never white space).
char32_t decodeAt(std::string_view s, size_t i, size_t& len) {
    unsigned char b0 = static_cast<unsigned char>(s[i]);
    // Every early return below leaves len at 1, so a caller that steps by len always moves
    // forward, even through malformed bytes. The caller must pass i < s.size(), as s[i] is read
    // unchecked.
    len = 1;
    if (b0 < 0x80) return b0;
    size_t n;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) { n = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { n = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { n = 4; cp = b0 & 0x07; }
    else return 0xFFFD;
    if (i + n > s.size()) return 0xFFFD;
    for (size_t k = 1; k < n; ++k) {
        unsigned char b = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is given up here, so the byte that broke the sequence is decoded
        // afresh next time: E2 41 yields 0xFFFD and then 'A'.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point allowed for each length n. It rejects overlong forms: C0 80 decodes to
    // 0, below kMin[2] = 0x80. Surrogates and values above 0x10FFFF are refused too.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    len = n;
    return cp;
}

// Picks the length from the size of cp and does not validate it, so surrogates are the caller's
// concern. Example: 0x3B1 gives 0xC0 | 0x0E and 0x80 | 0x31, the bytes CE B1.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// Simple one-to-one case mapping for Latin, Greek and Cyrillic letters.
char32_t lowerCp(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
    // Must come before the range below, whose even-to-odd rule would turn 0x130 into 0x131.
    if (c == 0x130) return 'i';
    // Here capitals are even and the small letter follows; from 0x139 and from 0x179 capitals are
    // odd, so the parity test flips. The gaps at 0x138 and 0x149 keep letters without a partner
    // unchanged.
    if (c >= 0x100 && c <= 0x137) return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c % 2 == 0) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    return c;
}

char32_t upperCp(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // This also returns 0xDF (ß) unchanged, which is why capitalised() handles it separately.
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';
    if (c >= 0x100 && c <= 0x137) return (c % 2 == 1) ? c - 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c % 2 == 1) ? c - 1 : c;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? c - 1 : c;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    // Final sigma shares its capital with 0x3C3. Without this line the range below would give
    // 0x3A2, which is no letter. lowerCp() maps 0x3A3 back to 0x3C3, so the round trip loses the
    // final form.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9) return c - 32;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

std::string foldCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t len;
        char32_t c = decodeAt(s, i, len);
        // The length tells a malformed byte from a genuine U+FFFD in the text, which decodes with
        // len 3 and is encoded again unchanged.
        if (c == 0xFFFD && len == 1) out += s[i];  // keep a malformed byte as it is
        else encode(lowerCp(c), out);
        i += len;
    }
    return out;
}

// The words of s (split at runs of white space, empties dropped) joined with
// single spaces: trims and collapses in one pass.
std::string collapseSpaces(std::string_view s) {
    std::string out;
    bool gap = false;
    for (size_t i = 0; i < s.size();) {
        size_t len;
        char32_t c = decodeAt(s, i, len);
        if (isSpace(c)) {
            gap = true;
        } else {
            // The space is written only once a later word arrives, so trailing white space never
            // reaches out, and the empty check drops leading white space.
            if (gap && !out.empty()) out += ' ';
            gap = false;
            out.append(s.substr(i, len));
        }
        i += len;
    }
    return out;
}

std::string trimSpaces(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e) {
        size_t len;
        if (!isSpace(decodeAt(s, b, len))) break;
        b += len;
    }
    // Trailing white space: scan forward, remembering where the last non-space ended.
    size_t end = b;
    // Characters vary in length, so the end is found by decoding forward from b. For "a b " end
    // goes 1, then 3, and stays there. If all is white space, b equals e and the result is empty.
    for (size_t i = b; i < e;) {
        size_t len;
        char32_t c = decodeAt(s, i, len);
        i += len;
        if (!isSpace(c)) end = i;
    }
    return std::string(s.substr(b, end - b));
}

// The first n characters of s.
std::string firstChars(const std::string& s, size_t n) {
    size_t i = 0, count = 0;
    while (i < s.size() && count < n) {
        size_t len;
        decodeAt(s, i, len);
        i += len;
        ++count;
    }
    // i stands on a character boundary, so no sequence is cut; if s has fewer than n characters,
    // the whole of s is returned.
    return s.substr(0, i);
}

std::string capitalised(const std::string& s) {
    if (s.empty()) return s;
    size_t len;
    char32_t c = decodeAt(s, 0, len);
    if (c == 0xFFFD && len == 1) return s;
    std::string out;
    if (c == 0xDF) out = "SS";  // ß has no single upper-case letter
    else encode(upperCp(c), out);
    out.append(s, len, std::string::npos);
    return out;
}

}  // namespace nak::utf8
