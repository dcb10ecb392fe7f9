# A fake BlueZ on the bus of DBUS_SYSTEM_BUS_ADDRESS: one adapter, a stale remembered device and a phone that
# starts advertising the hotspot service once discovery runs, checks the signed command like the real phone,
# and answers the state reads as the test scripted. Events go to stdout, one per line; EOF on stdin ends it.
import argparse
import hashlib
import hmac
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SERVICE = "7c1e0001-5b3a-4c6e-9d2a-70656c6c6f72"
NONCE = "7c1e0002-5b3a-4c6e-9d2a-70656c6c6f72"
CMD = "7c1e0003-5b3a-4c6e-9d2a-70656c6c6f72"
STATE = "7c1e0004-5b3a-4c6e-9d2a-70656c6c6f72"
OM = "org.freedesktop.DBus.ObjectManager"
PROPS = "org.freedesktop.DBus.Properties"
ADAPTER = "org.bluez.Adapter1"
DEVICE = "org.bluez.Device1"
GATT_SERVICE = "org.bluez.GattService1"
GATT_CHAR = "org.bluez.GattCharacteristic1"
HCI = "/org/bluez/hci0"

parser = argparse.ArgumentParser()
parser.add_argument("--adapter", choices=["on", "off", "none"], default="on")
parser.add_argument("--token", default="")
parser.add_argument("--nonce", default="a1b2c3d4e5f60718")
parser.add_argument("--pending", type=int, default=2, help="state reads answered 00 before the outcome")
parser.add_argument("--final", help="hex state value after the pending ones, in place of the checked outcome")
parser.add_argument("--write-error", action="store_true")
parser.add_argument("--without", choices=["nonce", "cmd", "state"])
parser.add_argument("--vanish-after-write", action="store_true")
parser.add_argument("--stranger", action="store_true", help="an unbonded device advertises the service first")
parser.add_argument("--linked", action="store_true", help="the phone is already connected for something else")
parser.add_argument("--silent", action="store_true", help="nothing advertises the service")
opts = parser.parse_args()


def say(event):
    print(event, flush=True)


class BluezError(dbus.DBusException):
    def __init__(self, name, text):
        super().__init__(text)
        self._dbus_error_name = "org.bluez.Error." + name


objects = {}  # path -> Node


class Node(dbus.service.Object):
    def __init__(self, bus, path, interface, props):
        super().__init__(bus, path)
        self.path = path
        self.interface = interface
        self.props = props
        objects[path] = self

    def set(self, changed, invalidated=()):
        self.props.update(changed)
        for name in invalidated:
            self.props.pop(name, None)
        self.PropertiesChanged(self.interface, dbus.Dictionary(changed, signature="sv"),
                               dbus.Array(invalidated, signature="s"))

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.props[name]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(self.props, signature="sv")

    @dbus.service.signal(PROPS, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


class Root(dbus.service.Object):
    @dbus.service.method(OM, out_signature="a{oa{sa{sv}}}")
    def GetManagedObjects(self):
        return {p: {n.interface: dbus.Dictionary(n.props, signature="sv")} for p, n in objects.items()}

    @dbus.service.signal(OM, signature="oa{sa{sv}}")
    def InterfacesAdded(self, path, interfaces):
        pass

    @dbus.service.signal(OM, signature="oas")
    def InterfacesRemoved(self, path, interfaces):
        pass


def publish(node):
    root.InterfacesAdded(node.path, {node.interface: dbus.Dictionary(node.props, signature="sv")})


def withdraw(node):
    objects.pop(node.path, None)
    node.remove_from_connection()
    root.InterfacesRemoved(node.path, [node.interface])


class Adapter(Node):
    @dbus.service.method(ADAPTER, in_signature="a{sv}")
    def SetDiscoveryFilter(self, f):
        say("filter " + ",".join(str(u) for u in f.get("UUIDs", [])) + " " + str(f.get("Transport", "")))

    @dbus.service.method(ADAPTER)
    def StartDiscovery(self):
        say("discovery on")
        self.set({"Discovering": True})
        if opts.silent:
            return
        if opts.stranger:
            GLib.timeout_add(100, lambda: advertise(stranger) and False)
        GLib.timeout_add(600 if opts.stranger else 200, lambda: advertise(phone) and False)

    @dbus.service.method(ADAPTER)
    def StopDiscovery(self):
        say("discovery off")
        self.set({"Discovering": False})


class Device(Node):
    def __init__(self, bus, path, props, refusal=None):
        super().__init__(bus, path, DEVICE, props)
        self.refusal = refusal
        self.gatt = []

    @dbus.service.method(DEVICE)
    def Connect(self):
        say("connect " + self.path)
        if self.refusal:
            raise BluezError("Failed", self.refusal)
        self.set({"Connected": True})
        GLib.timeout_add(100, self.resolve)

    def resolve(self):
        if self.path not in objects:
            return False
        self.gatt = make_gatt(self)
        for node in self.gatt:
            publish(node)
        self.set({"ServicesResolved": True})
        return False

    @dbus.service.method(DEVICE)
    def Disconnect(self):
        say("disconnect " + self.path)
        self.set({"Connected": False, "ServicesResolved": False})

    def vanish(self):
        for node in self.gatt + [self]:
            withdraw(node)
        say("vanished")
        return False


class Characteristic(Node):
    @dbus.service.method(GATT_CHAR, in_signature="a{sv}", out_signature="ay")
    def ReadValue(self, options):
        uuid = self.props["UUID"]
        if uuid == NONCE:
            say("read nonce")
            return dbus.ByteArray(bytes.fromhex(opts.nonce))
        if uuid == STATE:
            phone_state["reads"] += 1
            say("read state")
            if phone_state["reads"] <= opts.pending or phone_state["outcome"] is None:
                return dbus.ByteArray(b"\x00")
            return dbus.ByteArray(phone_state["outcome"])
        raise BluezError("NotPermitted", "Read not permitted")

    @dbus.service.method(GATT_CHAR, in_signature="aya{sv}")
    def WriteValue(self, value, options):
        value = bytes(value)
        say("write " + value.hex() + " " + str(options.get("type", "")))
        if opts.write_error:
            raise BluezError("Failed", "Operation failed with ATT error: 0x0e\nUnlikely error")
        want = value[0] if value else None
        key = opts.token.encode()
        tag = hmac.new(key, bytes.fromhex(opts.nonce) + bytes([want or 0]), hashlib.sha256).digest()[:16]
        good = len(value) == 17 and want in (0, 1) and hmac.compare_digest(tag, value[1:])
        say("verdict " + ("ok" if good else "bad"))
        outcome = (b"\x01" if want == 1 else b"\x03") if good else b"\x09"
        phone_state["outcome"] = bytes.fromhex(opts.final) if opts.final is not None else outcome
        phone_state["reads"] = 0
        if opts.vanish_after_write:
            GLib.idle_add(phone.vanish)


def make_gatt(device):
    service_path = device.path + "/service0010"
    nodes = [Node(bus, service_path, GATT_SERVICE,
                  {"UUID": SERVICE, "Primary": True, "Device": dbus.ObjectPath(device.path)})]
    for i, (name, uuid, flags) in enumerate([("nonce", NONCE, ["read"]), ("cmd", CMD, ["write"]),
                                              ("state", STATE, ["read"])]):
        if opts.without == name:
            continue
        nodes.append(Characteristic(bus, "%s/char%04x" % (service_path, 0x11 + 2 * i), GATT_CHAR,
                                    {"UUID": uuid, "Service": dbus.ObjectPath(service_path),
                                     "Flags": dbus.Array(flags, signature="s")}))
    return nodes


def device_props(address, bonded):
    return {"Address": address, "Name": "Fold", "UUIDs": dbus.Array([SERVICE], signature="s"),
            "Paired": bonded, "Bonded": bonded, "Connected": False, "ServicesResolved": False,
            "Adapter": dbus.ObjectPath(HCI)}


def advertise(device):
    if device.path in objects:
        device.set({"RSSI": dbus.Int16(-52)})
    else:
        objects[device.path] = device
        device.add_to_connection(bus, device.path)
        device.props["RSSI"] = dbus.Int16(-52)
        publish(device)


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SystemBus()
root = Root(bus, "/")
phone_state = {"reads": 0, "outcome": None}

if opts.adapter != "none":
    Adapter(bus, HCI, ADAPTER, {"Address": "00:11:22:33:44:55", "Powered": opts.adapter == "on",
                                "Discovering": False})
# An old phone, bonded with the same service but not in range: using it would be wrong.
Device(bus, HCI + "/dev_AA_AA_AA_AA_AA_01", device_props("AA:AA:AA:AA:AA:01", True),
       refusal="stale device chosen")
# The phone, bonded, so BlueZ remembers it; it counts only once it is seen advertising.
phone = Device(bus, HCI + "/dev_BB_BB_BB_BB_BB_02", device_props("BB:BB:BB:BB:BB:02", True))
phone.props["Connected"] = opts.linked
# Someone else's device with the same service; BlueZ learns of it only when it advertises.
stranger = Device(bus, HCI + "/dev_CC_CC_CC_CC_CC_03", device_props("CC:CC:CC:CC:CC:03", False),
                  refusal="stranger chosen")
objects.pop(stranger.path)
stranger.remove_from_connection()

name = dbus.service.BusName("org.bluez", bus)
loop = GLib.MainLoop()
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, lambda *a: loop.quit())
say("ready")
loop.run()
