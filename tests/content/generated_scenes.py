#!/usr/bin/env python3
"""Checks that the generated scene and prefab files are what their scripts write today.

Every make_scene.py under content/scenes, and every script a committed file's "generated" marker
names, writes a fresh copy into a temporary content folder; each file it writes must be
committed byte for byte the same, and each committed file carrying a marker must still be written
by the script it names. Exits 1 naming every file that differs, 0 when all match.

    python3 tests/content/generated_scenes.py [CONTENT_DIR]
"""
import glob
import json
import os
import subprocess
import sys
import tempfile


def marker(path):
    """The script a JSON file's "generated" marker names, or None."""
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError):
        return None
    by = doc.get("generated") if isinstance(doc, dict) else None
    return by if isinstance(by, str) else None


def written(root):
    """Every file under root, as paths relative to it."""
    out = set()
    for d, _, names in os.walk(root):
        out.update(os.path.relpath(os.path.join(d, n), root) for n in names)
    return out


def main():
    content = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
    top = os.path.dirname(content)
    marked = {}  # committed file (relative to content/) -> the script its marker names
    for path in glob.glob(os.path.join(content, "**", "*.json"), recursive=True):
        by = marker(path)
        if by is not None:
            marked[os.path.relpath(path, content)] = by
    scripts = {os.path.relpath(p, top) for p in glob.glob(os.path.join(content, "scenes", "*", "make_scene.py"))}
    scripts |= set(marked.values())

    problems = []
    made_by = {}
    with tempfile.TemporaryDirectory(prefix="rr-generated-") as tmp:
        for k, script in enumerate(sorted(scripts)):
            if not os.path.isfile(os.path.join(top, script)):
                problems.append("%s: named by a \"generated\" marker, but there is no such script" % script)
                continue
            out = os.path.join(tmp, str(k))
            run = subprocess.run([sys.executable, "-B", os.path.join(top, script), "--out", out],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                problems.append("%s: failed (exit %d)\n%s" % (script, run.returncode, run.stderr.rstrip()))
                continue
            for rel in sorted(written(out)):
                if rel in made_by:
                    problems.append("%s: written by both %s and %s" % (rel, made_by[rel], script))
                made_by[rel] = script
                committed = os.path.join(content, rel)
                if not os.path.isfile(committed):
                    problems.append("content/%s: %s writes it, but it is not in the content folder" % (rel, script))
                    continue
                with open(os.path.join(out, rel), "rb") as a, open(committed, "rb") as b:
                    if a.read() != b.read():
                        problems.append("content/%s: differs from what %s writes" % (rel, script))
    for rel, by in sorted(marked.items()):
        if rel not in made_by and os.path.isfile(os.path.join(top, by)):
            problems.append("content/%s: its marker names %s, which no longer writes it" % (rel, by))

    if problems:
        print("Generated content does not match its scripts:")
        for p in problems:
            print("  " + p)
        print("Edit the script (not its output), run it (python3 SCRIPT) and commit both; "
              "a file no script writes loses its \"generated\" marker or goes.")
        return 1
    print("%d generated files match their %d scripts" % (len(made_by), len(scripts)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
