// ostrelisland --shots: every scene of the edition in order at its size, the private sample files,
// and the exit status when scenes cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "program.h"
#include "quiet_env.h"
#include "tools.h"

using namespace e2e;

namespace {

// This is 4 minutes 40 seconds. It serves as the program's limit and also as the longest wait for
// a single line, since a scene may take long before anything is printed.
constexpr auto runLimit = std::chrono::milliseconds(280000);

// The scene files of an edition, in the order they are written.
QStringList catalogue(bool macOnly) {
    // The names are appended in writing order, because the tests compare the list with the files
    // sorted by time. Moving a group here changes the expected order even if the set of names
    // stays the same.
    QStringList names;
    // A group marked true belongs to both editions and one marked false to the full edition alone.
    // The true groups add up to 9 + 6 + 9 + 2 + 5 = 31 names, and with the others there are 94.
    auto add = [&](bool inMacOnly, const QStringList& more) {
        if (!macOnly || inMacOnly) names << more;
    };
    add(false, {"note-stack", "note-stack-open", "note-short", "note-long", "note-long-open", "bubble-call",
                "bubble-call-muted", "bubble-call-pill", "bubbles-three", "bubbles-three-pill", "collapse-0",
                "collapse-80", "collapse-160", "collapse-220"});
    add(true, {"hud-volume-0", "hud-volume-50", "hud-brightness-0", "hud-keyboard-75", "hud-fixed-100",
               "np-open", "np-paused", "np-closed", "np-noart"});
    add(false, {"notes-list", "notes-long",    "notes-long-open", "notes-thread",        "notes-thread-open",
                "notes-fan",  "notes-cleared", "notes-pull",      "notes-empty",         "pull-0",
                "pull-1",     "pull-2-hold",   "pull-2",          "search-back-up-half", "search-back-up",
                "shot-ask",   "call-ringing",  "call-compact",    "call-open",           "call-open-muted"});
    for (const char* id : {"ride", "food", "parcel-out", "parcel-done", "timer", "sport", "flight", "nav"})
        add(false, {QStringLiteral("live-%1-closed").arg(id), QStringLiteral("live-%1").arg(id)});
    add(false, {"live-many", "live-many-closed"});
    add(true, {"pill-idle", "pill-hover", "upgrade-0-waiting", "upgrade-1-lights", "upgrade-2-meet",
               "upgrade-3-name"});
    add(false, {"pill-call", "pill-call-open", "pill-call-bubble", "pill-ringing", "pill-live",
                "pill-live-open", "pill-transfer", "pill-notes", "pill-note"});
    add(true, {"pill-charge", "pill-music", "pill-music-open", "np-mac-video", "np-mac-video-paused",
               "np-mac-video-closed", "pill-music-mac-video", "pill-music-mac-video-open", "np-mac-noart"});
    add(false, {"pill-music-phone", "pill-music-phone-open"});
    add(true, {"pill-hud", "pill-hud-brightness"});
    // The last five names carry the edition as a prefix, "mac-glance" against "full-glance", which
    // is why the size table matches them by their endings.
    const QString p = macOnly ? "mac" : "full";
    add(true, {p + "-glance", p + "-shelf", p + "-drop", p + "-search", p + "-search-empty"});
    return names;
}

// The picture's size in pixels by name, first match wins; a height of 0 follows the view's content.
QSize expectedSize(const QString& name) {
    // Exact names and narrow patterns must stand above the wide ones that also fit them.
    // "np-mac-video-closed" has to meet its 612 × 64 row before "np-*", which would give 920 and
    // no height; "live-food-closed" likewise comes before "live-*".
    static const std::vector<std::pair<QStringList, QSize>> table = {
        {{"pill-idle"}, {720, 112}},
        {{"pill-hover"}, {1040, 420}},
        {{"pill-call-bubble", "pill-notes"}, {1280, 840}},
        {{"pill-ringing"}, {1120, 380}},
        {{"pill-call-open", "pill-note", "pill-music-mac-video-open"}, {1120, 440}},
        {{"pill-live-open", "pill-music-open", "pill-music-phone-open"}, {1120, 480}},
        {{"pill-*"}, {1120, 112}},
        {{"hud-*"}, {852, 64}},
        {{"np-closed", "np-mac-video-closed"}, {612, 64}},
        {{"np-open", "np-mac-video"}, {960, 0}},
        {{"np-*"}, {920, 0}},
        {{"call-compact"}, {752, 64}},
        {{"call-ringing"}, {900, 0}},
        {{"call-open*"}, {940, 0}},
        {{"live-*-closed"}, {772, 64}},
        {{"live-*"}, {940, 0}},
        {{"bubble*", "collapse-*"}, {1520, 640}},
        {{"upgrade-*"}, {1200, 460}},
        {{"search-back-*"}, {920, 140}},
        {{"*-drop"}, {1120, 256}},
        {{"pull-2-hold", "pull-2"}, {640, 360}},
        {{"pull-*"}, {640, 0}},
        {{"*-search"}, {1240, 397}},
        {{"*-search-empty"}, {1240, 701}},
        {{"note-*", "*-glance"}, {880, 0}},
        {{"notes-*"}, {920, 0}},
        {{"shot-ask"}, {840, 0}},
        {{"*-shelf"}, {1080, 0}},
    };
    for (const auto& [patterns, size] : table) {
        for (const QString& pattern : patterns) {
            // The converted wildcard is anchored at both ends, so "pill-note" does not match
            // "pill-notes", and "note-*" leaves "notes-list" to the "notes-*" row.
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(name)
                    .hasMatch())
                return size;
        }
    }
    // A default QSize is -1 by -1 and therefore invalid, which expectSizes reports as a name
    // without a size. A row with height 0 is still valid, so the two cases stay apart.
    return {};
}

// The PNG files of the folder, oldest first.
QStringList writtenInOrder(const QString& folder) {
    QStringList names;
    // Sorting by time puts the newest first and Reversed turns that round. The times are those of
    // the last change, so a file that is written again moves to the place of its new writing.
    for (const QFileInfo& f : QDir(folder).entryInfoList({"*.png"}, QDir::Files, QDir::Time | QDir::Reversed))
        names << f.completeBaseName();
    return names;
}

void expectSizes(const QString& folder, const QStringList& names) {
    for (const QString& name : names) {
        const QSize want = expectedSize(name);
        // A failed assertion leaves just this function: the remaining names go unchecked, but the
        // calling test carries on.
        ASSERT_TRUE(want.isValid()) << "no size for " << name.toStdString();
        // The reader takes the size from the file's header without decoding the picture. A file
        // that holds other text under a .png name gives no format and an invalid size, so both
        // checks fail.
        QImageReader png(QDir(folder).filePath(name + ".png"));
        EXPECT_EQ(png.format(), "png") << name.toStdString();
        const QSize got = png.size();
        EXPECT_EQ(got.width(), want.width()) << name.toStdString();
        if (want.height() > 0) {
            EXPECT_EQ(got.height(), want.height()) << name.toStdString();
        }
    }
}

// Returns what the tool prints, with every line ended by a newline, so a pattern may count on one
// after the last line too. The exit status is dropped; callers judge the text or the file that the
// tool made.
std::string output(const std::string& tool, const std::vector<std::string>& args) {
    Program p(findTool(tool), {.args = args});
    std::string text;
    while (auto line = p.readLine()) text += *line + "\n";
    p.wait();
    return text;
}

// The one sample folder of a run in the runtime directory: private, with the two sample files.
void expectSampleFiles(const QTemporaryDir& runtime) {
    const QFileInfoList folders = QDir(runtime.path()).entryInfoList({"pelloran-shots-*"}, QDir::Dirs);
    // Exactly one folder must match: none would leave first() without an element, and a second
    // would mean that the run made more than one.
    ASSERT_EQ(folders.size(), 1);
    const QString folder = folders.first().filePath();
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &st), 0);
    // The mask keeps the nine permission bits. 0700 lets the owner in and shuts out group and
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The listing comes sorted by name, so it can be compared as a whole, and an additional
    // visible file fails it as much as a missing one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"Harbour at dusk.png", "Trip plan.pdf"}));
    EXPECT_EQ(QImageReader(QDir(folder).filePath("Harbour at dusk.png")).size(), QSize(300, 300));

    const std::string pdf = QDir(folder).filePath("Trip plan.pdf").toStdString();
    const std::string info = output("pdfinfo", {pdf});
    // The newline in the pattern ends the number, so 10 or 12 pages do not pass for 1.
    EXPECT_TRUE(QString::fromStdString(info).contains(QRegularExpression("Pages: +1\n"))) << info;
    EXPECT_TRUE(QString::fromStdString(info).contains(QRegularExpression("Page size: +595 x 842 pts")))
        << info;
    // At 72 dpi one pixel is one point: the dark bar spans x 60-360 and, from the top, y 118-142.
    const std::string page = runtime.filePath("page").toStdString();
    // With -singlefile the tool adds just ".png" to the given name and no page number, which makes
    // the path read below predictable.
    output("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, page});
    const QImage picture(QString::fromStdString(page + ".png"));
    ASSERT_EQ(picture.size(), QSize(595, 842));
    // The points keep two or three pixels away from the bar's edges, inside and outside, so
    // smoothing along an edge cannot decide the result. A grey of 51 is 20 % of 255.
    for (QPoint inside : {QPoint(62, 120), QPoint(210, 130), QPoint(357, 139)})
        EXPECT_EQ(qGray(picture.pixel(inside)), 51) << inside.x() << "," << inside.y();
    for (QPoint outside :
         {QPoint(57, 130), QPoint(363, 130), QPoint(210, 115), QPoint(210, 145), QPoint(300, 600)})
        EXPECT_EQ(qGray(picture.pixel(outside)), 255) << outside.x() << "," << outside.y();
}

// Every edition reports the computer's now-playing item of each music scene, in scene order.
void expectMacNowPlayingLines(Program& shots) {
    const QJsonObject harbour{{"e", "macNp"},     {"title", "Glass Harbour"}, {"artist", "Lumen Fields"},
                              {"app", "Spotify"}, {"playing", true},          {"pos", 80},
                              {"dur", 240}};
    const QJsonObject empty{{"e", "macNp"}, {"title", ""}};
    QJsonObject walk{{"e", "macNp"},
                     {"title", "Rainy Tokyo night walk, 4K"},
                     {"artist", "Midnight Strolls"},
                     {"app", "Safari"},
                     {"playing", true},
                     {"pos", 754},
                     {"dur", 3611}};
    // The ten expected lines are built by changing one copy step by step: each push stores the
    // state at that moment, so the order of these statements is the order of the scenes.
    std::vector<QJsonObject> want{harbour, empty};
    QJsonObject step = walk;
    step["art"] = "";  // stands for the sample picture, checked below
    want.push_back(step);
    step["playing"] = false;
    want.push_back(step);
    step["playing"] = true;
    want.push_back(step);
    // Starting again from walk drops the "art" key. From here on a reported line with a picture
    // fails the comparison.
    step = walk;
    want.push_back(step);
    step["app"] = "Podcasts";
    want.push_back(step);
    step["title"] = "Episode 112: Night trains";
    want.push_back(step);
    step["artist"] = "Slow Travel";
    want.push_back(step);
    want.push_back(empty);

    std::vector<QJsonObject> got;
    // Reads until no further line comes, so lines of other kinds are used up here as well and
    // cannot be read by the caller later. Text that is not JSON becomes an empty object and is
    // passed over.
    while (auto line = shots.readLine(runLimit)) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
        if (o.value("e") == "macNp") got.push_back(o);
    }
    // The loop below indexes both lists with one counter, so unequal lengths have to stop here.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (want[i].contains("art")) {
            ASSERT_TRUE(got[i].contains("art")) << i;
            const QImage art =
                QImage::fromData(QByteArray::fromBase64(got[i]["art"].toString().toLatin1()), "JPEG");
            EXPECT_EQ(art.size(), QSize(120, 67)) << i;
            // Once decoded and measured, the picture is blanked to match the expected entry. The
            // comparison of whole objects then covers the remaining keys without depending on the
            // encoder's exact bytes.
            got[i]["art"] = "";
        }
        EXPECT_EQ(got[i], want[i]) << i << ": "
                                   << QJsonDocument(got[i]).toJson(QJsonDocument::Compact).toStdString();
    }
}

TEST(Shots, FullRunReplacesEveryFileOfTheCatalogueInOrder) {
    REQUIRE_TOOL("pdfinfo");
    REQUIRE_TOOL("pdftoppm");
    QTemporaryDir runtime, out;
    const QStringList names = catalogue(false);
    ASSERT_EQ(names.size(), 94);
    // Every target already exists with text that is no PNG. A scene that was skipped would keep
    // this text and its older time, and so fail both the size check and the order check.
    for (const QString& name : names) {
        QFile old(out.filePath(name + ".png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older run");
    }
    Program shots(
        binPath("ostrelisland"),
        {.args = {"--shots", out.path().toStdString()}, .env = quietEnv(runtime), .limit = runLimit});
    // The output is read to its end before the exit status is asked for.
    expectMacNowPlayingLines(shots);
    EXPECT_EQ(shots.wait(runLimit), 0) << shots.errors();
    EXPECT_EQ(shots.errors(), "");
    EXPECT_EQ(writtenInOrder(out.path()), names);
    expectSizes(out.path(), names);
    expectSampleFiles(runtime);
}

TEST(Shots, MacOnlyRunWritesItsThirtyOneEvenAfterTheLevelsOption) {
    QTemporaryDir runtime, out;
    // The levels option comes first on the command line and still gives way to --shots. The output
    // folder starts empty, so the 31 files found later are all from this run.
    Program shots(binPath("ostrelisland"),
                  {.args = {"--levels-test", "--mac-only", "--shots", out.path().toStdString()},
                   .env = quietEnv(runtime),
                   .limit = runLimit});
    expectMacNowPlayingLines(shots);
    EXPECT_EQ(shots.wait(runLimit), 0) << shots.errors();
    const QStringList names = catalogue(true);
    ASSERT_EQ(names.size(), 31);
    EXPECT_EQ(writtenInOrder(out.path()), names);
    expectSizes(out.path(), names);
}

TEST(Shots, AMissingFolderGetsNothingAndTheRunSaysSo) {
    QTemporaryDir runtime;
    const QString missing = runtime.filePath("missing");
    Program shots(binPath("ostrelisland"),
                  {.args = {"--shots", missing.toStdString()}, .env = quietEnv(runtime), .limit = runLimit});
    // The scenes still run and report their music when no picture can be stored; the failure shows
    // in the exit status and the error text.
    expectMacNowPlayingLines(shots);
    EXPECT_EQ(shots.wait(runLimit), 1);
    const std::string errors = shots.errors();
    // The failures are summed up in one line for all 94 scenes, not reported scene by scene.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("94 scenes"), std::string::npos) << errors;
    EXPECT_FALSE(QFileInfo::exists(missing));
}

}  // namespace
