// Plan files: the document's text, and reading it back through the one JSON
// path and the saved inputs' field reader.
#include "store/plan_file.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "outside/file_read.h"
#include "outside/json_read.h"
#include "store/input_fields.h"

namespace nak {
namespace {

// A plan is small by nature: no real one nests deeper than a few levels or
// has a thousand keys in one object.
constexpr JsonLimits kPlanLimits{kPlanMaxBytes, 32, 1000};
constexpr std::size_t kPlanMaxList = 1000;  // elements of any one list (free-form corners, road sides)

// The header keys, in the order they are written.
constexpr std::string_view kHeader[] = {"format", "version", "app", "saved", "name", "input"};

// The further parts of a plan, each under its own key: the reader checks
// the value and puts it into the snapshot's extras (an exception says the
// part is damaged). A new part adds one line here, and its setter keeps it
// in the store's extras under the same key.
struct PlanPart {
    const char* key;
    std::function<void(const Dyn& value, Dyn& extras)> read;
};
const std::vector<PlanPart>& planParts() {
    static const std::vector<PlanPart> parts = {
        // The hand edits of rooms: a list of edit maps (engine/room_edits.h).
        {kEditsPart,
         [](const Dyn& value, Dyn& extras) {
             if (!value.is_array()) throw std::invalid_argument("the hand edits are not a list");
             for (const Dyn& e : value)
                 if (!e.is_object() || !e.contains("op") || !e["op"].is_string())
                     throw std::invalid_argument("a hand edit is not an edit");
             if (!value.empty()) extras[kEditsPart] = value;
         }},
    };
    return parts;
}

bool isHeader(std::string_view k) {
    for (std::string_view h : kHeader)
        if (k == h) return true;
    return false;
}

const PlanPart* partOf(std::string_view k) {
    for (const PlanPart& p : planParts())
        if (k == p.key) return &p;
    return nullptr;
}

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The first text or list beyond the limits, as its reason; empty when none.
std::string oversized(const Dyn& v) {
    if (v.is_string()) return codePoints(v.get_ref<const std::string&>()) > kPlanMaxText ? "a text is too long" : "";
    if (v.is_array()) {
        if (v.size() > kPlanMaxList) return "a list is too long";
        for (const Dyn& e : v)
            if (auto r = oversized(e); !r.empty()) return r;
    }
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (codePoints(it.key()) > kPlanMaxText) return "a text is too long";
            if (auto r = oversized(it.value()); !r.empty()) return r;
        }
    return "";
}

PlanRead damaged(std::string detail, std::string field = {}) {
    PlanRead r;
    r.fault = PlanFault::damaged;
    r.detail = std::move(detail);
    r.field = std::move(field);
    return r;
}

PlanRead fault(PlanFault f) {
    PlanRead r;
    r.fault = f;
    return r;
}

bool looksLikeSavedInputs(const Dyn& o) {
    if (o.contains("roads")) return true;
    for (std::string_view k : kInputKeys)
        if (o.contains(std::string(k))) return true;
    return false;
}

// Reads the 45 fields into r; every one must be of its kind.
void readInputs(const Dyn& input, PlanRead& r) {
    InputFieldsRead in = readInputFields(input);
    if (!in.refused.empty()) {
        r = damaged("a value has the wrong kind", in.refused.front());
        return;
    }
    r.doc.state.in = std::move(in.input);
}

}  // namespace

const char* planFaultText(PlanFault f) {
    switch (f) {
    case PlanFault::none: return "";
    case PlanFault::notPlan: return "Not a Nakshara plan file";
    case PlanFault::newer: return "This plan was saved by a newer version";
    case PlanFault::damaged: return "The plan file is damaged:";
    case PlanFault::unreadable: return "The plan file cannot be read";
    }
    return "";
}

PlanRead readPlanText(std::string_view bytes) {
    if (bytes.size() > kPlanMaxBytes) return damaged("the file is larger than 10 MB");
    JsonRead j = readJson(bytes, kPlanLimits);
    switch (j.fault) {
    case JsonFault::none: break;
    case JsonFault::tooLarge: return damaged("the file is larger than 10 MB");
    case JsonFault::tooDeep: return damaged("it is nested too deeply");
    case JsonFault::tooManyKeys: return damaged("it has too many keys");
    case JsonFault::unreadable: return fault(PlanFault::unreadable);
    case JsonFault::syntax: return damaged("the text is not valid JSON");
    }
    const Dyn& o = j.value;
    if (!o.is_object()) return fault(PlanFault::notPlan);

    // A saved-inputs object: the inputs alone.
    if (!o.contains("format")) {
        if (!looksLikeSavedInputs(o)) return fault(PlanFault::notPlan);
        if (auto why = oversized(o); !why.empty()) return damaged(why);
        PlanRead r;
        readInputs(o, r);
        return r;
    }
    if (!o["format"].is_string() || o["format"].get_ref<const std::string&>() != kPlanFormat)
        return fault(PlanFault::notPlan);

    // Version 1 and its minor versions (1.1, …) open; 2 and later do not.
    const Dyn& version = o.contains("version") ? o["version"] : Dyn();
    if (!version.is_number()) return damaged("the version is missing", "version");
    const double v = version.get<double>();
    if (!std::isfinite(v) || v < 1) return damaged("the version is missing", "version");
    if (std::floor(v) > kPlanVersion) return fault(PlanFault::newer);

    if (!o.contains("input") || !o["input"].is_object()) return damaged("the inputs are missing", "input");
    if (auto why = oversized(o); !why.empty()) return damaged(why);

    PlanRead r;
    if (o.contains("name")) {
        if (!o["name"].is_string()) return damaged("a value has the wrong kind", "name");
        r.doc.name = o["name"].get<std::string>();
    }
    readInputs(o["input"], r);
    if (!r.ok()) return r;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (isHeader(it.key())) continue;
        if (const PlanPart* part = partOf(it.key())) {
            try {
                part->read(it.value(), r.doc.state.extras);
            } catch (...) {
                return damaged("a value has the wrong kind", it.key());
            }
        } else {
            r.doc.kept[it.key()] = it.value();  // a newer minor version's part, written back as it came
        }
    }
    return r;
}

PlanRead readPlanFile(const std::string& path) {
    FileRead f = readRegularFile(path, kPlanMaxBytes);
    switch (f.fault) {
    case FileFault::none: break;
    case FileFault::tooLarge: return damaged("the file is larger than 10 MB");
    default: return fault(PlanFault::unreadable);
    }
    return readPlanText(f.bytes);
}

std::string planFileText(const PlanDocument& doc, const Dyn& app, const std::string& saved) {
    Dyn o = Dyn::object();
    o["format"] = kPlanFormat;
    o["version"] = kPlanVersion;
    o["app"] = app;
    o["saved"] = saved;
    o["name"] = doc.name;
    o["input"] = inputJson(doc.state.in);
    if (doc.state.extras.is_object())
        for (auto it = doc.state.extras.begin(); it != doc.state.extras.end(); ++it) o[it.key()] = it.value();
    if (doc.kept.is_object())
        for (auto it = doc.kept.begin(); it != doc.kept.end(); ++it)
            if (!o.contains(it.key())) o[it.key()] = it.value();
    return writeJson(o) + "\n";
}

}  // namespace nak
