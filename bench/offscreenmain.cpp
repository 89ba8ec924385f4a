// The main of the benchmarks that need widgets: a QApplication on the offscreen platform with a
// screen of desktop size, unless the caller chose a platform, so that no window reaches the
// user's display.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", QALT_OFFSCREEN_PLATFORM, 0);
    static int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
