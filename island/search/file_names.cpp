// File names: the last component of a path, and the dropped URLs that are files we can name.
#include "island/search/file_names.h"

#include "island/core/log.h"
#include "island/platform/file_facts.h"

namespace ostrel {

QString lastPathComponent(const QString& path) {
    qsizetype end = path.size();
    while (end > 1 && path[end - 1] == u'/') --end;
    if (end == 1 && path[0] == u'/') return QStringLiteral("/");
    const qsizetype start = path.lastIndexOf(u'/', end - 1) + 1;
    return path.mid(start, end - start);
}

QList<QUrl> droppedFiles(const QList<QUrl>& urls) {
    QList<QUrl> files;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        // The path as the file system spells it: percent escapes that decode to no UTF-8 name are
        // kept escaped by QUrl, and such a file could not be named to the host.
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!utf8Name(bytes)) {
            logLine(QStringLiteral("drop: a file whose name is not UTF-8 is left out"));
            continue;
        }
        files.append(url);
    }
    return files;
}

}  // namespace ostrel
