// What an X server's screen shows: the colours of a rectangle of the root window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class ScreenArea {
public:
    ScreenArea(int x, int y, int width, int height, std::vector<Rgb> pixels)
        : x_(x), y_(y), width_(width), height_(height), pixels_(std::move(pixels)) {}

    struct Box {
        int left, top, right, bottom;  // screen coordinates, right and bottom inclusive
    };
    // How many pixels lie within tolerance (per channel) of the colour, and the box around them.
    int count(Rgb color, int tolerance = 12) const;
    std::optional<Box> bounds(Rgb color, int tolerance = 12) const;

private:
    static bool near(Rgb a, Rgb b, int tolerance);

    int x_, y_, width_, height_;
    std::vector<Rgb> pixels_;
};

// The rectangle of the display's first screen; nothing when it cannot be read (a 24- or 32-bit
// true-colour screen is expected, as Xvfb's "-screen 0 WxHx24" gives).
std::optional<ScreenArea> grabScreen(const std::string& display, int x, int y, int width, int height);

}  // namespace e2e
