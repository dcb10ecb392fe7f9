// Springs and timed curves evaluated at the frame clock's time.
#include "island/kit/motion.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {
// Evaluates one animated number at times the caller passes in. Starting stores the target and
// prepares the state; asking for value, velocity or completion first hands over from a delayed
// retarget's predecessor, so even these queries can change the object. A spring whose target is
// still sliding is stepped forward in fixed slices of this many seconds and never stepped back, so
// times should not decrease. Timed curves are computed directly from the elapsed time.
constexpr double kBlendStep = 1.0 / 240;
}

void Motion::start(double from, double velocity, double to, const Animation& a, double now,
                   std::shared_ptr<Completion> completion) {
    // Read before `anim_` and `to_` are overwritten below; `begin` needs to know what was running
    // and where it was heading.
    const bool wasSpring = active_ && anim_.kind == Animation::Kind::Spring;
    const double oldTarget = active_ ? to_ : from;
    std::shared_ptr<Motion> prior;
    if (active_ && a.delaySeconds > 0) {
        // The copy keeps its own `prior_`, so several delayed retargets in a row form a chain.
        prior = std::make_shared<Motion>(*this);
        prior->completion_.reset();  // a replaced motion lets go of its completion at once, as without delay
    }
    anim_ = a;
    to_ = to;
    t0_ = now;
    completion_ = std::move(completion);
    active_ = true;
    prior_ = std::move(prior);
    begin(from, velocity, oldTarget, wasSpring);
}

void Motion::begin(double from, double velocity, double oldTarget, bool wasSpring) {
    const Animation& a = anim_;
    from_ = from;
    carry_ = 0;
    // Repeating curves get no carry, as it would come back in every cycle, and a zero duration
    // would divide by zero below.
    if (a.kind == Animation::Kind::Timing && velocity != 0 && !a.repeats && a.duration > 0) {
        // The curve's own start slope, per second, and what the retarget still has to add to it.
        constexpr double eps = 1e-4;
        const double seconds = a.duration / a.speedFactor;
        const double ownSpeed = (to_ - from) * easedProgress(a, eps) / eps / seconds;
        // With velocity 100, an own speed of 20 and 0.5 seconds, the carry is 40.
        carry_ = (velocity - ownSpeed) * seconds;
    }
    if (a.kind == Animation::Kind::Spring) {
        base_ = t0_ + a.delaySeconds / a.speedFactor;
        // The initial velocity counts in lengths of the way: 2 over a way of 50 gives 100. A
        // spring that was already running keeps its current velocity instead.
        v_ = (a.initialVelocity != 0 && !wasSpring) ? a.initialVelocity * (to_ - from) : velocity;
        // With a blend duration the target slides from the old one to the new one.
        blendFrom_ = a.blendDuration > 0 ? oldTarget : to_;
        blendEnd_ = base_ + a.blendDuration / a.speedFactor;
        target_ = blendFrom_;
        x_ = from - target_;
    }
}

void Motion::takeOver(double now) {
    const double start = t0_ + anim_.delaySeconds / anim_.speedFactor;
    if (!prior_ || now < start) return;
    const std::shared_ptr<Motion> prior = std::move(prior_);
    // Sampled at the end of the delay rather than at `now`, so a late frame doesn't alter the
    // path. `prior_` is already empty here, so this happens once.
    begin(prior->value(start), prior->velocity(start), prior->to_, prior->anim_.kind == Animation::Kind::Spring);
}

void Motion::advanceBlend(double now) {
    while (base_ < blendEnd_ && base_ + kBlendStep <= now) {
        const SpringState s = springAt(anim_, x_, v_, kBlendStep * anim_.speedFactor);
        const double pos = target_ + s.x;
        base_ += kBlendStep;
        // For a blend of 0.5 seconds with 0.125 left, f is 0.75. The cap covers a last step that
        // runs past the end.
        const double f = std::min(1.0, 1 - (blendEnd_ - base_) / (anim_.blendDuration / anim_.speedFactor));
        target_ = blendFrom_ + (to_ - blendFrom_) * f;
        // The position stays put while the target moves, so the displacement is measured afresh.
        x_ = pos - target_;
        v_ = s.v;
    }
    if (base_ >= blendEnd_ && target_ != to_) {
        x_ += target_ - to_;
        target_ = to_;
    }
}

double Motion::springValue(double now, double* velocity) {
    if (now < base_) {
        if (velocity) *velocity = 0;
        return from_;
    }
    advanceBlend(now);
    // The rest since `base_` is evaluated without being stored, so the frame rate doesn't shift
    // the blend's steps.
    const SpringState s = springAt(anim_, x_, v_, (now - base_) * anim_.speedFactor);
    if (velocity) *velocity = s.v * anim_.speedFactor;
    return target_ + s.x;
}

double Motion::value(double now) {
    // A stopped motion rests exactly on its target, whatever it last drew.
    if (!active_) return to_;
    takeOver(now);
    if (prior_) return prior_->value(now);
    if (anim_.kind == Animation::Kind::Spring) return springValue(now, nullptr);
    const double start = t0_ + anim_.delaySeconds / anim_.speedFactor;
    if (now <= start) return from_;
    double p = anim_.duration > 0 ? (now - start) * anim_.speedFactor / anim_.duration : 1;
    if (anim_.repeats) {
        const double cycle = std::floor(p);
        p -= cycle;
        // Odd cycles run backwards: at 1.25 durations the cycle is 1 and p turns from 0.25 into
        // 0.75.
        if (anim_.autoreverses && static_cast<long long>(cycle) % 2 == 1) p = 1 - p;
    } else {
        p = std::min(p, 1.0);
    }
    // p(1-p)² starts with slope 1 and ends flat at 0.
    return from_ + (to_ - from_) * easedProgress(anim_, p) + carry_ * p * (1 - p) * (1 - p);
}

double Motion::velocity(double now) {
    if (!active_) return 0;
    takeOver(now);
    if (prior_) return prior_->velocity(now);
    if (anim_.kind == Animation::Kind::Spring) {
        double v = 0;
        springValue(now, &v);
        return v;
    }
    constexpr double h = 1e-3;
    return (value(now + h) - value(now)) / h;
}

bool Motion::finishedAt(double now) {
    if (!active_) return true;
    takeOver(now);
    if (prior_) return false;
    bool done = false;
    if (anim_.kind == Animation::Kind::Spring) {
        double v = 0;
        const double x = springValue(now, &v) - to_;
        // A way of 10 gives a tolerance of 0.005 and a speed limit of 0.1; from 100 upwards the
        // tolerance stays at 0.05.
        const double eps = std::min(0.05, 0.0005 * std::max(1.0, std::abs(to_ - from_)));
        done = now >= blendEnd_ && std::abs(x) < eps && std::abs(v) < eps * 20;
    } else if (!anim_.repeats) {
        done = now >= t0_ + (anim_.delaySeconds + anim_.duration) / anim_.speedFactor;
    }
    if (done) stop();
    return done;
}

void Motion::follow(double to, double now) {
    if (!active_ || to == to_) return;
    if (anim_.kind != Animation::Kind::Spring) {
        // A timed curve keeps its progress: what is left of the way moves along with the target.
        from_ += to - to_;
        to_ = to;
        return;
    }
    // A copy without the delay, so the spring turns at once; the same completion goes along with
    // it.
    Animation a = anim_;
    a.delaySeconds = 0;
    start(value(now), velocity(now), to, a, now, completion_);
}

void Motion::stop() {
    active_ = false;
    completion_.reset();
    prior_.reset();
}

}  // namespace kit
