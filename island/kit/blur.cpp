// Three box passes per axis approximate a Gaussian; edges read as transparent.
#include "island/kit/blur.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// Box sizes whose three passes match the Gaussian's variance.
void boxSizes(double sigma, int out[3]) {
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m =
        std::round((12 * sigma * sigma - 3.0 * lower * lower - 4.0 * 3 * lower - 3 * 3) / (-4.0 * lower - 4));
    for (int i = 0; i < 3; ++i) out[i] = i < m ? lower : upper;
}

// One box pass over n pixels, radius r, from src into dst (dst pixels spaced by stride).
void boxLine(const quint32* src, quint32* dst, int n, int stride, int r) {  // src is contiguous
    const double inv = 1.0 / (2 * r + 1);
    quint32 sum[4] = {0, 0, 0, 0};
    auto add = [&](quint32 px, int sign) {
        sum[0] += sign * static_cast<int>(px & 0xff);
        sum[1] += sign * static_cast<int>((px >> 8) & 0xff);
        sum[2] += sign * static_cast<int>((px >> 16) & 0xff);
        sum[3] += sign * static_cast<int>(px >> 24);
    };
    for (int i = 0; i < std::min(r, n); ++i) add(src[i], 1);
    for (int i = 0; i < n; ++i) {
        if (i + r < n) add(src[i + r], 1);
        if (i - r - 1 >= 0) add(src[i - r - 1], -1);
        const quint32 b = static_cast<quint32>(sum[0] * inv + 0.5),
                      g = static_cast<quint32>(sum[1] * inv + 0.5),
                      rr = static_cast<quint32>(sum[2] * inv + 0.5),
                      a = static_cast<quint32>(sum[3] * inv + 0.5);
        dst[i * stride] = b | (g << 8) | (rr << 16) | (a << 24);
    }
}

}  // namespace

void gaussianBlur(QImage& img, double sigma, std::vector<quint32>& scratch) {
    if (sigma < 0.3 || img.isNull()) return;
    const int w = img.width(), h = img.height();
    int boxes[3];
    boxSizes(sigma, boxes);
    scratch.resize(static_cast<size_t>(std::max(w, h)));
    const int stride = static_cast<int>(img.bytesPerLine() / 4);
    auto* px = reinterpret_cast<quint32*>(img.bits());
    for (int b : boxes) {
        const int r = (b - 1) / 2;
        if (r <= 0) continue;
        for (int y = 0; y < h; ++y) {
            quint32* row = px + static_cast<size_t>(y) * stride;
            std::copy(row, row + w, scratch.begin());
            boxLine(scratch.data(), row, w, 1, r);
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) scratch[y] = px[static_cast<size_t>(y) * stride + x];
            boxLine(scratch.data(), px + x, h, stride, r);
        }
    }
}

}  // namespace kit
