#!/usr/bin/env python3
"""Writes verdicts.txt: texts and what Python's json module makes of them, the reference that
the program's JSON reader is held to (tests/unit/processor/JsonTextGuardTest.cpp).

Each line is  VERDICT <TAB> TEXT AS HEX (UTF-8) <TAB> CANONICAL VALUE
  parsed   a JSON document whose root is an object or array, nested at most 64 deep
  deep     a JSON document nested deeper than that
  invalid  anything else
Besides standard JSON, "\\a" is read as the bell character, as the program's writer spells it.
The canonical value (only for "parsed") writes strings with every character outside printable
ASCII, and the quote and backslash, as \\u{HEX}; 64-bit integers in decimal; other numbers with
%.17g; objects as {"key":value,...} in document order, a repeated key keeping its first place
and its last value.

Texts are random JSON values, most of them then damaged by a few random edits, so that the
table holds near-misses of every kind. Run again only to widen the table: python3 make_verdicts.py
"""
import json
import random
import re
import sys

LIMIT = 64
sys.setrecursionlimit(20000)


class NotAccepted(Exception):
    pass


def reject_constant(name):
    raise NotAccepted(name)  # NaN, Infinity: not JSON


def pairs(items):
    # An empty key cannot be kept by the program's values: not accepted.
    result = {}
    for key, value in items:
        if key == "":
            raise NotAccepted("key")
        result[key] = value
    return result


def depth(value):
    if isinstance(value, dict):
        return 1 + max((depth(v) for v in value.values()), default=0)
    if isinstance(value, list):
        return 1 + max((depth(v) for v in value), default=0)
    return 0


def unkept(value):
    """True for what the program's values cannot keep: a NUL or a lone surrogate in a string."""
    if isinstance(value, str):
        return "\0" in value or any(0xD800 <= ord(ch) <= 0xDFFF for ch in value)
    if isinstance(value, dict):
        return any(unkept(k) or unkept(v) for k, v in value.items())
    if isinstance(value, list):
        return any(unkept(v) for v in value)
    return False


def canonical_string(text):
    out = ['"']
    for ch in text:
        code = ord(ch)
        if 0x20 <= code < 0x7F and ch not in '"\\':
            out.append(ch)
        else:
            out.append("\\u{%X}" % code)
    out.append('"')
    return "".join(out)


def canonical(value):
    if value is None:
        return "null"
    if value is True:
        return "true"
    if value is False:
        return "false"
    if isinstance(value, int):
        # The program's values hold 64-bit integers; a larger one is read as a double.
        if -2**63 <= value < 2**63:
            return str(value)
        try:
            return "%.17g" % float(value)
        except OverflowError:
            return "-inf" if value < 0 else "inf"
    if isinstance(value, float):
        return "%.17g" % value
    if isinstance(value, str):
        return canonical_string(value)
    if isinstance(value, list):
        return "[" + ",".join(canonical(v) for v in value) + "]"
    return "{" + ",".join(canonical_string(k) + ":" + canonical(v) for k, v in value.items()) + "}"


def with_bell_escapes(text):
    # The program's writer spells the bell character "\\a", which the reader also takes.
    return re.sub(r"(?<!\\)((?:\\\\)*)\\a", lambda m: m.group(1) + "\\u0007", text)


def verdict(text):
    text = with_bell_escapes(text)
    decoder = json.JSONDecoder(parse_constant=reject_constant, object_pairs_hook=pairs)
    start = len(text) - len(text.lstrip(" \t\n\r"))
    if start == len(text):
        return "parsed", "null"  # empty text reads as a void value
    if text[start] not in "[{":
        return "invalid", ""
    try:
        value, _ = decoder.raw_decode(text, start)  # text after the root is ignored
    except (ValueError, NotAccepted, RecursionError):
        return "invalid", ""
    if unkept(value):
        return "invalid", ""
    if depth(value) > LIMIT:
        return "deep", ""
    return "parsed", canonical(value)


WORDS = ["a", "b", "current", "userSlots", "\u00e9t\u00e9", "\u65e5\u672c", "x y", "q\"uote", "back\\slash",
         "tab\t", "line\n", "\U0001F3A7", "'", "[", "{"]
NUMBERS = ["0", "-0", "1", "-17", "2147483647", "2147483648", "-2147483649", "9223372036854775807",
           "0.5", "-1.25", "1e5", "2.5E-3", "-0.0", "123456789.125", "1e300"]


def random_value(rng, level, deep):
    pick = rng.random()
    if level < deep and pick < 0.55:
        if rng.random() < 0.5:
            return "[" + ",".join(random_value(rng, level + 1, deep) for _ in range(rng.randint(0, 3))) + "]"
        members = []
        for _ in range(rng.randint(0, 3)):
            members.append(json.dumps(rng.choice(WORDS), ensure_ascii=rng.random() < 0.5) + ":"
                           + random_value(rng, level + 1, deep))
        return "{" + ",".join(members) + "}"
    if pick < 0.7:
        return json.dumps(rng.choice(WORDS), ensure_ascii=rng.random() < 0.5)
    if pick < 0.9:
        return rng.choice(NUMBERS)
    return rng.choice(["true", "false", "null"])


EDITS = "[]{}\"'\\:,1 a-.e0/\n"


def damage(rng, text):
    chars = list(text)
    for _ in range(rng.randint(1, 3)):
        where = rng.randint(0, len(chars))
        kind = rng.random()
        if kind < 0.4 and where < len(chars):
            del chars[where]
        elif kind < 0.7:
            chars.insert(where, rng.choice(EDITS))
        elif where < len(chars):
            chars[where] = rng.choice(EDITS)
    return "".join(chars)


def nested(rng, count):
    opener = rng.choice(["[", '{"a":'])
    closer = "]" if opener == "[" else "}"
    return opener * count + rng.choice(["1", "[]", '"x"']) + closer * count


def main():
    rng = random.Random(38)
    texts = []
    for _ in range(700):
        root = random_value(rng, 0, rng.choice([1, 2, 4, 8]))
        if not root.startswith(("[", "{")):
            root = "[" + root + "]"
        if rng.random() < 0.15:
            root = rng.choice([" ", "\n\t", ""]) + root + rng.choice(["", " ", " trailing", "]]", "\n{"])
        texts.append(damage(rng, root) if rng.random() < 0.6 else root)
    for count in (63, 64, 65, 66, 200):
        texts.append(nested(rng, count))
        texts.append(damage(rng, nested(rng, count)))
    texts += ["", "  ", "\"s\"", "1", "null", "{\"\":1}", "[\"\\u0000\"]", "['x']", "{\"a\":'\"'}",
              "[1,]", "{\"a\":1,}", "[NaN]", "[01]", "[1.]", "[.5]", "[\"\\a\"]", "[\"\\ud800\"]",
              "[\"\\ud83c\\udfa7\"]", "{\"a\":1,\"a\":2,\"b\":3}"]

    seen = set()
    with open("verdicts.txt", "w", encoding="ascii", newline="\n") as out:
        for text in texts:
            if text in seen:
                continue
            seen.add(text)
            kind, value = verdict(text)
            out.write("%s\t%s\t%s\n" % (kind, text.encode("utf-8").hex(), value))


if __name__ == "__main__":
    main()
