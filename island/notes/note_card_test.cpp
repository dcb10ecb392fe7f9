// Note cards: the reply that goes to the phone, the hover buttons, the count badge and the link
// that opens the full text.
#include "island/model/process.h"
#include "island/notes/notes_fixture.h"

using namespace ostrel;

namespace {

// The tests put notes into the model, show the list and act through the stage as a user would, by
// tapping, typing and hovering. They then check three outputs: the events in sent, the sounds in
// fx and the model's own flags. forget() comes just before the action under test, so that opening
// the list or the field does not count. The character here stands between a thread's base key and
// the number of a line in it, as the keys built below show.
const QChar line(1);

class CardTest : public NotesTest {
protected:
    void type(const QString& text) { stage->inputMethod(text); }
    // Opens the reply field of the note and gives it the keyboard.
    void openReply(const QString& key) {
        // The field gets the keyboard a moment after the tap, hence the short step and the
        // settling. A failed ASSERT leaves this helper but not the test that called it.
        tapRow(key);
        advance(0.05);
        settle();
        ASSERT_TRUE(stage->wantsTextInput());
    }
};

TEST_F(CardTest, AReplyFromEitherLineOfAThreadGoesToTheBaseKey) {
    // Both lines are tried because a reply sent with the line's full key would pass unnoticed if
    // only a plain key were tested.
    for (const QString& key : {"k" + QString(line) + "1", "k" + QString(line) + "0"}) {
        SCOPED_TRACE(key.toStdString());
        m->setNotes({noteOf("Chat", "k" + QString(line) + "1", true), noteOf("Chat", "k" + QString(line) + "0", true)});
        m->openNotes();
        showList();
        tapRow("k" + QString(line) + "1");  // fans the two lines out
        openReply(key);
        forget();
        type("ok");
        // Return takes the field's submit route; the next test uses the send button, so both ways
        // into send are covered.
        stage->key(Qt::Key_Return);
        EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "reply"}, {"key", "k"}, {"text", "ok"}}}));
        EXPECT_EQ(fx.sounds(), QStringList{"sound sent 0.6 1"});
        EXPECT_FALSE(m->notesOpen);
        EXPECT_FALSE(m->typing);
        ASSERT_TRUE(m->toast);
        EXPECT_EQ(m->toast->title, "Sent from your phone");
        EXPECT_EQ(m->toast->sub, QString("\u201Cok\u201D"));
        EXPECT_EQ(m->mode(), Mode::toast);
        // The confirmation was asked to last 1.8, so it is gone after this step.
        advance(1.8);
        EXPECT_FALSE(m->toast);
        advance(0.4);
    }
}

TEST_F(CardTest, TheReplyIsTrimmedOfBlanksAndNeverSentEmpty) {
    struct Case {
        // The blanks include a no-break space and an em space, which have to be trimmed like
        // ordinary spaces and tabs.
        QString typed;
        QString sent;  // empty: nothing goes out
    } cases[] = {{"   \t", ""}, {"  on my way\t ", "on my way"}, {QString("\u00A0hi\u2003"), "hi"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        m->setNotes({noteOf("Chat", "c", true)});
        m->openNotes();
        showList();
        openReply("c");
        forget();
        type(c.typed);
        tap("reply.send:c");
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(sent.isEmpty());
            EXPECT_TRUE(m->notesOpen);
            EXPECT_TRUE(present("reply.row:c")) << "the field stays open with its blanks";
            // Blanks count as text for the typing flag, although they are not enough to send.
            EXPECT_TRUE(m->typing);
        } else {
            EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "reply"}, {"key", "c"}, {"text", c.sent}}}));
            EXPECT_EQ(m->toast->sub, "\u201C" + c.sent + "\u201D");
        }
        m->closeNotes();
        // The step is longer than the toast's 1.8, so the next case does not start with the last
        // confirmation on screen.
        advance(2.5);
    }
}

TEST_F(CardTest, TheTypingFlagFollowsFocusAndText) {
    m->setNotes({noteOf("Chat", "c", true)});
    m->openNotes();
    showList();
    openReply("c");
    EXPECT_TRUE(m->typing) << "focused";
    type("x");
    tapAt({2, 2});  // outside the field: it loses the keyboard but still holds text
    EXPECT_FALSE(stage->wantsTextInput());
    EXPECT_TRUE(m->typing);
    stage->key(Qt::Key_Backspace);  // no keyboard: nothing changes
    EXPECT_TRUE(m->typing);
    // If the click reached the row as well, it could change which note is being answered, so the
    // reply key is checked afterwards.
    tap("reply.field:c");  // a click in the field is the field's, not a tap of its row
    EXPECT_TRUE(stage->wantsTextInput());
    EXPECT_EQ(m->replyKey.get(), QString("c"));
}

TEST_F(CardTest, HoveringShowsTheButtonsInPlaceOfTheAgeAndTheBadge) {
    m->setNotes(notesOf("A", 2) + notesOf("B", 1));
    m->notes.edit([&](QList<NoteInfo>& all) {
        // All notes are set 300 seconds back, which gives the fixed age of "5 min" whenever the
        // test runs.
        for (NoteInfo& n : all) n.at = now() - 300;
    });
    showList();
    EXPECT_EQ(text("card.age:A0"), "5 min");
    EXPECT_EQ(probe("card.age:A0").opacity, 1);
    const QRectF badge = frameOf("card.badge:A0");
    // The distances follow from the padding outside the badge's tag: 10 at the right and 9 at the
    // bottom.
    EXPECT_EQ(frameOf("card:A0").right() - badge.right(), 10);
    EXPECT_EQ(frameOf("card:A0").bottom() - badge.bottom(), 9);
    EXPECT_FALSE(present("card.buttons:A0"));

    stage->hover(frameOf("card:A0").center());
    settle();
    // The opacity is probed, not the presence, because the age stays laid out while hidden; the
    // badge is really removed.
    EXPECT_EQ(probe("card.age:A0").opacity, 0);
    EXPECT_FALSE(present("card.badge:A0"));
    const QRectF buttons = frameOf("card.buttons:A0"), card = frameOf("card:A0");
    EXPECT_EQ(card.right() - buttons.right(), 8);
    EXPECT_EQ(buttons.top() - card.top(), 8);

    // Straight onto the next card: the late leave of the first does not clear the second.
    stage->hover(frameOf("card:B0").center());
    settle();
    EXPECT_TRUE(present("card.buttons:B0"));
    EXPECT_FALSE(present("card.buttons:A0"));
    EXPECT_EQ(probe("card.age:A0").opacity, 1);

    stage->hoverLeave();
    settle();
    EXPECT_FALSE(present("card.buttons:B0"));
}

TEST_F(CardTest, HoverButtonsOpenOnTheComputerOrClearWithTheBaseKey) {
    // The key has a line part, so the events expected below, with plain "n", show that both
    // buttons send the base key.
    const QString key = "n" + QString(line) + "0";
    struct Case {
        const char* button;
        QJsonObject event;
        bool stillOpen;
    } cases[] = {{"card.open:", {{"e", "openOnMac"}, {"key", "n"}}, false},
                 {"card.clear:", {{"e", "clear"}, {"key", "n"}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each round begins with nothing hidden, so both notes are there whatever an earlier round
        // cleared.
        m->hiddenKeys.clear();
        m->setNotes({noteOf("Mail", key), noteOf("Other", "o")});
        m->openNotes();
        showList();
        stage->hover(frameOf("card:" + key).center());
        settle();
        forget();
        tap(c.button + key);
        EXPECT_EQ(sent, QList<QJsonObject>{c.event});
        // Opening a note closes the list, while clearing one leaves it open for the next.
        EXPECT_EQ(m->notesOpen, c.stillOpen);
    }
    // Clearing was the last round, so just the other note is left.
    EXPECT_EQ(keysOf(m->notes), QStringList{"o"});
}

TEST_F(CardTest, ShowMoreAppearsForACutTextAndOpensIt) {
    NoteInfo longNote = noteOf("Mail", "l");
    // Four repeats are far more than the single line a folded card shows.
    longNote.text = QString("A long text that cannot fit on one line of the card, ").repeated(4);
    m->setNotes({longNote, noteOf("Chat", "s")});
    showList();
    settle();  // the cut is taken on the next turn
    EXPECT_TRUE(m->cutKeys->contains("row:l"));
    EXPECT_FALSE(m->cutKeys->contains("row:s"));
    EXPECT_EQ(text("card.more:l"), "Show more");
    EXPECT_FALSE(present("card.more:s"));
    const double collapsed = frameOf("card:l").height();

    forget();
    tap("card.more:l");
    EXPECT_EQ(fx.sounds(), QStringList{"sound tick 0 0.5"});
    EXPECT_TRUE(m->openKeys->contains("l"));
    EXPECT_EQ(text("card.more:l"), "Show less");
    // Growing by more than 20 means that further lines appeared, not just a changed link.
    EXPECT_GT(frameOf("card:l").height(), collapsed + 20);
    EXPECT_FALSE(m->replyKey) << "the link's tap is not the row's";

    m->openKeys.edit([](QSet<QString>& keys) { keys.insert("s"); });  // short, but expanded
    settle();
    EXPECT_EQ(text("card.more:s"), "Show less");
    tap("card.more:l");
    EXPECT_FALSE(m->openKeys->contains("l"));
    EXPECT_EQ(text("card.more:l"), "Show more");
}

TEST_F(CardTest, AnExpandedTextTallerThanItsCapScrolls) {
    NoteInfo n = noteOf("Mail", "l");
    n.text = QString("Line after line of a letter that goes on and on. ").repeated(60);
    m->setNotes({n});
    // The key is put into the set directly, so the card is already expanded when it is first
    // shown.
    m->openKeys = QSet<QString>{"l"};
    showList();
    settle();  // measured on the first layout, in its scroller from the next
    // The height equals the cap exactly because the scroller is given that height, however long
    // the letter is.
    EXPECT_EQ(frameOf("card.full:l").height(), PH - 300);
}

}  // namespace
