// Pictures read from files that may be anything: never blocking on a pipe or a device, bounded in
// size, decoded straight to the size they are shown at.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace ostrel {

// Whether the path names a regular file of 1 to maxBytes bytes whose first bytes an image format
// claims; reads only those bytes, and never waits on a pipe or a device.
bool pictureCandidate(const QString& path, qint64 maxBytes);

// The picture in a regular file of 1 to maxBytes bytes, decoded scaled down (aspect kept) to just cover
// `cover` pixels; a smaller picture comes at its own size. None for anything else, also for a picture
// of one pixel's width or height or one whose decoding would take more than 256 MiB.
std::optional<QImage> readPictureCovering(const QString& path, QSize cover, qint64 maxBytes);

}  // namespace ostrel
