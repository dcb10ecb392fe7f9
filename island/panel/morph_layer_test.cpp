// The morph's layer animations: key times with per-segment timing, the mass-stiffness-damping spring,
// which animation a layer shows, and when completions run.
#include "island/panel/morph_layer.h"

#include <gtest/gtest.h>

#include "island/core/main_queue.h"

using namespace ostrel;

namespace {

double x(const LayerAnimation& a, double t) {
    return a.valueAt(t).x();
}

std::shared_ptr<kit::Completion> counting(int& count) {
    auto c = std::make_shared<kit::Completion>();
    c->callback = [&count] { ++count; };
    return c;
}

}  // namespace

TEST(MorphLayer, KeyframesFollowKeyTimesWithTheirOwnSegmentTiming) {
    auto linear = kit::Animation::linear(1);
    LayerAnimation even = LayerAnimation::keyframes(LayerProperty::opacity, {{0, 0}, {10, 0}, {20, 0}},
                                                    {0, 0.16, 1}, {linear, linear}, 2);
    struct Case {
        double t, value;
    } cases[] = {{0, 0}, {0.16, 5}, {0.32, 10}, {1.16, 15}, {2, 20}, {3, 20}, {-1, 0}};
    for (const Case& c : cases) EXPECT_NEAR(x(even, c.t), c.value, 1e-9) << "at " << c.t;

    // Eased segments restart their curve at every key time.
    auto fold = kit::Animation::timingCurve(0.6, 0, 0.2, 1, 1);
    LayerAnimation eased = LayerAnimation::keyframes(LayerProperty::opacity, {{0, 0}, {10, 0}, {20, 0}},
                                                     {0, 0.16, 1}, {kit::Animation::easeOut(1), fold}, 2);
    EXPECT_GT(x(eased, 0.16), 5);  // ease-out runs ahead in the first segment
    EXPECT_NEAR(x(eased, 0.32), 10, 1e-9);
    EXPECT_LT(x(eased, 0.5), 10.5);  // the fold curve starts slowly again
    EXPECT_GT(x(eased, 1.9), 19.5);
    EXPECT_NEAR(x(eased, 2), 20, 1e-9);
}

TEST(MorphLayer, SpringSettlesAtItsTargetAfterOvershooting) {
    auto spring = kit::Animation::interpolatingSpring(1, 210, 22, 0);
    LayerAnimation a = LayerAnimation::spring(LayerProperty::position, {0, 100}, {50, 300}, spring);
    EXPECT_GT(a.duration, 0.4);
    EXPECT_LT(a.duration, 1.2);
    EXPECT_EQ(a.valueAt(0), QPointF(0, 100));
    double peak = 0;
    for (double t = 0; t < a.duration; t += 0.01) peak = std::max(peak, a.valueAt(t).y());
    EXPECT_GT(peak, 300.5);  // damped below critical: it swings past the target once
    EXPECT_NEAR(a.valueAt(a.duration).x(), 50, 0.1);
    EXPECT_NEAR(a.valueAt(a.duration).y(), 300, 0.3);
}

TEST(MorphLayer, ShowsTheNewestRunningAnimationElseTheModelValue) {
    Layer l;
    l.opacity = 1;
    auto linear = kit::Animation::linear(1);
    l.addAnimation("a", LayerAnimation::basic(LayerProperty::opacity, {0, 0}, {1, 0}, linear, 1), 0);
    EXPECT_NEAR(l.presented(LayerProperty::opacity, 0.5).x(), 0.5, 1e-9);
    l.addAnimation("b", LayerAnimation::basic(LayerProperty::opacity, {0.2, 0}, {0.2, 0}, linear, 0.2), 0.5);
    EXPECT_NEAR(l.presented(LayerProperty::opacity, 0.6).x(), 0.2, 1e-9);
    EXPECT_NEAR(l.presented(LayerProperty::opacity, 0.8).x(), 0.8, 1e-9);  // "b" is over, "a" still runs
    EXPECT_NEAR(l.presented(LayerProperty::opacity, 2).x(), 1, 1e-9);

    // The same key replaces; animateTo starts from what is shown.
    l.addAnimation("a", LayerAnimation::basic(LayerProperty::opacity, {0, 0}, {0, 0}, linear, 1), 2);
    l.animateTo(LayerProperty::opacity, 0.4, 1, linear, nullptr, 2.5);
    EXPECT_NEAR(l.presented(LayerProperty::opacity, 2.5).x(), 0, 1e-9);
    EXPECT_NEAR(l.presented(LayerProperty::opacity, 3).x(), 0.2, 1e-9);
    EXPECT_EQ(l.opacity, 0.4);
    EXPECT_TRUE(l.advance(3));
    EXPECT_FALSE(l.advance(3.5));
    EXPECT_EQ(l.presented(LayerProperty::opacity, 3.2).x(), 0.4);  // dropped: the model value shows
}

TEST(MorphLayer, CompletionRunsOnceAfterTheLastAnimationOfItsGroup) {
    int ends = 0;
    auto root = std::make_shared<Layer>();
    auto child = std::make_shared<Layer>();
    root->addSublayer(child);
    {
        auto done = counting(ends);
        auto linear = kit::Animation::linear(1);
        for (auto [layer, length] : {std::pair{root.get(), 0.5}, std::pair{child.get(), 1.0}}) {
            LayerAnimation a = LayerAnimation::basic(LayerProperty::opacity, {0, 0}, {1, 0}, linear, length);
            a.completion = done;
            layer->addAnimation("o", std::move(a), 0);
        }
    }
    EXPECT_TRUE(root->advance(0.6));
    drainMainQueue();
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(root->advance(1.0));
    drainMainQueue();
    EXPECT_EQ(ends, 1);

    // Taking a layer out of the tree stops its subtree's animations, which counts as their end.
    auto grandchild = std::make_shared<Layer>();
    child->addSublayer(grandchild);
    LayerAnimation a =
        LayerAnimation::basic(LayerProperty::opacity, {0, 0}, {1, 0}, kit::Animation::linear(9), 9);
    a.completion = counting(ends);
    grandchild->addAnimation("o", std::move(a), 1);
    child->removeFromSuperlayer();
    drainMainQueue();
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(root->sublayers().empty());
    EXPECT_EQ(child->superlayer(), nullptr);
}
