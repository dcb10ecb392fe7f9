// Gaussian blur as three box passes per axis, each axis walked along rows (the image is transposed
// between them); large radii blur a downsampled copy. Edges read as transparent.
#include "island/kit/blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// One box pass of radius r along a row of n pixels, from src into dst (both contiguous).
void boxRow(const quint32* src, quint32* dst, int n, int r) {
    const std::uint64_t scale = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(2 * r + 1);
    std::uint32_t b = 0, g = 0, rr = 0, a = 0;
    auto add = [&](quint32 px) {
        b += px & 0xff;
        g += (px >> 8) & 0xff;
        rr += (px >> 16) & 0xff;
        a += px >> 24;
    };
    auto sub = [&](quint32 px) {
        b -= px & 0xff;
        g -= (px >> 8) & 0xff;
        rr -= (px >> 16) & 0xff;
        a -= px >> 24;
    };
    auto out = [&](std::uint32_t sum) {
        return static_cast<quint32>((sum * scale + (std::uint64_t{1} << 31)) >> 32);
    };
    for (int i = 0; i < std::min(r, n); ++i) add(src[i]);
    for (int i = 0; i < n; ++i) {
        if (i + r < n) add(src[i + r]);
        if (i - r - 1 >= 0) sub(src[i - r - 1]);
        dst[i] = out(b) | (out(g) << 8) | (out(rr) << 16) | (out(a) << 24);
    }
}

// The three passes along every row of a w × h block with the given stride.
void blurRows(quint32* px, int w, int h, int stride, const int boxes[3], std::vector<quint32>& row) {
    row.resize(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        quint32* line = px + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int k = 0; k < 3; ++k) {
            const int r = (boxes[k] - 1) / 2;
            if (r <= 0) continue;
            std::copy(line, line + w, row.begin());
            boxRow(row.data(), line, w, r);
        }
    }
}

// dst (h × w, contiguous) = src (w × h with stride) transposed, in cache-sized tiles.
void transpose(const quint32* src, int w, int h, int stride, quint32* dst, int dstStride) {
    constexpr int tile = 32;
    for (int y0 = 0; y0 < h; y0 += tile)
        for (int x0 = 0; x0 < w; x0 += tile)
            for (int y = y0; y < std::min(h, y0 + tile); ++y)
                for (int x = x0; x < std::min(w, x0 + tile); ++x)
                    dst[static_cast<size_t>(x) * static_cast<size_t>(dstStride) + static_cast<size_t>(y)] =
                        src[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
}

void blurAtFullSize(quint32* px, int w, int h, int stride, double sigma, BlurScratch& s) {
    int boxes[3];
    boxSizes(sigma, boxes);
    blurRows(px, w, h, stride, boxes, s.row);
    s.transposed.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    transpose(px, w, h, stride, s.transposed.data(), h);
    blurRows(s.transposed.data(), h, w, h, boxes, s.row);
    transpose(s.transposed.data(), h, w, h, px, stride);
}

// Each f × f block of src averaged into one pixel of dst (dw × dh); partial blocks count what they hold.
void downsample(const quint32* src, int w, int h, int stride, int f, quint32* dst, int dw, int dh) {
    for (int dy = 0; dy < dh; ++dy) {
        for (int dx = 0; dx < dw; ++dx) {
            std::uint32_t b = 0, g = 0, r = 0, a = 0, n = 0;
            for (int y = dy * f; y < std::min(h, dy * f + f); ++y) {
                const quint32* line = src + static_cast<size_t>(y) * static_cast<size_t>(stride);
                for (int x = dx * f; x < std::min(w, dx * f + f); ++x) {
                    const quint32 p = line[x];
                    b += p & 0xff;
                    g += (p >> 8) & 0xff;
                    r += (p >> 16) & 0xff;
                    a += p >> 24;
                    ++n;
                }
            }
            dst[static_cast<size_t>(dy) * static_cast<size_t>(dw) + static_cast<size_t>(dx)] =
                (b / n) | ((g / n) << 8) | ((r / n) << 16) | ((a / n) << 24);
        }
    }
}

// Bilinear enlargement of src (sw × sh, pixel centres at (i + 0.5) · f) back over dst (w × h).
void upsample(const quint32* src, int sw, int sh, int f, quint32* dst, int w, int h, int stride,
              std::vector<std::int32_t>& columns) {
    // Per column: the left source index and its weight in 1/256.
    columns.resize(static_cast<size_t>(w) * 2);
    for (int x = 0; x < w; ++x) {
        const double sx = (x + 0.5) / f - 0.5;
        const int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, sw - 1);
        const int wx = std::clamp(static_cast<int>((sx - x0) * 256), 0, 256);
        columns[static_cast<size_t>(x) * 2] = x0;
        columns[static_cast<size_t>(x) * 2 + 1] = wx;
    }
    auto mix = [](quint32 p, quint32 q, std::uint32_t wq) {  // (p·(256 − wq) + q·wq) / 256, per channel
        const std::uint32_t wp = 256 - wq;
        const std::uint32_t rb = (((p & 0x00ff00ff) * wp + (q & 0x00ff00ff) * wq) >> 8) & 0x00ff00ff;
        const std::uint32_t ag = ((((p >> 8) & 0x00ff00ff) * wp + ((q >> 8) & 0x00ff00ff) * wq)) & 0xff00ff00;
        return rb | ag;
    };
    for (int y = 0; y < h; ++y) {
        const double sy = (y + 0.5) / f - 0.5;
        const int y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, sh - 1);
        const int y1 = std::min(y0 + 1, sh - 1);
        const std::uint32_t wy = static_cast<std::uint32_t>(std::clamp(static_cast<int>((sy - y0) * 256), 0, 256));
        const quint32* top = src + static_cast<size_t>(y0) * static_cast<size_t>(sw);
        const quint32* bottom = src + static_cast<size_t>(y1) * static_cast<size_t>(sw);
        quint32* out = dst + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < w; ++x) {
            const int x0 = columns[static_cast<size_t>(x) * 2];
            const int x1 = std::min(x0 + 1, sw - 1);
            const std::uint32_t wx = static_cast<std::uint32_t>(columns[static_cast<size_t>(x) * 2 + 1]);
            out[x] = mix(mix(top[x0], top[x1], wx), mix(bottom[x0], bottom[x1], wx), wy);
        }
    }
}

}  // namespace

int blurDownsampling(double sigma) {
    // Three box passes want a sigma of about 2.5 pixels or more to look round; beyond that a smaller copy
    // blurs as well for a fraction of the work.
    return std::clamp(static_cast<int>(sigma / 2.5), 1, 8);
}

void gaussianBlur(QImage& img, double sigma, BlurScratch& scratch) {
    if (sigma < 0.3 || img.isNull()) return;
    const int w = img.width(), h = img.height();
    const int stride = static_cast<int>(img.bytesPerLine() / 4);
    auto* px = reinterpret_cast<quint32*>(img.bits());
    const int f = blurDownsampling(sigma);
    if (f == 1) {
        blurAtFullSize(px, w, h, stride, sigma, scratch);
        return;
    }
    const int dw = (w + f - 1) / f, dh = (h + f - 1) / f;
    scratch.small.resize(static_cast<size_t>(dw) * static_cast<size_t>(dh));
    downsample(px, w, h, stride, f, scratch.small.data(), dw, dh);
    blurAtFullSize(scratch.small.data(), dw, dh, dw, sigma / f, scratch);
    upsample(scratch.small.data(), dw, dh, f, px, w, h, stride, scratch.columns);
}

}  // namespace kit
