// Cover colours: sampling a picture at 14 × 14, the bounded cache, and the wash.
#include "island/activity/cover_colors.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel {

using namespace kit;

namespace {

// Finds two colours in a picture by shrinking it to 196 pixels, scoring each for saturation and
// brightness, and taking the best one and then the best of a clearly different hue.
// CoverColors::of asks one process-wide CoverCache, which calls sample only for a picture it does
// not hold. CoverWash paints a pair as two blurred glows.
constexpr int side = 14;
constexpr std::size_t cacheLimit = 64;

struct Sample {
    double h = 0, s = 0, b = 0, score = 0;
};

// Hue, saturation and brightness of an sRGB colour, hue as a fraction of the circle (0 for greys).
Sample hsbOf(double r, double g, double b) {
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double d = hi - lo;
    Sample out;
    out.b = hi;
    out.s = hi > 0 ? d / hi : 0;
    if (d > 0) {
        // For (1, 0, 0.2) red is highest, so h is -0.2, then -0.033 after the division, and wraps
        // to 0.967.
        double h = hi == r ? (g - b) / d : hi == g ? 2 + (b - r) / d : 4 + (r - g) / d;
        h /= 6;
        out.h = h < 0 ? h + 1 : h;
    }
    return out;
}

double hueDistance(double a, double b) {
    // Hue is a circle: 0.98 and 0.03 differ by 0.95 directly but by 0.05 across red.
    const double d = std::abs(a - b);
    return std::min(d, 1 - d);
}

// Greys become one light grey; colours are kept vivid and bright enough to read on black.
Color colorOf(const Sample& s) {
    // Must come before the clamp, which would lift a near-grey to 0.4 saturation and give it a
    // strong tint.
    if (s.s < 0.12) return Color::white(0.75);
    return Color::hsb(s.h, std::clamp(s.s, 0.4, 0.95), std::max(s.b, 0.7));
}

}  // namespace

std::optional<CoverPair> CoverColors::sample(const QImage& art) {
    if (art.isNull()) return std::nullopt;
    QImage bitmap(side, side, QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull()) return std::nullopt;
    // A new QImage holds undefined bytes, and a see-through picture would blend with them.
    bitmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, side, side), art);
    }
    std::vector<Sample> samples;
    samples.reserve(side * side);
    for (int y = 0; y < side; ++y) {
        const uchar* row = bitmap.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            // The premultiplied bytes as they are: a transparent pixel counts as black.
            const uchar* px = row + 4 * x;
            Sample s = hsbOf(px[0] / 255.0, px[1] / 255.0, px[2] / 255.0);
            // Bright pure red scores 1, white 0.25, and a saturated pixel of brightness 0.1 still
            // 0.75.
            s.score = 0.75 * s.s + (s.b > 0.18 ? 0.25 * s.b : 0);
            samples.push_back(s);
        }
    }
    std::stable_sort(samples.begin(), samples.end(),
                     [](const Sample& a, const Sample& b) { return a.score > b.score; });
    const Sample& main = samples.front();
    // The fallback when no other hue qualifies: the ninth best, at index 8.
    const Sample* second = &samples[std::min<std::size_t>(samples.size(), 9) - 1];
    // Best score first, so the first match wins; the main sample is at distance 0 and passes
    // itself over.
    for (const Sample& s : samples)
        if (hueDistance(s.h, main.h) > 0.07 && s.s > 0.2) {
            second = &s;
            break;
        }
    return CoverPair{colorOf(main), colorOf(*second)};
}

std::optional<CoverPair> CoverCache::of(const QImage& art) {
    const std::int64_t id = art.cacheKey();
    if (auto it = byId_.find(id); it != byId_.end()) {
        // Splicing moves the node without invalidating the iterator kept in byId_.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->second;
    }
    const std::optional<CoverPair> pair = sample_(art);
    if (!pair) return std::nullopt;
    order_.emplace_front(id, *pair);
    byId_[id] = order_.begin();
    if (order_.size() > limit_) {
        // The key is read from the last entry, so this comes before the pop.
        byId_.erase(order_.back().first);
        order_.pop_back();
    }
    return pair;
}

std::optional<CoverPair> CoverColors::of(const std::optional<QImage>& art) {
    if (!art) return std::nullopt;
    static CoverCache cache(cacheLimit, &CoverColors::sample);
    return cache.of(*art);
}

CoverWash::operator View() const {
    const Color main = colors.main, second = colors.second;
    const Gradient glow =
        Gradient::radial({main.opacity(0.95), main.opacity(0.25), Color::clear()}, {0.1, 0.28}, 0, 280);
    const Gradient corner = Gradient::radial({second.opacity(0.8), Color::clear()}, {0.95, 1.0}, 0, 250);
    return ZStack({Fill(Shape::rectangle(), glow), Fill(Shape::rectangle(), corner)}).blur(24).opacity(0.62);
}

}  // namespace ostrel
