// The fallback once a second: the running players asked directly on the queue, the best answer published.
#include <QPointer>

#include "island/core/main_queue.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/services/mac_media.h"
#include "island/services/media_artwork.h"

namespace ostrel {

// Asks the running players for their current item while the reader is not serving. The list of
// running players is made in poll, the asking and any artwork decoding happen on q_, and the
// answer is posted back to publish. The reader may have taken over in between, so publish tests
// the same condition again. The item's key links the steps: a key that has not changed skips the
// decoding, and publish then reuses the picture the model holds.
void MacMedia::poll() {
    if (live_ && sys_) return;  // the reader serves
    QList<App> running;
    for (const App& app : apps())
        if (players_->running(app.busName)) running << app;
    if (!running.isEmpty()) {
        // lastKey_ is copied so that the queue does not read the member, and the QPointer turns
        // null if this object is destroyed before the answer comes back.
        q_->async([players = players_.get(), running, lastKey = lastKey_, self = QPointer(this)] {
            Answer answer = askPlayers(*players, running, lastKey);
            post([self, answer = std::move(answer)] {
                if (self) self->publish(answer);
            });
        });
        return;
    }
    // No player runs and no item is shown, so there is nothing to clear.
    if (!m_.macNP) return;
    post([self = QPointer(this)] {
        if (!self) return;
        // Item and artwork are cleared in the same transaction, so one does not linger without the
        // other.
        kit::withAnimation(defaultSpring, [&] {
            self->showingSys_ = false;
            self->m_.macNP = std::nullopt;
            self->m_.art = std::nullopt;
        });
    });
}

// On the queue. The first player that answers wins, unless a later one plays while it does not.
MacMedia::Answer MacMedia::askPlayers(DirectPlayers& players, const QList<App>& running,
                                      const QString& lastKey) {
    Answer best;
    for (const App& app : running) {
        const std::optional<PlayerReport> report = players.ask(app.busName);
        // If this skips every player, the answer has no app and publish passes on an empty item.
        if (!report || report->status == QLatin1String("Stopped")) continue;
        const bool plays = report->status == QLatin1String("Playing");
        // With a paused player first and a playing one second, the second replaces it. With two
        // playing or two paused, the earlier in the list stays.
        if (!best.app || (plays && best.report.status != QLatin1String("Playing"))) {
            best.app = app;
            best.report = *report;
        }
    }
    if (!best.app) return best;
    best.key = best.app->name + best.report.title + best.report.artist;
    if (best.key != lastKey) best.image = artOfAddress(best.report.artUrl);  // one read per change of item
    return best;
}

void MacMedia::publish(const Answer& answer) {
    if (live_ && sys_) return;  // the reader took over meanwhile
    std::optional<NowPlayingInfo> item;
    if (answer.app) {
        item.emplace();
        item->title = answer.report.title;
        item->artist = answer.report.artist;
        item->playing = answer.report.status == QLatin1String("Playing");
        item->source = QStringLiteral("mac");
        item->app = answer.app->name;
        item->pos = answer.report.position;
        item->dur = answer.report.length;
        // The time of publishing, stored beside the position the player reported a little earlier
        // on the queue.
        item->at = timeSource().wallTime();
        item->pkg = answer.app->id;
    }
    std::optional<QImage> image = answer.image;
    // askPlayers leaves the image out when the key was the last one, so the current artwork is
    // kept. For a new key without a picture it stays empty, and the old cover is not carried over.
    if (!image && answer.key == lastKey_) image = m_.art.get();
    show(item, image, false);
}

}  // namespace ostrel
