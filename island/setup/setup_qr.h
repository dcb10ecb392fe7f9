// A scannable QR code of a text on a white rounded square, and the labelled chips in rows of three.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "island/kit/view.h"

namespace ostrel {

// The code fills the square inside a 10-point white margin; a text too long for any QR version
// leaves the square empty.
struct SetupQR {
    QString text;
    double size = 164;
    operator kit::View() const;  // NOLINT: used where a view goes

    // One pixel per module, black on white, in byte mode at level M and the smallest version that
    // holds the text (the empty text too); a null image when none does.
    static QImage code(const QString& text);
};

// Chip i is lit when on[i] is true; a missing flag is dim.
struct SetupChips {
    QStringList names;
    QList<bool> on;
    operator kit::View() const;  // NOLINT
};

}  // namespace ostrel
