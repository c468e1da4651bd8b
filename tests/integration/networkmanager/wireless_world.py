'''NetworkManager with one wireless device and the access points it hears.

A dbusmock template: the stock NetworkManager template, a device with the
properties it lacks, the access points given in the parameters, and a few mock
methods for the tests (what NetworkManager itself would do: the device follows
an activated connection to its access point, devices go away, leases arrive).

Parameters: {"device": "wlan0", "driver": "testwifi", "mac": "..",
             "aps": [[name, ssid, bssid, mode, MHz, kbit/s, strength, key], ...]}
with key "none", "wep" or "wpa".
'''

import dbus

from dbusmock import MOCK_IFACE
import dbusmock
from dbusmock.templates import networkmanager as nm
from dbusmock.templates.networkmanager import *  # noqa: F401,F403  (the template's mock methods)

BUS_NAME = nm.BUS_NAME
MAIN_OBJ = nm.MAIN_OBJ
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

DEVICE_STATE_ACTIVATED = 100
KEY_FLAGS = {'none': (0, 0), 'wep': (1, 0), 'wpa': (1, 0x188)}   # (Flags, WPA/RSN flags)


DEVICE_STATE_FAILED = 120


def fail_activation(device, reason):
    '''The activation ends as NetworkManager's does when it fails: prepare, config, failed.'''
    device.Set(nm.WIRELESS_DEVICE_IFACE, 'ActiveAccessPoint', dbus.ObjectPath('/'))
    device.Set(nm.DEVICE_IFACE, 'ActiveConnection', dbus.ObjectPath('/'))
    old = device.Get(nm.DEVICE_IFACE, 'State')
    for state in (40, 50, DEVICE_STATE_FAILED):
        device.Set(nm.DEVICE_IFACE, 'State', dbus.UInt32(state))
        device.Set(nm.DEVICE_IFACE, 'StateReason', (dbus.UInt32(state), dbus.UInt32(reason)))
        device.EmitSignal(nm.DEVICE_IFACE, 'StateChanged', 'uuu', [dbus.UInt32(state), old, dbus.UInt32(reason)])
        old = dbus.UInt32(state)
    return dbus.ObjectPath('/org/freedesktop/NetworkManager/ActiveConnection/failed')


def activate_on_access_point(manager, conn, dev, specific):
    '''The device joins the access point that carries the connection's name.'''
    if getattr(manager, 'next_failure', None) is not None:
        reason, manager.next_failure = manager.next_failure, None
        return fail_activation(dbusmock.get_object(dev), reason)
    settings = dbusmock.get_object(conn).settings
    ssid = bytes(settings['802-11-wireless']['ssid'])
    device = dbusmock.get_object(dev)
    ap_path = '/'
    for path in device.access_points:
        if bytes(dbusmock.get_object(path).Get(nm.ACCESS_POINT_IFACE, 'Ssid')) == ssid or path == specific:
            ap_path = path
            break
    device.Set(nm.WIRELESS_DEVICE_IFACE, 'ActiveAccessPoint', dbus.ObjectPath(ap_path))
    return manager.activate_connection(manager, conn, dev, ap_path)


def load(mock, parameters):
    nm.load(mock, parameters)
    device = mock.AddWiFiDevice(parameters.get('device', 'wlan0'), parameters.get('device', 'wlan0'), 30)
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
        props = dbusmock.get_object(ap)
        props.Set(nm.ACCESS_POINT_IFACE, 'Flags', dbus.UInt32(flags))
        props.Set(nm.ACCESS_POINT_IFACE, 'WpaFlags', dbus.UInt32(0))
        props.Set(nm.ACCESS_POINT_IFACE, 'RsnFlags', dbus.UInt32(wpa))

    manager = dbusmock.get_object(nm.MANAGER_OBJ)
    manager.activate_on_access_point = activate_on_access_point
    manager.AddMethod(nm.MANAGER_IFACE, 'ActivateConnection', 'ooo', 'o',
                      'ret = self.activate_on_access_point(self, args[0], args[1], args[2])')
    dev.AddMethod(nm.DEVICE_IFACE, 'Disconnect', '', '', 'self.SetDeviceDisconnected(self.path)')


@dbus.service.method(MOCK_IFACE, in_signature='u', out_signature='')
def FailNextActivation(self, reason):
    '''The next activation fails with that NMDeviceStateReason.'''
    dbusmock.get_object(nm.MANAGER_OBJ).next_failure = reason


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
