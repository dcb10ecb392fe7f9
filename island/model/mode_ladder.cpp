// The display mode ladder and the island's size per mode.
#include <algorithm>
#include <cmath>

#include "island/model/island.h"

namespace ostrel {

using M = Island::Mode;

// Decides which face the island shows and how large it is. mode() is a ladder of early returns
// over the published fields, so the order of its lines is the priority. size() starts from the
// fixed table in rawSize(), replaces the height of fitted modes by their measured content, and
// then applies pull stretch and lift. Nothing is cached: a changed field shows up at the next
// read. The curve helpers turn raw pull distances into damped ones.
const QSet<M>& Island::fitted() {
    static const QSet<M> modes{M::notes,    M::np,    M::note,  M::shot, M::toast,  M::ringing, M::callOpen,
                               M::liveOpen, M::intro, M::setup, M::pods, M::glance, M::shelf,   M::search};
    return modes;
}

M Island::mode() const {
    if (intro) return M::intro;
    // Setup gives way in one case only: on the "access" step, once trusted, while a hud is up. The
    // ladder then goes on, so an open search or a notification still comes before that hud.
    if (setup && !(setup->step == QLatin1String("access") && setupTrusted && hud)) return M::setup;
    if (searchOpen) return M::search;
    if (notesOpen) return M::notes;
    if (dragOver) return M::drop;
    if (call->state == QLatin1String("ringing")) return M::ringing;
    if (note) return M::note;
    // Pulls of 2 or less do not count, so a slight movement leaves the mode as it is.
    if (pull > 2) return M::pulling;
    if (shotAsk) return M::shot;
    if (pods) return M::pods;
    if (toast) return M::toast;
    if (hud) return M::hud;
    if (charging) return M::charge;
    const Kind first = lead();
    using C = SatKind::Case;
    // A leading call returns here either way, so the flash and the shelf below never cover it.
    if (first && first->kind == C::call) return hover ? M::callOpen : M::callCompact;
    // A flash opens the live card without hover and even over a transfer, but only while there is
    // a live activity to show.
    if (liveFlash && !lives->isEmpty()) return M::liveOpen;
    if (first && first->kind == C::transfer) return M::transfer;
    // With files on the shelf, hover opens the shelf rather than the music or live card.
    if (hover && !shelf->isEmpty()) return M::shelf;
    if (!first) return hover ? M::glance : M::idle;
    if (first->kind == C::music) return hover ? M::np : M::music;
    return hover ? M::liveOpen : M::live;
}

// Counts the pull in steps of 27: 108 gives 4 and 270 gives 10. Past 10 it grows by a logarithm,
// so 540 gives about 11.4, not 20. Both parts meet at 10, so nothing jumps.
double Island::pullK() const {
    const double k = pull / 27;
    return k > 10 ? 10 + 0.6 * std::log(k - 10 + 1) : k;
}

int Island::pullStep() const {
    const double k = pullK();
    // Distance alone is not enough for search; a pull of 270 that is not armed stays at step 1.
    if (k >= 10 && searchArmed) return 2;
    return k >= 4 ? 1 : 0;
}

double Island::notesStretch() const {
    const double p = notesPull;
    // Both branches give 68 at 170. Beyond that the log slows the growth: 200 gives about 77.7.
    return p <= 170 ? p * 0.4 : 68 + 14 * std::log((p - 170) / 30 + 1);
}

double Island::noteStretch() const {
    const double p = notePull;
    // An upward pull gives a negative stretch, so callers must allow for a shrinking card.
    if (p < 0) return p * 0.8;
    return p <= 60 ? p * 0.7 : 42 + 22 * std::log((p - 60) / 40 + 1);
}

double Island::answerHeight() const {
    const std::optional<Answer> a = answer();
    if (!a) return 0;
    switch (a->kind) {
        case Answer::Kind::photos:
            return 258;
        case Answer::Kind::person:
            return 128;
        case Answer::Kind::battery:
            return 118;
        case Answer::Kind::find:
            return 110;
    }
    return 0;
}

double Island::searchHeight() const {
    const double top = hasNotch ? notchH + 46 : 64.5;
    const qsizetype rows = results().size();
    // The 30 is added once and only when there are rows. With a notch 32 high, three rows and no
    // answer this is 78 + 150 + 16 = 244; without rows it is 94.
    return top + answerHeight() + (rows > 0 ? 40.0 * double(rows) + 30 : 0) + 16;
}

QSizeF Island::rawSize(M m) const {
    const double b = restH();
    const double w = notchW;
    // Compact faces: beside the notch, or a fixed pill width without one.
    auto compact = [&](double beside, double pill) { return QSizeF(hasNotch ? w + beside : pill, b); };
    switch (m) {
        case M::idle:
            if (setupSwell) return {hasNotch ? w + 70 : 179, b + 12};
            if (hasNotch) return {w, b};
            // Switching the pill off gives it no height but keeps its width. This matters only
            // without a notch, which returns above.
            return {pillIdleW, showPill ? 39.5 : 0};
        case M::pulling: {
            const double p = pull;
            // The p / 24 factor fades the fixed 28 in from zero, so the height does not jump when
            // the pull starts. With a notch of 186 by 32, a pull of 108 gives 286 by 104. The
            // height stops growing at a pullK() of 10.
            return {w + std::min(p / 108, 1.0) * 100,
                    b + std::min(p / 24, 1.0) * (std::min(pullK(), 10.0) * 11 + 28)};
        }
        case M::notes:
            return {460, b + 200};
        case M::np:
            return {480, b + 150};
        case M::note:
            return {440, b + (note && note->reply ? 124 : 80)};
        case M::shot:
            return {420, b + 96};
        case M::toast:
            return {400, b + 68};
        case M::ringing:
            return {450, b + 88};
        case M::callCompact:
            return compact(190, 236);
        case M::callOpen:
            return {470, b + 82};
        case M::transfer:
            return compact(200, 236);
        case M::search:
            return {620, searchHeight()};
        case M::intro:
            return upgradeFrom ? QSizeF(540, b + 172) : QSizeF(460, b + 150);
        case M::setup:
            return {effects_->setupCardWidth(setup, setupAsked && !setupTrusted), b + 220};
        case M::music:
            return compact(110, 170);
        case M::hud:
            return compact(240, 236);
        case M::charge:
            return compact(210, 246);
        case M::pods:
            return {440, b + 108};
        case M::glance:
            return {440, b + 84};
        case M::shelf:
            return {540, b + 132};
        case M::drop:
            return {560, b + 128};
        case M::live:
            return compact(200, 256);
        case M::liveOpen:
            return {470, b + 130};
    }
    return {w, b};
}

QSizeF Island::size(M m) const {
    const QSizeF base = rawSize(m);
    double width = base.width();
    double height = base.height();
    // A positive noteHold fixes the height and skips both the measured height and the stretch.
    if (m == M::note && noteHold > 0) {
        height = noteHold;
    } else if (fitted().contains(m) && measured->contains(m)) {
        // A measurement that is too small still leaves 40 below the resting height. Fitted modes
        // not measured yet keep the table height.
        double f = std::max(measured->value(m), restH() + 40);
        if (m == M::search) {
            f += std::min(searchPull * 0.45, 60.0);
        } else if (m == M::notes) {
            f += notesStretch();
        } else if (m == M::note) {
            // An upward pull on a closed note is left out here because it is handled as lift
            // below; counting both would shrink the card twice.
            if (noteOpen || notePull > 0) f += noteStretch();
            if (noteOpen && noteClosedH > 0) f = std::max(f, noteClosedH);  // never shorter once opened
        }
        height = std::max(f, restH());
    }

    double lift = 0;
    if (m == M::note) {
        if (!noteOpen && notePull < 0) lift = notePull * -0.8;
    } else if (m == M::search) {
        const double s = searchLift;
        // Lift follows at half speed up to 110, then at 1.4: 110 gives 55 on both branches and 160
        // gives 125.
        lift = s <= 110 ? s * 0.5 : (s - 110) * 1.4 + 55;
    }
    if (m != M::idle) lift += hideLift * 0.9;
    if (lift > 0) {
        // Shrink toward the closed island: height one-for-one, width faster near the end.
        const double floorH = restH();
        const double floorW = hasNotch ? notchW : pillIdleW;
        const double lifted = std::max(height - lift, floorH);
        // r is the share of the extra height that is left. The test avoids dividing by almost
        // nothing when the card is already at its floor, and r = 0 then gives the floor width.
        const double r = height > floorH + 1 ? (lifted - floorH) / (height - floorH) : 0;
        // For 460 by 232 over a floor of 186 by 32, a lift of 100 leaves height 132 and r = 0.5;
        // the power makes that about 0.39, so the width is about 293. The inner max keeps a face
        // narrower than the floor from giving a negative share.
        width = floorW + std::pow(r, 1.35) * std::max(width - floorW, 0.0);
        height = lifted;
    }
    return {width, height};
}

}  // namespace ostrel
