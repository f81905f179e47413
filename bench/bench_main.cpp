// The benchmark program's main: one offscreen Qt application for the whole
// run, created before any benchmark and never torn down, so windows and
// painters that benchmarks keep in statics never outlive it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/theme.h"
#include "drawings/kit.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char name[] = "nakshara_bench";
    static char* qtArgv[] = {name, nullptr};
    auto* app = new QApplication(qtArgc, qtArgv);
    (void)app;
    QApplication::setFont(nak::app::uiFont(14));
    nak::app::warmFonts();
    nak::draw::warmFonts();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    // Statics of the benchmarks hold widgets; an orderly teardown after the
    // application would destroy them in the wrong order.
    std::_Exit(0);
}
