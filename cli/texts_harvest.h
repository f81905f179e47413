#pragma once
// Gathering the program's English texts for the translation inventory: the
// engine's tables, the plan records of a representative set of inputs, and
// the literal texts the window, drawings, link and site planners translate.
#include <set>
#include <string>

#include "engine/dyn.h"
#include "i18n/inventory.h"

namespace nak::cli {

// Gathers into one inventory; remembers the room labels met in records.
struct Harvest {
    texts::Inventory& inv;
    std::set<std::string> labels;

    // Every shown text of a record (codes, colours and geometry left out),
    // the kind named after the key that holds it.
    void record(const Dyn& rec, const std::string& kind);
    // The room guide and the furniture notes of every label met so far.
    void guides();
};

// The engine's tables through their public functions.
void harvestTables(Harvest& h);
// The plan records built over a set of inputs that reaches each premise
// type, facing, corner state, floor option and shape.
void harvestPlans(Harvest& h);
// The site records of the apartment, society, estate and business-and-home
// planners over a representative set of inputs.
void harvestSites(Harvest& h);
// The sites the plan store builds for the multi-building premise types, and
// the messages it shows when a plot is too small for one.
void harvestStore(Harvest& h);
// t("…"), tl("…") and tNote("…") literals of the sources under app/,
// drawings/, link/ and engine/sites/ of a source tree.
void harvestSources(texts::Inventory& inv, const std::string& root);

}  // namespace nak::cli
