// The user's temporary folder: the runtime folder, else a private folder of our own.
#include "island/platform/user_temp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// Without a runtime folder, with the temporary directory pointed at a fresh one.
class NoRuntimeFolder : public ::testing::Test {
protected:
    // With the runtime folder unset, userTempFolder() has to fall back to its private folder, and
    // QDir::tempPath() takes TMPDIR as the place for it. Each test gets its own fixture object and
    // so an empty directory.
    void SetUp() override {
        runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("TMPDIR");
        if (!runtime.isEmpty()) qputenv("XDG_RUNTIME_DIR", runtime);
    }
    QString ours() const { return tmp.path() + "/ostrel-" + QString::number(getuid()); }
    QTemporaryDir tmp;
    QByteArray runtime;
};

TEST(UserTempFolder, IsTheRuntimeFolderWhenThereIsOne) {
    QTemporaryDir dir;
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    EXPECT_EQ(userTempFolder(), dir.path());
    if (before.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", before);
}

TEST_F(NoRuntimeFolder, ItUsesAPrivateFolderOfOurOwn) {
    EXPECT_EQ(userTempFolder(), ours());
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(ours()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, getuid());
}

TEST_F(NoRuntimeFolder, AFolderOpenToOthersOrALinkIsRefused) {
    ASSERT_EQ(mkdir(QFile::encodeName(ours()).constData(), 0777), 0);
    // mkdir's mode is cut by the umask, 0777 becoming 0755 under 022, so the wide mode is set
    // again explicitly.
    chmod(QFile::encodeName(ours()).constData(), 0777);
    EXPECT_EQ(userTempFolder(), "");
    rmdir(QFile::encodeName(ours()).constData());
    // The link leads to a folder that is ours and has mode 0700, so it would pass if it were
    // followed. It is refused because lstat looks at the link itself.
    ASSERT_TRUE(QFile::link(tmp.path(), ours()));
    EXPECT_EQ(userTempFolder(), "");
}

}  // namespace
}  // namespace ostrel
