// Names of the files the shelf, the drop targets and the photo drag-out handle.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace ostrel {

// The part after the last "/", trailing ones ignored ("a/b/" gives "b"; "/" gives "/").
QString lastPathComponent(const QString& path);
// The file's name as the views show it.
inline QString fileNameOf(const QUrl& url) {
    return lastPathComponent(url.toLocalFile());
}

// The local files among dropped URLs, in their order. Other URLs are no files to us; a file whose
// name is not UTF-8 is left out with a log line, as no path we could write would name it.
QList<QUrl> droppedFiles(const QList<QUrl>& urls);

}  // namespace ostrel
