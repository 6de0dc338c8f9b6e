#!/usr/bin/env python3
"""Kills the real game while it saves, and checks that nothing saved is ever half a purchase or
half a reward.

  killtest.py kills GAME SHIM CONTENT [--kills N] [--seed S] [--jobs J]
  killtest.py storage GAME CONTENT
  killtest.py background GAME CONTENT

"kills" plays tests/kill/buy_earn_unlock.scn headless with SHIM preloaded (syncshim.c: it counts
the store's fsyncs and can SIGKILL the game right after one). One whole run finds how many syncs
the scenario makes; then the game is killed right after each of them, and at random moments for
the rest of the N kills (200 unless told). After every kill the game is started again on the
same store, which must open it as it is (nothing moved aside, nothing lost), and the keys are
read back.

The states seen right after each acknowledged write form the chain of what was ever committed.
A mix is a state that is not in that chain, or a step of the chain that saves half of what the
game keeps together: an unlock without its payment, stars without their coins, "Score" without
"Coins". Exit 0 when no kill found one.

"background" plays background_purchase.scn (coins spent in the menu) and background_task.scn (a
task finished, its reward not counted yet), each up to its "background" line: once the game logs
that it is paused, the store is read, the game is SIGKILLed and started again, and every key must
be as it was when the game went away, which is as the scenario checked it just before.

"storage" starts the game on a good save that it cannot write: a full disk (a 64 KiB tmpfs,
skipped with a message where mounting is not allowed) and a read-only file and folder (as root
through the immutable flag, which root cannot write through; otherwise through the modes). Each
time the game must play on with the keys it had, tell the player, and leave the file as it was.
"""
import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "buy_earn_unlock.scn")
SIDE_FILES = ("", "-wal", "-shm", "-journal")


def read_keys(db):
    """Every key of a closed store (after a clean restart nothing is left in its WAL)."""
    con = sqlite3.connect("file:%s?mode=ro" % db, uri=True)
    try:
        return dict(con.execute("select key, value from prefs"))
    finally:
        con.close()


def remove_store(db):
    for s in SIDE_FILES:
        try:
            os.remove(db + s)
        except FileNotFoundError:
            pass


class Game:
    def __init__(self, binary, content, shim=None):
        self.binary, self.content, self.shim = binary, content, shim

    def env(self, **extra):
        env = dict(os.environ, RICKSHAW_CONTENT=self.content)
        env.update({k: str(v) for k, v in extra.items()})
        return env

    def play(self, db, shim_env=None, kill_after=None, log=None):
        """Runs the scenario; returns (exit status or -signal, seconds)."""
        env = self.env(**(shim_env or {}))
        if shim_env is not None:
            env["LD_PRELOAD"] = self.shim
            env["RR_KILL_DB"] = db
        start = time.monotonic()
        p = subprocess.Popen([self.binary, "--scenario", SCENARIO, "--prefs", db], env=env,
                             stdout=subprocess.DEVNULL, stderr=log or subprocess.DEVNULL)
        if kill_after is not None:
            try:
                p.wait(timeout=kill_after)
            except subprocess.TimeoutExpired:
                p.send_signal(signal.SIGKILL)
        rc = p.wait()
        return rc, time.monotonic() - start

    def restart(self, db, scenario=None):
        """Starts the game again on the store, as a player would; returns (status, log)."""
        args = [self.binary, "--prefs", db]
        args += ["--scenario", scenario] if scenario else ["--headless", "--frames", "1"]
        r = subprocess.run(args, env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           text=True, timeout=120)
        return r.returncode, r.stderr


# ---- kills ------------------------------------------------------------------------------------

def torn(before, after):
    """What a step from one committed state to the next saved of a batch only in part."""
    changed = {k for k in set(before) | set(after) if before.get(k) != after.get(k)}
    problems = []
    bought = [k for k in changed if after.get(k) == 1 and k != "UnlockCarIndex0" and
              re.fullmatch(r"UnlockCarIndex\d+|LockBus\d+|LockEnv\d+|lifeSave", k)]
    if bought and "BusTotalCoins" not in changed:
        problems.append("%s saved without its payment" % ", ".join(sorted(bought)))
    stars = sorted(k for k in changed if re.fullmatch(r"Star\d+", k))
    if stars and "BusTotalCoins" not in changed:
        problems.append("%s saved without the coins of the finish" % ", ".join(stars))
    if ("Score" in changed) != ("Coins" in changed):
        problems.append("Score and Coins not saved together")
    return problems


def one_kill(game, work, n, how, value, seconds):
    """One kill; a random one that came too late for a run that was quicker this time is tried
    again at an earlier moment (the window halves each time: a busy machine makes the first run,
    which sets the window, slower than the later ones). Returns (killed, keys, problems, the
    moment used)."""
    db = os.path.join(work, "kill-%04d.db" % n)
    rng = random.Random(value)
    for attempt in range(6):
        remove_store(db)
        if how == "sync":
            rc, _ = game.play(db, shim_env={"RR_KILL_AT_SYNC": value})
        else:
            value = rng.uniform(0.0, seconds * 0.5 ** attempt)
            rc, _ = game.play(db, shim_env={}, kill_after=value)
        killed = rc == -signal.SIGKILL
        if killed or how == "sync":
            break
    status, log = game.restart(db)
    bad = []
    if status != 0:
        bad.append("the restart failed (%d)" % status)
    for line in log.splitlines():
        if "moved it aside" in line or "cannot save" in line or "cannot open" in line:
            bad.append("the restart said: " + line)
    keys = read_keys(db) if os.path.exists(db) else {}
    remove_store(db)
    for f in os.listdir(work):
        if f.startswith(os.path.basename(db) + ".corrupt-"):
            bad.append("a store was moved aside: " + f)
    return killed, keys, bad, value


def run_kills(args):
    game = Game(args.game, args.content, os.path.abspath(args.shim))
    work = tempfile.mkdtemp(prefix="rr-kill-")
    try:
        # The whole scenario once, counting the store's syncs.
        db = os.path.join(work, "whole.db")
        count_file = os.path.join(work, "syncs")
        rc, seconds = game.play(db, shim_env={"RR_SYNC_COUNT": count_file})
        if rc != 0:
            print("killtest: the scenario does not pass without kills (exit %d)" % rc)
            return 1
        syncs = int(open(count_file).read())
        status, _ = game.restart(db)
        final = read_keys(db)
        print("killtest: the scenario makes %d syncs of the store in %.2f s and ends with %d keys"
              % (syncs, seconds, len(final)))

        rng = random.Random(args.seed)
        plan = [("sync", k) for k in range(1, syncs + 1)][:args.kills]
        plan += [("random", rng.getrandbits(32)) for _ in range(args.kills - len(plan))]  # seeds of their moments
        results = [None] * len(plan)
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(one_kill, game, work, i, how, v, seconds * 0.9): i
                       for i, (how, v) in enumerate(plan)}
            for f in concurrent.futures.as_completed(futures):
                results[futures[f]] = f.result()

        failures = []
        chain = [{}]  # before the first write: nothing saved
        for (how, k), (killed, keys, bad, _) in zip(plan, results):
            if how != "sync":
                continue
            if not killed:
                failures.append("sync %d: the game was not killed there" % k)
            failures += ["sync %d: %s" % (k, b) for b in bad]
            for p in torn(chain[-1], keys):
                failures.append("sync %d: a mix: %s" % (k, p))
            chain.append(keys)
        if len(plan) >= syncs and chain[-1] != final:
            failures.append("the last sync does not leave the scenario's end state")

        kills = sum(1 for r in results if r[0])
        keys_checked = mixes = 0
        for (how, _), (killed, keys, bad, t) in zip(plan, results):
            if how != "random":
                continue
            if not killed:
                failures.append("a random kill came after the end of six runs in a row, each window half the last")
            failures += ["kill at %.3f s: %s" % (t, b) for b in bad]
            names = set(keys).union(*chain)
            keys_checked += len(names)
            if keys not in chain:
                mixes += 1
                nearest = min(chain, key=lambda s: sum(s.get(n) != keys.get(n) for n in names))
                diff = {n: (nearest.get(n), keys.get(n)) for n in names if nearest.get(n) != keys.get(n)}
                failures.append("kill at %.3f s: a mix, not a committed state: %s" % (t, diff))
        keys_checked += sum(len(set(s)) for s in chain[1:])
        mixes += sum(1 for f in failures if ": a mix: " in f)
        distinct = len({tuple(sorted(s.items())) for s in chain})
        print("killtest: %d kills (%d right after an acknowledged write, %d at random moments, %d runs "
              "ended before their kill); %d points (distinct committed states); %d keys checked; %d mixes found"
              % (kills, min(syncs, len(plan)), len(plan) - min(syncs, len(plan)), len(plan) - kills, distinct,
                 keys_checked, mixes))
        for f in failures:
            print("killtest: FAIL " + f)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ---- storage ----------------------------------------------------------------------------------

NOTICE = "Progress cannot be saved: %s."
KEYS = {"BusTotalCoins": 5000, "RateUs": 1, "setting": 1, "lockFrom": 4, "Star0": 3}
KEYS.update({"Filler%02d" % i: i for i in range(19)})  # 24 keys, as in a played save


def digest(db):
    h = hashlib.sha256()
    for s in ("", "-wal"):
        if os.path.exists(db + s):
            h.update(open(db + s, "rb").read())
    return h.hexdigest()


def make_save(db):
    con = sqlite3.connect(db)
    con.execute("pragma journal_mode=wal")
    con.execute("create table prefs(key text primary key not null, value integer not null check "
                "(typeof(value) = 'integer' and value between -2147483648 and 2147483647)) without rowid")
    con.executemany("insert into prefs values(?, ?)", KEYS.items())
    con.commit()
    con.close()


def play_on(game, work, db, reason):
    """The game on a save it cannot write: it plays (a purchase too), says why, keeps the file."""
    script = os.path.join(work, "play.scn")
    with open(script, "w") as f:
        f.write('load "MainMenu_Zadored"\nwait 0.2\n'
                'expect text SaveNotice/Strip/Label == "%s"\n' % (NOTICE % reason) +
                "".join("prefs expect %s == %d\n" % kv for kv in KEYS.items()) +
                "tap Menu/MainMenuPage/Play\ntap Menu/VehiclePanel/Right\ntap Menu/VehiclePanel/Unlock\n"
                "prefs expect UnlockCarIndex1 == 1\nprefs expect BusTotalCoins == 4700\n")
    before = digest(db)
    status, log = game.restart(db, script)
    problems = []
    if status != 0:
        problems.append("the game did not play on (exit %d):\n%s" % (status, log[-2000:]))
    if digest(db) != before:
        problems.append("the save changed")
    folder = os.path.dirname(db)
    if any(".corrupt-" in f for f in os.listdir(folder)):
        problems.append("the save was moved aside")
    return problems


def immutable(path, on):
    if os.geteuid() != 0:
        os.chmod(path, (0o555 if os.path.isdir(path) else 0o444) if on else 0o755)
        return True
    return subprocess.run(["chattr", "+i" if on else "-i", path], stderr=subprocess.DEVNULL).returncode == 0


def run_storage(args):
    game = Game(args.game, args.content)
    work = tempfile.mkdtemp(prefix="rr-storage-")
    failures, ran = [], []
    try:
        # A full disk: the save is there, not one byte more fits.
        disk = os.path.join(work, "disk")
        os.mkdir(disk)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                          stderr=subprocess.DEVNULL).returncode != 0:
            print("killtest: full disk skipped: this machine does not let us mount a small tmpfs")
        else:
            try:
                db = os.path.join(disk, "prefs.db")
                make_save(db)
                try:
                    with open(os.path.join(disk, "fill"), "wb") as f:
                        while True:
                            f.write(b"\0" * 1024)
                            f.flush()
                except OSError:
                    pass  # full
                failures += ["full disk: " + p for p in play_on(game, work, db, "the disk is full")]
                os.remove(os.path.join(disk, "fill"))
                status, _ = game.restart(db)
                if status != 0 or read_keys(db) != KEYS:
                    failures.append("full disk: the save is not whole once there is room again")
                ran.append("full disk")
            finally:
                subprocess.run(["umount", disk])

        # A read-only file, then a read-only folder.
        for what in ("file", "folder"):
            folder = os.path.join(work, "ro-" + what)
            os.mkdir(folder)
            db = os.path.join(folder, "prefs.db")
            make_save(db)
            target = db if what == "file" else folder
            if not immutable(target, True):
                print("killtest: read-only %s skipped: the flag cannot be set here" % what)
                continue
            try:
                failures += ["read-only %s: %s" % (what, p)
                             for p in play_on(game, work, db, "the save file or its folder is read-only")]
            finally:
                immutable(target, False)
            if read_keys(db) != KEYS:
                failures.append("read-only %s: the save is not whole afterwards" % what)
            ran.append("read-only " + what)
        print("killtest: storage cases run: %s" % (", ".join(ran) or "none"))
        for f in failures:
            print("killtest: FAIL " + f)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ---- background ------------------------------------------------------------------------------

BACKGROUND_CASES = ("background_purchase.scn", "background_task.scn")


def expected_before_background(scenario):
    """The keys the scenario itself checks ("prefs expect K == V") before its "background" line."""
    want = {}
    for line in open(scenario):
        words = line.split("#")[0].split()
        if words == ["background"]:
            return want
        if words[:2] == ["prefs", "expect"] and len(words) == 5 and words[3] == "==":
            want[words[2]] = int(words[4])
    raise ValueError("%s has no background line" % scenario)


def background_kill(game, work, case):
    """Plays one case until the game says it is paused in the background, reads the store as it
    stands, SIGKILLs the game there, starts it again and reads the store once more. Returns the
    problems found."""
    scenario = os.path.join(HERE, case)
    db = os.path.join(work, case + ".db")
    remove_store(db)
    p = subprocess.Popen([game.binary, "--scenario", scenario, "--prefs", db], env=game.env(),
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = []
    for line in p.stderr:
        lines.append(line.rstrip())
        if "app paused" in line:
            break
    else:
        p.wait()
        return ["the game ended (%d) before it was sent to the background:\n  %s" % (p.returncode, "\n  ".join(lines[-8:]))]
    # What the store held when the game went away, and a moment later: nothing is written while away.
    away = read_keys(db)
    time.sleep(0.5)
    later = read_keys(db)
    p.send_signal(signal.SIGKILL)
    rc = p.wait()
    problems = []
    if rc != -signal.SIGKILL:
        problems.append("the game was not killed in the background (exit %d)" % rc)
    if later != away:
        problems.append("keys changed while in the background: %s" % diff_keys(away, later))
    for k, v in expected_before_background(scenario).items():
        if away.get(k) != v:
            problems.append("%s was %s when the game went away, the scenario saw %d" % (k, away.get(k), v))
    status, log = game.restart(db)
    if status != 0:
        problems.append("the restart failed (%d)" % status)
    for line in log.splitlines():
        if "moved it aside" in line or "cannot save" in line or "cannot open" in line:
            problems.append("the restart said: " + line)
    found = read_keys(db) if os.path.exists(db) else {}
    if found != away:
        problems.append("after the kill and a restart: %s" % diff_keys(away, found))
    print("killtest: %s: killed in the background with %d keys saved; the restart found them all%s"
          % (case, len(away), "" if found == away else " NOT"))
    remove_store(db)
    return problems


def diff_keys(want, got):
    names = sorted(set(want) | set(got))
    return ", ".join("%s %s -> %s" % (n, want.get(n), got.get(n)) for n in names if want.get(n) != got.get(n))


def run_background(args):
    game = Game(args.game, args.content)
    work = tempfile.mkdtemp(prefix="rr-background-")
    try:
        failures = []
        for case in BACKGROUND_CASES:
            failures += ["%s: %s" % (case, p) for p in background_kill(game, work, case)]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("killtest: FAIL " + f)
    if not failures:
        print("killtest: every key saved before the background was there after the kill")
    return 1 if failures else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="mode", required=True)
    k = sub.add_parser("kills")
    k.add_argument("game")
    k.add_argument("shim")
    k.add_argument("content")
    k.add_argument("--kills", type=int, default=200)
    k.add_argument("--seed", type=int, default=19)
    k.add_argument("--jobs", type=int, default=max(2, min(4, os.cpu_count() or 2)))
    s = sub.add_parser("storage")
    s.add_argument("game")
    s.add_argument("content")
    b = sub.add_parser("background")
    b.add_argument("game")
    b.add_argument("content")
    args = ap.parse_args()
    return {"kills": run_kills, "storage": run_storage, "background": run_background}[args.mode](args)


if __name__ == "__main__":
    sys.exit(main())
