// Undo and redo from the store's side: the state a step brings back, putting
// it back, and telling the step hook what each setter call changed.
#include <algorithm>

#include "store/plan_store.h"

namespace nak {

namespace {

// The input keys whose values differ, in saved order; then the extras keys.
std::vector<std::string> changedFields(const PlanSnapshot& a, const PlanSnapshot& b) {
    std::vector<std::string> out;
    if (!(a.in == b.in)) {
        const Dyn ja = inputJson(a.in), jb = inputJson(b.in);
        for (std::string_view k : kInputKeys) {
            const std::string key(k);
            if (ja.at(key) != jb.at(key)) out.push_back(key);
        }
    }
    for (auto it = b.extras.begin(); it != b.extras.end(); ++it)
        if (!a.extras.contains(it.key()) || a.extras.at(it.key()) != it.value()) out.push_back(it.key());
    for (auto it = a.extras.begin(); it != a.extras.end(); ++it)
        if (!b.extras.contains(it.key())) out.push_back(it.key());
    return out;
}

}  // namespace

PlanSnapshot PlanStore::snapshot() const { return PlanSnapshot{in_, selectedPart_, extras_}; }

void PlanStore::restore(const PlanSnapshot& s) {
    in_ = s.in;
    selectedPart_ = s.selectedPart;
    extras_ = s.extras.is_object() ? s.extras : Dyn::object();
    _replan();
    _save();
    notify();
}

StepScope::StepScope(PlanStore& store, const char* setter)
    : store_(store), setter_(setter), outer_(store.stepDepth_ == 0) {
    ++store_.stepDepth_;
    if (outer_ && store_.stepHook_) store_.stepBefore_ = store_.snapshot();
}

StepScope::~StepScope() {
    --store_.stepDepth_;
    if (!outer_ || !store_.stepHook_) return;
    try {
        PlanStep step;
        step.after = store_.snapshot();
        if (step.after == store_.stepBefore_) return;  // nothing changed: no step
        step.setter = setter_;
        step.before = std::move(store_.stepBefore_);
        step.fields = changedFields(step.before, step.after);
        store_.stepHook_(step);
    } catch (...) {
        // a step that cannot be recorded leaves the change made
    }
}

}  // namespace nak
