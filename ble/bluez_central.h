// The central role over BlueZ on the system bus: adapter, filtered discovery, device link, GATT objects,
// ReadValue and WriteValue with response. Our own thin client, so nothing reads a characteristic unasked.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QVariantMap>
#include <functional>

#include "ble/central.h"
#include "ble/device_sightings.h"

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
    using Interfaces = QMap<QString, QVariantMap>;
    using Objects = QMap<QDBusObjectPath, Interfaces>;

    void call(const QString& path, const QString& interface, const QString& method, const QVariantList& args,
              std::function<void(const QDBusMessage&)> done);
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
