// The photo fetch: content types and file names, the request and its private folder, the host's
// answers that hand a file over and those that refuse, the time bound, and the drag data that waits.
#include "island/search/fetcher.h"

#include <sys/stat.h>

#include <QMimeData>
#include <QRegularExpression>

#include "island/core/main_queue.h"
#include "island/model/process.h"
#include "island/search/photo_cell.h"
#include "island/search/shelf_fixture.h"

namespace ostrel {
namespace {

// These tests play the host. They start a load, read the request and the path from the recorded
// message, write a file there or leave something wrong, and answer through Fetcher::fetched. The
// folder for the file exists only once load has run, so a request comes before any write. Time
// passes only as a test advances it, except in the drag data test, where the answer is posted to
// the main queue and arrives while the data call waits.
class FetcherTest : public FilesViewTest {
protected:
    void SetUp() override {
        FilesViewTest::SetUp();
        // Fetcher plays its sound through model().effects(), so the recorder has to be set on that
        // model for fx.sounds() to see it.
        model().useEffects(&fx);
    }
    void TearDown() override {
        // The model is given back its null setting before the base is torn down, so it does not
        // keep a pointer to this test's recorder.
        model().useEffects(nullptr);
        FilesViewTest::TearDown();
    }
    // Starts a load of the photo; the answer lands in got.
    QJsonObject request(const QString& name = QStringLiteral("IMG_1.jpg")) {
        // Left-over messages and results go first, so the count of 1 below and the returned
        // message belong to this load alone.
        sent.clear();
        got.reset();
        answered = false;
        Fetcher::load(PhotoInfo{"p7", "/thumbs/p7.jpg", name}, [this](std::optional<QString> path) {
            got = std::move(path);
            answered = true;
        });
        EXPECT_EQ(sent.size(), 1);
        // value(0) gives an empty object when nothing was sent, so a failed count does not turn
        // into an index out of range.
        return sent.value(0);
    }
    static void writeAt(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("jpeg bytes");
    }

    std::optional<QString> got;
    // Tells a refusal from no answer yet: got is empty in both cases.
    bool answered = false;
};

TEST(FetcherNames, TheContentTypeFollowsTheNamesEnding) {
    const std::pair<const char*, const char*> cases[] = {
        {"clip.MP4", "video/mp4"},   {"shot.PNG", "image/png"}, {"photo.heic", "image/jpeg"},
        {"movie.mov", "image/jpeg"}, {"", "image/jpeg"},        {"a.mp4.jpg", "image/jpeg"}};
    // Only the end of the name counts, in any case: "a.mp4.jpg" is a JPEG, and endings without a
    // rule of their own, such as ".heic" and ".mov", fall back to image/jpeg.
    for (const auto& [name, type] : cases) EXPECT_EQ(Fetcher::contentType(name), type) << name;
}

TEST(FetcherNames, TheFileNameIsOneSafeComponent) {
    // 300 two-byte letters and ".jpeg" make 605 bytes. The extension takes 5 of the 255 allowed,
    // leaving 250 for the stem; a 126th letter would reach 252 and is dropped.
    const QString longStem(300, u'é');
    const std::pair<QString, QString> cases[] = {
        {"", "photo.jpg"},
        {".", "photo.jpg"},
        {"..", "photo.jpg"},
        {"/", "photo.jpg"},
        {"a/b/c.jpg", "c.jpg"},
        {"a/b/", "b"},
        {"../../etc/passwd", "passwd"},
        {QString("bad\x01na\nme\x7f.jpg"), "badname.jpg"},
        {QString(".\x02."), "photo.jpg"},
        {longStem + ".jpeg",
         QString(125, u'é') + ".jpeg"},  // 250 bytes of two-byte letters, then the extension
    };
    // The order of the steps matters for ".\x02.": it becomes ".." only when the control character
    // is gone, so the test for dot names has to come after the stripping.
    for (const auto& [name, want] : cases) {
        const QString got = Fetcher::fileName(name);
        EXPECT_EQ(got, want) << name.toStdString();
        EXPECT_LE(got.toUtf8().size(), 255);
    }
}

TEST_F(FetcherTest, EachLoadAsksOnceWithANewRequestInItsOwnPrivateFolder) {
    const QJsonObject first = request(), second = request();
    const QRegularExpression uuid("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    for (const QJsonObject& e : {first, second}) {
        const QString req = textField(e, "req");
        EXPECT_TRUE(uuid.match(req).hasMatch()) << req.toStdString();
        EXPECT_EQ(e, (QJsonObject{{"e", "fetch"},
                                  {"req", req},
                                  {"id", "p7"},
                                  {"path", dir.filePath("runtime/ostrel-drag-" + req + "/IMG_1.jpg")}}));
        struct stat st {};
        // lstat does not follow links, so a link standing in the folder's place would fail the
        // directory check below.
        ASSERT_EQ(lstat(QFile::encodeName(dir.filePath("runtime/ostrel-drag-" + req)).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    EXPECT_NE(textField(first, "req"), textField(second, "req"));
    EXPECT_EQ(textField(request(""), "path").section('/', -1), "photo.jpg");
}

TEST_F(FetcherTest, TheAnswerHandsTheWrittenFileOverOnceWithADrop) {
    const QJsonObject e = request();
    const QString req = textField(e, "req"), path = textField(e, "path");
    writeAt(path);
    Fetcher::fetched(req, true, path);
    EXPECT_EQ(got, path);
    // The first answer took the request out of the table, so the repeat finds nothing, like the
    // empty request after it. That is why only one sound is recorded.
    Fetcher::fetched(req, true, path);
    Fetcher::fetched(QString(), true, path);
    EXPECT_EQ(fx.sounds(), QStringList{"sound drop 0 1"});
}

TEST_F(FetcherTest, RefusalsAndBadPathsCompleteWithoutAFile) {
    // This file really exists, so the cases that point to it are refused for where it lies and not
    // because it is missing.
    const QString outside = file("elsewhere.jpg").toLocalFile();
    const struct {
        const char* why;
        bool ok;
        std::function<QString(const QString& asked)> path;
    } cases[] = {
        {"ok false", false, [](const QString& asked) { return asked; }},
        {"empty path", true, [](const QString&) { return QString(); }},
        {"outside the folder", true, [&](const QString&) { return outside; }},
        {"out through ..", true,
         [&](const QString& asked) { return QFileInfo(asked).path() + "/../../elsewhere.jpg"; }},
        {"a link inside pointing out", true,
         [&](const QString& asked) {
             // The link's own path is inside the folder; only resolving it to its canonical path
             // shows that the file is elsewhere.
             const QString link = QFileInfo(asked).path() + "/link.jpg";
             QFile::link(outside, link);
             return link;
         }},
        {"nothing written", true, [](const QString& asked) { return asked + ".missing"; }},
    };
    for (const auto& c : cases) {
        const QJsonObject e = request();
        const QString asked = textField(e, "path");
        // The asked-for file is written in every case, so each refusal comes from the answer
        // itself. With "ok false" even a good file in the right place is not handed over.
        writeAt(asked);
        Fetcher::fetched(textField(e, "req"), c.ok, c.path(asked));
        EXPECT_TRUE(answered) << c.why;
        EXPECT_FALSE(got) << c.why;
    }
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(FetcherTest, AnUnansweredRequestIsRefusedAfterAMinute) {
    const QJsonObject e = request();
    // The bound is 60 s: at 59.9 s the request still waits, at 60.1 s it has been refused.
    advance(Fetcher::patience - 0.1);
    EXPECT_FALSE(answered);
    advance(0.2);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(got);
    // The late answer is correct in every other way, so only the request's removal at the time
    // bound can make it do nothing.
    writeAt(textField(e, "path"));
    Fetcher::fetched(textField(e, "req"), true, textField(e, "path"));  // too late: nothing happens
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(FetcherTest, TheDragDataWaitsForTheFileWhenADestinationAsksForIt) {
    // The host, answering each fetch a moment later as the main queue runs.
    Wire::redirect([this](const QJsonObject& e) {
        sent << e;
        const QString req = textField(e, "req"), path = textField(e, "path");
        // Posting lets load return first, so the data call enters its own event loop and the
        // answer has to end that loop. An answer given right here would finish before the loop
        // starts and leave the wait untested.
        post([req, path] {
            writeAt(path);
            Fetcher::fetched(req, true, path);
        });
    });
    std::unique_ptr<QMimeData> data(Fetcher::provider(PhotoInfo{"p7", "/thumbs/p7.jpg", "clip.mp4"}));
    EXPECT_EQ(data->formats(), (QStringList{"video/mp4", "text/uri-list"}));
    EXPECT_TRUE(sent.isEmpty()) << "nothing is fetched before a destination asks";

    const QList<QUrl> files = data->urls();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(files, QList<QUrl>{QUrl::fromLocalFile(textField(sent[0], "path"))});
    // The bytes are a second request with a file of its own; nothing is kept from the fetch for
    // the URL, hence the count of 2.
    EXPECT_EQ(data->data("video/mp4"), "jpeg bytes");
    EXPECT_EQ(sent.size(), 2);
    // A type that is not offered is turned down before any fetch, so the count stays at 2.
    EXPECT_TRUE(data->data("image/png").isEmpty());
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(FetcherTest, DraggingAPhotoCellOutOffersThePhotoWithoutFetchingIt) {
    QStringList formats;
    show([] { return kit::View(PhotoCell{PhotoInfo{"p7", "", "shot.png"}, 0}).frame(80, kit::unset); });
    stage->startDrag = [&](QMimeData* data, QPointF) {
        formats = data->formats();
        delete data;
    };
    stage->pointerDown({40, 40});
    // A move of 30 with the pointer down is enough to start the drag out of the cell.
    stage->pointerMove({40, 70});
    EXPECT_EQ(formats, (QStringList{"image/png", "text/uri-list"}));
    EXPECT_TRUE(sent.isEmpty());
}

}  // namespace
}  // namespace ostrel
