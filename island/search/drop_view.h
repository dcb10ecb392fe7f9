// The drop targets: two cards for files dragged onto the island, one sending them to the phone, one
// parking them on the shelf.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct DropView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    // One card; it reads the model's drop target itself. action gets the dropped files.
    kit::View target(const QString& id, const QString& icon, const QString& title, const QString& sub,
                     std::function<void(const QList<QUrl>&)> action) const;

    // What the cards do with dropped files.
    static void send(Island& m, const QList<QUrl>& files);
    static void keep(Island& m, const QList<QUrl>& files);
    // Toast title after a send: "Sending <name>" for one file, "Sending 3 files" for more.
    static QString sendingTitle(const QList<QUrl>& files);
};

}  // namespace ostrel
