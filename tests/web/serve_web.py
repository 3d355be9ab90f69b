"""tools/serve-web: a port it cannot use is one line, said before any address; the page it
serves is the folder's, gzipped for a browser that asks, and unchanged files are not sent again.
Usage: serve_web.py SOURCE_DIR SCRATCH"""

import gzip
import os
import shutil
import socket
import subprocess
import sys
import urllib.error
import urllib.request

source, scratch = sys.argv[1], sys.argv[2]
serve = os.path.join(source, "tools", "serve-web")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


shutil.rmtree(scratch, ignore_errors=True)
page = os.path.join(scratch, "page")
os.makedirs(page)
files = {"index.html": b"<!doctype html><title>Varko</title>" + b"<p>page</p>" * 500,
         "varko.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 200,
         "favicon.png": b"\x89PNG not compressed again"}
for name, data in files.items():
    with open(os.path.join(page, name), "wb") as out:
        out.write(data)

# A port it cannot use: taken, or not a port at all. One line, and never the address.
taken = socket.socket()
taken.bind(("127.0.0.1", 0))
taken.listen()
busy = str(taken.getsockname()[1])
CASES = [
    # WEB_PORT, what the line must say
    (busy, f"port {busy} on 127.0.0.1 is already in use"),
    ("80x", "WEB_PORT must be a port number from 1 to 65535, not '80x'"),
    ("70000", "WEB_PORT must be a port number from 1 to 65535, not '70000'"),
    ("", "WEB_PORT must be a port number from 1 to 65535, not ''"),
]
for port, expected in CASES:
    run = subprocess.run([serve, page], env=dict(os.environ, WEB_PORT=port),
                         capture_output=True, text=True, timeout=30)
    lines = run.stdout.splitlines() + run.stderr.splitlines()
    if run.returncode == 0 or len(lines) != 1 or expected not in lines[0]:
        fail(f"WEB_PORT={port!r}: exit {run.returncode}, said {lines!r}, "
             f"not one line with {expected!r}")
taken.close()



def fetch(port, path, **headers):
    request = urllib.request.Request(f"http://127.0.0.1:{port}/{path}", headers=headers)
    try:
        with urllib.request.urlopen(request, timeout=20) as reply:
            return reply.status, reply.headers, reply.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, b""


# A port it can use: the address first, then the page, compressed where that helps.
port = free_port()
server = subprocess.Popen([serve, page], env=dict(os.environ, WEB_PORT=str(port)),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
try:
    line = server.stdout.readline()
    if f"http://127.0.0.1:{port}/" not in line:
        fail(f"serve-web said {line!r}, not its address")
    SERVED = [
        # path, the browser accepts gzip, the file, sent gzipped
        ("", True, "index.html", True),
        ("varko.wasm", True, "varko.wasm", True),
        ("varko.wasm", False, "varko.wasm", False),
        ("favicon.png", True, "favicon.png", False),
    ]
    for path, accepts, name, packed in SERVED:
        headers = {"Accept-Encoding": "gzip"} if accepts else {"Accept-Encoding": "identity"}
        status, reply, body = fetch(port, path, **headers)
        sent_packed = reply.get("Content-Encoding") == "gzip"
        if sent_packed:
            body = gzip.decompress(body)
        if status != 200 or body != files[name] or sent_packed != packed:
            fail(f"/{path} (gzip accepted: {accepts}): {status}, gzipped {sent_packed}, "
                 f"{'its' if body == files[name] else 'not its'} file")
        if name == "varko.wasm" and reply.get("Content-Type") != "application/wasm":
            fail(f"varko.wasm is sent as {reply.get('Content-Type')}")
        # The browser's copy is still good: the file is not sent again.
        again, _, body = fetch(port, path, **headers,
                               **{"If-Modified-Since": reply["Last-Modified"]})
        if again != 304 or body:
            fail(f"/{path} unchanged since {reply['Last-Modified']}: {again}, "
                 f"{len(body)} bytes sent again")
finally:
    server.kill()
    server.wait()
print("serve-web: ok")
