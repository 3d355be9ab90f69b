"""Helpers for the browser tests: the page served on 127.0.0.1; a headless browser behind one
interface (Chromium through chromedriver and its DevTools protocol, Firefox ESR through its own
WebDriver BiDi socket), so that every scenario runs in both; the desktop program in an X server
of its own for reference pixels; and screenshots read as plain RGB."""

import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SKIP = 77
GAME = (448, 402)  # the game window, in CSS pixels
GAUGE = (8, 376, 105)  # where the full gauge starts in it, and its width


def button_regions():
    """Each of the game window's buttons by its caption, as (x, y, width, height), from the one
    list of them that every test and benchmark finds them in (tests/support)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                        "buttons.txt")
    with open(path) as listed:
        rows = [line.split() for line in listed if line.strip() and not line.startswith("#")]
    return {caption: tuple(map(int, region)) for caption, *region in rows}


BUTTON_REGIONS = button_regions()
# The centre of each, where a test clicks it.
BUTTONS = {caption: (x + width // 2, y + height // 2)
           for caption, (x, y, width, height) in BUTTON_REGIONS.items()}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def skip(reason):
    """Skips the test with one line that says why; where the test lab is meant to be installed
    and working (VARKO_TEST_LAB=1, as make test sets), that is a failure instead."""
    if os.environ.get("VARKO_TEST_LAB"):
        fail(reason + ", yet the test lab should work here")
    print("skipped: " + reason)
    sys.exit(SKIP)


def require(*programs, modules=()):
    for program in programs:
        if shutil.which(program) is None:
            skip(f"{program} is not installed")
    for module, package in modules:
        try:
            __import__(module)
        except ImportError:
            skip(f"{package} is not installed")


# What each browser needs: its programs, and the Python module that drives it.
BROWSER_NEEDS = {
    "chromium": (("chromium", "chromedriver"), (("selenium", "python3-selenium"),)),
    "firefox": (("firefox-esr", "Xvfb"), (("websocket", "python3-websocket"),)),
}


def poll(condition, timeout=20.0, interval=0.05):
    """Polls condition() until it returns something true, and returns that; None once timeout
    seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(interval)


def wait_until(what, condition, timeout=20.0, interval=0.05, seen=None):
    """Polls condition() until it returns something true, and returns that; fails once timeout
    seconds have passed, saying what was awaited and, when given, what seen() tells of the last
    look."""
    value = poll(condition, timeout, interval)
    if not value:
        last = seen() if seen is not None else None
        fail(f"timed out waiting for {what} ({timeout:g} s)" +
             (f"; last seen: {last}" if last else ""))
    return value


# --- pictures ---------------------------------------------------------------------------------

class Image:
    """8-bit RGB pixels, row by row."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[3 * ((y + r) * self.width + x):3 * ((y + r) * self.width + x + width)]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def scaled_down(self, factor):
        """Every factor-th pixel: a picture drawn sharp at an integral scale, back at scale 1."""
        rows = []
        for y in range(0, self.height, factor):
            row = self.rgb[3 * y * self.width:3 * (y + 1) * self.width]
            rows.append(b"".join(row[3 * x:3 * x + 3] for x in range(0, self.width, factor)))
        return Image(self.width // factor, self.height // factor, b"".join(rows))

    def colours(self):
        return {self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3)}

    def differing(self, other):
        """How many pixels differ from another picture of the same size."""
        assert (self.width, self.height) == (other.width, other.height)
        return sum(1 for i in range(0, len(self.rgb), 3)
                   if self.rgb[i:i + 3] != other.rgb[i:i + 3])

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[3 * y * self.width:3 * (y + 1) * self.width]
                       for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" +
                      chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
                      chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def read_png(data):
    """Decodes an 8-bit, non-interlaced PNG (grey, RGB, palette or with alpha) to RGB."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0, "only 8-bit, non-interlaced PNG"
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    out = bytearray()
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if colour == 3:
                out += palette[3 * px[0]:3 * px[0] + 3]
            elif colour in (0, 4):
                out += bytes([px[0]] * 3)
            else:
                out += px[:3]
    return Image(width, height, out)




# --- the page ---------------------------------------------------------------------------------

class Server:
    """The page's folder served on 127.0.0.1 at a free port, until stop(). With slow set, files
    go out in small pieces with a pause after each, as over a slow network. With uncached set,
    the browser may keep no copy of its own: whatever it shows offline, its page kept."""

    def __init__(self, folder, slow=False, port=0, uncached=False):
        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def end_headers(self):
                if uncached:
                    self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def copyfile(self, source, destination):
                if not slow:
                    return super().copyfile(source, destination)
                while True:
                    piece = source.read(512 * 1024)
                    if not piece:
                        return
                    destination.write(piece)
                    destination.flush()
                    time.sleep(0.2)
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", port), functools.partial(Handler, directory=folder))
        self.address = f"http://127.0.0.1:{self.server.server_port}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        """Closes the port: the page's address no longer answers, as when a player is offline."""
        if self.thread is not None:
            self.server.shutdown()
            self.server.server_close()
            self.thread = None


@contextlib.contextmanager
def served(folder, slow=False):
    """Serves folder on 127.0.0.1 at a free port; yields the Server, address in .address."""
    server = Server(folder, slow)
    try:
        yield server
    finally:
        server.stop()


@contextlib.contextmanager
def xvfb(scratch, name="display", scale=1):
    """An X server of its own, its screen large enough for a program drawn at scale; yields its
    DISPLAY."""
    display_file = os.path.join(scratch, name)
    screen = f"{round(1024 * scale)}x{round(768 * scale)}x24"
    with open(display_file, "w") as out:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", screen,
             "-nolisten", "tcp", "-noreset"], pass_fds=(out.fileno(),), stderr=subprocess.DEVNULL)
    try:
        yield ":" + wait_until("Xvfb", lambda: open(display_file).read().strip(), timeout=10)
    finally:
        server.kill()
        server.wait()


BROWSERS = ("chromium", "firefox")
VIEWPORT = (800, 700)  # CSS pixels, in both browsers

CHROMIUM_FLAGS = [
    "--headless", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", f"--window-size={VIEWPORT[0]},{VIEWPORT[1]}",
    "--autoplay-policy=no-user-gesture-required",
]

# What a test sends the browsers as W3C actions: Enter, and Alt for the access keys.
ENTER, ALT = "\ue007", "\ue00a"


class Chromium:
    """Debian's Chromium, headless, through chromedriver (selenium) and its DevTools protocol."""

    name = "chromium"

    def __init__(self, scratch, scale=None, webgl=True):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        flags = list(CHROMIUM_FLAGS)
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        if scale is not None:
            flags.append(f"--force-device-scale-factor={scale}")
        if not webgl:
            flags += ["--disable-webgl", "--disable-3d-apis"]
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=scratch)
        flags.append("--user-data-dir=" + self.profile)
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        log = os.path.join(scratch, "driver.log")
        service = Service(shutil.which("chromedriver"), log_output=log) \
            if "log_output" in Service.__init__.__code__.co_varnames else \
            Service(shutil.which("chromedriver"), log_path=log)
        from selenium.common.exceptions import WebDriverException
        try:
            self.driver = webdriver.Chrome(service=service, options=options)
        except WebDriverException as error:
            # This machine's limit, not the page's (no usable sandbox, say): in Chromium's own
            # words, which the driver does not pass on, rather than the driver's traceback.
            shutil.rmtree(self.profile, ignore_errors=True)
            skip("Chromium cannot start here: " + chromium_failure(flags, error))

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, address):
        self.driver.get(address)

    def reload(self):
        self.driver.refresh()

    def script(self, body, *args):
        """Runs body as a function of arguments; a promise it returns is awaited."""
        return self.driver.execute_script(body, *args)

    def preload(self, source):
        """Runs source in every document this browser opens from now on, before its scripts."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def screenshot_png(self):
        return self.driver.get_screenshot_as_png()

    def perform(self, actions):
        """W3C input actions, as DevTools input."""
        self.driver.execute("actions", {"actions": actions})

    def faults(self):
        """The console's errors and warnings since the last call."""
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] in ("SEVERE", "WARNING")]

    def installability_errors(self):
        """What keeps Chromium from installing the page as an app: none once it can."""
        return self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})[
            "installabilityErrors"]

    def set_viewport(self, width, height, scale=1):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})


FIREFOX_PREFS = {
    "media.autoplay.default": 0,  # the hit's tone may sound before any click, as in Chromium
    "browser.shell.checkDefaultBrowser": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.normandy.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
}


class Firefox:
    """Debian's Firefox ESR, headless, through its own WebDriver BiDi socket. Its WebGL needs an
    X display even when headless, so it gets an X server of its own."""

    name = "firefox"

    def __init__(self, scratch, scale=None, webgl=True):
        import websocket
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=scratch)
        prefs = dict(FIREFOX_PREFS)
        if scale is not None:
            prefs["layout.css.devPixelsPerPx"] = str(scale)
        if not webgl:
            prefs["webgl.disabled"] = True
        with open(os.path.join(self.profile, "user.js"), "w") as out:
            for key, value in prefs.items():
                out.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        self.display = xvfb(scratch, "firefox-display")
        env = dict(os.environ, DISPLAY=self.display.__enter__(), MOZ_HEADLESS="1")
        env.pop("WAYLAND_DISPLAY", None)
        self.log = open(os.path.join(scratch, "firefox.log"), "w")
        self.process = subprocess.Popen(
            [shutil.which("firefox-esr"), "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port", "0", "about:blank"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        server_file = os.path.join(self.profile, "WebDriverBiDiServer.json")

        def port():
            if self.process.poll() is not None:
                self.log.flush()
                with open(self.log.name) as said:
                    words = [line.strip() for line in said if line.strip()]
                skip("Firefox cannot start here: " +
                     (words[-1] if words else f"it ended with status {self.process.returncode}"))
            try:
                with open(server_file) as f:
                    return json.load(f)["ws_port"]
            except (OSError, ValueError, KeyError):
                return None
        self.socket = websocket.create_connection(
            f"ws://127.0.0.1:{wait_until('Firefox', port, timeout=60)}/session",
            suppress_origin=True)
        self.lock = threading.Condition()
        self.replies, self.entries, self.last_id = {}, [], 0
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
        self.call("session.subscribe", events=["log.entryAdded"])
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.set_viewport(*VIEWPORT)

    def _read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except Exception:  # the socket closed: the browser ended
                with self.lock:
                    self.replies[None] = True
                    self.lock.notify_all()
                return
            with self.lock:
                if "id" in message:
                    self.replies[message["id"]] = message
                elif message.get("method") == "log.entryAdded":
                    self.entries.append(message["params"])
                self.lock.notify_all()

    def call(self, method, **params):
        with self.lock:
            self.last_id += 1
            number = self.last_id
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        with self.lock:
            if not self.lock.wait_for(lambda: number in self.replies or None in self.replies,
                                      timeout=60):
                fail(f"Firefox did not answer {method} in a minute")
            if number not in self.replies:
                fail(f"Firefox ended during {method}")
            reply = self.replies.pop(number)
        if reply.get("type") == "error":
            raise RuntimeError(f"{method}: {reply.get('error')}: {reply.get('message')}")
        return reply["result"]

    def close(self):
        try:
            self.call("session.end")
        except (RuntimeError, SystemExit, Exception):
            pass
        self.socket.close()
        self.process.kill()
        self.process.wait()
        self.log.close()
        self.display.__exit__(None, None, None)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _load(self, method, **params):
        try:
            self.call(method, context=self.context, wait="complete", **params)
        except RuntimeError as error:  # Chromium shows its error page; Firefox says why
            fail(f"the browser could not load the page: {error}")

    def open(self, address):
        self._load("browsingContext.navigate", url=address)

    def reload(self):
        self._load("browsingContext.reload")

    @staticmethod
    def _local(value):
        if value is None:
            return {"type": "null"}
        if isinstance(value, bool):
            return {"type": "boolean", "value": value}
        if isinstance(value, (int, float)):
            return {"type": "number", "value": value}
        if isinstance(value, str):
            return {"type": "string", "value": value}
        raise TypeError(f"no script argument for {value!r}")

    def _remote(self, value):
        kind = value["type"]
        if kind in ("undefined", "null"):
            return None
        if kind in ("string", "number", "boolean"):
            return value["value"]
        if kind == "array":
            return [self._remote(item) for item in value["value"]]
        if kind == "object":
            return {key: self._remote(item) for key, item in value["value"]}
        return kind  # a node, a function ...: what it is, as a test only checks it is there

    def script(self, body, *args):
        """Runs body as a function of arguments; a promise it returns is awaited."""
        result = self.call("script.callFunction", functionDeclaration=f"function() {{ {body} }}",
                           arguments=[self._local(a) for a in args], awaitPromise=True,
                           target={"context": self.context}, resultOwnership="none")
        if result["type"] == "exception":
            raise RuntimeError("script: " + result["exceptionDetails"]["text"])
        return self._remote(result["result"])

    def preload(self, source):
        """Runs source in every document this browser opens from now on, before its scripts."""
        self.call("script.addPreloadScript", functionDeclaration=f"() => {{ {source} }}")

    def screenshot_png(self):
        return base64.b64decode(
            self.call("browsingContext.captureScreenshot", context=self.context)["data"])

    def perform(self, actions):
        self.call("input.performActions", context=self.context, actions=actions)

    def faults(self):
        """The console's errors and warnings since the last call, and the page's uncaught
        errors (the engine's own warnings about the page, as for WebGL calls, are no fault)."""
        with self.lock:
            entries, self.entries = self.entries, []
        return [entry.get("text") or "" for entry in entries
                if entry["level"] == "error" or (entry["level"] == "warn" and
                                                 entry.get("type") == "console")]

    def installability_errors(self):
        """Firefox installs no page as an app on the desktop: nothing to check."""
        return []

    def set_viewport(self, width, height, scale=None):
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=scale)


def chromium_failure(flags, error):
    """Why Chromium does not start with these flags: its last complaint on its own, without
    the source position, or else the driver's first line."""
    try:
        run = subprocess.run([shutil.which("chromium"), *flags, "--dump-dom", "about:blank"],
                             capture_output=True, text=True, timeout=60)
        lines = [line for line in run.stderr.splitlines() if line.strip()]
    except (OSError, subprocess.TimeoutExpired) as problem:
        lines = [str(problem)]
    fatal = [line for line in lines if ":FATAL:" in line or ":ERROR:" in line] or lines
    if fatal:
        return fatal[-1].split("] ", 1)[-1].strip()
    words = (error.msg or str(error)).strip().splitlines()
    return words[0] if words else type(error).__name__


@contextlib.contextmanager
def browser(name, scratch, scale=None, webgl=True):
    """A headless browser of the kind named with a fresh profile in scratch, at a device pixel
    ratio of scale (the browser's own unless given), with or without WebGL."""
    started = {"chromium": Chromium, "firefox": Firefox}[name](scratch, scale, webgl)
    try:
        yield started
    finally:
        started.close()


def pointer(kind, x, y, press=True):
    """The W3C actions of a pointer of kind (mouse, touch) moving to (x, y), then a press and a
    release there if press."""
    steps = [{"type": "pointerMove", "x": x, "y": y, "duration": 0}]
    if press:
        steps += [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
    return [{"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
             "actions": steps}]


def keys(*presses):
    """The W3C actions of pressing keys one after another; a tuple is a chord."""
    steps = []
    for press in presses:
        chord = press if isinstance(press, tuple) else (press,)
        steps += [{"type": "keyDown", "value": k} for k in chord]
        steps += [{"type": "keyUp", "value": k} for k in reversed(chord)]
    return [{"type": "key", "id": "keyboard", "actions": steps}]


def zoom(browser, factor):
    """The browser's zoom at factor (1.25 for 125 %), as Ctrl+plus sets it: the viewport the
    page had at 100 % holds fewer CSS pixels, each of more device pixels."""
    if not hasattr(browser, "unzoomed"):
        browser.unzoomed = tuple(browser.script(
            "return [document.documentElement.clientWidth, "
            "document.documentElement.clientHeight]"))
    width, height = browser.unzoomed
    browser.set_viewport(round(width / factor), round(height / factor), factor)


class Page:
    """The game's page in a browser: its canvas in CSS pixels, screenshots, input. The game is
    drawn at `fit` of its own size: less than 1 where the page is smaller than the game."""

    def __init__(self, browser, address, wait_game=True, fit=1):
        self.browser = browser
        self.console = []
        self.fit = fit
        browser.open(address)
        if wait_game:
            self.wait_game()

    def wait_game(self):
        wait_until("the game's canvas", self.canvas_shown, timeout=30)
        self.scale = self.browser.script("return window.devicePixelRatio")
        # The game stands somewhere on the page; its full blue gauge says where, once drawn.
        self.origin = wait_until("the first frame with the panel", self._find_game, timeout=30)

    def canvas_shown(self):
        return self.browser.script(
            "const c = document.getElementById('screen'); return !!c && !c.hidden")

    def _find_game(self):
        shot = self.full_screenshot()
        s = self.scale * self.fit
        # A shrunk gauge may lose a CSS pixel to rounding.
        run = b"\0\0\xff" * int(GAUGE[2] * s - (self.scale if self.fit != 1 else 0))
        for y in range(shot.height):
            row = shot.rgb[3 * y * shot.width:3 * (y + 1) * shot.width]
            x = row.find(run)
            if x >= 0 and x % 3 == 0:
                return x // 3 - int(GAUGE[0] * s), y - int(GAUGE[1] * s)
        return None

    def logs(self):
        """Every console error and warning since the page opened."""
        self.console += self.browser.faults()
        return self.console

    def full_screenshot(self):
        return read_png(self.browser.screenshot_png())

    def screen(self, native_scale=False):
        """The canvas's pixels; at an integral scale, brought back to CSS pixels unless asked."""
        shot = self.full_screenshot()
        s = self.scale
        picture = shot.crop(*self.origin, round(GAME[0] * s), round(GAME[1] * s))
        if native_scale or s == 1:
            return picture
        assert s == int(s), "only integral scales can be brought back to CSS pixels"
        return picture.scaled_down(int(s))

    def _at(self, x, y):
        """The game's point (x, y), in the page's CSS pixels."""
        return (round(self.origin[0] / self.scale + self.fit * x),
                round(self.origin[1] / self.scale + self.fit * y))

    def click(self, x, y):
        """A press and release at the game's point (x, y), as the browser's own mouse input."""
        self.browser.perform(pointer("mouse", *self._at(x, y)))

    def tap(self, x, y):
        """A finger's touch at the game's point (x, y)."""
        self.browser.perform(pointer("touch", *self._at(x, y)))

    def move(self, x, y):
        self.browser.perform(pointer("mouse", *self._at(x, y), press=False))

    def key(self, text):
        """Types text; a newline is Enter."""
        self.browser.perform(keys(*(ENTER if c == "\n" else c for c in text)))

    def alt(self, key):
        """The access key Alt+key."""
        self.browser.perform(keys((ALT, key)))

    def cursor(self):
        return self.browser.script(
            "return getComputedStyle(document.getElementById('screen')).cursor")

    def status_text(self):
        """The page's own message, when it shows one."""
        return self.browser.script(
            "const s = document.getElementById('status'); return s.hidden ? '' : s.textContent")

    def ended_text(self):
        return self.browser.script(
            "const s = document.getElementById('status');"
            "return document.body.dataset.state === 'ended' && !s.hidden ? s.textContent : ''")


# --- the desktop program, for reference pixels ------------------------------------------------

class Desktop:
    """The desktop program in an Xvfb of its own, without a window manager."""

    def __init__(self, program, scratch, scale=1):
        """scale: the display scale the program draws at (QT_SCALE_FACTOR)."""
        self.scratch = scratch
        self.app = None
        self.display = xvfb(scratch, scale=scale)
        self.env = dict(os.environ, DISPLAY=self.display.__enter__(),
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.app = subprocess.Popen([program], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.window = self.wait_window("Varko")

    def close(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        if self.display is not None:
            self.display.__exit__(None, None, None)
            self.display = None

    def run(self, *args):
        return subprocess.run(args, env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def wait_window(self, title):
        def find():
            found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                    str(self.app.pid), "--name", f"^{title}$"], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            return found[0] if found else None
        return wait_until(f"the desktop window '{title}'", find, timeout=10)

    def grab(self, window=None):
        """The window's own pixels (under a bare X server there is no frame around them)."""
        window = window or self.window
        size = self.run("xwininfo", "-id", window)
        width = int(size.split("Width:")[1].split()[0])
        height = int(size.split("Height:")[1].split()[0])
        raw = subprocess.run(["import", "-silent", "-window", window, "-depth", "8", "rgb:-"],
                             env=self.env, check=True, capture_output=True).stdout
        return Image(width, height, raw)

    def click(self, x, y, window=None):
        info = self.run("xwininfo", "-id", window or self.window)
        left = int(info.split("Absolute upper-left X:")[1].split()[0])
        top = int(info.split("Absolute upper-left Y:")[1].split()[0])
        self.run("xdotool", "mousemove", "--sync", str(left + x), str(top + y), "click", "1")


# --- comparing the page with the desktop ------------------------------------------------------

def difference(web, native, share=0.05, strong_share=0.002):
    """What keeps two pictures of the same part from agreeing as the same toolkit draws them,
    or None: the same pixels but where text is smoothed, a little otherwise by the two font
    rasterisers."""
    if (web.width, web.height) != (native.width, native.height):
        return f"{web.width} x {web.height} where the desktop has {native.width} x {native.height}"
    total = web.width * web.height
    differing = strong = 0
    for i in range(0, len(web.rgb), 3):
        d = max(abs(web.rgb[i + k] - native.rgb[i + k]) for k in range(3))
        differing += d > 0
        strong += d > 96
    if differing > total * share or strong > max(3, total * strong_share):
        return (f"{differing} of {total} pixels differ from the desktop program's, "
                f"{strong} of them strongly")
    return None


def close_to(web, native, what):
    problem = difference(web, native)
    if problem:
        fail(f"{what}: {problem}")


def ink_box(picture, darker_than=160):
    """The bounding box (x, y, width, height) of a picture's dark pixels: its text."""
    xs, ys = [], []
    for y in range(picture.height):
        for x in range(picture.width):
            if max(picture.pixel(x, y)) < darker_than:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def text_difference(web, native, slack=3):
    """What keeps the text of web from being the desktop's text, or None: the desktop's text,
    found within a few pixels of the same place (layouts around it may differ slightly), and
    drawn as the panel's are."""
    box = ink_box(native)
    if box is None:
        return "the desktop shows no text there"
    x, y, width, height = box
    best = None
    for dy in range(-slack, slack + 1):
        for dx in range(-slack, slack + 1):
            if 0 <= x + dx and x + dx + width <= web.width and 0 <= y + dy and \
                    y + dy + height <= web.height:
                shown = web.crop(x + dx, y + dy, width, height)
                count = shown.differing(native.crop(x, y, width, height))
                if best is None or count < best[0]:
                    best = (count, shown)
    if best is None:
        return "the text does not fit"
    problem = difference(best[1], native.crop(x, y, width, height), share=1.0, strong_share=0.03)
    return problem and "its text: " + problem


TITLE_BAR = b"\x30\x8c\xc6"  # the colour of Qt's own title bars on the page


def run_start(shot, y, colour, length):
    """Where in row y of a screenshot the first run of length pixels of colour (3 bytes)
    starts, or None."""
    row = shot.rgb[3 * y * shot.width:3 * (y + 1) * shot.width]
    run = bytes(colour) * length
    x = row.find(run)
    while x >= 0 and x % 3:
        x = row.find(run, x + 1)
    return x // 3 if x >= 0 else None


def title_bar_starts(shot, length):
    """Where a run of at least length pixels of a box's title bar starts, row by row from the
    top: (x, y), the first in each row that has one."""
    for y in range(shot.height):
        x = run_start(shot, y, TITLE_BAR, length)
        if x is not None:
            yield x, y


def find_box(shot, width):
    """The top left corner of the content of a box drawn by Qt on the page (under its title bar
    and frame) whose title bar is width wide, or None."""
    for x, y in title_bar_starts(shot, width):
        if shot.pixel(x + width, y) == tuple(TITLE_BAR):
            continue  # a wider box
        # Down the bar's right part, clear of the title's text and the close button's cross.
        bottom = y
        while shot.pixel(x + width - 40, bottom + 1) == tuple(TITLE_BAR):
            bottom += 1
        return x, bottom + 3
    return None


def arguments():
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the folder make web writes")
    parser.add_argument("--desktop", required=True, help="the desktop program, for reference")
    parser.add_argument("--source", required=True, help="the project's source folder")
    parser.add_argument("--scratch", required=True, help="a folder of this test's own")
    parser.add_argument("--browser", choices=BROWSERS, default="chromium")
    parser.add_argument("scenario")
    args = parser.parse_args()
    programs, modules = BROWSER_NEEDS[args.browser]
    require(*programs, "Xvfb", "xdotool", "import", "xwininfo", modules=modules)
    if not os.path.isfile(os.path.join(args.page, "index.html")):
        fail(f"no web page in {args.page}: make web builds it")
    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(args.scratch)
    return args
