// The burst self-test as a mode of the program: "--burst-test" headless, and the host's "debug" burst.
#include <QCoreApplication>

#include "island/demo/burst.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/program/added_modes.h"
#include "island/program/dispatcher.h"

namespace ostrel {

namespace {

const bool added = addMode({QStringLiteral("--burst-test"), ModePlace::burstTest,
                            [](int argc, char** argv, const QStringList&) -> int {
                                QCoreApplication app(argc, argv);
                                model().sound = false;
                                runBurstHeadless();
                                app.exec();
                                endProcess(1);
                            },
                            [] { hostHooks().burst = burstTest; }});

}  // namespace

}  // namespace ostrel
