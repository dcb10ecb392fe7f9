// The two colours of a piece of artwork, and the soft wash the now-playing panel paints from them.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

#include "island/kit/view.h"

namespace ostrel {

// The main colour (the most colourful part of the picture) and a second one of a clearly other hue.
struct CoverPair {
    kit::Color main;
    kit::Color second;
    bool operator==(const CoverPair&) const = default;
};

namespace CoverColors {
// The pair for the artwork; none without artwork or when the picture cannot be drawn. Each picture
// (by its image id, which copies share and an edit changes) is sampled once while it stays among
// the 64 most recently asked.
std::optional<CoverPair> of(const std::optional<QImage>& art);
// The sampling itself: the picture drawn into 14 × 14 premultiplied RGBA pixels, scored and picked.
std::optional<CoverPair> sample(const QImage& art);
}  // namespace CoverColors

// Results by image id, the least recently asked going first when the cache is full.
class CoverCache {
public:
    using Sampler = std::function<std::optional<CoverPair>(const QImage&)>;
    CoverCache(std::size_t limit, Sampler sample) : limit_(limit), sample_(std::move(sample)) {}

    // A failed sampling is not kept, so a later call tries again.
    std::optional<CoverPair> of(const QImage& art);

private:
    using Entry = std::pair<std::int64_t, CoverPair>;
    std::size_t limit_;
    Sampler sample_;
    std::list<Entry> order_;  // most recently asked first
    std::unordered_map<std::int64_t, std::list<Entry>::iterator> byId_;
};

// Two blurred glows from the pair behind the panel: the main colour near the top left, the second
// at the bottom right.
struct CoverWash {
    CoverPair colors;
    operator kit::View() const;  // NOLINT: used where a view goes
};

}  // namespace ostrel
