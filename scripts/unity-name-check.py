#!/usr/bin/python3
"""Lists column-0 names defined in more than one .cpp file of one unity-built target (product,
each test program, benchmarks). Files of a target are compiled sixteen to a translation unit, so
file-local names that two files share can collide once new files shift the batches. Rough:
names inside named namespaces or with different signatures show up too.

    scripts/unity-name-check.py [source root]
"""
import re, sys, os, collections
root = sys.argv[1] if len(sys.argv) > 1 else '.'
groups = {'src': ['src'], 'unit': ['tests/unit'], 'gui': ['tests/gui'], 'host': ['tests/host'],
          'support': ['tests/support'], 'bench': ['bench']}
var = re.compile(r'^(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\s+[\w:<>,\s]+?\s(\w+)(?:\s*\[[^\]]*\])?\s*(?:=|\{|\()')
fn = re.compile(r'^(?:static\s+)?(?:inline\s+)?(?:constexpr\s+)?[\w:<>,*&]+(?:\s+[\w:<>,*&]+)?\s+[*&]?(\w+)\s*\(')
struct = re.compile(r'^(?:struct|class|enum(?:\s+class)?)\s+(\w+)\s*(?:final\s*)?(?::|\{|$)')
using = re.compile(r'^using\s+(\w+)\s*=')
for g, dirs in groups.items():
    names = collections.defaultdict(set)
    for d in dirs:
        for dp, _, fs in os.walk(os.path.join(root, d)):
            for f in fs:
                if not f.endswith('.cpp'): continue
                p = os.path.join(dp, f)
                depth = 0; anon = False
                for line in open(p, errors='replace'):
                    for rx in (var, fn, struct, using):
                        m = rx.match(line)
                        if m and m.group(1) not in ('main', 'TEST', 'TEST_F', 'TEST_P', 'if', 'for', 'while', 'return', 'switch'):
                            names[m.group(1)].add(os.path.relpath(p, root)); break
    for n, fs in sorted(names.items()):
        if len(fs) > 1:
            print(f'{g}: {n}: ' + ' '.join(sorted(fs)))
