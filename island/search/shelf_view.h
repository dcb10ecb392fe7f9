// The file shelf: the parked files in a strip, to drag out, send to the phone, remove or clear.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "island/kit/view.h"

class QMimeData;

namespace ostrel {

class Island;

struct ShelfView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    // "3 files · drag one out".
    static QString countLine(qsizetype count);
    // Sends every parked file; the shelf empties, with its sound, only once the host was told.
    static void sendAll(Island& m);
};

// The shelf's strip: a horizontal scroller, or while a demo renders a still row from the leading edge.
kit::View ShelfScroll(const kit::View& content);

namespace Shelf {
// The drag data of a parked file: the file itself. The caller owns the data.
QMimeData* provider(const QUrl& url);
}  // namespace Shelf

}  // namespace ostrel
