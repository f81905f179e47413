// Translation and the number and money formats.
#include <climits>

#include "cli/ops.h"
#include "i18n/i18n.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

// The catalogue (named "catalog", else the program's own) and the language
// (named "lang", default English) for one translation.
void useLanguage(const Call& c) {
    c.allowNamed({"lang", "catalog"});
    const auto catalog = c.namedText("catalog");
    const auto lang = c.namedText("lang");
    nak::loadCatalog(catalog ? *catalog : nak::defaultCatalogPath());
    nak::setLang(lang ? *lang : "en");
}

long long rupees(const Call& c) {
    c.arity(1, 1);
    c.allowNamed({});
    return c.integer(0);
}

}  // namespace

NAK_OP("t") {
    c.arity(1, 1);
    useLanguage(c);
    return nak::t(c.text(0));
});

NAK_OP("tNote") {
    c.arity(1, 1);
    useLanguage(c);
    return nak::tNote(c.text(0));
});

NAK_OP("tl") {
    c.arity(1, 1);
    useLanguage(c);
    return nak::tl(c.text(0));
});

NAK_OP("money") { return nak::money(rupees(c)); });
NAK_OP("moneyShort") { return nak::moneyShort(rupees(c)); });
NAK_OP("_inr") { return nak::_inr(rupees(c)); });

NAK_OP("_num") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::_num(c.num(0));
});

// [{"code", "name", "short"}, …] in the table's order.
NAK_OP("langTable") {
    c.arity(0, 0);
    c.allowNamed({});
    Dyn out = Dyn::array();
    for (const auto& l : nak::kLangs) {
        Dyn row = Dyn::object();
        row["code"] = std::string(l.code);
        row["name"] = std::string(l.name);
        row["short"] = std::string(l.shortLabel);
        out.push_back(std::move(row));
    }
    return out;
});
