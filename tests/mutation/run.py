#!/usr/bin/env python3
"""Mutated scene files against the real game: every mutant is written into a copy of the content
folder and loaded with `rickshaw --dump-scene`, under a time and a memory limit. Counts crashes
(a signal, or an exit code other than 0 and 1), hangs (past the time limit) and unclear errors (a
failed load whose messages do not name the file that was changed, or the include chain that
leads to it). A mutant the game loads is fine: not every change is an error.

  tests/mutation/run.py [--rickshaw build/rickshaw] [--mutants 200] [--seed 1] [--timeout 20]
                        [--memory-mb 2048] [--keep DIR]

Mutations: truncations, swapped value types, huge numbers (1e400, 1e39, 2^64), deep nesting
(arrays and objects 100,000 deep), include cycles, include bombs (each file including the next
twice), paths that leave content/ (includes, prefabs and resource paths), and flipped bytes.
Exits 1 when any crash, hang or unclear error was found; each is listed with its mutant, kept
under --keep when given.
"""
import argparse
import json
import os
import random
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def scene_files(content):
    """(scene name, its file under scenes/) from the build list."""
    build = json.loads((content / "scenes" / "build.json").read_text())
    return [(s["name"], s["file"]) for s in build["scenes"]]


def reachable(content, first):
    """Every scene and prefab file a scene reads, as paths relative to content/."""
    seen, todo = [], [Path("scenes") / first]
    while todo:
        rel = todo.pop()
        if rel in seen or not (content / rel).is_file():
            continue
        seen.append(rel)
        try:
            doc = json.loads((content / rel).read_text())
        except ValueError:
            continue

        for container, key in nodes(doc):
            v = container[key]
            if key == "include" and isinstance(v, str):
                todo.append(Path("scenes") / v)
            elif key == "prefab" and isinstance(v, str):
                todo.append(Path("prefabs") / (v + ".json"))
    return seen


def nodes(doc):
    """Every (container, key) pair in a JSON document, to replace a value at."""
    out = []

    def walk(v):
        if isinstance(v, dict):
            for k in list(v):
                out.append((v, k))
                walk(v[k])
        elif isinstance(v, list):
            for i in range(len(v)):
                out.append((v, i))
                walk(v[i])

    walk(doc)
    return out


def object_lists(doc):
    """The "objects" and "children" lists of a document, where includes may stand."""
    return [c[k] for c, k in nodes(doc) if k in ("objects", "children") and isinstance(c[k], list)]


def deep(kind, depth):
    return ("[" * depth + "]" * depth) if kind == "array" else ('{"a":' * depth + "1" + "}" * depth)


class Mutant:
    """The files to write (path relative to content/ -> text), what was done, and the file that
    changed (an error must name it, or an include chain through it)."""

    def __init__(self, what, target, files):
        self.what, self.target, self.files = what, target, files


def mutate(rng, content, rel, text):
    name = str(rel)
    kind = rng.choice(["truncate", "type", "huge", "deep", "cycle", "bomb", "escape", "flip"])
    try:
        doc = json.loads(text)
    except ValueError:
        doc = None
    if doc is None and kind not in ("truncate", "flip"):
        kind = "truncate"

    if kind == "truncate":
        cut = rng.randrange(0, max(1, len(text)))
        return Mutant(f"cut at byte {cut}", name, {rel: text[:cut]})
    if kind == "flip":
        b = bytearray(text.encode())
        for _ in range(rng.randint(1, 8)):
            b[rng.randrange(len(b))] = rng.randrange(256)
        return Mutant("bytes flipped", name, {rel: b.decode("latin-1")})

    spots = nodes(doc)
    lists = object_lists(doc)
    if kind == "type" and spots:
        parent, key = rng.choice(spots)
        new = rng.choice(["text", 7, -1, 2.5, True, None, [], {}, [1, "x"], {"x": 1}])
        parent[key] = new
        return Mutant(f"value at {key!r} became {json.dumps(new)}", name, {rel: json.dumps(doc, indent=1)})
    if kind == "huge" and spots:
        numbers = [(p, k) for p, k in spots if isinstance(p[k], (int, float)) and not isinstance(p[k], bool)]
        parent, key = rng.choice(numbers or spots)
        marker = "\u0001HUGE\u0001"
        parent[key] = marker
        huge = rng.choice(["1e400", "-1e400", "1e39", "-3.5e38", "18446744073709551616", "-9223372036854775809", "1e-400"])
        return Mutant(f"number at {key!r} became {huge}", name,
                      {rel: json.dumps(doc, indent=1).replace(json.dumps(marker), huge)})
    if kind == "deep" and spots:
        parent, key = rng.choice(spots)
        marker = "\u0001DEEP\u0001"
        parent[key] = marker
        shape = rng.choice(["array", "object"])
        return Mutant(f"value at {key!r} nested {shape}s 100000 deep", name,
                      {rel: json.dumps(doc).replace(json.dumps(marker), deep(shape, 100000))})
    if kind in ("cycle", "bomb", "escape") and lists and name.startswith("scenes"):
        target = rng.choice(lists)
        own = str(rel.relative_to("scenes"))
        if kind == "cycle":
            other = "mutant_cycle.json"
            target.append({"include": other})
            files = {rel: json.dumps(doc, indent=1),
                     Path("scenes") / other: json.dumps({"objects": [{"include": own}]})}
            return Mutant(f"include cycle {own} -> {other} -> {own}", name, files)
        if kind == "bomb":
            levels = rng.randint(20, 30)
            target.append({"include": "mutant_bomb0.json"})
            files = {rel: json.dumps(doc, indent=1)}
            for i in range(levels):
                nxt = {"include": f"mutant_bomb{i + 1}.json"}
                files[Path("scenes") / f"mutant_bomb{i}.json"] = json.dumps({"objects": [nxt, nxt]})
            files[Path("scenes") / f"mutant_bomb{levels}.json"] = json.dumps({"objects": [{"name": "Leaf"}]})
            return Mutant(f"include bomb 2^{levels}", name, files)
        way = rng.choice([("include", "../../../../etc/passwd"), ("include", "/etc/hostname"),
                          ("include", "..\\..\\x.json"), ("prefab", "../../../../etc/passwd"),
                          ("prefab", "../scenes/" + own[:-5])])
        target.append({way[0]: way[1]})
        return Mutant(f"{way[0]} {way[1]!r}", name, {rel: json.dumps(doc, indent=1)})
    if kind == "escape" or kind in ("cycle", "bomb"):
        # A prefab file, or a file without object lists: a resource path leaving the folder.
        texts = [(p, k) for p, k in spots if isinstance(p[k], str) and "/" in p[k]]
        if texts:
            parent, key = rng.choice(texts)
            parent[key] = rng.choice(["../../../../etc/passwd", "/etc/passwd", "..\\..\\..\\boot.ini"])
            return Mutant(f"path at {key!r} became {parent[key]!r}", name, {rel: json.dumps(doc, indent=1)})
    cut = rng.randrange(0, max(1, len(text)))
    return Mutant(f"cut at byte {cut}", name, {rel: text[:cut]})


def limits(memory_mb):
    def apply():
        resource.setrlimit(resource.RLIMIT_AS, (memory_mb << 20, memory_mb << 20))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    return apply


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--rickshaw", default=str(ROOT / os.environ.get("RR_BUILD_DIR", "build") / "rickshaw"))
    ap.add_argument("--mutants", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--timeout", type=float, default=20.0)
    ap.add_argument("--memory-mb", type=int, default=2048)
    ap.add_argument("--keep", help="folder to keep each bad mutant's files and output in")
    args = ap.parse_args()

    rng = random.Random(args.seed)
    work = Path(tempfile.mkdtemp(prefix="rr-mutants-"))
    content = work / "content"
    shutil.copytree(ROOT / "content", content, symlinks=True)
    home = work / "home"
    home.mkdir()
    scenes = [(n, reachable(content, f)) for n, f in scene_files(content)]
    counts = {"loaded": 0, "refused": 0, "crash": 0, "hang": 0, "unclear": 0}
    bad = []
    try:
        for i in range(args.mutants):
            scene, files = rng.choice(scenes)
            rel = rng.choice(files)
            original = (content / rel).read_text()
            m = mutate(rng, content, rel, original)
            for path, text in m.files.items():
                (content / path).write_text(text, encoding="latin-1" if m.what == "bytes flipped" else "utf-8")
            env = dict(os.environ, RICKSHAW_CONTENT=str(content), HOME=str(home))
            try:
                r = subprocess.run([args.rickshaw, "--dump-scene", scene], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, timeout=args.timeout, preexec_fn=limits(args.memory_mb))
                err = r.stderr.decode("utf-8", "replace")
                if r.returncode == 0:
                    verdict = "loaded"
                elif r.returncode < 0 or r.returncode > 1:
                    verdict = "crash"
                else:
                    leaf = Path(m.target).name
                    verdict = "refused" if leaf in err else "unclear"
            except subprocess.TimeoutExpired as e:
                verdict, err = "hang", (e.stderr or b"").decode("utf-8", "replace")
                r = None
            counts[verdict] += 1
            if verdict in ("crash", "hang", "unclear"):
                code = r.returncode if r else "timeout"
                line = f"mutant {i}: {verdict} (exit {code}) dumping {scene!r}, {m.target}: {m.what}"
                last = [l for l in err.splitlines() if l.strip()][-3:]
                bad.append(line + "".join("\n    " + l[:300] for l in last))
                if args.keep:
                    keep = Path(args.keep) / f"mutant{i}"
                    for path, text in m.files.items():
                        (keep / path).parent.mkdir(parents=True, exist_ok=True)
                        shutil.copy(content / path, keep / path)
                    (keep / "stderr.txt").write_text(err)
            for path in m.files:
                if path == rel:
                    (content / path).write_text(original)
                else:
                    (content / path).unlink()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for b in bad:
        print(b)
    print(f"mutation run: {args.mutants} mutants (seed {args.seed}): {counts['loaded']} loaded, "
          f"{counts['refused']} refused naming the file, {counts['crash']} crashes, {counts['hang']} hangs, "
          f"{counts['unclear']} unclear errors")
    return 1 if counts["crash"] + counts["hang"] + counts["unclear"] else 0


if __name__ == "__main__":
    sys.exit(main())
