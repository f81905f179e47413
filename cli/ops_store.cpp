// The plan store, run through a sequence of the user's steps.
#include <stdexcept>

#include "cli/ops.h"
#include "store/plan_store.h"
#include "settings/settings.h"
#include "store/tarvi_profile.h"

using nak::Dyn;
using nak::PlanStore;
using nak::cli::Call;

namespace {

// Settings in memory that remember whether the inputs were ever written.
struct RecordingSettings : nak::MemorySettings {
    bool inputWritten = false;
    bool writeText(const std::string& key, const std::string& text) override {
        const bool ok = MemorySettings::writeText(key, text);
        if (ok && key == nak::kInputKey) inputWritten = true;
        return ok;
    }
};

PlanStore::LinkMap linkArg(const Call& c, const Dyn& v, const std::string& what) {
    if (!v.is_object()) c.fail(what + " must be a map of texts");
    PlanStore::LinkMap link;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_string()) c.fail(what + " must be a map of texts");
        link[it.key()] = it.value().get<std::string>();
    }
    return link;
}

// A profile as the file gives it: every value in its text form.
nak::TextMap profileArg(const Call& c, const Dyn& v) {
    if (!v.is_object()) c.fail("a profile must be a map");
    return nak::parseTarviProfile(nak::writeJson(v));
}

void runStep(const Call& c, PlanStore& store, RecordingSettings& settings, const Dyn& step, size_t n) {
    const std::string where = "step " + std::to_string(n + 1);
    if (!step.is_array() || step.empty() || !step[0].is_string()) c.fail(where + " must be a list starting with its name");
    const std::string name = step[0].get<std::string>();
    auto arg = [&](size_t i) -> const Dyn& {
        if (i >= step.size()) c.fail(where + " (" + name + ") is missing argument " + std::to_string(i));
        return step[i];
    };
    auto maxArgs = [&](size_t m) {
        if (step.size() > m + 1) c.fail(where + " (" + name + ") has too many arguments");
    };

    if (name == "update") {
        maxArgs(2);
        const Dyn& change = arg(1);
        if (!change.is_object()) c.fail(where + ": the change must be a map of fields");
        bool keep = false;
        if (step.size() > 2) {
            if (!step[2].is_boolean()) c.fail(where + ": keepTargets must be true or false");
            keep = step[2].get<bool>();
        }
        nak::SavedInput next = store.in();
        for (auto it = change.begin(); it != change.end(); ++it) {
            try {
                PlanStore::readField(next, it.key(), it.value());
            } catch (const std::out_of_range&) {
                c.fail(where + ": no input field \"" + it.key() + "\"");
            } catch (const nak::InputKindError& e) {
                c.fail(where + ": " + e.what());
            }
        }
        store.update([&next](nak::SavedInput& in) { in = next; }, keep);
    } else if (name == "setTargets") {
        maxArgs(1);
        const Dyn& t = arg(1);
        if (!t.is_object()) c.fail(where + ": the targets must be a map of numbers");
        for (auto it = t.begin(); it != t.end(); ++it)
            if (!it.value().is_number()) c.fail(where + ": the targets must be a map of numbers");
        store.setTargets(t);
    } else if (name == "setBearing") {
        maxArgs(2);
        const Dyn& v = arg(1);
        std::optional<double> bearing;
        if (!v.is_null()) bearing = Call::checkNum(v, where + ": the bearing");
        bool save = true;
        if (step.size() > 2) {
            if (!step[2].is_boolean()) c.fail(where + ": save must be true or false");
            save = step[2].get<bool>();
        }
        store.setBearing(bearing, save);
    } else if (name == "selectPart") {
        maxArgs(1);
        const long long k = Call::checkInt(arg(1), where + ": the index");
        if (k < -1000000 || k > 1000000) c.fail(where + ": the index is out of range");
        store.selectPart(static_cast<int>(k));
    } else if (name == "reset") {
        maxArgs(0);
        store.reset();
    } else if (name == "applyLink") {
        maxArgs(1);
        store.applyLink(linkArg(c, arg(1), where + ": the link"));
    } else if (name == "profile") {
        maxArgs(1);
        const nak::TextMap p = profileArg(c, arg(1));
        nak::syncTarviProfile(p, &settings, [&store](const nak::TextMap& q) { nak::applyTarviProfile(store, q); });
    } else {
        c.fail(where + ": unknown step \"" + name + "\"");
    }
}

}  // namespace

// [saved text or null, link, steps] → the store after init(link) and the steps.
NAK_OP("storeRun") {
    c.arity(3, 3);
    c.allowNamed({});
    const Dyn& saved = c.any(0);
    if (!saved.is_null() && !saved.is_string()) c.fail("argument 1 must be a text or null");
    const PlanStore::LinkMap link = linkArg(c, c.any(1), "argument 2");
    const Dyn& steps = c.list(2);

    RecordingSettings settings;
    if (saved.is_string()) settings.values[nak::kInputKey] = saved.get<std::string>();
    PlanStore store(&settings);
    store.init(link);
    for (size_t i = 0; i < steps.size(); ++i) runStep(c, store, settings, steps[i], i);

    Dyn out = Dyn::object();
    out["input"] = store._toJson();
    out["loaded"] = store.loaded();
    out["selectedPart"] = store.selectedPart();
    out["siteError"] = store.siteError();
    out["saved"] = settings.inputWritten ? Dyn::parse(settings.values[nak::kInputKey], nullptr, false) : Dyn();
    out["site"] = store.site();
    out["current"] = store.current() ? nak::housePlanToDyn(*store.current()) : Dyn();
    return out;
});
