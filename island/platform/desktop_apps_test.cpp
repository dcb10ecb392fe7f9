// Application icons from desktop entries and icon themes in a private data folder.
#include "island/platform/desktop_apps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "island/platform/xdg_home_fixture.h"

using namespace ostrel;

namespace {

// Checks application and file type lookups on desktop entries and icons written below a temporary
// home, then id validation and the limits on reading images, which need no such home. The helpers
// write an entry or a picture of one plain colour, and the tests recognise the icon that was
// chosen by that colour. Files have to be written before the lookup that should find them.
class XdgTest : public XdgHomeTest {
protected:
    void entry(const QString& id, const QString& icon) {
        // The action group comes first with an icon of its own, so a reader that ignores groups
        // would pick "wrong". The spaces around the second "=" have to be accepted as well.
        write("applications/" + id + ".desktop",
              "[Desktop Action x]\nIcon=wrong\n[Desktop Entry]\nName=App\nIcon = " + icon.toUtf8() + "\n");
    }
    void png(const QString& relative, QColor color, int side = 128) {
        QImage img(side, side, QImage::Format_ARGB32);
        img.fill(color);
        // QImage::save does not create missing folders.
        QDir().mkpath(QFileInfo(home.filePath(relative)).path());
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(img.save(home.filePath(relative)));
    }
};

TEST_F(XdgTest, ThemeIconOfTheEntry) {
    entry("org.example.App", "example");
    png("icons/hicolor/48x48/apps/example.png", Qt::blue, 48);
    png("icons/hicolor/128x128/apps/example.png", Qt::red);
    // This picture exists so that taking the action group's icon would show up as green instead of
    // passing for a missing icon.
    png("icons/hicolor/128x128/apps/wrong.png", Qt::green);
    const std::optional<QImage> icon = desktopApps().icon("org.example.App");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), QSize(128, 128));  // the larger size first
    EXPECT_EQ(icon->pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(XdgTest, AbsoluteIconPathAndPixmaps) {
    png("art/own.png", Qt::yellow, 64);
    // An absolute path names the picture itself, which here lies outside the theme folders.
    entry("own", home.filePath("art/own.png"));
    ASSERT_TRUE(desktopApps().icon("own"));
    EXPECT_EQ(desktopApps().icon("own")->pixelColor(0, 0), QColor(Qt::yellow));

    // No theme folder holds this name, so it can only be found in pixmaps.
    png("pixmaps/legacy.png", Qt::cyan, 32);
    entry("legacy", "legacy");
    ASSERT_TRUE(desktopApps().icon("legacy"));
}

TEST_F(XdgTest, FileTypeIconsByNameFromTheMimeTypesOfTheThemes) {
    // The types behind the file names below come from this folder, so the machine running the test
    // needs it.
    ASSERT_TRUE(QFile::link("/usr/share/mime", home.filePath("mime")));  // the system's file types
    png("icons/hicolor/48x48/mimetypes/application-pdf.png", Qt::red, 48);
    png("icons/Adwaita/512x512/mimetypes/text-x-generic.png", Qt::green, 64);
    png("icons/Adwaita/512x512/mimetypes/application-x-generic.png", Qt::blue, 64);
    const struct {
        const char* path;
        std::optional<QColor> color;
    } cases[] = {
        {"/nowhere/Trip plan.pdf", QColor(Qt::red)},  // the type's own icon
        {"/nowhere/a.txt", QColor(Qt::green)},        // from the desktop's default theme
        {"/nowhere/d", QColor(Qt::blue)},             // no extension: a generic file
        {"/nowhere/song.mp3", std::nullopt},          // neither its own nor its generic icon
    };
    for (const auto& c : cases) {
        const std::optional<QImage> icon = fileTypeIcon(c.path);
        // A missing icon becomes nullopt, so one comparison covers both the cases with a colour
        // and the one without.
        EXPECT_EQ(icon ? std::optional(icon->pixelColor(1, 1)) : std::nullopt, c.color) << c.path;
    }
}

TEST_F(XdgTest, NothingForMissingOrUnsafe) {
    EXPECT_FALSE(desktopApps().icon("org.example.None"));
    entry("noicon", "");
    EXPECT_FALSE(desktopApps().icon("noicon"));
    entry("escape", "../../art/own");  // names with a path are not theme names
    // The picture really exists, and "../../art/own" counted from icons/hicolor leads to it, so
    // the refusal below is not just a missing file.
    png("art/own.png", Qt::yellow, 64);
    EXPECT_FALSE(desktopApps().icon("escape"));
    // Opening a pipe that has no writer normally blocks, so a lookup that opened it that way would
    // hang the test.
    const QString fifo = home.filePath("pipe.png");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    entry("pipe", fifo);
    EXPECT_FALSE(desktopApps().icon("pipe"));  // returns instead of waiting on the pipe
}

TEST_F(XdgTest, NamesAndTheApplicationARunningProcessBelongsTo) {
    // Taken from the running executable, so the entry below matches whatever the test program is
    // called.
    const QString self = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    write("applications/org.example.Other.desktop", "[Desktop Entry]\nName=Other\nExec=/usr/bin/other %U\n");
    // The folder is made up, so the match rests on the executable's file name. The space in it
    // makes the quotes matter, and the arguments after it must be left out of the comparison.
    write("applications/org.example.Tests.desktop",
          "[Desktop Entry]\nName=Test Runner\nExec=\"/opt/some where/" + self.toUtf8() + "\" --flag %U\n");
    EXPECT_EQ(desktopApps().name("org.example.Tests"), "Test Runner");
    EXPECT_EQ(desktopApps().name("org.example.None"), "");
    // The path leads to an entry that exists, so the empty name shows that the id itself was
    // refused.
    EXPECT_EQ(desktopApps().name("../applications/org.example.Tests"), "");

    ProcessApp app = desktopApps().ofProcess(getpid());
    EXPECT_EQ(app.id, "org.example.Tests");
    EXPECT_EQ(app.name, "Test Runner");

    // Without an entry the process's own short name stands for it.
    QFile::remove(home.filePath("applications/org.example.Tests.desktop"));
    // Read from the kernel because it cuts this name to 15 bytes, so it can differ from the
    // executable's file name.
    QFile comm("/proc/self/comm");
    ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
    app = desktopApps().ofProcess(getpid());
    EXPECT_EQ(app.id, "");
    EXPECT_EQ(app.name, QString::fromUtf8(comm.readAll()).trimmed());
    // No process has the id 0 under /proc, so there is no name to fall back on.
    EXPECT_EQ(desktopApps().ofProcess(0).name, "");
}

TEST(DesktopId, Validation) {
    for (const char* ok : {"org.example.App", "spotify", "a-b_c.d9"}) EXPECT_TRUE(validDesktopId(ok)) << ok;
    // Dots are allowed within an id, yet "." and ".." are refused, and so is a letter outside
    // ASCII.
    for (const char* bad : {"", ".", "..", "a/b", "../x", "a b", "a\nb", "caf\u00e9"})
        EXPECT_FALSE(validDesktopId(QString::fromUtf8(bad))) << bad;
}

TEST(ReadImageFile, Bounds) {
    QTemporaryDir dir;
    QImage img(100, 50, QImage::Format_ARGB32);
    img.fill(Qt::red);
    const QString path = dir.filePath("a.png");
    ASSERT_TRUE(img.save(path));
    // At 100 by 50 pixels the picture is well within the default limits, so the refusals below
    // come from the tighter ones passed there.
    EXPECT_TRUE(readImageFile(path));
    EXPECT_FALSE(readImageFile(path, 8 << 20, 80));  // wider than allowed
    EXPECT_FALSE(readImageFile(path, 10));           // more bytes than allowed
    // A folder is not a regular file, so it is refused like the missing file after it.
    EXPECT_FALSE(readImageFile(dir.path()));
    EXPECT_FALSE(readImageFile(dir.filePath("missing.png")));
}

}  // namespace
