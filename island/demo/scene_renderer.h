// Turns one scene's view into a PNG file in the output folder, and remembers the scenes it could not write.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "island/kit/view.h"

namespace ostrel {

// Whether the Mac-only edition leaves the scene of this name out (by the phone-only name prefixes).
bool leftOutOfMacOnly(const QString& name);

class SceneRenderer {
public:
    // The folder is used as given and never created; macOnly leaves the phone-only scenes out.
    SceneRenderer(QString folder, bool macOnly);

    // Writes <folder>/<name>.png: the view at exactly width points, its own ideal height, on black, at
    // scale 2. The view is built twice: once to settle at scale 1, then afresh after 0.05 s of the
    // event loop, so work that the first pass started shows in the picture.
    void save(const QString& name, double width, const std::function<kit::View()>& view);

    const QString& folder() const { return folder_; }
    // The scenes that should have been written and were not (no picture, or no file), in order.
    const QStringList& missed() const { return missed_; }

private:
    QString folder_;
    bool macOnly_;
    QStringList missed_;
};

}  // namespace ostrel
