#!/usr/bin/env python3
"""Runs clang-tidy over the tree's own sources in a compile database, in parallel; fails on
any finding. A file whose preprocessed text (comments kept, so NOLINT counts), command and
.clang-tidy are unchanged since it last passed is not checked again (BUILD/tidy-passed/)."""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

NOISE = re.compile(r"warnings? (and \d+ errors? )?generated\.|^Suppressed \d+ warnings|^Use -header-filter|"
                   r"^Error while processing")


def own_sources(db, here, build):
    seen = {}
    for entry in db:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if path.startswith(here + "/") and not path.startswith(build + "/") and path not in seen:
            seen[path] = entry
    return seen


def preprocessed_key(entry, config):
    args = shlex.split(entry["command"])
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg != "-c":
            out.append(arg)
    run = subprocess.run(out + ["-E", "-CC", "-o", "-"], cwd=entry["directory"], capture_output=True)
    if run.returncode != 0:
        return None  # checked every time
    return hashlib.sha256(config + entry["command"].encode() + run.stdout).hexdigest()


def check(path, entry, build, header_filter, config, cache):
    key = preprocessed_key(entry, config)
    marker = os.path.join(cache, key) if key else None
    if marker and os.path.exists(marker):
        return True, ""
    run = subprocess.run(["clang-tidy", "-p", build, "--quiet", "--header-filter=" + header_filter,
                          "--extra-arg=-Wno-unknown-warning-option", path], capture_output=True, text=True)
    text = "\n".join(line for line in (run.stdout + run.stderr).splitlines() if not NOISE.search(line))
    if run.returncode == 0 and marker:
        open(marker, "w").close()
    return run.returncode == 0, text


def main(here, build, only, jobs):
    db = json.load(open(os.path.join(build, "compile_commands.json")))
    folders = subprocess.run(["git", "ls-tree", "-d", "--name-only", "HEAD"], cwd=here, capture_output=True,
                             text=True, check=True).stdout.split()
    header_filter = "^%s/(%s)/" % (here, "|".join(folders))
    config = open(os.path.join(here, ".clang-tidy"), "rb").read()
    cache = os.path.join(build, "tidy-passed")
    os.makedirs(cache, exist_ok=True)
    sources = {p: e for p, e in own_sources(db, here, build).items() if re.search(only, p)}
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = [pool.submit(check, p, e, build, header_filter, config, cache) for p, e in sources.items()]
        for future in concurrent.futures.as_completed(futures):
            ok, text = future.result()
            if text.strip():
                print(text, flush=True)
            failed += not ok
    if failed:
        print("clang-tidy: findings in %d of %d files" % (failed, len(sources)), file=sys.stderr)
        return 1
    print("clang-tidy: no findings in %d files" % len(sources))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4], int(sys.argv[4])))
