/*
 * Sets up one process-wide QGuiApplication on first need. The message filter is installed before
 * it, so what Qt prints while starting up is filtered too.
 */
#include "cli/gui_app.h"

#include <iostream>

#include <QGuiApplication>

namespace nak::cli {

namespace {

QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    // QtInfoMsg is numbered above QtFatalMsg, so only debug and warning messages can be dropped
    // here.
    if (type <= QtWarningMsg && (msg.contains("OpenType support missing") || msg.contains("XDG_RUNTIME_DIR"))) return;
    if (previousHandler) previousHandler(type, ctx, msg);
    else std::cerr << msg.toStdString() << "\n";
}

}  // namespace

void ensureGuiApp() {
    if (QCoreApplication::instance()) return;
    previousHandler = qInstallMessageHandler(quietHandler);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QGuiApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "nakshara";
    static char* argv[] = {name, nullptr};
    // Never torn down: the painting threads Qt keeps may outlive an orderly exit.
    new QGuiApplication(argc, argv);
}

}  // namespace nak::cli
