#!/usr/bin/env python3
"""The program against a local server that answers as a hostile one would.

Each case starts the headless program on a fresh data folder whose settings point the app list at
a server on 127.0.0.1, lets the home screen download what the server offers, and checks that the
run ends cleanly, writes nothing outside its data folder (home, working and temporary folders are
fresh too) and peaks under twice the memory of a run against a well-behaved server.

usage: run_hostile_server.py TINYVALE WORK_DIR
"""
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import threading
import zlib

VERSION_PATH = "/versionInfo/tinyvale_Android.txt"
LIST_PATH = "/Json/tinyvale_Android.json"
# Simulated seconds each run waits on the home screen: the downloads take a few frames each.
SCRIPT = "wait 8\nquit\n"
MAX_REQUESTS = 20000  # the server's loop is bounded


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, rows_compressed, colour_type=0):
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", rows_compressed) + chunk(b"IEND", b"")


def solid_png(side, grey=200):
    row = b"\x00" + bytes([grey]) * side
    return png(side, side, zlib.compress(row * side, 9))


def bomb_png(side=16384):
    """A real picture of side x side grey pixels, about 1 MB of file for a gigabyte decoded."""
    squeeze = zlib.compressobj(9)
    row = b"\x00" * (side + 1)
    parts = [squeeze.compress(row * 256) for _ in range(side // 256)]
    parts.append(squeeze.flush())
    return png(side, side, b"".join(parts))


def app_list(base, names):
    return json.dumps({"moreApps": [{"imageLink": base + "/icons/" + n, "storeLink": "https://play.google.com/x?id=" + n,
                                     "campaignParameter": "c", "appleAppId": "1"} for n in names]})


class Server:
    def __init__(self):
        self.routes = {}
        self.icon = b""
        self.requests = []
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                outer.requests.append(self.path)
                body = outer.routes.get(self.path)
                if body is None and self.path.startswith("/icons/"):
                    body = outer.icon
                if body is None:
                    self.send_response(404)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                try:
                    self.send_response(200)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the program stopped reading at its bound

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.timeout = 0.2
        self.base = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        self.stopping = False
        self.thread = threading.Thread(target=self.loop, daemon=True)
        self.thread.start()

    def loop(self):
        for _ in range(MAX_REQUESTS):
            if self.stopping:
                return
            self.httpd.handle_request()

    def stop(self):
        self.stopping = True
        self.thread.join(5)
        self.httpd.server_close()


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for n in names:
            out.add(os.path.relpath(os.path.join(folder, n), root))
    return out


def run(tinyvale, work, name, server_url):
    box = os.path.join(work, name)
    shutil.rmtree(box, ignore_errors=True)
    data = os.path.join(box, "data")
    folders = {k: os.path.join(box, k) for k in ("home", "cwd", "tmp", "config", "cache", "state")}
    for f in [data] + list(folders.values()):
        os.makedirs(f)
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"servers": {"appList": server_url}, "splash": {"skipIntro": True}}, f)
    script = os.path.join(box, "script.txt")
    with open(script, "w") as f:
        f.write(SCRIPT)
    before = files_under(box)
    env = dict(os.environ, HOME=folders["home"], TMPDIR=folders["tmp"], XDG_CONFIG_HOME=folders["config"],
               XDG_CACHE_HOME=folders["cache"], XDG_STATE_HOME=folders["state"], XDG_DATA_HOME=folders["home"])
    env.pop("MESA_SHADER_CACHE_DIR", None)
    with open(os.path.join(box, "run.log"), "wb") as log:
        child = subprocess.Popen([tinyvale, "--headless", "--size", "640x360", "--skip-splash-waits", "--data-dir", data,
                                  "--script", script], cwd=folders["cwd"], env=env, stdout=log, stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    written = files_under(box) - before - {"run.log"}
    outside = sorted(p for p in written if not p.startswith("data" + os.sep))
    with open(os.path.join(box, "run.log"), errors="replace") as f:
        text = f.read()
    peak_mb = usage.ru_maxrss / 1024.0
    return child.returncode, peak_mb, outside, text


def main():
    tinyvale, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(work, exist_ok=True)
    server = Server()
    base = server.base
    bomb = bomb_png()
    cases = [
        # name, routes, icon bytes, lines the run must log
        ("well-behaved", {VERSION_PATH: b"1", LIST_PATH: app_list(base, ["a.png", "b.png", "c.png"]).encode()},
         solid_png(256), []),
        ("declared-gigabyte-icon", {VERSION_PATH: b"2", LIST_PATH: app_list(base, ["bomb.png", "b.png"]).encode()},
         bomb, ["out of range (at most 2048 a side)"]),
        ("two-thousand-apps", {VERSION_PATH: b"3", LIST_PATH: app_list(base, ["i%d.png" % i for i in range(2000)]).encode()},
         solid_png(1024), ["the list has 2000 apps; the first 24 are taken"]),
        ("eight-megabyte-version", {VERSION_PATH: b"v" * (8 << 20), LIST_PATH: app_list(base, ["a.png"]).encode()},
         solid_png(256), ["version request failed (body larger than 256 bytes)"]),
        ("icon-named-like-the-list", {VERSION_PATH: b"4", LIST_PATH: app_list(base, ["tinyvale_Android.json", "a.png"]).encode()},
         solid_png(256), ["refused the icon name"]),
    ]
    failures = []
    normal = None
    print("case                          exit  peak MB  files outside")
    for name, routes, icon, expected in cases:
        server.routes, server.icon = routes, icon
        code, peak, outside, text = run(tinyvale, work, name, base)
        print("%-29s %4d  %7.1f  %d" % (name, code, peak, len(outside)))
        if normal is None:
            normal = peak
        if code != 0:
            failures.append("%s: exit code %d" % (name, code))
        if outside:
            failures.append("%s: wrote outside its data folder: %s" % (name, ", ".join(outside[:5])))
        if peak > 2 * normal:
            failures.append("%s: peak %.0f MB, over twice the well-behaved run's %.0f MB" % (name, peak, normal))
        for line in expected:
            if line not in text:
                failures.append("%s: the run never logged \"%s\"" % (name, line))
        if "Sanitizer" in text or "runtime error:" in text:
            failures.append("%s: a sanitizer reported trouble" % name)
    server.stop()
    for f in failures:
        print("FAILED " + f)
    print("hostile server: %d cases, %d failures" % (len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
