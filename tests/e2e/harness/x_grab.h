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
    // How many pixels of the rectangle w × h at (x, y) pass the test.
    int count(int x, int y, int w, int h, const std::function<bool(uint32_t)>& test) const;
    // The box around the pixels of the rectangle that pass the test (right and bottom inclusive; all −1
    // when none does).
    struct Box {
        int left = -1, top = -1, right = -1, bottom = -1;
    };
    Box bounds(int x, int y, int w, int h, const std::function<bool(uint32_t)>& test) const;
};

// Whether a pixel is within tolerance of the colour 0xRRGGBB in each channel.
bool closeTo(uint32_t pixel, uint32_t color, int tolerance = 12);

// The root window's picture; empty when the server cannot be reached or keeps another pixel layout
// than 32 bits a pixel.
ScreenPicture grabScreen(const std::string& display);

}  // namespace e2e
