// The setup card render as a mode of the program: "--render-setup IN OUT".
#include <QGuiApplication>

#include "island/demo/render_setup.h"
#include "island/model/process.h"
#include "island/program/added_modes.h"

namespace ostrel {

namespace {

const bool added = addMode({.option = QStringLiteral("--render-setup"),
                            .place = ModePlace::renderSetup,
                            .run = [](int argc, char** argv, const QStringList& args) -> int {
                                // Fonts and painting need a platform; no window is ever shown.
                                qputenv("QT_QPA_PLATFORM", "offscreen");
                                QGuiApplication app(argc, argv);
                                const qsizetype at = args.indexOf(QStringLiteral("--render-setup"));
                                endProcess(renderSetup(model(), args.at(at + 1), args.at(at + 2)));
                            },
                            .following = 2});

}  // namespace

}  // namespace ostrel
