// The list panel: its height estimate and scroller, its three faces, Clear All with undo, and the
// keyboard moving to a newly opened reply field.
#include "island/notes/notes_fixture.h"

using namespace ostrel;

namespace {

// Checks the list first as bare numbers from estimate(), then as a view on the stage. Tests write
// the model's fields directly and call settle() before they read frames or texts. Time moves by
// advance(), which lets them stop just before and exactly at the 4 s undo limit and the 0.05 s
// focus delay. What goes out to the phone is read from `sent`, and calls to the effects from `fx`.
const QString line = QString(QChar(1));

// Group n becomes the app "Appn" and its notes get the keys "gn_0", "gn_1" and so on, so "g0_1" is
// the second note of the first group.
struct EstimateCase {
    const char* name;
    QList<int> groups;             // notes per group
    std::optional<int> fanned;     // index of the fanned group
    bool replying = false;
    QStringList open;              // open keys
    double want;
};

TEST_F(NotesTest, EstimateCountsGroupsTheReplyFieldAndListedOpenTexts) {
    // The sums follow the estimate's own terms: 66 is 8 + 58, 73 is 8 + 65 and 79 is 8 + 71. The
    // fanned case comes to 231 + 66 = 297.
    const EstimateCase cases[] = {
        {"one note", {1}, {}, false, {}, 66},
        {"stacks of two and three", {2, 3, 7}, {}, false, {}, 73 + 79 + 79},
        {"a fanned group of three", {3, 1}, 0, false, {}, 8 + 63 * 3 + 34 + 66},
        {"a reply field", {1}, {}, true, {}, 66 + 37},
        {"an open text hidden in a stack", {2}, {}, false, {"g0_1"}, 73 + 220},
        {"open keys of notes that left the list", {1}, {}, false, {"gone", "g0_0" + line + "1"}, 66},
    };
    for (const EstimateCase& c : cases) {
        SCOPED_TRACE(c.name);
        QList<NoteInfo> notes;
        for (int g = 0; g < c.groups.size(); ++g)
            for (int i = 0; i < c.groups[g]; ++i)
                notes << noteOf("App" + QString::number(g), QString("g%1_%2").arg(g).arg(i));
        // The model is shared by the cases, so each one writes all four inputs, including the
        // unset ones.
        m->notes = notes;
        m->fanApp = c.fanned ? std::optional<QString>("App" + QString::number(*c.fanned)) : std::nullopt;
        m->replyKey = c.replying ? std::optional<QString>("g0_0") : std::nullopt;
        m->openKeys = QSet<QString>(c.open.begin(), c.open.end());
        EXPECT_EQ(NotesView(*m).estimate(), c.want);
    }
}

TEST_F(NotesTest, GroupsScrollOnlyWhenTheEstimateIsAboveTheCap) {
    // Five single notes, a stack of two and a reply field: 5 × 66 + 73 + 37 = 440.
    QList<NoteInfo> notes;
    for (int i = 0; i < 5; ++i) notes << noteOf("App" + QString::number(i), "k" + QString::number(i));
    notes << noteOf("Pair", "p0") << noteOf("Pair", "p1");
    // The first two cases stand on either side of the comparison: 440 is not above 440, 446 is.
    // The third keeps 446 and raises the cap instead.
    struct Case {
        const char* name;
        bool third;  // a third note in the stack: 446
        double cap;
        bool scrolls;
    } cases[] = {
        {"exactly the cap", false, 440, false},
        {"above the cap", true, 440, true},
        {"the scene renders' cap", true, 4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before showList(), since the choice of the scroller is made while the list is built.
        NotesView::cap = c.cap;
        m->notes = c.third ? notes + QList<NoteInfo>{noteOf("Pair", "p2")} : notes;
        m->replyKey = QString("k0");
        showList();
        EXPECT_EQ(present("notes.scroller"), c.scrolls);
        if (c.scrolls) {
            EXPECT_EQ(frameOf("notes.scroller").height(), 440);
        }
    }
}

TEST_F(NotesTest, EachFaceStandsAlone) {
    showList();
    // A probe joins the texts below a tag without a separator, hence "upNothing".
    EXPECT_EQ(text("notes.empty"), "All caught upNothing on your phone right now.");
    EXPECT_FALSE(present("notes.header"));
    EXPECT_FALSE(present("notes.footer"));

    m->notes = notesOf("A", 3);  // one group, three notes
    settle();
    EXPECT_FALSE(present("notes.empty"));
    EXPECT_EQ(text("notes.count"), "3 from your phone");
    EXPECT_EQ(text("notes.footer"), "Pull further for search");
    // Inset 16 on both sides; the header 4 more.
    EXPECT_EQ(frameOf("notes.groups").left(), 16);
    EXPECT_EQ(frameOf("notes.groups").width(), 460 - 32);
    // The header's 4 points are padding inside its tagged frame, so the frame itself still starts
    // at 16.
    EXPECT_EQ(frameOf("notes.header").left(), 16);

    // The three notes are still in the model here, which shows that the banner takes precedence
    // over the list.
    m->cleared = 3;
    settle();
    EXPECT_TRUE(present("notes.cleared"));
    EXPECT_FALSE(present("notes.header"));
    EXPECT_FALSE(present("notes.groups"));
}

TEST_F(NotesTest, ClearAllWaitsForUndo) {
    struct Case {
        int count;
        const char* line;
    } cases[] = {{5, "Cleared 5 notifications"}, {1, "Cleared 1 notification"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        QList<NoteInfo> notes;
        for (int i = 0; i < c.count; ++i) notes << noteOf("App" + QString::number(i), "k" + QString::number(i));
        m->setNotes(notes);
        m->openNotes();
        showList();
        forget();
        tap("notes.clearAll");
        EXPECT_EQ(text("notes.cleared"), QString(c.line) + "On your phone too.Changed your mind?Undo");
        EXPECT_TRUE(sent.isEmpty());

        // 3.9 s is just inside the limit, so Undo must still work.
        advance(3.9);
        tap("notes.undo");
        EXPECT_EQ(fx.sounds().last(), "sound tick 0 0.6");
        EXPECT_TRUE(present("notes.header"));
        EXPECT_EQ(m->notes->size(), c.count);
        // Takes the clock to 4.9 s after the first tap, past the moment the message would have
        // gone out.
        advance(1);
        EXPECT_TRUE(sent.isEmpty()) << "undone: the phone is never told";

        // The second round is left to run out: silent at 3.9 s, sent at 4 s.
        tap("notes.clearAll");
        advance(3.9);
        EXPECT_TRUE(sent.isEmpty());
        advance(0.1);
        EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "clearAll"}}}));
        EXPECT_TRUE(m->notes->isEmpty());
        EXPECT_FALSE(m->notesOpen);
        settle();
        EXPECT_TRUE(present("notes.empty"));
        // The next case uses the key "k0" again on the same model, so it must not start with keys
        // hidden by this one.
        m->hiddenKeys.clear();
    }
}

TEST_F(NotesTest, ANewReplyFieldTakesTheKeyboardAndStartsEmpty) {
    m->notes = notesOf("A", 1, true) + notesOf("B", 1, true);
    showList();
    forget();
    m->replyKey = QString("A0");
    settle();
    // The keys are asked for at once, while the field's focus waits for the timer.
    EXPECT_EQ(fx.calls, QStringList{"takeKeys true"});
    EXPECT_FALSE(stage->wantsTextInput()) << "the field takes the keyboard a moment later";
    advance(0.05);
    settle();
    ASSERT_TRUE(stage->wantsTextInput());
    stage->key(Qt::Key_H, Qt::NoModifier, "h");
    EXPECT_TRUE(m->typing);

    // Moves straight from one reply to another without closing the first, so the change handler
    // must focus the new field by itself.
    m->replyKey = QString("B0");
    settle();
    advance(0.05);
    settle();
    EXPECT_TRUE(present("reply.field:B0"));
    EXPECT_TRUE(stage->wantsTextInput());
    stage->key(Qt::Key_I, Qt::NoModifier, "i");
    m->replyKey = std::nullopt;
    settle();
    EXPECT_FALSE(m->typing);
    EXPECT_FALSE(present("reply.row:B0"));

    m->replyKey = QString("A0");  // the text typed before is gone
    settle();
    advance(0.05);
    settle();
    // "h" and "i" were typed into earlier replies. Had either survived, Return would have a text
    // to send.
    stage->key(Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
}

}  // namespace
