// Animation values, the closed-form spring and the eased timing curves.
#include "island/kit/animation.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// Builds the values that describe springs and timed curves, and evaluates both as pure functions
// of time or progress. The factories clamp inputs that the evaluators later divide by or solve
// for, and the modifiers return changed copies. Spring motion comes from a closed-form solution,
// timed motion from a cubic Bézier solved for x and then read at y. The settling time of a spring
// is found by sampling that same solution.
constexpr double kTwoPi = 6.283185307179586;

// A negative duration becomes 0. The control points are stored as given, so callers keep x1 and x2
// within 0…1, where the curve has one y for each x.
Animation timed(Animation::Curve curve, double duration, double x1, double y1, double x2, double y2) {
    Animation a;
    a.kind = Animation::Kind::Timing;
    a.curve = curve;
    a.duration = std::max(0.0, duration);
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    return a;
}

// One coordinate of a cubic Bézier with its ends fixed at 0 and 1, which leaves three terms. For
// p1 = 0.42, p2 = 1 and t = 0.5: 0.1575 + 0.375 + 0.125 = 0.6575.
double bezierCoord(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// Derivative of bezierCoord() by t, the divisor of the Newton step.
double bezierSlope(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

// The curve parameter whose x is the given progress: Newton steps, then bisection if they stall.
double solveBezierX(double x, double x1, double x2) {
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double err = bezierCoord(t, x1, x2) - x;
        if (std::abs(err) < 1e-7) return t;
        const double slope = bezierSlope(t, x1, x2);
        // Dividing by a nearly flat slope would throw t far outside 0…1, so bisection takes over.
        if (std::abs(slope) < 1e-6) break;
        t -= err / slope;
    }
    // With x1 and x2 in 0…1, x never falls as t grows, so the root stays between lo and hi.
    double lo = 0, hi = 1;
    t = x;
    for (int i = 0; i < 40; ++i) {
        const double v = bezierCoord(t, x1, x2);
        if (std::abs(v - x) < 1e-7) break;
        (v < x ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return t;
}

}  // namespace

Animation Animation::spring(double response, double dampingFraction, double blendDuration) {
    Animation a;
    a.kind = Kind::Spring;
    // The floor keeps the divisions finite for a zero or negative response.
    const double r = std::max(response, 0.001);
    a.mass = 1;
    a.stiffness = std::pow(kTwoPi / r, 2);
    a.damping = 2 * kTwoPi * std::max(0.0, dampingFraction) / r;
    a.blendDuration = std::max(0.0, blendDuration);
    return a;
}

Animation Animation::interactiveSpring(double response, double dampingFraction, double blendDuration) {
    return spring(response, dampingFraction, blendDuration);
}

Animation Animation::interpolatingSpring(double mass, double stiffness, double damping,
                                         double initialVelocity) {
    Animation a;
    a.kind = Kind::Spring;
    // Mass and stiffness stay above zero because springAt() divides by the mass and by the root of
    // their product.
    a.mass = std::max(mass, 1e-6);
    a.stiffness = std::max(stiffness, 1e-6);
    a.damping = std::max(damping, 0.0);
    a.initialVelocity = initialVelocity;
    return a;
}

Animation Animation::linear(double d) {
    return timed(Curve::Linear, d, 0, 0, 1, 1);
}
Animation Animation::easeIn(double d) {
    return timed(Curve::EaseIn, d, 0.42, 0, 1, 1);
}
Animation Animation::easeOut(double d) {
    return timed(Curve::EaseOut, d, 0, 0, 0.58, 1);
}
Animation Animation::easeInOut(double d) {
    return timed(Curve::EaseInOut, d, 0.42, 0, 0.58, 1);
}
Animation Animation::timingCurve(double x1, double y1, double x2, double y2, double d) {
    // Only the x values are clamped, which keeps x solvable; y may leave 0…1 so that a curve can
    // overshoot.
    return timed(Curve::Bezier, d, std::clamp(x1, 0.0, 1.0), y1, std::clamp(x2, 0.0, 1.0), y2);
}

Animation Animation::delay(double seconds) const {
    Animation a = *this;
    // Delays add up: 0.1 followed by 0.2 waits 0.3 seconds.
    a.delaySeconds += std::max(0.0, seconds);
    return a;
}

Animation Animation::speed(double factor) const {
    Animation a = *this;
    // Factors multiply, so 2 and then 0.5 give 1 again. Zero and negative factors are ignored, as
    // settlingDuration() divides by the result.
    if (factor > 0) a.speedFactor *= factor;
    return a;
}

Animation Animation::repeatForever(bool reverses) const {
    Animation a = *this;
    a.repeats = true;
    a.autoreverses = reverses;
    return a;
}

SpringState springAt(const Animation& s, double x0, double v0, double t) {
    const double m = s.mass, k = s.stiffness, c = s.damping;
    const double w0 = std::sqrt(k / m);
    // The damping ratio picks the solution: below 1 swings, 1 is critical, above 1 creeps. Mass 1,
    // stiffness 210 and damping 22 give 22 / (2 · 14.49) ≈ 0.76.
    const double zeta = c / (2 * std::sqrt(k * m));
    // The narrow band around 1 goes to the critical form, since wd here and r2 - r1 below shrink
    // to zero there and both are divisors.
    if (zeta < 1 - 1e-9) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        const double e = std::exp(-zeta * w0 * t);
        const double b = (v0 + zeta * w0 * x0) / wd;
        const double cs = std::cos(wd * t), sn = std::sin(wd * t);
        const double x = e * (x0 * cs + b * sn);
        const double v = -zeta * w0 * x + e * (-x0 * wd * sn + b * wd * cs);
        return {x, v};
    }
    if (zeta <= 1 + 1e-9) {
        const double b = v0 + w0 * x0;
        const double e = std::exp(-w0 * t);
        return {(x0 + b * t) * e, (b - w0 * (x0 + b * t)) * e};
    }
    const double root = w0 * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * w0 + root, r2 = -zeta * w0 - root;
    // The weights solve c1 + c2 = x0 and c1 · r1 + c2 · r2 = v0, the position and velocity at
    // release.
    const double c2 = (v0 - r1 * x0) / (r2 - r1);
    const double c1 = x0 - c2;
    const double e1 = std::exp(r1 * t), e2 = std::exp(r2 * t);
    return {c1 * e1 + c2 * e2, c1 * r1 * e1 + c2 * r2 * e2};
}

double easedProgress(const Animation& a, double p) {
    p = std::clamp(p, 0.0, 1.0);
    // Returning the ends unchanged makes a curve start and land exactly, free of the solver's
    // tolerance.
    if (a.curve == Animation::Curve::Linear || p == 0 || p == 1) return p;
    return bezierCoord(solveBezierX(p, a.x1, a.x2), a.y1, a.y2);
}

double Animation::settlingDuration() const {
    // Counts a single pass, even when the animation repeats.
    if (kind == Kind::Timing) return (delaySeconds + duration) / speedFactor;
    if (kind != Kind::Spring) return 0;
    // Walk the unit release and keep the last moment it was outside the band.
    constexpr double kStep = 1.0 / 240, kBand = 0.001, kLimit = 30;
    double lastOutside = 0;
    // A swinging spring passes through the band and leaves it again, so the walk ends only after
    // more than 2 seconds inside. The limit stops it for a spring with little or no damping.
    for (double t = 0; t < kLimit; t += kStep) {
        const SpringState s = springAt(*this, -1, initialVelocity, t);
        if (std::abs(s.x) > kBand)
            lastOutside = t + kStep;
        else if (t - lastOutside > 2)
            break;
    }
    return (delaySeconds + lastOutside) / speedFactor;
}

}  // namespace kit
