// Input lines: splitting, the fields of "set", numbers that do not read, and lines that change nothing.
#include "nowplaying/input_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "nowplaying/bus_text.h"

namespace {

using Fields = std::vector<std::string>;

// A line with n tabs gives n + 1 fields, so even the empty line yields one empty field and "set\t"
// yields two. The carriage return counts only at the very end: "a\r\r" keeps one of its two, and
// the one inside "a\rb" stays.
TEST(InputLineSplit, SplitsAtEveryTabAfterDroppingOneCarriageReturn) {
    const std::vector<std::pair<std::string, Fields>> cases = {
        {"", {""}},
        {"clear", {"clear"}},
        {"set\ta\t\tb", {"set", "a", "", "b"}},
        {"set\t", {"set", ""}},
        {"a\r", {"a"}},
        {"a\r\r", {"a\r"}},
        {"a\rb\tc", {"a\rb", "c"}},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(splitLine(line), fields) << line;
}

// The first word must match exactly, so another case or a leading space makes it unknown. The
// four-field "set" stops just before the play flag and is refused whole, not read with a default
// state.
TEST(InputLineCommand, LinesThatChangeNothing) {
    const std::vector<Fields> cases = {
        {""}, {"set", "t", "a", "b"}, {"play"}, {"SET", "t", "a", "b", "1"}, {"Clear"}, {" clear"},
    };
    // The message reads fields[0], so a case added here needs at least one field.
    for (const auto& fields : cases) EXPECT_FALSE(readCommand(fields)) << fields[0] << " / " << fields.size();
}

// Only the first field decides a clear; extra fields neither matter nor turn it into an error.
TEST(InputLineCommand, ClearWhateverFollows) {
    EXPECT_TRUE(std::holds_alternative<ClearCommand>(*readCommand({"clear"})));
    EXPECT_TRUE(std::holds_alternative<ClearCommand>(*readCommand({"clear", "x", "y"})));
}

// EXPECT is used because ASSERT cannot appear in a function that returns a value. When nothing was
// read, the empty SetCommand lets the test go on to report its own mismatches; its state is then
// 0, which is none of the PlaybackState values.
SetCommand readSet(const Fields& fields) {
    std::optional<LineCommand> command = readCommand(fields);
    EXPECT_TRUE(command && std::holds_alternative<SetCommand>(*command));
    return command ? std::get<SetCommand>(*command) : SetCommand{};
}

// Five fields are enough for a full set without times. The prefix is put before the album even
// when the album is empty, as the last check shows.
TEST(InputLineCommand, SetCarriesTitleArtistAndPrefixedAlbum) {
    SetCommand set = readSet({"set", "Song", "Band", "Record", "1"});
    EXPECT_EQ(set.item.title, "Song");
    EXPECT_EQ(set.item.artist, "Band");
    EXPECT_EQ(set.item.album, QString::fromUtf8("On your Fold · Record"));
    EXPECT_EQ(set.state, PlaybackState::playing);
    EXPECT_FALSE(set.item.duration);

    EXPECT_EQ(readSet({"set", "", "", "", "1"}).item.album, QString::fromUtf8("On your Fold · "));
}

// The flag is compared as text, not as a number: "01" and "1 " pause, although both could be read
// as one.
TEST(InputLineCommand, OnlyTheWordOnePlays) {
    for (const char* flag : {"0", "true", "", "01", "1 "})
        EXPECT_EQ(readSet({"set", "t", "a", "b", flag}).state, PlaybackState::paused) << flag;
}

// The two times are not equal partners. A duration that is missing its position field, does not
// read or is not positive takes the position down with it, while a bad position falls back to 0
// and leaves the duration standing.
TEST(InputLineCommand, TimeLineNeedsSevenFieldsAndAPositiveDuration) {
    struct Case {
        Fields fields;
        std::optional<double> duration;
        double position;
    };
    // A number must fill its whole field: "+90" and "1e1" read as 90 and 10, while "12abc" and "
    // 12" do not read. The value 1e300 is finite and still refused; MprisCentre turns seconds into
    // 64-bit microseconds, where it would not fit.
    const std::vector<Case> cases = {
        {{"set", "t", "a", "b", "1", "200"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "200", "10"}, 200, 10},
        {{"set", "t", "a", "b", "0", "200.5", "12.25", "extra", "more"}, 200.5, 12.25},
        {{"set", "t", "a", "b", "1", "+90", "1e1"}, 90, 10},
        {{"set", "t", "a", "b", "1", "0", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "-5", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "abc", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "12abc", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", " 12", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "nan", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "inf", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "1e300", "10"}, std::nullopt, 0},
        {{"set", "t", "a", "b", "1", "200", "x"}, 200, 0},
        {{"set", "t", "a", "b", "1", "200", ""}, 200, 0},
        {{"set", "t", "a", "b", "1", "200", "inf"}, 200, 0},
        {{"set", "t", "a", "b", "1", "200", "-1e300"}, 200, 0},
    };
    for (const auto& c : cases) {
        SetCommand set = readSet(c.fields);
        // The message reads field 5, so each case needs six fields or more. An empty optional
        // equals only another empty one, so a duration of 0 would not pass for a missing one.
        EXPECT_EQ(set.item.duration, c.duration) << c.fields[5] << " / " << c.fields.size();
        EXPECT_EQ(set.item.position, c.position) << c.fields[5] << " / " << c.fields.size();
    }
}

// D-Bus strings must be valid UTF-8 without NUL, so host bytes have to be brought into that form
// before they can be sent.
TEST(InputLineBusText, MakesValidTextWithoutNul) {
    // The explicit length of 3 keeps the NUL in the string; built from the literal alone, it would
    // end after "a".
    EXPECT_EQ(busText(std::string("a\0b", 3)), "ab");
    EXPECT_EQ(busText("caf\xc3\xa9 \xe2\x99\xab"), QString::fromUtf8("café ♫"));
    // The byte ff occurs nowhere in UTF-8, and c3 opens a two-byte character that never gets its
    // second byte. Each becomes one replacement character.
    EXPECT_EQ(busText("bad \xff\xc3"), QString::fromUtf8("bad \uFFFD\uFFFD"));
    // Encoded surrogates and overlong forms are not UTF-8 either.
    EXPECT_FALSE(busText("\xed\xa0\x80|\xc0\xaf").contains(QChar(0xD800)));
    // The bytes c0 af are an overlong spelling of the slash, so a lenient decoder would produce a
    // character that the input never properly contained.
    EXPECT_FALSE(busText("\xed\xa0\x80|\xc0\xaf").contains(u'/'));
}

}  // namespace
