// Files that came from the internet into Downloads or Desktop offer themselves to be sent to the
// phone, each one once, after they have stopped growing.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "island/core/time_source.h"
#include "island/platform/file_watch.h"

namespace ostrel {

class Island;
class ShotWatch;

class SaveWatch {
public:
    static inline const QString title = QStringLiteral("Send what you just saved to your phone?");

    // Captures that the screenshot watcher offered are not offered again.
    SaveWatch(Island& model, FileWatch& files, const ShotWatch& shots);
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    // Downloads and Desktop, from the user's folder settings.
    static QStringList folders();

    // What the folders hold now is never offered.
    void start(const QStringList& folders);
    // Paths of the files already offered, also while the prompt is switched off.
    const QSet<QString>& asked() const { return asked_; }

private:
    struct Reading {
        QByteArray key;   // the entry's path as bytes
        QString name;     // the entry's own name
        QString path;     // the entry's path
        QString offered;  // what would be sent: the entry, or the file its link leads to
        qint64 size = 0;  // the first reading
    };

    // Makes sure the folder is scanned once the delay has passed. A scan already waiting keeps its
    // time, and another follows it when this wish reaches further.
    void scanLater(const QString& folder, double seconds);
    void scan(const QString& folder);
    void settle(const QString& folder, const QList<Reading>& batch);
    void offer(const Reading& file);
    // The regular file a path stands for, following a link only into the watched folders.
    std::optional<QString> offeredFile(const QString& path) const;

    Island& model_;
    FileWatch& files_;
    const ShotWatch& shots_;
    QStringList roots_;         // the watched folders, links resolved
    QSet<QByteArray> known_;    // examined, or there at start: never examined again
    QSet<QByteArray> reading_;  // between their two size readings
    QSet<QString> asked_;
    struct Waiting {
        TimerHandle timer;
        double until = 0;  // the latest moment a scan was asked for (monotonic seconds)
    };
    QHash<QString, Waiting> waiting_;                        // by folder
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // delayed scans end with the watcher
};

}  // namespace ostrel
