#!/usr/bin/python3
# Stand-ins for logind (session lock and brightness), the screenshot portal and MPRIS players on a
# private bus; each prints what it was asked, one line at a time, after "ready".
#   fake_desktop.py ADDRESS logind [--no-pid-session]
#   fake_desktop.py ADDRESS portal
#   fake_desktop.py ADDRESS mpris NAME=DESKTOP_ENTRY ...
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib


def say(*words):
    print(*words, flush=True)


class Session(dbus.service.Object):
    @dbus.service.method('org.freedesktop.login1.Session')
    def Lock(self):
        say('locked', self._object_path)

    @dbus.service.method('org.freedesktop.login1.Session', in_signature='ssu')
    def SetBrightness(self, subsystem, name, brightness):
        say('brightness', self._object_path, subsystem, name, brightness)


class Manager(dbus.service.Object):
    def __init__(self, bus, pid_sessions):
        super().__init__(bus, '/org/freedesktop/login1')
        self.pid_sessions = pid_sessions

    @dbus.service.method('org.freedesktop.login1.Manager', in_signature='u', out_signature='o')
    def GetSessionByPID(self, pid):
        say('by-pid', pid)
        if not self.pid_sessions:
            raise dbus.exceptions.DBusException('PID %d does not belong to any known session' % pid,
                                                name='org.freedesktop.login1.NoSessionForPID')
        return dbus.ObjectPath('/org/freedesktop/login1/session/_31')

    @dbus.service.method('org.freedesktop.login1.Manager', in_signature='s', out_signature='o')
    def GetSession(self, session_id):
        say('by-id', session_id)
        if session_id != 'c7':
            raise dbus.exceptions.DBusException('No session', name='org.freedesktop.login1.NoSuchSession')
        return dbus.ObjectPath('/org/freedesktop/login1/session/c7')


class Portal(dbus.service.Object):
    @dbus.service.method('org.freedesktop.portal.Screenshot', in_signature='sa{sv}', out_signature='o')
    def Screenshot(self, parent, options):
        say('screenshot', 'interactive' if options.get('interactive') else 'plain')
        return dbus.ObjectPath('/org/freedesktop/portal/desktop/request/1_1/t1')


class Player(dbus.service.Object):
    def __init__(self, bus, name, desktop_entry):
        super().__init__(bus, '/org/mpris/MediaPlayer2')
        self.name = name
        self.desktop_entry = desktop_entry

    @dbus.service.method('org.mpris.MediaPlayer2')
    def Raise(self):
        say('raised', self.name)

    @dbus.service.method('org.freedesktop.DBus.Properties', in_signature='ss', out_signature='v')
    def Get(self, interface, prop):
        if interface == 'org.mpris.MediaPlayer2' and prop == 'DesktopEntry':
            return dbus.String(self.desktop_entry, variant_level=1)
        raise dbus.exceptions.DBusException('no such property', name='org.freedesktop.DBus.Error.UnknownProperty')


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    address, role, extra = sys.argv[1], sys.argv[2], sys.argv[3:]
    keep = []

    def connect():
        bus = dbus.bus.BusConnection(address)
        keep.append(bus)
        return bus

    if role == 'logind':
        bus = connect()
        keep.append(dbus.service.BusName('org.freedesktop.login1', bus))
        keep.append(Manager(bus, '--no-pid-session' not in extra))
        for path in ('/org/freedesktop/login1/session/_31', '/org/freedesktop/login1/session/c7'):
            keep.append(Session(bus, path))
    elif role == 'portal':
        bus = connect()
        keep.append(dbus.service.BusName('org.freedesktop.portal.Desktop', bus))
        keep.append(Portal(bus, '/org/freedesktop/portal/desktop'))
    elif role == 'mpris':
        # One connection per player, so that each answers for itself.
        for pair in extra:
            name, entry = pair.split('=', 1)
            bus = connect()
            keep.append(dbus.service.BusName(name, bus))
            keep.append(Player(bus, name, entry))
    say('ready')
    GLib.MainLoop().run()


main()
