// The answer cards: their texts for the model's state, the photo request, Ring and the reply to a contact.
#include "island/search/answer_view.h"

#include "island/core/power_state.h"
#include "island/search/search_fixture.h"

using namespace ostrel;
using namespace kit;

namespace {

// Checks the answer cards' texts, outgoing events, sounds and toast against the model's state.
// Some tests place a card directly with showCard; others open the panel and type, so that the
// query picks the answer. photosArrive plays the host's part by writing to the model, and the
// events the cards send are compared through sent. Time moves by advance, which lets the tests
// look just before and just after a delay ends.
class AnswerTest : public SearchTest {
protected:
    void TearDown() override {
        // The flag outlives the fixture and BatteryCardTexts writes it for each case; the reset
        // keeps a case's value from reaching a later test.
        power::lastAC = false;
        SearchTest::TearDown();
    }
    void showCard(const Answer& a) {
        // The builder captures the model's pointer and a copy of the answer, so it can run again
        // after showCard has returned.
        Island* model = m.get();
        show([model, a] { return View(AnswerView{*model, a}); }, QSizeF(588, kit::unset));
        settle();
    }
    // The host's answer to a photo request, as the dispatcher applies it.
    void photosArrive(const QString& query, int count) {
        // A count of 0 leaves the list empty while photosFor still names the query, which is how
        // the host says that it found none.
        QList<PhotoInfo> list;
        for (int i = 0; i < count; ++i)
            list << PhotoInfo{QString::number(i), QStringLiteral("/nonexistent/%1.jpg").arg(i), QString()};
        withAnimation(defaultSpring, [&] {
            m->photosFor = query;
            m->photos = list;
        });
        // Photos may be put into the model before any card is shown, and then there is no stage to
        // settle.
        if (stage) settle();
    }
    static QJsonObject photosEvent(const QString& q) { return QJsonObject{{"e", "photos"}, {"q", q}}; }
};

TEST_F(AnswerTest, BatteryCardTexts) {
    struct Case {
        const char* name;
        bool macOnly;
        qint64 phone;
        bool charging;
        qint64 mac;
        bool onMains;
        QString level, status, macLevel, symbol;
    };
    // In the second row the phone's -1 is drawn as 0%, while the computer's -1 removes its column.
    // In the computer's own edition the main level is the computer's, so 64% is shown rather than
    // 80%, and the last row proves that the phone's charging flag is ignored there.
    const Case cases[] = {
        {"phone charging, computer with a battery", false, 80, true, 55, false, "80%", "Fold · charging",
         "55%", "bolt.fill"},
        {"phone not reported, computer without a battery", false, -1, false, -1, true, "0%",
         "Fold · on battery", "", ""},
        {"computer's own edition on mains", true, 80, false, 64, true, "64%", "This Mac · charging", "",
         "bolt.fill"},
        {"computer's own edition on battery", true, 80, true, 64, false, "64%", "This Mac · on battery", "",
         ""},
    };
    for (const Case& c : cases) {
        macOnly = c.macOnly;
        power::lastAC = c.onMains;
        m->fold.edit([&](FoldInfo& f) {
            f.battery = c.phone;
            f.charging = c.charging;
            f.model = QStringLiteral("Fold");
        });
        m->macBattery = c.mac;
        showCard(Answer::battery());
        EXPECT_EQ(textOf("battery.level"), c.level) << c.name;
        EXPECT_EQ(textOf("battery.status"), c.status) << c.name;
        EXPECT_EQ(present("battery.mac"), !c.macLevel.isEmpty()) << c.name;
        if (!c.macLevel.isEmpty()) {
            EXPECT_EQ(textOf("battery.mac"), c.macLevel) << c.name;
        }
        // An empty symbol in the table stands for a gauge without the bolt, so the expected list
        // has no entries rather than one empty string.
        EXPECT_EQ(probe("battery.gauge").symbols, c.symbol.isEmpty() ? QStringList() : QStringList{c.symbol})
            << c.name;
    }
}

// The drawn levels are set from the values known when the card appears, so the later 41 and 71
// leave 40% and 70% in place. The status line is built from the model each time and does change.
TEST_F(AnswerTest, BatteryLevelsAreTakenWhenTheCardComesIntoView) {
    m->fold.edit([](FoldInfo& f) { f.battery = 40; });
    m->macBattery = 70;
    showCard(Answer::battery());
    m->fold.edit([](FoldInfo& f) {
        f.battery = 41;
        f.charging = true;
    });
    m->macBattery = 71;
    settle();
    EXPECT_EQ(textOf("battery.level"), "40%");
    EXPECT_EQ(textOf("battery.mac"), "70%");
    EXPECT_EQ(textOf("battery.status"), "Phone · charging");  // the status follows at once
}

TEST_F(AnswerTest, FindCardTexts) {
    struct Case {
        const char* name;
        bool home;
        QString net, seen;
        qint64 battery;
        QString title, details;
    };
    // A battery of 0 is a known level and reads 0%, whereas -1 reads as unknown. An empty seen
    // drops its part of the details, and at home the title leaves out the network's name.
    const Case cases[] = {
        {"at home", true, "Vodafone", "2 min ago", 80, "At home, on your Wi-Fi",
         "Fold · 80% · seen 2 min ago"},
        {"away on a network", false, "Vodafone", "", 0, "Away · Vodafone", "Fold · 0%"},
        {"away, nothing known", false, "", "", -1, "Away", "Fold · battery unknown"},
    };
    for (const Case& c : cases) {
        m->fold.edit([&](FoldInfo& f) {
            f.home = c.home;
            f.net = c.net;
            f.seen = c.seen;
            f.battery = c.battery;
            f.model = QStringLiteral("Fold");
        });
        showCard(Answer::find());
        EXPECT_EQ(textOf("find.title"), c.title) << c.name;
        EXPECT_EQ(textOf("find.details"), c.details) << c.name;
    }
}

TEST_F(AnswerTest, RingClosesSearchFirstThenAsksThePhoneOnce) {
    m->openSearch();
    showCard(Answer::find());
    // Notes whether the panel was open at the moment the event went out, which proves the order
    // and not just the end state.
    QList<bool> openWhenSent;
    Wire::redirect([&](const QJsonObject& event) {
        sent << event;
        openWhenSent << m->searchOpen;
    });
    click("find.ring");
    const QList<QJsonObject> ring{QJsonObject{{"e", "action"}, {"id", "ring"}}};
    EXPECT_EQ(sent, ring);
    EXPECT_EQ(openWhenSent, QList<bool>{false});
}

TEST_F(AnswerTest, APhotoQuestionAsksOnceAndShowsTheFirstEightPhotos) {
    open();
    // The request carries "my photos" for this input: the query reaches the card without its outer
    // blanks and in lower case.
    stage->inputMethod(QStringLiteral("  My Photos "));
    settle();
    EXPECT_EQ(sent, QList<QJsonObject>{photosEvent("my photos")});
    EXPECT_EQ(textOf("photos.status"), "Asking your phone…");
    // Tiles hold the places while the request is pending, and cells replace them when photos
    // arrive. Numbering starts at 0, so cell7 is the eighth photo, and the absent cell8 shows that
    // the other four of the 12 are left out.
    EXPECT_TRUE(present("photos.tile7"));

    photosArrive(QStringLiteral("my photos"), 12);
    EXPECT_EQ(textOf("photos.status"), "12 photos · drag one out");
    EXPECT_TRUE(present("photos.cell7"));
    EXPECT_FALSE(present("photos.cell8"));
    EXPECT_FALSE(present("photos.tile0"));
    // Two more seconds pass to show that no second request follows the answer.
    advance(2);
    settle();
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(AnswerTest, PhotoStatusByWhatTheHostAnswered) {
    struct Case {
        const char* name;
        QString answeredFor;
        int count;
        QString status;
        bool cells;
    };
    // An empty list for the right query and a full list for another one both keep the asking text
    // and the tiles. Only a list with photos whose photosFor equals the card's query brings cells.
    const Case cases[] = {
        {"one photo", "cat pics", 1, "1 photos · drag one out", true},
        {"none found", "cat pics", 0, "Asking your phone…", false},
        {"another query's photos", "dog pics", 5, "Asking your phone…", false},
    };
    for (const Case& c : cases) {
        showCard(Answer::photos(QStringLiteral("cat pics")));
        photosArrive(c.answeredFor, c.count);
        EXPECT_EQ(textOf("photos.status"), c.status) << c.name;
        EXPECT_EQ(present("photos.cell0"), c.cells) << c.name;
        EXPECT_EQ(present("photos.tile0"), !c.cells) << c.name;
    }
}

TEST_F(AnswerTest, PhotosAlreadyInTheModelShowWithoutARequest) {
    // The model is filled before the card exists, so the card finds its own query in photosFor and
    // has nothing to ask.
    photosArrive(QStringLiteral("cat pics"), 3);
    forget();
    showCard(Answer::photos(QStringLiteral("cat pics")));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(present("photos.cell2"));
}

TEST_F(AnswerTest, AChangedPhotoQuestionIsAskedOnceItRests) {
    open();
    type(QStringLiteral("photo"));
    EXPECT_EQ(sent, QList<QJsonObject>{photosEvent("photo")});
    // Each edit restarts the wait. When the count is checked, 0.5 seconds have passed since the
    // "s" but only 0.3 since " of us", so nothing has gone out. At 0.4 the whole text is asked,
    // and "photos" alone never is.
    type(QStringLiteral("s"));
    advance(0.2);
    type(QStringLiteral(" of us"));
    advance(0.3);
    EXPECT_EQ(sent.size(), 1);  // still typing
    advance(0.1);
    EXPECT_EQ(sent, (QList<QJsonObject>{photosEvent("photo"), photosEvent("photos of us")}));
    settle();
    EXPECT_EQ(textOf("photos.status"), "Asking your phone…");
    advance(2);
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(AnswerTest, AReplyToAPersonIsTrimmedSentAndConfirmed) {
    // The fourth value, c1, is the conversation that must come back as convo in the sent event.
    m->people =
        QList<Person>{{QStringLiteral("Mara Lind"), QStringLiteral("See you"), QStringLiteral("WhatsApp"),
                       QStringLiteral("c1"), QStringLiteral("com.whatsapp")}};
    open();
    type(QStringLiteral("mara"));
    EXPECT_EQ(textOf("person.name"), "Mara Lind");
    EXPECT_EQ(textOf("person.last"), "\u201CSee you\u201D · WhatsApp");

    click("person.field");
    type(QStringLiteral("  "));
    press(Qt::Key_Return);  // blanks only: nothing happens
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(fx.sounds().isEmpty());
    EXPECT_TRUE(m->searchOpen);

    // The two blanks typed earlier are still in the box, so the reply has blanks at both ends and
    // the trim is tested on each side.
    type(QStringLiteral("see you  "));
    EXPECT_EQ(m->query.get(), "mara");  // the reply went into the card's box
    press(Qt::Key_Return);
    const QList<QJsonObject> chat{QJsonObject{{"e", "chat"}, {"convo", "c1"}, {"text", "see you"}}};
    EXPECT_EQ(sent, chat);
    EXPECT_FALSE(m->searchOpen);
    EXPECT_EQ(fx.sounds(), QStringList{"sound sent 0.6 1"});
    ASSERT_TRUE(m->toast);
    EXPECT_EQ(m->toast->icon, "checkmark");
    EXPECT_EQ(m->toast->title, "Sent to Mara Lind from your phone");
    EXPECT_EQ(m->toast->sub, "\u201Csee you\u201D");
    // The toast is given 1.8 seconds: it is still there after 1.7 and gone after 1.9.
    advance(1.7);
    EXPECT_TRUE(m->toast);
    advance(0.2);
    EXPECT_FALSE(m->toast);
}

TEST_F(AnswerTest, AnotherPersonGetsAFreshReplyBox) {
    m->people = QList<Person>{{QStringLiteral("Ana"), {}, {}, QStringLiteral("a1"), {}},
                              {QStringLiteral("Anders"), {}, {}, QStringLiteral("a2"), {}}};
    auto chat = [](const char* convo, const char* text) {
        return QJsonObject{{"e", "chat"}, {"convo", convo}, {"text", text}};
    };
    open();
    type(QStringLiteral("ana"));
    click("person.field");
    type(QStringLiteral("hi "));
    // The unsent "hi " belongs to Ana's box. Had it followed the change of person, the message to
    // Anders would read "hi yo".
    m->query = QStringLiteral("anders");
    settle();
    EXPECT_EQ(textOf("person.name"), "Anders");
    click("person.field");
    type(QStringLiteral("yo"));
    click("person.send");
    EXPECT_EQ(sent, QList<QJsonObject>{chat("a2", "yo")});

    // Back at Ana after the panel was closed, the box starts empty again: the message is "ok",
    // without the earlier "hi ".
    m->openSearch();
    m->query = QStringLiteral("ana");
    settle();
    click("person.field");
    type(QStringLiteral("ok"));
    press(Qt::Key_Return);
    EXPECT_EQ(sent, (QList<QJsonObject>{chat("a2", "yo"), chat("a1", "ok")}));
}

}  // namespace
