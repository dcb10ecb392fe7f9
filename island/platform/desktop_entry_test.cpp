// Desktop entries: the Exec quoting rules, the keys of an entry file, and where an id's entry is found.
#include "island/platform/desktop_entry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "island/platform/xdg_home_fixture.h"

using namespace ostrel;

namespace {

// Each row gives an Exec line and the exact arguments expected. The rows tell apart what looks
// alike: an empty quoted argument is kept while a lone field code disappears, "%%f" gives a
// literal "%f", and single quotes have no special meaning.
TEST(ExecLine, SplitsByTheQuotingRulesAndDropsFieldCodes) {
    struct Case {
        const char* exec;
        QStringList args;
    };
    const Case cases[] = {
        {"vlc --started-from-file %U", {"vlc", "--started-from-file"}},
        {"  app   a\tb  ", {"app", "a", "b"}},
        {R"("/opt/My App/run" "two words" "")", {"/opt/My App/run", "two words", ""}},
        {R"(sh -c "echo \"hi\" \$HOME \`x\` \\ \n")", {"sh", "-c", R"(echo "hi" $HOME `x` \ \n)"}},
        {R"(app a\ b \"c)", {"app", "a b", "\"c"}},
        {"app --file=%f --url=%u %i %c %k %F %D %N %v %m end", {"app", "--file=", "--url=", "end"}},
        {"app 100%% %%f", {"app", "100%", "%f"}},
        {R"(app "%f")", {"app"}},
        {R"(app "a"b"c d")", {"app", "abc d"}},
        {"app 'single quotes' stay", {"app", "'single", "quotes'", "stay"}},
    };
    // The Exec line is printed on failure, since the rows have no names.
    for (const Case& c : cases)
        EXPECT_EQ(execArguments(c.exec), std::optional<QStringList>(c.args)) << c.exec;
}

TEST(ExecLine, MalformedOrEmptyLinesGiveNothing) {
    // Besides open quotes and bad percent signs, two rows fail for want of a program: "%f" leaves
    // no argument at all, and an empty pair of quotes before "arg" leaves an empty program name.
    for (const char* exec : {"", "   ", "%f", "app \"open", "app %x", "app 50%", "\"\" arg", "app %"})
        EXPECT_EQ(execArguments(exec), std::nullopt) << exec;
}

class EntryFolders : public XdgHomeTest {
protected:
    void SetUp() override {
        // The user's folder and two system folders, so that the tests can tell the user's priority
        // from the order among the system folders.
        useDataFolders(QStringLiteral("home"), {QStringLiteral("sys1"), QStringLiteral("sys2")});
    }
};

TEST_F(EntryFolders, TheUserFolderComesFirstThenTheSystemFoldersInOrder) {
    // The entry is written to the lowest-priority folder first and then to each higher one. Each
    // new file has to take over from the one found before, which also shows that lookups are not
    // remembered between calls.
    write("sys2/applications/org.example.App.desktop", "");
    EXPECT_EQ(desktopEntryPath("org.example.App"),
              home.filePath("sys2/applications/org.example.App.desktop"));
    write("sys1/applications/org.example.App.desktop", "");
    EXPECT_EQ(desktopEntryPath("org.example.App"),
              home.filePath("sys1/applications/org.example.App.desktop"));
    write("home/applications/org.example.App.desktop", "");
    EXPECT_EQ(desktopEntryPath("org.example.App"),
              home.filePath("home/applications/org.example.App.desktop"));
    // An id that no folder has gives an empty path, not a guessed one.
    EXPECT_EQ(desktopEntryPath("org.example.Other"), "");
}

TEST_F(EntryFolders, IdsOutsideTheAllowedLettersFindNothing) {
    // Entries a crafted id could reach if it were taken as a path.
    write("home/secret.desktop", "");
    // These files really exist, so the empty results below come from the check of the id and not
    // from a missing file. From home/applications, "../secret" would lead to the file written
    // above.
    write("home/applications/sub/x.desktop", "");
    write("home/applications/a b.desktop", "");
    for (const char* id : {"../secret", "sub/x", "a b", "/etc/passwd", "", "x;y", "x\ny"})
        EXPECT_EQ(desktopEntryPath(id), "") << id;
}

TEST_F(EntryFolders, KeysOfTheDesktopEntryGroupOnlyUnescapedOnce) {
    // The raw string holds the bytes as they are in the file. The Exec line goes through two
    // layers: four backslashes become two as a string value, and those become one under the Exec
    // quoting.
    const QString path = write("home/applications/a.desktop", R"(# comment
[Desktop Action new]
Exec=wrong
[Desktop Entry]
Type = Application
Exec="a\\\\b\\"c" \sd\t%U
Name=First
Name=Second
Name[de]=Erste
[X-Other]
Icon=other
)");
    const QHash<QString, QString> keys = desktopEntryKeys(path);
    EXPECT_EQ(keys.value("Type"), "Application");
    EXPECT_EQ(keys.value("Exec"), R"("a\\b\"c"  d)"
                                  "\t%U");  // the quoting escapes are left for the Exec rules
    // Of the two plain Name lines the first is kept, and "Name[de]" is a separate key that does
    // not replace it.
    EXPECT_EQ(keys.value("Name"), "First");
    EXPECT_EQ(keys.value("Name[de]"), "Erste");
    // The only Icon line stands under [X-Other], after the entry group has ended.
    EXPECT_FALSE(keys.contains("Icon"));
    // The second layer removes the remaining escapes and the quotes, takes the space and the tab
    // as separators and drops the lone "%U", which leaves two arguments.
    EXPECT_EQ(execArguments(keys.value("Exec")), std::optional<QStringList>({R"(a\b"c)", "d"}));
    EXPECT_TRUE(desktopEntryKeys(home.filePath("home/applications")).isEmpty());  // a folder
    EXPECT_TRUE(desktopEntryKeys(write("home/big.desktop", "[Desktop Entry]\n" + QByteArray(70 << 10, '#')))
                    .isEmpty());
}

}  // namespace
