#pragma once
// The inventory of the program's English texts and the translation sources
// built on it: which texts a translator must cover, how a generated note or a
// room label reduces to the texts the lookups will ask for, the literal texts
// of a source file, assembling the catalogue and checking its coverage.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace nak::texts {

using Json = nlohmann::ordered_json;

// The catalogue's languages in the order the language menu lists them.
inline constexpr std::array<std::string_view, 17> kCatalogueLangs = {
    "en", "hi", "mr", "bn", "te", "ta", "gu", "kn", "ml", "pa", "or", "as", "ne", "sa", "mai", "kok", "doi"};

// The 33 note templates in list order, with their placeholders in braces.
const std::vector<std::string>& noteTemplates();
// The template whose pattern matches the note (first in list order), or "".
std::string templateOf(std::string_view note);
// Names of the {placeholders} of a text, in order of appearance.
std::vector<std::string> placeholdersOf(std::string_view text);

// The texts a room-label lookup asks the catalogue for: the parts around
// " · ", the name before a floor or flat tag, "ft/floor" for a storey
// height, a " / " label whole (when keepWhole) and each of its parts, any
// other label as it stands.
std::vector<std::string> labelLookups(std::string_view label, bool keepWhole = true);

// Whether a text is a code, number or unit that reads the same in every
// language: zone and pada codes, lists of them, digits, "ft", emoji alone.
bool readsTheSame(std::string_view text);

// Literal first arguments of t("…"), tl("…") and tNote("…") in C++ source
// text, with their escapes resolved and adjacent literals joined; the
// wrappers T("…"), TN("…") and a member .text / .label / .note("…") count as t, tl
// and tNote. fn names the lookup: "t", "tl" or "tNote".
struct Literal {
    std::string fn, text;
};
std::vector<Literal> scanLiterals(std::string_view source);

struct TextItem {
    std::string text, kind;
    std::vector<std::string> same;  // languages where the English stands as it is
};

// Collects texts: the first kind given for a text is kept; items() are
// de-duplicated and sorted by their bytes (stable between runs).
class Inventory {
public:
    void add(const std::string& text, const std::string& kind);
    // A generated note: counted as its template when it matches one.
    void addNote(const std::string& note, const std::string& kind);
    // A room label or other shown value: the texts its lookups need.
    void addLabel(const std::string& label, const std::string& kind);
    std::vector<TextItem> items() const;

private:
    std::map<std::string, std::string> kinds_;
};

// The inventory as JSON: a list of {"text", "kind", "same"?}.
Json toJson(const std::vector<TextItem>& items);
// One item per line, for the file kept in the repository.
std::string toFileText(const std::vector<TextItem>& items);
std::vector<TextItem> fromJson(const Json& list);

// The catalogue from per-language translation maps (code -> English ->
// translation): every language in menu order (an empty map where there are
// no translations yet), each language's keys in inventory order, then any
// texts the inventory does not list, in their file's order. Empty
// translations are left out.
Json assemble(const std::vector<TextItem>& items, const std::map<std::string, Json>& langs);

// What is wrong with one language's translations, one line per fault
// ("<lang>: missing: <text>", "<lang>: placeholder {x} lost: <text>",
// "<lang>: still English: <text>").
std::vector<std::string> coverageFaults(const std::vector<TextItem>& items, const std::string& lang,
                                        const Json& translations);

}  // namespace nak::texts
