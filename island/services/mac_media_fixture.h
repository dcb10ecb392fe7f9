// Test fixture of the computer's media service over fake layers and a queue that runs its work at once.
#pragma once

#include "island/model/model_fixture.h"
#include "island/platform/desktop_apps_fake.h"
#include "island/platform/direct_players_fake.h"
#include "island/platform/reader_process_fake.h"
#include "island/platform/window_titles_fake.h"
#include "island/services/mac_media.h"
#include "island/services/serial_queue_fake.h"

namespace ostrel {

inline const QString spotifyBus = QStringLiteral("org.mpris.MediaPlayer2.spotify");
inline const QString rhythmboxBus = QStringLiteral("org.mpris.MediaPlayer2.rhythmbox");

class MacMediaTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        setDesktopApps(&desktop);
        auto readerPart = std::make_unique<FakeReaderProcess>();
        auto playersPart = std::make_unique<FakeDirectPlayers>();
        auto titlesPart = std::make_unique<FakeWindowTitles>();
        reader = readerPart.get();
        players = playersPart.get();
        titles = titlesPart.get();
        media = std::make_unique<MacMedia>(
            *m, MacMedia::Parts{std::move(readerPart), std::move(playersPart), std::move(titlesPart),
                                std::make_unique<ImmediateQueue>()});
    }
    void TearDown() override {
        media.reset();
        setDesktopApps(nullptr);
        ModelTest::TearDown();
    }

    static PlayerReport report(const QString& status, const QString& title, const QString& artist = "A") {
        PlayerReport r;
        r.status = status;
        r.title = title;
        r.artist = artist;
        r.position = 12;
        r.length = 200;
        return r;
    }
    // A live reader showing one item.
    void serveFromReader() {
        media->startReader();
        reader->say(R"({"ok":1})");
        reader->say(R"({"e":"np","Title":"Song","bundle":"vlc","name":"VLC","playing":true})");
        drainMainQueue();
    }

    FakeDesktopApps desktop;
    FakeReaderProcess* reader = nullptr;
    FakeDirectPlayers* players = nullptr;
    FakeWindowTitles* titles = nullptr;
    std::unique_ptr<MacMedia> media;
};

}  // namespace ostrel
