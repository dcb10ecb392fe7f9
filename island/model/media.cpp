// Which now-playing item the island shows, and its transport, seek, volume, output and player.
#include <QJsonObject>
#include <cmath>

#include "island/core/format.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/start_values.h"

namespace ostrel {

namespace {
// Picks one now-playing item from the phone's np and the Mac's macNP, and sends every media action
// to the side that item came from. Each action calls playing() first and does nothing when no item
// is shown. Mac items go through effects_, others over Wire. Toggle and seek also change the
// stored item at once, and toggle leaves a want that heldItem() uses to overrule older incoming
// states.
bool titled(const std::optional<NowPlayingInfo>& item) {
    return item && !item->title.isEmpty();
}
bool fromMac(const NowPlayingInfo& item) {
    return item.source == QLatin1String("mac");
}

// Desktop-entry ids we are willing to launch: letters, digits, ".", "-" and "_", not starting
// with a mark, so that the id can never read as an option or a path.
bool launchableId(const QString& id) {
    if (id.isEmpty() || !(id[0].isLetterOrNumber() && id[0].unicode() < 128)) return false;
    for (QChar c : id) {
        // isLetterOrNumber() also accepts letters such as "é", so the bound of 128 is what keeps
        // the id to ASCII.
        const bool plain = c.unicode() < 128 && (c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_');
        if (!plain) return false;
    }
    return true;
}
}  // namespace

// A source picked in npSource wins if its item has a title, even when paused. Otherwise a playing
// item beats a paused one, and the Mac beats the phone when both are equal.
std::optional<NowPlayingInfo> Island::playing() const {
    if (npSource.get() == QStringLiteral("fold") && titled(np)) return np;
    if (npSource.get() == QStringLiteral("mac") && titled(macNP)) return macNP;
    // Unlike the other steps this one asks for no title, so an untitled Mac item that plays still
    // hides a playing phone item.
    if (macNP && macNP->playing) return macNP;
    if (titled(np) && np->playing) return np;
    if (titled(macNP)) return macNP;
    if (titled(np)) return np;
    return std::nullopt;
}

// Falls back to foldArt when nothing is shown as well as for a phone item.
std::optional<QImage> Island::cover() const {
    const std::optional<NowPlayingInfo> p = playing();
    return p && fromMac(*p) ? art.get() : foldArt.get();
}

void Island::media(const QString& op) {
    const std::optional<NowPlayingInfo> p = playing();
    if (!p) return;
    QString word = op;
    if (op == QLatin1String("toggle")) {
        // Shown at once and held for 5 s against older incoming states.
        const double now = timeSource().wallTime();
        NowPlayingInfo w = *p;
        // pos is the position at time at, so a playing item must be moved on before at is reset.
        // With pos 30 stored 10 s ago the pause lands at 40; a paused item keeps its 30.
        if (p->playing) w.pos += now - p->at;
        w.at = now;
        w.playing = !w.playing;
        lastPlayed = now;
        // Set before the item is stored, with the same position and time, so that a late report of
        // the old state can be shown as w until the deadline.
        want = Want{w, now + 5};
        kit::withAnimation(defaultSpring, [&] {
            if (fromMac(*p))
                macNP = w;
            else
                np = w;
        });
        // The phone is told the wanted state, not "toggle", so the word matches what is already
        // shown. The Mac's player gets "toggle" itself.
        if (!fromMac(*p)) word = w.playing ? QStringLiteral("play") : QStringLiteral("pause");
    }
    if (fromMac(*p))
        effects_->macControl(word, p->app);
    else
        Wire::send(QJsonObject{{"e", "media"}, {"op", word}});
}

// Overrules only playing, pos and at; volume, output and the other fields come from the incoming
// item.
NowPlayingInfo Island::heldItem(const NowPlayingInfo& info) {
    if (!want) return info;
    const NowPlayingInfo& wanted = want->info;
    // An item of another source or title passes through unchanged and leaves the want in place for
    // the track it belongs to.
    if (wanted.source != info.source || wanted.title != info.title) return info;
    // The hold ends at the first agreeing state or once the deadline has passed, and from then on
    // incoming states are taken as they are.
    if (info.playing == wanted.playing || timeSource().wallTime() > want->until) {
        want.reset();
        return info;
    }
    NowPlayingInfo shown = info;
    shown.playing = wanted.playing;
    shown.pos = wanted.pos;
    shown.at = wanted.at;
    return shown;
}

void Island::seek(double seconds) {
    // Stops NaN and infinity before they reach the number conversion or the stored position.
    if (!std::isfinite(seconds)) return;
    const std::optional<NowPlayingInfo> p = playing();
    if (!p) return;
    const double now = timeSource().wallTime();
    auto moveTo = [&](NowPlayingInfo& item) {
        // pos and at must change together, since the running position is worked out from both.
        item.pos = seconds;
        item.at = now;
    };
    if (fromMac(*p)) {
        effects_->macSeek(seconds, p->app);
        if (macNP) macNP.edit([&](std::optional<NowPlayingInfo>& item) { moveTo(*item); });
    } else {
        Wire::send(QJsonObject{
            {"e", "media"}, {"op", "seek"}, {"ms", QString::number(saturatingInt(seconds * 1000))}});
        if (np) np.edit([&](std::optional<NowPlayingInfo>& item) { moveTo(*item); });
    }
}

void Island::setVolume(double v) {
    if (!std::isfinite(v)) return;
    const std::optional<NowPlayingInfo> p = playing();
    if (!p) return;
    if (fromMac(*p)) {
        effects_->setOutputVolume(float(v));
        return;
    }
    // The phone takes whole percent as text: 0.125 becomes 12.5 and is sent as "13". The stored
    // vol keeps the unrounded value.
    Wire::send(QJsonObject{
        {"e", "media"}, {"op", "vol"}, {"v", QString::number(saturatingInt(std::round(v * 100)))}});
    if (np) np.edit([&](std::optional<NowPlayingInfo>& item) { item->vol = v; });
}

double Island::volume() const {
    const std::optional<NowPlayingInfo> p = playing();
    if (!p) return 0;
    if (fromMac(*p)) return effects_->outputVolume();
    // A negative vol reads as 0.
    return std::max(p->vol, 0.0);
}

QString Island::outputName() const {
    const std::optional<NowPlayingInfo> p = playing();
    if (!p) return {};
    if (fromMac(*p)) return effects_->outputName();
    return p->out.isEmpty() ? QStringLiteral("Phone speaker") : p->out;
}

void Island::openPlayer() {
    const std::optional<NowPlayingInfo> p = playing();
    if (!p) return;
    if (!fromMac(*p)) {
        Wire::send(QJsonObject{{"e", "openApp"}});
        return;
    }
    const QString id = !p->pkg.isEmpty()                    ? p->pkg
                       : p->app == QLatin1String("Spotify") ? QStringLiteral("com.spotify.client")
                                                            : QStringLiteral("com.apple.Music");
    // A running player is only brought forward. Launching is the fallback, and only there must the
    // id pass launchableId().
    if (effects_->raisePlayer(id)) return;
    if (launchableId(id)) effects_->launchApp(id);
}

}  // namespace ostrel
