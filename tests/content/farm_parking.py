#!/usr/bin/env python3
"""Checks that no farm vehicle is parked across the village road's edge.

A vehicle with wheels both on the road and on the grass puts its chase camera straight above the
edge, and every driving picture is split down the middle of the screen into road and grass.

    python3 tests/content/farm_parking.py CONTENT_DIR
"""
import json
import os
import sys


def child(obj, name):
    return next(c for c in obj.get("children", []) if c.get("name") == name)


def main(content):
    with open(os.path.join(content, "scenes", "farm", "farm.json"), encoding="utf-8") as f:
        objects = {o["name"]: o for o in json.load(f)["objects"]}
    road = child(objects["World"], "Road")
    mid = road["position"][0]
    half = next(c for c in road["components"] if c["type"] == "MeshRenderer")["size"][0] / 2
    edges = (mid - half, mid + half)
    bad = []
    for v in objects["Vehicles"]["children"]:
        x = v["position"][0]
        wheels = [x + w["position"][0] for w in v["children"] if w["name"].startswith("Wheel")]
        if not wheels:
            bad.append("%s has no wheels" % v["name"])
            continue
        for edge in edges:
            if min(wheels) < edge < max(wheels):
                bad.append("%s: wheels from x %.2f to %.2f, across the road's edge at x %.2f"
                           % (v["name"], min(wheels), max(wheels), edge))
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "content"))
