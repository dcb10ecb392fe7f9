// Animation values: how a changed value travels from where it is drawn to its new target.
#pragma once

namespace kit {

struct Animation {
    enum class Kind { None, Spring, Timing };
    enum class Curve { Linear, EaseIn, EaseOut, EaseInOut, Bezier };

    Kind kind = Kind::None;
    // Springs (response springs have mass 1).
    double mass = 1;
    double stiffness = 0;
    double damping = 0;
    double blendDuration = 0;
    double initialVelocity = 0;
    // Timed curves.
    Curve curve = Curve::Linear;
    double duration = 0;
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    // Both.
    double delaySeconds = 0;
    double speedFactor = 1;
    bool repeats = false;
    bool autoreverses = true;

    // stiffness (2π/response)², damping 4π·ζ/response, mass 1.
    static Animation spring(double response = 0.5, double dampingFraction = 0.825, double blendDuration = 0);
    static Animation interactiveSpring(double response = 0.15, double dampingFraction = 0.86,
                                       double blendDuration = 0.25);
    static Animation interpolatingSpring(double mass, double stiffness, double damping,
                                         double initialVelocity = 0);
    static Animation linear(double duration = 0.35);
    static Animation easeIn(double duration = 0.35);
    static Animation easeOut(double duration = 0.35);
    static Animation easeInOut(double duration = 0.35);
    static Animation timingCurve(double x1, double y1, double x2, double y2, double duration = 0.35);

    Animation delay(double seconds) const;
    Animation speed(double factor) const;
    Animation repeatForever(bool autoreverses = true) const;

    bool isNone() const { return kind == Kind::None; }
    explicit operator bool() const { return kind != Kind::None; }
    // Time until the motion of a unit change is over (springs: until it stays within 0.1 %).
    double settlingDuration() const;

    bool operator==(const Animation&) const = default;
};

// Position of a spring released at displacement x0 from its target with velocity v0, after t seconds;
// returned as displacement and velocity. The closed-form solution of m·x'' + c·x' + k·x = 0.
struct SpringState {
    double x = 0;
    double v = 0;
};
SpringState springAt(const Animation& spring, double x0, double v0, double t);

// Eased progress 0…1 of a timed curve at linear progress 0…1.
double easedProgress(const Animation& timing, double linearProgress);

}  // namespace kit
