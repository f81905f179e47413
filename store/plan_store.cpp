// The store's cycle: change, re-plan, save, notify; the derived values and
// the loading at start.
#include "store/plan_store.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "engine/balance.h"
#include "engine/bylaw.h"
#include "engine/compass.h"
#include "engine/padas.h"
#include "engine/programs.h"
#include "engine/services.h"
#include "outside/json_read.h"
#include "settings/settings.h"

namespace nak {

namespace {

Dyn textList(const std::vector<std::string>& v) {
    Dyn out = Dyn::array();
    for (const auto& s : v) out.push_back(s);
    return out;
}

std::string trimmed(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

}  // namespace

PlanStore::PlanStore(Settings* settings) : settings_(settings) {}

// ---- derived values ----

Dyn PlanStore::custom() const {
    // Null for every premise but "custom", so input() carries custom rooms for that one alone.
    if (in_.biz != "custom") return Dyn();
    Dyn out = Dyn::object();
    out["rooms"] = customRooms(Dyn(in_.customRooms));
    out["name"] = trimmed(in_.customName);
    return out;
}

std::vector<std::string> PlanStore::roads() const { return sideRoads(textList(in_.sides), in_.facing, in_.tilt); }

std::vector<std::string> PlanStore::openRoads() const {
    return plotRoads(textList(roads()), in_.facing, in_.tilt).second;
}

bool PlanStore::isBusiness() const { return isPremise(in_.biz); }

bool PlanStore::splitPlot() const {
    if (!isBusiness()) return false;
    // In a combo the arrangement alone decides, and in_.split is ignored.
    if (in_.combo) return !in_.homeOnTop;
    return in_.split;
}

PlanInput PlanStore::input() const {
    PlanInput p;
    p.length = in_.length;
    p.breadth = in_.breadth;
    p.setback = in_.setback;
    p.maxFsi = in_.maxFsi;
    p.maxCov = in_.maxCov;
    p.minSetback = in_.minSetback;
    p.rate = in_.rate;
    p.facing = in_.facing;
    p.floors = in_.floors;
    p.bedrooms = in_.bedrooms;
    p.tilt = in_.tilt;
    p.toilets = in_.toilets;
    p.basement = in_.basement;
    p.stilt = in_.stilt;
    p.corners = in_.corners;
    p.points = in_.points;
    p.targets = in_.targets;
    p.biz = in_.biz;
    // A combo with the home on top is planned with at least 1 here, so a stored 0 becomes 1 in the
    // result while in_ keeps its 0.
    p.homeAbove = (in_.combo && in_.homeOnTop) ? std::max(in_.homeAbove, 1) : in_.homeAbove;
    p.custom = custom();
    p.roads = textList(roads());
    return p;
}

// A trial plan: nothing in the store changes and the room edits are not applied. Null comes back
// when there is a site, when no plan results and when the building throws.
Dyn PlanStore::planWithTargets(const Dyn& targets) const {
    if (!site_.is_null()) return Dyn();
    PlanInput p = input();
    p.targets = targets.is_object() ? targets : Dyn::object();
    try {
        if (auto plan = buildHouse(p)) return std::move(plan->plan);
    } catch (...) {
        // no plan for them
    }
    return Dyn();
}

// ---- setters ----

void PlanStore::init(const LinkMap& link) {
    // The order matters: the saved inputs come first and the link is laid over them, then one
    // re-plan covers both. There is no _save call here, so the link's values wait for a later
    // change to be saved.
    if (settings_) {
        std::optional<std::string> text;
        try {
            text = settings_->readText(kInputKey);
        } catch (...) {
            text.reset();
        }
        if (text) {
            const JsonRead r = readJson(*text, kSmallRecordLimits);
            if (r.ok() && r.value.is_object()) _fromJson(r.value);  // field by field
        }
    }
    _loadEdits();
    if (!link.empty()) applyLink(link, false);
    loaded_ = true;
    _replan();
    notify();
}

// When another setter has already opened a StepScope, this one is nested and the step bears the
// outer setter's name. A null change just runs the cycle.
void PlanStore::update(const Change& change, bool keepTargets) {
    StepScope step(*this, "update");
    if (change) change(in_);
    // Runs after the change, so a change that sets targets itself must come with keepTargets, as
    // in setTargets, or they are wiped.
    if (!keepTargets) in_.targets = Dyn::object();
    _replan();
    _save();
    notify();
}

void PlanStore::setTargets(const Dyn& targets) {
    StepScope step(*this, "setTargets");
    Dyn t = targets.is_object() ? targets : Dyn::object();
    update([&t](SavedInput& in) { in.targets = std::move(t); }, true);
}

// An empty value clears the bearing but keeps facing and tilt. With save off only in_ changes, so
// the caller must see to the re-planning.
void PlanStore::setBearing(std::optional<double> value, bool save) {
    Dyn r;
    if (value) {
        if (!std::isfinite(*value)) return;  // no facing for it: the store stays as it was
        try {
            r = facingFromBearing(*value);
        } catch (...) {
            return;
        }
    }
    auto change = [&](SavedInput& in) {
        in.bearing = value;
        if (value) {
            in.facing = r.at("facing").get<std::string>();
            in.tilt = r.at("tilt").get<int>();
        }
    };
    if (save) {
        StepScope step(*this, "setBearing");
        update(change);
    } else {
        change(in_);
    }
}

void PlanStore::reset() {
    StepScope step(*this, "reset");
    in_ = SavedInput{};
    selectedPart_ = 0;
    // Only the room edits are dropped; other extras outlast a reset.
    extras_.erase(kEditsPart);
    update(nullptr);
}

// The index may be out of range: for a site, _replan clamps it to the plans there are.
void PlanStore::selectPart(int index) {
    StepScope step(*this, "selectPart");
    selectedPart_ = index;
    _replan();
    notify();
}

// ---- listeners ----

int PlanStore::addListener(Listener fn) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void PlanStore::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void PlanStore::notify() {
    // A listener may add or remove listeners: call the ones registered now,
    // less any an earlier call of this round removed (its owner is gone).
    const auto now = listeners_;
    // The copy also keeps a listener's function alive while it removes itself during its own call.
    // Listeners added meanwhile wait for the next round.
    for (const auto& l : now) {
        const bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& r) { return r.first == l.first; });
        if (still && l.second) l.second();
    }
}

// ---- re-planning and saving ----

void PlanStore::_noteReplanError(const std::string& what) {
    std::string inputs;
    try {
        inputs = writeJson(_toJson());
    } catch (...) {
        inputs = "(not writable)";
    }
    replanError_ = what + " — inputs: " + inputs;
    // Keeps the note on one line of the log, whatever line breaks the exception's text holds.
    for (char& ch : replanError_)
        if (ch == '\n' || ch == '\r') ch = ' ';
    std::clog << "nakshara: the plan could not be made: " << replanError_ << "\n";
}

// Works out site_ and current_ from in_ and the room edits. An exception leaves both empty and its
// reason in replanError_, so the setters still go on to save and notify when planning fails.
void PlanStore::_replan() {
    replanError_.clear();
    droppedEdits_ = 0;
    try {
        site_ = _buildSite();
        if (!site_.is_null()) {
            const Dyn& plans = site_.at("plans");
            if (!plans.is_array() || plans.empty()) throw std::out_of_range("a site without plans");
            // A site with fewer plans than before can leave the selection past the end: 5 with
            // three plans becomes 2. The check for an empty list must come first, since clamp
            // needs an upper bound that is not below 0.
            selectedPart_ = std::clamp(selectedPart_, 0, static_cast<int>(plans.size()) - 1);
            const Dyn& plan = plans.at(static_cast<size_t>(selectedPart_)).at("plan");
            if (roomEdits().empty()) {
                current_ = _finish(plan, false);
                return;
            }
            current_ = _finish(_reapplyEdits(plan), true);
            _siteFollows();
            return;
        }
        // Without a site these two get no plan at all; they must not fall through to the house
        // below.
        if (in_.biz == "apartment" || in_.biz == "society") {
            current_.reset();
            return;
        }
        selectedPart_ = 0;
        current_.reset();
        if (roomEdits().empty()) {
            current_ = buildHouse(input());
            return;
        }
        // With edits the plan comes from dissectHouse instead, and the edits go onto it before
        // _finish. If there is no plan, current_ stays empty from the reset above.
        if (auto plan = dissectHouse(input())) current_ = _finish(_reapplyEdits(std::move(*plan)), true);
    } catch (const std::exception& e) {
        site_ = Dyn();
        current_.reset();
        _noteReplanError(e.what());
    } catch (...) {
        site_ = Dyn();
        current_.reset();
        _noteReplanError("an unknown fault");
    }
}

void PlanStore::_save() {
    if (!settings_) return;
    try {
        settings_->writeText(kInputKey, writeJson(_toJson()));
    } catch (...) {
        // the next change saves again
    }
    // Stands outside the try, so the edits are saved even when writing the inputs failed.
    _saveEdits();
}

}  // namespace nak
