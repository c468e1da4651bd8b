'''NetworkManager with one wireless device and the access points it hears.

A dbusmock template: the stock NetworkManager template, a device with the
properties it lacks, the access points given in the parameters, and a few mock
methods for the tests (what NetworkManager itself would do: the device follows
an activated connection to its access point, devices go away, leases arrive).

Parameters: {"device": "wlan0", "object": "wlan0" (the device's object name), "driver": "testwifi",
             "mac": "..", "aps": [[name, ssid, bssid, mode, MHz, kbit/s, strength, key], ...],
             "own": ssid (the person's own autoconnect connection "Own", active at start),
             "ethernet": true (a wired device beside it)}
with key "none", "wep", "wep-shared" (WEP that takes shared key authentication only), "wpa"
(WPA2), "wpa3", "8021x" or "owe".

Activations are staged as NetworkManager's are: the call answers at once, the device
goes through prepare and config, then activated or failed (then disconnected). After a
failure NetworkManager joins an autoconnect connection again, unless Device.Disconnect
blocked autoconnect on the device (as the real daemon documents).
'''

import dbus
from gi.repository import GLib

from dbusmock import MOCK_IFACE
import dbusmock
from dbusmock.templates import networkmanager as nm
from dbusmock.templates.networkmanager import *  # noqa: F401,F403  (the template's mock methods)

BUS_NAME = nm.BUS_NAME
MAIN_OBJ = nm.MAIN_OBJ
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

DEVICE_STATE_ACTIVATED = 100
# (Flags, RSN flags): pairwise and group CCMP with PSK, SAE, 802.1X or OWE key management.
KEY_FLAGS = {'none': (0, 0), 'wep': (1, 0), 'wep-shared': (1, 0), 'wpa': (1, 0x188), 'wpa3': (1, 0x488), '8021x': (1, 0x288),
             'owe': (0, 0x888)}


DEVICE_STATE_UNAVAILABLE = 20
DEVICE_STATE_DISCONNECTED = 30
DEVICE_STATE_FAILED = 120
REASON_NEW_ACTIVATION = 60
STAGE_MS = 60


def set_state(device, state, reason):
    old = device.Get(nm.DEVICE_IFACE, 'State')
    device.Set(nm.DEVICE_IFACE, 'State', dbus.UInt32(state))
    device.Set(nm.DEVICE_IFACE, 'StateReason', (dbus.UInt32(state), dbus.UInt32(reason)))
    device.EmitSignal(nm.DEVICE_IFACE, 'StateChanged', 'uuu', [dbus.UInt32(state), old, dbus.UInt32(reason)])


def access_point_of(device, ssid, specific):
    '''The chosen access point when it carries the name, else the strongest that does.'''
    best = None
    for path in device.access_points:
        ap = dbusmock.get_object(path)
        if bytes(ap.Get(nm.ACCESS_POINT_IFACE, 'Ssid')) != ssid:
            continue
        if path == specific:
            return path
        if best is None or ap.Get(nm.ACCESS_POINT_IFACE, 'Strength') > \
                dbusmock.get_object(best).Get(nm.ACCESS_POINT_IFACE, 'Strength'):
            best = path
    return best or '/'


def drop_active(manager, device):
    active = device.Get(nm.DEVICE_IFACE, 'ActiveConnection')
    if active != '/':
        manager.RemoveActiveConnection(device.path, active)


def autoconnect(manager, device):
    '''What NetworkManager does with a free device: it joins an autoconnect connection it can.'''
    if getattr(device, 'autoconnect_blocked', False) or device.Get(nm.DEVICE_IFACE, 'State') != DEVICE_STATE_DISCONNECTED:
        return
    for path in dbusmock.get_object(nm.SETTINGS_OBJ).ListConnections():
        settings = dbusmock.get_object(path).settings
        if not settings['connection'].get('autoconnect', True) or '802-11-wireless' not in settings:
            continue
        ap = access_point_of(device, bytes(settings['802-11-wireless']['ssid']), '/')
        if ap != '/':
            finish_activation(manager, device, path, ap, None)
            return


def finish_activation(manager, device, conn, ap, failure):
    if failure is not None:
        device.Set(nm.WIRELESS_DEVICE_IFACE, 'ActiveAccessPoint', dbus.ObjectPath('/'))
        set_state(device, DEVICE_STATE_FAILED, failure)
        set_state(device, DEVICE_STATE_DISCONNECTED, failure)
        autoconnect(manager, device)
        return
    device.Set(nm.WIRELESS_DEVICE_IFACE, 'ActiveAccessPoint', dbus.ObjectPath(ap))
    manager.activate_connection(manager, conn, device.path, ap)


def staged(manager, device, conn, ap, failure, generation):
    '''Prepare, config, then the outcome, a stage at a time on the mock's loop.'''
    steps = [lambda: set_state(device, 40, 0), lambda: set_state(device, 50, 0),
             lambda: finish_activation(manager, device, conn, ap, failure)]

    def step():
        if device.activation != generation:
            return False  # a newer activation took over
        steps.pop(0)()
        return bool(steps)
    GLib.timeout_add(STAGE_MS, step)


def activate_on_access_point(manager, conn, dev, specific):
    '''The device joins the access point that carries the connection's name (or the chosen one).'''
    if getattr(manager, 'refuse_activation', False):
        raise dbus.exceptions.DBusException('Not authorized to control networking.',
                                            name='org.freedesktop.NetworkManager.PermissionDenied')
    device = dbusmock.get_object(dev)
    if device.Get(nm.DEVICE_IFACE, 'State') <= DEVICE_STATE_UNAVAILABLE:
        raise dbus.exceptions.DBusException('Device not available',
                                            name='org.freedesktop.NetworkManager.UnknownDevice')
    settings = dbusmock.get_object(conn).settings
    security = settings.get('802-11-wireless-security', {})
    failure = getattr(manager, 'next_failure', None)
    if security.get('auth-alg') != 'open':
        manager.next_failure = None  # a WEP join tried with open system is tried with shared key next
    ap = access_point_of(device, bytes(settings['802-11-wireless']['ssid']), specific)
    if failure is None and ap in manager.shared_only and security.get('auth-alg') != 'shared':
        failure = 11  # open system "succeeds", then nothing gets through: the supplicant times out
    expected = getattr(manager, 'pass_phrases', {}).get(bytes(settings['802-11-wireless']['ssid']).decode())
    if failure is None and expected is not None and 'psk' in security and security['psk'] != expected:
        failure = 7  # no secrets: the access point refused the pass phrase
    device.autoconnect_blocked = False
    device.activation = getattr(device, 'activation', 0) + 1
    device.last_specific = str(specific)
    if device.Get(nm.DEVICE_IFACE, 'ActiveConnection') != '/':
        drop_active(manager, device)
        set_state(device, DEVICE_STATE_DISCONNECTED, REASON_NEW_ACTIVATION)
    staged(manager, device, conn, ap, failure, device.activation)
    return dbus.ObjectPath('/org/freedesktop/NetworkManager/ActiveConnection/pending%d' % device.activation)


def disconnect(device):
    '''Device.Disconnect: the device goes down and autoconnect is blocked on it.'''
    device.autoconnect_blocked = True
    device.activation = getattr(device, 'activation', 0) + 1
    drop_active(dbusmock.get_object(nm.MANAGER_OBJ), device)


def load(mock, parameters):
    nm.load(mock, parameters)
    if parameters.get('ethernet'):
        mock.AddEthernetDevice('eth0', 'eth0', DEVICE_STATE_ACTIVATED)
    iface = parameters.get('device', 'wlan0')
    shared_only = set()
    device = mock.AddWiFiDevice(parameters.get('object', iface), iface, 30)
    dev = dbusmock.get_object(device)
    mac = parameters.get('mac', '00:1B:2C:3D:4E:5F')
    dev.Set(nm.WIRELESS_DEVICE_IFACE, 'HwAddress', mac)
    dev.Set(nm.WIRELESS_DEVICE_IFACE, 'PermHwAddress', mac)
    dev.Set(nm.DEVICE_IFACE, 'Driver', parameters.get('driver', 'testwifi'))
    dev.AddProperties(nm.WIRELESS_DEVICE_IFACE, {'ActiveAccessPoint': dbus.ObjectPath('/')})
    dev.AddProperties(nm.DEVICE_IFACE, {'Ip4Config': dbus.ObjectPath('/'), 'Dhcp4Config': dbus.ObjectPath('/'),
                                        'DriverVersion': '5.10.0'})
    for name, ssid, bssid, mode, mhz, kbits, strength, key in parameters.get('aps', []):
        ap = mock.AddAccessPoint(device, name, ssid, bssid, mode, mhz, kbits, strength, 0)
        flags, wpa = KEY_FLAGS[key]
        if key == 'wep-shared':
            shared_only.add(ap)
        props = dbusmock.get_object(ap)
        props.Set(nm.ACCESS_POINT_IFACE, 'Flags', dbus.UInt32(flags))
        props.Set(nm.ACCESS_POINT_IFACE, 'WpaFlags', dbus.UInt32(0))
        props.Set(nm.ACCESS_POINT_IFACE, 'RsnFlags', dbus.UInt32(wpa))

    manager = dbusmock.get_object(nm.MANAGER_OBJ)
    manager.shared_only = shared_only
    manager.pass_phrases = {}
    manager.activate_on_access_point = activate_on_access_point
    manager.AddMethod(nm.MANAGER_IFACE, 'ActivateConnection', 'ooo', 'o',
                      'ret = self.activate_on_access_point(self, args[0], args[1], args[2])')
    dev.disconnect = disconnect
    dev.AddMethod(nm.DEVICE_IFACE, 'Disconnect', '', '', 'self.disconnect(self)')
    if parameters.get('own'):
        own = mock.AddWiFiConnection(device, 'Own', parameters['own'], '')
        settings = dbusmock.get_object(own).settings
        settings['connection']['id'] = 'Own'
        settings['connection']['autoconnect'] = True
        # The person's connection to a WPA network carries its key management (its secret
        # stays with NetworkManager and is never read).
        own_key = next((key for _, ssid, *_, key in parameters.get('aps', []) if ssid == parameters['own']), 'none')
        key_mgmt = {'wpa': 'wpa-psk', 'wpa3': 'sae'}.get(own_key)
        if key_mgmt:
            settings['802-11-wireless-security'] = {'key-mgmt': key_mgmt}
        finish_activation(manager, dev, own, access_point_of(dev, parameters['own'].encode(), '/'), None)


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def ActivateOwn(self, device):
    '''The person's own connection is activated, as the person or autoconnect at login does.'''
    dev = dbusmock.get_object(device)
    drop_active(dbusmock.get_object(nm.MANAGER_OBJ), dev)
    own = '/org/freedesktop/NetworkManager/Settings/Own'
    ssid = bytes(dbusmock.get_object(own).settings['802-11-wireless']['ssid'])
    finish_activation(dbusmock.get_object(nm.MANAGER_OBJ), dev, own, access_point_of(dev, ssid, '/'), None)


@dbus.service.method(MOCK_IFACE, in_signature='sb', out_signature='')
def SetHearing(self, device, hearing):
    '''The device hears nothing (as just after a wake-up), or hears its access points again and
    finds the one of the connection it is on.'''
    dev = dbusmock.get_object(device)
    if not hearing:
        dev.unheard, dev.access_points = list(dev.access_points), []
        return
    dev.access_points = getattr(dev, 'unheard', dev.access_points)
    active = dev.Get(nm.DEVICE_IFACE, 'ActiveConnection')
    if active != '/':
        conn = dbusmock.get_object(active).Get(nm.ACTIVE_CONNECTION_IFACE, 'Connection')
        ssid = bytes(dbusmock.get_object(conn).settings['802-11-wireless']['ssid'])
        dev.Set(nm.WIRELESS_DEVICE_IFACE, 'ActiveAccessPoint', dbus.ObjectPath(access_point_of(dev, ssid, '/')))


@dbus.service.method(MOCK_IFACE, in_signature='b', out_signature='')
def RefuseActivation(self, refuse):
    '''polkit refuses (or allows again) activations to the caller.'''
    dbusmock.get_object(nm.MANAGER_OBJ).refuse_activation = refuse


@dbus.service.method(MOCK_IFACE, in_signature='su', out_signature='')
def SetWiFiDeviceState(self, device, state):
    '''The device's state as NetworkManager changes it (asleep: unavailable; awake: disconnected).'''
    dev = dbusmock.get_object(device)
    if state <= DEVICE_STATE_UNAVAILABLE:
        drop_active(dbusmock.get_object(nm.MANAGER_OBJ), dev)
    set_state(dev, state, 0)


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='s')
def ActiveConnectionId(self, device):
    '''The id of the connection the device is on ("" for none).'''
    active = dbusmock.get_object(device).Get(nm.DEVICE_IFACE, 'ActiveConnection')
    if active == '/':
        return ''
    return str(dbusmock.get_object(active).Get(nm.ACTIVE_CONNECTION_IFACE, 'Id'))


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='s')
def LastSpecificObject(self, device):
    '''The access point the last activation was asked to start at.'''
    return getattr(dbusmock.get_object(device), 'last_specific', '')


@dbus.service.method(MOCK_IFACE, in_signature='u', out_signature='')
def FailNextActivation(self, reason):
    '''The next join fails with that NMDeviceStateReason (a WEP join both with open system and shared key).'''
    dbusmock.get_object(nm.MANAGER_OBJ).next_failure = reason


@dbus.service.method(MOCK_IFACE, in_signature='ss', out_signature='')
def CheckPassPhrase(self, ssid, pass_phrase):
    '''The access points of that name take only that pass phrase from now on.'''
    dbusmock.get_object(nm.MANAGER_OBJ).pass_phrases[str(ssid)] = str(pass_phrase)


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def RemoveWiFiDevice(self, path):
    '''The device is unplugged.'''
    manager = dbusmock.get_object(nm.MANAGER_OBJ)
    devices = manager.Get(nm.MANAGER_IFACE, 'Devices')
    devices.remove(dbus.ObjectPath(path))
    manager.Set(nm.MANAGER_IFACE, 'Devices', devices)
    self.RemoveObject(path)
    manager.EmitSignal(nm.MANAGER_IFACE, 'DeviceRemoved', 'o', [dbus.ObjectPath(path)])


def replace_object(mock, path, iface, props):
    if path in dbusmock.get_objects():
        mock.RemoveObject(path)
    mock.AddObject(path, iface, props, [])


@dbus.service.method(MOCK_IFACE, in_signature='ssusass', out_signature='')
def SetIp4Config(self, device, address, prefix, gateway, dns, dhcp_server):
    '''The device's IPv4 configuration (and, with a server, its DHCP lease).'''
    path = device + '/IP4Config'
    replace_object(self, path, nm.MANAGER_IFACE + '.IP4Config', {
        'AddressData': dbus.Array([{'address': dbus.String(address), 'prefix': dbus.UInt32(prefix)}],
                                  signature='a{sv}'),
        'Gateway': dbus.String(gateway),
        'NameserverData': dbus.Array([{'address': dbus.String(a)} for a in dns], signature='a{sv}'),
    })
    dev = dbusmock.get_object(device)
    dev.Set(nm.DEVICE_IFACE, 'Ip4Config', dbus.ObjectPath(path))
    if dhcp_server:
        lease = device + '/DHCP4Config'
        replace_object(self, lease, nm.MANAGER_IFACE + '.DHCP4Config', {
            'Options': dbus.Dictionary({'dhcp_server_identifier': dbus.String(dhcp_server)}, signature='sv')})
        dev.Set(nm.DEVICE_IFACE, 'Dhcp4Config', dbus.ObjectPath(lease))
