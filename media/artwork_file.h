// The artwork a player names by address, read only from local files and inline data.
#pragma once

#include <QByteArray>
#include <QString>

struct Artwork {
    QByteArray bytes;  // empty when there is no artwork
    QString mime;
};

inline constexpr qsizetype kMaxArtworkBytes = qsizetype(8) << 20;

// A file:// address of a regular file (the last step not a link) or a data: address, holding a PNG,
// JPEG, WebP or GIF image of at most kMaxArtworkBytes; anything else, network addresses too, is none.
Artwork readArtwork(const QString& address);
// "image/png", "image/jpeg", "image/webp" or "image/gif" by the leading bytes; "" for anything else.
QString imageMime(QByteArrayView bytes);
