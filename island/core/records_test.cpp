// Tests of the shared records' helpers and equality.
#include "island/core/records.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace ostrel;

namespace {

TEST(NowPlayingInfo, MacWhereAndLine) {
    struct Case {
        QString artist, app, site, where, line;
    } cases[] = {
        {"", "", "", "Music on this Mac", "Music on this Mac"},
        {"", "Spotify", "", "Spotify on this Mac", "Spotify on this Mac"},
        {"", "", "tube.example", "tube.example in the browser", "tube.example in the browser"},
        {"Ada", "Firefox", "tube.example", "tube.example in Firefox", "Ada \u00B7 tube.example in Firefox"},
        {"Ada", "", "", "Music on this Mac", "Ada \u00B7 Music on this Mac"},
    };
    for (const Case& c : cases) {
        // Neither method reads source, so it has no effect on the expected lines.
        NowPlayingInfo np{.artist = c.artist, .source = "mac", .app = c.app, .site = c.site};
        EXPECT_EQ(np.macWhere(), c.where) << c.app.toStdString() << "/" << c.site.toStdString();
        EXPECT_EQ(np.macLine(), c.line);
    }
}

TEST(NowPlayingInfo, DefaultsAndEqualityOverEveryField) {
    // The default of `at` reads the time source while the record is made. The exact comparison
    // below needs a clock that stands still between the two reads.
    ScopedVirtualTime time;
    NowPlayingInfo a;
    EXPECT_EQ(a.source, "fold");
    EXPECT_EQ(a.vol, -1);
    EXPECT_EQ(a.at, time.wallTime());
    NowPlayingInfo b = a;
    EXPECT_EQ(a, b);
    b.site = "x";
    EXPECT_NE(a, b);
    b = a;
    // The sampling time counts too: the same item read one second later is a different value.
    b.at += 1;
    EXPECT_NE(a, b);
}

TEST(NoteInfo, BaseKeyAndStackKey) {
    const QString line3 = QStringLiteral("k") + QChar(1) + "3";
    EXPECT_EQ((NoteInfo{.key = "k"}).baseKey(), "k");
    EXPECT_EQ((NoteInfo{.key = line3}).baseKey(), "k");
    // Two suffixes in a row: the cut at the first mark still gives "k", not "k" with its first
    // suffix.
    EXPECT_EQ((NoteInfo{.key = line3 + QChar(1) + "9"}).baseKey(), "k");
    // The mark at position 0 is a real find, so the result is empty and not the whole key.
    EXPECT_EQ((NoteInfo{.key = QString(QChar(1)) + "x"}).baseKey(), "");

    NoteInfo plain{.key = "a", .app = "Chat", .title = "Ann"};
    NoteInfo plain2{.key = "b", .app = "Chat", .title = "Bob"};
    EXPECT_EQ(plain.stackKey(), "Chat");
    EXPECT_EQ(plain.stackKey(), plain2.stackKey());
    // The titles start to matter only once the notes can be replied to: Ann and Bob shared one
    // stack as plain notes and now have one each.
    plain.reply = plain2.reply = true;
    EXPECT_EQ(plain.stackKey(), QStringLiteral("Chat") + QChar(2) + "Ann");
    EXPECT_NE(plain.stackKey(), plain2.stackKey());
}

TEST(NoteInfo, LongTexts) {
    const QString accented = QStringLiteral("e\u0301");  // one character, two code units
    // 105 and 54 characters are the longest texts that still count as short. The accented, emoji
    // and flag rows have more code units than the bound, so they get past the size shortcut and
    // test the counting itself. 105 accented letters are 210 units but 105 characters, and a
    // family emoji is 8 units but one character. Flags are pairs of indicators, so 55 of them
    // count as 55, one over the short bound.
    struct Case {
        QString text;
        bool short_;
        bool expected;
    } cases[] = {
        {QString(105, 'a'), false, false},
        {QString(106, 'a'), false, true},
        {QString(54, 'a'), true, false},
        {QString(55, 'a'), true, true},
        {"a\nb", false, true},
        {"\n", true, true},
        {"", false, false},
        {accented.repeated(105), false, false},
        {accented.repeated(106), false, true},
        {QStringLiteral("\U0001F600").repeated(54), true, false},
        {QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(54), true, false},
        {QStringLiteral("\U0001F1E9\U0001F1EA").repeated(55), true, true},  // flags
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteInfo::long_(c.text, c.short_), c.expected) << c.text.size() << " short " << c.short_;
}

TEST(NoteInfo, EqualityIsTheSameDelivery) {
    NoteInfo a{
        .key = "k", .app = "Chat", .title = "T", .text = "x", .reply = true, .color = Qt::red, .at = 5};
    a.lines = {{"A", "one"}, {"B", "two"}};
    NoteInfo b = a;
    b.app = "Other";
    b.color = Qt::blue;
    // Two other lines in place of two: only the number of lines is compared, so the notes stay
    // equal. Removing one below makes them differ.
    b.lines = {{"C", "three"}, {"D", "four"}};
    EXPECT_EQ(a, b);

    NoteInfo again = a;
    // The same contents with a new stamp are a new delivery.
    again.stamp = QUuid::createUuid();
    EXPECT_NE(a, again);
    NoteInfo fewer = a;
    fewer.lines.removeLast();
    EXPECT_NE(a, fewer);
    // The plus turns each lambda into a plain function pointer; without it the lambdas have
    // different types and can't share one list. With the stamp and the line count tested above,
    // these six cover the rest of what the operator compares.
    for (auto change : {+[](NoteInfo& n) { n.key = "j"; }, +[](NoteInfo& n) { n.text = "y"; },
                        +[](NoteInfo& n) { n.title = "U"; }, +[](NoteInfo& n) { n.at = 6; },
                        +[](NoteInfo& n) { n.reply = false; }, +[](NoteInfo& n) { n.icon = "/i.png"; }}) {
        NoteInfo c = a;
        change(c);
        EXPECT_NE(a, c);
    }
    // The default creates a new id per object, so two empty notes are already unequal.
    EXPECT_NE(NoteInfo{}.stamp, NoteInfo{}.stamp);
}

TEST(LiveInfo, ColourIsTheAccentOfItsMoment) {
    // setAccent() writes these four globals. They are put back below, the hex text included,
    // because a leftover text would make a later setAccent() with the same text return false.
    const QColor savedAccent = accent, savedDeep = accentDeep, savedOn = onAccent;
    const QString savedHex = accentHex;
    ASSERT_TRUE(setAccent("#ff8800"));
    const LiveInfo made;
    // Both test colours have a luminance above 0.38 (about 0.59 and 0.75), so setAccent() keeps
    // them as they are and they can be compared with the plain hex colour.
    EXPECT_EQ(made.color, hexColor("ff8800"));
    ASSERT_TRUE(setAccent("#00ff88"));
    // The record holds a copy of the accent, so a later change doesn't recolour it; a record made
    // now takes the new one.
    EXPECT_EQ(made.color, hexColor("ff8800"));
    EXPECT_EQ(LiveInfo().color, accent);
    accent = savedAccent, accentDeep = savedDeep, onAccent = savedOn, accentHex = savedHex;

    EXPECT_EQ(made.kind, "other");
    EXPECT_EQ(made.progress, -1);
    EXPECT_EQ(made.stage, -1);
    // Unlike the records with a stamp, two of these with the same values are equal.
    LiveInfo other = made;
    EXPECT_EQ(made, other);
    other.actions = {"Stop"};
    EXPECT_NE(made, other);
}

TEST(ThreadLines, ReadsOnlyAListOfStrings) {
    const QChar us(0x1F);
    // Three shapes of line: two separators, none, and one at the very start.
    QJsonObject message{
        {"lines", QJsonArray{QStringLiteral("A") + us + "B" + us + "C", "plain", QString(us) + "x"}}};
    const QList<NoteLine> lines = threadLines(message);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], (NoteLine{"A", QStringLiteral("B") + us + "C"}));
    EXPECT_EQ(lines[1], (NoteLine{"", "plain"}));
    EXPECT_EQ(lines[2], (NoteLine{"", "x"}));

    // A number, a bare string, a list with one number in it, an object and null. In the mixed list
    // the valid "ok" is dropped as well.
    for (const QJsonValue& odd : {QJsonValue(3), QJsonValue("A"), QJsonValue(QJsonArray{"ok", 1}),
                                  QJsonValue(QJsonObject{}), QJsonValue()})
        EXPECT_TRUE(threadLines(QJsonObject{{"lines", odd}}).isEmpty());
    // A missing key reads as an undefined value, which is no array either.
    EXPECT_TRUE(threadLines(QJsonObject{}).isEmpty());
}

TEST(Answer, EqualityOverCaseAndPayload) {
    Person ann{.name = "Ann", .convo = "c1"};
    Person bob{.name = "Bob", .convo = "c2"};
    EXPECT_EQ(Answer::photos("cat"), Answer::photos("cat"));
    EXPECT_NE(Answer::photos("cat"), Answer::photos("dog"));
    EXPECT_EQ(Answer::person(ann), Answer::person(ann));
    EXPECT_NE(Answer::person(ann), Answer::person(bob));
    EXPECT_EQ(Answer::battery(), Answer::battery());
    EXPECT_NE(Answer::battery(), Answer::find());
    // Both queries are empty here, so only the kind tells the two apart.
    EXPECT_NE(Answer::photos(""), Answer::find());
}

TEST(Records, DefaultsOfTheDefaultedRecords) {
    const FoldInfo fold;
    EXPECT_EQ(fold.battery, -1);
    EXPECT_EQ(fold.model, "Phone");
    const CallInfo call;
    EXPECT_EQ(call.state, "idle");
    const TransferInfo transfer;
    EXPECT_EQ(transfer.kind, "file");
    EXPECT_EQ(transfer.state, "sending");
    EXPECT_TRUE(transfer.toFold);
    const SetupInfo setup;
    EXPECT_EQ(setup.perms, -1);
    EXPECT_TRUE(setup.useNotch);
    EXPECT_EQ(setup.look, "auto");
    // Fields that aren't named keep their defaults, so a missing reading stays -1 and can't be
    // mistaken for an empty battery at 0.
    const PodsInfo pods{.name = "Buds"};
    EXPECT_EQ(pods.case_, -1);
    EXPECT_NE(pods, (PodsInfo{.name = "Buds"}));  // every showing has its own stamp
    // Filled by position: kind and value are given, while muted and stamp fall back to their
    // defaults.
    const HudInfo hud{"volume", 0.5};
    EXPECT_FALSE(hud.muted);
}

}  // namespace
