// One animated number: a spring or a timed curve from where it is drawn toward its target.
#pragma once

#include <memory>

#include "island/kit/transaction.h"

namespace kit {

class Motion {
public:
    bool active() const { return active_; }
    // Starts from the drawn value and velocity, so a retarget keeps the motion continuous.
    void start(double from, double velocity, double to, const Animation& a, double now,
               std::shared_ptr<Completion> completion);
    double value(double now);
    double velocity(double now);
    // True once the motion is over; it then lets go of its completion.
    bool finishedAt(double now);
    void stop();
    double target() const { return to_; }

private:
    double springValue(double now, double* velocity);
    void advanceBlend(double now);

    bool active_ = false;
    Animation anim_;
    double from_ = 0, to_ = 0, t0_ = 0;
    // Springs: displacement state at base time, toward the (possibly blending) target.
    double base_ = 0, x_ = 0, v_ = 0, target_ = 0, blendFrom_ = 0, blendEnd_ = 0;
    // Timed curves: the start velocity beyond the curve's own, in value per unit of progress; it fades
    // out by the end so a retarget keeps moving the way it went.
    double carry_ = 0;
    std::shared_ptr<Completion> completion_;
};

}  // namespace kit
