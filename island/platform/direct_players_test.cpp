// A player's properties read by their protocol types, anything else read as empty or 0.
#include "island/platform/direct_players.h"

#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <cmath>

using namespace ostrel;

namespace {

// Puts all six fields into one line, so a single comparison covers the whole report and a failure
// shows every field at once.
std::string fields(const PlayerReport& r) {
    return QStringList{
        r.status, r.title, r.artist, r.artUrl, QString::number(r.position), QString::number(r.length)}
        .join(" | ")
        .toStdString();
}

// Covers three inputs: metadata wrapped in a D-Bus variant with the right types, a plain map in
// which each value has a wrong type, and metadata that is not a map at all.
TEST(PlayerReport, ReadsTheProtocolTypesAndNothingElse) {
    // The length of 210500000 microseconds must come out as 210.5 seconds. The track id has no
    // field in the report and must not disturb the others.
    const QVariantMap metadata{{"xesam:title", "Glass Harbour"},
                               {"xesam:artist", QStringList{"Lumen Fields", "Ana"}},
                               {"mpris:length", qlonglong(210500000)},
                               {"mpris:artUrl", "file:///tmp/cover.png"},
                               {"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/track/1"))}};
    // Each value is plausible but of another type: a lone string where a list of artists belongs,
    // or a list where one address belongs. None may be converted into a result.
    const QVariantMap wrong{{"xesam:title", 7},
                            {"xesam:artist", "Lumen Fields"},
                            {"mpris:length", "long"},
                            {"mpris:artUrl", QStringList{"file:///a.png"}}};
    struct Case {
        const char* name;
        QVariantMap properties;
        std::string report;
    } cases[] = {
        {"as players send them",
         {{"PlaybackStatus", "Playing"},
          {"Metadata", QVariant::fromValue(QDBusVariant(metadata))},
          {"Position", qlonglong(12250000)}},
         "Playing | Glass Harbour | Lumen Fields, Ana | file:///tmp/cover.png | 12.25 | 210.5"},
        {"other types",
         {{"PlaybackStatus", 1}, {"Metadata", wrong}, {"Position", std::nan("")}},
         " |  |  |  | 0 | 0"},
        {"metadata that is no map", {{"Metadata", "Glass Harbour"}}, " |  |  |  | 0 | 0"},
    };
    // The case name is printed on failure. In the second case the position is NaN and still has to
    // read as 0.
    for (const Case& c : cases) EXPECT_EQ(fields(playerReportOf(c.properties)), c.report) << c.name;
}

}  // namespace
