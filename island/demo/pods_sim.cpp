// The route simulator: fresh route watches with a scripted route, a fast clock and a card counter.
#include "island/demo/pods_sim.h"

#include <QStringList>
#include <cstdio>
#include <memory>

#include "island/model/process.h"
#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/services/bt.h"

namespace ostrel {

namespace {

// Plays scripted route changes against a BT watch and counts the cards it raises. Run takes the
// scenarios one at a time: play sets up fresh state and a new watch, step applies the events at
// their simulated times, and 20 simulated seconds after the last one the count is compared with
// the expected one. Waits and the watch's clock share BT::scale, so both must see the same value
// for the whole run. The pending timer's closure owns the Run, and the status goes to done once
// the list is used up.
const OutputRoute speakers{QStringLiteral("MacBook Air Speakers"), false};
const OutputRoute pods{QStringLiteral("Joss's AirPods Pro"), true};
const OutputRoute wired{QStringLiteral("External Headphones"), false};

BTSim::Ev to(const OutputRoute& route) {
    return {BTSim::Ev::Kind::to, route};
}
const BTSim::Ev sleeps{BTSim::Ev::Kind::sleep, {}};
const BTSim::Ev wakes{BTSim::Ev::Kind::wake, {}};

// One run through the list; the timers hold it until its last story has ended.
class Run : public std::enable_shared_from_this<Run> {
public:
    Run(std::vector<BTSim::Scenario> list, std::function<void(const QString&)> say, std::function<void(int)> done)
        : list_(std::move(list)), say_(std::move(say)), done_(std::move(done)) {}

    // Needs a Run already held by a shared_ptr, since shared_from_this is called here. An index
    // equal to the size of the list ends the run, so an empty list reports "all 0 ok".
    void play(size_t i) {
        if (i == list_.size()) {
            say_(failures_ == 0 ? QStringLiteral("all %1 ok").arg(list_.size())
                                : QStringLiteral("%1 FAILED").arg(failures_));
            // The scale is static and outlives this run, so it goes back to 1 before done takes
            // over.
            BT::scale = 1;
            return done_(failures_ == 0 ? 0 : 1);
        }
        const BTSim::Scenario& s = list_[i];
        route_ = s.start;
        cards_.clear();
        t0_ = timeSource().monotonic();
        // The watch lives inside the run, so what it is given may point back at the run.
        bt_ = std::make_unique<BT>([this] { return route_; }, [this](const QString& name) { cards_ << name; });
        // Turns real time back into simulated time: at a scale of 0.1, 2 real seconds after t0_
        // read as 20. It captures a bare this, because a shared pointer would make the run and its
        // watch keep each other alive.
        bt_->clock = [this] { return t0_ + (timeSource().monotonic() - t0_) / BT::scale; };
        // Tells the new watch which output was in use before the first event.
        bt_->lastOutput = s.start.name;
        const double first = s.timeline.empty() ? 20 : s.timeline.front().first;
        wait(first, [self = shared_from_this(), i, first] { self->step(i, 0, first); });
    }

private:
    void wait(double simulated, std::function<void()> then) { timeSource().after(simulated * BT::scale, std::move(then)); }

    // x is the simulated time of this step, so each wait is only the difference to the next.
    // Events at 0 and 0.8 give waits of 0, 0.8 and 20, and the count is judged at 20.8.
    void step(size_t i, size_t k, double x) {
        const BTSim::Scenario& s = list_[i];
        if (k < s.timeline.size()) {
            apply(s.timeline[k].second);
            // The last event is followed by 20 s of quiet, so that a card still on its way is
            // counted.
            const double next = k + 1 < s.timeline.size() ? s.timeline[k + 1].first : x + 20;
            wait(next - x, [self = shared_from_this(), i, k, next] { self->step(i, k + 1, next); });
            return;
        }
        const int n = int(cards_.size());
        const bool ok = n == s.expected;
        if (!ok) ++failures_;
        QString line = QStringLiteral("%1 %2: %3 card%4")
                           .arg(ok ? QStringLiteral("ok  ") : QStringLiteral("FAIL"), s.name)
                           .arg(n)
                           .arg(n == 1 ? QString() : QStringLiteral("s"));
        if (n > 0) line += QStringLiteral(" (") + cards_.front() + ')';
        say_(line);
        // The watch goes before the next scenario resets the route and the cards its callbacks
        // use.
        bt_.reset();
        play(i + 1);
    }

    void apply(const BTSim::Ev& e) {
        switch (e.kind) {
            case BTSim::Ev::Kind::sleep:
                return bt_->slept();
            case BTSim::Ev::Kind::wake:
                return bt_->woke();
            case BTSim::Ev::Kind::to:
                // The route must change before the watch is told, because the watch reads it
                // through its callback.
                route_ = e.route;
                return bt_->outputChanged();
        }
    }

    std::vector<BTSim::Scenario> list_;
    std::function<void(const QString&)> say_;
    std::function<void(int)> done_;
    int failures_ = 0;
    std::unique_ptr<BT> bt_;
    OutputRoute route_;
    QStringList cards_;
    double t0_ = 0;
};

}  // namespace

// Times are simulated seconds from the start of each scenario, and the closing number is how many
// cards are expected. Returns at 30 and 50 s add no card to the first, while one at 620 s, after
// ten minutes away, earns a second.
std::vector<BTSim::Scenario> BTSim::scenarios() {
    return {
        {"iPad takes them, the Mac's link flaps but its sound never moves", speakers,
         {{0, to(speakers)}, {0.3, to(speakers)}, {0.8, to(speakers)}, {4, to(speakers)}}, 0},
        {"the Mac grabs them for under a second, the iPad takes them back", speakers,
         {{0, to(pods)}, {0.8, to(speakers)}}, 0},
        {"they move to the Mac and stay", speakers, {{0, to(pods)}}, 1},
        {"back and forth between iPad and Mac within a minute", speakers,
         {{0, to(pods)}, {10, to(speakers)}, {30, to(pods)}, {45, to(speakers)}, {50, to(pods)}}, 1},
        {"Mac sleeps on them and wakes on them", pods,
         {{0, sleeps}, {100, wakes}, {101, to(speakers)}, {103, to(pods)}}, 0},
        {"back on the Mac after ten minutes on the iPad", speakers,
         {{0, to(pods)}, {20, to(speakers)}, {620, to(pods)}}, 2},
        {"taken away mid-settle, then handed back for good", speakers,
         {{0, to(pods)}, {1, to(speakers)}, {1.2, to(pods)}}, 1},
        {"wired headphones plugged in", speakers, {{0, to(wired)}}, 0},
    };
}

void BTSim::play(std::vector<Scenario> list, std::function<void(const QString&)> say,
                 std::function<void(int status)> done) {
    // Set before the run starts, because its first wait is already scaled.
    BT::scale = scale;
    // No one keeps this pointer; the closures waiting in the time source hold the run after this
    // returns.
    std::make_shared<Run>(std::move(list), std::move(say), std::move(done))->play(0);
}

void BTSim::run() {
    // The run starts from the main queue and not inside this call.
    post([] {
        play(
            scenarios(),
            [](const QString& line) {
                std::fputs(line.toUtf8().constData(), stdout);
                std::fputc('\n', stdout);
                // Each line is flushed at once, so it can be read while the run goes on.
                std::fflush(stdout);
            },
            [](int status) { endProcess(status); });
    });
}

}  // namespace ostrel
