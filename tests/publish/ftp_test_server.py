#!/usr/bin/python3
# An FTP server on 127.0.0.1 for the publishing tests, with faults on request. Prints its port
# on the first line of its output once it listens.
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--refuse-stor", type=int, default=0, help="refuse this many STOR commands")
parser.add_argument("--drop-stor-after", type=int, default=0,
                    help="close the connection once a STOR has received this many bytes")
parser.add_argument("--read-limit", type=int, default=0, help="bytes per second a STOR may receive")
parser.add_argument("--max-cons-per-ip", type=int, default=0, help="connections one address may hold at once")
parser.add_argument("--no-rename-over", action="store_true", help="refuse to rename onto an existing file")
parser.add_argument("--refuse-rnfr", action="store_true", help="refuse every RNFR command")
parser.add_argument("--command-log", default="", help="append the name of every command received to this file")
args = parser.parse_args()

logging.basicConfig(level=logging.CRITICAL)


class FaultyDTPHandler(ThrottledDTPHandler):
    read_limit = args.read_limit

    dropping = False

    def recv(self, buffer_size):
        chunk = super().recv(buffer_size)
        self.received_so_far = getattr(self, "received_so_far", 0) + len(chunk)
        if args.drop_stor_after and not self.dropping and self.received_so_far >= args.drop_stor_after:
            # Drop the whole session once this chunk is written, as a broken line would.
            self.dropping = True
            self.ioloop.call_later(0, self.cmd_channel.close)
        return chunk


class FaultyHandler(FTPHandler):
    dtp_handler = FaultyDTPHandler
    refusals_left = args.refuse_stor
    command_log = open(args.command_log, "a", buffering=1) if args.command_log else None

    def pre_process_command(self, line, cmd, arg):
        if self.command_log:
            self.command_log.write(cmd + "\n")
        return super().pre_process_command(line, cmd, arg)

    def ftp_RNFR(self, path):
        if args.refuse_rnfr:
            self.respond("550 Refused for the test.")
            return
        return super().ftp_RNFR(path)

    def ftp_RNTO(self, path):
        if args.no_rename_over and self._rnfr and os.path.lexists(path):
            self._rnfr = None
            self.respond("550 Will not replace an existing file.")
            return
        return super().ftp_RNTO(path)

    def ftp_STOR(self, file, mode="w"):
        if FaultyHandler.refusals_left > 0:
            FaultyHandler.refusals_left -= 1
            self.respond("550 Refused for the test.")
            return
        return super().ftp_STOR(file, mode)


authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
FaultyHandler.authorizer = authorizer
FaultyHandler.banner = "test server ready"
FaultyHandler.auth_failed_timeout = 0.05
server = FTPServer(("127.0.0.1", 0), FaultyHandler)
server.max_cons_per_ip = args.max_cons_per_ip
print(server.socket.getsockname()[1], flush=True)
sys.stdout.close()
server.serve_forever()
