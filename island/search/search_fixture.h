// Test fixture of the search panel: the panel of the opened search on a stage 620 points wide, and
// typing, keys and clicks on it.
#pragma once

#include "island/blocks/view_fixture.h"
#include "island/model/process.h"
#include "island/search/search_view.h"

namespace ostrel {

class SearchTest : public ViewTest {
protected:
    void TearDown() override {
        shooting = false;
        ViewTest::TearDown();
    }
    // Opens search as the hot key does and shows the panel; what opening recorded is forgotten.
    void open() {
        m->openSearch();
        Island* model = m.get();
        show([model] { return kit::View(SearchView{*model}); }, QSizeF(620, kit::unset));
        settle();
        forget();
    }
    void type(const QString& text) {
        for (QChar c : text) stage->key(c.toUpper().unicode(), Qt::NoModifier, QString(c));
        settle();
    }
    bool press(int key) {
        const bool taken = stage->key(key);
        settle();
        return taken;
    }
    void click(const QString& tag) { ViewTest::click(frameOf(tag).center()); }
    QString textOf(const QString& tag) { return probe(tag).text; }
};

}  // namespace ostrel
