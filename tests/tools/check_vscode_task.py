#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""check_vscode_task.py BIN_DIR TASKS_JSON FIXTURE_DIR

Runs the build task of the VS Code tasks.json the way the editor does for an open source file
(command, arguments, working folder and environment, with the file variables filled in) on the
fixture, applies the problem matcher's regular expression to every line of the task's output,
and compares the problems found (file, line, severity, message) with the fixture's
expected_stderr, whose lines name the file as src/prog.asm.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    bin_dir, tasks_path, fixture = sys.argv[1:4]
    with open(tasks_path) as f:
        task = json.load(f)["tasks"][0]
    matcher = task["problemMatcher"]
    pattern = matcher["pattern"]
    regexp = re.compile(pattern["regexp"])

    work = tempfile.mkdtemp()
    try:
        folder = os.path.join(work, "src")
        os.mkdir(folder)
        shutil.copy(os.path.join(fixture, "prog.asm"), folder)
        variables = {"${fileBasename}": "prog.asm", "${fileDirname}": folder}

        def fill(text):
            for name, value in variables.items():
                text = text.replace(name, value)
            return text

        options = task.get("options", {})
        env = dict(os.environ)
        env["PATH"] = os.path.abspath(bin_dir) + os.pathsep + env["PATH"]
        env.update({k: fill(v) for k, v in options.get("env", {}).items()})
        command = [fill(task["command"])] + [fill(a) for a in task.get("args", [])]
        run = subprocess.run(command, cwd=fill(options.get("cwd", work)), env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        output = run.stdout.decode("latin-1")

        location = matcher["fileLocation"]
        assert location[0] == "relative", location
        base = fill(location[1])
        problems = []
        for line in output.splitlines():
            m = regexp.match(line)
            if not m:
                continue
            path = os.path.relpath(os.path.join(base, m.group(pattern["file"])), work)
            problems.append("%s:%s: %s: %s" % (path, m.group(pattern["line"]),
                                               m.group(pattern["severity"]),
                                               m.group(pattern["message"])))
        with open(os.path.join(fixture, "expected_stderr")) as f:
            expected = f.read().splitlines()
        if problems != expected:
            print("problems found in the task's output:\n  " + "\n  ".join(problems))
            print("expected:\n  " + "\n  ".join(expected))
            return 1
        if run.returncode != 3:
            print("the task ended with status %d, not 3" % run.returncode)
            return 1
        return 0
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
