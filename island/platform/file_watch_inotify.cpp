// Folder changes from inotify, read on the main thread whenever its descriptor is readable.
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QList>
#include <QSocketNotifier>
#include <cerrno>
#include <memory>

#include "island/core/log.h"
#include "island/platform/file_watch.h"

namespace ostrel {

namespace {

constexpr uint32_t kFinished = IN_CLOSE_WRITE | IN_MOVED_TO;
constexpr uint32_t kEntries =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF | IN_CLOSE_WRITE;

class InotifyFileWatch : public FileWatch {
public:
    InotifyFileWatch() {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) {
            logLine(QStringLiteral("file watch off: inotify is not available (%1)").arg(errno));
            return;
        }
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    }
    ~InotifyFileWatch() override {
        notifier_.reset();
        if (fd_ >= 0) close(fd_);
    }

    void watchFinished(const QString& folder, Changed changed) override {
        add(folder, kFinished, std::move(changed));
    }
    void watchEntries(const QString& folder, Changed changed) override {
        add(folder, kEntries, std::move(changed));
    }

private:
    struct Watch {
        uint32_t mask;
        Changed changed;
    };

    void add(const QString& folder, uint32_t mask, Changed changed) {
        if (fd_ < 0) return;
        // One folder watched twice is one inotify watch with both masks.
        int wd =
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), mask | IN_ONLYDIR | IN_MASK_ADD);
        if (wd >= 0) watches_[wd].append({mask, std::move(changed)});
    }

    void readEvents() {
        alignas(struct inotify_event) char buffer[8192];
        for (;;) {
            ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return;  // EAGAIN: drained
            for (ssize_t at = 0; at < n;) {
                auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
                at += ssize_t(sizeof(struct inotify_event) + event->len);
                deliver(*event);
            }
        }
    }

    void deliver(const struct inotify_event& event) {
        // A watcher may add watches while it runs: each call works on a copy.
        if (event.mask & IN_Q_OVERFLOW) {
            // Names are lost: every watcher hears that its folder changed.
            const QList<QList<Watch>> all = watches_.values();
            for (const QList<Watch>& folder : all)
                for (const Watch& watch : folder) watch.changed({});
            return;
        }
        if (event.mask & IN_IGNORED) {
            watches_.remove(event.wd);
            return;
        }
        const QList<Watch> folder = watches_.value(event.wd);
        const QByteArray name = event.len ? QByteArray(event.name) : QByteArray();
        for (const Watch& watch : folder)
            if (event.mask & watch.mask) watch.changed(name);
    }

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QHash<int, QList<Watch>> watches_;
};

}  // namespace

std::unique_ptr<FileWatch> makeFileWatch() {
    return std::make_unique<InotifyFileWatch>();
}

}  // namespace ostrel
