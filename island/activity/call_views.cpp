// The call faces and the ring loop.
#include "island/activity/call_views.h"

#include <QJsonObject>
#include <QPointer>

#include "island/blocks/view_parts.h"
#include "island/core/format.h"
#include "island/core/theme.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/model/timing.h"

namespace ostrel {

using namespace kit;

namespace {

// Builds the faces of a phone call from the model's call and keeps the ring sounding while it
// rings. The faces only read the call: a button sends an event through callOp, and the look
// changes when the model's call does. When RingingView appears it calls ring, which starts
// ringStep unless this model's ring is already running; each step then schedules the next through
// the one RingLoop, until a step finds the call no longer ringing. CallCompact and CallOpen both
// draw their time with callClock, each passing its own look for the text.
constexpr double ringPeriod = 2.4;

// The one pending ring step of the process and the model it rings for.
struct RingLoop {
    // Clears itself when the Island is destroyed, so a later model at the same address is not
    // taken for the one already ringing.
    QPointer<Island> model;
    TimerHandle next;
};

RingLoop& ringLoop() {
    static RingLoop loop;
    return loop;
}

void ringStep(Island& m) {
    RingLoop& loop = ringLoop();
    // The state is looked at only when a step runs. After an answer the pending step still comes,
    // plays nothing and schedules nothing, which ends the loop.
    if (m.call->state != QLatin1String("ringing")) {
        loop.model = nullptr;
        return;
    }
    m.effects().playSound(QStringLiteral("ring"), 0.5, 1);
    loop.model = &m;
    loop.next = later(m, ringPeriod, ringStep);
}

// Every call button writes the same event with its own op; the phone answers with a new call state.
std::function<void()> callOp(const QString& op) {
    return [op] {
        Wire::send(QJsonObject{{QStringLiteral("e"), QStringLiteral("call")}, {QStringLiteral("op"), op}});
    };
}

View line(const QString& text, const Font& font, const Color& color = Color::white()) {
    return Text(text).font(font).foreground(color).lineLimit(1);
}

// A clock of the call's start that redraws every second; a wake rebuilds it.
View callClock(Island& m, const std::function<View(const QString&)>& look) {
    // Copied out so that the redraw closure holds the number and not the model.
    const double since = m.call->since;
    return TimelineView(Schedule::periodic(1),
                        [since, look](double now) { return look(runningClock(since, now)); })
        .id(qint64(m.wakeGen));
}

const Color plainButton = Color::white(1, 0.12);

}  // namespace

void RingingView::ring(Island& m) {
    if (shooting) return;
    const RingLoop& loop = ringLoop();
    // The face can appear again while its ring goes on, for example after another mode covered it.
    // Without this check that would sound a ring at once and start a second chain of steps.
    // Another model does not match and starts its own ring.
    if (loop.model == &m && loop.next.active()) return;
    ringStep(m);
}

RingingView::operator View() const {
    const CallInfo& call = m.call;
    const QString title = call.name.isEmpty() ? QStringLiteral("Unknown") : call.name;
    const View caller = ZStack({View(Pulse{Color::from(good)}), View(Avatar{call.name, 52})}).frame(56, 56);
    const View text =
        VStack({line(title, Font::system(17, Font::semibold)).tag("ringing.title"),
                line(QStringLiteral("Calling your phone"), Font::system(12), Color::white(1, 0.6))},
               2, HAlign::leading);
    // The closure takes the model's address, not this: the RingingView is a short-lived value that
    // may be gone when the face appears.
    Island* model = &m;
    return HStack({caller, text, Spacer(0),
                   View(Round{QStringLiteral("phone.down.fill"), Color::from(bad), Color::white(), 46,
                              callOp(QStringLiteral("decline"))})
                       .tag("ringing.decline"),
                   View(Round{QStringLiteral("phone.fill"), Color::from(good), Color::rgb(0.02, 0.16, 0.08),
                              46, callOp(QStringLiteral("answer"))})
                       .tag("ringing.answer")},
                  14, VAlign::center)
        .padding(horizontal, 20)
        .onAppear([model] { ring(*model); });
}

CallCompact::operator View() const {
    const CallInfo& call = m.call;
    const View clock = callClock(m, [](const QString& text) {
        return Text(text)
            .font(Font::system(12.5, Font::semibold).monoDigits())
            .foreground(Color::from(good))
            .lineLimit(1)
            .contentTransition(ContentTransition::numericUp)
            .animation(Animation::spring(0.4, 0.7), text)
            .tag("call.clock");
    });
    // A list, because the mute sign is there only while muted; it goes in first and so stands left
    // of the bars.
    std::vector<View> right;
    if (call.muted)
        right.push_back(Symbol(QStringLiteral("mic.slash.fill"))
                            .font(Font::system(10, Font::bold))
                            .foreground(Color::from(bad))
                            .tag("call.muted"));
    right.push_back(View(Bars{!call.muted, Color::from(good), 6}).tag("call.bars"));
    return Wings{m.wingGap(),
                 HStack({View(Avatar{call.name, 20}), clock}, 7, VAlign::center).tag("call.left"),
                 HStack(std::move(right), 6, VAlign::center).tag("call.right")};
}

CallOpen::operator View() const {
    const CallInfo& call = m.call;
    const QString title = call.name.isEmpty() ? QStringLiteral("Call") : call.name;
    const View clock = callClock(m, [](const QString& text) {
        return Text(text + QStringLiteral(" \u00B7 on your phone"))
            .font(Font::system(12).monoDigits())
            .foreground(Color::from(good))
            .lineLimit(1)
            .contentTransition(ContentTransition::numericUp)
            .tag("call.clock");
    });
    // Pressed, a toggle turns white with a black symbol; its look follows only what the phone reports.
    auto toggle = [](const QString& icon, bool on, const QString& op) {
        // A press sends the same op whether the toggle is on or off, so two quick presses on mute
        // send "mute" twice.
        return Round{icon, on ? Color::white() : plainButton, on ? Color::black() : Color::white(), 40,
                     callOp(op)};
    };
    return HStack(
               {View(Avatar{call.name, 46}),
                VStack({line(title, Font::system(15, Font::semibold)).tag("call.title"), clock}, 2,
                       HAlign::leading),
                Spacer(0),
                View(toggle(call.muted ? QStringLiteral("mic.slash.fill") : QStringLiteral("mic.fill"),
                            call.muted, QStringLiteral("mute")))
                    .tag("call.mute"),
                View(toggle(QStringLiteral("speaker.wave.2.fill"), call.speaker, QStringLiteral("speaker")))
                    .tag("call.speaker"),
                View(Round{QStringLiteral("phone.down.fill"), Color::from(bad), Color::white(), 40,
                           callOp(QStringLiteral("end"))})
                    .tag("call.end")},
               12, VAlign::center)
        .padding(horizontal, 20);
}

}  // namespace ostrel
