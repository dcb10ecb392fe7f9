// Gaussian blur as three box passes per axis, each axis walked along rows (the image is transposed
// between them). Edges read as transparent.
#include "island/kit/blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// One box pass of radius r along a row of n pixels, from src into dst (both contiguous). The four
// channels are summed in 16-bit lanes (a lane holds 255 · (2r + 1) for r < 128).
void boxRow(const quint32* src, quint32* dst, int n, int r) {
    const __m128i zero = _mm_setzero_si128();
    auto load = [&](const quint32* p) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*p)), zero); };
    // sum · scale / 65536 with scale = 65536 / (2r + 1), after adding half a divisor to round.
    const __m128i scale = _mm_set1_epi16(static_cast<short>(static_cast<unsigned short>(65536 / (2 * r + 1))));
    const __m128i half = _mm_set1_epi16(static_cast<short>(r));
    auto store = [&](quint32* p, __m128i sum) {
        const __m128i v = _mm_mulhi_epu16(_mm_add_epi16(sum, half), scale);
        *p = static_cast<quint32>(_mm_cvtsi128_si32(_mm_packus_epi16(v, zero)));
    };
    __m128i sum = zero;
    for (int i = 0; i < std::min(r, n); ++i) sum = _mm_add_epi16(sum, load(src + i));
    auto checked = [&](int i) {
        if (i + r < n) sum = _mm_add_epi16(sum, load(src + i + r));
        if (i - r - 1 >= 0) sum = _mm_sub_epi16(sum, load(src + i - r - 1));
        store(dst + i, sum);
    };
    // Near the ends the window reaches outside the row; between them it never does.
    const int middleFrom = std::min(n, r + 1), middleTo = std::max(middleFrom, n - r);
    int i = 0;
    for (; i < middleFrom; ++i) checked(i);
    for (; i < middleTo; ++i) {
        sum = _mm_sub_epi16(_mm_add_epi16(sum, load(src + i + r)), load(src + i - r - 1));
        store(dst + i, sum);
    }
    for (; i < n; ++i) checked(i);
}
#else
// One box pass of radius r along a row of n pixels, from src into dst (both contiguous). The four
// channels are summed in 16-bit lanes of one 64-bit word (a lane holds 255 · (2r + 1) for r < 128).
void boxRow(const quint32* src, quint32* dst, int n, int r) {
    auto spread = [](quint32 px) {
        const std::uint64_t v = px;
        return (v & 0xff) | ((v & 0xff00) << 8) | ((v & 0xff0000) << 16) | ((v & 0xff000000) << 24);
    };
    const std::uint64_t scale = (1u << 16) / static_cast<std::uint32_t>(2 * r + 1);
    // Two lanes at a time: each product stays within its 32-bit half.
    auto out = [scale](std::uint64_t sum) {
        constexpr std::uint64_t lanes = 0x0000ffff0000ffffULL, half = 0x0000800000008000ULL;
        const std::uint64_t even = (((sum & lanes) * scale + half) >> 16) & 0x000000ff000000ffULL;
        const std::uint64_t odd = ((((sum >> 16) & lanes) * scale + half) >> 16) & 0x000000ff000000ffULL;
        return static_cast<quint32>(even | (odd << 8) | (even >> 16) | (odd >> 8));
    };
    std::uint64_t sum = 0;
    for (int i = 0; i < std::min(r, n); ++i) sum += spread(src[i]);
    auto checked = [&](int i) {
        if (i + r < n) sum += spread(src[i + r]);
        if (i - r - 1 >= 0) sum -= spread(src[i - r - 1]);
        dst[i] = out(sum);
    };
    // Near the ends the window reaches outside the row; between them it never does.
    const int middleFrom = std::min(n, r + 1), middleTo = std::max(middleFrom, n - r);
    int i = 0;
    for (; i < middleFrom; ++i) checked(i);
    for (; i < middleTo; ++i) {
        sum += spread(src[i + r]);
        sum -= spread(src[i - r - 1]);
        dst[i] = out(sum);
    }
    for (; i < n; ++i) checked(i);
}

#endif

// The three passes along every row of a w × h block with the given stride.
void blurRows(quint32* px, int w, int h, int stride, const int boxes[3], std::vector<quint32>& row) {
    row.resize(static_cast<size_t>(w) * 2);
    int radii[3], passes = 0;
    for (int k = 0; k < 3; ++k) {
        const int r = std::min((boxes[k] - 1) / 2, 127);  // the lanes of boxRow hold r < 128
        if (r > 0) radii[passes++] = r;
    }
    if (passes == 0) return;
    quint32* a = row.data();
    quint32* b = a + w;
    for (int y = 0; y < h; ++y) {
        quint32* line = px + static_cast<size_t>(y) * static_cast<size_t>(stride);
        // Line to a, a to b, ..., the last pass back into the line.
        const quint32* from = line;
        for (int k = 0; k < passes; ++k) {
            quint32* to = k == passes - 1 ? line : (k % 2 == 0 ? a : b);
            if (to == line && from == line) {
                std::copy(line, line + w, a);
                from = a;
            }
            boxRow(from, to, w, radii[k]);
            from = to;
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

}  // namespace

int blurDownsampling(double sigma) {
    // Three box passes want a sigma of about 1.25 pixels or more to look round; beyond that a smaller
    // picture blurs as well for a fraction of the work.
    return std::clamp(static_cast<int>(sigma / 1.25), 1, 8);
}

void gaussianBlur(QImage& img, double sigma, BlurScratch& scratch) {
    if (sigma < 0.3 || img.isNull()) return;
    blurAtFullSize(reinterpret_cast<quint32*>(img.bits()), img.width(), img.height(),
                   static_cast<int>(img.bytesPerLine() / 4), sigma, scratch);
}

}  // namespace kit
