/*
 * Reduces the program's English texts to a list for translators, builds the catalogue from their
 * translations and reports what those lack. Generated notes are reduced to their template by
 * regular expressions, and room labels to the pieces a lookup asks for; Inventory then keeps each
 * resulting text once. scanLiterals gathers texts from C++ source with a light character scan
 * instead of a parser. The items, held in memory or read back from JSON, drive both assemble and
 * coverageFaults, which take the languages' translations as JSON objects keyed by the English
 * text. Tables and patterns are built on first use and kept for the life of the program.
 */
#include "i18n/inventory.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>

#include "utf8/utf8.h"

namespace nak::texts {

namespace {

// kinds holds one letter for each placeholder, in the order they appear in text: A for any text,
// longest first, a for any text, shortest first, S for a run without white space, and any other
// letter for digits. A string shorter than the number of placeholders would make patternOf read
// past its end.
struct TemplateRow {
    const char* text;
    const char* kinds;
};

const TemplateRow kTemplates[] = {
#include "i18n/note_template_list.inc"
};

struct CompiledTemplate {
    std::string text;
    std::regex pattern;
};

// The template with regular-expression characters escaped, anchored, and
// each placeholder a capture group of its kind.
std::regex patternOf(const TemplateRow& row) {
    // Without escaping, the brackets in "floor(s)" would open a group and a full stop would match
    // any character. Bytes of characters such as the long dash are not in this list and pass
    // through unchanged.
    const std::string_view special = R"(\^$.|?*+()[]{}-)";
    const std::string text = row.text;
    std::string re = "^";
    size_t k = 0;
    for (size_t i = 0; i < text.size();) {
        // The name in braces is dropped and only its kind letter counts, so text "{corner} cut:
        // {remedy}" with kinds "aA" becomes "^(.+?) cut: (.+)$". Each opening brace needs its
        // closing one, as the position found is used unchecked.
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            switch (row.kinds[k++]) {
                case 'A': re += "(.+)"; break;
                case 'a': re += "(.+?)"; break;
                case 'S': re += "(\\S+)"; break;
                default: re += "(\\d+)"; break;
            }
            i = close + 1;
            continue;
        }
        if (special.find(text[i]) != std::string_view::npos) re += '\\';
        re += text[i++];
    }
    re += "$";
    return std::regex(re, std::regex::ECMAScript);
}

const std::vector<CompiledTemplate>& compiled() {
    // Compiling a regular expression is slow, so it is done once for each row. The list keeps the
    // table's order, on which templateOf relies.
    static const std::vector<CompiledTemplate> list = [] {
        std::vector<CompiledTemplate> v;
        for (const TemplateRow& r : kTemplates) v.push_back({r.text, patternOf(r)});
        return v;
    }();
    return list;
}

bool isIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Reads one ordinary string literal starting at its opening quote; i moves
// past the closing quote. False when the literal is not closed.
bool readLiteral(std::string_view s, size_t& i, std::string& out) {
    // The text is appended to out, which is not cleared; scanLiterals uses this to join adjacent
    // literals. On failure out may already hold part of the text.
    ++i;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"') {
            ++i;
            return true;
        }
        if (c == '\n') return false;
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= s.size()) return false;
        const char e = s[i + 1];
        i += 2;
        switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '0': out += '\0'; break;
            case 'u':
            case 'U':
            case 'x': {
                // At most 4, 8 or 2 hex digits are taken, and fewer if another character comes
                // first.
                const size_t want = e == 'u' ? 4 : e == 'U' ? 8 : 2;
                size_t n = 0;
                unsigned long v = 0;
                while (n < want && i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
                    v = v * 16 + static_cast<unsigned long>(std::stoi(std::string(1, s[i]), nullptr, 16));
                    ++i;
                    ++n;
                }
                if (e == 'x') out += static_cast<char>(v);
                else utf8::encode(static_cast<char32_t>(v), out);
                break;
            }
            default: out += e; break;  // \" \\ \' \?
        }
    }
    return false;
}

size_t skipSpace(std::string_view s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    return i;
}

const std::regex& tagPattern() {
    // The first group is greedy but the tag must end the label: "Bedroom (G+1)" gives "Bedroom"
    // and "Flat (3 BHK)" gives "Flat". A bracket with other words, as in "Hall (large)", does not
    // match.
    static const std::regex re(R"(^(.*) \((G(?:\+\d+)?|\d+ BHK)\)$)");
    return re;
}

const std::regex& storeyPattern() {
    static const std::regex re(R"(^@[0-9.]+ ft/floor$)");
    return re;
}

}  // namespace

const std::vector<std::string>& noteTemplates() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const TemplateRow& r : kTemplates) v.emplace_back(r.text);
        return v;
    }();
    return list;
}

std::string templateOf(std::string_view note) {
    // regex_match needs a string or iterators, hence the copy. It matches the whole note, so a
    // template found inside a longer text does not count.
    const std::string s(note);
    for (const CompiledTemplate& c : compiled())
        if (std::regex_match(s, c.pattern)) return c.text;
    return {};
}

std::vector<std::string> placeholdersOf(std::string_view text) {
    std::vector<std::string> out;
    // "{a} + {b} roads" gives a and b. Braces around nothing or around other characters, such as
    // "{two words}", are passed over, and a brace that is never closed ends the search. A name
    // used twice is listed twice.
    for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(i + 1, close - i - 1);
        if (!name.empty() && std::all_of(name.begin(), name.end(), isIdentChar)) out.emplace_back(name);
    }
    return out;
}

std::vector<std::string> labelLookups(std::string_view label, bool keepWhole) {
    std::vector<std::string> out;
    if (label.empty()) return out;
    const std::string s(label);
    // The order of the tests follows tl: separator first, then tag, storey height and slash.
    // "Bedroom (G+1) · @10 ft/floor" is split at the dot, then gives "Bedroom" and "ft/floor". A
    // change to the splitting in one place needs the same change in the other, or translators are
    // given texts that are not looked up.
    if (const size_t dot = s.find(" · "); dot != std::string::npos) {
        out = labelLookups(s.substr(0, dot), keepWhole);
        for (std::string& p : labelLookups(s.substr(dot + std::string(" · ").size()), keepWhole))
            out.push_back(std::move(p));
        return out;
    }
    std::smatch m;
    if (std::regex_match(s, m, tagPattern())) return labelLookups(m[1].str(), keepWhole);
    if (std::regex_match(s, storeyPattern())) return {"ft/floor"};
    const std::string sep = " / ";
    if (s.find(sep) == std::string::npos) return {s};
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + sep.size();
    }
    // "Compact home (Ground / G+1)" is one name: a " / " inside brackets does not split it.
    for (const std::string& p : parts)
        if (std::count(p.begin(), p.end(), '(') != std::count(p.begin(), p.end(), ')')) return {s};
    // tl asks for the whole label before its parts, so a translation of either can be used.
    // "Kitchen / Dining" gives three texts, or two when keepWhole is false.
    if (keepWhole) out.push_back(s);
    for (std::string& p : parts) out.push_back(std::move(p));
    return out;
}

bool readsTheSame(std::string_view text) {
    static const std::set<std::string, std::less<>> words = {
        "N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW",
        "C", "ft", "FSI", "G", "BHK", "ECS", "DB", "CSV", "BOQ", "MEP", "PDF", "PNG", "SVG"};
    // Stays false for an empty text or one of white space alone, which therefore does not count as
    // reading the same.
    bool any = false;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c)) {
            size_t j = i;
            while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) ++j;
            std::string_view w = text.substr(i, j - i);
            const bool digits = std::all_of(w.begin(), w.end(), [](char d) { return d >= '0' && d <= '9'; });
            // A pada code is a main direction and a digit from 1 to 8: "N4" and "W8" pass, "N9"
            // and "NE4" do not.
            const bool pada = w.size() == 2 && std::string_view("NESW").find(w[0]) != std::string_view::npos &&
                              w[1] >= '1' && w[1] <= '8';
            // One ordinary word decides for the whole text: "40×60 ft" passes by its digits and
            // the listed "ft", while "40 ft wide" fails at "wide".
            if (!digits && !pada && !words.count(w)) return false;
            any = true;
            i = j;
            continue;
        }
        // Latin letters with marks (but not × and ÷) and the Indic scripts
        // (U+0900-U+0DFF) are words too.
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Works on UTF-8 bytes. 0xC3 leads U+00C0 to U+00FF, where 0x97 and 0xB7 complete × and ÷;
        // 0xE0 followed by 0xA4 to 0xB7 covers U+0900 to U+0DFF.
        if ((c == 0xC3 && next != 0x97 && next != 0xB7) || (c == 0xE0 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xA4 &&
                          static_cast<unsigned char>(text[i + 1]) <= 0xB7))
            return false;
        // Punctuation, signs and emoji bytes count as content, so a text made of them alone reads
        // the same.
        if (!std::isspace(c)) any = true;
        ++i;
    }
    return any;
}

std::vector<Literal> scanLiterals(std::string_view source) {
    std::vector<Literal> out;
    size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        // Skip comments, character literals and strings that are not arguments.
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            // Leaves i on the line break, which the next round steps over as an ordinary
            // character.
            i = source.find('\n', i);
            if (i == std::string_view::npos) break;
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            i = source.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            i += 2;
            continue;
        }
        if (c == '\'') {
            i += 1;
            while (i < source.size() && source[i] != '\'' && source[i] != '\n') i += source[i] == '\\' ? 2 : 1;
            ++i;
            continue;
        }
        if (c == '"') {
            std::string ignored;
            // The string is read only to get past it, so that a call written inside a text is not
            // taken for a real one. If it is not closed on its line, the scan goes on from where
            // reading stopped.
            if (!readLiteral(source, i, ignored)) ++i;
            continue;
        }
        if (!isIdentChar(c) || (i > 0 && isIdentChar(source[i - 1]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < source.size() && isIdentChar(source[j])) ++j;
        const std::string_view word = source.substr(i, j - i);
        const size_t start = i;
        // Moved past the word before any test, so each continue below resumes right after it and a
        // call nested in the brackets is still found: in t(tl("Hall")) the inner one is reported.
        i = j;
        // The translation calls and their wrappers: T("…") in the window and
        // TN("…") for a text it keeps in a table to translate later, a
        // drawing's tr.text / tr.label / tr.note("…").
        std::string fn;
        if (word == "t" || word == "T" || word == "TN") fn = "t";
        else if (word == "tl" || word == "tNote") fn = std::string(word);
        else if (word == "text" || word == "label" || word == "note") {
            // These names are common for variables and plain functions, so they count only after a
            // dot or an arrow.
            const bool member = (start >= 1 && source[start - 1] == '.') ||
                                (start >= 2 && source.substr(start - 2, 2) == "->");
            if (!member) continue;
            fn = word == "text" ? "t" : word == "label" ? "tl" : "tNote";
        } else {
            continue;
        }
        size_t k = skipSpace(source, j);
        if (k >= source.size() || source[k] != '(') continue;
        k = skipSpace(source, k + 1);
        if (k + 1 < source.size() && source[k] == 'u' && source[k + 1] == '8') k += 2;
        if (k >= source.size() || source[k] != '"') continue;
        std::string text;
        bool ok = true;
        // Adjacent literals are one text to the compiler and so to the lookup: t("Main " "door")
        // is recorded as "Main door".
        while (k < source.size() && source[k] == '"') {
            if (!readLiteral(source, k, text)) {
                ok = false;
                break;
            }
            k = skipSpace(source, k);
        }
        // Only a literal that is the whole argument names one text.
        if (ok && k < source.size() && (source[k] == ')' || source[k] == ',')) out.push_back({fn, text});
        i = k;
    }
    return out;
}

void Inventory::add(const std::string& text, const std::string& kind) {
    if (text.empty()) return;
    // emplace leaves an existing entry alone, which is what keeps the first kind given.
    kinds_.emplace(text, kind);
}

void Inventory::addNote(const std::string& note, const std::string& kind) {
    // Notes that differ only in numbers and names fall together into one template entry, whose
    // kind is "template" whatever the caller passed. A note that matches none is added as it
    // stands.
    const std::string tpl = templateOf(note);
    if (tpl.empty()) add(note, kind);
    else add(tpl, "template");
}

void Inventory::addLabel(const std::string& label, const std::string& kind) {
    for (const std::string& s : labelLookups(label)) add(s, kind);
}

std::vector<TextItem> Inventory::items() const {
    std::vector<TextItem> out;
    out.reserve(kinds_.size());
    // The map is ordered by text, which gives items() its stable order.
    for (const auto& [text, kind] : kinds_) {
        TextItem it{text, kind, {}};
        if (readsTheSame(text))
            for (size_t i = 1; i < kCatalogueLangs.size(); ++i) it.same.emplace_back(kCatalogueLangs[i]);
        out.push_back(std::move(it));
    }
    return out;
}

Json toJson(const std::vector<TextItem>& items) {
    Json list = Json::array();
    for (const TextItem& it : items) {
        Json o = Json::object();
        o["text"] = it.text;
        o["kind"] = it.kind;
        // Left out when empty, to keep the entries short; fromJson reads a missing list as an
        // empty one.
        if (!it.same.empty()) o["same"] = it.same;
        list.push_back(std::move(o));
    }
    return list;
}

std::string toFileText(const std::vector<TextItem>& items) {
    const Json list = toJson(items);
    std::string out = "[\n";
    for (size_t i = 0; i < list.size(); ++i) {
        // Compact output puts each item on a line of its own. Non-ASCII text stays readable, and
        // invalid UTF-8 is replaced, where dump would otherwise throw.
        out += list[i].dump(-1, ' ', false, Json::error_handler_t::replace);
        out += i + 1 < list.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

std::vector<TextItem> fromJson(const Json& list) {
    std::vector<TextItem> out;
    if (!list.is_array()) return out;
    for (const Json& o : list) {
        // An entry without a text has no key to be translated under, so it is skipped and the rest
        // of the list is still read.
        if (!o.is_object() || !o.contains("text") || !o["text"].is_string()) continue;
        TextItem it{o["text"].get<std::string>(), o.value("kind", std::string()), {}};
        if (o.contains("same") && o["same"].is_array())
            for (const Json& c : o["same"])
                if (c.is_string()) it.same.push_back(c.get<std::string>());
        out.push_back(std::move(it));
    }
    return out;
}

Json assemble(const std::vector<TextItem>& items, const std::map<std::string, Json>& langs) {
    Json cat = Json::object();
    // Numbers are taken as their JSON text. Other types give an empty text, which leaves the entry
    // out.
    auto textOf = [](const Json& v) -> std::string {
        if (v.is_string()) return v.get<std::string>();
        if (v.is_number()) return v.dump();
        return {};
    };
    for (std::string_view code : kCatalogueLangs) {
        Json out = Json::object();
        auto it = langs.find(std::string(code));
        if (it == langs.end() || !it->second.is_object()) {
            // The language still gets its entry, so the catalogue has the same set of languages
            // whatever translations exist.
            cat[std::string(code)] = std::move(out);
            continue;
        }
        const Json& tr = it->second;
        std::set<std::string> done;
        for (const TextItem& item : items) {
            auto f = tr.find(item.text);
            if (f == tr.end()) continue;
            const std::string v = textOf(*f);
            if (!v.empty()) out[item.text] = v;
            // Marked even when the translation is empty, so the second pass below does not look at
            // it again.
            done.insert(item.text);
        }
        // Json keeps insertion order, so running this after the inventory pass is what puts the
        // unlisted texts last.
        for (auto f = tr.begin(); f != tr.end(); ++f) {
            if (done.count(f.key())) continue;
            const std::string v = textOf(f.value());
            if (!v.empty()) out[f.key()] = v;
        }
        cat[std::string(code)] = std::move(out);
    }
    return cat;
}

std::vector<std::string> coverageFaults(const std::vector<TextItem>& items, const std::string& lang,
                                        const Json& translations) {
    std::vector<std::string> faults;
    for (const TextItem& item : items) {
        auto f = translations.is_object() ? translations.find(item.text) : translations.end();
        // Excuses a missing translation and one equal to the English, but not a lost placeholder.
        const bool same = std::find(item.same.begin(), item.same.end(), lang) != item.same.end();
        // Translations that are not an object give end() for each text, so each one not excused is
        // reported as missing. A value that is not a string counts as missing too.
        if (f == translations.end() || !f->is_string() || f->get_ref<const std::string&>().empty()) {
            if (!same) faults.push_back(lang + ": missing: " + item.text);
            continue;
        }
        const std::string& tr = f->get_ref<const std::string&>();
        // Only presence is checked: a translation may move or repeat a placeholder, but must keep
        // its name exactly, as the name is what gets replaced by the value.
        for (const std::string& p : placeholdersOf(item.text))
            if (tr.find("{" + p + "}") == std::string::npos)
                faults.push_back(lang + ": placeholder {" + p + "} lost: " + item.text);
        if (tr == item.text && !same) faults.push_back(lang + ": still English: " + item.text);
    }
    return faults;
}

}  // namespace nak::texts
