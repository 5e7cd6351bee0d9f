"""Headless Chromium driven through its DevTools protocol, with the standard library only: a
minimal WebSocket client (RFC 6455, text frames) and a session on one page."""

import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.parse
import urllib.request


class WebSocket:
    def __init__(self, url, timeout):
        parts = urllib.parse.urlparse(url)
        self._socket = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = ('GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n'
                   'Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n'
                   % (parts.path, parts.hostname, parts.port, key))
        self._socket.sendall(request.encode())
        response = b''
        while b'\r\n\r\n' not in response:
            chunk = self._socket.recv(4096)
            if not chunk:
                raise ConnectionError('the browser closed the DevTools connection')
            response += chunk
        head, self._buffer = response.split(b'\r\n\r\n', 1)
        if b' 101 ' not in head.split(b'\r\n', 1)[0]:
            raise ConnectionError('the browser refused the DevTools connection: %r' % head[:80])

    def send(self, text):
        payload = text.encode()
        mask = os.urandom(4)
        header = bytes([0x81])
        if len(payload) < 126:
            header += bytes([0x80 | len(payload)])
        elif len(payload) < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack('>H', len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack('>Q', len(payload))
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self._socket.sendall(header + mask + masked)

    def _read(self, n):
        while len(self._buffer) < n:
            chunk = self._socket.recv(1 << 16)
            if not chunk:
                raise ConnectionError('the browser closed the DevTools connection')
            self._buffer += chunk
        data, self._buffer = self._buffer[:n], self._buffer[n:]
        return data

    def receive(self, timeout):
        """The next whole text message, or None when none came within timeout seconds."""
        self._socket.settimeout(timeout)
        message = b''
        try:
            while True:
                first, second = self._read(2)
                length = second & 0x7F
                if length == 126:
                    length = struct.unpack('>H', self._read(2))[0]
                elif length == 127:
                    length = struct.unpack('>Q', self._read(8))[0]
                if second & 0x80:
                    self._read(4)  # a server never masks; skip it all the same
                payload = self._read(length)
                opcode = first & 0x0F
                if opcode == 0x8:
                    raise ConnectionError('the browser closed the DevTools connection')
                if opcode in (0x9, 0xA):  # ping, pong
                    continue
                message += payload
                if first & 0x80:
                    return message.decode()
        except socket.timeout:
            if message:
                raise
            return None

    def close(self):
        self._socket.close()


class Browser:
    """Headless Chromium with one page, its console lines and its script errors."""

    def __init__(self, chromium, width, height):
        self._profile = tempfile.mkdtemp(prefix='redline-browser-')
        self._process = subprocess.Popen(
            [chromium, '--headless=new', '--no-sandbox', '--use-gl=swiftshader',
             '--enable-unsafe-swiftshader', '--no-first-run', '--no-default-browser-check',
             '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
             '--autoplay-policy=user-gesture-required', '--remote-debugging-port=0',
             '--remote-debugging-address=127.0.0.1', '--user-data-dir=' + self._profile,
             '--window-size=%d,%d' % (width, height), 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.console = []  # (level, text)
        self.errors = []
        self._next_id = 0
        port = self._port()
        targets = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json/list' % port))
        page = next(t for t in targets if t['type'] == 'page')
        self._socket = WebSocket(page['webSocketDebuggerUrl'], timeout=30)
        self.call('Runtime.enable')
        self.call('Page.enable')
        self.call('Emulation.setDeviceMetricsOverride', width=width, height=height,
                  deviceScaleFactor=1, mobile=True)
        self.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)

    def _port(self):
        active = os.path.join(self._profile, 'DevToolsActivePort')
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise RuntimeError('chromium stopped with status %d' % self._process.returncode)
            try:
                with open(active) as f:
                    return int(f.readline())
            except (OSError, ValueError):
                time.sleep(0.05)
        raise RuntimeError('chromium did not open its DevTools port within 30 s')

    def _note(self, event):
        method, params = event.get('method'), event.get('params', {})
        if method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in params['args'])
            self.console.append((params['type'], text))
        elif method == 'Runtime.exceptionThrown':
            details = params['exceptionDetails']
            described = details.get('exception', {}).get('description') or details.get('text')
            self.errors.append(described)

    def pump(self, seconds):
        """Takes in the page's events for this long."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            message = self._socket.receive(left)
            if message:
                self._note(json.loads(message))

    def call(self, method, **params):
        self._next_id += 1
        wanted = self._next_id
        self._socket.send(json.dumps({'id': wanted, 'method': method, 'params': params}))
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            message = self._socket.receive(deadline - time.monotonic())
            if message is None:
                break
            reply = json.loads(message)
            if reply.get('id') == wanted:
                if 'error' in reply:
                    raise RuntimeError('%s: %s' % (method, reply['error'].get('message')))
                return reply.get('result', {})
            self._note(reply)
        raise RuntimeError('%s: no answer from the browser within 60 s' % method)

    def wait_for_console(self, pattern, timeout):
        """The first console line matching the compiled pattern, waiting up to timeout seconds;
        None when it did not come or a script error came first."""
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for _, text in self.console[seen:]:
                if pattern.search(text):
                    return text
            seen = len(self.console)
            left = deadline - time.monotonic()
            if left <= 0 or self.errors:
                return None
            self.pump(min(left, 0.1))

    def tap(self, x, y):
        """A quick finger down and up at the point, as the browser's touch events."""
        self.touch(x, y, True)
        self.touch(x, y, False)

    def touch(self, x, y, down):
        point = [{'x': x, 'y': y, 'radiusX': 1, 'radiusY': 1, 'force': 1, 'id': 0}]
        self.call('Input.dispatchTouchEvent', type='touchStart' if down else 'touchEnd',
                  touchPoints=point if down else [])

    def click(self, x, y):
        """A press and release of the left mouse button at the point."""
        for kind in ('mousePressed', 'mouseReleased'):
            self.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left',
                      clickCount=1)

    def screenshot(self, **options):
        """The page as PNG data; options as Page.captureScreenshot takes them (clip, ...)."""
        reply = self.call('Page.captureScreenshot', format='png', **options)
        return base64.b64decode(reply['data'])

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, awaitPromise=True,
                           returnByValue=True)
        if 'exceptionDetails' in result:
            raise RuntimeError('evaluating %r failed: %s' % (expression, result['exceptionDetails']))
        return result['result'].get('value')

    def close(self):
        try:
            self._socket.close()
        finally:
            self._process.terminate()
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
            shutil.rmtree(self._profile, ignore_errors=True)
