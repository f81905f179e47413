#pragma once
// Reading a PDF the program wrote with poppler's own tools (pdfinfo,
// pdftotext): the words on each page with their boxes in points, the page
// sizes and the document's info, so a test checks what a reader sees.
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace nak::testing_support {

inline std::string commandOutput(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

struct PdfWord {
    std::string text;
    double x0, y0, x1, y1;  // points from the page's top-left
    int page;               // from 1
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

// The Latin ligatures a font draws (ﬁ, ﬂ, ﬀ) spelt out, as a reader searches them.
inline std::string spellLigatures(std::string s) {
    const std::pair<const char*, const char*> ligs[] = {{"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"},
                                                        {"\uFB03", "ffi"}, {"\uFB04", "ffl"}};
    for (auto [from, to] : ligs)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at)) s.replace(at, strlen(from), to);
    return s;
}

inline std::string unescapeXml(std::string s) {
    const std::pair<const char*, const char*> ents[] = {{"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"},
                                                        {"&gt;", ">"},    {"&amp;", "&"}};
    for (auto [from, to] : ents)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, strlen(from), to);
    return s;
}

inline std::vector<PdfWord> pdfWords(const std::string& path) {
    const std::string html = commandOutput("pdftotext -bbox '" + path + "' -");
    std::vector<PdfWord> out;
    int page = 0;
    static const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    size_t at = 0;
    while (true) {
        const size_t nextPage = html.find("<page ", at), nextWord = html.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++page;
            at = nextPage + 6;
            continue;
        }
        const size_t end = html.find("</word>", nextWord);
        std::smatch m;
        const std::string one = html.substr(nextWord, end + 7 - nextWord);
        if (std::regex_match(one, m, word))
            out.push_back({spellLigatures(unescapeXml(m[5])), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), page});
        at = end + 7;
    }
    return out;
}

// A field of pdfinfo's output ("Pages", "Page size", "Title", …), trimmed.
inline std::string pdfInfo(const std::string& path, const std::string& field, const std::string& extra = "") {
    const std::string all = commandOutput("pdfinfo " + extra + " '" + path + "'");
    const size_t at = all.find("\n" + field + ":");
    const size_t start = at == std::string::npos ? (all.rfind(field + ":", 0) == 0 ? 0 : std::string::npos) : at + 1;
    if (start == std::string::npos) return {};
    size_t v = start + field.size() + 1;
    const size_t eol = all.find('\n', v);
    std::string val = all.substr(v, eol == std::string::npos ? std::string::npos : eol - v);
    const size_t first = val.find_first_not_of(' ');
    return first == std::string::npos ? "" : val.substr(first);
}

inline std::string pdfText(const std::string& path, int first = 0, int last = 0) {
    std::string range;
    if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last > 0 ? last : first);
    return spellLigatures(commandOutput("pdftotext -layout" + range + " '" + path + "' -"));
}

}  // namespace nak::testing_support
