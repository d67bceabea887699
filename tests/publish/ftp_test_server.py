#!/usr/bin/python3
# An FTP server on 127.0.0.1 for the publishing tests, with faults on request. Prints its port
# on the first line of its output once it listens.
import argparse
import datetime
import ipaddress
import logging
import os
import sys

from pyftpdlib import handlers as ftp_handlers
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--refuse-stor", type=int, default=0, help="refuse this many STOR commands")
parser.add_argument("--stor-replies", action="append", default=[],
                    help="NAME=CODE,CODE,...: the STORs of the file NAME get these replies in turn (0 lets one "
                         "through); a final '+' repeats the last reply for good")
parser.add_argument("--truncate-stor", action="append", default=[],
                    help="NAME=BYTES: keep only this many bytes of every STOR of the file NAME, and answer 226")
parser.add_argument("--drop-stor-after", type=int, default=0,
                    help="close the connection once a STOR has received this many bytes")
parser.add_argument("--read-limit", type=int, default=0, help="bytes per second a STOR may receive")
parser.add_argument("--max-cons-per-ip", type=int, default=0, help="connections one address may hold at once")
parser.add_argument("--no-rename-over", action="store_true", help="refuse to rename onto an existing file")
parser.add_argument("--refuse-rnfr", action="store_true", help="refuse every RNFR command")
parser.add_argument("--refuse-rnto-from-upload", action="store_true",
                    help="refuse to rename a file whose name ends in .upload")
parser.add_argument("--refuse-size", action="store_true", help="refuse SIZE, though FEAT announces it")
parser.add_argument("--hide-feat", action="append", default=[], help="leave this feature out of the FEAT reply")
parser.add_argument("--unicode-errors", default="replace",
                    help="how names that are not UTF-8 are read (surrogateescape keeps their bytes)")
parser.add_argument("--inject-listing", action="store_true",
                    help="add names that climb out of the folder to every listing")
parser.add_argument("--no-mlsd", action="store_true", help="refuse MLSD, so that clients list with LIST")
parser.add_argument("--hide-dot-files", action="store_true",
                    help='leave names that begin with "." out of LIST unless it is asked for "LIST -a" (as vsftpd does)')
parser.add_argument("--huge-listing", type=int, default=0, help="add this many MB of names to every listing")
parser.add_argument("--tls-ca", default="",
                    help="serve FTP over TLS only, with a certificate of a new CA whose certificate goes to this file")
parser.add_argument("--command-log", default="", help="append the name of every command received to this file")
parser.add_argument("--log-arguments", action="store_true",
                    help="log every command with its argument (never a password)")
args = parser.parse_args()

logging.basicConfig(level=logging.CRITICAL)


def name_map(entries):
    result = {}
    for entry in entries:
        name, _, value = entry.partition("=")
        result[name] = value
    return result


stor_replies = {name: value.split(",") for name, value in name_map(args.stor_replies).items()}
truncate_stor = {name: int(value) for name, value in name_map(args.truncate_stor).items()}


def target_name(path):
    """The file an upload is meant for: `.x.upload` is sent for x."""
    base = os.path.basename(path)
    if base.startswith(".") and base.endswith(".upload"):
        return base[1:-len(".upload")]
    return base


def make_tls_files(folder, ca_path):
    """A CA of our own and a certificate for 127.0.0.1 signed by it; returns the server's PEM file."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    now = datetime.datetime.utcnow()
    ca_key = ec.generate_private_key(ec.SECP256R1())
    ca_name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "Test CA of the publishing tests")])
    ca_cert = (x509.CertificateBuilder().subject_name(ca_name).issuer_name(ca_name)
               .public_key(ca_key.public_key()).serial_number(x509.random_serial_number())
               .not_valid_before(now - datetime.timedelta(days=1)).not_valid_after(now + datetime.timedelta(days=2))
               .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
               .add_extension(x509.KeyUsage(digital_signature=True, content_commitment=False, key_encipherment=False,
                                            data_encipherment=False, key_agreement=False, key_cert_sign=True,
                                            crl_sign=True, encipher_only=False, decipher_only=False), critical=True)
               .sign(ca_key, hashes.SHA256()))
    key = ec.generate_private_key(ec.SECP256R1())
    cert = (x509.CertificateBuilder()
            .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")]))
            .issuer_name(ca_name).public_key(key.public_key()).serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(days=1)).not_valid_after(now + datetime.timedelta(days=2))
            .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]),
                           critical=False)
            .sign(ca_key, hashes.SHA256()))
    with open(ca_path, "wb") as out:
        out.write(ca_cert.public_bytes(serialization.Encoding.PEM))
    server_pem = os.path.join(folder, "server.pem")
    with open(server_pem, "wb") as out:
        out.write(cert.public_bytes(serialization.Encoding.PEM))
        out.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                    serialization.NoEncryption()))
    return server_pem


if args.tls_ca:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
    BaseHandler, BaseDTPHandler = TLS_FTPHandler, TLS_DTPHandler
else:
    BaseHandler, BaseDTPHandler = FTPHandler, ThrottledDTPHandler

INJECTED_NAMES = ["../x", "/etc/x", "sub/../../x", "..\\x", "..", "."]


class FaultyFS(AbstractedFS):
    def extra_names(self):
        if args.inject_listing:
            yield from INJECTED_NAMES
        if args.huge_listing:
            filler = "n" * 200
            for i in range(args.huge_listing * 1024 * 1024 // 250 + 1):
                yield "%s%08d.htm" % (filler, i)

    def format_mlsx(self, basedir, listing, perms, facts, ignore_err=True):
        yield from super().format_mlsx(basedir, listing, perms, facts, ignore_err)
        for name in self.extra_names():
            yield ("type=dir;size=0;modify=20240101000000; %s\r\n" % name).encode("utf8")

    def format_list(self, basedir, listing, ignore_err=True):
        if not getattr(self.cmd_channel, "list_hidden", True):
            listing = [name for name in listing if not name.startswith(".")]
        yield from super().format_list(basedir, listing, ignore_err)
        for name in self.extra_names():
            yield ("drwxr-xr-x   2 owner group  0 Jan 01 10:00 %s\r\n" % name).encode("utf8")


class FaultyDTPHandler(BaseDTPHandler):
    read_limit = args.read_limit

    dropping = False

    def readable(self):
        # A client that starts the TLS handshake of a data connection before it sends its command
        # is not a closed connection (as pyftpdlib 1.5.7 takes it to be).
        if getattr(self, "_ssl_accepting", False):
            return True
        return super().readable()

    def recv(self, buffer_size):
        chunk = super().recv(buffer_size)
        before = getattr(self, "received_so_far", 0)
        self.received_so_far = before + len(chunk)
        if args.drop_stor_after and not self.dropping and self.received_so_far >= args.drop_stor_after:
            # Drop the whole session once this chunk is written, as a broken line would.
            self.dropping = True
            self.ioloop.call_later(0, self.cmd_channel.close)
        keep = truncate_stor.get(target_name(getattr(self.file_obj, "name", "")))
        if keep is not None:
            # A quota or a middlebox: the rest never reaches the file, yet the transfer ends well.
            chunk = chunk[:max(0, keep - before)]
        return chunk


class FaultyHandler(BaseHandler):
    dtp_handler = FaultyDTPHandler
    abstracted_fs = FaultyFS
    unicode_errors = args.unicode_errors
    refusals_left = args.refuse_stor
    # Names that are not UTF-8 are logged as the bytes that came.
    command_log = (open(args.command_log, "a", buffering=1, encoding="utf-8", errors="surrogateescape")
                   if args.command_log else None)

    def pre_process_command(self, line, cmd, arg):
        if self.command_log:
            if args.log_arguments and cmd != "PASS" and arg:
                self.command_log.write("%s %s\n" % (cmd, arg))
            else:
                self.command_log.write(cmd + "\n")
        if cmd == "LIST" and args.hide_dot_files:
            # Options before the path, as vsftpd reads them.
            self.list_hidden = arg.startswith("-a")
            if self.list_hidden:
                arg = arg[2:].lstrip()
        return super().pre_process_command(line, cmd, arg)

    def push(self, text):
        # Replies name paths: those that are not UTF-8 go back as the bytes that came.
        ftp_handlers.asynchat.async_chat.push(self, text.encode("utf8", self.unicode_errors))

    def ftp_FEAT(self, line):
        if not args.hide_feat:
            return super().ftp_FEAT(line)
        push = self.push

        def without_hidden(data):
            lines = data.split("\r\n")
            push("\r\n".join(x for x in lines if x.strip().split(" ")[0] not in args.hide_feat))

        self.push = without_hidden
        try:
            super().ftp_FEAT(line)
        finally:
            del self.push

    def ftp_MLSD(self, path):
        if args.no_mlsd:
            self.respond("500 Command not understood.")
            return
        return super().ftp_MLSD(path)

    def ftp_SIZE(self, path):
        if args.refuse_size:
            self.respond("550 Refused for the test.")
            return
        return super().ftp_SIZE(path)

    def ftp_RNFR(self, path):
        if args.refuse_rnfr:
            self.respond("550 Refused for the test.")
            return
        return super().ftp_RNFR(path)

    def ftp_RNTO(self, path):
        if args.refuse_rnto_from_upload and self._rnfr and self._rnfr.endswith(".upload"):
            self._rnfr = None
            self.respond("553 Will not rename an upload for the test.")
            return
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
        replies = stor_replies.get(target_name(file))
        if replies:
            reply = replies[0]
            if reply.endswith("+"):
                reply = reply[:-1]
            else:
                replies.pop(0)
            if reply != "0":
                self.respond("%s Refused for the test." % reply)
                return
        return super().ftp_STOR(file, mode)


authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
FaultyHandler.authorizer = authorizer
FaultyHandler.banner = "test server ready"
FaultyHandler.auth_failed_timeout = 0.05
if args.tls_ca:
    FaultyHandler.certfile = make_tls_files(os.path.dirname(os.path.abspath(args.tls_ca)), args.tls_ca)
    FaultyHandler.tls_control_required = True
    FaultyHandler.tls_data_required = True
server = FTPServer(("127.0.0.1", 0), FaultyHandler)
server.max_cons_per_ip = args.max_cons_per_ip
print(server.socket.getsockname()[1], flush=True)
sys.stdout.close()
server.serve_forever()
