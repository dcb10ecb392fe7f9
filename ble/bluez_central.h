// The central role over BlueZ on the system bus: adapter, filtered discovery, device link, GATT objects,
// ReadValue and WriteValue with response. Our own thin client, so nothing reads a characteristic unasked.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QMap>
#include <QObject>
#include <QVariantMap>
#include <functional>

#include "ble/central.h"
#include "ble/device_sightings.h"
#include "dbus/types.h"

namespace ble {

class BluezCentral : public QObject, public Central {
    Q_OBJECT
public:
    explicit BluezCentral(QDBusConnection bus, QString serviceUuid);

    void start(CentralListener* listener) override;
    void scan(const QString& serviceUuid) override;
    void stopScan() override;
    void connect(const QString& peripheral) override;
    void discoverServices(const QString& serviceUuid) override;
    void discoverCharacteristics(const QString& service, const QStringList& uuids) override;
    void read(const QString& characteristic) override;
    void writeWithResponse(const QString& characteristic, const QByteArray& value) override;
    void close() override;

private slots:
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);

private:
    using Interfaces = dbus::InterfaceProperties;
    using Objects = dbus::ManagedObjects;

    // The answer of a call of ours, here on the loop thread.
    void whenAnswered(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> done);
    void later(std::function<void()> step);
    void report(Radio radio);
    void takeObjects(const QDBusMessage& reply);
    void considerSightings();
    void listServices();

    QDBusConnection bus_;
    CentralListener* listener_ = nullptr;
    Radio radio_ = Radio::Waiting;
    QString adapter_;
    DeviceSightings sightings_;
    Objects objects_;
    bool scanning_ = false;
    bool chosen_ = false;
    bool graceStarted_ = false;
    bool graceOver_ = false;
    QString device_;
    bool madeLink_ = false;
    bool wantServices_ = false;
};

}  // namespace ble
