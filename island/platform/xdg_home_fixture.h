// Test fixture of the XDG data folders: the user's and the system's data folders inside one temporary
// folder, and files written into it.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace ostrel {

class XdgHomeTest : public ::testing::Test {
protected:
    // The user's data folder is the temporary folder itself; the system has none.
    void SetUp() override { useDataFolders({}, {QStringLiteral("none")}); }
    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }
    // Folders relative to the temporary folder; an empty user folder is the temporary folder itself.
    void useDataFolders(const QString& user, const QStringList& system) {
        qputenv("XDG_DATA_HOME", home.filePath(user).toUtf8());
        QStringList paths;
        for (const QString& folder : system) paths << home.filePath(folder);
        qputenv("XDG_DATA_DIRS", paths.join(':').toUtf8());
    }
    // Writes the file, making its folders; returns its path.
    QString write(const QString& relative, const QByteArray& bytes) {
        const QString path = home.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
        return path;
    }

    QTemporaryDir home;
};

}  // namespace ostrel
