// Test support for the kit: a GUI application for fonts, a virtual clock and a stage helper.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/kit/stage.h"

inline void PrintTo(const QRectF& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QPointF& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace kit::testing {

inline void ensureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kit_test";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// Every kit test runs on the virtual clock with an application for fonts.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApp(); }
    void TearDown() override {
        flushChanges();
        ostrel::drainMainQueue();
    }
    // Ends the turn, then moves the clock in frame-sized steps so the frame clock ticks on the way,
    // running posted work between steps as the event loop would.
    void advance(double seconds) {
        ostrel::drainMainQueue();
        const double step = 1.0 / 120;
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock.advance(std::min(step, seconds - t));
            ostrel::drainMainQueue();
        }
    }
    ostrel::ScopedVirtualTime clock;
};

inline QRectF frameOf(const Stage& s, const QString& tag) {
    const auto p = s.query(tag);
    return p ? p->global : QRectF(-1, -1, -1, -1);
}

}  // namespace kit::testing
