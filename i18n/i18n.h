#pragma once
// Everything a user sees is written in English and translated here, at
// display time: plain texts (t), generated notes with numbers and names
// (tNote), room labels (tl); and the number and money formats.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nak {

class Settings;

// The settings key of the chosen language.
inline constexpr const char* kLangKey = "app_lang";

struct LangRow {
    std::string_view code, name, shortLabel;  // "hi", "हिंदी", "हिं"
};
// The seventeen languages, English first.
extern const std::array<LangRow, 17> kLangs;
bool isLangCode(std::string_view code);

// ---- the catalogue: language code → (English text → translation) ----
// Loads the catalogue file; on any failure (missing, bad JSON, a value that
// is not an object) the catalogue is empty and the program stays in English.
bool loadCatalog(const std::string& path);
bool loadCatalogText(std::string_view json);
// assets/i18n.json beside the running program (or its parent folder), else
// the source tree's; the empty text when none is found.
std::string defaultCatalogPath();

// Loads the catalogue, the saved language and the saved units (settings may
// be null).
void initI18n(Settings* settings, const std::string& catalogPath = defaultCatalogPath());

// ---- the current language ----
const std::string& appLang();
// A code outside the table selects English; the code is then saved under
// "app_lang" (failures ignored) and the listeners are told.
void setLang(std::string_view code, Settings* settings = nullptr);
int addLangListener(std::function<void()> fn);
void removeLangListener(int id);

// ---- translation ----
std::string t(std::string_view s);
std::string tNote(std::string_view note);
std::string tl(std::string_view label);

// Recording of the texts shown without a translation in the current
// language (English never misses): codes, numbers and units that read the
// same everywhere are left out. takeMisses returns them sorted and clears
// the record.
void recordMisses(bool on);
std::vector<std::string> takeMisses();

// One note template: its English text and its placeholder names in order.
struct NoteTemplateInfo {
    std::string_view english;
    std::vector<std::string_view> names;
};
const std::vector<NoteTemplateInfo>& noteTemplates();

// ---- formats ----
// Indian digit grouping (12,34,567), a leading minus for negatives.
std::string _inr(long long n);
// A plain number with Indian grouping: whole numbers without a fraction,
// others with up to three decimals.
std::string _num(double x);
std::string money(long long n);       // "₹12,34,567", "-₹500"
std::string moneyShort(long long n);  // "₹999", "₹1.0 K", "₹1.00 L", "₹1.00 Cr"

}  // namespace nak
