#pragma once
// Readers of a site record for the site planners' tests: a figure by its
// label, the first sheet's areas of a label, and its notes.
#include <string>
#include <vector>

#include "engine/dyn.h"

namespace nak::testing_support {

// The value of the figure with this label, or "<none>".
inline std::string stat(const Dyn& site, const std::string& label) {
    for (const auto& s : site["stats"])
        if (s["label"] == label) return s["value"].get<std::string>();
    return "<none>";
}

// The whole-plot sheet's areas with this label, in drawing order.
inline std::vector<Dyn> labelled(const Dyn& site, const std::string& label) {
    std::vector<Dyn> out;
    for (const auto& r : site["sheets"][0]["rects"])
        if (r["label"] == label) out.push_back(r);
    return out;
}

// The first item of a list with this label, or null.
inline const Dyn& rectLabelled(const Dyn& rects, const std::string& label) {
    for (const auto& r : rects)
        if (r["label"] == label) return r;
    static const Dyn none;
    return none;
}

// A note that is exactly this text; a note that starts with this text.
inline bool hasNote(const Dyn& site, const std::string& text) {
    for (const auto& n : site["notes"])
        if (n == text) return true;
    return false;
}
inline bool hasNoteStarting(const Dyn& site, const std::string& start) {
    for (const auto& n : site["notes"])
        if (n.is_string() && n.get<std::string>().rfind(start, 0) == 0) return true;
    return false;
}

}  // namespace nak::testing_support
