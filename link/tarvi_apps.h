#pragma once
// The family's app catalogue: one TarviApp per sibling app, the built-in
// list, a link's list and its change counters.
#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "engine/dyn.h"

namespace nak {

class TarviLink;

struct TarviApp {
    std::string id, name, emoji, scheme, package, web, about;
    Dyn aboutT = Dyn::object();   // language code → description, both texts
    std::optional<Dyn> android;   // a map when present
    std::optional<Dyn> windows;   // a map when present: "build", "zip", "size" (and "sha256")

    static TarviApp fromJson(const Dyn& j);
    // base + "/static/" + web + "/"
    std::string webUrl(const std::string& base) const;
    // The app's fields in order, as a registry entry would carry them.
    Dyn toJson() const;
};

// A value's text form: texts as they are, numbers in their JSON form, null as "".
std::string tarviText(const Dyn& v);

// Parses JSON text of at most `maxBytes`, nested at most `maxDepth` deep, valid
// UTF-8. None on anything else.
std::optional<Dyn> tarviParseJson(const std::string& text, size_t maxBytes, int maxDepth = 64);

// The sixteen entries compiled into the application.
const std::vector<TarviApp>& builtInTarviApps();
// This application's own built-in entry.
const TarviApp& selfTarviApp();

// The link's catalogue (the built-in list until a registry is applied).
const std::vector<TarviApp>& tarviApps(TarviLink& link);
// Replaces the current list when `list` is not empty.
void setTarviApps(TarviLink& link, std::vector<TarviApp> list);
std::optional<TarviApp> tarviAppById(TarviLink& link, const std::string& id);

// The change counters, observable.
class TarviCounters : public QObject {
    Q_OBJECT
public:
    int registryVersion() const { return registry_; }
    int contentVersion() const { return content_; }
    int updateCount() const { return updates_; }
    void bumpRegistry() { emit registryVersionChanged(++registry_); }
    void bumpContent() { ++content_; }
    void setUpdateCount(int n) {
        if (n != updates_) emit updateCountChanged(updates_ = n);
    }
signals:
    void registryVersionChanged(int);
    void updateCountChanged(int);

private:
    int registry_ = 0, content_ = 0, updates_ = 0;
};
// The link's counters.
TarviCounters& tarviCounters(TarviLink& link);

}  // namespace nak
