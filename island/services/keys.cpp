// Key presses turned into level steps, HUD indications and the tap sound.
#include "island/services/keys.h"

#include <cmath>

#include "island/core/log.h"
#include "island/core/main_queue.h"
#include "island/model/island.h"
#include "island/model/timing.h"
#include "island/services/levels.h"

namespace ostrel {

namespace {

// Waits until input is trusted, grabs the keys, and posts each press to the main queue, where
// pressed() passes it to volume, brightness or keyboard. A level step there starts from base(),
// sets the new level, remembers it as the aim and shows the HUD. The aim lets quick presses add up
// even when a device still reports its older level. Brightness and keyboard light are read once
// more by settle(), which corrects the HUD.
QString yesNo(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

const QString volumeKind = QStringLiteral("volume");

}  // namespace

Keys::Keys(Island& model, Vol& vol, Bright& bright, KbdBright& kbd, MediaKeys& tap,
           std::function<bool()> trusted)
    : model_(model), vol_(vol), bright_(bright), kbd_(kbd), tap_(tap), trusted_(std::move(trusted)) {}

void Keys::start() {
    const bool trusted = trusted_();
    logLine(QStringLiteral("accessibility trusted at start: ") + yesNo(trusted));
    if (trusted) return install();
    trustCheck_ = timeSource().every(4.0, [this] {
        if (!trusted_()) return;
        // Ends the check whatever install() does next, so a refused grab is not tried again every
        // 4 s.
        trustCheck_.cancel();
        logLine(QStringLiteral("accessibility granted"));
        install();
    });
}

void Keys::install() {
    if (installed_) return;
    const bool brightness = bright_.works();
    const bool keyboard = kbd_.works();
    // The handling is left to the main queue: the tap only tells which key it was.
    tap_.onKeyDown = [this](int code, bool fine) { post([this, code, fine] { pressed(code, fine); }); };
    if (!tap_.grab(brightness, keyboard)) {
        logLine(QStringLiteral("key tap could not be created"));
        return;
    }
    installed_ = true;
    logLine(QStringLiteral("key tap installed (volume settable: %1, brightness: %2, keyboard: %3)")
            .arg(yesNo(vol_.settable()), yesNo(brightness), yesNo(keyboard)));
}

void Keys::pressed(int code, bool fine) {
    if (code == soundUp || code == soundDown || code == mute) return volume(code, fine);
    if (code == brightUp || code == brightDown) return brightness(code == brightUp, fine);
    keyboard(code, fine);
}

// At 16 steps, 0.3 gives 4.8 and snaps to 5, so up returns 6/16 = 0.375 and down 4/16 = 0.25. Down
// from 0 would be negative and returns 0.
float Keys::step(float x, bool up, bool fine) {
    const float steps = fine ? 64 : 16;
    const long n = std::lround(x * steps);  // halves away from zero
    const float v = float(up ? n + 1 : n - 1) / steps;
    if (v < 0.5f / steps) return 0;
    return std::min(v, 1.0f);
}

// With a device still reporting 0.5, two quick presses up aim at 0.5625 and then 0.625.
float Keys::base(const std::optional<Aim>& aim, float live) const {
    if (aim && timeSource().monotonic() - aim->at < 1.2) return aim->v;
    return live;
}

void Keys::volume(int code, bool fine) {
    if (!vol_.settable()) return model_.showHud(QStringLiteral("fixed"), 1, false);
    const bool muted = vol_.muted();
    if (code == mute) {
        vol_.setMuted(!muted);
        // Lifting the mute at volume zero would still be silent, so the level goes to one coarse
        // step, 1/16.
        if (muted && vol_.get() < 0.001f) vol_.set(0.0625f);
        volAim.reset();
        // The real volume, even while muted.
        model_.showHud(volumeKind, vol_.get(), vol_.muted());
        return;
    }
    float level;
    // Up from mute ignores the level kept underneath: with 0.8 muted, a coarse press sets 1/16,
    // not 14/16.
    if (code == soundUp && muted)
        level = fine ? 1.0f / 64 : 1.0f / 16;
    else
        level = step(base(volAim, vol_.get()), code == soundUp, fine);
    // Set before the mute is lifted below, so that the sound does not return at the old level.
    vol_.set(level);
    if (level == 0 && !muted) vol_.setMuted(true);
    if (level > 0 && muted) vol_.setMuted(false);
    volAim = Aim{level, timeSource().monotonic()};
    const bool mutedNow = vol_.muted();
    model_.showHud(volumeKind, mutedNow ? 0 : vol_.get(), mutedNow);
    if (!fine && !mutedNow) model_.effects().playSound(QStringLiteral("tap"), 0, 1);
}

void Keys::brightness(bool up, bool fine) {
    const float level = step(base(brightAim, bright_.get()), up, fine);
    bright_.set(level);
    brightAim = Aim{level, timeSource().monotonic()};
    model_.showHud(QStringLiteral("brightness"), level, false);
    settle(QStringLiteral("brightness"), [this] { return bright_.get(); });
}

void Keys::keyboard(int code, bool fine) {
    const float from = base(kbdAim, kbd_.get());
    float level;
    if (code == kbdToggle) {
        // Off from 0.4 keeps 0.4 in kbdBefore, and the next toggle starts from 0 and brings 0.4
        // back.
        if (from > 0) {
            kbdBefore = from;
            level = 0;
        } else {
            level = kbdBefore > 0 ? kbdBefore : 0.5f;
        }
    } else {
        level = step(from, code == kbdUp, fine);
    }
    kbd_.set(level);
    kbdAim = Aim{level, timeSource().monotonic()};
    model_.showHud(QStringLiteral("keyboard"), level, false);
    settle(QStringLiteral("keyboard"), [this] { return kbd_.get(); });
}

void Keys::settle(const QString& kind, std::function<float()> read) {
    later(model_, 0.6, [kind, read = std::move(read)](Island& m) {
        // Within the 0.6 s the HUD may have closed or moved on to another kind, and a late reading
        // must not bring this one back.
        if (!m.hud || m.hud->kind != kind) return;
        const float now = read();
        if (std::abs(double(now) - m.hud->value) > 0.02) m.showHud(kind, now, false);
    });
}

}  // namespace ostrel
