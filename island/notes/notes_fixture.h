// Test fixture of the notes list: the list on a stage of the notes mode's width, notes to fill it
// and taps through the kit.
#pragma once

#include "island/blocks/view_fixture.h"
#include "island/notes/notes_view.h"

namespace ostrel {

class NotesTest : public ViewTest {
protected:
    void TearDown() override {
        NotesView::cap = 440;
        ViewTest::TearDown();
    }
    // The list as the open island shows it: 460 points wide, as tall as it wants.
    void showList() {
        show([this] { return kit::View(NotesView(*m)); }, QSizeF(460, kit::unset));
    }
    void tap(const QString& tag) { tapAt(frameOf(tag).center()); }
    // A row is tapped on its heading, clear of the reply field and the links below it.
    void tapRow(const QString& key) { tapAt(frameOf("row:" + key).topLeft() + QPointF(120, 14)); }
    void tapAt(QPointF at) {
        stage->pointerDown(at);
        stage->pointerUp(at);
        settle();
    }
    QString text(const QString& tag) { return probe(tag).text; }

    // n notes of one app and title; answerable ones group by title.
    static QList<NoteInfo> notesOf(const QString& app, int n, bool reply = false,
                                   const QString& title = QStringLiteral("T")) {
        QList<NoteInfo> list;
        for (int i = 0; i < n; ++i) list << noteOf(app, app + QString::number(i), reply, title);
        return list;
    }
};

}  // namespace ostrel
