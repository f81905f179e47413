#pragma once
// Plan files (.nakshara): one plan as a UTF-8 JSON document,
//   {"format": "nakshara-plan", "version": 1, "app": <build>, "saved": <ISO 8601 time>,
//    "name": <text>, "input": {the 45 saved input fields}, <further parts by key>…}
// Reading goes through the one JSON reading path and the saved inputs' own
// field reader; a plain saved-inputs object opens as a plan too. Keys this
// version does not know are kept and written back on the next save.
// Pure C++: the window writes the text atomically and reads the file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dyn.h"
#include "store/plan_store.h"

namespace nak {

inline constexpr const char* kPlanFormat = "nakshara-plan";
inline constexpr int kPlanVersion = 1;
inline constexpr std::size_t kPlanMaxBytes = std::size_t(10) << 20;  // 10 MB
inline constexpr std::size_t kPlanMaxText = 10000;                    // characters of any one text
inline constexpr const char* kPlanExtension = ".nakshara";

// The further parts of a plan beyond its inputs: each key is read into the
// snapshot's extras by its reader (plan_file.cpp, planParts): "room_edits".
struct PlanDocument {
    PlanSnapshot state;          // the inputs and the further parts
    std::string name;            // the plan's own name (the file's, when it had none)
    Dyn kept = Dyn::object();    // keys this version does not know, in their order
};

enum class PlanFault {
    none,
    notPlan,     // "Not a Nakshara plan file"
    newer,       // "This plan was saved by a newer version"
    damaged,     // "The plan file is damaged: " + detail
    unreadable,  // "The plan file cannot be read" (missing, a folder, a device, no permission)
};

struct PlanRead {
    PlanDocument doc;
    PlanFault fault = PlanFault::none;
    // For damaged: the English reason ("the text is not valid JSON", …);
    // the field's key follows in `field` where one field is at fault.
    std::string detail;
    std::string field;
    bool ok() const { return fault == PlanFault::none; }
};

// Reads the bytes of a plan file (or of a saved-inputs object).
PlanRead readPlanText(std::string_view bytes);
// Reads a file: only a regular file, at most kPlanMaxBytes.
PlanRead readPlanFile(const std::string& path);

// The whole document's text. app is the program's build, saved the time of
// saving (ISO 8601).
std::string planFileText(const PlanDocument& doc, const Dyn& app, const std::string& saved);

// The fault's message in English, as the window translates it:
// "Not a Nakshara plan file", "This plan was saved by a newer version",
// "The plan file is damaged:", "The plan file cannot be read".
const char* planFaultText(PlanFault fault);

}  // namespace nak
