// Picture files opened without blocking (POSIX) and decoded by Qt's image reader.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "island/platform/picture_file.h"

namespace ostrel {

namespace {

bool regularWithin(const struct stat& st, qint64 maxBytes) {
    return S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= maxBytes;
}

}  // namespace

bool pictureCandidate(const QString& path, qint64 maxBytes) {
    struct stat st {};
    return !path.isEmpty() && stat(QFile::encodeName(path).constData(), &st) == 0 &&
           regularWithin(st, maxBytes);
}

std::optional<QImage> readPictureCovering(const QString& path, QSize cover, qint64 maxBytes) {
    if (path.isEmpty()) return std::nullopt;
    // Non-blocking, so that a pipe put in the file's place cannot hold the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QFile file;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !regularWithin(st, maxBytes) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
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
