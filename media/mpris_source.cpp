// Players are found by name as they come and go; their signals are matched by that name, never by owner.
#include "media/mpris_source.h"

#include <QDBusMessage>

#include "dbus/pending.h"
#include "media/bus_name.h"

MprisSource::MprisSource(QDBusConnection bus) : bus_(std::move(bus)), daemon_(bus_) {
    daemon_.setTimeout(kCallTimeoutMs);
    connect(&daemon_, &OrgFreedesktopDBusInterface::NameOwnerChanged, this, &MprisSource::nameOwnerChanged);
    dbus::whenAnswered(daemon_.ListNames(), this, [this](const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            for (const QString& name : reply.arguments().first().toStringList())
                if (isPlayerName(name)) add(name);
        listed_ = true;
        readyWhenLoaded();
    });
}

void MprisSource::nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner) {
    if (!isPlayerName(name)) return;
    if (!oldOwner.isEmpty()) remove(name);
    if (!newOwner.isEmpty()) add(name);
}

void MprisSource::add(const QString& busName) {
    if (players_.count(busName)) return;
    auto* player = new MprisPlayer(bus_, busName);
    players_.emplace(busName, player);
    if (!ready_) loading_.insert(busName);
    // Until it has answered, a player's signals only update its state: its first report is complete.
    player->load([this, busName, player] {
        player->onChange = [this, busName, player] {
            choice_.report(busName, player->state());
            changed();
        };
        choice_.report(busName, player->state());
        // The players found at the start are in the first read; only later ones are news.
        const bool found = ready_;
        loading_.erase(busName);
        readyWhenLoaded();
        if (found) changed();
    });
}

void MprisSource::remove(const QString& busName) {
    if (!players_.erase(busName)) return;
    choice_.remove(busName);
    // A player that went while it loaded can no longer hold the first read back.
    loading_.erase(busName);
    readyWhenLoaded();
    changed();
}

void MprisSource::readyWhenLoaded() {
    if (ready_ || !listed_ || !loading_.empty()) return;
    ready_ = true;
    auto waiting = std::move(waiting_);
    for (auto& done : waiting) read(std::move(done));
}

void MprisSource::changed() {
    if (ready_ && onChange) onChange();
}

MprisPlayer* MprisSource::shown() {
    const QString name = choice_.shown();
    auto it = players_.find(name);
    return it == players_.end() ? nullptr : it->second.get();
}

void MprisSource::read(std::function<void(const NowPlayingItem&)> done) {
    if (!ready_) {
        waiting_.push_back(std::move(done));
        return;
    }
    MprisPlayer* player = shown();
    if (!player) {
        done({});
        return;
    }
    player->refresh([this, name = choice_.shown(), player, done = std::move(done)] {
        choice_.report(name, player->state());
        MprisPlayer* now = shown();
        done(now ? now->item() : NowPlayingItem{});
    });
}

void MprisSource::send(Transport command) {
    if (MprisPlayer* player = shown()) player->send(command);
}

void MprisSource::setElapsed(double seconds) {
    if (MprisPlayer* player = shown()) player->setPosition(seconds);
}

std::unique_ptr<NowPlayingSource> openNowPlayingSource() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return nullptr;
    return std::make_unique<MprisSource>(bus);
}
