// The notch and pill outlines and the height fitting of the fitted modes.
#include "island/blocks/island_shape.h"

#include "island/blocks/view_fixture.h"
#include "island/core/log.h"
#include "island/core/log_fixture.h"

using namespace ostrel;

namespace {

// The bottom radius the notch path drew: where its left side stops going down.
double drawnRadius(const QPainterPath& path, const QRectF& rect) {
    // move, shoulder curve (three elements), then the line down the left side.
    return rect.bottom() - path.elementAt(4).y;
}

TEST(NotchShape, BottomRadius) {
    struct Case {
        QRectF rect;
        double r;
        std::optional<double> bar;
        double radius;
    };
    const Case cases[] = {
        {{0, 0, 300, 40}, 99, 32.0, 12 + 18 * (8.0 / 56)},  // grows from the bar height; r is ignored
        {{0, 0, 300, 20}, 99, 32.0, 10},                    // shorter than the bar: 12, capped by H/2
        {{0, 0, 400, 100}, 0, 32.0, 30},                    // at most 30
        {{0, 0, 50, 100}, 0, 32.0, 17},                     // capped by half the body width
        {{0, 0, 300, 100}, 20, std::nullopt, 20},           // without a bar: exactly r
        {{0, 0, 300, 40}, 100, std::nullopt, 20},           // still capped by H/2
        {{0, 0, 300, 40}, -5, std::nullopt, 0},             // a negative radius is 0
    };
    for (const Case& c : cases) {
        const QPainterPath path = notchPath(c.rect, c.r, c.bar);
        EXPECT_NEAR(drawnRadius(path, c.rect), c.radius, 1e-9) << c.rect.height() << " r=" << c.r;
    }
}

TEST(NotchShape, ShouldersFlareToTheFullWidth) {
    const QRectF rect(10, 0, 216, 80);
    const QPainterPath path = notchPath(rect, 20, std::nullopt);
    EXPECT_TRUE(path.contains(QPointF(10 + 6, 1)));   // inside the shoulder near the top edge
    EXPECT_FALSE(path.contains(QPointF(10 + 2, 6)));  // outside under the concave curve
    EXPECT_TRUE(path.contains(QPointF(10 + 9, 40)));  // the body starts 8 points in
    EXPECT_FALSE(path.contains(QPointF(10 + 7, 40)));
    EXPECT_TRUE(path.contains(QPointF(226 - 6, 1)));
    EXPECT_FALSE(path.contains(QPointF(226 - 7, 40)));
}

TEST(PillClip, Radius) {
    EXPECT_EQ(pillRadius({0, 0, 100, 33}), 16.5);
    EXPECT_EQ(pillRadius({0, 0, 400, 200}), 32);
    EXPECT_EQ(pillRadius({0, 0, 20, 200}), 10);
}

class FitTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m->hover = true;  // glance, a fitted mode
        ASSERT_EQ(m->mode(), Mode::glance);
    }
    void showContent(Mode mode) {
        show([this, mode] { return Fit(kit::View().frame(400, height), mode, *m, PH); },
             QSizeF(400, kit::unset));
    }
    void setHeight(double h) {
        height = h;
        stage->update();
        settle();
    }
    double measured(Mode mode) { return m->measured->value(mode, -1); }
    double height = 200;
    static constexpr double PH = 840;
};

TEST_F(FitTest, MeasuresContentWithItsBottomInset) {
    showContent(Mode::glance);
    EXPECT_EQ(measured(Mode::glance), 218);
    setHeight(200.4);
    EXPECT_EQ(measured(Mode::glance), 218);  // within half a point: not republished
    setHeight(200.6);
    EXPECT_NEAR(measured(Mode::glance), 218.6, 1e-9);
}

TEST_F(FitTest, TracesEachNewHeight) {
    LogFolder log;
    tracing = true;
    showContent(Mode::glance);
    setHeight(250.9);
    tracing = false;
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" measured glance 0 -> 218")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" measured glance 218 -> 268")) << lines[1].toStdString();
}

TEST_F(FitTest, IgnoresHeightsOutsideTheBarAndPanel) {
    height = 10;  // 28 with the inset: not above the 32-point bar
    showContent(Mode::glance);
    EXPECT_EQ(measured(Mode::glance), -1);
    setHeight(PH - 20 - 18);  // exactly PH − 20: too close to the panel's height
    EXPECT_EQ(measured(Mode::glance), -1);
    setHeight(300);
    EXPECT_EQ(measured(Mode::glance), 318);
}

TEST_F(FitTest, LeavingModeDoesNotWrite) {
    showContent(Mode::notes);  // the mode is glance: this content is on its way out
    EXPECT_EQ(measured(Mode::notes), -1);
}

TEST_F(FitTest, UnfittedModesAreNotMeasured) {
    m->hover = false;
    showContent(Mode::idle);
    EXPECT_TRUE(m->measured->isEmpty());
    EXPECT_EQ(stage->size().height(), 200);  // no inset either
}

}  // namespace
