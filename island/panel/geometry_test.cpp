// Coordinate conversions between the island's bottom-left rules, Qt, and the host's rectangles.
#include "island/panel/geometry.h"

#include <gtest/gtest.h>

#include <limits>

#include "island/core/message_fixture.h"

using namespace ostrel;

TEST(Geometry, HostRectangleOnThePrimaryScreen) {
    QRectF primary(0, 0, 1512, 982);
    EXPECT_EQ(awtRect(hostMessage(R"({"x":100,"y":50,"w":800,"h":600})"), primary),
              QRectF(100, 332, 800, 600));
    EXPECT_EQ(awtRect(hostMessage(R"({"x":100,"y":50,"h":600})"), primary), QRectF(100, 332, 0, 600));
    EXPECT_EQ(awtRect(hostMessage(R"({"x":"100","y":null,"w":true,"h":10})"), primary),
              QRectF(0, 972, 1, 10));
}

TEST(Geometry, HostRectangleOutOfRangeIsTamed) {
    QRectF primary(0, 0, 1000, 800);
    QJsonObject d{{"x", std::numeric_limits<double>::infinity()}, {"y", 0}, {"w", -50}, {"h", 1e300}};
    QRectF r = awtRect(d, primary);
    EXPECT_EQ(r.x(), 0);
    EXPECT_EQ(r.width(), 0);
    EXPECT_LE(r.height(), 1e6);
}

TEST(Geometry, QtAndBottomLeftAreInverse) {
    QRectF primary(0, 0, 1920, 1080);
    QRectF panelQt(580, 0, 760, 1000);
    QRectF bl = toBottomLeft(panelQt, primary);
    EXPECT_EQ(bl, QRectF(580, 80, 760, 1000));  // hangs from the top edge
    EXPECT_EQ(toTopLeft(bl, primary), panelQt);
    // A second screen to the right and lower, with the primary not at Qt's origin.
    QRectF shifted(100, 50, 1920, 1080), other(2020, 300, 1280, 1024);
    EXPECT_EQ(toTopLeft(toBottomLeft(other, shifted), shifted), other);
    EXPECT_EQ(toBottomLeft(other, shifted).y(), 50 + 1080 - 300 - 1024);
}
