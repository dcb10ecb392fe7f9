// For tests: the island's log written into a temporary folder of the test's own, and read back.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ostrel {

// What island.log in the folder holds; "" when there is none.
inline QString logText(const QString& folder) {
    QFile file(folder + QStringLiteral("/island.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Points the support folder at a fresh temporary folder while it lives, so that the log lands there.
class LogFolder {
public:
    LogFolder() { qputenv("PELLORAN_SUPPORT", dir.path().toUtf8()); }
    ~LogFolder() { qunsetenv("PELLORAN_SUPPORT"); }
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    QString text() const { return logText(dir.path()); }
    // The lines written so far, each with its time stamp in front.
    QStringList lines() const { return text().split('\n', Qt::SkipEmptyParts); }

    QTemporaryDir dir;
};

}  // namespace ostrel
