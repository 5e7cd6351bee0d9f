#!/usr/bin/env python3
"""Plays the web page in headless Chromium as a player on a phone would, through the touches and
clicks the browser itself delivers, and judges each step by the screenshots: the menu is drawn,
the stage card leads to the race grid and race 1 to the race, a race won is saved into the
browser's storage in the save file's exact shape and still shows on the grid after a reload, and a
save the browser refuses is reported while the game plays on. Any script error, or an error line
of the game, fails the run.

Usage: browser_test.py --page build/web [--chromium /usr/bin/chromium] [--shots DIR]
"""

import argparse
import json
import os
import re
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]
import devtools  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

WIDTH, HEIGHT = 450, 975

# Where the screens put what a player taps, and colours that tell the screens apart, at 450 x 975.
STAGE_CARD = (225, 500)
RACE_TILE = {1: (120, 350), 2: (330, 350)}
LOCK = {2: (330, 390), 3: (120, 590)}
DRIVE_BUTTON = {'throttle': (120, 833), 'upshift': (328, 833)}
START_CARD_OK = (383, 444)  # the race waits for it on a player's first visit
CORNERS = [(10, 10), (440, 10), (225, 950)]
BACKGROUND = (15, 18, 31)
CARD = (41, 43, 56)
LOCK_GREY = (153, 153, 166)
THROTTLE_GREEN = (25, 166, 64)
UPSHIFT_ORANGE = (203, 77, 31)
OK_GREY = (64, 69, 84)
# Seconds after the launch at which a driver who never revved in the countdown taps upshift: a
# little before each gear's limiter, which wins race 1 by half a second on any seed, and still
# wins with every tap 0.3 s early or late.
SHIFTS_AFTER_LAUNCH = [2.35, 4.85, 8.6]

SAVE_AFTER_WIN = ('{"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},'
                  '{"stage_id":1,"race_id":2,"state":2},{"stage_id":1,"race_id":3,"state":1},'
                  '{"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},'
                  '{"stage_id":1,"race_id":6,"state":1}]}}')

READ_SAVE = """new Promise((resolve, reject) => {
  const open = indexedDB.open('/data');
  open.onerror = () => reject(String(open.error));
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
    const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')
                  .get('/data/userPreferences.dat');
    get.onerror = () => reject(String(get.error));
    get.onsuccess = () => {
      db.close();
      resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    };
  };
})"""

# The browser refuses every write to its storage, as a full disk or a private window may.
REFUSE_STORAGE = """IDBObjectStore.prototype.put = function () {
  throw new DOMException('the test refuses the write', 'QuotaExceededError');
};"""

FIRST_FRAME = re.compile(r'first frame drawn (\d+) ms')
FRAME_FIGURES = re.compile(r'frames per second')


class Failure(Exception):
    pass


def near(pixel, colour, tolerance=28):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page:
    """The game's page in a browser, and what its screenshots show."""

    def __init__(self, browser, url, shots):
        self.browser = browser
        self.url = url
        self.shots = shots
        self.image = None

    def open(self, query='', errors_expected=False):
        """Loads the page; the milliseconds to its first frame."""
        return self._load(lambda: self.browser.call('Page.navigate', url=self.url + query),
                          errors_expected)

    def reload(self):
        return self._load(lambda: self.browser.call('Page.reload'), False)

    def _load(self, start, errors_expected):
        self.check_clean()
        self.browser.console.clear()  # the lines of a page before are checked already
        start()
        line = self.browser.wait_for_console(FIRST_FRAME, 60)
        if not errors_expected:
            self.check_clean()
        if not line:
            raise Failure('the page drew no frame within 60 s')
        return int(FIRST_FRAME.search(line).group(1))

    def look(self, name):
        data = self.browser.screenshot()
        if self.shots:
            with open(os.path.join(self.shots, name + '.png'), 'wb') as f:
                f.write(data)
        self.image = png.decode(data)
        return self.image

    def shows(self, point, colour):
        return near(self.image.pixel(*point), colour)

    def check_clean(self):
        if self.browser.errors:
            raise Failure('script error on the page: %s' % self.browser.errors[0])
        errors = [text for _, text in self.browser.console if text.startswith('error:')]
        if errors:
            raise Failure('the game logged an error: %s' % errors[0])

    def wait_for(self, name, test, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            self.look(name)
            if test():
                return
            self.check_clean()
            if time.monotonic() > deadline:
                raise Failure('%s within %.0f s (screenshot %s)' % (what, timeout, name))
            self.browser.pump(0.1)

    # The screens, told apart by a few pixels each.
    def drawn(self):
        colours = {self.image.pixel(x, y) for y in range(0, HEIGHT, 13) for x in range(0, WIDTH, 9)}
        return len(colours) > 8

    def menu(self):
        return (self.drawn() and all(self.shows(p, BACKGROUND) for p in CORNERS)
                and self.shows((225, 560), CARD) and not self.shows(LOCK[3], LOCK_GREY))

    def grid(self):
        return (self.drawn() and all(self.shows(p, BACKGROUND) for p in CORNERS)
                and self.shows(LOCK[3], LOCK_GREY) and self.shows((225, 560), BACKGROUND))

    def start_card(self):
        return (self.drawn() and not self.shows(CORNERS[0], BACKGROUND)
                and self.shows(START_CARD_OK, OK_GREY))

    def race(self):
        return (self.drawn() and not self.shows(CORNERS[0], BACKGROUND)
                and (self.shows(DRIVE_BUTTON['throttle'], THROTTLE_GREEN)
                     or self.shows(DRIVE_BUTTON['upshift'], UPSHIFT_ORANGE)))

    def wait_for_launch(self, timeout):
        """Watches the upshift button's place alone, a small screenshot being quick to take, so that
        the launch is seen within a frame or two."""
        x, y = DRIVE_BUTTON['upshift']
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            data = self.browser.screenshot(clip={'x': x, 'y': y, 'width': 1, 'height': 1, 'scale': 1})
            if near(png.decode(data).pixel(0, 0), UPSHIFT_ORANGE):
                return time.monotonic()
            self.check_clean()
        self.look('05-launch')
        raise Failure('the race was not launched within %.0f s (screenshot 05-launch)' % timeout)


class QuietHandler(serve.PageHandler):
    def log_message(self, *args):
        pass


def serve_page(folder):
    """The page on 127.0.0.1 at a free port, served from a thread of this process."""
    server = serve.make_server(folder, '127.0.0.1', 0, QuietHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def read_save(browser):
    return browser.evaluate(READ_SAVE)


def play_and_reload(page, figures):
    """The menu, the grid, race 1 won, the save in the browser's storage, and the grid after a
    reload."""
    figures['first frame'] = page.open('?stats')
    page.look('01-tap-to-start')
    if page.menu():
        raise Failure('the menu shows with no card asking for the first touch (01-tap-to-start)')
    page.browser.tap(WIDTH / 2, HEIGHT / 2)  # the card: sound may start from here on
    page.wait_for('02-menu', page.menu, 5, 'the menu was not drawn after the first touch')

    page.browser.tap(*STAGE_CARD)
    page.wait_for('03-grid', page.grid, 5, 'a tap on the stage card did not open the race grid')
    if not page.shows(LOCK[2], LOCK_GREY):
        raise Failure('race 2 is open on a first visit (03-grid)')

    page.browser.tap(*RACE_TILE[1])
    page.wait_for('04-start-card', page.start_card, 10,
                  'a tap on race 1 did not show the race with its hint card')
    page.browser.tap(*START_CARD_OK)
    page.wait_for('04-race', page.race, 10, 'a tap on the hint card\'s OK did not start the race')
    # No throttle in the countdown (a slow launch), then shifts in the green: enough for race 1.
    launch = page.wait_for_launch(20)
    for shift, at in enumerate(SHIFTS_AFTER_LAUNCH):
        page.browser.pump(max(0.0, launch + at - time.monotonic()))
        page.browser.tap(*DRIVE_BUTTON['upshift'])
        if shift == 1:
            page.look('06-racing')

    deadline = time.monotonic() + 30
    saved = read_save(page.browser)
    while saved != SAVE_AFTER_WIN and time.monotonic() < deadline:
        page.check_clean()
        page.browser.pump(0.5)
        saved = read_save(page.browser)
    page.look('07-results')
    if saved != SAVE_AFTER_WIN:
        raise Failure('after race 1 the browser\'s storage holds %r, not the won race\'s save %r'
                      % (saved, SAVE_AFTER_WIN))

    figures['frames'] = [text for _, text in page.browser.console if FRAME_FIGURES.search(text)]
    page.reload()
    page.browser.tap(WIDTH / 2, HEIGHT / 2)
    page.wait_for('08-menu-after-reload', page.menu, 5, 'the menu was not drawn after a reload')
    page.browser.tap(*STAGE_CARD)
    page.wait_for('09-grid-after-reload', page.grid, 5,
                  'a tap on the stage card did not open the race grid after the reload')
    if page.shows(LOCK[2], LOCK_GREY):
        raise Failure('race 2 is locked again after a reload: the won race was not kept '
                      '(09-grid-after-reload)')


def refused_save(page):
    """Storage that refuses every write: the save is reported and the game plays on."""
    page.browser.call('Page.addScriptToEvaluateOnNewDocument', source=REFUSE_STORAGE)
    page.open(errors_expected=True)
    page.browser.pump(1)
    reported = [text for _, text in page.browser.console
                if text.startswith('error: [Save System] Could not save the progress to '
                                   "'/data/userPreferences.dat' (the browser did not store it: ")
                and text.endswith('); it stays in memory')]
    if not reported:
        lines = '; '.join(text for _, text in page.browser.console)
        raise Failure('a save the browser refused was not reported (console: %s)' % lines)
    # The game's other files (the career) are refused as well, and reported the same way.
    kept_elsewhere = [text for _, text in page.browser.console
                      if text.startswith("error: could not keep '/data/")
                      and '(the browser did not store it: ' in text]
    page.browser.console = [(kind, text) for kind, text in page.browser.console
                            if text not in reported and text not in kept_elsewhere]
    page.browser.tap(WIDTH / 2, HEIGHT / 2)
    page.wait_for('10-menu-storage-refused', page.menu, 5,
                  'the menu was not drawn when the browser refused the save')
    page.browser.tap(*STAGE_CARD)
    page.wait_for('11-grid-storage-refused', page.grid, 5,
                  'the grid did not open when the browser refused the save')
    page.check_clean()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--page', required=True, help='the folder holding index.html')
    parser.add_argument('--chromium', default='/usr/bin/chromium')
    parser.add_argument('--shots', help='a folder to keep the screenshots in')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page, 'index.html')):
        print('browser test: no index.html in %r (./run web builds it)' % args.page)
        return 2
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    server = serve_page(args.page)
    url = 'http://127.0.0.1:%d/index.html' % server.server_address[1]
    figures = {}
    try:
        for scenario in (play_and_reload, refused_save):
            browser = devtools.Browser(args.chromium, WIDTH, HEIGHT)
            try:
                if scenario is play_and_reload:
                    scenario(Page(browser, url, args.shots), figures)
                else:
                    scenario(Page(browser, url, args.shots))
            finally:
                browser.close()
    except (Failure, RuntimeError, ConnectionError, OSError) as e:
        print('browser test: %s' % e)
        return 1
    finally:
        server.shutdown()
    print('browser test: menu, grid, race 1 won and kept over a reload, refused save reported')
    print('first frame drawn %d ms after the page began loading' % figures['first frame'])
    for line in figures.get('frames', []):
        print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
