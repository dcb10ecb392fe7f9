// The reader's objects as the model's Mac item: liveness, artwork, the item itself, and its publication.
#include <QJsonValue>
#include <climits>
#include <cmath>

#include "island/core/log.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/platform/desktop_apps.h"
#include "island/services/app_of.h"
#include "island/services/mac_media.h"
#include "island/services/media_artwork.h"

namespace ostrel {

namespace {

// The reader's own field readers: text or "", and a finite number (booleans count) or 0.
QString text(const QJsonObject& d, const char* key) {
    const QJsonValue v = d.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

double number(const QJsonObject& d, const char* key) {
    const QJsonValue v = d.value(QLatin1String(key));
    if (v.isBool()) return v.toBool() ? 1 : 0;
    const double x = v.toDouble();
    return v.isDouble() && std::isfinite(x) ? x : 0;
}

// A process id in the integer range, else 0.
qint64 pidOf(double value) {
    // The range is checked before the cast, because casting a double too large for the integer is
    // undefined. 1e12 would fit a qint64 but lies above INT_MAX, so it gives 0; NaN fails both
    // comparisons and gives 0 too.
    return value >= INT_MIN && value <= INT_MAX ? qint64(value) : 0;
}

}  // namespace

// An object with an "ok" key is taken as a liveness answer and goes no further, whatever else it
// holds. Others are sorted by "e", and an unknown kind is dropped.
void MacMedia::heard(const QJsonObject& d) {
    if (d.contains(QLatin1String("ok"))) {
        const QJsonValue ok = d.value(QLatin1String("ok"));
        // The cast cuts fractions, so 1.5 counts as 1 while 2 does not. The text "1" fails the
        // type test, and that too ends liveness.
        live_ = (ok.isDouble() || ok.isBool()) && qint64(number(d, "ok")) == 1;
        if (live_) {
            fails_ = 0;
            logLine(QStringLiteral("media: reading the system's Now Playing"));
        }
        return;
    }
    const QString kind = text(d, "e");
    if (kind == QLatin1String("art"))
        heardArt(d);
    else if (kind == QLatin1String("np"))
        heardItem(d);
}

void MacMedia::heardArt(const QJsonObject& d) {
    const std::optional<QImage> image = artOfBase64(text(d, "b64"));
    if (!image) return;
    // Only the latest decoded picture is kept. Data that cannot be decoded has returned above,
    // leaving the former one in place.
    sysArt_ = Art{text(d, "id"), *image};
    // The np line naming this id normally follows and shows it; this covers an item already shown.
    if (showingSys_ && m_.macNP && !lastArtId_.isEmpty() && lastArtId_ == sysArt_->id)
        kit::withAnimation(kit::Animation::easeInOut(0.35), [&] { m_.art = sysArt_->img; });
}

void MacMedia::heardItem(const QJsonObject& d) {
    const QString title = text(d, "Title");
    const QString bundle = text(d, "bundle");
    // Nothing, or the phone's own music mirrored back to us: the players decide at once.
    if (title.isEmpty() || bundle == QLatin1String("ostrelnowplaying") ||
        text(d, "Album").startsWith(QLatin1String("On your Fold"))) {
        sys_.reset();
        poll();
        return;
    }
    const qint64 pid = pidOf(number(d, "pid"));
    const AppIdentity app = appOf(desktopApps(), bundle, text(d, "parent"), text(d, "name"), pid);

    const double rateValue = number(d, "PlaybackRate");
    const bool playing = d.value(QLatin1String("playing")).isBool()
                             ? d.value(QLatin1String("playing")).toBool()
                             : rateValue > 0;
    // Playing without a positive rate counts as normal speed, so the position below still moves
    // on.
    const double rate = rateValue > 0 ? rateValue : 1;
    const double ts = number(d, "Timestamp");
    const double now = timeSource().wallTime();
    const double elapsed = number(d, "ElapsedTime");
    double pos = elapsed < 0 ? 0 : elapsed;
    // The reported position is carried forward to now: 30 s elapsed, stamped 10 s ago at rate 2,
    // gives 30 + 2 * 10 = 50. A stamp in the future adds nothing, and a result below 0 becomes 0.
    if (ts > 0 && playing) pos = std::max(elapsed + rate * std::max(now - ts, 0.0), 0.0);

    NowPlayingInfo item;
    item.title = title;
    item.artist = text(d, "Artist");
    if (item.artist.isEmpty()) item.artist = text(d, "Album");
    item.playing = playing;
    item.source = QStringLiteral("mac");
    item.app = app.name;
    item.pos = pos;
    item.dur = number(d, "Duration");
    item.at = now;
    item.pkg = app.id;

    if (browsers().contains(app.id)) {
        // The separator keeps id and title apart, so "ab" + "c" and "a" + "bc" give different
        // keys.
        const QString key = app.id + QChar(0x0001) + title;
        if (key == siteKey_) {
            item.site = site_;
            if (item.site == item.artist) item.artist.clear();  // the site already says it
        } else {
            siteKey_ = key;
            // The old label goes together with the old key, or the next line would show the former
            // page's site beside this title.
            site_.clear();
            askSite(key, app.id, app.name, title, pid);  // the next line for this key finds the label
        }
    }

    sys_ = item;
    lastArtId_ = text(d, "artId");
    std::optional<QImage> art;
    if (!lastArtId_.isEmpty() && sysArt_ && sysArt_->id == lastArtId_) art = sysArt_->img;
    show(item, art, true);
}

void MacMedia::show(const std::optional<NowPlayingInfo>& info, const std::optional<QImage>& art,
                    bool fromSystem) {
    const std::optional<NowPlayingInfo> shown = info ? std::optional(m_.heldItem(*info)) : std::nullopt;
    const QString key = shown ? shown->app + shown->title + shown->artist : QString();
    // Compared before lastKey_ is overwritten. Position and play state are not in the key, so a
    // pause is still the same item.
    const bool same = key == lastKey_;
    lastKey_ = key;
    showingSys_ = fromSystem && shown;
    if (shown && shown->playing) m_.lastPlayed = timeSource().wallTime();

    const std::optional<NowPlayingInfo>& current = m_.macNP;
    // A mere position update is stored without animation; a new title, a play or pause, or an item
    // coming or going gets the spring.
    const bool quiet = (!current && !shown) || (current && shown && current->playing == shown->playing &&
                                                current->title == shown->title);
    if (quiet)
        m_.macNP = shown;
    else
        kit::withAnimation(defaultSpring, [&] { m_.macNP = shown; });

    if (fromSystem) {
        // The very image already shown is not stored again.
        const bool newImage = art && !(m_.art && m_.art->cacheKey() == art->cacheKey());
        // A changed item takes its artwork even when there is none, which removes the former
        // cover. The same item arriving without artwork keeps the cover it has.
        if (!same || newImage) kit::withAnimation(kit::Animation::easeInOut(0.35), [&] { m_.art = art; });
    } else if (!same) {
        m_.art = art;
    }
    // Comes last so that it also discards artwork passed in without an item.
    if (!shown) m_.art = std::nullopt;
}

}  // namespace ostrel
