// Test fixture of the music views: the view fixture with the panel on a stage, sample items and covers.
#pragma once

#include <QJsonDocument>

#include "island/activity/now_playing.h"
#include "island/blocks/view_fixture.h"

namespace ostrel {

class MusicTest : public ViewTest {
protected:
    // The panel at the width the island gives it.
    void showPanel(double width = 480) {
        show([this] { return kit::View(NowPlayingView(*m)); }, QSizeF(width, kit::unset));
    }
    using ViewTest::click;
    void click(const QString& tag) { click(frameOf(tag).center()); }

    static NowPlayingInfo phoneSong() {
        NowPlayingInfo p;
        p.title = "Glass Harbour";
        p.artist = "Lumen Fields";
        p.playing = true;
        p.app = "Spotify";
        p.pos = 80;
        p.dur = 240;
        p.vol = 0.6;
        p.out = "Galaxy Buds3 Pro";
        return p;
    }
    static NowPlayingInfo macSong() {
        NowPlayingInfo p = phoneSong();
        p.source = "mac";
        p.vol = -1;
        p.out.clear();
        return p;
    }
    // A picture of one colour.
    static QImage picture(int w, int h, QColor color = QColor(220, 80, 30)) {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(color);
        return img;
    }
    static QJsonObject json(const char* text) { return QJsonDocument::fromJson(text).object(); }
};

}  // namespace ostrel
