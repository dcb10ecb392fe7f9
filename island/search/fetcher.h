// Phone photos dragged out of the island: the file is fetched from the host only when a destination
// asks for it, and handed over once the host has written it.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "island/core/records.h"

class QMimeData;

namespace ostrel {

namespace Fetcher {

// How long a request waits for the host's answer before it counts as refused.
constexpr double patience = 60;
// The largest file handed over as bytes of its type; a larger one goes only as a file.
constexpr qint64 maxBytes = qint64(64) << 20;

// The photo's MIME type by its name: ".mp4" gives video/mp4, ".png" image/png, anything else
// image/jpeg (in any letter case).
QString contentType(const QString& name);
// The name the photo is saved under in its request folder: the last part of the host's name without
// control characters, at most 255 bytes with its extension kept; "photo.jpg" when nothing is left.
QString fileName(const QString& name);

// Asks the host for the photo's file with {"e":"fetch","req":…,"id":…,"path":…}, a new request and a
// new private folder each time; done gets the written file's path, or none when the host refused, its
// path lies outside the request's folder, or no answer came within `patience`. Main thread.
void load(const PhotoInfo& photo, std::function<void(std::optional<QString> path)> done);
// The host's answer to the request req (the "fetched" message). An unknown req does nothing; a file
// handed over plays "drop". Main thread.
void fetched(const QString& req, bool ok, const QString& path);

// The drag data of a photo: the file (text/uri-list) and its bytes under its MIME type, each fetched
// when a destination asks for it, while the drag waits. The caller owns the data.
QMimeData* provider(const PhotoInfo& photo);

}  // namespace Fetcher

}  // namespace ostrel
