#!/usr/bin/python3
# Makes a dbusmock object on the system bus emit one signal: emit_signal.py <bus name> <path> <interface> <member> true|false
import sys

import dbus

name, path, interface, member, value = sys.argv[1:6]
bus = dbus.SystemBus()
mock = bus.get_object(name, path)
mock.EmitSignal(interface, member, "b", [value == "true"], dbus_interface="org.freedesktop.DBus.Mock")
