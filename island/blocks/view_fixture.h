// Test fixture of the island's views: the model fixture, a GUI application for fonts and painting,
// round buttons that click into the recorded effects, and a stage that shows a view of the model.
#pragma once

#include <QGuiApplication>
#include <memory>

#include "island/blocks/view_parts.h"
#include "island/kit/stage.h"
#include "island/model/model_fixture.h"

namespace ostrel {

inline void ensureGuiApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "island_view_test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the test program
}

class ViewTest : public ModelTest {
protected:
    void SetUp() override {
        ensureGuiApp();
        ModelTest::SetUp();
        Round::clickSound = [this] { fx.playSound("tap", 0, 1); };
    }
    void TearDown() override {
        stage.reset();
        Round::clickSound = savedClick;
        ModelTest::TearDown();
    }

    // Shows the view on a stage of the given size (unset axes take the ideal size) and settles it.
    void show(std::function<kit::View()> body, QSizeF size = QSizeF(kit::unset, kit::unset)) {
        stage = std::make_unique<kit::Stage>(std::move(body), size);
        stage->settle();
    }
    // Lets model changes reach the stage and finishes every animation.
    void settle() {
        drainMainQueue();
        kit::flushChanges();
        stage->settle();
    }
    // A press and release at a stage point, and what follows from it.
    void click(QPointF at) {
        stage->pointerDown(at);
        stage->pointerUp(at);
        settle();
    }
    kit::Probe probe(const QString& tag) {
        const std::optional<kit::Probe> p = stage->query(tag);
        EXPECT_TRUE(p) << "no view tagged " << tag.toStdString();
        return p.value_or(kit::Probe{});
    }
    QRectF frameOf(const QString& tag) { return probe(tag).global; }
    bool present(const QString& tag) { return stage->query(tag).has_value(); }

    // The colour at a point of the stage drawn at the scale.
    static QColor pixel(const QImage& image, QPointF point, double scale) {
        return image.pixelColor(int(point.x() * scale), int(point.y() * scale));
    }

    std::unique_ptr<kit::Stage> stage;
    std::function<void()> savedClick = Round::clickSound;
};

inline void expectRect(const QRectF& got, const QRectF& want, double tolerance = 0.01) {
    EXPECT_NEAR(got.x(), want.x(), tolerance);
    EXPECT_NEAR(got.y(), want.y(), tolerance);
    EXPECT_NEAR(got.width(), want.width(), tolerance);
    EXPECT_NEAR(got.height(), want.height(), tolerance);
}

}  // namespace ostrel
