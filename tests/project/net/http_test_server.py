#!/usr/bin/python3
# A static web server on 127.0.0.1 serving one folder, as a web host serves a site: a folder
# address answers with its default page (index.html, then index.htm). Prints its port on the
# first line of its output once it listens.
import functools
import http.server
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
server.serve_forever()
