#!/usr/bin/env python3
"""record_expected.py BIN_DIR

Runs every project of projects/ through IKELDA of BIN_DIR/libKelda2017_DLL.so
in a fresh folder, as the regression test of this folder does (names.dat with
names relative to the folder: p.kd8d, p.kd8o, ...), and writes what the run
leaves into expected/<project>/: result.txt (the result code), files.txt (the
files left in the folder) and every file the test compares, gzip-compressed,
with the date line of the report and the listing set to the test's clock
(1 March 2017, 09:05:07).

Run it with the engine whose output is to be kept, only when the output is
meant to change.
"""
import ctypes
import gzip
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
EXTENSIONS = [".kd8d", ".kd8o", ".kd8p", ".kd8r", ".kd8z", ".kd8w", ".kd8t", ".kd8q", ".kd8l"]
COMPARED = ["p.kd8o", "p.kd8p", "p.kd8r", "p.kd8z", "CHART.DAT", "TZDIAM.DAT", "TZDATA.DAT"]
DATE = re.compile(rb"^ {15}Date:  .*$", re.M)
CLOCK = b"               Date:  March 01, 2017     Time:  09:05:07"


def main():
    library = ctypes.CDLL(os.path.join(sys.argv[1], "libKelda2017_DLL.so"))
    libc = ctypes.CDLL(None)
    projects = os.path.join(HERE, "projects")
    expected = os.path.join(HERE, "expected")
    shutil.rmtree(expected, ignore_errors=True)
    for name in sorted(f[:-5] for f in os.listdir(projects) if f.endswith(".kd8d")):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copy(os.path.join(projects, name + ".kd8d"), os.path.join(folder, "p.kd8d"))
            with open(os.path.join(folder, "names.dat"), "w") as names:
                names.write("2017.8.6\n1\n" + "".join("p" + e + "\n" for e in EXTENSIONS))
            previous = os.getcwd()
            os.chdir(folder)
            libc.fflush(None)
            saved = os.dup(1)
            null = os.open(os.devnull, os.O_WRONLY)
            os.dup2(null, 1)
            result = library.IKELDA(6)
            libc.fflush(None)
            os.dup2(saved, 1)
            os.close(null)
            os.close(saved)
            os.chdir(previous)
            out = os.path.join(expected, name)
            os.makedirs(out)
            with open(os.path.join(out, "result.txt"), "w") as f:
                f.write(f"{result}\n")
            left = sorted(os.listdir(folder))
            with open(os.path.join(out, "files.txt"), "w") as f:
                f.write("".join(n + "\n" for n in left))
            for n in COMPARED:
                if n not in left:
                    continue
                with open(os.path.join(folder, n), "rb") as f:
                    text = DATE.sub(CLOCK, f.read())
                with open(os.path.join(out, n + ".gz"), "wb") as f:
                    f.write(gzip.compress(text, mtime=0))
        print(name, result)


if __name__ == "__main__":
    main()
