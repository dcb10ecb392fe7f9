// One animated number: a spring or a timed curve from where it is drawn toward its target.
#pragma once

#include <memory>

#include "island/kit/transaction.h"

namespace kit {

class Motion {
public:
    bool active() const { return active_; }
    // Starts from the drawn value and velocity, so a retarget keeps the motion continuous. A delayed
    // retarget of a running motion lets that one run on until the delay is over, then starts from
    // where it is then.
    void start(double from, double velocity, double to, const Animation& a, double now,
               std::shared_ptr<Completion> completion);
    double value(double now);
    double velocity(double now);
    // True once the motion is over; it then lets go of its completion.
    bool finishedAt(double now);
    void stop();
    double target() const { return to_; }
    // A running motion turns toward a new target: a spring from where it is and at its speed, a timed
    // curve keeping its progress and the part of the way still left.
    void follow(double to, double now);

private:
    void begin(double from, double velocity, double oldTarget, bool wasSpring);
    // Once the delay of a delayed retarget is over, starts from where the motion it replaced is.
    void takeOver(double now);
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
    std::shared_ptr<Motion> prior_;  // the motion running while this one waits for its delay
};

}  // namespace kit
