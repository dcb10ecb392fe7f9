// Cover colours: the sampling rules on small pictures, the bounded cache, and the absent cases.
#include "island/activity/cover_colors.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace ostrel;
using kit::Color;

namespace {

// A 14 × 14 picture: the top `split` rows in one colour, the rest in another.
QImage halves(QColor top, QColor bottom, int split = 7) {
    QImage img(14, 14, QImage::Format_ARGB32);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) img.setPixelColor(x, y, y < split ? top : bottom);
    return img;
}

QImage plain(QColor c) {
    return halves(c, c);
}

QColor hsb(double h, double s, double b) {
    return QColor::fromHsvF(float(h), float(s), float(b));
}

void expectColor(const Color& got, const Color& want, const char* name, const char* which) {
    EXPECT_NEAR(got.r, want.r, 0.012) << name << " " << which;
    EXPECT_NEAR(got.g, want.g, 0.012) << name << " " << which;
    EXPECT_NEAR(got.b, want.b, 0.012) << name << " " << which;
    EXPECT_EQ(got.a, 1) << name << " " << which;
}

TEST(CoverColors, SamplingRules) {
    const Color grey = Color::white(0.75);
    struct Case {
        const char* name;
        QImage image;
        Color main, second;
    };
    const Case cases[] = {
        {"a grey picture gives the light grey twice", plain(QColor(128, 128, 128)), grey, grey},
        {"a transparent picture counts as black", plain(QColor(200, 30, 30, 0)), grey, grey},
        {"a best sample below 0.12 saturation is grey", plain(hsb(0.6, 0.1, 0.9)), grey, grey},
        {"saturation is capped and brightness raised", plain(hsb(0.6, 0.99, 0.3)), Color::hsb(0.6, 0.95, 0.7),
         Color::hsb(0.6, 0.95, 0.7)},
        {"saturation is raised to 0.4", plain(hsb(0.6, 0.3, 0.9)), Color::hsb(0.6, 0.4, 0.9),
         Color::hsb(0.6, 0.4, 0.9)},
        // 0.98 and 0.03 lie 0.05 apart around the circle: the second comes from the ninth best.
        {"hues across red are alike", halves(hsb(0.98, 1, 1), hsb(0.03, 0.9, 1)), Color::hsb(0.98, 0.95, 1),
         Color::hsb(0.98, 0.95, 1)},
        {"a clearly other hue is the second", halves(hsb(0.98, 1, 1), hsb(0.1, 0.9, 1)),
         Color::hsb(0.98, 0.95, 1), Color::hsb(0.1, 0.9, 1)},
        {"a greyish other hue does not count", halves(hsb(0.98, 1, 1), hsb(0.5, 0.15, 1)),
         Color::hsb(0.98, 0.95, 1), Color::hsb(0.98, 0.95, 1)},
        // Equal scores keep the order of the pixels, top row first.
        {"ties go to the top rows", halves(hsb(0, 1, 1), hsb(0.66, 1, 1)), Color::hsb(0, 0.95, 1),
         Color::hsb(0.66, 0.95, 1)},
    };
    for (const Case& c : cases) {
        const std::optional<CoverPair> pair = CoverColors::sample(c.image);
        ASSERT_TRUE(pair) << c.name;
        expectColor(pair->main, c.main, c.name, "main");
        expectColor(pair->second, c.second, c.name, "second");
    }
}

TEST(CoverColors, ALargerPictureIsDrawnDownFirst) {
    // 280 × 280, the top 10 % orange: 1.4 of the 14 rows, so orange still leads.
    QImage img(280, 280, QImage::Format_RGB32);
    img.fill(QColor(20, 20, 20));
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 280; ++x) img.setPixelColor(x, y, hsb(0.08, 1, 1));
    const std::optional<CoverPair> pair = CoverColors::of(img);
    ASSERT_TRUE(pair);
    expectColor(pair->main, Color::hsb(0.08, 0.95, 1), "large", "main");
}

TEST(CoverColors, NothingWithoutAPicture) {
    EXPECT_FALSE(CoverColors::of(std::nullopt));
    EXPECT_FALSE(CoverColors::of(QImage()));
}

TEST(CoverCache, SamplesEachPictureOnceAndForgetsTheLeastRecentlyAsked) {
    int samplings = 0;
    bool fail = false;
    CoverCache cache(2, [&](const QImage& img) -> std::optional<CoverPair> {
        ++samplings;
        if (fail) return std::nullopt;
        return CoverColors::sample(img);
    });
    const QImage a = plain(Qt::red), b = plain(Qt::green), c = plain(Qt::blue);
    const std::optional<CoverPair> first = cache.of(a);
    EXPECT_EQ(cache.of(a), first);
    const QImage copy = a;  // a copy is the same picture
    EXPECT_EQ(cache.of(copy), first);
    EXPECT_EQ(samplings, 1);

    QImage edited = a;
    edited.setPixelColor(0, 0, Qt::white);  // an edit makes a new picture
    cache.of(edited);
    EXPECT_EQ(samplings, 2);

    cache.of(b);  // a and b are kept, edited goes
    cache.of(a);
    cache.of(c);  // b, the least recently asked, goes
    samplings = 0;
    cache.of(a);
    cache.of(c);
    EXPECT_EQ(samplings, 0);
    cache.of(b);
    EXPECT_EQ(samplings, 1);

    fail = true;  // a failure is not kept
    const QImage d = plain(Qt::yellow);
    EXPECT_FALSE(cache.of(d));
    EXPECT_FALSE(cache.of(d));
    EXPECT_EQ(samplings, 3);
}

}  // namespace
