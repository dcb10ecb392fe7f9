// Application and phone app icons, the artwork view and the transfer symbols.
#include "island/blocks/icons.h"

#include <QDir>
#include <QTemporaryDir>

#include "island/blocks/view_fixture.h"
#include "island/model/island.h"
#include "island/platform/desktop_apps_fake.h"

using namespace ostrel;

using namespace kit;

namespace {

// Checks the icon lookups and the artwork view with pictures of one plain colour, so that a single
// pixel tells which picture was drawn. A fake set of installed applications records each id it is
// asked for, and image files are written to a temporary folder. The icon caches are static and
// outlive a test, so the ids and paths used here must be new to them.
QImage solid(QColor c, int w = 300, int h = 200) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

class IconTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        setDesktopApps(&apps);
    }
    void TearDown() override {
        // The fake is a member of the fixture, so the global pointer to it is dropped before the
        // fixture is destroyed.
        setDesktopApps(nullptr);
        ViewTest::TearDown();
    }
    FakeDesktopApps apps;
    QTemporaryDir dir;
};

TEST_F(IconTest, AppIconLooksUpEachValidIdOnce) {
    for (const QString& bad :
         {QString(), QStringLiteral("../etc"), QStringLiteral("a/b"), QStringLiteral("x y")})
        EXPECT_FALSE(AppIcon::of(bad));
    // Invalid ids are turned away before the applications are asked.
    EXPECT_TRUE(apps.asked.isEmpty());

    EXPECT_FALSE(AppIcon::of("org.example.Missing"));
    // The second call must find the stored miss, so the fake sees the id only once.
    EXPECT_FALSE(AppIcon::of("org.example.Missing"));
    EXPECT_EQ(apps.asked, QStringList({"org.example.Missing"}));

    apps.installed.insert("spotify", solid(Qt::red));  // an id without a dot is a valid desktop id
    const std::optional<QImage> icon = AppIcon::of("spotify");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), QSize(128, 128));
    EXPECT_EQ(icon->deviceIndependentSize(), QSizeF(64, 64));
    // Pixel positions count in bitmap pixels and not points, so 64, 64 is the centre.
    EXPECT_EQ(icon->pixelColor(64, 64), QColor(Qt::red));
    const std::optional<QImage> again = AppIcon::of("spotify");
    // Equal cache keys mean that both calls gave the same image data, not a second reduced copy.
    EXPECT_EQ(again->cacheKey(), icon->cacheKey());
    EXPECT_EQ(apps.asked.count("spotify"), 1);
}

TEST_F(IconTest, PhoneIconFallsBackAndRetriesAtMostOnceASecond) {
    const QString path = dir.filePath("chat.png");
    const Color blue = Color::rgb(0, 0, 1);
    // Drawing while the file does not exist yet also records the failure that the check after
    // saving relies on.
    show([&] { return View(PhoneAppIcon{path, blue, 30}).tag("icon"); });
    EXPECT_EQ(frameOf("icon").size(), QSizeF(30, 30));
    EXPECT_EQ(pixel(stage->image(1), {15, 15}, 1), QColor(Qt::blue));

    ASSERT_TRUE(solid(Qt::green, 64, 64).save(path));
    EXPECT_FALSE(PhoneAppIcon::image(path));  // failed a moment ago: not read again yet
    // Exactly one second is enough, because only a shorter wait blocks the next read.
    advance(1);
    stage->update();
    settle();
    EXPECT_EQ(pixel(stage->image(1), {15, 15}, 1), QColor(Qt::green));
    EXPECT_EQ(PhoneAppIcon::image(path)->cacheKey(), PhoneAppIcon::image(path)->cacheKey());
}

TEST_F(IconTest, PhoneIconRefusesWhatIsNotASmallImageFile) {
    EXPECT_FALSE(PhoneAppIcon::image(""));
    EXPECT_FALSE(PhoneAppIcon::image(dir.path()));  // a folder
    // The name promises a PNG, so the refusal has to come from the content.
    const QString text = dir.filePath("note.png");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    // Closing writes the buffered bytes out before the file is read back.
    f.close();
    EXPECT_FALSE(PhoneAppIcon::image(text));
    const QString huge = dir.filePath("huge.png");
    ASSERT_TRUE(solid(Qt::red, 4000, 10).save(huge));  // wider than any icon may be
    EXPECT_FALSE(PhoneAppIcon::image(huge));
}

TEST_F(IconTest, ArtViewFallbacks) {
    auto centre = [&](double size) {
        show([&] { return ArtView(*m, size, 5).tag("art"); });
        return pixel(stage->image(1), {size / 2, size / 2}, 1);
    };
    // Nothing playing: the music note on dark grey (the note's centre is not red either way).
    const QColor none = centre(40);
    EXPECT_NE(none, QColor(Qt::red));

    // Installed before the player is first drawn, since a failed lookup would be kept and the icon
    // would never appear.
    apps.installed.insert("org.example.Player", solid(Qt::red));
    NowPlayingInfo mac = itemOf("mac", "Song", true);
    mac.pkg = "org.example.Player";
    m->macNP = mac;
    // Both the item and its source are set, and the check below makes sure that the model takes it
    // as playing.
    m->npSource = QStringLiteral("mac");
    ASSERT_TRUE(m->playing());
    EXPECT_EQ(centre(40), QColor(Qt::red));  // the player's icon
    const QImage image = stage->image(1);
    // At size 40 the icon starts 5.6 points in, so x = 4 lies on the gradient beside it.
    EXPECT_NE(pixel(image, {40 * 0.1, 40 * 0.5}, 1), QColor(Qt::red));  // outside the 72% square

    m->art = solid(Qt::yellow, 10, 10);
    EXPECT_EQ(centre(40), QColor(Qt::yellow));  // the cover wins
}

TEST_F(IconTest, ArtViewSize) {
    show([&] { return ArtView(*m, 20, 5).tag("art"); });
    EXPECT_EQ(frameOf("art").size(), QSizeF(20, 20));
    // A given width replaces the size across only; the height stays 20.
    show([&] { return ArtView(*m, 20, 5, 60).tag("art"); });
    EXPECT_EQ(frameOf("art").size(), QSizeF(60, 20));
}

TEST(KindIcon, Symbols) {
    // The capitalised kind shows that case matters; it gets the same symbol as an empty one.
    const std::pair<QString, QString> cases[] = {{"image", "photo"},    {"apk", "shippingbox.fill"},
                                                 {"link", "link"},      {"text", "text.alignleft"},
                                                 {"Image", "doc.fill"}, {"", "doc.fill"}};
    for (const auto& [kind, symbol] : cases) EXPECT_EQ(kindIcon(kind), symbol) << kind.toStdString();
}

}  // namespace
