#pragma once
// The Qt application a headless drawing needs (offscreen unless the
// environment names a platform), with Qt's harmless font-fallback and
// runtime-folder warnings kept quiet.
namespace nak::cli {
void ensureGuiApp();
}
