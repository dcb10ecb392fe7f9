// Browser items' web-site labels: looked up in the browser's window titles on the queue, handed back to
// the cache and, while the item is still the one shown, to the item itself.
#include <QPointer>

#include "island/core/main_queue.h"
#include "island/model/island.h"
#include "island/services/mac_media.h"
#include "island/services/site_label.h"

namespace ostrel {

namespace {
constexpr double windowDeadline = 0.4;  // seconds the window system may take to answer
}

void MacMedia::askSite(const QString& key, const QString& app, const QString& appName, const QString& title,
                       qint64 pid) {
    q_->async([titles = titles_.get(), key, app, appName, title, pid, self = QPointer(this)] {
        const QString label = siteLabel(titles->of(pid, app, windowDeadline), title, appName);
        post([self, key, label, title] {
            if (self) self->siteFound(key, label, title);
        });
    });
}

void MacMedia::siteFound(const QString& key, const QString& label, const QString& title) {
    if (key != siteKey_ || label.isEmpty()) return;
    site_ = label;
    if (m_.macNP && showingSys_ && m_.macNP->title == title)
        m_.macNP.edit([&](std::optional<NowPlayingInfo>& item) { item->site = label; });
}

}  // namespace ostrel
