// The three levels over their layers, with one rule for what may be written.
#include "island/services/levels.h"

#include <algorithm>
#include <cmath>

#include "island/platform/backlight.h"
#include "island/platform/keyboard_light.h"
#include "island/platform/output_device.h"

namespace ostrel {

std::optional<float> writableLevel(float v) {
    // A NaN passes both comparisons of a clamp, so it is refused before.
    if (!std::isfinite(v)) return std::nullopt;
    return std::clamp(v, 0.0f, 1.0f);
}

float Vol::get() {
    return float(device_.volume());
}

void Vol::set(float v) {
    if (std::optional<float> level = writableLevel(v)) device_.setVolume(*level);
}

bool Vol::muted() {
    return device_.muted();
}

void Vol::setMuted(bool muted) {
    device_.setMuted(muted);
}

bool Vol::settable() {
    return device_.settable();
}

bool Bright::works() {
    return backlight_.works();
}

float Bright::get() {
    return float(backlight_.level());
}

void Bright::set(float v) {
    if (std::optional<float> level = writableLevel(v)) backlight_.setLevel(*level);
}

bool KbdBright::works() {
    return light_.maximum() > 0;
}

float KbdBright::get() {
    const int maximum = light_.maximum();
    if (maximum <= 0) return 0;
    return std::clamp(float(light_.brightness()) / float(maximum), 0.0f, 1.0f);
}

void KbdBright::set(float v) {
    const int maximum = light_.maximum();
    std::optional<float> level = writableLevel(v);
    if (maximum <= 0 || !level) return;
    light_.setBrightness(int(std::lround(*level * float(maximum))));
}

}  // namespace ostrel
