// Artwork other programs hand the media service, decoded only when it is a bounded image of a known kind.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace ostrel {

// Strict standard Base64 of a PNG, JPEG, WebP or GIF picture of at most 4096 pixels a side.
std::optional<QImage> artOfBase64(const QString& text);
// A file:// address of a regular image file, or a data: address of such a picture, each at most
// 8 MiB; nothing is fetched from anywhere else.
std::optional<QImage> artOfAddress(const QString& address);

}  // namespace ostrel
