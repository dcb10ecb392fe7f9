// Gaussian blur of premultiplied images, approximated by three box passes.
#pragma once

#include <QImage>
#include <vector>

namespace kit {

// Blurs img in place (Format_ARGB32_Premultiplied) with the given standard deviation in pixels.
// scratch is reused between calls so steady-state frames allocate nothing.
void gaussianBlur(QImage& img, double sigma, std::vector<quint32>& scratch);

}  // namespace kit
