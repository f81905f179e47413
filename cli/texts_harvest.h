#pragma once
// Gathering the program's English texts for the translation inventory: the
// engine's tables, the plan records of a representative set of inputs, and
// the literal texts the window, drawings, link and site planners translate.
#include <string>

#include "i18n/inventory.h"

namespace nak::cli {

// The engine's tables through their public functions.
void harvestTables(texts::Inventory& inv);
// Every shown text of the plan records built over a set of inputs that
// reaches each premise type, facing, corner state, floor option and shape;
// the room guide and furniture notes of every room label met there.
void harvestPlans(texts::Inventory& inv);
// t("…"), tl("…") and tNote("…") literals of the sources under app/,
// drawings/, link/ and engine/sites/ of a source tree.
void harvestSources(texts::Inventory& inv, const std::string& root);

}  // namespace nak::cli
