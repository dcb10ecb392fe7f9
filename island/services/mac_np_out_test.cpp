// The "macNp" report: when it is sent, what it holds, and the size of its artwork.
#include "island/services/mac_np_out.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>

#include "island/model/model_fixture.h"

using namespace ostrel;

namespace {

// The program's wiring: every store of the Mac item reports it.
class ReportingEffects : public RecordingEffects {
public:
    // Borrowed from the fixture. It has to be set before the first store that reports, because
    // reportMacItem uses it without a check.
    MacNPOut* out = nullptr;
    void reportMacItem() override { out->send(); }
};

// Connects a real MacNPOut to the fixture's model, so the tests only store values in the model and
// look at what was sent.
class MacReport : public ModelTest {
protected:
    void SetUp() override {
        // The base makes the model first; MacNPOut keeps a reference to it.
        ModelTest::SetUp();
        out = std::make_unique<MacNPOut>(*m);
        effects.out = out.get();
        // Installed last, when effects.out already points at a live object.
        m->useEffects(&effects);
    }
    QStringList events() {
        QStringList lines;
        // QJsonObject keeps its keys sorted, which is why the expected lines list "app" first and
        // "title" last, whatever order send() used.
        for (const QJsonObject& e : sent)
            lines << QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
        // Emptied on each call, so a call returns just the events since the previous one. The
        // tests also call it for this alone, to drop events they do not check.
        sent.clear();
        return lines;
    }
    // Decodes the "art" field back into a picture, so the size checked is that of the real JPEG
    // and not one the sender claims.
    static QSize jpegSize(const QJsonObject& event) {
        QByteArray bytes = QByteArray::fromBase64(event.value("art").toString().toLatin1());
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "JPEG");
        return reader.read().size();
    }
    NowPlayingInfo song() {
        NowPlayingInfo s = itemOf("mac", "Glass Harbour", true);
        s.artist = "Lumen Fields";
        s.app = "VLC";
        s.pos = 12;
        s.dur = 210;
        return s;
    }
    ReportingEffects effects;
    std::unique_ptr<MacNPOut> out;  // over the model the fixture makes
};

TEST_F(MacReport, OnlyChangesTheHostShowsAreSent) {
    m->macNP = song();
    EXPECT_EQ(events(),
              QStringList{R"({"app":"VLC","artist":"Lumen Fields","dur":210,"e":"macNp","playing":true,)"
                          R"("pos":12,"title":"Glass Harbour"})"});
    // The baseline item, stored anew with one field changed at a time, so that each expected event
    // has a single cause.
    NowPlayingInfo s = song();
    // The position is not in the signature, so this store is silent; the pause that follows
    // carries the new 80 along.
    s.pos = 80;  // a seek
    m->macNP = s;
    EXPECT_TRUE(events().isEmpty());
    s.playing = false;
    m->macNP = s;
    EXPECT_EQ(events(),
              QStringList{R"({"app":"VLC","artist":"Lumen Fields","dur":210,"e":"macNp","playing":false,)"
                          R"("pos":80,"title":"Glass Harbour"})"});

    // A site found for an item without an artist is sent as its artist; other site changes are not.
    s.artist.clear();
    m->macNP = s;
    events();
    // With the artist empty the site takes its place in the signature, so this store does send.
    s.site = "YouTube";
    m->macNP = s;
    EXPECT_EQ(events(),
              QStringList{R"({"app":"VLC","artist":"YouTube","dur":210,"e":"macNp","playing":false,)"
                          R"("pos":80,"title":"Glass Harbour"})"});
    s.artist = "Lumen Fields";
    s.site = "Elsewhere";
    m->macNP = s;
    events();
    // The artist is set again and hides the site, so going from "Elsewhere" to "Radio" leaves the
    // signature as it was.
    s.site = "Radio";
    m->macNP = s;
    EXPECT_TRUE(events().isEmpty());

    s.title.clear();
    m->macNP = s;
    // An item with an empty title still has a signature of separators and flags, while no item has
    // an empty one. The two differ, so two events with the same content go out.
    m->macNP = std::nullopt;
    EXPECT_EQ(events(), (QStringList{R"({"e":"macNp","title":""})", R"({"e":"macNp","title":""})"}));
    s.title = "";
    // The first store differs from the empty signature left by the missing item; the second
    // repeats it and is dropped.
    m->macNP = s;
    m->macNP = s;
    EXPECT_EQ(events(), QStringList{R"({"e":"macNp","title":""})"}) << "the same empty item is sent once";
}

TEST_F(MacReport, ArtworkComesAsASmallJpegWhenItAppears) {
    m->macNP = song();
    events();
    QImage wide(1200, 600, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    // The signature's artwork flag turns from "false" to "true", which alone is enough for an
    // event.
    m->art = wide;
    ASSERT_EQ(sent.size(), 1);
    // 120 / 1200 is 0.1, so 600 becomes 60.
    EXPECT_EQ(jpegSize(sent[0]), QSize(120, 60));
    events();
    QImage small(60, 40, QImage::Format_RGB32);
    small.fill(Qt::blue);
    m->art = small;  // another picture, still a picture: nothing new
    EXPECT_TRUE(events().isEmpty());
    // The flag falls back to "false", so the event is sent again, this time without "art".
    m->art = std::nullopt;
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].contains("art"));
}

TEST(SmallJpeg, ScalesDownToTheLongestSideAndKeepsEverySide) {
    struct Case {
        // Each pair is the input and the expected size. 60x40 is not enlarged, and in the last two
        // the short side would come to 0.6 and 0.4, so it is held at 1.
        QSize in, out;
    } cases[] = {{{1200, 600}, {120, 60}}, {{60, 40}, {60, 40}}, {{1000, 5}, {120, 1}}, {{3, 900}, {1, 120}}};
    for (const Case& c : cases) {
        QImage image(c.in, QImage::Format_ARGB32);
        // Fully transparent, so the decoded pixel can only show the background laid under the
        // image.
        image.fill(Qt::transparent);
        const std::optional<QByteArray> jpeg = MacNPOut::smallJPEG(image, 120);
        ASSERT_TRUE(jpeg);
        const QImage decoded = QImage::fromData(*jpeg, "JPEG");
        EXPECT_EQ(decoded.size(), c.out) << c.in.width() << "x" << c.in.height();
        EXPECT_EQ(decoded.pixelColor(0, 0), QColor(Qt::black)) << "transparency is drawn over black";
    }
    // A null image has no width, so it is turned away before any scale is computed.
    EXPECT_FALSE(MacNPOut::smallJPEG(QImage(), 120));
}

}  // namespace
