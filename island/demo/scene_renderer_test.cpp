// The scene renderer: the picture's size, the second pass after the event loop, replacing files,
// failures and the Mac-only edition's phone scenes.
#include "island/demo/scene_renderer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "island/blocks/view_fixture.h"
#include "island/core/main_queue.h"

using namespace ostrel;
using namespace kit;

namespace {

class SceneRendererTest : public ::testing::Test {
protected:
    // The renderer runs a Qt event loop and paints, so the application object has to exist before
    // a test body calls save.
    void SetUp() override { ensureGuiApp(); }

    // Reads the size of a written picture through the image reader. A file that is missing or
    // unreadable gives an invalid size, which equals none of the expected ones.
    QSize sizeOf(const QString& name) { return QImageReader(dir.filePath(name + ".png")).size(); }

    // The fixture is built anew for each test, so each starts with an empty folder of its own,
    // removed when the test ends.
    QTemporaryDir dir;
};

// At scale 2 a width of 100 gives 200 pixels, and a height of 20.25 gives 40.5, which has to
// become 41 so that the last half row is kept.
TEST_F(SceneRendererTest, PictureIsTwiceTheWidthAndTheIdealHeightRoundedUp) {
    SceneRenderer r(dir.path(), false);
    r.save("tall", 100, [] { return View(Color::white()).frame(unset, 20.25); });
    EXPECT_EQ(sizeOf("tall"), QSize(200, 41));
    // A clip changes what is drawn, never the size.
    r.save("clipped", 100, [] { return View(Color::white()).frame(60, 50).clipShape(Shape::circle()); });
    EXPECT_EQ(sizeOf("clipped"), QSize(200, 100));
    EXPECT_TRUE(r.missed().isEmpty());
}

// The first build posts the change and still returns a height of 10. The post runs while the
// renderer turns the event loop, so the second build reads 30 and the picture is 60 pixels tall.
// Reusing the first view would give 20.
TEST_F(SceneRendererTest, SecondPassShowsWhatTheFirstStartedOnTheEventLoop) {
    SceneRenderer r(dir.path(), false);
    double height = 10;
    int builds = 0;
    r.save("grown", 50, [&] {
        if (++builds == 1) post([&] { height = 30; });
        return View(Color::white()).frame(unset, height);
    });
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(sizeOf("grown"), QSize(100, 60));
}

// The old file is far longer than a 20 × 20 PNG, so writing over its start without dropping the
// rest would show in the final size.
TEST_F(SceneRendererTest, ReplacesAnExistingFileWhole) {
    QFile old(dir.filePath("scene.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    SceneRenderer r(dir.path(), false);
    r.save("scene", 10, [] { return View(Color::black()).frame(unset, 10); });
    QImageReader reader(dir.filePath("scene.png"));
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.size(), QSize(20, 20));
    EXPECT_LT(QFile(dir.filePath("scene.png")).size(), 100000);
}

// A failed write does not stop the run: both names are collected in call order, and the folder is
// still absent afterwards.
TEST_F(SceneRendererTest, AMissingFolderMissesEveryScene) {
    SceneRenderer r(dir.filePath("absent"), false);
    r.save("a", 10, [] { return View(Color::white()).frame(10, 10); });
    r.save("b", 10, [] { return View(Color::white()).frame(10, 10); });
    EXPECT_EQ(r.missed(), QStringList({"a", "b"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("absent")));
}

TEST_F(SceneRendererTest, ASceneWithNothingToDrawIsMissed) {
    SceneRenderer r(dir.path(), false);
    r.save("empty", 10, [] { return View(); });
    EXPECT_EQ(r.missed(), QStringList({"empty"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.png")));
}

// A skipped scene returns before its builder is called, so the count of 2 is the two passes of
// np-open alone. Skipping is also not a failure, hence the empty missed list.
TEST_F(SceneRendererTest, MacOnlyEditionSkipsPhoneScenesWithoutMissingThem) {
    SceneRenderer r(dir.path(), true);
    int builds = 0;
    r.save("notes-list", 10, [&] {
        ++builds;
        return View(Color::white()).frame(10, 10);
    });
    r.save("np-open", 10, [&] {
        ++builds;
        return View(Color::white()).frame(10, 10);
    });
    EXPECT_EQ(builds, 2);  // only the scene that is drawn
    EXPECT_FALSE(QFile::exists(dir.filePath("notes-list.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("np-open.png")));
    EXPECT_TRUE(r.missed().isEmpty());
}

// Only the start of the name counts: "pill-call" merely contains a phone prefix, "pulled" lacks
// the hyphen of "pull-", and an empty name starts with none of them.
TEST(MacOnlyEdition, LeavesOutThePhoneScenesByName) {
    for (const char* name : {"note-stack", "notes-list", "bubble-call", "bubbles-three", "collapse-0",
                             "pull-2", "search-back-up", "shot-ask", "call-open", "live-many"})
        EXPECT_TRUE(leftOutOfMacOnly(name)) << name;
    for (const char* name : {"np-open", "hud-volume-50", "pill-idle", "pill-call", "pill-notes",
                             "upgrade-3-name", "mac-glance", "full-search", "pulled", ""})
        EXPECT_FALSE(leftOutOfMacOnly(name)) << name;
}

}  // namespace
