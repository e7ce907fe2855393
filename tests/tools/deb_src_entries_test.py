#!/usr/bin/env python3
"""tools/deb-src-entries on sample apt source files, its output read back by apt.

deb_src_entries_test.py TOOL
"""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOL = None

DEBIAN_KEY = "/usr/share/keyrings/debian-archive-keyring.gpg"

# (name, {file name: content}, expected stdout or None, stderr fragments)
CASES = [
    (
        "one-line entries: options dropped but Signed-By, deb-src and comments ignored",
        {"sources.list": """\
            # the archive
            deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg trusted=yes] http://deb.debian.org/debian bookworm main contrib # tail
            deb-src http://deb.debian.org/debian bookworm main
            deb	http://security.debian.org/debian-security	bookworm-security main
            """},
        """\
            Types: deb-src
            URIs: http://deb.debian.org/debian
            Suites: bookworm
            Components: main contrib
            Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

            Types: deb-src
            URIs: http://security.debian.org/debian-security
            Suites: bookworm-security
            Components: main
            """,
        [],
    ),
    (
        "deb822: one stanza per stanza, a non-Debian and a disabled one skipped",
        {"debian.sources": """\
            Types: deb deb-src
            # a comment inside the stanza
            URIs: http://deb.debian.org/debian
            Suites: bookworm bookworm-updates
            Components: main
            Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

            Types: deb
            URIs: https://deb.nodesource.com/node_20.x
            Suites: nodistro
            Components: main
            Signed-By: /usr/share/keyrings/nodesource.gpg

            Enabled: no
            Types: deb
            URIs: http://deb.debian.org/debian
            Suites: trixie
            Components: main
            """},
        """\
            Types: deb-src
            URIs: http://deb.debian.org/debian
            Suites: bookworm bookworm-updates
            Components: main
            Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
            """,
        [],
    ),
    (
        "a mirror elsewhere counts when Debian's keyring signs it; Docker's debian folder does not",
        {"mirror.list": f"""\
            deb [signed-by={DEBIAN_KEY}] http://mirror.example.net/debian bookworm main
            deb http://proxy.example.net:3142/debian bookworm main
            deb [signed-by=/etc/apt/keyrings/docker.asc] https://download.docker.com/linux/debian bookworm stable
            """},
        f"""\
            Types: deb-src
            URIs: http://mirror.example.net/debian
            Suites: bookworm
            Components: main
            Signed-By: {DEBIAN_KEY}
            """,
        [],
    ),
    (
        "an inline key block is carried over line by line, and the same entry twice is one",
        {"a.sources": """\
            Types: deb
            URIs: http://deb.debian.org/debian
            Suites: bookworm
            Components: main
            Signed-By:
             -----BEGIN PGP PUBLIC KEY BLOCK-----
             .
             mDMEZaaaaaaa
             -----END PGP PUBLIC KEY BLOCK-----
            """,
         "b.sources": """\
            Types: deb
            URIs: http://deb.debian.org/debian
            Suites: bookworm
            Components: main
            Signed-By:
             -----BEGIN PGP PUBLIC KEY BLOCK-----
             .
             mDMEZaaaaaaa
             -----END PGP PUBLIC KEY BLOCK-----
            """},
        """\
            Types: deb-src
            URIs: http://deb.debian.org/debian
            Suites: bookworm
            Components: main
            Signed-By:
             -----BEGIN PGP PUBLIC KEY BLOCK-----
             .
             mDMEZaaaaaaa
             -----END PGP PUBLIC KEY BLOCK-----
            """,
        [],
    ),
    (
        "nothing of Debian's: no output, a message naming what was read and skipped",
        {"nodesource.sources": """\
            Types: deb
            URIs: https://deb.nodesource.com/node_20.x
            Suites: nodistro
            Components: main
            Signed-By: /usr/share/keyrings/nodesource.gpg
            """,
         "google.list": "deb https://packages.cloud.google.com/apt cloud-sdk-bookworm main\n"},
        None,
        ["no 'deb' entry of the Debian archive", "google.list", "nodesource.sources",
         "skipped", "https://deb.nodesource.com/node_20.x",
         "https://packages.cloud.google.com/apt"],
    ),
]


def run_tool(paths):
    return subprocess.run([sys.executable, TOOL, *paths], capture_output=True, text=True)


def apt_targets(sources_file, work):
    """What apt itself reads from a source file: (type, repository, suite, component)."""
    lists = os.path.join(work, "lists")
    os.makedirs(os.path.join(lists, "partial"), exist_ok=True)
    out = subprocess.run(
        ["apt-get", "-o", f"Dir::Etc::SourceList={sources_file}",
         "-o", "Dir::Etc::SourceParts=/nonexistent", "-o", f"Dir::State::Lists={lists}",
         "-o", f"Dir::Cache={work}", "indextargets", "--no-release-info",
         "--format", "$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)"],
        capture_output=True, text=True, check=True)
    return sorted(set(out.stdout.split("\n")) - {""})


class DebSrcEntries(unittest.TestCase):
    def test_cases(self):
        for name, files, expected, messages in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as work:
                paths = []
                for file_name, content in files.items():
                    path = os.path.join(work, file_name)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(textwrap.dedent(content))
                    paths.append(path)
                result = run_tool(paths)
                if expected is None:
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertEqual(result.stdout, "")
                    for fragment in messages:
                        self.assertIn(fragment, result.stderr)
                    continue
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, textwrap.dedent(expected))
                # apt reads the output as deb-src entries, one per URI and suite.
                out_file = os.path.join(work, "out.sources")
                with open(out_file, "w", encoding="utf-8") as f:
                    f.write(result.stdout)
                targets = apt_targets(out_file, work)
                self.assertTrue(targets)
                for target in targets:
                    self.assertTrue(target.startswith("deb-src "), target)

    def test_no_source_list_at_all(self):
        with tempfile.TemporaryDirectory() as work:
            missing = os.path.join(work, "sources.list")
            result = run_tool([missing])
            self.assertEqual(result.returncode, 1)
            self.assertIn("no source list at all", result.stderr)
            self.assertIn(missing, result.stderr)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
