#!/usr/bin/python3
# A fake media player on the session bus for end-to-end tests, driven over its standard streams.
#
# Usage: fake_mpris_player.py NAME [STATE_JSON]
#   NAME        the bus name after "org.mpris.MediaPlayer2." (e.g. "fake.instance42")
#   STATE_JSON  the starting state, the same fields as a "set" line below
#
# Standard output, one line each, flushed at once:
#   "ready"                      once the bus name is owned
#   "call <Method> <args...>"    every method called on the player, in call order
#                                (GetAll and Get name the interface; SetPosition gives the track and microseconds)
#   "done"                       after each input line was applied
# Standard input, one JSON object per line:
#   {"set": {...}}   any of "status" ("Playing", "Paused", "Stopped"), "position" (seconds, a silent jump),
#                    "rate", "identity", "desktop", "metadata" with "trackid", "title", "artist" (a list),
#                    "album", "length" (microseconds), "artUrl"; changed properties are signalled as players do
#   {"seeked": s}    moves to s seconds and emits Seeked
# End of input ends the player.
import json
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
PROPS = "org.freedesktop.DBus.Properties"
PATH = "/org/mpris/MediaPlayer2"


def log(*words):
    print(" ".join(str(w) for w in words), flush=True)


class Player(dbus.service.Object):
    def __init__(self, bus, state):
        super().__init__(bus, PATH)
        self.identity = "Fake Player"
        self.desktop = "fake-player"
        self.status = "Stopped"
        self.rate = 1.0
        self.meta = {}
        self.base = 0.0  # position in seconds at self.since
        self.since = time.monotonic()
        self.apply(state, signal=False)

    # The position runs on while playing, as a real player's does.
    def position(self):
        if self.status != "Playing":
            return self.base
        return self.base + (time.monotonic() - self.since) * self.rate

    def move(self, seconds):
        self.base = seconds
        self.since = time.monotonic()

    def metadata(self):
        m = self.meta
        out = dbus.Dictionary({}, signature="sv")
        if "trackid" in m:
            out["mpris:trackid"] = dbus.ObjectPath(m["trackid"])
        if "title" in m:
            out["xesam:title"] = dbus.String(m["title"])
        if "artist" in m:
            out["xesam:artist"] = dbus.Array(m["artist"], signature="s")
        if "album" in m:
            out["xesam:album"] = dbus.String(m["album"])
        if "length" in m:
            out["mpris:length"] = dbus.Int64(m["length"])
        if "artUrl" in m:
            out["mpris:artUrl"] = dbus.String(m["artUrl"])
        return out

    def player_props(self):
        return dbus.Dictionary({
            "PlaybackStatus": dbus.String(self.status),
            "Rate": dbus.Double(self.rate),
            "Metadata": self.metadata(),
            "Position": dbus.Int64(int(self.position() * 1e6)),
            "Volume": dbus.Double(1.0),
            "MinimumRate": dbus.Double(0.5),
            "MaximumRate": dbus.Double(2.0),
            "CanGoNext": dbus.Boolean(True),
            "CanGoPrevious": dbus.Boolean(True),
            "CanPlay": dbus.Boolean(True),
            "CanPause": dbus.Boolean(True),
            "CanSeek": dbus.Boolean(True),
            "CanControl": dbus.Boolean(True),
        }, signature="sv")

    def root_props(self):
        return dbus.Dictionary({
            "Identity": dbus.String(self.identity),
            "DesktopEntry": dbus.String(self.desktop),
            "CanQuit": dbus.Boolean(False),
            "CanRaise": dbus.Boolean(False),
            "HasTrackList": dbus.Boolean(False),
            "SupportedUriSchemes": dbus.Array([], signature="s"),
            "SupportedMimeTypes": dbus.Array([], signature="s"),
        }, signature="sv")

    def apply(self, state, signal=True):
        changed_player, changed_root = {}, {}
        if "position" in state:
            self.move(float(state["position"]))
        if "status" in state and state["status"] != self.status:
            self.move(self.position())
            self.status = state["status"]
            changed_player["PlaybackStatus"] = dbus.String(self.status)
        if "rate" in state:
            self.move(self.position())
            self.rate = float(state["rate"])
            changed_player["Rate"] = dbus.Double(self.rate)
        if "metadata" in state:
            self.meta = state["metadata"]
            changed_player["Metadata"] = self.metadata()
        if "identity" in state:
            self.identity = state["identity"]
            changed_root["Identity"] = dbus.String(self.identity)
        if "desktop" in state:
            self.desktop = state["desktop"]
            changed_root["DesktopEntry"] = dbus.String(self.desktop)
        if signal and changed_player:
            self.PropertiesChanged(PLAYER, changed_player, dbus.Array([], signature="s"))
        if signal and changed_root:
            self.PropertiesChanged(ROOT, changed_root, dbus.Array([], signature="s"))

    def set_status(self, status):
        self.apply({"status": status})

    # org.mpris.MediaPlayer2
    @dbus.service.method(ROOT)
    def Raise(self):
        log("call", "Raise")

    @dbus.service.method(ROOT)
    def Quit(self):
        log("call", "Quit")

    # org.mpris.MediaPlayer2.Player
    @dbus.service.method(PLAYER)
    def Play(self):
        log("call", "Play")
        self.set_status("Playing")

    @dbus.service.method(PLAYER)
    def Pause(self):
        log("call", "Pause")
        if self.status == "Playing":
            self.set_status("Paused")

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        log("call", "PlayPause")
        self.set_status("Paused" if self.status == "Playing" else "Playing")

    @dbus.service.method(PLAYER)
    def Stop(self):
        log("call", "Stop")
        self.set_status("Stopped")

    @dbus.service.method(PLAYER)
    def Next(self):
        log("call", "Next")

    @dbus.service.method(PLAYER)
    def Previous(self):
        log("call", "Previous")

    @dbus.service.method(PLAYER, in_signature="x")
    def Seek(self, offset):
        log("call", "Seek", int(offset))
        self.move(max(0.0, self.position() + offset / 1e6))
        self.Seeked(dbus.Int64(int(self.position() * 1e6)))

    @dbus.service.method(PLAYER, in_signature="ox")
    def SetPosition(self, track, position):
        log("call", "SetPosition", str(track), int(position))
        if str(track) == self.meta.get("trackid") and position >= 0:
            self.move(position / 1e6)
            self.Seeked(dbus.Int64(int(position)))

    @dbus.service.method(PLAYER, in_signature="s")
    def OpenUri(self, uri):
        log("call", "OpenUri", uri)

    @dbus.service.signal(PLAYER, signature="x")
    def Seeked(self, position):
        pass

    # org.freedesktop.DBus.Properties
    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        log("call", "Get", interface, name)
        props = self.player_props() if interface == PLAYER else self.root_props()
        return props[name]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        log("call", "GetAll", interface)
        if interface == PLAYER:
            return self.player_props()
        if interface == ROOT:
            return self.root_props()
        return dbus.Dictionary({}, signature="sv")

    @dbus.service.method(PROPS, in_signature="ssv")
    def Set(self, interface, name, value):
        log("call", "Set", interface, name, value)

    @dbus.service.signal(PROPS, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    state = json.loads(sys.argv[2]) if len(sys.argv) > 2 else {}
    player = Player(bus, state)
    name = dbus.service.BusName(ROOT + "." + sys.argv[1], bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def on_input(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        order = json.loads(line)
        if "set" in order:
            player.apply(order["set"])
        if "seeked" in order:
            player.move(float(order["seeked"]))
            player.Seeked(dbus.Int64(int(float(order["seeked"]) * 1e6)))
        log("done")
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
    log("ready")
    loop.run()
    del name


if __name__ == "__main__":
    main()
