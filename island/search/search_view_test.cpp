// The search panel: headings, selection by keys and pointer, running rows, closing, the demo field.
#include "island/search/search_view.h"

#include "island/search/search_fixture.h"

using namespace ostrel;
using namespace kit;

namespace {

// Drives the panel through the stage with keys, hovering and clicks, then checks the selection on
// the model, the recorded sounds and the messages sent to the host. The interaction tests start
// with open(), which forgets what opening recorded, so those lists hold only what the test caused.
// Running a row is recognised by an action message with that row's id, which this helper builds
// for comparison.
QJsonObject action(const QString& id) {
    return QJsonObject{{"e", "action"}, {"id", id}};
}

TEST_F(SearchTest, SuggestionsWrapUnderTheArrowsAndReturnRunsTheSelectedOne) {
    open();
    const QList<Row> rows = m->results();
    // Fatal on purpose: the checks below take index 5 for the last row.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(textOf("search.heading"), "SUGGESTIONS");
    EXPECT_TRUE(present("search.row5"));
    EXPECT_FALSE(present("search.row6"));
    EXPECT_FALSE(present("search.answer"));

    // From row 0, Up wraps to (0 + 5) % 6 = 5, and the Down after it wraps back to 0.
    EXPECT_TRUE(press(Qt::Key_Up));
    EXPECT_EQ(m->sel, 5);
    EXPECT_EQ(fx.sounds(), QStringList{"sound tap 0 0.7"});
    press(Qt::Key_Down);
    EXPECT_EQ(m->sel, 0);
    // Selects the last row again, so that Return must run that one and not the default first row.
    press(Qt::Key_Up);
    // The highlight sits behind the selected row.
    EXPECT_NEAR(frameOf("search.highlight").center().y(), frameOf("search.row5").center().y(), 0.01);

    // Drops the taps of the arrow keys. The one sound expected next belongs to running the row and
    // ends in 1, where the arrows' ends in 0.7.
    forget();
    press(Qt::Key_Return);
    EXPECT_FALSE(m->searchOpen);
    EXPECT_EQ(fx.sounds(), QStringList{"sound tap 0 1"});
    EXPECT_EQ(sent, QList<QJsonObject>{action(rows.last().id)});
}

// With no rows the arrows skip the wrapping but still report the key as taken, and Return fails
// its range check because 0 is not below 0.
TEST_F(SearchTest, WithoutRowsTheKeysAreTakenAndDoNothing) {
    open();
    type(QStringLiteral("zzzz"));
    EXPECT_EQ(m->query.get(), "zzzz");
    EXPECT_FALSE(present("search.row0"));
    EXPECT_FALSE(present("search.heading"));
    EXPECT_FALSE(present("search.answer"));
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(press(Qt::Key_Up));
    press(Qt::Key_Return);
    EXPECT_EQ(m->sel, 0);
    EXPECT_TRUE(fx.sounds().isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(m->searchOpen);
}

TEST_F(SearchTest, HeadingFollowsTheQueryAndTheFirstRow) {
    struct Case {
        const char* name;
        bool call;
        QString query;
        QString heading;
    };
    // The last case shows that a blank is a query of its own: the running call no longer decides
    // the heading.
    const Case cases[] = {
        {"nothing running", false, QString(), "SUGGESTIONS"},
        {"a call running", true, QString(), "RIGHT NOW"},
        {"a single blank", true, QStringLiteral(" "), "RESULTS"},
    };
    for (const Case& c : cases) {
        CallInfo call;
        call.state = c.call ? QStringLiteral("active") : QStringLiteral("idle");
        // Set before open() and for the idle case too, since the cases share one model and must
        // not inherit a call.
        m->call = call;
        open();
        type(c.query);
        EXPECT_EQ(textOf("search.heading"), c.heading) << c.name;
    }
}

TEST_F(SearchTest, TypingSelectsTheFirstRowAndThePointerSelectsAndRuns) {
    open();
    // Two steps away from row 0, as the reset by typing could not be seen otherwise.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(m->sel, 2);
    type(QStringLiteral("p"));
    EXPECT_EQ(m->sel, 0);
    const QList<Row> rows = m->results();
    // Rows 2 and 3 are used below.
    ASSERT_GE(rows.size(), 4);

    stage->hover(frameOf("search.row3").center());
    settle();
    EXPECT_EQ(m->sel, 3);
    forget();
    click("search.row2");  // its middle is the empty space between title and sub
    EXPECT_FALSE(m->searchOpen);
    // The hover had selected row 3, yet the clicked row is the one that runs.
    EXPECT_EQ(sent, QList<QJsonObject>{action(rows.at(2).id)});
}

TEST_F(SearchTest, ReturnWithTheSelectionPastTheRowsDoesNothing) {
    open();
    // The six suggestions take indexes 0 to 5, so 6 is the first one past the end.
    m->sel = 6;
    settle();
    press(Qt::Key_Return);
    EXPECT_TRUE(m->searchOpen);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(SearchTest, EscapeInTheFieldClosesSearch) {
    open();
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(m->searchOpen);
    EXPECT_TRUE(fx.calls.contains("escKey false"));
}

// The two photo answers differ in their text but share a key, and the person's key is built from
// convo, not from the name.
TEST_F(SearchTest, AnswerKeys) {
    Person ana{QStringLiteral("Ana")};
    ana.convo = QStringLiteral("c7");
    EXPECT_EQ(SearchView::answerKey(Answer::photos(QStringLiteral("cats"))), "p");
    EXPECT_EQ(SearchView::answerKey(Answer::photos(QStringLiteral("dogs"))), "p");
    EXPECT_EQ(SearchView::answerKey(Answer::person(ana)), "uc7");
    EXPECT_EQ(SearchView::answerKey(Answer::battery()), "b");
    EXPECT_EQ(SearchView::answerKey(Answer::find()), "f");
}

TEST_F(SearchTest, ADemoRenderDrawsTheStillField) {
    struct Case {
        const char* name;
        bool macOnly;
        QString query;
        QString shown;
    };
    const Case cases[] = {
        {"typed", false, QStringLiteral("batt"), QStringLiteral("batt")},
        {"phone placeholder", false, QString(),
         QStringLiteral("Ask your phone: battery, photos, where's my phone…")},
        {"computer placeholder", true, QString(), QStringLiteral("Search: music, battery, the shelf…")},
    };
    for (const Case& c : cases) {
        // Both switches are read while the view is built, so they are set before open().
        macOnly = c.macOnly;
        shooting = true;
        open();
        // Written to the model directly, because the still field takes no typing.
        m->query = c.query;
        settle();
        EXPECT_FALSE(present("search.field")) << c.name;
        EXPECT_EQ(textOf("shotField.text"), c.shown) << c.name;
        EXPECT_FALSE(stage->wantsTextInput()) << c.name;
    }
}

}  // namespace
