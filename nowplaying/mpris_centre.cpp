// The now-playing centre on Linux: one media player object on the session bus, as desktop controls expect it.
#include "nowplaying/mpris_centre.h"

#include <QDBusMessage>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "dbus/org_freedesktop_dbus_properties.h"
#include "dbus/org_mpris_mediaplayer2.h"
#include "mpris_adaptor.h"

namespace {

// Keeps the current track, its state and its position, and serves them as properties of one bus
// object. Changes enter through setItem, clearItem and setState, which send a signal only where a
// value really changed, except that a known position is announced with every setItem. The position
// is not ticked by a timer but worked out on each read from the last stored value and the clock.
// Commands go the other way, through deliver to the registered handler. All of this works without
// a bus too, just without the property signals.
const QString kPlayerInterface =
    QString::fromLatin1(OrgMprisMediaPlayer2PlayerInterface::staticInterfaceName());

// Rounds to the nearest microsecond, so 200.5 seconds become 200500000. The product must fit into
// 64 bits.
std::int64_t micros(double seconds) {
    return std::llround(seconds * 1e6);
}

QString statusName(PlaybackState state) {
    switch (state) {
        case PlaybackState::playing:
            return QStringLiteral("Playing");
        case PlaybackState::paused:
            return QStringLiteral("Paused");
        case PlaybackState::stopped:
            return QStringLiteral("Stopped");
    }
    // Reached only by a value outside the enumeration. With no default label, compilers can warn
    // when a new state is left out above.
    return {};
}

}  // namespace

MprisCentre::MprisCentre(Clock clock) : clock_(std::move(clock)) {
    // The adaptors are children of this object, which the bus then serves under both interfaces.
    new MediaPlayer2Adaptor(this);
    new PlayerAdaptor(this);
}

// The steady clock does not jump when the system time is set. Its starting point is arbitrary, so
// only differences between two readings mean anything.
std::int64_t MprisCentre::steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The object is registered before the name, so that a client that sees the name appear finds the
// player already there. The reason is written on every failure and must not be null.
bool MprisCentre::publish(QDBusConnection bus, QString* reason) {
    if (!bus.isConnected()) {
        *reason = QStringLiteral("no session bus");
        return false;
    }
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this)) {
        *reason = QStringLiteral("the player object could not be registered");
        return false;
    }
    if (!bus.registerService(QString::fromLatin1(kBusName))) {
        *reason = QStringLiteral("the bus name %1 is taken").arg(QString::fromLatin1(kBusName));
        // Undoes the first step, so that a failed publish leaves no object behind on the
        // connection.
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        return false;
    }
    // Set only after both steps succeeded; until then announce sends nothing.
    bus_ = bus;
    return true;
}

void MprisCentre::setItem(const NowPlayingItem& item) {
    // Compares with the stored metadata, so after clearItem the same song counts as a new track.
    // Duration and position are left out on purpose of the comparison: new times for the same song
    // keep its id.
    const bool sameTrack =
        !metadata_.isEmpty() && metadata_.value(QStringLiteral("xesam:title")).toString() == item.title &&
        metadata_.value(QStringLiteral("xesam:artist")).toStringList() == QStringList{item.artist} &&
        metadata_.value(QStringLiteral("xesam:album")).toString() == item.album;
    if (!sameTrack) ++tracks_;

    QVariantMap metadata;
    // The id comes from our own counter so that no phone text ever becomes an object path.
    metadata.insert(
        QStringLiteral("mpris:trackid"),
        QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/ostrel/nowplaying/track/%1").arg(tracks_))));
    metadata.insert(QStringLiteral("xesam:title"), item.title);
    metadata.insert(QStringLiteral("xesam:artist"), QStringList{item.artist});
    metadata.insert(QStringLiteral("xesam:album"), item.album);
    if (item.duration) {
        lengthMicros_ = micros(*item.duration);
        // A position outside the track is pulled to its nearest end: 75 seconds in a track of 60
        // are stored as 60000000, and -3 as 0.
        positionMicros_ = std::clamp<std::int64_t>(micros(item.position), 0, *lengthMicros_);
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(*lengthMicros_));
    } else {
        lengthMicros_.reset();
        positionMicros_ = 0;
    }
    // Stamped even if the metadata stays the same, since the position just stored counts from this
    // moment.
    positionSetAt_ = clock_();

    // The map holds no position, so a line that only moves the position skips this signal and
    // sends just Seeked.
    if (metadata != metadata_) {
        metadata_ = metadata;
        announce({{QStringLiteral("Metadata"), metadata_}});
    }
    // MPRIS clients advance the position by themselves and learn of jumps from this signal, not
    // from PropertiesChanged.
    if (lengthMicros_) emit Seeked(positionMicros_);
}

// Leaves the state as it is; Publisher sets it to stopped right after. With no item shown, nothing
// is announced.
void MprisCentre::clearItem() {
    lengthMicros_.reset();
    positionMicros_ = 0;
    if (metadata_.isEmpty()) return;
    metadata_.clear();
    announce({{QStringLiteral("Metadata"), metadata_}});
}

void MprisCentre::setState(PlaybackState state) {
    if (state == state_) return;
    // Freeze or restart the running position at the moment the state changes.
    positionMicros_ = position();
    // The order matters: position() above still needs the old state and the old stamp. A track set
    // at 10 seconds and paused after 2 seconds of play stores 12; had the state changed first, it
    // would store 10.
    positionSetAt_ = clock_();
    state_ = state;
    announce({{QStringLiteral("PlaybackStatus"), playbackStatus()}});
}

QString MprisCentre::playbackStatus() const {
    return statusName(state_);
}

// Without a known length there is nothing to limit the position, so it reads 0. Otherwise elapsed
// time is added only while playing, and the result stops at the length if no new line arrives.
qlonglong MprisCentre::position() const {
    if (!lengthMicros_) return 0;
    std::int64_t position = positionMicros_;
    if (state_ == PlaybackState::playing) position += clock_() - positionSetAt_;
    return std::clamp<std::int64_t>(position, 0, *lengthMicros_);
}

void MprisCentre::deliver(RemoteCommand command) {
    // The handler is empty until someone registers one, and calling an empty std::function would
    // throw.
    if (onCommand_) onCommand_(command);
}

// The signal names the player interface, to which the changed properties belong. Its last argument
// lists properties that changed without their value being sent, and here it is empty.
void MprisCentre::announce(const QVariantMap& changed) {
    if (!bus_) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath),
        QString::fromLatin1(OrgFreedesktopDBusPropertiesInterface::staticInterfaceName()),
        QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    bus_->send(signal);
}
