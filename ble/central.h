// The Bluetooth Low Energy central role as the hotspot switch needs it: one radio, one peripheral, GATT reads
// and writes. Every answer comes back through the listener on the main thread, never from inside the call.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ble {

// Waiting: not known yet; Off: unsupported, not authorised, powered off or gone.
enum class Radio { Waiting, On, Off };

// A GATT service or characteristic: its UUID in lower case and the handle that names it to the central.
struct GattItem {
    QString uuid;
    QString handle;
};

// An error the platform reported, as its own description; nothing when there was none.
using PlatformError = std::optional<QString>;

class CentralListener {
public:
    virtual ~CentralListener() = default;
    virtual void radioChanged(Radio radio) = 0;
    virtual void peripheralFound(const QString& peripheral) = 0;
    virtual void connected() = 0;
    virtual void connectFailed(const QString& error) = 0;
    virtual void servicesFound(const QList<GattItem>& services) = 0;
    virtual void characteristicsFound(const QList<GattItem>& characteristics) = 0;
    virtual void valueRead(const QString& characteristic, const QByteArray& value,
                           const PlatformError& error) = 0;
    virtual void valueWritten(const QString& characteristic, const PlatformError& error) = 0;
};

class Central {
public:
    virtual ~Central() = default;
    // Reports the radio's state now and at every change.
    virtual void start(CentralListener* listener) = 0;
    // Reports peripherals that advertise the service now, not ones merely remembered from before.
    virtual void scan(const QString& serviceUuid) = 0;
    virtual void stopScan() = 0;
    virtual void connect(const QString& peripheral) = 0;
    // The following act on the connected peripheral.
    virtual void discoverServices(const QString& serviceUuid) = 0;
    virtual void discoverCharacteristics(const QString& service, const QStringList& uuids) = 0;
    virtual void read(const QString& characteristic) = 0;
    virtual void writeWithResponse(const QString& characteristic, const QByteArray& value) = 0;
    // Before the process ends: stops a scan and drops a link this run made. Blocks for a bounded time.
    virtual void close() = 0;
};

}  // namespace ble
