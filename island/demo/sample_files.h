// The sample files of the shelf scenes, made in a private folder of their own for each run.
#pragma once

#include <QImage>
#include <QList>
#include <QUrl>

namespace ostrel {

// Makes a new folder "pelloran-shots-XXXXXX" (mode 0700) in $XDG_RUNTIME_DIR, else in the temporary
// directory, with "Trip plan.pdf" (one 595 × 842 pt page with a dark bar near the top) and
// "Harbour at dusk.png" (the cover). Returns the files made, the PDF first; the folder is kept.
QList<QUrl> makeSampleFiles(const QImage& cover);

}  // namespace ostrel
