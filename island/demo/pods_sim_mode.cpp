// The earbuds route simulator as a mode of the program: "--pods-sim", which ends the process itself.
#include <QCoreApplication>

#include "island/demo/pods_sim.h"
#include "island/model/process.h"
#include "island/program/added_modes.h"

namespace ostrel {

namespace {

const bool added = addMode({QStringLiteral("--pods-sim"), ModePlace::podsSim, [](int argc, char** argv, const QStringList&) -> int {
                                QCoreApplication app(argc, argv);
                                BTSim::run();
                                app.exec();
                                endProcess(1);
                            }});

}  // namespace

}  // namespace ostrel
