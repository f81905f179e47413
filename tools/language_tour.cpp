#include "tools/language_tour.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/app_window.h"
#include "tools/offscreen.h"
#include "tools/shots.h"
#include "app/shell.h"
#include "engine/compass.h"
#include "i18n/i18n.h"
#include "i18n/inventory.h"
#include "i18n/units.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

// The default home, a shop with a home above, and every premise that makes a
// site but the custom business (its typed names are shown as typed).
std::vector<PremiseCase> plans() {
    std::vector<PremiseCase> all = {
        {"home", [](SavedInput&) {}},
        {"retail", [](SavedInput& s) { s.biz = "retail"; s.floors = 3; s.homeAbove = 1; }},
    };
    for (const PremiseCase& c : sitePremises())
        if (std::string(c.name) != "custom") all.push_back(c);
    return all;
}

// A text as shown: rich text read as its plain text.
QString shownText(QString text) {
    if (text.contains(QLatin1Char('<'))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    return text;
}

// Calls `check` with the text of every visible label, button and line edit's
// placeholder below `root`, every tooltip, and (with `lists`) every item of a
// list.
void eachShownText(QWidget* root, bool lists, const std::function<void(const QString&)>& check) {
    for (QWidget* wdg : root->findChildren<QWidget*>()) {
        if (!wdg->isVisibleTo(root)) continue;
        if (auto* l = qobject_cast<QLabel*>(wdg)) check(shownText(l->text()));
        else if (auto* b = qobject_cast<QAbstractButton*>(wdg)) check(shownText(b->text()));
        else if (auto* c = qobject_cast<QComboBox*>(wdg)) {
            if (lists)
                for (int i = 0; i < c->count(); ++i) check(shownText(c->itemText(i)));
        } else if (auto* e = qobject_cast<QLineEdit*>(wdg)) check(shownText(e->placeholderText()));
        if (!wdg->toolTip().isEmpty()) check(shownText(wdg->toolTip()));
    }
}

// Texts of the visible widgets that still read as English: a word of three or
// more Latin letters that is not a code or unit every language keeps.
void englishInWidgets(QWidget* root, std::set<std::string>& out) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    // The padas' deity names stay as they are inside the generated notes.
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (const auto& side : kPadas)
            for (const PadaRow& p : side) {
                auto it = word.globalMatch(QString::fromUtf8(p.name.data(), qsizetype(p.name.size())));
                while (it.hasNext()) out.insert(it.next().captured().toStdString());
            }
        return out;
    }();
    eachShownText(root, true, [&](const QString& text) {
        auto it = word.globalMatch(text);
        while (it.hasNext()) {
            const std::string w = it.next().captured().toStdString();
            if (!texts::readsTheSame(w) && !names.count(w)) {
                out.insert(text.simplified().toStdString());
                return;
            }
        }
    });
}

// Texts of the visible widgets that show a feet unit: "ft" or "sq ft", or
// the language's own words for them.
void feetInWidgets(QWidget* root, std::set<std::string>& out) {
    QStringList words{QStringLiteral("ft"), QString::fromStdString(t("sq ft"))};
    const QString storey = QString::fromStdString(t("ft/floor"));
    if (storey != QStringLiteral("ft/floor")) words << storey.section(QLatin1Char('/'), 0, 0);
    eachShownText(root, false, [&](const QString& text) {
        for (const QString& w : words) {
            // a whole word: not inside a longer one
            const QRegularExpression re(QStringLiteral("(^|[^\\p{L}\\p{M}])") + QRegularExpression::escape(w) +
                                        QStringLiteral("($|[^\\p{L}\\p{M}])"));
            if (re.match(text).hasMatch()) {
                out.insert(text.simplified().toStdString());
                return;
            }
        }
    });
}

}  // namespace

TourResult languageTour(Settings& settings, const std::vector<std::string>& langs, const QDir* dir, bool metric) {
    TourResult out;
    const std::string before = appLang();
    const Units unitsBefore = appUnits();
    if (metric) setUnits(Units{LengthUnit::Metres, AreaUnit::SqM});
    for (const std::string& lang : langs) {
        setLang(lang);
        recordMisses(true);
        std::set<std::string> english, feet;
        for (const PremiseCase& p : plans()) {
            PlanStore store(&settings);
            TarviLink tarvi;
            NaksharaApp w(store, settings, tarvi, {});
            showPlan(w, store, false, QSize(1280, 900), p.set);
            settleFor(20);
            const bool pictures = dir && std::string(p.name) == "home";
            for (int tab : {int(HomeShell::PlotTab), int(HomeShell::PlanTab), int(HomeShell::DetailsTab),
                            int(HomeShell::ServicesTab)}) {
                w.shell()->setTab(tab);
                w.shell()->finishPage(tab);
                settleFor(20);
                // Painting the page looks its drawn texts up too.
                const QImage page = w.shell()->page(tab)->grab().toImage();
                if (lang != "en") englishInWidgets(&w, english);
                if (metric) feetInWidgets(&w, feet);
                if (pictures && tab != HomeShell::ServicesTab) {
                    static const char* names[] = {"plot", "plan", "details"};
                    out.pictures += page.save(dir->filePath(QStringLiteral("%1_%2.png")
                                                                .arg(QString::fromStdString(lang), names[tab])));
                }
            }
            store.reset();
        }
        out.missing[lang] = takeMisses();
        out.english[lang].assign(english.begin(), english.end());
        out.feet[lang].assign(feet.begin(), feet.end());
        recordMisses(false);
    }
    setLang(before);
    if (metric) setUnits(unitsBefore);
    return out;
}

// ---- the command ----

int saveLanguageTour(int, char** argv, const char* dirArg, const char* codes, bool metric) {
    std::vector<std::string> langs;
    const std::string list = codes ? codes : "all";
    if (list == "all") {
        for (const LangRow& l : kLangs) langs.emplace_back(l.code);
    } else {
        size_t i = 0;
        while (i <= list.size()) {
            const size_t j = std::min(list.find(',', i), list.size());
            const std::string code = list.substr(i, j - i);
            if (!isLangCode(code)) {
                std::cerr << "nakshara-shots: languages: unknown language code \"" << code << "\"\n";
                return 2;
            }
            langs.push_back(code);
            i = j + 1;
        }
    }
    const auto qapp = offscreenApplication(argv);
    QDir dir(QString::fromLocal8Bit(dirArg));
    if (!dir.mkpath(".")) {
        std::cerr << "nakshara-shots: languages: cannot make " << dirArg << "\n";
        return 2;
    }
    QTemporaryDir tmp;
    QSettingsStore settings(tmp.filePath("settings.ini"));
    initI18n(&settings);
    const TourResult r = languageTour(settings, langs, &dir, metric);
    nlohmann::ordered_json missing = nlohmann::ordered_json::object(), counts = nlohmann::ordered_json::object();
    for (const auto& [code, texts] : r.missing) {
        missing[code] = {{"untranslated", texts}, {"english_in_widgets", r.english.at(code)}};
        if (metric) missing[code]["feet_in_metres"] = r.feet.at(code);
        counts[code] = texts.size() + r.english.at(code).size() + (metric ? r.feet.at(code).size() : 0);
    }
    std::ofstream(dir.filePath("missing.json").toStdString()) << missing.dump(1) << "\n";
    std::cout << nlohmann::ordered_json{{"pictures", r.pictures}, {"missing", counts}}.dump() << "\n";
    return 0;
}

}  // namespace nak::app
