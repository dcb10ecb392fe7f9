// Which BlueZ device objects advertise the service right now, in the order they were first seen, and which
// one to use. BlueZ keeps remembered devices with their old UUIDs; only a present RSSI means "seen now".
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace ble {

class DeviceSightings {
public:
    explicit DeviceSightings(QString serviceUuid) : service_(std::move(serviceUuid)) {}

    // Applies Device1 properties (all of them, or the changed ones with the invalidated names).
    void update(const QString& path, const QVariantMap& changed, const QStringList& invalidated = {});
    void remove(const QString& path);

    // The device to use: the first bonded one seen advertising the service, else the first one seen
    // advertising it, unless a bonded one with the service is remembered and may still show up.
    QString pick(bool bondedMayStillShow) const;
    // A bonded device with the service is remembered but not advertising it now.
    bool bondedAbsent() const;
    bool connected(const QString& path) const { return devices_.value(path).connected; }
    bool servicesResolved(const QString& path) const { return devices_.value(path).servicesResolved; }

private:
    struct Device {
        bool hasService = false;
        bool paired = false;
        bool bonded = false;
        bool connected = false;
        bool servicesResolved = false;
        qint64 seenSince = 0;  // 0 while not advertising; else the order of its first sighting
        bool known() const { return paired || bonded; }
    };
    QString first(bool bondedOnly) const;

    QString service_;
    QMap<QString, Device> devices_;
    qint64 sightings_ = 0;
};

}  // namespace ble
