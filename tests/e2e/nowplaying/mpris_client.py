#!/usr/bin/python3
"""A desktop-controls stand-in for the tests: reads, watches and calls the published media player.

await STATUS   print the player's state as one JSON line once its status is STATUS
call METHOD    call one player method, then print "ok"
watch          print "ready", then every PropertiesChanged of the player as one JSON line
"""
import json
import sys
import time

import dbus

NAME = "org.mpris.MediaPlayer2.ostrelnowplaying"
PATH = "/org/mpris/MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
ROOT = "org.mpris.MediaPlayer2"
PROPS = "org.freedesktop.DBus.Properties"
WAIT_SECONDS = 20


def plain(value):
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, dict):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, (int, float)):
        return value
    return str(value)


def emit(obj):
    print(json.dumps(obj, ensure_ascii=False), flush=True)


def wait_for_name(bus):
    deadline = time.monotonic() + WAIT_SECONDS
    while not bus.name_has_owner(NAME):
        if time.monotonic() > deadline:
            emit("no player")
            sys.exit(1)
        time.sleep(0.05)


def state(bus):
    props = dbus.Interface(bus.get_object(NAME, PATH, introspect=False), PROPS)
    player = plain(props.GetAll(PLAYER))
    player["Identity"] = plain(props.Get(ROOT, "Identity"))
    player["DesktopEntry"] = plain(props.Get(ROOT, "DesktopEntry"))
    return player


def await_status(bus, status):
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        player = state(bus)
        if player["PlaybackStatus"] == status:
            emit(player)
            return
        if time.monotonic() > deadline:
            emit(player)
            sys.exit(1)
        time.sleep(0.05)


def watch(bus):
    from gi.repository import GLib

    def changed(interface, values, invalidated):
        emit({"interface": str(interface), "changed": plain(values)})

    bus.add_signal_receiver(changed, signal_name="PropertiesChanged", dbus_interface=PROPS, path=PATH)
    # A round trip makes sure the daemon has the match before the test goes on.
    bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus").GetId(dbus_interface="org.freedesktop.DBus")
    emit("ready")
    GLib.MainLoop().run()


def main():
    command = sys.argv[1]
    if command == "watch":
        from dbus.mainloop.glib import DBusGMainLoop
        DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    wait_for_name(bus)
    if command == "await":
        await_status(bus, sys.argv[2])
    elif command == "call":
        getattr(dbus.Interface(bus.get_object(NAME, PATH, introspect=False), PLAYER), sys.argv[2])()
        emit("ok")
    elif command == "watch":
        watch(bus)


main()
