#!/usr/bin/python3
"""Parses korvane-cli's JSON output (standard input) with Python's json module, strictly (no NaN),
and prints each top-level key and its value re-encoded as JSON, one "key<TAB>value" per line.
With --items, each object of a top-level list follows its key as "key/N/field<TAB>value" lines
(N counted from 0)."""
import json
import sys


def refuse(constant):
    raise ValueError("not JSON: " + constant)


data = json.loads(sys.stdin.read(), parse_constant=refuse)
if not isinstance(data, dict):
    sys.exit("not an object")
items = "--items" in sys.argv[1:]
for key, value in data.items():
    print("%s\t%s" % (key, json.dumps(value, ensure_ascii=False)))
    if items and isinstance(value, list):
        for n, item in enumerate(value):
            if isinstance(item, dict):
                for field, v in item.items():
                    print("%s/%d/%s\t%s" % (key, n, field, json.dumps(v, ensure_ascii=False)))
