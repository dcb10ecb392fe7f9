// Tests of the search rows, the keyword answer and what running each row does.
#include "island/model/model_fixture.h"

using namespace ostrel;

namespace {
QStringList idsOf(const QList<Row>& rows) {
    QStringList ids;
    for (const Row& r : rows) ids << r.id;
    return ids;
}
Person personOf(const QString& name, const QString& convo) {
    return {name, "See you", "Signal", convo, "pkg"};
}
}  // namespace

TEST_F(ModelTest, EmptyQueryListsWhatRunsThenTheActions) {
    EXPECT_EQ(idsOf(m->results()), (QStringList{"ring", "mirror", "clip", "hotspot", "messages", "calls"}));

    CallInfo c;
    c.state = "active";
    c.muted = true;
    m->call = c;
    const QList<Row> rows = m->results();
    EXPECT_EQ(idsOf(rows), (QStringList{"mute", "speaker", "hangup", "ring", "mirror", "clip"}));
    EXPECT_EQ(rows[0], (Row{"mute", "mic", "Unmute this call", "On your phone", true}));
    EXPECT_EQ(rows[1].title, "Speaker on");
    EXPECT_FALSE(rows[3].live);
}

TEST_F(ModelTest, PlayingMusicOffersToPauseIt) {
    m->np = itemOf("fold", "Song", true);
    EXPECT_EQ(m->contextRows(), (QList<Row>{{"media:toggle", "pause", "Pause Song", "On your phone", true}}));
    m->np.edit([](std::optional<NowPlayingInfo>& p) { p->artist = "Band"; });
    EXPECT_EQ(m->contextRows()[0].sub, "Band");
    NowPlayingInfo mac = itemOf("mac", "Film", true);
    mac.site = "tube.example";
    mac.app = "Browser";
    m->macNP = mac;
    EXPECT_EQ(m->contextRows()[0].sub, "tube.example in Browser");
    m->macNP = std::nullopt;
    m->np.edit([](std::optional<NowPlayingInfo>& p) { p->playing = false; });
    EXPECT_TRUE(m->contextRows().isEmpty());
}

TEST_F(ModelTest, KeywordAnswers) {
    m->people = QList<Person>{personOf("Rosa Mira", "c1"), personOf("Mira Holt", "c2")};
    struct Case {
        const char* query;
        bool macOnlyEdition;
        qint64 macBattery;
        std::optional<Answer> expected;
    };
    const QList<Case> cases{
        {"b", false, -1, std::nullopt},
        {"  Battery\t", false, -1, Answer::battery()},
        {"battery", true, -1, std::nullopt},
        {"battery", true, 50, Answer::battery()},
        {"where is my phone", false, -1, Answer::find()},
        {"my phone", true, 50, std::nullopt},
        {" Cat Pictures ", false, -1, Answer::photos("cat pictures")},
        {"mir", false, -1, Answer::person(personOf("Rosa Mira", "c1"))},
        {"hol", false, -1, Answer::person(personOf("Mira Holt", "c2"))},
        {"rosa m", false, -1, Answer::person(personOf("Rosa Mira", "c1"))},
        {"zed", false, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        macOnly = c.macOnlyEdition;
        m->macBattery = c.macBattery;
        m->query = QString(c.query);
        EXPECT_EQ(m->answer(), c.expected) << c.query;
    }
}

TEST_F(ModelTest, QueryFiltersTheActions) {
    m->query = "z";  // one letter: no answer, up to six matching rows
    EXPECT_FALSE(m->answer());
    EXPECT_EQ(idsOf(m->results()), QStringList{"webcam"});
    m->query = " PHONE ";
    EXPECT_EQ(idsOf(m->results()), (QStringList{"ring", "mirror", "clip", "hotspot", "messages", "calls"}));
    m->people = QList<Person>{personOf("Phoneix", "c1")};  // now the query also answers
    EXPECT_EQ(idsOf(m->results()), (QStringList{"ring", "mirror", "clip"}));

    m->people = QList<Person>();
    m->query = "apk";
    EXPECT_TRUE(m->results().isEmpty());
    devBuild = true;
    EXPECT_EQ(idsOf(m->results()), QStringList{"apk"});
    EXPECT_EQ(m->actionRows().size(), 16);
}

TEST_F(ModelTest, UnmatchedQueryOffersToSendItToTheFirstPerson) {
    m->people = QList<Person>{personOf("Suvi", "c1"), personOf("Ola", "c2")};
    m->query = "  On My Way ";
    EXPECT_EQ(m->results(),
              (QList<Row>{{"send:c1", "paperplane", "Send \u201COn My Way\u201D to Suvi", "Signal"}}));
    macOnly = true;
    m->query = "my phone";
    EXPECT_TRUE(m->results().isEmpty());
}

TEST_F(ModelTest, MacOnlyEditionOffersTheComputerActions) {
    macOnly = true;
    EXPECT_EQ(idsOf(m->actionRows()), (QStringList{"mac:toggle", "mac:next", "mac:previous", "mac:shelf",
                                                   "mac:shot", "mac:lock", "settings"}));
    EXPECT_EQ(Island::macActions().last().title, "Tormaly Settings");
}

TEST_F(ModelTest, RunningARowClosesSearchAndSendsItsEvent) {
    struct Case {
        QString id;
        QJsonObject event;
    };
    const QList<Case> cases{
        {"mute", {{"e", "call"}, {"op", "mute"}}},   {"speaker", {{"e", "call"}, {"op", "speaker"}}},
        {"hangup", {{"e", "call"}, {"op", "end"}}},  {"settings", {{"e", "action"}, {"id", "settings"}}},
        {"ring", {{"e", "action"}, {"id", "ring"}}}, {"lock", {{"e", "action"}, {"id", "lock"}}},
    };
    for (const Case& c : cases) {
        m->openSearch();
        forget();
        m->run(Row{c.id, "", "", ""});
        EXPECT_FALSE(m->searchOpen) << qPrintable(c.id);
        EXPECT_EQ(sent, QList<QJsonObject>{c.event}) << qPrintable(c.id);
        EXPECT_EQ(fx.calls, (QStringList{"escKey false", "takeKeys false", "sound tap 0 1"}))
            << qPrintable(c.id);
    }
}

TEST_F(ModelTest, SendRowWritesTheChatAndConfirmsWithAToast) {
    m->openSearch();
    m->query = " On my way ";
    forget();
    m->run(Row{"send:c7", "paperplane", "", ""});
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "chat"}, {"convo", "c7"}, {"text", "On my way"}}}));
    EXPECT_EQ(fx.sounds(), QStringList{"sound sent 0 1"});
    EXPECT_EQ(m->toast->title, "Sent from your phone");
    EXPECT_EQ(m->toast->sub, " On my way ");
    EXPECT_EQ(m->toast->icon, "paperplane.fill");
}

TEST_F(ModelTest, MediaRowTogglesTheShownItem) {
    m->np = itemOf("fold", "Song", true);
    m->run(m->contextRows().first());
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "media"}, {"op", "pause"}}}));
    EXPECT_FALSE(m->np->playing);
}

TEST_F(ModelTest, ComputerRowsUseTheMacItemTheShelfAndTheSystem) {
    m->np = itemOf("fold", "Phone song", true);
    m->run(Row{"mac:next", "", "", ""});
    EXPECT_EQ(m->toast->title, "Nothing plays on this Mac");
    EXPECT_TRUE(sent.isEmpty());

    m->macNP = itemOf("mac", "Mine", false);
    forget();
    m->run(Row{"mac:previous", "", "", ""});
    EXPECT_TRUE(fx.calls.contains("macControl previous Spotify"));

    m->run(Row{"mac:shelf", "", "", ""});
    EXPECT_EQ(m->toast->title, "The shelf is empty");
    EXPECT_FALSE(m->hover);
    m->shelf = QList<QUrl>{QUrl("file:///tmp/a")};
    m->run(Row{"mac:shelf", "", "", ""});
    EXPECT_TRUE(m->hover);

    forget();
    m->run(Row{"mac:lock", "", "", ""});
    EXPECT_TRUE(fx.calls.contains("lockSession"));
    m->run(Row{"mac:shot", "", "", ""});
    EXPECT_FALSE(fx.calls.contains("takeScreenshot"));
    advance(0.35);
    EXPECT_TRUE(fx.calls.contains("takeScreenshot"));
    EXPECT_TRUE(sent.isEmpty());
}
