// Gaussian blur of premultiplied images: three box passes per axis.
#pragma once

#include <QImage>
#include <vector>

namespace kit {

// Buffers reused between calls so that steady-state frames allocate nothing.
struct BlurScratch {
    std::vector<quint32> row, transposed;
};

// Blurs img in place (Format_ARGB32_Premultiplied) with the given standard deviation in pixels.
void gaussianBlur(QImage& img, double sigma, BlurScratch& scratch);
// How many times smaller than the device a picture blurred by sigma device pixels may be drawn: its
// blur hides the difference, and the work shrinks by the square.
int blurDownsampling(double sigma);

}  // namespace kit
