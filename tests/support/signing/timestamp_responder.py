#!/usr/bin/env python3
"""A local RFC 3161 time-stamp server for the signing test: every POST of a
time-stamp query is answered by `openssl ts -reply` with the given
configuration. Prints the port it listens on, then serves until killed.
    timestamp_responder.py <openssl ts config> <work folder>"""
import http.server
import os
import subprocess
import sys

config, work = sys.argv[1], sys.argv[2]


class Responder(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = os.path.join(work, "query.tsq")
        reply = os.path.join(work, "reply.tsr")
        with open(query, "wb") as out:
            out.write(self.rfile.read(int(self.headers.get("Content-Length", "0"))))
        made = subprocess.run(["openssl", "ts", "-reply", "-config", config, "-queryfile", query, "-out", reply],
                              cwd=work, capture_output=True)
        if made.returncode != 0:
            sys.stderr.write(made.stderr.decode(errors="replace"))
            self.send_error(500)
            return
        with open(reply, "rb") as answer:
            body = answer.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Responder)
print(server.server_address[1], flush=True)
server.serve_forever()
