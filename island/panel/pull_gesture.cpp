// Pulls and pushes of the island: distances while dragging, decisions at release.
#include "island/panel/pull_gesture.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "island/blocks/island_shape.h"
#include "island/core/log.h"
#include "island/model/island.h"
#include "island/model/start_values.h"

namespace ostrel {

namespace {

// Also subtracted from the travel, so a distance starts from 0 instead of jumping to 10: dy = 60
// gives 50.
constexpr double deadZone = 10;

void tap(Island& m) {
    m.effects().playSound(QStringLiteral("tap"), 0, 1);
}
void closeSound(Island& m) {
    m.effects().playSound(QStringLiteral("close"), 0, 0.6);
}

// True on the one move that reaches the threshold from below: 90 to 100 against 100 is, 100 to 130
// is not. Falling back is silent, and a second climb counts again.
bool crossed(double before, double after, double threshold) {
    return before < threshold && after >= threshold;
}

// Open panels that an upward push hides. The banner is left out: its own drag takes upward moves.
bool hidesOnPush(Mode mode) {
    switch (mode) {
        case Mode::notes:
        case Mode::np:
        case Mode::shot:
        case Mode::toast:
        case Mode::callOpen:
        case Mode::hud:
        case Mode::charge:
        case Mode::pods:
        case Mode::glance:
        case Mode::shelf:
        case Mode::drop:
        case Mode::liveOpen:
            return true;
        default:
            return false;
    }
}

// drop is in hidesOnPush as well: pullChanged tests the push first, so a drop panel can be pushed
// away but not pulled.
bool noPull(Mode mode) {
    return mode == Mode::note || mode == Mode::ringing || mode == Mode::intro || mode == Mode::setup ||
           mode == Mode::drop;
}

}  // namespace

// translation is measured from the start of the drag, so a distance is set anew on each move, not
// added up. Once a distance is above zero its branch goes on following dy without the direction
// test, until it is back at 0 and another may start.
void pullChanged(Island& m, Mode mode, QPointF translation) {
    const double dx = translation.x(), dy = translation.y();
    const double down = std::max(dy - deadZone, 0.0);
    const double up = std::max(-deadZone - dy, 0.0);
    // The move must be clearly vertical: dx = 50 and dy = 60 gives 70 against 60 and starts
    // nothing.
    const bool startsDown = dy > deadZone && 1.4 * std::abs(dx) < dy;
    const bool startsUp = dy < -deadZone && 1.4 * std::abs(dx) < -dy;

    if (m.hideLift > 0) {
        m.hideLift = up;
        return;
    }
    if (hidesOnPush(mode) && m.notesPull == 0 && !m.typing && startsUp) {
        m.hideLift = up;
        return;
    }
    if (noPull(mode)) return;
    if (mode == Mode::notes) {
        if (m.typing) return;
        if (m.notesPull > 0 || startsDown) {
            m.notesPull = down;
            m.armSearch(m.notesPull >= Island::listSearch);
        }
        return;
    }
    if (mode == Mode::search) {
        if (m.searchLift > 0 || (m.searchPull == 0 && startsUp)) {
            const double before = m.searchLift;
            m.searchLift = up;
            // One large move can cross both marks and then plays two taps.
            if (crossed(before, up, Island::backToNotes)) tap(m);
            if (crossed(before, up, Island::hideFromSearch)) tap(m);
            return;
        }
        // While typing, such moves leave searchPull as it was instead of setting it to 0.
        if (m.typing && dy <= deadZone) return;
        if (m.searchPull > 0 || startsDown) {
            const double before = m.searchPull;
            m.searchPull = down;
            if (crossed(before, down, Island::backToNotes)) tap(m);
        }
        return;
    }
    if (tracing) logLine(QStringLiteral("drag %1 dy=%2").arg(modeName(mode)).arg(dy));
    if (m.pull > 0 || startsDown) {
        const double before = m.pull;
        m.pull = down;
        if (crossed(before, down, Island::pullNotes)) tap(m);
        m.armSearch(m.pull >= Island::pullSearch);
    }
}

void pullEnded(Island& m, QPointF predictedEnd) {
    const double predicted = predictedEnd.y();
    // Read before the next line clears it; afterwards it would tell nothing about the hold.
    const bool armed = m.searchArmed;
    m.armSearch(false);

    if (m.hideLift > 0) {
        // 40 is counted after the dead zone, so a slow push needs more than 50 points; a short
        // flick passes on its predicted end.
        if (m.hideLift > 40 || predicted < -110) {
            closeSound(m);
            kit::withAnimation(closeSpring, [&] {
                m.hideAll();
                m.hideLift = 0;
            });
        } else {
            kit::withAnimation(defaultSpring, [&] { m.hideLift = 0; });
        }
        return;
    }
    if (m.searchPull > 0 || m.searchLift > 0) {
        if (m.searchLift >= Island::hideFromSearch || predicted < -390) {
            closeSound(m);
            kit::withAnimation(closeSpring, [&] {
                m.searchLift = 0;
                m.searchPull = 0;
                m.closeSearch();
            });
            return;
        }
        // Taken before the block below sets both to 0. Either direction leads back to the notes.
        const double d = std::max<double>(m.searchPull, m.searchLift);
        kit::withAnimation(defaultSpring, [&] {
            m.searchPull = 0;
            m.searchLift = 0;
        });
        if (d >= Island::backToNotes) {
            m.closeSearch();
            m.openNotes();
        }
        return;
    }
    if (m.notesPull > 0) {
        if (armed && m.notesPull >= Island::listSearch) {
            kit::withoutAnimation([&] { m.notesPull = 0; });
            m.openSearch();
        } else {
            kit::withAnimation(defaultSpring, [&] { m.notesPull = 0; });
        }
        return;
    }
    // A pull that is far enough but released before arming falls through to the notes branch.
    if (armed && m.pull >= Island::pullSearch) {
        kit::withoutAnimation([&] { m.pull = 0; });
        m.openSearch();
    } else if (m.pull >= Island::pullNotes) {
        kit::withoutAnimation([&] { m.pull = 0; });
        m.openNotes();
    } else if (m.pull > 0) {
        // A click without a pull reaches none of these branches and changes no distance.
        kit::withAnimation(defaultSpring, [&] { m.pull = 0; });
    }
}

kit::DragGesture PullGesture(Island& m, Mode mode) {
    // The closures may outlive the model; the QPointer then turns null and they do nothing. mode
    // stays that of the render that built the gesture.
    QPointer<Island> model(&m);
    kit::DragGesture g;
    g.minimumDistance = 0;
    g.space = kit::CoordinateSpace::global;
    g.onChanged = [model, mode](const kit::DragValue& v) {
        if (model) pullChanged(*model, mode, v.translation);
    };
    g.onEnded = [model](const kit::DragValue& v) {
        if (model) pullEnded(*model, v.predictedEndTranslation);
    };
    return g;
}

}  // namespace ostrel
