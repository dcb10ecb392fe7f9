// A still picture of files being dragged, for demo renders that cannot show the system's drag image.
#pragma once

#include <QUrl>

#include "island/kit/view.h"

namespace ostrel {

// The file's icon and name chip, with a red count badge for two files or more, tilted as one piece.
struct DraggedFile {
    QUrl url;
    int count = 1;
    operator kit::View() const;  // NOLINT: used where a view goes
};

}  // namespace ostrel
