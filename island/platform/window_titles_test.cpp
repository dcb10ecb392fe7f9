// Window titles on a private X server, from windows the test makes with chosen owners, classes and titles.
#include "island/platform/window_titles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>

#include "tools.h"
#include "x_server.h"
#include "x_windows.h"

using namespace ostrel;

namespace {

TEST(WindowTitles, TheTitlesOfAProcessOrOfAClass) {
    REQUIRE_TOOL("Xvfb");
    e2e::XServer x;
    ASSERT_TRUE(x.ok());
    e2e::XWindows windows(x.display());
    ASSERT_TRUE(windows.ok());
    const uint32_t self = uint32_t(getpid());
    const std::string chromium("chromium\0Chromium\0", 18);
    const std::string video = "(2) Rainy Tokyo night walk, 4K - YouTube - Chromium";
    const xcb_window_t ours = windows.add(self, chromium, video);
    windows.add(self, {}, {}, "Plain name");  // only the old title property
    windows.add(self, {}, std::string(2000, 'a'));
    windows.add(self, {}, "Caf\xe9 Tunes");  // not UTF-8
    windows.add(self, {}, {});               // no title at all
    const xcb_window_t theirs = windows.add(self + 1, chromium, "Not ours");
    for (int i = 0; i < 70; ++i) windows.add(0, std::string("many\0Many\0", 10), "One of many");
    windows.sync();

    qputenv("DISPLAY", QByteArray::fromStdString(x.display()));
    std::unique_ptr<WindowTitles> titles = makeWindowTitles();
    EXPECT_EQ(titles->of(self, "", 0.4), (QStringList{QString::fromStdString(video), "Plain name",
                                                      QString(1024, 'a'), "Caf\ufffd Tunes"}));
    EXPECT_EQ(titles->of(0, "CHROMIUM", 0.4), (QStringList{QString::fromStdString(video), "Not ours"}));
    EXPECT_EQ(titles->of(0, "many", 0.4).size(), 64);
    EXPECT_TRUE(titles->of(0, "", 0.4).isEmpty());

    // A window manager's client list, when there is one, names the top-level windows.
    windows.setClientList({theirs, ours});
    windows.sync();
    EXPECT_EQ(titles->of(self, "", 0.4), QStringList{QString::fromStdString(video)});

    qunsetenv("DISPLAY");
    EXPECT_TRUE(makeWindowTitles()->of(self, "", 0.4).isEmpty());
}

}  // namespace
