#!/usr/bin/env python3
"""Writes a plot file of realistic records (mostly lines, with circles,
arcs, polylines and text characters) of about the given size, from a fixed
seed, so every run of the benchmark converts the same bytes.
Usage: make_plot_file.py OUT.V5 [MEGABYTES]"""
import random
import sys


def records(rng):
    """Drawings change pen and line kind now and then, not on every record,
    and text comes as words: runs of characters along a line."""
    coordinate = lambda: str(rng.randint(0, 30000))
    jis = [f"{row:02X}{cell:02X}" for row in range(0x30, 0x50) for cell in range(0x21, 0x7F)]
    kind, pen = 0, 1
    while True:
        if rng.random() < 0.03:
            kind, pen = rng.choice([0, 0, 0, 1, 2, 3, 4]), rng.randint(1, 7)
        attributes = f"{kind} {pen}"
        choice = rng.random()
        if choice < 0.60:
            yield f"L {coordinate()} {coordinate()} {coordinate()} {coordinate()} {attributes}"
        elif choice < 0.72:
            yield f"C {coordinate()} {coordinate()} {rng.randint(10, 5000)} {attributes}"
        elif choice < 0.78:
            start = rng.randint(-360, 360)
            yield f"A {coordinate()} {coordinate()} {rng.randint(10, 5000)} {start} {rng.randint(start, 360)} {attributes}"
        elif choice < 0.90:
            n = rng.randint(2, 12)
            points = " ".join(f"{coordinate()} {coordinate()}" for _ in range(n))
            yield f"B {n} {points} {attributes}"
        elif choice < 0.99:
            size = rng.choice(["350", "300", "500", "250.5"])
            x, y = rng.randint(0, 25000), coordinate()
            for _ in range(rng.randint(1, 12)):
                code = f"00{rng.randint(0x21, 0x7E):02X}"
                yield f"K {x}.{rng.randint(0, 9)} {y} {code} {size} {size} 0 {attributes}"
                x += int(float(size))
        else:
            x, y = rng.randint(0, 25000), coordinate()
            for _ in range(rng.randint(1, 8)):
                yield f"K {x} {y} {rng.choice(jis)} 350 350 90 {attributes} 0"
                x += 350


def main():
    out = sys.argv[1]
    target = int(float(sys.argv[2]) * 1e6) if len(sys.argv) > 2 else 200_000_000
    rng = random.Random(19880401)
    written = 0
    chunk = []
    with open(out, "wb") as f:
        for record in records(rng):
            line = record.encode("ascii") + b"\r\n"
            chunk.append(line)
            written += len(line)
            if len(chunk) >= 10000:
                f.write(b"".join(chunk))
                chunk.clear()
                if written >= target:
                    break
        f.write(b"".join(chunk))


if __name__ == "__main__":
    main()
