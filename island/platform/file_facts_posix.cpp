// Entry names, birth times and extended attributes from the POSIX and Linux calls.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

#include "island/platform/file_facts.h"

namespace ostrel {

QList<QByteArray> entryNames(const QString& folder) {
    QList<QByteArray> names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.append(QByteArray(entry->d_name));
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QString> utf8Name(const QByteArray& name) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(name);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

std::optional<double> birthTime(const QString& path) {
    struct statx facts {};
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &facts) != 0)
        return std::nullopt;
    if (!(facts.stx_mask & STATX_BTIME)) return std::nullopt;
    return double(facts.stx_btime.tv_sec) + facts.stx_btime.tv_nsec / 1e9;
}

bool hasAttribute(const QString& path, const char* name) {
    return getxattr(QFile::encodeName(path).constData(), name, nullptr, 0) > 0;
}

}  // namespace ostrel
