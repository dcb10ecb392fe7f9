// Changes in folders, seen on the main thread: finished files, and entries that come, go or move.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace ostrel {

class FileWatch {
public:
    // The entry's name as the file system spells it (bytes, not always UTF-8); empty when the change
    // concerns the folder itself or events were lost.
    using Changed = std::function<void(const QByteArray& name)>;

    virtual ~FileWatch() = default;
    // A file in the folder was written and closed, or moved in. A folder that cannot be watched is
    // skipped without a word.
    virtual void watchFinished(const QString& folder, Changed changed) = 0;
    // An entry of the folder was created, deleted, moved in or out, or written and closed; or the
    // folder itself was moved.
    virtual void watchEntries(const QString& folder, Changed changed) = 0;
};

// inotify, read by a socket notifier on the main thread (one inotify instance per watch object).
// Without inotify it logs once and never calls.
std::unique_ptr<FileWatch> makeFileWatch();

}  // namespace ostrel
