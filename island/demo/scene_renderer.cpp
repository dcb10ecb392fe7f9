// The scene renderer: two passes of the kit's renderer around a short turn of the event loop, then an
// atomic PNG write.
#include "island/demo/scene_renderer.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

#include "island/demo/png_file.h"
#include "island/kit/stage.h"

namespace ostrel {

using namespace kit;

namespace {

View onBlack(const View& view, double width) {
    Frame f;
    f.width = width;
    return view.frame(f).background(Color::black());
}

void turnEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

bool leftOutOfMacOnly(const QString& name) {
    static const QStringList phoneOnly = {"note",        "bubble",   "collapse", "pull-",
                                          "search-back", "shot-ask", "call",     "live"};
    for (const QString& prefix : phoneOnly) {
        if (name.startsWith(prefix)) return true;
    }
    return false;
}

SceneRenderer::SceneRenderer(QString folder, bool macOnly) : folder_(std::move(folder)), macOnly_(macOnly) {}

void SceneRenderer::save(const QString& name, double width, const std::function<View()>& view) {
    if (macOnly_ && leftOutOfMacOnly(name)) return;
    QImage image;
    try {
        render(onBlack(view(), width), width, 1);
        turnEventLoop(50);
        image = render(onBlack(view(), width), width, 2);
    } catch (const std::invalid_argument&) {
        // A scene with no picture to draw (no height, an impossible size) is one that was missed.
    }
    if (!writePng(image, QDir(folder_).filePath(name + ".png"))) missed_ << name;
}

}  // namespace ostrel
