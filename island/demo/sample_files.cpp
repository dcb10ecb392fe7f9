// The sample files: a fresh private folder, each file created new without following links.
#include "island/demo/sample_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <functional>

namespace ostrel {

namespace {

QString sampleFolder() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir()) base = QDir::tempPath();
    QByteArray pattern = QFile::encodeName(QDir(base).filePath("pelloran-shots-XXXXXX"));
    if (!mkdtemp(pattern.data())) return {};
    return QFile::decodeName(pattern);
}

// Creates the file, which must not exist yet, and lets write fill it; a file that write could not
// fill is removed again.
bool makeFile(const QString& path, const std::function<bool(QFile&)>& write) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    QFile file;
    bool ok = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && write(file);
    ok = file.flush() && ok;
    file.close();
    if (!ok) QFile::remove(path);
    return ok;
}

// One A4 page in whole points, painted in points from the top left: the bar stands 700 points above
// the bottom edge.
bool writeTripPlan(QFile& file) {
    constexpr double pageW = 595, pageH = 842;
    QPdfWriter pdf(&file);
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(pageW, pageH), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    p.fillRect(QRectF(60, pageH - 700 - 24, 300, 24), QColor::fromRgbF(0.2, 0.2, 0.2));
    return p.end();
}

}  // namespace

QList<QUrl> makeSampleFiles(const QImage& cover) {
    const QString folder = sampleFolder();
    if (folder.isEmpty()) return {};
    QList<QUrl> made;
    const QString pdf = QDir(folder).filePath("Trip plan.pdf");
    if (makeFile(pdf, writeTripPlan)) made << QUrl::fromLocalFile(pdf);
    const QString png = QDir(folder).filePath("Harbour at dusk.png");
    if (makeFile(png, [&](QFile& file) { return cover.save(&file, "PNG"); }))
        made << QUrl::fromLocalFile(png);
    return made;
}

}  // namespace ostrel
