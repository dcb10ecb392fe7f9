// What the screen shows: the root window's pixels read back from an X server, for pixel probes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ScreenPixels {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row

    // The pixel at a screen point inside the grabbed rectangle.
    uint32_t at(int sx, int sy) const { return rgb[size_t(sy - y) * size_t(width) + size_t(sx - x)]; }
    // How many pixels of the rectangle (screen points, ends excluded) are at least this light in all
    // channels.
    int countLight(int x0, int y0, int x1, int y1, int level) const;
};

// The rectangle of the screen, or nothing when the server cannot be read (or is not 24-bit).
std::optional<ScreenPixels> grabScreen(const std::string& display, int x, int y, int width, int height);

}  // namespace e2e
