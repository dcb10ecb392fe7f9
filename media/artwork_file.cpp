// Artwork addresses come from other programs: nothing is fetched, and only image bytes are passed on.
#include "media/artwork_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QUrl>
#include <cerrno>

namespace {

// Turns an address into image bytes and their type, or an empty Artwork. readArtwork picks a
// reader by the scheme, and the reader answers a refusal with an empty array instead of an error.
// imageMime then judges the leading bytes, so an empty array gets no type and ends as no artwork.
// The size limit is checked before memory is taken and once more on the final bytes.
QByteArray readLocalFile(const QString& path) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOFOLLOW makes the
    // open fail when the last part of the path is a link.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    QByteArray bytes;
    struct stat info {};
    // The checks ask the open descriptor, not the path, so they hold for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size <= kMaxArtworkBytes) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += n;
        }
        // A file that shrank after fstat, or a read error, ends the loop early; this drops the
        // unfilled tail.
        bytes.truncate(done);
    }
    ::close(fd);
    return bytes;
}

QByteArray readFileAddress(const QString& address) {
    const QUrl url(address);
    // A foreign host must be turned away here: toLocalFile would give //elsewhere/a.png, which
    // passes the slash test below.
    if (!url.isValid() || !url.isLocalFile() || !(url.host().isEmpty() || url.host() == "localhost"))
        return {};
    const QString path = url.toLocalFile();
    return path.startsWith('/') ? readLocalFile(path) : QByteArray();
}

// data:[type][;base64],payload
QByteArray readDataAddress(const QString& address) {
    const qsizetype comma = address.indexOf(',');
    if (comma < 0) return {};
    const bool base64 = address.left(comma).endsWith(";base64", Qt::CaseInsensitive);
    const QByteArray payload = address.mid(comma + 1).toLatin1();
    // One byte may take three characters, as in %FF, hence the factor 3; readArtwork checks the
    // decoded size.
    if (!base64)
        return payload.size() <= kMaxArtworkBytes * 3 ? QByteArray::fromPercentEncoding(payload)
                                                      : QByteArray();
    // Base64 writes 3 bytes as 4 characters. The largest image, 8388608 bytes, needs 2796203
    // groups or 11184812 characters, exactly this bound. Unpadded text of that length decodes to
    // 8388609 bytes, which readArtwork's own check refuses.
    if (payload.size() > kMaxArtworkBytes / 3 * 4 + 4) return {};
    auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

}  // namespace

QString imageMime(QByteArrayView b) {
    if (b.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("image/png");
    if (b.startsWith("\xff\xd8\xff")) return QStringLiteral("image/jpeg");
    // The size test must come first, since sliced(8, 4) needs 12 bytes. Bytes 4 to 7 hold the RIFF
    // length and are not compared.
    if (b.size() >= 12 && b.startsWith("RIFF") && b.sliced(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return QStringLiteral("image/gif");
    return {};
}

Artwork readArtwork(const QString& address) {
    QByteArray bytes;
    if (address.startsWith("file:", Qt::CaseInsensitive))
        bytes = readFileAddress(address);
    else if (address.startsWith("data:", Qt::CaseInsensitive))
        bytes = readDataAddress(address);
    QString mime = imageMime(bytes);
    if (mime.isEmpty() || bytes.size() > kMaxArtworkBytes) return {};
    return {std::move(bytes), std::move(mime)};
}
