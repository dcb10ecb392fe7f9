// What the file watchers need to know of files beyond Qt: names as bytes, birth times, attributes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace ostrel {

// The folder's entry names as the file system spells them, hidden ones included, without "." and
// "..", sorted by their bytes; empty when the folder cannot be read.
QList<QByteArray> entryNames(const QString& folder);

// The name as text, or none when it is not valid UTF-8 (such a name would not survive the trip).
std::optional<QString> utf8Name(const QByteArray& name);

// When the file was born, in seconds since 1970; none when the file system keeps no birth time.
std::optional<double> birthTime(const QString& path);

// Whether the file (a link is followed) has the extended attribute with a non-empty value. The value
// itself is never read.
bool hasAttribute(const QString& path, const char* name);

}  // namespace ostrel
