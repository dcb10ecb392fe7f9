// The media key service: takes the volume, brightness and keyboard light keys, steps the levels on a
// grid of 16 (64 with Shift and Alt), and shows them in the island's HUD.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "island/core/time_source.h"
#include "island/platform/media_keys.h"

namespace ostrel {

class Island;
class Vol;
class Bright;
class KbdBright;

class Keys {
public:
    static constexpr int soundUp = MediaKeys::soundUp, soundDown = MediaKeys::soundDown,
                         brightUp = MediaKeys::brightUp, brightDown = MediaKeys::brightDown,
                         mute = MediaKeys::mute, kbdUp = MediaKeys::kbdUp, kbdDown = MediaKeys::kbdDown,
                         kbdToggle = MediaKeys::kbdToggle;

    // A level a key aimed at, and when (monotonic seconds).
    struct Aim {
        float v;
        double at;
    };

    // trusted says whether other programs' input reaches us.
    Keys(Island& model, Vol& vol, Bright& bright, KbdBright& kbd, MediaKeys& tap, std::function<bool()> trusted);

    // Logs whether input is trusted and installs the keys, or checks again every 4 s until it is.
    void start();
    // Takes the keys; nothing once taken. A refusal is logged and left at that.
    void install();

    // One press each; on the main thread.
    void volume(int code, bool fine);
    void brightness(bool up, bool fine);
    void keyboard(int code, bool fine);

    // x snapped onto the grid, then one step up or down, capped at 1; below half a step is 0.
    static float step(float x, bool up, bool fine);
    // The aim while it is less than 1.2 s old, else the live level.
    float base(const std::optional<Aim>& aim, float live) const;
    // 0.6 s later: shows the level again when the HUD still shows this kind and is off by more than 0.02.
    void settle(const QString& kind, std::function<float()> read);

    std::optional<Aim> volAim, brightAim, kbdAim;
    float kbdBefore = 0.5f;  // the light's level when the toggle switched it off

private:
    void pressed(int code, bool fine);

    Island& model_;
    Vol& vol_;
    Bright& bright_;
    KbdBright& kbd_;
    MediaKeys& tap_;
    std::function<bool()> trusted_;
    bool installed_ = false;
    TimerHandle trustCheck_;
};

}  // namespace ostrel
