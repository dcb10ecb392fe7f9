// Gaussian blur of premultiplied images: three box passes per axis, on a smaller copy for large radii.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace kit {

// Buffers reused between calls so that steady-state frames allocate nothing.
struct BlurScratch {
    std::vector<quint32> row, transposed, small;
    std::vector<std::int32_t> columns;
};

// Blurs img in place (Format_ARGB32_Premultiplied) with the given standard deviation in pixels.
void gaussianBlur(QImage& img, double sigma, BlurScratch& scratch);
// The factor a blur of sigma shrinks its image by before blurring (1: none).
int blurDownsampling(double sigma);

}  // namespace kit
