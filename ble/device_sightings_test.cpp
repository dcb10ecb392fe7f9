// Checks that only devices advertising the service now count, first seen first, bonded ones preferred.
#include "ble/device_sightings.h"

#include <gtest/gtest.h>

#include "ble/gatt_ids.h"

namespace ble {
namespace {

// Feeds property maps to a fresh tracker in each test and checks the pick after each step, without
// a bus. A device starts as remembered properties without RSSI and becomes a candidate once the
// advert map is applied. The default UUID is in upper case, so the picks also depend on matching
// that ignores case.
QVariantMap remembered(bool bonded, QStringList uuids = {kService.toUpper()}) {
    return {{"UUIDs", uuids}, {"Paired", bonded}, {"Connected", false}};
}
// Only the presence of the RSSI key matters to the tracker, not the number.
const QVariantMap kAdvert{{"RSSI", -60}};

TEST(DeviceSightings, RememberedDevicesCountOnlyWhileSeenAdvertising) {
    DeviceSightings seen(kService);
    seen.update("/stale", remembered(false));
    seen.update("/other", remembered(false, {"0000180f-0000-1000-8000-00805f9b34fb"}));
    seen.update("/other", kAdvert);
    // Each device lacks one half: "/stale" has the service but no RSSI, "/other" has RSSI but
    // another UUID.
    EXPECT_EQ(seen.pick(false), "");

    seen.update("/stale", kAdvert);
    EXPECT_EQ(seen.pick(false), "/stale");
    seen.update("/stale", {}, {"RSSI"});
    EXPECT_EQ(seen.pick(false), "");
    seen.update("/stale", kAdvert);
    seen.remove("/stale");
    EXPECT_EQ(seen.pick(false), "");
}

TEST(DeviceSightings, FirstSeenWinsWhateverItsPath) {
    DeviceSightings seen(kService);
    QVariantMap props = remembered(false);
    // Merged so that the service and the RSSI arrive in a single update.
    props.insert(kAdvert);
    seen.update("/z", props);
    seen.update("/a", props);
    seen.update("/z", kAdvert);  // a further advertisement does not move it back
    EXPECT_EQ(seen.pick(false), "/z");
}

TEST(DeviceSightings, BondedPhoneIsPreferredAndAwaitedBriefly) {
    DeviceSightings seen(kService);
    seen.update("/phone", remembered(true));
    QVariantMap stranger = remembered(false);
    stranger.insert(kAdvert);
    seen.update("/stranger", stranger);
    EXPECT_TRUE(seen.bondedAbsent());
    // The stranger is advertising, yet the pick stays empty while the absent bonded phone may
    // still show up.
    EXPECT_EQ(seen.pick(true), "");
    EXPECT_EQ(seen.pick(false), "/stranger");

    seen.update("/phone", kAdvert);
    EXPECT_FALSE(seen.bondedAbsent());
    // The phone was sighted second, so being bonded outranks the order of sighting.
    EXPECT_EQ(seen.pick(true), "/phone");
    EXPECT_EQ(seen.pick(false), "/phone");
}

TEST(DeviceSightings, KeepsLinkAndServiceStateOfEachDevice) {
    DeviceSightings seen(kService);
    seen.update("/d", {{"Connected", true}});
    EXPECT_TRUE(seen.connected("/d"));
    EXPECT_FALSE(seen.servicesResolved("/d"));
    seen.update("/d", {{"ServicesResolved", true}, {"Connected", false}});
    EXPECT_FALSE(seen.connected("/d"));
    EXPECT_TRUE(seen.servicesResolved("/d"));
    // An unknown path reads as a default record, with every flag false.
    EXPECT_FALSE(seen.connected("/unknown"));
}

}  // namespace
}  // namespace ble
