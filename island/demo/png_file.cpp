// PNG files written atomically.
#include "island/demo/png_file.h"

#include <QSaveFile>

namespace ostrel {

// Encodes into a QSaveFile and commits only when that worked, so every early return drops the
// temporary file and leaves path as it was.
bool writePng(const QImage& image, const QString& path, QString* why) {
    auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (image.isNull()) return fail(QStringLiteral("no picture"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (!image.save(&file, "PNG")) return fail(QStringLiteral("the picture could not be encoded"));
    if (!file.commit()) return fail(file.errorString());
    return true;
}

}  // namespace ostrel
