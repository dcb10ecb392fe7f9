// The send-to-phone prompt: its thumbnail for pictures and for everything else, and its two buttons.
#include "island/search/shot_ask_view.h"

#include <sys/stat.h>

#include <QImage>
#include <QThreadPool>

#include "island/model/process.h"
#include "island/search/shelf_fixture.h"

namespace ostrel {
namespace {

using namespace kit;

// Puts the prompt on screen over the fixture's model, asks about files of different kinds through
// askShot, and reads back which thumbnail marker is present. Because pictures are decoded off the
// main thread, the first test looks twice: right after the prompt is shown, and again once
// decoded() has let the work finish. The button test calls forget() before each tap, so that only
// what the tap itself caused is compared.
class ShotAskTest : public FilesViewTest {
protected:
    void showPrompt() {
        show([this] { return View(ShotAskView{*m}); }, QSizeF(420, unset));
    }
    // Lets the picture's decoding finish and its result reach the view.
    void decoded() {
        settle();  // the view takes the prompt's file and starts its decoding
        // Settling alone cannot wait for work on another thread. The settle after this one carries
        // the finished result into the view.
        QThreadPool::globalInstance()->waitForDone();
        settle();
    }
    QUrl png(const QString& name) {
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(dir.filePath(name)));
        return QUrl::fromLocalFile(dir.filePath(name));
    }
    QString shown() {
        if (present("shot.picture")) return "picture";
        if (present("shot.icon")) return "icon";
        return "nothing";
    }
};

TEST_F(ShotAskTest, APictureShowsItselfAndEverythingElseItsIcon) {
    // The name ends like a picture's, but opening a pipe for reading blocks while it has no
    // writer, so the icon must be chosen without reading it.
    const QString fifo = dir.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Only the whole and the cut png start with nothing, as both have bytes to decode. The cut one
    // holds just the PNG signature, so its decoding fails and the icon follows.
    const struct {
        const char* what;
        QUrl url;
        const char* atOnce;  // before any decoding has finished
        const char* after;
    } cases[] = {
        {"png", png("shot.png"), "nothing", "picture"},
        {"fifo", QUrl::fromLocalFile(fifo), "icon", "icon"},
        {"empty", file("empty.png", {}), "icon", "icon"},
        {"text", file("notes.txt", "some words"), "icon", "icon"},
        {"broken", file("cut.png", "\x89PNG\r\n\x1a\n"), "nothing", "icon"},
        {"missing", QUrl::fromLocalFile(dir.filePath("gone.png")), "icon", "icon"},
    };
    for (const auto& c : cases) {
        m->askShot(c.url, QStringLiteral("Send this download to your phone?"), QString(), true, true);
        showPrompt();
        EXPECT_EQ(shown(), c.atOnce) << c.what;
        decoded();
        EXPECT_EQ(shown(), c.after) << c.what;
        EXPECT_EQ(m->mode(), Mode::shot);
    }
}

TEST_F(ShotAskTest, AskingAgainReplacesTheThumbnailInPlace) {
    m->askShot(png("one.png"), false, true);
    EXPECT_EQ(fx.sounds(), QStringList{"sound ping 0 0.6"});
    showPrompt();
    decoded();
    EXPECT_EQ(shown(), "picture");
    // There is no second showPrompt() here: the view already on screen has to notice the new file
    // by itself.
    m->askShot(file("two.txt", "text"), false, true);
    decoded();
    EXPECT_EQ(shown(), "icon");
    EXPECT_EQ(m->mode(), Mode::shot);
}

TEST_F(ShotAskTest, SendHandsTheFileToThePhoneAndNotNowOnlyCloses) {
    const QUrl shot = png("shot.png");
    m->askShot(shot, false, true);
    showPrompt();
    forget();
    tap("shot.send");
    EXPECT_EQ(sent, QList<QJsonObject>{sendOf({shot.toLocalFile()})});
    EXPECT_EQ(fx.sounds(), QStringList{"sound sent 0.6 1"});
    EXPECT_FALSE(m->shotAsk);

    m->askShot(shot, false, true);
    showPrompt();
    forget();
    tap("shot.notNow");
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(fx.sounds(), QStringList{"sound close 0 0.5"});
    EXPECT_FALSE(m->shotAsk);
    advance(10);
    EXPECT_EQ(fx.calls.size(), 1) << "the prompt's timer ended with it";
}

}  // namespace
}  // namespace ostrel
