'''A keyboard light for dbusmock: UPower's KbdBacklight object alone, with "max" steps ("level" to start).'''

BUS_NAME = 'org.freedesktop.UPower'
MAIN_OBJ = '/org/freedesktop/UPower/KbdBacklight'
MAIN_IFACE = 'org.freedesktop.UPower.KbdBacklight'
SYSTEM_BUS = True


def load(mock, parameters):
    mock.level = parameters.get('level', 1)
    mock.AddMethods(MAIN_IFACE, [
        ('GetMaxBrightness', '', 'i', 'ret = %d' % parameters.get('max', 3)),
        ('GetBrightness', '', 'i', 'ret = self.level'),
        ('SetBrightness', 'i', '', 'self.level = args[0]'),
    ])
