// For tests: the application object that socket notifiers and timers need, made once per test program.
#pragma once

#include <QCoreApplication>

namespace ostrel {

inline void ensureEventLoop() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // lives as long as the test program
}

}  // namespace ostrel
