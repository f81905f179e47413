#pragma once
// What `nakshara render` draws: the plan from the saved inputs, the
// translation functions of a language, and the drawing chosen by name, ready
// to be exported at a size.
#include <optional>
#include <string>

#include <QSize>
#include <QString>

#include "drawings/export.h"
#include "drawings/translate.h"
#include "engine/dyn.h"

namespace nak {
class PlanStore;
}

namespace nak::cli {

struct RenderJob {
    draw::PaintFn paint;  // owns what it draws
    QSize size;
    QString title;
};

bool isDrawing(const std::string& name);
std::string drawingNames();

// Reads a saved-inputs file (defaults when the path is empty) into the store
// and re-plans; false with the reason in err when the file cannot be read.
bool replanSavedInputs(const std::string& path, PlanStore& store, std::string& err);
// The bundle {"plan", "compliance", "massing", "cost", "services", "balance"}
// for the saved inputs in a file (defaults when the path is empty), or null
// with the reason in err.
std::optional<Dyn> planFromSavedInputs(const std::string& path, std::string& err);
// The translation functions of a language code; null with err when unknown.
std::optional<draw::Translate> translatorFor(const std::string& lang, std::string& err);

std::optional<RenderJob> prepareRender(const std::string& drawing, const std::string& inputPath,
                                       const std::string& floor, const std::string& lang,
                                       std::optional<QSize> size, std::string& err);

}  // namespace nak::cli
