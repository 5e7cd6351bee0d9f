#!/usr/bin/env python3
"""Serves the web page's folder over HTTP: serve.py FOLDER HOST PORT (./run web --serve)."""

import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly as it streams in only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream'}


def make_server(folder, host, port, handler=PageHandler):
    return http.server.ThreadingHTTPServer((host, port),
                                           functools.partial(handler, directory=folder))


def main():
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    try:
        server = make_server(folder, host, port)
    except OSError as e:
        print('run: cannot serve on %s:%d: %s' % (host, port, e.strerror or e), file=sys.stderr)
        return 1
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
