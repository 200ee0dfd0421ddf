#!/usr/bin/env python3
"""Refuses an include of a folder whose library the including target does not link.

Reads the layers.txt that CMake writes into a build folder (every target with its folder, sources
and direct links) and checks each quoted include of each source file, and of each header, against
the libraries its target (for a header: its folder's libraries) links directly or through others.
host/ (the stand-in hall program and its tour) is above every other folder: nothing outside it
links one of its libraries or includes one of its files.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
HEADER_EXTS = ('.h', '.hpp')
TOP = 'host'


def in_top(folder):
    return folder == TOP or folder.startswith(TOP + '/')


def load(path):
    targets = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.rstrip('\n').split('\t')
            if len(parts) != 5:
                continue
            name, kind, folder, sources, links = parts
            targets[name] = {
                'kind': kind,
                'folder': folder,
                'sources': [s for s in sources.split(';') if s],
                'links': [l for l in links.split(';') if l],
            }
    return targets


def closure(targets, name, memo):
    if name in memo:
        return memo[name]
    memo[name] = {name}
    out = {name}
    for link in targets[name]['links']:
        if link in targets:
            out |= closure(targets, link, memo)
    memo[name] = out
    return out


def folder_libraries(targets):
    libs = {}
    for name, t in targets.items():
        if t['kind'] != 'EXECUTABLE':
            libs.setdefault(t['folder'], set()).add(name)
    return libs


def owner_libraries(libs, folder):
    # A folder without a library of its own (a testing/ folder of headers) belongs to the nearest
    # folder above that has one.
    while True:
        if folder in libs:
            return folder, libs[folder]
        if not folder:
            return None, set()
        folder = os.path.dirname(folder)


def check(root, targets):
    memo = {}
    libs = folder_libraries(targets)
    problems = []

    def check_file(path, allowed, who):
        try:
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                text = f.read()
        except OSError:
            return
        own_folder = os.path.dirname(path)
        for include in INCLUDE.findall(text):
            folder = os.path.dirname(include)
            if in_top(folder) and not in_top(own_folder):
                problems.append(f'{path}: includes "{include}", but {TOP}/ is above every other folder')
                continue
            if folder == own_folder or not os.path.exists(os.path.join(root, include)):
                continue
            owner, owners = owner_libraries(libs, folder)
            if owner is None or owner == own_folder or owners & allowed:
                continue
            problems.append(f'{path}: includes "{include}", but {who} links none of {", ".join(sorted(owners))}')

    for name, t in sorted(targets.items()):
        if in_top(t['folder']):
            continue
        for dep in sorted(closure(targets, name, memo)):
            if in_top(targets[dep]['folder']):
                problems.append(f'{name} ({t["folder"]}) links {dep} of {targets[dep]["folder"]}, but '
                                f'{TOP}/ is above every other folder')

    seen_headers = set()
    for name, t in sorted(targets.items()):
        allowed = closure(targets, name, memo)
        for source in t['sources']:
            path = os.path.relpath(source, root) if os.path.isabs(source) \
                else os.path.normpath(os.path.join(t['folder'], source))
            if path.startswith('..'):
                continue
            check_file(path, allowed, name)
    for folder, names in sorted(libs.items()):
        allowed = set()
        for name in names:
            allowed |= closure(targets, name, memo)
        full = os.path.join(root, folder)
        if not os.path.isdir(full):
            continue
        for entry in sorted(os.listdir(full)):
            path = os.path.join(folder, entry)
            if entry.endswith(HEADER_EXTS) and path not in seen_headers:
                seen_headers.add(path)
                check_file(path, allowed, ' / '.join(sorted(names)))
    return problems


def self_test():
    # A planted stray include must be found, and linking the library must silence it.
    import tempfile
    with tempfile.TemporaryDirectory() as root:
        for name, text in {'a/A.h': '#pragma once\n', 'a/A.cpp': '#include "a/A.h"\n',
                           'b/B.cpp': '#include "a/A.h"\n'}.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), 'w') as f:
                f.write(text)
        def targets(b_links):
            return {'lib_a': {'kind': 'STATIC_LIBRARY', 'folder': 'a', 'sources': ['A.cpp'], 'links': []},
                    'lib_b': {'kind': 'STATIC_LIBRARY', 'folder': 'b', 'sources': ['B.cpp'], 'links': b_links}}
        stray = check(root, targets([]))
        linked = check(root, targets(['lib_a']))
        # A subsystem that links the hall program's tour, and includes it, is refused either way.
        for name, text in {'host/runs/T.h': '#pragma once\n', 'host/runs/T.cpp': '#include "host/runs/T.h"\n',
                           'c/C.cpp': '#include "host/runs/T.h"\n'}.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), 'w') as f:
                f.write(text)
        upward = check(root, {
            'tour': {'kind': 'STATIC_LIBRARY', 'folder': 'host/runs', 'sources': ['T.cpp'], 'links': []},
            'lib_c': {'kind': 'STATIC_LIBRARY', 'folder': 'c', 'sources': ['C.cpp'], 'links': ['tour']}})
    ok = len(stray) == 1 and 'b/B.cpp' in stray[0] and not linked and len(upward) == 2
    print('check-layers self-test: ' + ('a planted stray include and a link up to host/ are found' if ok
                                        else 'FAILED'))
    return 0 if ok else 1


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    if len(argv) < 2:
        print('usage: check-layers.py <build folder> [<build folder> ...]', file=sys.stderr)
        return 2
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.chdir(root)
    problems = []
    for build in argv[1:]:
        layers = os.path.join(build, 'layers.txt')
        if not os.path.isfile(layers):
            print(f'check-layers: {layers} is missing: configure {build} first', file=sys.stderr)
            return 2
        for p in check(root, load(layers)):
            if p not in problems:
                problems.append(p)
    for p in problems:
        print(p)
    if problems:
        print(f'check-layers: {len(problems)} include(s) of folders that are not linked', file=sys.stderr)
        return 1
    print('check-layers: every include is of a linked library')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
