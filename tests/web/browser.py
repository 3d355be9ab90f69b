"""The game's web page in a headless browser (Chromium or Firefox ESR, --browser) against the
desktop program: one scenario a run.

  page   the page loads without a console error, titled "Varko" with the game's icon, the game
         window without a title bar of the toolkit's own; the grey 448 x 328 field and the
         panel as the desktop draws them; the game's own pointer over the field, the arrow over
         the panel
  play   Start sets the targets moving; a click fires a bullet and Shots reads 1
  boxes  Finish with no shot, About (by click, then by Space), then Exit by Alt+E: each box as
         on the desktop, in order, and after the last OK the page's ended state, with no timer
         left running
  beep   a hit sounds a tone through the browser's audio, and nothing sounds before it; the
         audio rests once the tones have played
  scale  at device pixel ratios 1.5 and 2 the pixel art keeps its colours, and at 2 every
         picture pixel is a sharp 2 x 2 block
  offline   on a sub-path, a manifest of an app with the game's icons at 192 and 512 px;
         played once, the page plays with its server stopped; a new version replaces the old
         one's cache
  messages  opened as a file, with its code missing: the page says why in words a player
         can act on, and its script does not fail; without WebGL the game plays
  loading   over a slow network the page shows the download's progress, and its colour stays
         the same when the game appears
  zoom   after Start, zooms of 125 % and 200 %: each time the whole panel is drawn again as the
         desktop program draws it at that display scale
  small  a phone upright and sideways, and 200 % zoom of a 1280 x 720 window: the whole game
         shows, shrunk to fit, and Start works by touch; upright, a tap on each of the four
         buttons and on each box's OK, up to the page's end after Exit
(boxes ends with the page's Play again, which brings the game back)
"""

import base64
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webpage as w  # noqa: E402

FIELD = (0, 0, 448, 328)
PANEL = (0, 328, 448, 74)
FOCUSED_EXIT = w.BUTTON_REGIONS["Exit"]  # the page has focus; under a bare X server no window has
SHOTS = (232, 376, 89, 17)
SCORES = (128, 376, 89, 17)
START, FINISH, ABOUT, EXIT = (w.BUTTONS[caption] for caption in ("Start", "Finish", "About", "Exit"))
EMPTY_FIELD_POINT = (224, 310)  # below the lanes: a press there fires a bullet
GREY = (128, 128, 128)
GAME_SIZE = w.GAME

# Counts the timers and frames the page asks for, so a test can see that nothing runs.
COUNT_TIMERS = """
window.varkoTimerCalls = 0;
for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
    const original = window[name].bind(window);
    window[name] = (...args) => { window.varkoTimerCalls++; return original(...args); };
}
"""


def without(picture, x, y, width, height, fill=(0, 0, 0)):
    """The picture with one rectangle painted over: a difference the test allows."""
    rgb = bytearray(picture.rgb)
    for row in range(y, y + height):
        for col in range(x, x + width):
            i = 3 * (row * picture.width + col)
            rgb[i:i + 3] = bytes(fill)
    return w.Image(picture.width, picture.height, rgb)


def no_console_errors(page):
    """Fails on console entries of the page that report a fault: errors, and warnings of the
    toolkit."""
    errors = page.logs()
    if errors:
        w.fail("the console reports: " + " | ".join(errors))


def open_page(browser, address, count_timers=False):
    if count_timers:
        browser.preload(COUNT_TIMERS)
    return w.Page(browser, address)


BUTTON_ROW = 36  # a box's bottom rows hold its OK button; the desktop's theme puts an icon on it


def box_on_page(page, native_box):
    """What keeps the page from showing the desktop's box now, or None: the same text, and an
    OK button below it. The box may be narrower by the icon that the page's button lacks."""
    shot = page.full_screenshot()
    for width in range(native_box.width, native_box.width - 41, -1):
        corner = w.find_box(shot, width)
        if corner is not None:
            break
    else:
        return "no box on the page"
    shown = shot.crop(*corner, width, native_box.height)
    button = shown.crop(width - 100, native_box.height - BUTTON_ROW, 100, BUTTON_ROW)
    if w.ink_box(button) is None:
        return "the box has no button"
    text_height = native_box.height - BUTTON_ROW
    return w.text_difference(shown.crop(0, 0, width - 100, text_height),
                             native_box.crop(0, 0, width - 100, text_height))


def wait_box(page, native_box, what):
    """Waits until the page shows the box the desktop showed."""
    problem = [None]

    def shown():
        problem[0] = box_on_page(page, native_box)
        return problem[0] is None
    w.wait_until(f"the box {what} as on the desktop", shown, timeout=15, seen=lambda: problem[0])


def wait_closed(page, native_box, what):
    w.wait_until(f"the box {what} to close",
                 lambda: w.find_box(page.full_screenshot(), native_box.width) is None)


def title_bar_on_page(shot):
    """Whether a title bar of the toolkit's own shows: a row of its colour, 40 pixels long."""
    return next(w.title_bar_starts(shot, 40), None) is not None


def scenario_page(args, address, desktop):
    native = desktop.grab()
    desktop.close()
    with w.browser(args.browser, args.scratch) as browser:
        try:
            page = open_page(browser, address)
        except SystemExit:  # no game found: say why, where a title bar pushed it aside
            if title_bar_on_page(w.read_png(browser.screenshot_png())):
                w.fail("the game window shows a title bar of the toolkit's own")
            raise
        if title_bar_on_page(page.full_screenshot()):
            w.fail("the game window shows a title bar of the toolkit's own")
        title = browser.script("return document.title")
        if title != "Varko":
            w.fail(f"the page is titled {title!r}, not 'Varko'")
        icon = browser.script(
            "const l = document.querySelector('link[rel=icon]'); return l ? l.href : ''")
        with open(os.path.join(args.source, "resources/icon/varko-32.png"), "rb") as f:
            expected_icon = f.read()
        served_icon = browser.script(
            "return fetch(arguments[0]).then(r => r.arrayBuffer())"
            ".then(b => Array.from(new Uint8Array(b)))", icon) if icon else []
        if bytes(served_icon) != expected_icon:
            w.fail("the page's icon is not the game's icon")

        screen = page.screen()
        field = screen.crop(*FIELD)
        if field.colours() != {bytes(GREY)}:
            w.fail(f"the 448 x 328 field is not all grey: {len(field.colours())} colours")
        w.close_to(without(screen, *FOCUSED_EXIT).crop(*PANEL),
                   without(native, *FOCUSED_EXIT).crop(*PANEL), "the panel")
        screen.save_png(os.path.join(args.scratch, "page.png"))

        # The pointer: the game's own picture over the field, with its tip as the hot spot.
        page.move(200, 150)
        cursor = w.wait_until("the game's pointer", lambda: "url(" in page.cursor() and page.cursor())
        match = re.search(r'url\("?data:image/png;base64,([A-Za-z0-9+/=]+)"?\) 1(?:x|dppx).*\) (\d+) (\d+)',
                          cursor)
        if not match:
            w.fail(f"the pointer over the field is not a picture with a hot spot: {cursor[:120]}")
        shown = w.read_png(base64.b64decode(match.group(1)))
        with open(os.path.join(args.source, "resources/artwork/pointer.png"), "rb") as f:
            picture = w.read_png(f.read())
        if shown.rgb != picture.rgb or (match.group(2), match.group(3)) != ("16", "0"):
            w.fail("the pointer over the field is not the game's picture with its tip at (16, 0)")
        page.move(200, 350)
        w.wait_until("the arrow over the panel", lambda: page.cursor() == "default")

        no_console_errors(page)


def scenario_play(args, address, desktop):
    zero = desktop.grab().crop(*SHOTS)
    desktop.click(*START)
    desktop.click(*EMPTY_FIELD_POINT)
    time.sleep(0.3)
    one = desktop.grab().crop(*SHOTS)
    desktop.close()
    with w.browser(args.browser, args.scratch) as browser:
        page = open_page(browser, address)
        page.click(*START)
        first = w.wait_until("targets on the field",
                             lambda: (lambda f: len(f.colours()) > 1 and f)(
                                 page.screen().crop(*FIELD)))
        w.wait_until("the targets to move",
                     lambda: page.screen().crop(*FIELD).differing(first) > 50)
        page.click(*EMPTY_FIELD_POINT)
        # The counter is read once its frame is whole: a browser may hand out a screenshot
        # taken while the canvas was being redrawn.
        seen = {}

        def shots_as_desktop():
            shots = page.screen().crop(*SHOTS)
            seen["problem"] = shots.differing(zero) > 0 and w.difference(shots, one)
            return shots.differing(zero) > 0 and not seen["problem"]
        if not w.poll(shots_as_desktop, timeout=20):
            w.fail(f"Shots after one bullet: {seen['problem'] or 'unchanged'}")
        page.screen().save_png(os.path.join(args.scratch, "play.png"))
        no_console_errors(page)


# Counts the tones the page starts through Web Audio.
COUNT_TONES = """
window.varkoTones = 0;
(() => {
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) {
        window.varkoTones++;
        window.varkoAudio = this.context;
        return start.apply(this, args);
    };
})();
"""


def scenario_beep(args, address, desktop):
    desktop.close()
    with w.browser(args.browser, args.scratch) as browser:
        browser.preload(COUNT_TONES)
        page = open_page(browser, address)
        zero = page.screen().crop(*SCORES)
        page.click(*START)
        # Volleys along the field's width until a target is hit and Scores changes.
        def scored():
            return page.screen().crop(*SCORES).differing(zero) > 0

        def volley_scored():
            tones = browser.script("return window.varkoTones")
            if scored():
                return True
            if tones:  # the frame with the new score may be on its way
                return w.wait_until(f"a hit to go with {tones} tones", scored, timeout=2)
            for x in range(20, 440, 40):
                page.click(x, EMPTY_FIELD_POINT[1])
            return False
        w.wait_until("a hit in volleys along the field", volley_scored, timeout=60, interval=0.3)
        w.wait_until("the hit's tone", lambda: browser.script("return window.varkoTones"),
                     timeout=5)
        # Between tones the audio rests: a running context costs the browser CPU all along.
        w.wait_until("the audio to rest after the tones", lambda: browser.script(
            "return window.varkoAudio.state === 'suspended'"), timeout=5)
        no_console_errors(page)


def desktop_box(desktop, title):
    box = desktop.wait_window(title)
    picture = desktop.grab(box)
    desktop.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
    return picture


def scenario_boxes(args, address, desktop):
    desktop.click(*FINISH)
    good_luck = desktop_box(desktop, "Good luck")
    desktop.click(*ABOUT)
    about = desktop_box(desktop, "About")
    desktop.click(*EXIT)
    about_again = desktop_box(desktop, "About")
    bye = desktop_box(desktop, "Bye bye")
    desktop.close()
    if about_again.rgb != about.rgb:
        w.fail("the desktop's About box differs between About and Exit")

    with w.browser(args.browser, args.scratch) as browser:
        page = open_page(browser, address, count_timers=True)
        page.click(*FINISH)
        wait_box(page, good_luck, "Good luck")
        page.key("\n")
        wait_closed(page, good_luck, "Good luck")
        page.click(*ABOUT)
        wait_box(page, about, "About")
        page.key("\n")
        wait_closed(page, about, "About")
        # The keyboard is the game's again once a box has closed: Space presses the focused
        # About once more, and after Start the access key Alt+E exits while the clock runs
        # (afterwards nothing may run any more).
        page.key(" ")
        wait_box(page, about, "About, by Space")
        page.key("\n")
        wait_closed(page, about, "About")
        page.click(*START)
        page.alt("e")
        wait_box(page, about, "About, from Exit")
        page.full_screenshot().save_png(os.path.join(args.scratch, "exit-about.png"))
        page.key("\n")
        wait_box(page, bye, "Bye bye")
        page.full_screenshot().save_png(os.path.join(args.scratch, "bye-bye.png"))
        page.key("\n")
        text = w.wait_until("the page's ended state", page.ended_text)
        if "ended" not in text:
            w.fail(f"the page says {text!r} at the end")
        if page.canvas_shown():
            w.fail("the game is still shown after it ended")
        time.sleep(0.5)
        before = browser.script("return window.varkoTimerCalls")
        time.sleep(1.5)
        after = browser.script("return window.varkoTimerCalls")
        if after != before:
            w.fail(f"the ended game still runs: {after - before} timers in 1.5 s")
        page.full_screenshot().save_png(os.path.join(args.scratch, "ended.png"))
        no_console_errors(page)
        # The page offers another game: its button, pressed as a player would, brings it back.
        again = browser.script(
            "const b = document.getElementById('again'); if (!b || b.hidden) return null;"
            "const r = b.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]")
        if again is None:
            w.fail("the ended page offers no way to play again")
        browser.perform(w.pointer("mouse", round(again[0]), round(again[1])))
        page.wait_game()
        page.click(*START)
        w.wait_until("targets in the new game",
                     lambda: len(page.screen().crop(*FIELD).colours()) > 1)


def cache_names(browser):
    """The names of the caches the page keeps, once its service worker is active."""
    return browser.script(
        "if (!navigator.serviceWorker) return 'no service worker';"
        "return navigator.serviceWorker.ready.then(() => caches.keys())")


def wait_playing(page):
    """Waits for the game on the page, then checks that it plays: Start sets targets moving."""
    page.wait_game()
    page.click(*START)
    first = w.wait_until("targets on the field", lambda: (lambda f: len(f.colours()) > 1 and f)(
        page.screen().crop(*FIELD)))
    w.wait_until("the targets to move", lambda: page.screen().crop(*FIELD).differing(first) > 50)


def icon_difference(data, icon, size):
    """What keeps the PNG data from being the game's icon drawn size pixels wide, or None."""
    shown = w.read_png(bytes(data))
    if (shown.width, shown.height) != (size, size):
        return f"{shown.width} x {shown.height}"
    step = size // icon.width
    if any(shown.pixel(x, y) != icon.pixel(x // step, y // step)
           for y in range(size) for x in range(size)):
        return "not the game's icon, enlarged by whole pixels"
    return None


def scenario_offline(args, address, desktop):
    """Installable, and played once, played without the network; a new version of the page
    replaces what the browser kept of the old one."""
    desktop.close()
    # On a sub-path of the host, as the page usually stands.
    site = os.path.join(args.scratch, "site")
    folder = os.path.join(site, "games", "varko")
    shutil.copytree(args.page, folder)
    with open(os.path.join(args.source, "resources/icon/varko-32.png"), "rb") as f:
        icon = w.read_png(f.read())
    server = w.Server(site, uncached=True)
    with w.browser(args.browser, args.scratch) as browser:
        page = open_page(browser, server.address + "games/varko/")
        manifest = browser.script(
            "const l = document.querySelector('link[rel=manifest]');"
            "return l ? fetch(l.href).then(r => r.json()) : null")
        if not manifest or manifest.get("name") != "Varko" or \
                manifest.get("display") not in ("standalone", "fullscreen", "minimal-ui"):
            w.fail(f"the page has no manifest of an app named Varko: {manifest}")
        sizes = {}
        for entry in manifest.get("icons", []):
            data = browser.script("return fetch(arguments[0]).then(r => r.arrayBuffer())"
                                  ".then(b => Array.from(new Uint8Array(b)))", entry["src"])
            sizes[entry["sizes"]] = icon_difference(data, icon, int(entry["sizes"].split("x")[0]))
        for size in ("192x192", "512x512"):  # what app lists ask for
            if size not in sizes or sizes[size]:
                w.fail(f"the manifest's {size} icon: {sizes.get(size, 'missing')}")
        problems = browser.installability_errors()
        if problems:
            w.fail(f"the browser would not install the page as an app: {problems}")

        kept = w.wait_until("the page's files kept", lambda: (lambda n: n and n)(
            cache_names(browser)))
        if not isinstance(kept, list) or len(kept) != 1:
            w.fail(f"the page keeps {kept!r}, not one cache of its files")
        port = server.server.server_port
        server.stop()
        browser.reload()
        wait_playing(page)
        page.screen().save_png(os.path.join(args.scratch, "offline.png"))
        no_console_errors(page)

        # A new build: other files, a worker with another cache. Online again, one visit
        # fetches it in the background, and the next one shows it, from the new cache alone.
        with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
            html = f.read()
        with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
            f.write(html.replace("<title>", '<meta name="build" content="new">\n<title>'))
        with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as f:
            worker = f.read()
        if kept[0] not in worker:
            w.fail(f"the service worker does not name its cache {kept[0]}")
        with open(os.path.join(folder, "service-worker.js"), "w", encoding="utf-8") as f:
            f.write(worker.replace(kept[0], "varko-newbuild"))
        server = w.Server(site, port=port, uncached=True)
        try:
            browser.reload()
            w.wait_until("the new version's cache alone",
                         lambda: cache_names(browser) == ["varko-newbuild"], timeout=30)
            browser.reload()
            if not browser.script("return !!document.querySelector('meta[name=build]')"):
                w.fail("the page shows the old version after the new one was kept")
            wait_playing(page)
        finally:
            server.stop()


# How each message is brought about: the page's address.
MESSAGE_CASES = [
    # what, opened, words the message must hold
    ("opened as a file", "file", ["web server", "make serve-web", "python3 -m http.server"]),
    ("with its code missing", "no-wasm", ["could not load", "reload"]),
]


def scenario_messages(args, address, desktop):
    """Where the game cannot start, the page says why in words a player can act on; a browser
    without WebGL is no such place, the game draws on a 2D canvas."""
    desktop.close()
    broken = os.path.join(args.scratch, "no-wasm")
    shutil.copytree(args.page, broken)
    os.remove(os.path.join(broken, "varko.wasm"))
    with w.served(broken) as server:
        places = {"file": "file://" + os.path.abspath(args.page) + "/index.html",
                  "no-wasm": server.address}
        for what, opened, words in MESSAGE_CASES:
            with w.browser(args.browser, args.scratch) as browser:
                page = w.Page(browser, places[opened], wait_game=False)
                text = w.wait_until(f"a message {what}", lambda: (
                    lambda t: t and not t.startswith("Loading") and t)(page.status_text()))
                page.full_screenshot().save_png(
                    os.path.join(args.scratch, f"message-{opened}.png"))
                missing = [word for word in words if word not in text]
                if missing or page.canvas_shown():
                    w.fail(f"{what}, the page says {text!r}: nothing of {missing}")
                faults = [entry for entry in page.logs() if "is not a function" in entry]
                if faults:
                    w.fail(f"{what}, the page's script fails: {faults}")
    with w.browser(args.browser, args.scratch, webgl=False) as browser:
        wait_playing(w.Page(browser, address, wait_game=False))


def scenario_loading(args, address, desktop):
    """Over a slow network the page shows how far the download is, and its colour stays the
    same from the first message to the game."""
    desktop.close()
    with w.served(args.page, slow=True) as server, \
            w.browser(args.browser, args.scratch) as browser:
        page = w.Page(browser, server.address, wait_game=False)
        seen, loading = [], None

        def game_shown():
            nonlocal loading
            if page.canvas_shown():
                return True
            text = page.status_text()
            if text and (not seen or seen[-1] != text):
                seen.append(text)
                if loading is None and " MB" in text:
                    loading = page.full_screenshot()
                    loading.save_png(os.path.join(args.scratch, "loading.png"))
            return False
        w.wait_until("the page to show the game", game_shown, timeout=120,
                     seen=lambda: f"it said {seen[-3:]}")
        if loading is None:
            w.fail(f"the page shows no amount while it loads: {seen}")
        amounts = [float(m.group(1)) for m in map(
            lambda t: re.search(r"([0-9.]+) of ([0-9.]+) MB", t), seen) if m]
        if len(amounts) < 3 or amounts != sorted(amounts) or amounts[0] >= amounts[-1]:
            w.fail(f"the loading message shows no growing progress: {seen}")
        page.wait_game()
        shown = page.full_screenshot()
        shown.save_png(os.path.join(args.scratch, "shown.png"))
        corners = [(0, 0), (loading.width - 1, loading.height - 1)]
        before = [loading.pixel(*c) for c in corners]
        after = [shown.pixel(*c) for c in corners]
        if before != after:
            w.fail(f"the page's background changes from {before[0]} to {after[0]} when the "
                   "game appears")
        no_console_errors(page)


def artwork_colours(source):
    colours = {bytes(GREY)}
    folder = os.path.join(source, "resources/artwork")
    for name in os.listdir(folder):
        if name.endswith(".png") and name != "pointer.png":
            with open(os.path.join(folder, name), "rb") as f:
                colours |= w.read_png(f.read()).colours()
    return colours


def scenario_scale(args, address, desktop):
    desktop.close()
    allowed = artwork_colours(args.source)
    for scale in (1.5, 2):
        with w.browser(args.browser, args.scratch, scale=scale) as browser:
            page = open_page(browser, address)
            page.click(*START)
            field = w.wait_until(f"targets at scale {scale}", lambda: (lambda f: len(
                f.colours()) > 5 and f)(page.screen(native_scale=True).crop(
                    0, 0, round(FIELD[2] * scale), round(FIELD[3] * scale))))
            field.save_png(os.path.join(args.scratch, f"field-{scale}.png"))
            foreign = field.colours() - allowed
            if foreign:
                w.fail(f"at scale {scale} the field holds {len(foreign)} colours that no "
                       "picture has: the pixel art is smoothed")
            if scale == 2:
                blocky = all(field.pixel(x, y) == field.pixel(x + 1, y) == field.pixel(x, y + 1)
                             == field.pixel(x + 1, y + 1)
                             for y in range(0, field.height, 2) for x in range(0, field.width, 2))
                if not blocky:
                    w.fail("at scale 2 the pictures are not drawn in sharp 2 x 2 blocks")
            no_console_errors(page)


# Zoom changes after Start, as Ctrl+plus makes them: the whole panel is drawn again at each,
# as the desktop program draws it at that display scale.
ZOOMS = (1.25, 2)
START_BUTTON = w.BUTTON_REGIONS["Start"]  # pressed, it has the focus on the page


def scenario_zoom(args, address, desktop):
    desktop.close()
    natives = {}
    for zoom in ZOOMS:
        scaled = w.Desktop(args.desktop, args.scratch, scale=zoom)
        try:
            natives[zoom] = scaled.grab()
        finally:
            scaled.close()
    with w.browser(args.browser, args.scratch) as browser:
        # Room for the game at every zoom, so that it is never shrunk.
        browser.set_viewport(960, 840, 1)
        page = open_page(browser, address)
        page.click(*START)
        w.wait_until("targets on the field",
                     lambda: len(page.screen().crop(*FIELD).colours()) > 1)
        for zoom in ZOOMS:
            w.zoom(browser, zoom)
            page.scale = zoom
            native = natives[zoom]
            top = round(PANEL[1] * zoom)
            problem = [None]

            def panel_as_desktop():
                page.origin = page._find_game()
                if page.origin is None:
                    problem[0] = "no full gauge on the page"
                    return False
                shot = page.full_screenshot()
                shown = shot.crop(page.origin[0], page.origin[1], native.width, native.height)
                masked = [picture for picture in (shown, native)]
                for rect in (START_BUTTON, FOCUSED_EXIT):
                    scaled_rect = [round(v * zoom) for v in rect]
                    masked = [without(picture, *scaled_rect) for picture in masked]
                panels = [picture.crop(0, top, native.width, native.height - top)
                          for picture in masked]
                shot.save_png(os.path.join(args.scratch, f"zoom-{zoom}.png"))
                # At a fractional ratio the page's and the desktop's font rasterisers place
                # glyph edges apart by a pixel here and there; a panel left at the old ratio,
                # or blank, differs in most of its pixels.
                problem[0] = w.difference(*panels) if zoom == int(zoom) else \
                    w.difference(*panels, share=0.3, strong_share=0.03)
                return problem[0] is None
            w.wait_until(f"the panel at {zoom * 100:.0f} % zoom after Start drawn as on the "
                         "desktop at that scale", panel_as_desktop, timeout=10, interval=0.2,
                         seen=lambda: problem[0])
        no_console_errors(page)


# Screens smaller than the game: the whole game shows, shrunk just enough to fit, and works
# by touch where it is shown. name, viewport in CSS pixels, device pixel ratio, whole round.
SMALL_SCREENS = (
    ("a phone held upright", 390, 844, 3, True),
    ("a phone held sideways", 844, 390, 3, False),
    ("200 % zoom of a 1280 x 720 window", 640, 360, 2, False),
)
TITLE_BAR = tuple(w.TITLE_BAR)
BOX_BACKGROUND = (239, 239, 239)


def field_on_page(shot):
    """The bounding box (x, y, width, height) of the grey field in a screenshot taken before
    Start, or None: the first rows that hold grey, one after the other."""
    run = bytes(GREY) * 20
    rows = []
    for y in range(shot.height):
        first = w.run_start(shot, y, GREY, 20)
        if first is not None:
            row = shot.rgb[3 * y * shot.width:3 * (y + 1) * shot.width]
            last = row.rfind(run)
            while last % 3:
                last = row.rfind(run, 0, last + len(run) - 1)
            rows.append((y, first, (last + len(run)) // 3))
        elif rows:
            break  # below the field: the panel's frame lines are of the same grey
    if not rows:
        return None
    left, right = min(r[1] for r in rows), max(r[2] for r in rows)
    return left, rows[0][0], right - left, rows[-1][0] - rows[0][0] + 1


def open_box(shot):
    """The content of the box on the page (x, y, width, height in device pixels), or None:
    under its title bar, down to its frame."""
    for x, y in w.title_bar_starts(shot, 60):
        left, right = x, x
        while right < shot.width and shot.pixel(right, y) == TITLE_BAR:
            right += 1
        top = y
        while shot.pixel(right - 2, top) == TITLE_BAR:
            top += 1
        while shot.pixel(left + 1, top) != BOX_BACKGROUND:
            top += 1
        bottom = top
        while bottom + 1 < shot.height and shot.pixel(left + 1, bottom + 1) == BOX_BACKGROUND:
            bottom += 1
        return left, top, right - left, bottom - top + 1
    return None


def tap_box_ok(page, box):
    """Taps the box's one button, in its bottom right corner, and waits for the box to go
    (another may take its place)."""
    left, top, width, height = box
    s = page.scale
    x, y = (left + width - 50 * s) / s, (top + height - 22 * s) / s
    fit, origin = page.fit, page.origin
    page.fit, page.origin = 1, (0, 0)  # a box stands at its own size wherever it is
    try:
        page.tap(x, y)
    finally:
        page.fit, page.origin = fit, origin
    w.wait_until("the box to close after a tap on OK",
                 lambda: open_box(page.full_screenshot()) != box)


def wait_open_box(page, what):
    return w.wait_until(f"the box {what}", lambda: open_box(page.full_screenshot()), timeout=15)


def scenario_small(args, address, desktop):
    desktop.close()
    for name, width, height, ratio, whole_round in SMALL_SCREENS:
        with w.browser(args.browser, args.scratch) as browser:
            browser.set_viewport(width, height, ratio)
            fit = min(1, width / GAME_SIZE[0], height / GAME_SIZE[1])
            page = w.Page(browser, address, fit=fit)
            shot = page.full_screenshot()
            shot.save_png(os.path.join(args.scratch, f"small-{width}x{height}.png"))
            field = field_on_page(shot)
            if field is None:
                w.fail(f"on {name} no field shows")
            x, y, shown_width, shown_height = field
            expected = (FIELD[2] * fit * ratio, FIELD[3] * fit * ratio)
            if abs(shown_width - expected[0]) > 2 * ratio or \
                    abs(shown_height - expected[1]) > 2 * ratio:
                w.fail(f"on {name} the field shows {shown_width} x {shown_height} device pixels, "
                       f"not {expected[0]:.0f} x {expected[1]:.0f}: the game is not whole")
            if y + GAME_SIZE[1] * fit * ratio > shot.height + ratio:
                w.fail(f"on {name} the panel is cut off below the field")
            page.origin, page.fit = (x, y), shown_width / ratio / FIELD[2]

            page.tap(*START)
            w.wait_until(f"targets on the field after a tap on Start, on {name}",
                         lambda: len(page.full_screenshot().crop(*field).colours()) > 1)
            if not whole_round:
                continue
            page.tap(*FINISH)
            tap_box_ok(page, wait_open_box(page, "Good luck, after a tap on Finish"))
            page.tap(*ABOUT)
            about = wait_open_box(page, "About, after a tap on About")
            page.full_screenshot().save_png(os.path.join(args.scratch, "small-about.png"))
            tap_box_ok(page, about)
            page.tap(*EXIT)
            first = wait_open_box(page, "About, after a tap on Exit")
            if first[2:] != about[2:]:
                w.fail(f"after a tap on Exit the first box is {first[2]} x {first[3]}, not the "
                       f"About box of {about[2]} x {about[3]}")
            tap_box_ok(page, first)
            bye = wait_open_box(page, "Bye bye")
            if bye[2:] == about[2:]:
                w.fail("after the About box of Exit, the About box shows again, not Bye bye")
            tap_box_ok(page, bye)
            text = w.wait_until("the page's ended state", page.ended_text)
            if "ended" not in text:
                w.fail(f"the page says {text!r} at the end")
            no_console_errors(page)


def main():
    args = w.arguments()
    scenarios = {"page": scenario_page, "play": scenario_play, "boxes": scenario_boxes,
                 "beep": scenario_beep, "scale": scenario_scale,
                 "offline": scenario_offline, "messages": scenario_messages,
                 "loading": scenario_loading, "zoom": scenario_zoom, "small": scenario_small}
    with w.served(args.page) as server:
        args.server = server
        desktop = w.Desktop(args.desktop, args.scratch)
        try:
            scenarios[args.scenario](args, server.address, desktop)
        finally:
            desktop.close()
    print(f"web {args.scenario} in {args.browser}: ok")


if __name__ == "__main__":
    main()
