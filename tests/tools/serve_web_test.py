#!/usr/bin/env python3
"""tools/serve-web: a bad argument is one line and status 2; a good port
serves the page.

serve_web_test.py TOOL
"""

import os
import signal
import subprocess
import sys
import tempfile
import unittest
import urllib.request

TOOL = None

# Ports a user may mistype: none reaches a socket, none prints a traceback.
BAD_PORTS = ["65536", "-1", "99999999999999999999", "abc", "", "8e3", " 80", "٨٠"]


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True,
                          timeout=60)


class ServeWeb(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.TemporaryDirectory()
        with open(os.path.join(self.site.name, "index.html"), "w") as page:
            page.write("<!doctype html><title>Embrel</title>\n")
        with open(os.path.join(self.site.name, "embrel.wasm"), "wb") as wasm:
            wasm.write(b"\0asm\1\0\0\0")

    def tearDown(self):
        self.site.cleanup()

    def test_bad_arguments_are_one_line_and_status_2(self):
        cases = [(["--port", port], f"'{port}' is not a port (0 to 65535)") for port in BAD_PORTS]
        cases += [(["--port"], "--port: expected one argument"),
                  (["--bogus"], "unrecognized arguments: --bogus")]
        for args, words in cases:
            with self.subTest(args=args):
                result = run(self.site.name, *args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith("serve-web: "), lines[0])
                self.assertIn(words, lines[0])

    def test_a_free_port_serves_the_page_until_sigterm(self):
        server = subprocess.Popen([sys.executable, TOOL, "--port", "0", self.site.name],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            said = server.stdout.readline()
            self.assertIn(" at http://127.0.0.1:", said)
            address = said.split(" at ")[1].split(" ")[0]
            with urllib.request.urlopen(address + "embrel.wasm", timeout=60) as reply:
                self.assertEqual(reply.headers["Content-Type"], "application/wasm")
            with urllib.request.urlopen(address, timeout=60) as reply:
                self.assertIn(b"<title>Embrel</title>", reply.read())
        finally:
            server.send_signal(signal.SIGTERM)
            status = server.wait(timeout=60)
            server.stdout.close()
            server.stderr.close()
        self.assertEqual(status, 0)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
