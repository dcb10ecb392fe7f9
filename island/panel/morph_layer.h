// The morph's small layer tree: layers with a frame, a look and animations of their properties.
// Geometry is in the island's bottom-left coordinates: a layer's position is the centre of its frame
// in its superlayer's bounds, y upwards.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "island/kit/animation.h"
#include "island/kit/transaction.h"

namespace ostrel {

enum class LayerProperty { position, size, cornerRadius, opacity, shadowOpacity };

// One animation of one property. Values are pairs: (x, y) for position, (width, height) for size,
// the first number alone for the others.
struct LayerAnimation {
    LayerProperty property = LayerProperty::opacity;
    std::vector<QPointF> values;   // keyframes: one per key time; basic and spring: from, to
    std::vector<double> keyTimes;  // keyframes only, 0…1
    // Keyframes: one timing per segment; basic: the one timing; spring: the spring.
    std::vector<kit::Animation> timings;
    double duration = 0;
    double begin = 0;                             // set when the animation is added
    std::shared_ptr<kit::Completion> completion;  // let go of when the animation ends or is removed

    static LayerAnimation keyframes(LayerProperty p, std::vector<QPointF> values,
                                    std::vector<double> keyTimes, std::vector<kit::Animation> segmentTimings,
                                    double duration);
    static LayerAnimation basic(LayerProperty p, QPointF from, QPointF to, const kit::Animation& timing,
                                double duration);
    // Runs for the spring's own settling duration.
    static LayerAnimation spring(LayerProperty p, QPointF from, QPointF to, const kit::Animation& spring);

    // The value `elapsed` seconds after the start, clamped to the animation's span.
    QPointF valueAt(double elapsed) const;
    bool endedAt(double now) const { return now >= begin + duration; }
};

class Layer {
public:
    // Model values: what the layer shows when no animation runs.
    QString name;
    QPointF position;
    QSizeF size;
    double cornerRadius = 0;
    double opacity = 1;
    QColor background;  // invalid: nothing drawn
    double borderWidth = 0;
    QColor borderColor = Qt::black;
    QColor shadowColor = Qt::black;
    double shadowOpacity = 0;
    double shadowRadius = 3;
    QPointF shadowOffset{0, -3};
    bool masksToBounds = false;
    QImage contents;  // stretched over the bounds

    QRectF frame() const;
    void setFrame(const QRectF& r);

    void addSublayer(std::shared_ptr<Layer> layer);
    // Detaches the layer; the animations of its whole subtree stop.
    void removeFromSuperlayer();
    Layer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }

    // Starts a at now under key, replacing an animation already under that key.
    void addAnimation(const QString& key, LayerAnimation a, double now);
    // Animates a scalar property from what is shown now to value, as a change inside a timed
    // transaction does, and sets the model value.
    void animateTo(LayerProperty p, double value, double duration, const kit::Animation& timing,
                   std::shared_ptr<kit::Completion> completion, double now);

    // What is shown at now: the latest running animation of the property, else the model value.
    QPointF presented(LayerProperty p, double now) const;
    QRectF presentedFrame(double now) const;

    // Drops the animations of the subtree that ended by now; true while any animation remains.
    bool advance(double now);

private:
    QPointF modelValue(LayerProperty p) const;
    void setModelValue(LayerProperty p, QPointF v);
    void dropAnimations();

    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::vector<std::pair<QString, LayerAnimation>> animations_;
};

}  // namespace ostrel
