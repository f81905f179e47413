#pragma once
// What `nakshara sheet` lays out: the plan (or site) from the saved inputs,
// the drawing chosen, the title block and the layout at the chosen paper
// and scale.
#include <optional>
#include <string>

#include "drawings/dimensions.h"
#include "sheets/plan_sheets.h"

namespace nak::cli {

struct SheetJob {
    std::string drawing;  // blueprint, zonemap, site
    std::string input, floor = "Ground Floor", lang = "en", name;
    int sheet = 0;
    sheets::SheetOptions options;
    draw::LengthUnit unit = draw::LengthUnit::Feet;
};

struct PreparedSheet {
    sheets::SheetDrawing drawing;
    sheets::TitleBlock title;
    sheets::SheetLayout layout;
    draw::Translate tr;
    QString docTitle;
};

// The program's name and build for title blocks: "Vediza Nakshara 425140".
QString programLine();

// Null with the reason in err for unreadable inputs, an unknown floor or
// language, no site, or a drawing that does not fit the paper at the scale
// asked for (the reason names the largest scale that fits).
std::optional<PreparedSheet> prepareSheet(const SheetJob& job, std::string& err);

}  // namespace nak::cli
