// The sample notes list as the model holds it: its order, the expanded thread and the fanned group.
#include "island/demo/samples.h"

#include "island/model/model_fixture.h"

using namespace ostrel;

namespace {

class SampleNotes : public ModelTest {
protected:
    // The base class sets up first, since the notes are then handed to its model. Going through
    // setNotes makes the tests see the list as the model holds it.
    void SetUp() override {
        ModelTest::SetUp();
        m->setNotes(samples::notesList(now()));
    }
};

TEST_F(SampleNotes, ListIsNewestFirst) {
    // "5" stands before "4" because it is 300 s newer, though its key is higher.
    EXPECT_EQ(keysOf(m->notes), QStringList({"1", "2", "3", "5", "4", "6", "7", "8", "9"}));
}

TEST_F(SampleNotes, EqualTimesKeepTheirOrder) {
    // The oldest note is put in first, so a sort that did nothing would fail; "a" and "b" share
    // the time 5 and must not swap.
    QList<NoteInfo> notes = {{.key = "old", .at = 1}, {.key = "a", .at = 5}, {.key = "b", .at = 5}};
    EXPECT_EQ(keysOf(samples::newestFirst(notes)), QStringList({"a", "b", "old"}));
}

TEST_F(SampleNotes, ThreadBecomesOneNotePerLineNewestFirst) {
    // Index 2 is the note "3". Its time is read now because the next call replaces the list.
    const double at = m->notes->at(2).at;
    m->setNotes(samples::withQuillThread(m->notes));
    // A line's key is the note's key, U+0001 and the line's index as written, oldest first; the
    // newest of three therefore ends in 2 and comes first.
    const QString line = QStringLiteral("3") + QChar(0x0001);
    EXPECT_EQ(keysOf(m->notes),
              QStringList({"1", "2", line + "2", line + "1", line + "0", "5", "4", "6", "7", "8", "9"}));
    const struct {
        int at;
        const char* text;
        // How many seconds the line lies behind the original note: the newest keeps its time and
        // each older one steps back 0.001, which keeps them in order when sorted.
        double age;
    } lines[] = {
        {2, "what time are you home?", 0}, {3, "and the switch", 0.001}, {4, "bring the charger pls", 0.002}};
    for (const auto& expected : lines) {
        const NoteInfo& n = m->notes->at(expected.at);
        EXPECT_EQ(n.text, expected.text);
        EXPECT_DOUBLE_EQ(n.at, at - expected.age) << expected.text;
        EXPECT_EQ(n.title, "Quill");
        EXPECT_TRUE(n.lines.isEmpty());
    }
}

TEST_F(SampleNotes, FannedGroupsAreGroupsOfTheList) {
    const struct {
        QString group;
        QStringList keys;
    } cases[] = {{samples::thursdayCrewGroup(), {"1", "2"}}, {samples::quillGroup(), {"3"}}};
    for (const auto& c : cases) {
        // Stays empty when no group has the key, so a missing group fails the comparison below
        // instead of being passed over.
        QStringList found;
        for (const Island::NoteGroup& g : m->noteGroups()) {
            if (g.app == c.group) found = keysOf(g.items);
        }
        EXPECT_EQ(found, c.keys) << c.group.toStdString();
    }
    // The app name alone names no group of reply-able conversations.
    for (const Island::NoteGroup& g : m->noteGroups()) EXPECT_NE(g.app, "WhatsApp");
}

// Checks the order of the levels as well as the rounding: 0.75 becomes 75 and a full 1 becomes
// 100.
TEST(SampleLevels, NamesCarryTheValueInPercent) {
    QStringList names;
    for (const HudInfo& h : samples::levels()) names << samples::levelName(h);
    EXPECT_EQ(names, QStringList({"hud-volume-0", "hud-volume-50", "hud-brightness-0", "hud-keyboard-75",
                                  "hud-fixed-100"}));
}

}  // namespace
