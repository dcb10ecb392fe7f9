// BlueZ calls and signals behind the central role.
#include "ble/bluez_central.h"

#include <QDBusArgument>
#include <QTimer>

#include "dbus/org_bluez_adapter1.h"
#include "dbus/org_bluez_device1.h"
#include "dbus/org_bluez_gattcharacteristic1.h"
#include "dbus/org_bluez_gattservice1.h"
#include "dbus/org_freedesktop_dbus_objectmanager.h"
#include "dbus/org_freedesktop_dbus_properties.h"
#include "dbus/pending.h"
#include "dbus/types.h"

namespace ble {

namespace {
// Turns BlueZ's D-Bus objects, properties and signals into calls on the listener. start()
// subscribes to the signals and fetches the object tree, which yields the powered adapter and the
// devices BlueZ already knows; signals then keep sightings_ current, and considerSightings() picks
// at most one phone from them. objects_ is a snapshot that takeObjects() replaces whole, and
// discoverCharacteristics() answers from the one listServices() took, so services have to be
// listed first. Calls are answered through callbacks, except in close(), which blocks.
const QString kBluez = QStringLiteral("org.bluez");
const QString kObjectManager =
    QString::fromLatin1(OrgFreedesktopDBusObjectManagerInterface::staticInterfaceName());
const QString kProperties = QString::fromLatin1(OrgFreedesktopDBusPropertiesInterface::staticInterfaceName());
const QString kAdapter = QString::fromLatin1(OrgBluezAdapter1Interface::staticInterfaceName());
const QString kDevice = QString::fromLatin1(OrgBluezDevice1Interface::staticInterfaceName());
const QString kService = QString::fromLatin1(OrgBluezGattService1Interface::staticInterfaceName());
const QString kCharacteristic =
    QString::fromLatin1(OrgBluezGattCharacteristic1Interface::staticInterfaceName());

// Longer than the run's own 30 s limit, so a slow phone ends as a time-out of the run, not of one call.
constexpr int kCallTimeoutMs = 35000;
// close() blocks on these calls, so the limit is short: a scan and a link to end cost at most
// about 6 s together.
constexpr int kCloseTimeoutMs = 3000;
// How long a remembered bonded phone may take to show up before a stranger's device is used.
constexpr int kBondedGraceMs = 2000;

// A D-Bus error may come without a message, but it has a name, which then stands in.
QString errorText(const QDBusMessage& reply) {
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

bool failed(const QDBusMessage& reply) {
    return reply.type() != QDBusMessage::ReplyMessage;
}

// One BlueZ object through the proxy of one of its interfaces, made for the call at hand.
template <class Proxy>
class Bluez : public Proxy {
public:
    // The proxy may be a temporary, because the pending call it returns does not depend on it. The
    // timeout is set here since it applies only to calls made afterwards.
    Bluez(const QDBusConnection& bus, const QString& path, int timeoutMs = kCallTimeoutMs)
        : Proxy(kBluez, path, bus) {
        this->setTimeout(timeoutMs);
    }
};
using ObjectManager = Bluez<OrgFreedesktopDBusObjectManagerInterface>;
using Adapter = Bluez<OrgBluezAdapter1Interface>;
using Device = Bluez<OrgBluezDevice1Interface>;
using Characteristic = Bluez<OrgBluezGattCharacteristic1Interface>;
}  // namespace

BluezCentral::BluezCentral(QDBusConnection bus, QString serviceUuid)
    : bus_(std::move(bus)), sightings_(std::move(serviceUuid)) {
    dbus::registerTypes();
}

void BluezCentral::whenAnswered(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> done) {
    dbus::whenAnswered(call, this, std::move(done));
}

// Runs the step from the event loop, so the listener is not called from inside its own request. A
// step still queued when this object is destroyed is dropped.
void BluezCentral::later(std::function<void()> step) {
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void BluezCentral::report(Radio radio) {
    // Several sources can report the same loss, such as a failed call and a Powered signal; the
    // listener hears of it once. radio_ begins as Waiting, so the first On or Off gets through.
    if (radio == radio_) return;
    radio_ = radio;
    listener_->radioChanged(radio);
}

void BluezCentral::start(CentralListener* listener) {
    listener_ = listener;
    if (!bus_.isConnected()) {
        later([this] { report(Radio::Off); });
        return;
    }
    // Subscribed before the object tree is requested, so a device that appears while that answer
    // is under way is not missed. The empty path matches signals from any object.
    bus_.connect(kBluez, QString(), kObjectManager, QStringLiteral("InterfacesAdded"), this,
                 SLOT(onInterfacesAdded(QDBusMessage)));
    bus_.connect(kBluez, QString(), kObjectManager, QStringLiteral("InterfacesRemoved"), this,
                 SLOT(onInterfacesRemoved(QDBusMessage)));
    bus_.connect(kBluez, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(onPropertiesChanged(QDBusMessage)));
    whenAnswered(ObjectManager(bus_, QStringLiteral("/")).GetManagedObjects(),
                 [this](const QDBusMessage& reply) {
                     if (failed(reply)) {
                         report(Radio::Off);
                         return;
                     }
                     takeObjects(reply);
                     // Devices that BlueZ already knows are not announced again by
                     // InterfacesAdded, so they are taken from the tree. The first adapter with
                     // Powered true is kept; a missing property reads as false.
                     for (auto it = objects_.cbegin(); it != objects_.cend(); ++it) {
                         const QString path = it.key().path();
                         const Interfaces& interfaces = it.value();
                         if (interfaces.contains(kDevice)) sightings_.update(path, interfaces.value(kDevice));
                         if (adapter_.isEmpty() &&
                             interfaces.value(kAdapter).value(QStringLiteral("Powered")).toBool())
                             adapter_ = path;
                     }
                     report(adapter_.isEmpty() ? Radio::Off : Radio::On);
                 });
}

void BluezCentral::takeObjects(const QDBusMessage& reply) {
    objects_ = qdbus_cast<Objects>(reply.arguments().value(0));
}

void BluezCentral::scan(const QString& serviceUuid) {
    const QVariantMap filter{{QStringLiteral("UUIDs"), QStringList{serviceUuid}},
                             {QStringLiteral("Transport"), QStringLiteral("le")}};
    // An adapter that refuses the filter still scans; the UUIDs are checked here anyway.
    whenAnswered(Adapter(bus_, adapter_).SetDiscoveryFilter(filter), [this](const QDBusMessage&) {
        whenAnswered(Adapter(bus_, adapter_).StartDiscovery(), [this](const QDBusMessage& reply) {
            if (failed(reply)) {
                report(Radio::Off);
                return;
            }
            scanning_ = true;
            // A device from the object tree may already fit, and no further signal has to come for
            // it, so the choice is tried as soon as the scan runs.
            considerSightings();
        });
    });
}

void BluezCentral::considerSightings() {
    if (!scanning_ || chosen_) return;
    // Until the grace time is over, pick() is asked with true and may hold back a device that it
    // would give for false. The first time that happens the timer starts, and when it fires the
    // same check takes what is there. A device held back at 0.5 s is thus chosen at about 2.5 s,
    // unless pick(true) finds one sooner.
    const QString path = sightings_.pick(!graceOver_);
    if (path.isEmpty()) {
        if (!graceStarted_ && !sightings_.pick(false).isEmpty()) {
            graceStarted_ = true;
            QTimer::singleShot(kBondedGraceMs, this, [this] {
                graceOver_ = true;
                considerSightings();
            });
        }
        return;
    }
    // Set before the call, because the listener may call stopScan() and connect() from inside it,
    // and later signals must not offer a second device.
    chosen_ = true;
    listener_->peripheralFound(path);
}

void BluezCentral::stopScan() {
    if (!scanning_) return;
    // Cleared without waiting for the answer, so close() does not stop the same scan again.
    scanning_ = false;
    whenAnswered(Adapter(bus_, adapter_).StopDiscovery(), [](const QDBusMessage&) {});
}

void BluezCentral::connect(const QString& peripheral) {
    // Whether the link is ours has to be settled before Connect() is sent; afterwards the sighting
    // could show the link made by this very call.
    device_ = peripheral;
    // A link that was up before this run belongs to someone else and is left alone at the end.
    madeLink_ = !sightings_.connected(peripheral);
    whenAnswered(Device(bus_, device_).Connect(), [this](const QDBusMessage& reply) {
        // An error saying that the device is already connected gives the run what it needs, so it
        // counts as success.
        if (failed(reply) && reply.errorName() != QLatin1String("org.bluez.Error.AlreadyConnected"))
            listener_->connectFailed(errorText(reply));
        else
            listener_->connected();
    });
}

void BluezCentral::discoverServices(const QString&) {
    // BlueZ discovers the services of a connected device by itself and says so with ServicesResolved.
    wantServices_ = true;
    // If the services were resolved earlier, no new signal need come, so they are listed at once.
    // Otherwise wantServices_ leaves it to onPropertiesChanged().
    if (sightings_.servicesResolved(device_)) listServices();
}

void BluezCentral::listServices() {
    // Cleared first, so a repeated ServicesResolved signal does not report the services twice.
    wantServices_ = false;
    whenAnswered(
        ObjectManager(bus_, QStringLiteral("/")).GetManagedObjects(), [this](const QDBusMessage& reply) {
            // Emptying the snapshot makes a failed call end as an empty service list, not as
            // services from an older tree.
            if (failed(reply))
                objects_.clear();
            else
                takeObjects(reply);
            QList<GattItem> services;
            // The closing slash keeps devices apart: without it, a path ending in dev_1 would also
            // match objects below dev_10.
            const QString prefix = device_ + QLatin1Char('/');
            for (auto it = objects_.cbegin(); it != objects_.cend(); ++it) {
                if (!it.key().path().startsWith(prefix) || !it.value().contains(kService)) continue;
                const QString uuid = it.value().value(kService).value(QStringLiteral("UUID")).toString();
                // The listener compares UUIDs as plain strings, so their case has to be uniform.
                // The object path serves as the handle for later calls.
                services.append(GattItem{uuid.toLower(), it.key().path()});
            }
            listener_->servicesFound(services);
        });
}

void BluezCentral::discoverCharacteristics(const QString& service, const QStringList& uuids) {
    QList<GattItem> found;
    for (auto it = objects_.cbegin(); it != objects_.cend(); ++it) {
        const QVariantMap props = it.value().value(kCharacteristic);
        if (props.isEmpty()) continue;
        // A characteristic names its service by object path, the same path that servicesFound()
        // handed out as the handle.
        if (qdbus_cast<QDBusObjectPath>(props.value(QStringLiteral("Service"))).path() != service) continue;
        const QString uuid = props.value(QStringLiteral("UUID")).toString().toLower();
        if (uuids.contains(uuid)) found.append(GattItem{uuid, it.key().path()});
    }
    // The answer is known already, but the listener may have asked from inside servicesFound(), so
    // it is queued.
    later([this, found] { listener_->characteristicsFound(found); });
}

void BluezCentral::read(const QString& characteristic) {
    // The reply holds only the bytes, so the handle is captured to tell the listener which
    // characteristic they belong to.
    whenAnswered(Characteristic(bus_, characteristic).ReadValue({}), [this, characteristic](
                                                                         const QDBusMessage& reply) {
        if (failed(reply))
            listener_->valueRead(characteristic, {}, errorText(reply));
        else
            listener_->valueRead(characteristic, reply.arguments().value(0).toByteArray(), std::nullopt);
    });
}

void BluezCentral::writeWithResponse(const QString& characteristic, const QByteArray& value) {
    // The type "request" asks BlueZ for a write that the phone acknowledges, so a refusal comes
    // back as an error reply.
    const QVariantMap options{{QStringLiteral("type"), QStringLiteral("request")}};
    whenAnswered(Characteristic(bus_, characteristic).WriteValue(value, options),
                 [this, characteristic](const QDBusMessage& reply) {
                     listener_->valueWritten(characteristic,
                                             failed(reply) ? PlatformError(errorText(reply)) : std::nullopt);
                 });
}

void BluezCentral::close() {
    // Waiting here gets the call answered or timed out before close() returns, even if no event
    // loop runs afterwards.
    if (scanning_) Adapter(bus_, adapter_, kCloseTimeoutMs).StopDiscovery().waitForFinished();
    scanning_ = false;
    // BlueZ keeps a link after its client has gone; the phone must not stay tied to this computer.
    if (!device_.isEmpty() && madeLink_)
        Device(bus_, device_, kCloseTimeoutMs).Disconnect().waitForFinished();
}

void BluezCentral::onInterfacesAdded(const QDBusMessage& message) {
    const QString path = qdbus_cast<QDBusObjectPath>(message.arguments().value(0)).path();
    const Interfaces interfaces = qdbus_cast<Interfaces>(message.arguments().value(1));
    if (!interfaces.contains(kDevice)) return;
    sightings_.update(path, interfaces.value(kDevice));
    considerSightings();
}

void BluezCentral::onInterfacesRemoved(const QDBusMessage& message) {
    const QString path = qdbus_cast<QDBusObjectPath>(message.arguments().value(0)).path();
    const QStringList interfaces = message.arguments().value(1).toStringList();
    if (interfaces.contains(kDevice)) sightings_.remove(path);
    // Only the loss of the adapter in use matters; another one may come and go.
    if (path == adapter_ && interfaces.contains(kAdapter)) report(Radio::Off);
}

void BluezCentral::onPropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    const QString interface = args.value(0).toString();
    const QVariantMap changed = qdbus_cast<QVariantMap>(args.value(1));
    if (interface == kDevice) {
        // The signal's third argument names properties that lost their value without a new one
        // being sent. The update has to come before the check below, which reads
        // servicesResolved() from the sightings.
        sightings_.update(message.path(), changed, args.value(2).toStringList());
        if (wantServices_ && message.path() == device_ && sightings_.servicesResolved(device_))
            listServices();
        considerSightings();
    } else if (interface == kAdapter && message.path() == adapter_ &&
               changed.contains(QStringLiteral("Powered")) &&
               !changed.value(QStringLiteral("Powered")).toBool()) {
        // Reached only when the signal carries Powered as false; one that leaves it out or sets it
        // to true changes nothing.
        report(Radio::Off);
    }
}

}  // namespace ble
