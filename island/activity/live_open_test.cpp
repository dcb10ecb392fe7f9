// The opened live list: which activity is featured, its rows and its music row.
#include "island/activity/live_open.h"

#include "island/blocks/view_fixture.h"

using namespace ostrel;

using namespace kit;

namespace {

class LiveOpenTest : public ViewTest {
protected:
    void showOpen() {
        show([this] { return LiveOpen(*m).tag("open"); }, QSizeF(470, unset));
    }
    // Five activities "a" … "e", titled by their keys.
    void five() {
        QList<LiveInfo> list;
        for (const char* key : {"a", "b", "c", "d", "e"}) {
            LiveInfo l = liveOf(key);
            l.title = key;
            l.pkg = QString("pkg.") + key;
            l.app = QString("App ") + key;
            list << l;
        }
        m->lives = list;
    }
    QStringList rows() {
        QStringList keys;
        for (const char* key : {"a", "b", "c", "d", "e"})
            if (present(QString("live.row.") + key)) keys << key;
        return keys;
    }
    void tap(const QString& tag) {
        const QPointF at = frameOf(tag).center();
        stage->pointerDown(at);
        stage->pointerUp(at);
        settle();
    }
    void playMusic(bool playing) { m->np = itemOf("fold", "Glass Harbour", playing); }
};

TEST_F(LiveOpenTest, FeaturesTheFocusAndListsThreeOthers) {
    five();
    m->focus = Island::SatKind::live("b");
    showOpen();
    EXPECT_EQ(rows(), QStringList({"a", "c", "d"}));
    // The card's title is the featured activity's; a row's tap sends its own activity.
    tap("live.row.c");
    EXPECT_EQ(sent, QList<QJsonObject>({{{"e", "liveOpen"}, {"pkg", "pkg.c"}, {"app", "App c"}}}));
    EXPECT_TRUE(fx.sounds().isEmpty());
    forget();
    tap("live.card.title");
    EXPECT_EQ(sent.value(0).value("pkg"), "pkg.b");
    // Rows sit 7 points apart, inset 20 points like the card.
    EXPECT_NEAR(frameOf("live.row.c").top() - frameOf("live.row.a").bottom(), 7, 0.01);
    EXPECT_EQ(frameOf("live.row.a").left(), 20);
    EXPECT_EQ(frameOf("live.row.a").width(), 430);
}

TEST_F(LiveOpenTest, AFlashShowsTheChangedCardAlone) {
    five();
    playMusic(true);
    m->liveFlash = QString("c");
    showOpen();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(present("live.music"));
    tap("live.card.title");
    EXPECT_EQ(sent.value(0).value("pkg"), "pkg.c");

    // A flash of a key that is gone: the focused card, still alone.
    forget();
    m->liveFlash = QString("gone");
    settle();
    EXPECT_TRUE(rows().isEmpty());
    tap("live.card.title");
    EXPECT_EQ(sent.value(0).value("pkg"), "pkg.a");

    m->liveFlash = std::nullopt;
    settle();
    EXPECT_EQ(rows(), QStringList({"b", "c", "d"}));
    EXPECT_TRUE(present("live.music"));
}

TEST_F(LiveOpenTest, SingleActivityShowsTheCardOnly) {
    m->lives = QList<LiveInfo>{liveOf("a")};
    showOpen();
    EXPECT_FALSE(present("live.rows"));
    EXPECT_FALSE(present("live.music"));
    // The card, inset 20 on the sides and 14 below.
    expectRect(frameOf("live.card"), {20, 0, 430, frameOf("open").height() - 14});
}

TEST_F(LiveOpenTest, MusicRowWhilePlayingOrPausedUnderFiveMinutes) {
    m->lives = QList<LiveInfo>{liveOf("a")};
    playMusic(false);
    m->lastPlayed = now() - 299;
    showOpen();
    ASSERT_TRUE(present("live.music"));
    // The transport is the model's: a toggle resumes the phone's player, with no sound here.
    tap("live.music.toggle");
    EXPECT_EQ(sent, QList<QJsonObject>({{{"e", "media"}, {"op", "play"}}}));
    EXPECT_TRUE(fx.sounds().isEmpty());

    playMusic(false);
    m->lastPlayed = now() - 301;
    settle();
    EXPECT_FALSE(present("live.music"));
    playMusic(true);
    settle();
    EXPECT_TRUE(present("live.music"));
}

TEST_F(LiveOpenTest, NoActivityShowsABlankCard) {
    showOpen();
    EXPECT_TRUE(present("live.card"));
    EXPECT_EQ(frameOf("live.card.title").width(), 0);
    EXPECT_EQ(frameOf("live.card.value").width(), 0);
    const QImage image = stage->image(2);
    // The accent disc of the blank record behind its symbol.
    EXPECT_EQ(pixel(image, frameOf("live.card").topLeft() + QPointF(3, 17), 2).rgb(), accent.rgb());
}

}  // namespace
