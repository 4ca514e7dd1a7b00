#!/usr/bin/env python3
"""Memory of the real server under cookieless requests.

Makes a fresh installation in a temporary folder with the qwcms of a build
(init, register, serve on 127.0.0.1 and a free port), sends a bounded number
of cookieless GETs of one page over a few keep-alive connections, and prints
the server's resident memory before and after and how many answers carried a
session cookie. The server and the folder are gone at the end.

    scripts/session-rss.py build [--requests 100000] [--path /admin/login.asp]
"""
import argparse
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def hammer(port, path, count, cookies):
    """`count` cookieless GETs on one keep-alive connection."""
    s = socket.create_connection(("127.0.0.1", port), timeout=20)
    req = f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode()
    buf = b""
    for _ in range(count):
        s.sendall(req)
        while b"\r\n\r\n" not in buf:
            chunk = s.recv(65536)
            if not chunk:
                raise RuntimeError("server closed the connection")
            buf += chunk
        head, buf = buf.split(b"\r\n\r\n", 1)
        if b"\r\nSet-Cookie:" in head:
            cookies[0] += 1
        m = re.search(rb"\r\nContent-Length: *(\d+)", head, re.I)
        length = int(m.group(1)) if m else 0
        while len(buf) < length:
            chunk = s.recv(65536)
            if not chunk:
                raise RuntimeError("server closed the connection")
            buf += chunk
        buf = buf[length:]
    s.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--requests", type=int, default=100000)
    ap.add_argument("--connections", type=int, default=4)
    ap.add_argument("--path", default="/admin/login.asp")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    qwcms = os.path.join(build, "bin", "qwcms")
    src = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    home = tempfile.mkdtemp(prefix="qwcms-rss-")
    env = dict(os.environ, QWCMS_SOURCE_DIR=src, QWCMS_ADMIN_PASSWORD="Rss-Probe-Pw1")
    server = None
    try:
        for cmd in (["init"], ["register", "--modules", os.path.join(build, "lib")]):
            subprocess.run([qwcms, cmd[0], "--home", home] + cmd[1:], env=env, check=True,
                           stdout=subprocess.DEVNULL)
        log = open(os.path.join(home, "serve.log"), "w+")
        server = subprocess.Popen([qwcms, "serve", "--home", home, "--host", "127.0.0.1", "--port", "0"],
                                  env=env, stdout=log, stderr=subprocess.STDOUT)
        port = None
        for _ in range(200):  # the server prints its address once it listens
            time.sleep(0.05)
            m = re.search(r"http://127\.0\.0\.1:(\d+)/", open(log.name).read())
            if m:
                port = int(m.group(1))
                break
        if port is None:
            raise RuntimeError("qwcms serve did not start")
        cookies = [0]
        hammer(port, a.path, 10, cookies)  # warm up: modules loaded, pools open
        before = rss_kb(server.pid)
        per = a.requests // a.connections
        counts = [[0] for _ in range(a.connections)]
        threads = [threading.Thread(target=hammer, args=(port, a.path, per, c)) for c in counts]
        start = time.monotonic()
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        secs = time.monotonic() - start
        after = rss_kb(server.pid)
        print(f"{per * a.connections} cookieless GETs of {a.path} in {secs:.1f} s; "
              f"answers with Set-Cookie: {sum(c[0] for c in counts)}; RSS {before / 1024:.1f} MB -> {after / 1024:.1f} MB")
    finally:
        if server:
            server.terminate()
            server.wait(timeout=20)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
