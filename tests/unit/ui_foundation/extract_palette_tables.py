#!/usr/bin/python3
"""Extracts the palette tables from the design document into plain-text test fixtures.

Usage: /usr/bin/python3 extract_palette_tables.py DESIGN_DOCUMENT.md OUTPUT_FOLDER

Writes, one entry per line:
  shared_defaults.txt   Group::NAME 0xAARRGGBB   (start-up values of the shared colours, in order)
  shared_sources.txt    Group::NAME FORM          (literal | copy SRC | alpha SRC NN)
  fixed_colours.txt     Group::NAME 0xAARRGGBB   (fixed colours of the same namespace)
  theme_defaults.txt    Group::NAME 0xAARRGGBB   (the fixed reference palette)
  palette_mapping.txt   Group::NAME RULE          (what the dark palette pass writes, in order)
  light_table.txt       Group::NAME RULE          (what the light-mode pass writes, in order)

The script cross-checks every derived value it reads against its source and stops on any
mismatch, so a fixture never carries a number that disagrees with its own definition.
CI never runs it; the fixtures it writes are committed.
"""
import re
import sys
from pathlib import Path

FRAMEWORK = {
    "juce::Colours::white": 0xFFFFFFFF,
    "juce::Colours::black": 0xFF000000,
    "juce::Colours::lightgrey": 0xFFD3D3D3,
    "juce::Colours::transparentBlack": 0x00000000,
    "juce::Colours::magenta": 0xFFFF00FF,
}


def section(text, title):
    m = re.search(r"^# Part [0-9.]+: " + re.escape(title) + r"\n(.*?)(?=^# )", text, re.S | re.M)
    if not m:
        sys.exit("section not found: " + title)
    return m.group(1)


def with_alpha(argb, alpha):
    return (argb & 0x00FFFFFF) | (alpha << 24)


def parse_shared(text):
    body = section(text, "Shared palette colours")
    entries, sources = [], []
    entry_re = re.compile(
        r"`([A-Z0-9_]+)` (?:(0x[0-9a-f]{8})|= `([^`]+)`(?: alpha 0x([0-9a-f]{2}))? \((0x[0-9a-f]{8})\))")
    for m in re.finditer(r"^  - \*\*`([A-Za-z:]+)`\*\* \((\d+)\): (.*)$", body, re.M):
        group, count, line = m.group(1), int(m.group(2)), m.group(3)
        found = list(entry_re.finditer(line))
        if len(found) != count:
            sys.exit(f"{group}: expected {count} entries, found {len(found)}")
        for e in found:
            name = f"{group}::{e.group(1)}"
            if e.group(2):
                entries.append((name, int(e.group(2), 16)))
                sources.append((name, "literal"))
            else:
                src, alpha, value = e.group(3), e.group(4), int(e.group(5), 16)
                entries.append((name, value))
                sources.append((name, f"alpha {src} {alpha}" if alpha else f"copy {src}"))
    return entries, sources


def parse_tables(body, header_re):
    """Yields (group, [row cells...]) for every table under a `Group` heading line."""
    group = None
    for line in body.splitlines():
        h = re.match(header_re, line)
        if h:
            group = h.group(1)
            continue
        if group and line.startswith("| `"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            yield group, cells
        elif group and not line.startswith("|") and line.strip():
            group = None


def resolve_definition(defn, value, lookup):
    """Checks a 'Defined as' cell against the value given beside it."""
    d = defn.replace("shared ", "")
    if d == "literal":
        return
    m = re.match(r'text "([0-9A-F]{8})"$', d)
    if m:
        assert int(m.group(1), 16) == value, defn
        return
    m = re.match(r"`([^`]+)`(?:, alpha 0x([0-9a-f]{2}))?$", d)
    if not m:
        sys.exit("unknown definition: " + defn)
    src = lookup(m.group(1))
    expected = with_alpha(src, int(m.group(2), 16)) if m.group(2) else src
    if expected != value:
        sys.exit(f"definition {defn} gives {expected:08x}, table says {value:08x}")


def parse_fixed(text, shared):
    body = section(text, "Fixed palette colours")
    fixed = []
    shared_map = dict(shared)

    def lookup(name):
        if name in FRAMEWORK:
            return FRAMEWORK[name]
        for n, v in fixed:
            if n == name:
                return v
        if name in shared_map:
            return shared_map[name]
        sys.exit("unknown source " + name)

    for group, cells in parse_tables(body, r"^`([A-Za-z]+)`.*:$"):
        name = f"{group}::{cells[0].strip('`')}"
        value = int(cells[1], 16)
        resolve_definition(cells[2], value, lookup)
        fixed.append((name, value))
    return fixed


def parse_theme_defaults(text):
    body = section(text, "Theme default colours")
    out = []

    def lookup(name):
        for n, v in out:
            if n == name or n.endswith("::" + name) or n == name:
                return v
        sys.exit("unknown source " + name)

    for group, cells in parse_tables(body, r"^`([A-Za-z]+)`.*:$"):
        name = f"{group}::{cells[0].strip('`')}"
        value = int(cells[1], 16)
        resolve_definition(cells[2], value, lookup)
        out.append((name, value))
    return out


def normalise_rule(rule, group):
    r = rule.strip().rstrip(".")
    r = r.replace("−", "-")
    return r


def parse_mapping(text):
    body = section(text, "Palette application")
    out = []
    for m in re.finditer(r"^- \*\*([A-Za-z:]+)\*\*: (.*)$", body, re.M):
        group, line = m.group(1), m.group(2)
        for item in line.rstrip(".").split("; "):
            e = re.match(r"`([A-Z0-9_]+)` (.*)$", item)
            if not e:
                sys.exit(f"{group}: cannot read '{item}'")
            out.append((f"{group}::{e.group(1)}", normalise_rule(e.group(2), group)))
    return out


def parse_light(text):
    body = section(text, "Light-mode overrides")
    out = []
    for group, cells in parse_tables(body, r"^`TemplateConstantsV2::([A-Za-z]+)` \(\d+\):$"):
        out.append((f"{group}::{cells[0].strip('`')}", normalise_rule(cells[1], group)))
    palette = []
    m = re.search(r"^\| Palette entry \| Light value \|\n\|---\|---\|\n((?:\|.*\n)+)", body, re.M)
    for line in m.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        palette.append((cells[0].strip("`").replace("Theme::ThemePalette::", "palette::"),
                        normalise_rule(cells[1], "")))
    return out + palette


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    text = Path(sys.argv[1]).read_text(encoding="utf-8")
    folder = Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)

    shared, sources = parse_shared(text)
    fixed = parse_fixed(text, shared)
    defaults = parse_theme_defaults(text)
    mapping = parse_mapping(text)
    light = parse_light(text)

    # Cross-checks of the shared defaults: each derived one against its source.
    values = dict(shared)
    values.update(dict(fixed))
    values.update(FRAMEWORK)
    for (name, value), (_, form) in zip(shared, sources):
        parts = form.split()
        if parts[0] == "literal":
            continue
        src = values[parts[1]]
        expected = src if parts[0] == "copy" else with_alpha(src, int(parts[2], 16))
        if expected != value:
            sys.exit(f"{name}: {form} gives {expected:08x}, listed {value:08x}")

    assert len(shared) == 429, len(shared)
    assert len(light) == 344 + 19, len(light)

    def write(file, rows, fmt):
        (folder / file).write_text("".join(fmt(r) + "\n" for r in rows), encoding="utf-8")

    hexfmt = lambda r: f"{r[0]} 0x{r[1]:08x}"
    write("shared_defaults.txt", shared, hexfmt)
    write("shared_sources.txt", sources, lambda r: f"{r[0]} {r[1]}")
    write("fixed_colours.txt", fixed, hexfmt)
    write("theme_defaults.txt", defaults, hexfmt)
    write("palette_mapping.txt", mapping, lambda r: f"{r[0]} {r[1]}")
    write("light_table.txt", light, lambda r: f"{r[0]} {r[1]}")
    print(f"{len(shared)} shared, {len(fixed)} fixed, {len(defaults)} theme defaults, "
          f"{len(mapping)} mapping rules, {len(light)} light rows")


if __name__ == "__main__":
    main()
