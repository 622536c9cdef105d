#!/usr/bin/env python3
"""Draws the plug-in's rooms from the code's own #include lines: floors, arrows, arrows back up.
Rooms that include each other share a floor (they are one knot), and every arrow inside a knot runs
back up. Exits with 1 when there is one: every include must run downwards."""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
ROOMS = [r for r in ['host', 'frame', 'layout', 'docking', 'statusbar', 'utils', 'lifecycle']
         if os.path.isdir(os.path.join(ROOT, r))]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]+)"')


def arrows():
    """(room, room it includes) -> the include lines."""
    found = {}
    for room in ROOMS:
        for name in sorted(os.listdir(os.path.join(ROOT, room))):
            if not name.endswith(('.h', '.cpp')):
                continue
            with open(os.path.join(ROOT, room, name), encoding='utf-8') as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if match and match.group(1) in ROOMS and match.group(1) != room:
                        found.setdefault((room, match.group(1)), []).append(
                            f'{room}/{name}:{number} includes {match.group(1)}/{match.group(2)}')
    return found


def main():
    edges = arrows()
    below = {r: {t for (f, t) in edges if f == r} for r in ROOMS}

    def reach(room):
        seen, todo = set(), [room]
        while todo:
            for t in below[todo.pop()]:
                if t not in seen:
                    seen.add(t)
                    todo.append(t)
        return seen

    reachable = {r: reach(r) for r in ROOMS}
    knot = {r: frozenset([r] + [t for t in reachable[r] if r in reachable[t]]) for r in ROOMS}
    floors = {}

    def floor(k):
        if k not in floors:
            under = {knot[t] for r in k for t in below[r]} - {k}
            floors[k] = 1 + max((floor(u) for u in under), default=-1)
        return floors[k]

    level = {r: floor(knot[r]) for r in ROOMS}
    print('floors (0 = ground; rooms in [ ] include each other):')
    for f in sorted(set(level.values()), reverse=True):
        knots = []
        for r in ROOMS:
            if level[r] == f and knot[r] not in knots:
                knots.append(knot[r])
        shown = ['[' + ' '.join(x for x in ROOMS if x in k) + ']' if len(k) > 1 else next(iter(k)) for k in knots]
        print(f'  {f}: ' + '  '.join(shown))
    print('arrows (room -> room it includes: include lines):')
    back_up = []
    for (f, t), lines in sorted(edges.items(), key=lambda e: (-level[e[0][0]], ROOMS.index(e[0][0]), -level[e[0][1]])):
        back = knot[f] == knot[t]
        print(f'  {f} -> {t}: {len(lines)}' + ('   BACK UP' if back else ''))
        if back:
            back_up.extend(lines)
    print('arrows back up:' + ('' if back_up else ' none'))
    for line in back_up:
        print('  ' + line)
    return 1 if back_up else 0


if __name__ == '__main__':
    sys.exit(main())
