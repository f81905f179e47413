#pragma once
// The one application state: every input of the plot and the building, the
// current result (a home plan, or a site and the building of it being shown)
// and the saving of the inputs between runs. Pages read it and change it only
// through its setters; each setter re-plans, saves and notifies.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/dyn.h"
#include "engine/pipeline.h"
#include "engine/room_edits.h"

namespace nak {

class Settings;

// The settings key of the saved inputs.
inline constexpr const char* kInputKey = "nakshara_input_v1";
// The settings key of the hand edits of rooms (a JSON list, saved beside the
// inputs once there have been any), and their key among a plan's further parts.
inline constexpr const char* kEditsKey = "nakshara_room_edits_v1";
inline constexpr const char* kEditsPart = "room_edits";

// The 45 input fields; each name is also its key in the saved JSON text.
// Pages limit the values the user can set; the store does not clamp them.
struct SavedInput {
    double length = 40;
    double breadth = 60;
    double setback = 0;
    double maxFsi = 1.75;
    double maxCov = 65;
    double minSetback = 3;
    double rate = 1800;
    std::string facing = "E";
    std::string biz;                  // "", a business key, "custom", "bungalow", "villa", "apartment", "society"
    int floors = 2;
    int bedrooms = 3;
    std::optional<int> toilets;       // none = automatic
    std::optional<double> bearing;    // the compass bearing typed, if any
    int tilt = 0;
    bool basement = false;
    bool stilt = false;
    Dyn corners = Dyn::object();      // "NE" … → "cut" / "extended" / "normal"
    Dyn points = Dyn::array();        // [[x, y], …] reals; fewer than three: a rectangle
    Dyn targets = Dyn::object();      // room label → wanted area
    std::vector<std::string> sides;   // road sides ticked, "R", "B", "L"
    int homeAbove = 0;
    int homeFloors = 2;
    bool split = false;
    bool combo = false;
    bool homeOnTop = false;
    std::vector<std::string> comSides;  // the business's road sides, "F", "R", "B", "L"
    std::string access = "auto";
    double passage = 4;
    int comShare = 0;
    bool brahma = true;
    std::string customName;
    std::string customRooms;
    std::string link = "connected";
    double comDepth = 0;
    double gap = 6;
    std::optional<bool> pool;         // none = the planner's default
    int aptFloors = 8;
    int flats = 4;
    int bhk = 2;
    int lifts = 0;
    int towers = 4;
    int towerFloors = 12;
    int villas = 0;
    double villaW = 30;
    double villaH = 50;

    bool operator==(const SavedInput&) const = default;
};

// Everything an undo step brings back: the 45 inputs, the building of a site
// being shown, and the document's further parts (an object keyed by their
// plan-file keys; empty today). A few KB each.
struct PlanSnapshot {
    SavedInput in;
    int selectedPart = 0;
    Dyn extras = Dyn::object();

    bool operator==(const PlanSnapshot&) const = default;
};

// One change made by one setter call, as the step hook is told of it.
struct PlanStep {
    std::string setter;               // "update", "setTargets", "setBearing", "selectPart", "reset", "applyLink", …
    std::vector<std::string> fields;  // the input keys (or extras keys) that changed, in saved order
    PlanSnapshot before;
    PlanSnapshot after;
};

// The 45 keys in the order they are saved and read.
extern const std::array<std::string_view, 45> kInputKeys;

// The 45 fields as the saved JSON object, in their order.
Dyn inputJson(const SavedInput& in);

// A saved value of the wrong kind for its field (a text where a number is
// expected, a point that is not a pair of numbers, …).
struct InputKindError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PlanStore {
public:
    using Change = std::function<void(SavedInput&)>;
    using Listener = std::function<void()>;
    using LinkMap = std::map<std::string, std::string>;

    // settings: where the inputs are saved (not owned; may be null: nothing
    // is read or saved).
    explicit PlanStore(Settings* settings = nullptr);

    // ---- inputs ----
    const SavedInput& in() const { return in_; }

    // ---- result and status (not saved) ----
    const std::optional<HousePlan>& current() const { return current_; }
    const Dyn& site() const { return site_; }              // site record or null
    const std::string& siteError() const { return siteError_; }
    // Why the last re-plan came to nothing through a fault of the planners
    // (not a plot too small): the fault and the inputs; "" when it did not.
    // The empty state stays what the user sees; this is the trace.
    const std::string& replanError() const { return replanError_; }
    int selectedPart() const { return selectedPart_; }
    bool loaded() const { return loaded_; }

    // ---- derived, computed on every read ----
    Dyn custom() const;                       // {"rooms", "name"} for a custom business, else null
    std::vector<std::string> roads() const;   // compass road sides, the front first
    std::vector<std::string> openRoads() const;  // distinct road sides, in N, E, S, W order
    bool isBusiness() const;
    bool splitPlot() const;
    PlanInput input() const;
    // The plan record these room-size targets would give the current inputs
    // (a home plan; null for a site or when none can be made). Changes nothing.
    Dyn planWithTargets(const Dyn& targets) const;

    // ---- setters; each is one cycle: change, re-plan, save, notify ----
    // Loads the saved inputs, applies link, marks the store loaded, re-plans
    // and notifies. Does not save.
    void init(const LinkMap& link = {});
    // Runs change; clears the targets unless keepTargets.
    void update(const Change& change, bool keepTargets = false);
    void setTargets(const Dyn& targets);
    // With save false the fields change alone (the caller re-plans). A
    // bearing that is not finite changes nothing.
    void setBearing(std::optional<double> value, bool save = true);
    void reset();
    // Shows the index-th plan of the site; re-plans and notifies, does not save.
    void selectPart(int index);
    // Applies an incoming plot link; with save false the caller re-plans.
    void applyLink(const LinkMap& link, bool save = true);

    // ---- hand edits of rooms (engine/room_edits.h gives their form) ----
    // The edits in the order they were made; an empty list when there are none.
    const Dyn& roomEdits() const;
    // Adds edits to the plan shown, as one step. When any of them cannot
    // apply nothing changes and the first refusal's reason comes back. On a
    // site the edits belong to the building shown.
    std::optional<std::string> editRooms(const Dyn& edits);
    // Clears every hand edit (one step).
    void resetEdits();
    // The plan shown as the edits would leave it, without keeping them: the
    // edited plan record and one reason (or null) per edit.
    RoomEditsResult previewRoomEdits(const Dyn& edits) const;
    // How far the wall on `side` of a room of the plan shown may move
    // ({"min", "max"} in feet, outward positive), or null when it cannot.
    Dyn wallRange(const Dyn& floor, const Dyn& room, const std::string& side) const;
    // How many hand edits the last re-plan dropped because they no longer
    // fit the new plan (0 after every other change).
    int droppedEdits() const { return droppedEdits_; }

    // ---- undo and redo ----
    // The state a step brings back.
    PlanSnapshot snapshot() const;
    // Puts the state back: re-plans, saves and notifies, and is no step of
    // its own (undo, redo and opening a plan file use it).
    void restore(const PlanSnapshot& s);
    // Called once after each setter call that changed something (an inner
    // setter run by an outer one is part of the outer step); never for init,
    // restore, or a setter that changed nothing. One hook; null removes it.
    using StepHook = std::function<void(const PlanStep&)>;
    void setStepHook(StepHook hook) { stepHook_ = std::move(hook); }

    // Listeners are called in registration order after each change.
    int addListener(Listener fn);
    void removeListener(int id);

    // ---- the workings, open for tests and the command ----
    std::vector<std::string> _sidesOf(const std::vector<std::string>& compassSides) const;
    void _replan();
    void _save();
    Dyn _toJson() const;
    // Replaces every input by readInputFields(object) (store/input_fields.h):
    // field by field, a value of the wrong kind leaving only its own field at
    // the default. Returns the keys that were refused.
    std::vector<std::string> _fromJson(const Dyn& object);
    // The site for the premise types that hold several buildings, or null;
    // sets siteError.
    Dyn _buildSite();
    // Keeps a planner's fault with the inputs it met, and warns on the log.
    void _noteReplanError(const std::string& what);

    // One field by its saved key, converted as _fromJson reads it (combo
    // against in.biz). Raises std::out_of_range for an unknown key and
    // InputKindError for a value of the wrong kind.
    static void readField(SavedInput& in, std::string_view key, const Dyn& value);
    // The relative road letters R, B, L of compass sides, for in's facing and tilt.
    static std::vector<std::string> sidesOf(const SavedInput& in, const std::vector<std::string>& compassSides);

private:
    friend class StepScope;
    void notify();

    Settings* settings_;
    SavedInput in_;
    std::optional<HousePlan> current_;
    Dyn site_;
    std::string siteError_;
    std::string replanError_;
    int selectedPart_ = 0;
    bool loaded_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    Dyn extras_ = Dyn::object();  // the document's further parts, by plan-file key
    StepHook stepHook_;
    int stepDepth_ = 0;
    PlanSnapshot stepBefore_;
    int droppedEdits_ = 0;
    bool editsSaved_ = false;  // the edits key holds something to overwrite

    // The pipeline's later stages on an edited record of the plan shown, and
    // the stored edits re-applied to a freshly made record.
    HousePlan _finish(Dyn plan, bool edited) const;
    Dyn _reapplyEdits(Dyn plan);
    // The site takes the edited building shown: its sheets and zone balance follow.
    void _siteFollows();
    void _loadEdits();
    void _saveEdits();
};

// Makes the setter it lives in one step: the outermost scope takes the state
// before and, on leaving, tells the hook what changed. A new setter starts
// with `StepScope step(*this, "mySetter");`.
class StepScope {
public:
    StepScope(PlanStore& store, const char* setter);
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    PlanStore& store_;
    const char* setter_;
    bool outer_;
};

}  // namespace nak
