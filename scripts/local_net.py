#!/usr/bin/env python3
"""Stand-ins on 127.0.0.1 for the network the scripts' monitors would otherwise reach.

  local_net.py http PORT_FILE LOG   answers every HTTP request with 204 (any answer counts
                                    as the Internet reached) and logs its request line and
                                    User-Agent; writes the port it took to PORT_FILE
  local_net.py dns LOG              a resolver that answers nothing and logs every query
                                    it gets (a witness that no name was looked up)
  local_net.py lo-up                brings up the loopback device of a new network
                                    namespace, which has no other device and no route
"""
import fcntl
import http.server
import socket
import struct
import sys


def serve_http(port_file, log):
    class Handler(http.server.BaseHTTPRequestHandler):
        def answer(self):
            with open(log, "a") as out:
                out.write("%s %s\n" % (self.requestline, self.headers.get("User-Agent", "")))
            self.send_response(204)
            self.end_headers()

        do_GET = do_HEAD = answer

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    with open(port_file, "w") as out:
        out.write("%d\n" % server.server_address[1])
    server.serve_forever()


def serve_dns(log):
    witness = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    witness.bind(("127.0.0.1", 53))
    while True:
        data, peer = witness.recvfrom(4096)
        with open(log, "a") as out:
            out.write("query of %d bytes from %s\n" % (len(data), peer[0]))


def loopback_up():
    SIOCGIFFLAGS, SIOCSIFFLAGS, IFF_UP = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        request = struct.pack("16sH14x", b"lo", 0)
        flags = struct.unpack("16sH14x", fcntl.ioctl(s, SIOCGIFFLAGS, request))[1]
        fcntl.ioctl(s, SIOCSIFFLAGS, struct.pack("16sH14x", b"lo", flags | IFF_UP))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "http":
        serve_http(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "dns":
        serve_dns(sys.argv[2])
    elif len(sys.argv) == 2 and sys.argv[1] == "lo-up":
        loopback_up()
    else:
        sys.exit(__doc__)
