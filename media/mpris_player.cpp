// A player is read in full on each refresh, so one that forgets a change signal is still right 2 s later.
#include "media/mpris_player.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <memory>

#include "dbus/bus.h"
#include "dbus/pending.h"
#include "dbus/values.h"
#include "media/bus_name.h"

namespace {

// Keeps a copy of one player's D-Bus properties, builds a NowPlayingItem from it and sends the
// player commands. Full reads and change signals both end in apply, which updates the stored
// fields and notes in reanchor_ that the position may have jumped. That note waits until a
// Position arrives and anchor_ takes it. item() makes no call and shows the last known state. load
// has to run for the process id, which refresh does not ask for.
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QString::fromLatin1(OrgMprisMediaPlayer2Interface::staticInterfaceName());
const QString kPlayer = QString::fromLatin1(OrgMprisMediaPlayer2PlayerInterface::staticInterfaceName());

double nowSeconds() {
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000;
}

// An empty or unknown status counts as Stopped.
PlaybackState stateOf(const QString& status) {
    if (status == "Playing") return PlaybackState::Playing;
    if (status == "Paused") return PlaybackState::Paused;
    return PlaybackState::Stopped;
}

// What tells one track from the next, for players that send no track id.
bool sameTrack(const QVariantMap& a, const QVariantMap& b) {
    // All three values must agree. A key missing on both sides compares equal, so players that
    // send only titles are told apart by title.
    for (const char* key : {"mpris:trackid", "xesam:url", "xesam:title"})
        if (a.value(key) != b.value(key)) return false;
    return true;
}

// MPRIS defines the artist as a list, so "A" and "B" become "A, B"; a player that sends plain text
// is read too.
QString artistOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ");
    return dbus::textOf(value);
}

}  // namespace

// The proxies are built from the members bus_ and busName_, because the parameters are already
// moved from. Those two members must therefore stay declared before the proxies.
MprisPlayer::MprisPlayer(QDBusConnection bus, QString busName, QObject* parent)
    : QObject(parent),
      bus_(std::move(bus)),
      busName_(std::move(busName)),
      properties_(busName_, kPath, bus_),
      player_(busName_, kPath, bus_) {
    properties_.setTimeout(kCallTimeoutMs);
    connect(&properties_, &OrgFreedesktopDBusPropertiesInterface::PropertiesChanged, this,
            &MprisPlayer::propertiesChanged);
    connect(&player_, &OrgMprisMediaPlayer2PlayerInterface::Seeked, this, &MprisPlayer::seeked);
}

void MprisPlayer::load(std::function<void()> loaded) {
    // The copies of answered share this count, so it runs 3, 2, 1, 0 in whatever order the answers
    // come, and loaded runs once, after the last.
    auto left = std::make_shared<int>(3);
    auto answered = [left, loaded = std::move(loaded)] {
        if (--*left == 0) loaded();
    };
    dbus::BusDaemon daemon(bus_);
    daemon.setTimeout(kCallTimeoutMs);
    dbus::whenAnswered(daemon.GetConnectionUnixProcessID(busName_), this,
                       [this, answered](const QDBusMessage& reply) {
                           // An error leaves pid_ as it was but still counts as an answer;
                           // otherwise loaded would never run.
                           if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                               pid_ = reply.arguments().first().value<uint>();
                           answered();
                       });
    getAll(kRoot, answered);
    getAll(kPlayer, answered);
}

void MprisPlayer::refresh(std::function<void()> done) {
    getAll(kPlayer, std::move(done));
}

void MprisPlayer::getAll(const QString& interface, std::function<void()> done) {
    dbus::whenAnswered(properties_.GetAll(interface), this,
                       [this, interface, done = std::move(done)](const QDBusMessage& reply) {
                           // An error reply keeps the last known values, and done runs either way,
                           // so a caller is not left waiting.
                           if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                               apply(interface, dbus::plainMap(reply.arguments().first()));
                           done();
                       });
}

// Accepts a full set or only the changed properties; a missing one keeps its stored value.
// Position must come last, because status, rate and metadata decide how it is anchored.
void MprisPlayer::apply(const QString& interface, const QVariantMap& properties) {
    if (interface == kRoot) {
        if (properties.contains("Identity")) identity_ = dbus::textOf(properties.value("Identity"));
        if (properties.contains("DesktopEntry"))
            desktopEntry_ = dbus::textOf(properties.value("DesktopEntry"));
        return;
    }
    if (interface != kPlayer) return;
    if (properties.contains("PlaybackStatus")) {
        const PlaybackState state = stateOf(dbus::textOf(properties.value("PlaybackStatus")));
        // Or-ing keeps a reason noted earlier, perhaps by seeked, that no Position has used up
        // yet.
        reanchor_ |= state != state_;
        state_ = state;
    }
    // A rate of zero or less is ignored and the last one kept; standing still is expressed through
    // the state instead.
    if (auto rate = dbus::numberOf(properties.value("Rate")); rate && *rate > 0) {
        reanchor_ |= *rate != rate_;
        rate_ = *rate;
    }
    if (properties.contains("Metadata")) applyMetadata(dbus::plainMap(properties.value("Metadata")));
    // MPRIS does not announce Position in change signals, so a reanchor_ set by one lasts until
    // the next full read. Positions are in microseconds: 75500000 becomes 75.5 seconds.
    if (auto position = dbus::numberOf(properties.value("Position"))) {
        const double rate = state_ == PlaybackState::Playing ? rate_ : 0;
        anchor_.follow(*position / 1e6, nowSeconds(), rate, reanchor_);
        reanchor_ = false;
    }
}

void MprisPlayer::applyMetadata(const QVariantMap& metadata) {
    // Leaving early spares reading and decoding the artwork again on each refresh of the same
    // track.
    if (metadata == metadata_) return;
    // The comparison needs the old metadata, so it must come before the assignment.
    reanchor_ |= !sameTrack(metadata, metadata_);
    metadata_ = metadata;
    art_ = readArtwork(dbus::textOf(metadata_.value("mpris:artUrl")));
}

void MprisPlayer::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated) {
    QVariantMap plain;
    for (auto it = changed.begin(); it != changed.end(); ++it)
        plain.insert(it.key(), dbus::plainValue(it.value()));
    apply(interface, plain);
    // Invalidated properties come by name without a value. They are read anew first, and onChange
    // waits for that answer so that it does not report old values.
    if (!invalidated.isEmpty()) {
        getAll(interface, [this] {
            if (onChange) onChange();
        });
    } else if (onChange) {
        onChange();
    }
}

// The signalled position is not used; the flag makes the next Position read start a new anchor.
void MprisPlayer::seeked(qlonglong) {
    reanchor_ = true;
    if (onChange) onChange();
}

NowPlayingItem MprisPlayer::item() const {
    NowPlayingItem item;
    const bool playing = state_ == PlaybackState::Playing;
    // Empty text leaves its key out of info.
    auto text = [&](const char* infoKey, const QString& value) {
        if (!value.isEmpty()) item.info.insert(infoKey, value);
    };
    text("Title", dbus::textOf(metadata_.value("xesam:title")));
    text("Artist", artistOf(metadata_.value("xesam:artist")));
    text("Album", dbus::textOf(metadata_.value("xesam:album")));
    if (auto length = dbus::numberOf(metadata_.value("mpris:length")); length && *length > 0)
        item.info.insert("Duration", *length / 1e6);
    // Until a first Position has arrived there is no anchor, and both keys are left out.
    if (anchor_.set()) {
        item.info.insert("ElapsedTime", anchor_.elapsed());
        item.info.insert("Timestamp", anchor_.at());
    }
    item.info.insert("PlaybackRate", playing ? rate_ : 0.0);
    item.playing = playing;
    item.pid = pid_;
    item.bundle = bundleOf(busName_);
    item.parent = desktopEntry_;
    item.name = identity_;
    item.art = art_.bytes;
    item.artMime = art_.mime;
    return item;
}

void MprisPlayer::send(Transport command) {
    using Player = OrgMprisMediaPlayer2PlayerInterface;
    // Indexed by the numeric value of Transport, so its enumerators must keep this order: play,
    // pause, toggle, next, previous. Change both together.
    static constexpr QDBusPendingReply<> (Player::*calls[])() = {
        &Player::Play, &Player::Pause, &Player::PlayPause, &Player::Next, &Player::Previous};
    const auto call = calls[static_cast<size_t>(command)];
    (player_.*call)();
}

void MprisPlayer::setPosition(double seconds) {
    // SetPosition needs the track id, by which the player can ignore a seek meant for a track that
    // has ended. Without an id, or with text that is no valid object path, the path is empty and
    // nothing is sent.
    const QDBusObjectPath track(dbus::textOf(metadata_.value("mpris:trackid")));
    if (track.path().isEmpty()) return;
    // Kept well inside the 64-bit microsecond range before the conversion.
    if (!std::isfinite(seconds)) return;
    // The upper bound gives 9.0e18 microseconds, below the 64-bit limit of about 9.22e18. A
    // position of -3 becomes 0.
    const double clamped = std::clamp(seconds, 0.0, 9.0e12);
    player_.SetPosition(track, qlonglong(std::llround(clamped * 1e6)));
}
