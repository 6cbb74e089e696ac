#!/usr/bin/python3
"""Parses korvane-cli's JSON output (standard input) with Python's json module, strictly (no NaN),
and prints each top-level key and its value re-encoded as JSON, one "key<TAB>value" per line."""
import json
import sys


def refuse(constant):
    raise ValueError("not JSON: " + constant)


data = json.loads(sys.stdin.read(), parse_constant=refuse)
if not isinstance(data, dict):
    sys.exit("not an object")
for key, value in data.items():
    print("%s\t%s" % (key, json.dumps(value, ensure_ascii=False)))
