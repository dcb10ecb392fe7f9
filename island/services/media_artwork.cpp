// Decoding of the media service's artwork with its caps on kind, bytes and picture size.
#include "island/services/media_artwork.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QUrl>

#include "island/platform/desktop_apps.h"

namespace ostrel {

namespace {

// Turns artwork text or an address into an image, with the cheap refusals ahead of the costly
// work. Both public functions bring inline data down to raw bytes and pass them to imageOf, which
// checks the leading bytes, then the size in the header, and only then decodes. Local files go to
// readImageFile instead, with the same two limits. Each refusal gives an empty optional, with no
// reason attached.
constexpr qsizetype maxBytes = qsizetype(8) << 20;
constexpr int maxSide = 4096;

// Judges by the leading bytes, so a type declared in a data: address counts for nothing. WebP
// needs 12 bytes: "RIFF", a four-byte length, then "WEBP".
bool knownKind(const QByteArray& b) {
    return b.startsWith("\x89PNG\r\n\x1a\n") || b.startsWith("\xff\xd8\xff") || b.startsWith("GIF87a") ||
           b.startsWith("GIF89a") || (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP");
}

std::optional<QImage> imageOf(QByteArray bytes) {
    if (!knownKind(bytes)) return std::nullopt;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();  // read from the header, before any pixel is decoded
    // A side of 4096 passes and 4097 does not. The size is invalid when the reader cannot tell it
    // from the header.
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide) return std::nullopt;
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

std::optional<QByteArray> strictBase64(const QByteArray& text) {
    // Without this option Qt skips characters outside the alphabet and decodes the rest.
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

}  // namespace

std::optional<QImage> artOfBase64(const QString& text) {
    const std::optional<QByteArray> bytes = strictBase64(text.toLatin1());
    return bytes ? imageOf(*bytes) : std::nullopt;
}

std::optional<QImage> artOfAddress(const QString& address) {
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(address);
        if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
            return std::nullopt;
        const QString path = url.path(QUrl::FullyDecoded);
        // "file:cover.png" has a path without a leading slash and is refused, so the working
        // directory never decides which file is read.
        return path.startsWith(u'/') ? readImageFile(path, maxBytes, maxSide) : std::nullopt;
    }
    if (!address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) return std::nullopt;
    // data:[type][;base64],payload
    const qsizetype comma = address.indexOf(u',');
    // A bound on the text before it is copied or decoded, from Base64's four characters for three
    // bytes. The decoded size is checked again below, since percent-encoded text can shrink less.
    if (comma < 0 || address.size() - comma > maxBytes / 3 * 4 + 4) return std::nullopt;
    const QByteArray payload = address.mid(comma + 1).toLatin1();
    const std::optional<QByteArray> bytes =
        address.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
            ? strictBase64(payload)
            : std::optional<QByteArray>(QByteArray::fromPercentEncoding(payload));
    if (!bytes || bytes->size() > maxBytes) return std::nullopt;
    return imageOf(*bytes);
}

}  // namespace ostrel
