// The scene renders as a mode of the program: "--shots DIR", tested before every other mode.
#include <QGuiApplication>

#include "island/demo/shots.h"
#include "island/program/added_modes.h"
#include "island/program/app_effects.h"

namespace ostrel {

namespace {

const bool added = addMode({.option = QStringLiteral("--shots"),
                            .place = ModePlace::shots,
                            .run = [](int argc, char** argv, const QStringList& args) -> int {
                                // Fonts and painting need a platform; no window is ever shown.
                                qputenv("QT_QPA_PLATFORM", "offscreen");
                                QGuiApplication app(argc, argv);
                                useProgramEffects();
                                shots(args.at(args.indexOf(QStringLiteral("--shots")) + 1));
                            },
                            .following = 1});

}  // namespace

}  // namespace ostrel
