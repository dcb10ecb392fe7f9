// Applications started from desktop entries in a private data folder.
#include "island/platform/app_launcher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

#include "island/platform/xdg_home_fixture.h"

using namespace ostrel;

namespace {

class Launcher : public XdgHomeTest {
protected:
    void SetUp() override {
        XdgHomeTest::SetUp();
        qputenv("PELLORAN_SUPPORT", home.path().toUtf8());
    }
    void TearDown() override {
        qunsetenv("PELLORAN_SUPPORT");
        XdgHomeTest::TearDown();
    }
    // An entry whose command creates the file "made" (or the given name) in the test folder.
    void entry(const QString& relative, const QByteArray& extra = "Type=Application\n",
               const QString& made = "made") {
        write(relative, "[Desktop Entry]\n" + extra + "Exec=/usr/bin/touch \"" +
                            home.filePath(made).toUtf8() + "\" %U\n");
    }
    bool made(const QString& name = "made") {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!QFileInfo::exists(home.filePath(name)) && std::chrono::steady_clock::now() < end)
            QThread::msleep(10);
        return QFileInfo::exists(home.filePath(name));
    }
};

TEST_F(Launcher, StartsTheEntrysCommandWithoutAShell) {
    entry("applications/org.example.App.desktop", "Type=Application\n", "with space; $(false) `x`");
    EXPECT_TRUE(AppLauncher().start("org.example.App"));
    EXPECT_TRUE(made("with space; $(false) `x`"));  // the file name reached touch as one argument
}

TEST_F(Launcher, RefusesBadIdsAndEntriesThatAreNoApplication) {
    entry("secret.desktop");  // reachable as "../secret" if an id were a path
    entry("applications/link.desktop", "Type=Link\n");
    entry("applications/gone.desktop", "Type=Application\nHidden=true\n");
    QFile broken(home.filePath("applications/broken.desktop"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[Desktop Entry]\nType=Application\nExec=/usr/bin/touch \"open\n");
    broken.close();
    for (const char* id : {"../secret", "link", "gone", "broken", "missing", "", "a b", "x;touch"})
        EXPECT_FALSE(AppLauncher().start(id)) << id;
    QThread::msleep(300);  // a wrongly started touch would have run by now
    EXPECT_FALSE(QFileInfo::exists(home.filePath("made")));
    EXPECT_FALSE(QFileInfo::exists(home.filePath("open")));
}

}  // namespace
