// Test fixture of the shelf, drop and prompt views: the view fixture with taps, context menus, files in a
// temporary folder and the user's temporary folder pointed into it.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUrl>

#include "island/blocks/view_fixture.h"

namespace ostrel {

class FilesViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", dir.filePath("runtime").toUtf8());
        QDir().mkpath(dir.filePath("runtime"));
    }
    void TearDown() override {
        if (runtimeBefore.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtimeBefore);
        ViewTest::TearDown();
    }

    void tap(const QString& tag) {
        const QPointF at = frameOf(tag).center();
        stage->pointerDown(at);
        stage->pointerUp(at);
        settle();
    }
    // The menu the view's right click shows.
    std::vector<kit::MenuItem> menuOf(const QString& tag) {
        std::vector<kit::MenuItem> shown;
        stage->showMenu = [&](const std::vector<kit::MenuItem>& items, QPointF) { shown = items; };
        const QPointF at = frameOf(tag).center();
        stage->pointerDown(at, Qt::RightButton);
        stage->pointerUp(at);
        return shown;
    }
    static QStringList titles(const std::vector<kit::MenuItem>& items) {
        QStringList out;
        for (const kit::MenuItem& item : items) out << item.title;
        return out;
    }

    // A file of the temporary folder with the bytes.
    QUrl file(const QString& name, const QByteArray& bytes = "x") {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return QUrl::fromLocalFile(f.fileName());
    }
    static QJsonObject sendOf(const QStringList& paths) {
        return QJsonObject{{"e", "send"}, {"paths", QJsonArray::fromStringList(paths)}};
    }
    static QList<QUrl> urls(const QStringList& paths) {
        QList<QUrl> out;
        for (const QString& path : paths) out << QUrl::fromLocalFile(path);
        return out;
    }

    QTemporaryDir dir;
    QByteArray runtimeBefore;
};

}  // namespace ostrel
