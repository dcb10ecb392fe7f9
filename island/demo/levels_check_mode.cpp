// The levels self-test as a mode of the program: "--levels-test", on an application whose loop never runs.
#include <QCoreApplication>

#include "island/demo/levels_check.h"
#include "island/program/added_modes.h"

namespace ostrel {

namespace {

const bool added = addMode({QStringLiteral("--levels-test"), ModePlace::levelsTest, [](int argc, char** argv, const QStringList&) -> int {
                                QCoreApplication app(argc, argv);
                                runLevelsTest();
                            }});

}  // namespace

}  // namespace ostrel
