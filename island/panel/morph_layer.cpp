// Layer values, their animations and what a layer shows at a given moment.
#include "island/panel/morph_layer.h"

#include <algorithm>

namespace ostrel {

namespace {

// Keeps a tree of layers whose plain fields are their resting look, with keyed animations that
// cover those fields for a time. valueAt() turns elapsed time into a value, and presented() takes
// it from the newest running animation or falls back to the field. Callers pass in the time, so
// questions asked with the same now agree. advance() has to be called to drop ended animations,
// which is what lets go of their completions.
QPointF lerp(QPointF a, QPointF b, double t) {
    return a + (b - a) * t;
}

}  // namespace

LayerAnimation LayerAnimation::keyframes(LayerProperty p, std::vector<QPointF> values,
                                         std::vector<double> keyTimes,
                                         std::vector<kit::Animation> segmentTimings, double duration) {
    LayerAnimation a;
    a.property = p;
    a.values = std::move(values);
    a.keyTimes = std::move(keyTimes);
    a.timings = std::move(segmentTimings);
    a.duration = duration;
    return a;
}

LayerAnimation LayerAnimation::basic(LayerProperty p, QPointF from, QPointF to, const kit::Animation& timing,
                                     double duration) {
    LayerAnimation a;
    a.property = p;
    a.values = {from, to};
    a.timings = {timing};
    a.duration = duration;
    return a;
}

LayerAnimation LayerAnimation::spring(LayerProperty p, QPointF from, QPointF to,
                                      const kit::Animation& spring) {
    LayerAnimation a;
    a.property = p;
    a.values = {from, to};
    a.timings = {spring};
    a.duration = spring.settlingDuration();
    return a;
}

QPointF LayerAnimation::valueAt(double elapsed) const {
    if (values.empty()) return {};
    if (values.size() == 1) return values.front();
    double t = std::clamp(elapsed, 0.0, duration);
    // The conditional makes a temporary copy, which this reference keeps alive until the function
    // returns.
    const kit::Animation& first = timings.empty() ? kit::Animation() : timings.front();
    if (first.kind == kit::Animation::Kind::Spring) {
        // The spring is solved as the distance from its target, going from -1 to 0, so adding 1
        // gives progress from 0 to 1. An overshoot goes past 1 and lerp follows it beyond the end
        // value.
        double progress = 1 + kit::springAt(first, -1, first.initialVelocity, t).x;
        return lerp(values[0], values[1], progress);
    }
    double n = duration > 0 ? t / duration : 1;
    // Without one key time per value this is a basic animation, with a single segment.
    if (keyTimes.size() != values.size()) return lerp(values[0], values[1], kit::easedProgress(first, n));
    // The segment that holds n; key times are ascending.
    size_t i = 0;
    while (i + 2 < keyTimes.size() && n > keyTimes[i + 1]) ++i;
    double span = keyTimes[i + 1] - keyTimes[i];
    // With key times 0, 0.16 and 1, n = 0.58 falls in the second segment: (0.58 - 0.16) / 0.84 =
    // 0.5. An empty segment counts as finished.
    double local = span > 0 ? std::clamp((n - keyTimes[i]) / span, 0.0, 1.0) : 1;
    kit::Animation timing = i < timings.size() ? timings[i] : kit::Animation::linear(1);
    return lerp(values[i], values[i + 1], kit::easedProgress(timing, local));
}

QRectF Layer::frame() const {
    return {position.x() - size.width() / 2, position.y() - size.height() / 2, size.width(), size.height()};
}

void Layer::setFrame(const QRectF& r) {
    position = r.center();
    size = r.size();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
    // Moving a layer to another parent detaches it first, which also stops the animations of its
    // subtree.
    if (layer->superlayer_) layer->removeFromSuperlayer();
    layer->superlayer_ = this;
    sublayers_.push_back(std::move(layer));
}

void Layer::removeFromSuperlayer() {
    // Done before the parent check, so a root layer's tree stops as well.
    dropAnimations();
    Layer* parent = superlayer_;
    if (!parent) return;
    superlayer_ = nullptr;
    auto& list = parent->sublayers_;
    // The list may hold the last reference to this layer, so nothing may touch its members after
    // the erase.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& l) { return l.get() == this; }),
               list.end());
}

void Layer::dropAnimations() {
    animations_.clear();
    for (const auto& l : sublayers_) l->dropAnimations();
}

void Layer::addAnimation(const QString& key, LayerAnimation a, double now) {
    a.begin = now;
    animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                                     [&](const auto& entry) { return entry.first == key; }),
                      animations_.end());
    // Added at the back even when it replaces one, so the order stays oldest to newest, as
    // presented() relies on.
    animations_.emplace_back(key, std::move(a));
}

void Layer::animateTo(LayerProperty p, double value, double duration, const kit::Animation& timing,
                      std::shared_ptr<kit::Completion> completion, double now) {
    // Indexed by the enum's value, so the names must stay in the order of LayerProperty.
    static const char* keys[] = {"position", "bounds.size", "cornerRadius", "opacity", "shadowOpacity"};
    // The shown value is read before the model value changes: a layer halfway through a fade at
    // 0.5 goes on from 0.5.
    LayerAnimation a = LayerAnimation::basic(p, presented(p, now), QPointF(value, 0), timing, duration);
    a.completion = std::move(completion);
    setModelValue(p, QPointF(value, 0));
    addAnimation(QLatin1String(keys[int(p)]), std::move(a), now);
}

QPointF Layer::modelValue(LayerProperty p) const {
    switch (p) {
        case LayerProperty::position:
            return position;
        case LayerProperty::size:
            return {size.width(), size.height()};
        case LayerProperty::cornerRadius:
            return {cornerRadius, 0};
        case LayerProperty::opacity:
            return {opacity, 0};
        case LayerProperty::shadowOpacity:
            return {shadowOpacity, 0};
    }
    return {};
}

void Layer::setModelValue(LayerProperty p, QPointF v) {
    switch (p) {
        case LayerProperty::position:
            position = v;
            break;
        case LayerProperty::size:
            size = QSizeF(v.x(), v.y());
            break;
        case LayerProperty::cornerRadius:
            cornerRadius = v.x();
            break;
        case LayerProperty::opacity:
            opacity = v.x();
            break;
        case LayerProperty::shadowOpacity:
            shadowOpacity = v.x();
            break;
    }
}

QPointF Layer::presented(LayerProperty p, double now) const {
    // Searched from the newest back. Ended animations are passed over even if advance() hasn't
    // dropped them yet.
    for (auto it = animations_.rbegin(); it != animations_.rend(); ++it)
        if (it->second.property == p && !it->second.endedAt(now))
            return it->second.valueAt(now - it->second.begin);
    return modelValue(p);
}

QRectF Layer::presentedFrame(double now) const {
    QPointF c = presented(LayerProperty::position, now), s = presented(LayerProperty::size, now);
    return {c.x() - s.x() / 2, c.y() - s.y() / 2, s.x(), s.y()};
}

bool Layer::advance(double now) {
    animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                                     [now](const auto& entry) { return entry.second.endedAt(now); }),
                      animations_.end());
    bool running = !animations_.empty();
    // The call stands left of the || so that a running animation can't short-circuit it and leave
    // later sublayers unadvanced.
    for (const auto& l : sublayers_) running = l->advance(now) || running;
    return running;
}

}  // namespace ostrel
