#!/usr/bin/env python3
"""The links between the Markdown texts: every relative link names a file
that is there, and every #anchor a heading of that file (as GitHub makes
anchors of headings). First on a tree of its own with broken links planted
in it, so that a check which finds nothing is seen to fail; then on the
source tree given as the argument."""
import os
import re
import sys
import tempfile

SKIP = {".git", "build", "node_modules"}
FENCE = re.compile(r"^```.*?^```", re.M | re.S)
CODE = re.compile(r"`[^`\n]*`")
LINK = re.compile(r"!?\[[^\]\n]*\]\(([^()\s]+)\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$", re.M)


def texts(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def anchors(path):
    """The anchors GitHub gives the headings of `path`."""
    with open(path, encoding="utf-8") as f:
        text = FENCE.sub("", f.read())
    seen = {}
    found = set()
    for heading in HEADING.findall(text):
        slug = re.sub(r"[^\w\- ]", "", heading.lower().replace("`", "")).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        found.add(slug if n == 0 else f"{slug}-{n}")
    return found


def broken(root):
    """Each broken link under `root`, as 'FILE: TARGET (why)'."""
    faults = []
    for path in texts(root):
        with open(path, encoding="utf-8") as f:
            text = CODE.sub("", FENCE.sub("", f.read()))
        for target in LINK.findall(text):
            if re.match(r"[a-z]+:", target):
                continue  # an address, not a file of the tree
            file_part, _, anchor = target.partition("#")
            where = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) if file_part else path
            name = os.path.relpath(path, root)
            if not os.path.exists(where):
                faults.append(f"{name}: {target} (no such file)")
            elif anchor and (not where.endswith(".md") or anchor not in anchors(where)):
                faults.append(f"{name}: {target} (no such heading)")
    return faults


def plant(root, files):
    for name, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
        with open(os.path.join(root, name), "w", encoding="utf-8") as f:
            f.write(text)


def main():
    with tempfile.TemporaryDirectory() as tree:
        plant(tree, {
            "README.md": "# A\n\n## The browser build's tests\n\n[ok](docs/b.md#what-make-web-makes) "
                         "[here](#the-browser-builds-tests) [gone](docs/c.md) [lost](docs/b.md#nowhere) "
                         "![picture](docs/missing.png) `[code](x.md)`\n\n```\n[fenced](y.md)\n```\n",
            "docs/b.md": "# What `make web` makes\n\n[up](../README.md#a) [web](https://example.org/x)\n",
            "build/old.md": "[stale](nothing.md)\n",
        })
        got = broken(tree)
        want = ["README.md: docs/c.md (no such file)", "README.md: docs/b.md#nowhere (no such heading)",
                "README.md: docs/missing.png (no such file)"]
        if sorted(got) != sorted(want):
            print("the check itself is wrong on a planted tree:\n  " + "\n  ".join(got))
            return 1
    faults = broken(sys.argv[1])
    for fault in faults:
        print(f"broken link: {fault}")
    if faults:
        return 1
    print(f"ok: the links of {len(list(texts(sys.argv[1])))} texts resolve")
    return 0


if __name__ == "__main__":
    sys.exit(main())
