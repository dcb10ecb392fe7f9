// Tracking BlueZ devices that advertise the hotspot service now.
#include "ble/device_sightings.h"

namespace ble {

// Folds property changes into one record per object path and picks a device from those records. A
// property absent from a change keeps its last value, so partial updates add up. The sighting
// number links the two halves: zero hides a device from the choice, and the lowest number wins.
void DeviceSightings::update(const QString& path, const QVariantMap& changed,
                             const QStringList& invalidated) {
    Device& d = devices_[path];
    if (changed.contains(QStringLiteral("UUIDs"))) {
        // A new list replaces the old one, so a service missing from it stops counting.
        d.hasService = false;
        for (const QString& uuid : changed.value(QStringLiteral("UUIDs")).toStringList())
            if (uuid.compare(service_, Qt::CaseInsensitive) == 0) d.hasService = true;
    }
    if (changed.contains(QStringLiteral("Paired")))
        d.paired = changed.value(QStringLiteral("Paired")).toBool();
    if (changed.contains(QStringLiteral("Bonded")))
        d.bonded = changed.value(QStringLiteral("Bonded")).toBool();
    if (changed.contains(QStringLiteral("Connected")))
        d.connected = changed.value(QStringLiteral("Connected")).toBool();
    if (changed.contains(QStringLiteral("ServicesResolved")))
        d.servicesResolved = changed.value(QStringLiteral("ServicesResolved")).toBool();
    // Invalidation wins if RSSI is in both lists. A device seen as 1, lost, and back after another
    // took 2 becomes 3.
    if (invalidated.contains(QStringLiteral("RSSI")))
        d.seenSince = 0;
    else if (changed.contains(QStringLiteral("RSSI")) && d.seenSince == 0)
        d.seenSince = ++sightings_;
}

void DeviceSightings::remove(const QString& path) {
    devices_.remove(path);
}

QString DeviceSightings::first(bool bondedOnly) const {
    QString best;
    qint64 bestSince = 0;
    for (auto it = devices_.cbegin(); it != devices_.cend(); ++it) {
        const Device& d = it.value();
        if (!d.hasService || d.seenSince == 0 || (bondedOnly && !d.known())) continue;
        // The map runs in path order, so "/a" with number 2 must still lose to "/z" with 1.
        if (best.isEmpty() || d.seenSince < bestSince) {
            best = it.key();
            bestSince = d.seenSince;
        }
    }
    return best;
}

QString DeviceSightings::pick(bool bondedMayStillShow) const {
    const QString bonded = first(true);
    if (!bonded.isEmpty()) return bonded;
    if (bondedMayStillShow && bondedAbsent()) return {};
    return first(false);
}

bool DeviceSightings::bondedAbsent() const {
    for (const Device& d : devices_)
        if (d.hasService && d.known() && d.seenSince == 0) return true;
    return false;
}

}  // namespace ble
