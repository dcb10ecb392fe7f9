// Picture files opened without blocking (POSIX) and decoded by Qt's image reader.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "island/platform/picture_file.h"

namespace ostrel {

namespace {

// Opens the path into file when it is a regular file of 1 to maxBytes bytes. Non-blocking, so that a
// pipe put in the file's place cannot hold the open.
bool openBounded(const QString& path, qint64 maxBytes, QFile& file) {
    if (path.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > maxBytes ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace

bool pictureCandidate(const QString& path, qint64 maxBytes) {
    QFile file;
    if (!openBounded(path, maxBytes, file)) return false;
    // The formats tell themselves by their first bytes; no more is read here.
    QBuffer head;
    head.setData(file.read(4096));
    head.open(QIODevice::ReadOnly);
    return QImageReader(&head).canRead();
}

std::optional<QImage> readPictureCovering(const QString& path, QSize cover, qint64 maxBytes) {
    QFile file;
    if (!openBounded(path, maxBytes, file)) return std::nullopt;
    QImageReader reader(&file);
    reader.setAllocationLimit(256);  // megabytes, whatever the file claims
    const QSize size = reader.size();
    if (!size.isValid() || size.width() <= 1 || size.height() <= 1) return std::nullopt;
    if (cover.width() > 0 && cover.height() > 0) {
        const double k =
            std::max(double(cover.width()) / size.width(), double(cover.height()) / size.height());
        if (k < 1)
            reader.setScaledSize(QSize(std::max(1, int(std::ceil(size.width() * k - 1e-6))),
                                       std::max(1, int(std::ceil(size.height() * k - 1e-6)))));
    }
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace ostrel
