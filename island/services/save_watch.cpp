// A folder change leads to a scan 1.2 s later. A scan reads the size of every file not yet known,
// reads it again 150 ms later (a timer, so the island stays responsive), and then decides: a file
// whose size changed or is zero is looked at again 1.5 s later; a settled one becomes known and is
// offered when its origin attribute marks it as downloaded.
// Each folder has at most one scan waiting: a burst of changes costs a scan or two, not one per change.
#include "island/services/save_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/platform/file_facts.h"
#include "island/services/shot_watch.h"

namespace ostrel {

namespace {

constexpr double kScanDelay = 1.2;
constexpr double kSecondReading = 0.15;
constexpr double kRescanDelay = 1.5;

// Browsers and download tools write under these extensions until the file is complete.
bool isPartial(const QByteArray& name) {
    static const QSet<QByteArray> partial{"crdownload", "download", "part", "partial", "tmp", "opdownload"};
    const qsizetype dot = name.lastIndexOf('.');
    return dot >= 0 && partial.contains(name.mid(dot + 1).toLower());
}

// Chromium-family browsers, wget and curl --xattr write where a download came from.
bool isDownload(const QString& path) {
    return hasAttribute(path, "user.xdg.origin.url") || hasAttribute(path, "user.xdg.referrer.url");
}

std::optional<qint64> sizeOf(const QString& path) {
    QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    return info.size();
}

}  // namespace

SaveWatch::SaveWatch(Island& model, FileWatch& files, const ShotWatch& shots)
    : model_(model), files_(files), shots_(shots) {}

QStringList SaveWatch::folders() {
    return {QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)};
}

void SaveWatch::start(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty()) roots_.append(root);
        const QByteArray base = QFile::encodeName(folder) + '/';
        for (const QByteArray& name : entryNames(folder)) known_.insert(base + name);
        files_.watchEntries(folder, [this, folder](const QByteArray&) { scanLater(folder, kScanDelay); });
    }
}

void SaveWatch::scanLater(const QString& folder, double seconds) {
    Waiting& waiting = waiting_[folder];
    waiting.until = std::max(waiting.until, timeSource().monotonic() + seconds);
    if (waiting.timer.active()) return;  // that scan runs first; the latest wish is kept for after it
    std::weak_ptr<int> alive = alive_;
    waiting.timer = timeSource().after(seconds, [this, alive, folder] {
        if (alive.expired()) return;
        scan(folder);
        const double rest = waiting_[folder].until - timeSource().monotonic();
        if (rest > 0) scanLater(folder, rest);
    });
}

std::optional<QString> SaveWatch::offeredFile(const QString& path) const {
    QFileInfo entry(path);
    if (!entry.isSymLink()) return entry.isFile() ? std::optional(path) : std::nullopt;
    const QString target = entry.canonicalFilePath();  // empty when the link leads nowhere
    if (target.isEmpty() || !QFileInfo(target).isFile()) return std::nullopt;
    for (const QString& root : roots_)
        if (target.startsWith(root + QLatin1Char('/'))) return target;
    return std::nullopt;
}

void SaveWatch::scan(const QString& folder) {
    const QByteArray base = QFile::encodeName(folder) + '/';
    QList<Reading> batch;
    for (const QByteArray& rawName : entryNames(folder)) {
        const QByteArray key = base + rawName;
        // A file between its readings belongs to the scan that is reading it.
        if (known_.contains(key) || reading_.contains(key)) continue;
        if (rawName.startsWith('.') || isPartial(rawName)) continue;  // looked at again once renamed
        const std::optional<QString> name = utf8Name(rawName);
        if (!name) {
            known_.insert(key);
            continue;
        }
        const QString path = folder + QLatin1Char('/') + *name;
        const std::optional<QString> offered = offeredFile(path);
        if (!offered) {  // gone, a folder, not a regular file, or a link leading elsewhere
            known_.insert(key);
            continue;
        }
        batch.append({key, *name, path, *offered, sizeOf(path).value_or(0)});
        reading_.insert(key);
    }
    if (batch.isEmpty()) return;
    std::weak_ptr<int> alive = alive_;
    timeSource().after(kSecondReading, [this, alive, folder, batch] {
        if (!alive.expired()) settle(folder, batch);
    });
}

void SaveWatch::settle(const QString& folder, const QList<Reading>& batch) {
    bool unsettled = false;
    for (const Reading& file : batch) {
        reading_.remove(file.key);
        const std::optional<qint64> size = sizeOf(file.path);
        if (!size || *size != file.size || file.size == 0) {
            unsettled = true;
            continue;
        }
        known_.insert(file.key);
        offer(file);
    }
    if (unsettled) scanLater(folder, kRescanDelay);
}

void SaveWatch::offer(const Reading& file) {
    const QString shownName = QFileInfo(file.offered).fileName();
    if (shots_.asked().contains(file.offered)) return;
    if (ShotWatch::hasCapturePrefix(file.name) || ShotWatch::hasCapturePrefix(shownName)) return;
    if (!isDownload(file.offered)) return;
    if (asked_.contains(file.offered)) return;
    asked_.insert(file.offered);
    model_.askShot(QUrl::fromLocalFile(file.offered), title, shownName, true, false);
}

}  // namespace ostrel
