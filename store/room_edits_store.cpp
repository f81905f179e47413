// Hand edits of rooms in the store: kept among the document's further parts
// (so undo steps and plan files carry them), saved beside the inputs, and
// re-applied after every re-plan where they still fit.
#include <utility>

#include "engine/balance.h"
#include "engine/bylaw.h"
#include "engine/openings.h"
#include "engine/services.h"
#include "engine/sites/site_edits.h"
#include "outside/json_read.h"
#include "settings/settings.h"
#include "store/plan_store.h"

namespace nak {

namespace {

// Keeps one list of edits in extras_ and the plan shown in step with it. editRooms tries new edits
// on the current plan first, and only when all of them fit does it append them to the list and
// pass the edited record through _finish and _siteFollows. _reapplyEdits works the other way: it
// runs the stored list over a fresh record and removes what no longer fits. The cap below holds
// both for editing and for loading.
constexpr size_t kMaxStoredEdits = 500;

// On a site an edit belongs to one building: its "part".
long partOf(const Dyn& edit) {
    // A missing or non-integer "part" counts as building 0.
    auto it = edit.find("part");
    return it != edit.end() && it->is_number_integer() ? static_cast<long>(it->get<long long>()) : 0;
}

}  // namespace

const Dyn& PlanStore::roomEdits() const {
    // The shared empty list allows a reference to be returned when nothing is stored. Otherwise
    // the reference points into extras_, so it must not be used after that entry is erased or
    // replaced.
    static const Dyn kNone = Dyn::array();
    auto it = extras_.find(kEditsPart);
    return it != extras_.end() && it->is_array() ? *it : kNone;
}

HousePlan PlanStore::_finish(Dyn plan, bool edited) const {
    if (site_.is_null()) return finishHouse(std::move(plan), input());
    // A building of a site: its own analyses; the zone balance stays the site's.
    if (edited) buildingOpenings(plan);
    HousePlan hp;
    hp.compliance = complianceCheck(plan, in_.maxCov, in_.maxFsi, in_.minSetback);
    hp.massing = massing(plan);
    hp.cost = boqEstimate(plan, in_.rate);
    hp.services = servicesLayout(plan);
    hp.balance = site_.at("balance");
    // Moved last, because the analyses above still read the plan.
    hp.plan = std::move(plan);
    return hp;
}

void PlanStore::_siteFollows() {
    if (site_.is_null() || !current_ || selectedPart_ < 0) return;
    site_ = siteAfterEdits(std::move(site_), static_cast<size_t>(selectedPart_), current_->plan, in_.tilt);
    // The edit may have shifted the site's balance, so the copy that _finish took earlier is
    // refreshed.
    current_->balance = site_.at("balance");
}

Dyn PlanStore::_reapplyEdits(Dyn plan) {
    const Dyn& all = roomEdits();
    const bool onSite = !site_.is_null();
    Dyn mine = Dyn::array();
    std::vector<size_t> at;
    for (size_t i = 0; i < all.size(); ++i)
        if (!onSite || partOf(all[i]) == selectedPart_) {
            mine.push_back(all[i]);
            // Remembers where each tried edit sits in the full list, so its reason can be matched
            // back. With parts 0, 1, 0 and building 0 shown, at is {0, 2}; if the second reason is
            // set, edit 2 is dropped and edits 0 and 1 stay.
            at.push_back(i);
        }
    if (mine.empty()) return plan;
    RoomEditsResult r = applyRoomEdits(std::move(plan), mine);
    // The edits that no longer fit are dropped; undo brings them back.
    Dyn kept = Dyn::array();
    size_t k = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (k < at.size() && at[k] == i) {
            if (r.reasons[k].is_null()) kept.push_back(all[i]);
            else ++droppedEdits_;
            ++k;
        } else {
            kept.push_back(all[i]);
        }
    }
    // The count is only added to here, never reset. The list is replaced after the loop because
    // all refers to it.
    if (droppedEdits_ > 0) {
        if (kept.empty()) extras_.erase(kEditsPart);
        else extras_[kEditsPart] = std::move(kept);
    }
    return std::move(r.plan);
}

std::optional<std::string> PlanStore::editRooms(const Dyn& edits) {
    if (!current_) return edit_reason::kNoRooms;
    if (!edits.is_array() || edits.empty()) return edit_reason::kBadEdit;
    // With 498 stored, two more are accepted and three are refused.
    if (roomEdits().size() + edits.size() > kMaxStoredEdits) return edit_reason::kBadEdit;
    Dyn tagged = edits;
    for (auto& e : tagged) {
        if (!e.is_object()) return edit_reason::kBadEdit;
        // Overwrites any "part" the caller gave.
        if (!site_.is_null()) e["part"] = selectedPart_;
    }
    RoomEditsResult r = applyRoomEdits(current_->plan, tagged);
    for (const auto& why : r.reasons)
        if (!why.is_null()) return why.get<std::string>();
    // Opened after the checks, so a refusal makes no step, and before extras_ changes, so the step
    // sees the old list.
    StepScope step(*this, "editRooms");
    Dyn all = roomEdits();
    for (auto& e : tagged) all.push_back(std::move(e));
    extras_[kEditsPart] = std::move(all);
    droppedEdits_ = 0;
    try {
        current_ = _finish(std::move(r.plan), true);
        _siteFollows();
    } catch (...) {
        // A throw may come after site_ was moved out or current_ replaced, so the whole result is
        // made again.
        _replan();
    }
    _save();
    notify();
    return std::nullopt;
}

void PlanStore::resetEdits() {
    StepScope step(*this, "resetEdits");
    if (!extras_.contains(kEditsPart)) return;
    extras_.erase(kEditsPart);
    // The edits are already worked into the current plan, so removing them takes a new plan.
    _replan();
    _save();
    notify();
}

RoomEditsResult PlanStore::previewRoomEdits(const Dyn& edits) const {
    if (!current_) {
        Dyn reasons = Dyn::array();
        if (edits.is_array())
            for (size_t i = 0; i < edits.size(); ++i) reasons.push_back(edit_reason::kNoRooms);
        return {Dyn(), reasons};
    }
    return applyRoomEdits(current_->plan, edits);
}

Dyn PlanStore::wallRange(const Dyn& floor, const Dyn& room, const std::string& side) const {
    return current_ ? wallLimits(current_->plan, floor, room, side) : Dyn();
}

void PlanStore::_loadEdits() {
    if (!settings_) return;
    std::optional<std::string> text;
    try {
        text = settings_->readText(kEditsKey);
    } catch (...) {
        return;
    }
    if (!text) return;
    // Set before parsing, so that even unreadable text counts as something to overwrite.
    editsSaved_ = true;
    const JsonRead r = readJson(*text, kSmallRecordLimits);
    if (!r.ok() || !r.value.is_array()) return;
    Dyn edits = Dyn::array();
    for (const auto& e : r.value)
        if (e.is_object() && edits.size() < kMaxStoredEdits) edits.push_back(e);
    if (!edits.empty()) extras_[kEditsPart] = std::move(edits);
}

void PlanStore::_saveEdits() {
    if (!settings_) return;
    const Dyn& edits = roomEdits();
    // After a reset the empty list is still written, otherwise the old edits would return at the
    // next load.
    if (edits.empty() && !editsSaved_) return;  // never edited: nothing is written
    try {
        if (settings_->writeText(kEditsKey, writeJson(edits))) editsSaved_ = true;
    } catch (...) {
        // the next change saves again
    }
}

}  // namespace nak
