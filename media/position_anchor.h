// One position with the time it was true, so that steady play reports the same pair again and again.
#pragma once

class PositionAnchor {
public:
    // Takes a freshly read position (seconds) at now (seconds since 1970), playing at rate (0 when
    // not playing). The anchor moves only when forced (a seek, a new track or state) or when the
    // position is more than 0.5 s from where the anchor says it should be.
    void follow(double position, double now, double rate, bool force);
    bool set() const { return set_; }
    double elapsed() const { return elapsed_; }
    double at() const { return at_; }

private:
    bool set_ = false;
    double elapsed_ = 0;
    double at_ = 0;
};
