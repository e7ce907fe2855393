#!/usr/bin/env python3
"""called_test.py INPUTS SOURCE-DIR: fails, naming each one, on a function of
the stand-in (platform/win32, platform/mfc, platform/ddraw, display/ddraw.h)
that nothing calls.

The linker decides what is called. The build this runs in is unoptimised (no
call is inlined away), compiles the stand-in with every function and every
table in a section of its own and every inline function of its headers
emitted (-ffunction-sections -fdata-sections -fkeep-inline-functions), and
links every program with --gc-sections, which keeps only the sections that
main, the static initialisers and what they reach refer to. A function
defined in a stand-in object that no linked program kept (the executable,
the tools, every test program) is called by nothing: not the program, the
framework, the rest of the platform nor a test. A virtual function is kept
by its class's virtual table, that is as soon as its class is built; a
message handler by its class's message map.

INPUTS lists the stand-in's objects ("object PATH"), the build's programs
("program PATH") and the sources only another build compiles ("source PATH":
the browser's, the fuzz targets'). Those are read as text: a function whose
name is called there ("Name(") counts as called, and is listed as such.
"""

import os
import re
import subprocess
import sys

STANDIN = ("platform/win32/", "platform/mfc/", "platform/ddraw/", "display/ddraw.h")

# What the compiler makes and no source declares: static initialisers, a
# lambda's conversion to a function pointer and its static invoker (the
# pointer is taken at compile time, in a table, or not at all).
GENERATED = re.compile(
    r"^(_GLOBAL__|__static_initialization|__cxx_global|(non-)?virtual thunk|"
    r"construction vtable)|\{lambda\(.*\)#\d+\}::(operator .*\(\*\)|_FUN\()")


def nm(path, lines=False):
    args = ["nm", "--defined-only", "--demangle"] + (["--line-numbers"] if lines else []) + [path]
    done = subprocess.run(args, capture_output=True, text=True, check=True)
    return done.stdout.splitlines()


def split_outside(text, sep):
    """`text` cut at each `sep` outside (), <> and []."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c in "(<[":
            depth += 1
        elif c in ")>]":
            depth -= 1
        elif depth == 0 and text.startswith(sep, i):
            parts.append(text[start:i])
            start = i + len(sep)
            i = start
            continue
        i += 1
    parts.append(text[start:])
    return parts


def short_name(signature):
    """("CRect", "IsRectEmpty") from "CRect::IsRectEmpty() const"."""
    # The parameter list is the last top-level parenthesis; a function
    # returning by value has its return type in front ("std::optional<T> f()").
    head = signature
    depth = 0
    for i in range(len(signature) - 1, -1, -1):
        c = signature[i]
        if c == ")":
            depth += 1
        elif c == "(":
            depth -= 1
            if depth == 0:
                head = signature[:i]
                break
    scopes = split_outside(head, "::")
    name = split_outside(scopes[-1].strip(), " ")[-1] if "operator" not in scopes[-1] \
        else scopes[-1].strip()
    name = re.sub(r"<.*>$", "", name) if not name.startswith("operator") else name
    owner = re.sub(r"<.*>$", "", scopes[-2]) if len(scopes) > 1 else ""
    return owner, name


def declared_by_hand(signature, where, source_dir):
    """False for a special member the compiler declared (a copy, a move, a
    default constructor, a destructor): its line is the class's head, which
    does not name it with a parameter list."""
    owner, name = short_name(signature)
    special = name in (owner, "~" + owner) or name == "operator="
    if not special:
        return True
    path, _, line = where.rpartition(":")
    try:
        with open(os.path.join(source_dir, path), encoding="utf-8") as f:
            text = f.readlines()[int(line) - 1]
    except (OSError, ValueError, IndexError):
        return True
    return re.search(re.escape(name.lstrip("~")) + r"\s*\(", text) is not None or "operator" in text


def main():
    inputs, source_dir = sys.argv[1], os.path.realpath(sys.argv[2])
    objects, programs, sources = [], [], []
    with open(inputs, encoding="utf-8") as f:
        for line in f:
            kind, _, path = line.strip().partition(" ")
            {"object": objects, "program": programs, "source": sources}[kind].append(path)

    # Every function the stand-in defines, with the line that defines it.
    defined = {}
    for obj in objects:
        if not os.path.exists(obj):
            sys.exit(f"FAIL: {obj} is missing: build the tree first")
        for line in nm(obj, lines=True):
            fields = line.split(" ", 2)
            if len(fields) < 3 or fields[1] not in "TtWw":
                continue
            signature, _, where = fields[2].rpartition("\t")
            path, _, line_number = where.rpartition(":")
            if path.startswith("/"):
                where = f"{os.path.relpath(os.path.realpath(path), source_dir)}:{line_number}"
            if not signature or not where.startswith(STANDIN) or GENERATED.search(signature):
                continue
            defined.setdefault(signature, where)

    # What the links kept.
    kept = set()
    for program in programs:
        if not os.path.exists(program):
            sys.exit(f"FAIL: {program} is missing: build the tree first")
        for line in nm(program):
            fields = line.split(" ", 2)
            if len(fields) == 3:
                kept.add(fields[2])

    # Calls in the other builds' sources: of a member (".Name(", "->Name(",
    # "Class::Name("), or of a function (Name( after anything else).
    classes = {short_name(s)[0] for s in defined if short_name(s)[1] == short_name(s)[0]}
    member_calls, calls = set(), set()
    for source in sources:
        with open(source, encoding="utf-8") as f:
            text = f.read()
        member_calls.update(re.findall(r"(?:\.|->)\s*([A-Za-z_]\w*)\s*\(", text))
        member_calls.update(re.findall(r"\b([A-Za-z_]\w*::[A-Za-z_]\w*)\s*\(", text))
        calls.update(re.findall(r"(?<![.>\w])\s*([A-Za-z_]\w*)\s*\(", text))

    def called_elsewhere(signature):
        owner, name = short_name(signature)
        if owner in classes:
            return name in member_calls or f"{owner}::{name}" in member_calls
        return name in calls

    uncalled, elsewhere = [], []
    def place(item):
        path, _, line = item[1].rpartition(":")
        return path, int(line) if line.isdigit() else 0

    for signature, where in sorted(defined.items(), key=place):
        if signature in kept or not declared_by_hand(signature, where, source_dir):
            continue
        (elsewhere if called_elsewhere(signature) else uncalled).append((where, signature))

    for where, signature in elsewhere:
        print(f"note: {signature} ({where}) is called only where another build compiles")
    for where, signature in uncalled:
        print(f"FAIL: {where}: {signature} is called by nothing")
    if uncalled:
        return 1
    print(f"ok: each of the stand-in's {len(defined)} functions has a caller "
          f"({len(programs)} programs linked)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
