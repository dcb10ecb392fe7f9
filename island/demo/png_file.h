// Writing a picture as a PNG file whole or not at all.
#pragma once

#include <QImage>
#include <QString>

namespace ostrel {

// Through a temporary file renamed into place, so that a failed write leaves an earlier file whole.
// On failure, why (when given) says what went wrong.
bool writePng(const QImage& image, const QString& path, QString* why = nullptr);

}  // namespace ostrel
