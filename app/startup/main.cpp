// qalt57: the program. Every command-line argument is ignored.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/startup/display.h"
#include "app/startup/mainapp.h"

int main(int /*argc*/, char** argv) {
    if (!HasDisplay()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 2;
    }
    // Only the program's own name reaches the toolkit, so none of its switches takes effect.
    static int toolkitArgc = 1;
    static char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    return theApp.InitInstance();
}
