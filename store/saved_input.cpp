// The saved inputs: the 45 fields as one JSON object, written in a fixed
// order and read back field by field, each with its own default.
#include <climits>
#include <cmath>
#include <string>

#include "engine/programs.h"
#include "store/input_fields.h"
#include "store/plan_store.h"

namespace nak {

// Converts the inputs to JSON and back. inputJson writes the keys in the order of this table,
// while readInputFields walks the reading order and hands each value to PlanStore::readField,
// which chooses the converter for the key. A converter throws InputKindError on a wrong kind; the
// reader catches it, sets the default and lists the key as refused. A new field needs an entry in
// both key tables, a branch in readField and a line in inputJson.
const std::array<std::string_view, 45> kInputKeys = {
    "length",   "breadth",    "setback",  "maxFsi",   "maxCov",   "minSetback",  "rate",     "facing",
    "biz",      "floors",     "bedrooms", "toilets",  "bearing",  "tilt",        "basement", "stilt",
    "corners",  "points",     "targets",  "sides",    "homeAbove", "homeFloors", "split",    "combo",
    "homeOnTop", "comSides",  "access",   "passage",  "comShare", "brahma",      "customName", "customRooms",
    "link",     "comDepth",   "gap",      "pool",     "aptFloors", "flats",      "bhk",      "lifts",
    "towers",   "towerFloors", "villas",  "villaW",   "villaH"};

namespace {

// The order of reading differs from the order of writing in one place: the
// custom business's name and rooms are read right after combo.
constexpr std::array<std::string_view, 45> kReadOrder = {
    "length",   "breadth",    "setback",  "maxFsi",   "maxCov",   "minSetback",  "rate",     "facing",
    "biz",      "floors",     "bedrooms", "toilets",  "bearing",  "tilt",        "basement", "stilt",
    "corners",  "points",     "targets",  "sides",    "homeAbove", "homeFloors", "split",    "combo",
    "customName", "customRooms", "homeOnTop", "comSides", "access", "passage",   "comShare", "brahma",
    "link",     "comDepth",   "gap",      "pool",     "aptFloors", "flats",      "bhk",      "lifts",
    "towers",   "towerFloors", "villas",  "villaW",   "villaH"};

// Never returns, which is why truncated can end in a call to it without a return value. The
// message carries the key, as in "tilt" must be a number.
[[noreturn]] void wrong(std::string_view key, std::string_view want) {
    throw InputKindError("\"" + std::string(key) + "\" must be " + std::string(want));
}

// Whole numbers are accepted and widened, so 40 reads as 40.0, but a text such as "40" is refused.
// The range is not checked.
double real(const Dyn& v, std::string_view key, double def) {
    if (v.is_null()) return def;
    if (!v.is_number()) wrong(key, "a number");
    return v.get<double>();
}

// Any number, truncated toward zero; one beyond the integers is refused.
int truncated(const Dyn& v, std::string_view key, int def) {
    if (v.is_null()) return def;
    // Tested before the signed case, because an unsigned value also counts as an integer. Read as
    // a long long, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) wrong(key, "a number in range");
        return static_cast<int>(v.get<unsigned long long>());
    }
    if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        if (n < INT_MIN || n > INT_MAX) wrong(key, "a number in range");
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        // Truncation comes before the range check, so 2147483647.9 is accepted as 2147483647,
        // 2147483648.0 is refused and -3.7 gives -3.
        const double d = std::trunc(v.get<double>());
        // Written as a negation so that NaN, for which both comparisons are false, is refused too.
        // Casting a double outside the range of int would be undefined.
        if (!(d >= INT_MIN && d <= INT_MAX)) wrong(key, "a number in range");
        return static_cast<int>(d);
    }
    wrong(key, "a number");
}

// Only the kind is checked, so any text passes for facing, access or link. The biz field is
// filtered further in readField.
std::string text(const Dyn& v, std::string_view key, const char* def) {
    if (v.is_null()) return def;
    if (!v.is_string()) wrong(key, "a text");
    return v.get<std::string>();
}

std::vector<std::string> texts(const Dyn& v, std::string_view key) {
    std::vector<std::string> out;
    if (v.is_null()) return out;
    if (!v.is_array()) wrong(key, "a list of texts");
    for (const Dyn& e : v) {
        // One element of the wrong kind refuses the whole list; nothing of it is kept.
        if (!e.is_string()) wrong(key, "a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

// Decides which saved biz values survive reading. It accepts four names on top of those isPremise
// knows, whereas combo is checked against isPremise alone.
bool knownPremise(const std::string& biz) {
    return isPremise(biz) || biz == "bungalow" || biz == "villa" || biz == "apartment" || biz == "society";
}

// A map whose every value passes `ok`; null reads as an empty map.
template <class Ok>
Dyn mapOf(const Dyn& v, std::string_view key, Ok ok, const char* what) {
    Dyn out = Dyn::object();
    if (v.is_null()) return out;
    if (!v.is_object()) wrong(key, what);
    for (auto it = v.begin(); it != v.end(); ++it) {
        // A single bad value refuses the whole map, not just its own entry.
        if (!ok(it.value())) wrong(key, what);
        out[it.key()] = it.value();
    }
    return out;
}

Dyn corners(const Dyn& v, std::string_view key) {
    return mapOf(v, key, [](const Dyn& x) { return x.is_string(); }, "a map of texts");
}

Dyn targets(const Dyn& v, std::string_view key) {
    return mapOf(v, key, [](const Dyn& x) { return x.is_number(); }, "a map of numbers");
}

Dyn points(const Dyn& v, std::string_view key) {
    Dyn out = Dyn::array();
    if (v.is_null()) return out;
    if (!v.is_array()) wrong(key, "a list of [x, y] pairs");
    for (const Dyn& p : v) {
        // The array and size tests must come first, since the later ones index p[0] and p[1].
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            wrong(key, "a list of [x, y] pairs");
        // Both coordinates become doubles, so [0, 40] and [0.0, 40.0] are stored in the same form.
        out.push_back(Dyn::array({p[0].get<double>(), p[1].get<double>()}));
    }
    return out;
}

}  // namespace

// Each converter runs before its assignment, so a throw leaves the field as it was. biz has to be
// read before combo, which is true only when in.biz is a premise at that moment. brahma is false
// only for a literal false; a null or a value of another kind reads as true.
void PlanStore::readField(SavedInput& in, std::string_view key, const Dyn& v) {
    const SavedInput d;
    if (key == "length") in.length = real(v, key, d.length);
    else if (key == "breadth") in.breadth = real(v, key, d.breadth);
    else if (key == "setback") in.setback = real(v, key, d.setback);
    else if (key == "maxFsi") in.maxFsi = real(v, key, d.maxFsi);
    else if (key == "maxCov") in.maxCov = real(v, key, d.maxCov);
    else if (key == "minSetback") in.minSetback = real(v, key, d.minSetback);
    else if (key == "rate") in.rate = real(v, key, d.rate);
    else if (key == "facing") in.facing = text(v, key, "E");
    else if (key == "biz") {
        std::string b = text(v, key, "");
        // An unknown name is replaced by the empty one without an error, so it does not show up
        // among the refused keys.
        in.biz = (b.empty() || knownPremise(b)) ? b : std::string();
    } else if (key == "floors") in.floors = truncated(v, key, d.floors);
    else if (key == "bedrooms") in.bedrooms = truncated(v, key, d.bedrooms);
    else if (key == "toilets") {
        // Null clears the field, which means automatic. Fractions are refused here, even 2.0,
        // while floors or bedrooms would truncate 2.7 to 2.
        if (v.is_null()) in.toilets.reset();
        else if (!v.is_number_integer()) wrong(key, "an integer or null");
        else in.toilets = truncated(v, key, 0);
    } else if (key == "bearing") {
        // Null is handled first because no bearing differs from a bearing of 0; the default 0
        // passed below is therefore never used.
        if (v.is_null()) in.bearing.reset();
        else in.bearing = real(v, key, 0);
    } else if (key == "tilt") in.tilt = truncated(v, key, d.tilt);
    else if (key == "basement") in.basement = toFlag(v);
    else if (key == "stilt") in.stilt = toFlag(v);
    else if (key == "corners") in.corners = corners(v, key);
    else if (key == "points") in.points = points(v, key);
    else if (key == "targets") in.targets = targets(v, key);
    else if (key == "sides") in.sides = texts(v, key);
    else if (key == "homeAbove") in.homeAbove = truncated(v, key, d.homeAbove);
    else if (key == "homeFloors") in.homeFloors = truncated(v, key, d.homeFloors);
    else if (key == "split") in.split = toFlag(v);
    else if (key == "combo") in.combo = toFlag(v) && isPremise(in.biz);
    else if (key == "homeOnTop") in.homeOnTop = toFlag(v);
    else if (key == "comSides") in.comSides = texts(v, key);
    else if (key == "access") in.access = text(v, key, "auto");
    else if (key == "passage") in.passage = real(v, key, d.passage);
    else if (key == "comShare") in.comShare = truncated(v, key, d.comShare);
    else if (key == "brahma") in.brahma = !(v.is_boolean() && !v.get<bool>());
    else if (key == "customName") in.customName = text(v, key, "");
    else if (key == "customRooms") in.customRooms = text(v, key, "");
    else if (key == "link") in.link = text(v, key, "connected");
    else if (key == "comDepth") in.comDepth = real(v, key, d.comDepth);
    else if (key == "gap") in.gap = real(v, key, d.gap);
    else if (key == "pool") {
        // Three states are kept apart: null for the planner's default, true and false. A 0 or 1 is
        // refused rather than taken as a flag.
        if (v.is_null()) in.pool.reset();
        else if (!v.is_boolean()) wrong(key, "true, false or null");
        else in.pool = v.get<bool>();
    } else if (key == "aptFloors") in.aptFloors = truncated(v, key, d.aptFloors);
    else if (key == "flats") in.flats = truncated(v, key, d.flats);
    else if (key == "bhk") in.bhk = truncated(v, key, d.bhk);
    else if (key == "lifts") in.lifts = truncated(v, key, d.lifts);
    else if (key == "towers") in.towers = truncated(v, key, d.towers);
    else if (key == "towerFloors") in.towerFloors = truncated(v, key, d.towerFloors);
    else if (key == "villas") in.villas = truncated(v, key, d.villas);
    else if (key == "villaW") in.villaW = real(v, key, d.villaW);
    else if (key == "villaH") in.villaH = real(v, key, d.villaH);
    else throw std::out_of_range("no input field \"" + std::string(key) + "\"");
}

// Reads into a fresh SavedInput, so nothing carries over from earlier inputs. An object that is
// not a JSON object gives all defaults and an empty refused list. Only InputKindError is caught: a
// key in the reading order without a branch in readField would end the whole read with
// std::out_of_range.
InputFieldsRead readInputFields(const Dyn& object) {
    // Static because valueOf returns a reference. A missing key and an explicit null are thereby
    // treated alike.
    static const Dyn kNull;
    InputFieldsRead out;
    if (!object.is_object()) return out;
    auto valueOf = [&object](std::string_view key) -> const Dyn& {
        auto it = object.find(std::string(key));
        return it == object.end() ? kNull : *it;
    };
    const SavedInput defaults;
    // combo depends on biz, the older "roads" key on facing and tilt, all
    // read before them. A value of the wrong kind leaves its own field at
    // the default; every other field is still read.
    for (std::string_view key : kReadOrder) {
        try {
            if (key == "sides" && valueOf("sides").is_null()) {
                try {
                    // Without "sides", the compass sides under "roads" are turned into relative
                    // letters, using the facing and tilt already read into out.input. If "roads"
                    // is missing too, sidesOf gets an empty list.
                    out.input.sides = PlanStore::sidesOf(out.input, texts(valueOf("roads"), "roads"));
                } catch (const InputKindError&) {
                    out.input.sides = defaults.sides;
                    out.refused.emplace_back("roads");
                }
                // Going on to readField would pass it the null "sides" and clear the letters just
                // worked out.
                continue;
            }
            PlanStore::readField(out.input, key, valueOf(key));
        } catch (const InputKindError&) {
            PlanStore::readField(out.input, key, Dyn());  // null reads as the field's own default
            out.refused.emplace_back(key);
        }
    }
    return out;
}

// Replaces in_ as a whole instead of merging, so keys absent from the object go back to their
// defaults. It does not re-plan, save or notify; that is left to the caller.
std::vector<std::string> PlanStore::_fromJson(const Dyn& object) {
    InputFieldsRead r = readInputFields(object);
    in_ = std::move(r.input);
    return std::move(r.refused);
}

Dyn PlanStore::_toJson() const { return inputJson(in_); }

Dyn inputJson(const SavedInput& i) {
    Dyn o = Dyn::object();
    reserveKeys(o, kInputKeys.size());
    // An unset value is written as null, not left out, and readField turns null back into unset.
    auto optInt = [](const std::optional<int>& v) { return v ? Dyn(*v) : Dyn(); };
    auto list = [](const std::vector<std::string>& v) {
        Dyn a = Dyn::array();
        for (const auto& s : v) a.push_back(s);
        return a;
    };
    // Reals are held as doubles, so they are written with a fraction (40.0).
    o["length"] = i.length;
    o["breadth"] = i.breadth;
    o["setback"] = i.setback;
    o["maxFsi"] = i.maxFsi;
    o["maxCov"] = i.maxCov;
    o["minSetback"] = i.minSetback;
    o["rate"] = i.rate;
    o["facing"] = i.facing;
    o["biz"] = i.biz;
    o["floors"] = i.floors;
    o["bedrooms"] = i.bedrooms;
    o["toilets"] = optInt(i.toilets);
    o["bearing"] = i.bearing ? Dyn(*i.bearing) : Dyn();
    o["tilt"] = i.tilt;
    o["basement"] = i.basement;
    o["stilt"] = i.stilt;
    o["corners"] = i.corners;
    o["points"] = i.points;
    o["targets"] = i.targets;
    // Written as relative letters. "roads" is never written, so once inputs are saved again the
    // fallback in readInputFields is no longer used for them.
    o["sides"] = list(i.sides);
    o["homeAbove"] = i.homeAbove;
    o["homeFloors"] = i.homeFloors;
    o["split"] = i.split;
    o["combo"] = i.combo;
    o["homeOnTop"] = i.homeOnTop;
    o["comSides"] = list(i.comSides);
    o["access"] = i.access;
    o["passage"] = i.passage;
    o["comShare"] = i.comShare;
    o["brahma"] = i.brahma;
    o["customName"] = i.customName;
    o["customRooms"] = i.customRooms;
    o["link"] = i.link;
    o["comDepth"] = i.comDepth;
    o["gap"] = i.gap;
    // Both arms must be a Dyn for the conditional to hold either a flag or null.
    o["pool"] = i.pool ? Dyn(*i.pool) : Dyn();
    o["aptFloors"] = i.aptFloors;
    o["flats"] = i.flats;
    o["bhk"] = i.bhk;
    o["lifts"] = i.lifts;
    o["towers"] = i.towers;
    o["towerFloors"] = i.towerFloors;
    o["villas"] = i.villas;
    o["villaW"] = i.villaW;
    o["villaH"] = i.villaH;
    return o;
}

}  // namespace nak
