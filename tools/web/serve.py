#!/usr/bin/env python3
"""Serves the browser edition (build/web/) from 127.0.0.1, as any static web server would.

The game is built without threads, so it needs no cross-origin isolation headers.
Usage: tools/web/serve.py [--port N] [--dir DIR]
"""
import argparse
import functools
import http.server
import pathlib
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # A rebuilt game is picked up by a reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8023)
    parser.add_argument("--dir", default=str(root / "build" / "web"))
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    args = parser.parse_args()
    folder = pathlib.Path(args.dir)
    if not (folder / "index.html").is_file():
        sys.exit(f"serve.py: {folder}/index.html is missing; build it with tools/web/build.sh")
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", args.port), functools.partial(Handler, directory=str(folder)))
    server.verbose = not args.quiet
    print(f"Serving {folder} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
