// The picture an X server shows on its screen, for probing pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct ScreenPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row

    bool empty() const { return pixels.empty(); }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

    // The pixels of [x0, x1) × [y0, y1) that pass the test: how many, and the box around them
    // (right and bottom inclusive; all −1 when none does).
    struct Box {
        int left = -1, top = -1, right = -1, bottom = -1;
    };
    int count(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& test) const;
    Box bounds(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& test) const;
};

// Whether a pixel is within tolerance of the colour 0xRRGGBB in each channel.
bool closeTo(uint32_t pixel, uint32_t color, int tolerance = 12);

// The root window's picture; empty when the server cannot be reached or keeps another pixel layout
// than 32 bits a pixel.
ScreenPicture grabScreen(const std::string& display);

}  // namespace e2e
