"""Helpers for the browser tests: the page served on 127.0.0.1, Debian's Chromium driven
headless through its DevTools protocol (selenium), the desktop program in an X server of its
own for reference pixels, and screenshots read as plain RGB."""

import contextlib
import functools
import http.server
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


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def require(*programs):
    for program in programs:
        if shutil.which(program) is None:
            print(f"skipped: {program} is not installed")
            sys.exit(SKIP)
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("skipped: python3-selenium is not installed")
        sys.exit(SKIP)


def wait_until(what, condition, timeout=20.0, interval=0.05):
    """Polls condition() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(interval)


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

@contextlib.contextmanager
def served(folder):
    """Serves folder on 127.0.0.1 at a free port; yields the page's address."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_port}/"
    finally:
        server.shutdown()
        server.server_close()


CHROMIUM_FLAGS = [
    "--headless", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--window-size=800,700",
    "--autoplay-policy=no-user-gesture-required",
]


@contextlib.contextmanager
def chromium(scratch, scale=None):
    """Headless Chromium with a fresh profile in scratch; yields the selenium driver."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    flags = list(CHROMIUM_FLAGS)
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
    if scale is not None:
        flags.append(f"--force-device-scale-factor={scale}")
    profile = tempfile.mkdtemp(prefix="profile-", dir=scratch)
    flags.append("--user-data-dir=" + profile)
    for flag in flags:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(shutil.which("chromedriver"), log_output=os.path.join(scratch, "driver.log")) \
        if "log_output" in Service.__init__.__code__.co_varnames else \
        Service(shutil.which("chromedriver"), log_path=os.path.join(scratch, "driver.log"))
    driver = webdriver.Chrome(service=service, options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def emulate_screen(driver, width, height, ratio, touch=False):
    """From now on the page's viewport is width x height CSS pixels at device pixel ratio
    `ratio`, as a browser zoom or a phone's screen makes it (after load too); with touch, the
    screen is a phone's touch screen."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})


def zoom(driver, factor):
    """The browser's zoom at factor (1.25 for 125 %), as Ctrl+plus sets it: the same window
    holds fewer CSS pixels, each of more device pixels."""
    if not hasattr(driver, "varko_unzoomed"):  # the viewport at 100 %
        driver.varko_unzoomed = viewport(driver)
    base = driver.varko_unzoomed
    emulate_screen(driver, round(base[0] / factor), round(base[1] / factor), factor)


def viewport(driver):
    """The page's viewport in CSS pixels."""
    return tuple(driver.execute_script(
        "return [document.documentElement.clientWidth, document.documentElement.clientHeight]"))


class Page:
    """The game's page in the browser: its canvas in CSS pixels, screenshots, input. The game
    stands at origin (device pixels), drawn at `fit` of its size (less than 1 where the page
    is smaller than the game)."""

    def __init__(self, driver, address, fit=1):
        self.driver = driver
        self.console = []
        self.fit = fit
        driver.get(address)
        self.canvas = driver.find_element("id", "screen")
        wait_until("the game's canvas", lambda: self.canvas.is_displayed(), timeout=30)
        self.scale = driver.execute_script("return window.devicePixelRatio")
        # The game stands somewhere on the page; its full blue gauge says where, once drawn.
        self.origin = wait_until("the first frame with the panel", self._find_game, timeout=30)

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
        self.console += self.driver.get_log("browser")
        return self.console

    def full_screenshot(self):
        return read_png(self.driver.get_screenshot_as_png())

    def screen(self, native_scale=False):
        """The canvas's pixels; at an integral scale, brought back to CSS pixels unless asked."""
        shot = self.full_screenshot()
        s = self.scale
        picture = shot.crop(*self.origin, round(GAME[0] * s), round(GAME[1] * s))
        if native_scale or s == 1:
            return picture
        assert s == int(s), "only integral scales can be brought back to CSS pixels"
        return picture.scaled_down(int(s))

    def _pointer_to(self, x, y):
        """Actions that bring the pointer to the game's point (x, y), in CSS pixels."""
        from selenium.webdriver.common.action_chains import ActionChains
        actions = ActionChains(self.driver)
        actions.w3c_actions.pointer_action.move_to_location(*self._css(x, y))
        return actions

    def _css(self, x, y):
        """The page's CSS pixel that shows the game's point (x, y)."""
        return (round(self.origin[0] / self.scale + self.fit * x),
                round(self.origin[1] / self.scale + self.fit * y))

    def tap(self, x, y):
        """A finger's tap at the game's point (x, y), on a touch screen."""
        from selenium.webdriver.common.actions import interaction
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput
        actions = ActionBuilder(self.driver,
                                mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to_location(*self._css(x, y))
        actions.pointer_action.pointer_down().pause(0.05).pointer_up()
        actions.perform()

    def click(self, x, y):
        """A press and release at the game's point (x, y), through DevTools input."""
        actions = self._pointer_to(x, y)
        actions.w3c_actions.pointer_action.click()
        actions.perform()

    def move(self, x, y):
        self._pointer_to(x, y).perform()

    def key(self, keys):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(keys).perform()

    def alt(self, key):
        """The access key Alt+key."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(key).key_up(Keys.ALT).perform()

    def cursor(self):
        return self.driver.execute_script("return getComputedStyle(arguments[0]).cursor",
                                          self.canvas)

    def ended_text(self):
        return self.driver.execute_script(
            "const s = document.getElementById('status');"
            "return document.body.dataset.state === 'ended' && !s.hidden ? s.textContent : ''")


# --- the desktop program, for reference pixels ------------------------------------------------

class Desktop:
    """The desktop program in an Xvfb of its own, without a window manager."""

    def __init__(self, program, scratch, scale=1):
        """scale: the display scale the program draws at (QT_SCALE_FACTOR)."""
        self.scratch = scratch
        display_file = os.path.join(scratch, "display")
        screen = f"{round(1024 * scale)}x{round(768 * scale)}x24"
        with open(display_file, "w") as out:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", screen,
                 "-nolisten", "tcp", "-noreset"], pass_fds=(out.fileno(),),
                stderr=subprocess.DEVNULL)
        wait_until("Xvfb", lambda: open(display_file).read().strip(), timeout=10)
        self.env = dict(os.environ, DISPLAY=":" + open(display_file).read().strip(),
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.app = subprocess.Popen([program], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.window = self.wait_window("Varko")

    def close(self):
        for process in (self.app, self.xvfb):
            if process.poll() is None:
                process.kill()
                process.wait()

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


def find_box(shot, width):
    """The top left corner of the content of a box drawn by Qt on the page (under its title bar
    and frame) whose title bar is width wide, or None."""
    run = TITLE_BAR * width
    for y in range(shot.height):
        line = shot.rgb[3 * y * shot.width:3 * (y + 1) * shot.width]
        x = line.find(run)
        while x >= 0 and x % 3:
            x = line.find(run, x + 1)
        if x < 0:
            continue
        x //= 3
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
    parser.add_argument("scenario")
    args = parser.parse_args()
    require("chromium", "chromedriver", "Xvfb", "xdotool", "import", "xwininfo")
    if not os.path.isfile(os.path.join(args.page, "index.html")):
        fail(f"no web page in {args.page}: make web builds it")
    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(args.scratch)
    return args
