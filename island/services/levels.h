// The computer's three levels, each from 0 to 1 as single-precision values: the output volume with its
// mute, the screen brightness and the keyboard light. Nothing is cached: each call asks its layer.
#pragma once

#include <optional>

namespace ostrel {

class Backlight;
class KeyboardLight;
class OutputDevice;

// The value a level is written as: clamped to 0 to 1; nothing for a value that is not finite.
std::optional<float> writableLevel(float v);

class Vol {
public:
    explicit Vol(OutputDevice& device) : device_(device) {}
    float get();
    void set(float v);
    bool muted();
    void setMuted(bool muted);
    bool settable();

private:
    OutputDevice& device_;
};

class Bright {
public:
    explicit Bright(Backlight& backlight) : backlight_(backlight) {}
    bool works();
    float get();  // 0 without a built-in screen
    void set(float v);

private:
    Backlight& backlight_;
};

class KbdBright {
public:
    explicit KbdBright(KeyboardLight& light) : light_(light) {}
    bool works();  // a keyboard light answers with at least one step
    float get();   // 0 without one
    void set(float v);

private:
    KeyboardLight& light_;
};

}  // namespace ostrel
