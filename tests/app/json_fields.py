#!/usr/bin/python3
"""Parses korvane-cli's JSON output (standard input) with Python's json module, strictly (no NaN),
and prints each top-level key and its value re-encoded as JSON, one "key<TAB>value" per line.
With --items, the fields within follow their key as well: each object of a list as "key/N/field"
lines (N counted from 0), each field of an object as "key/field" lines, at any depth."""
import json
import sys


def refuse(constant):
    raise ValueError("not JSON: " + constant)


def emit(key, value):
    print("%s\t%s" % (key, json.dumps(value, ensure_ascii=False)))


def inner(key, value):
    if isinstance(value, dict):
        for field, v in value.items():
            emit("%s/%s" % (key, field), v)
            inner("%s/%s" % (key, field), v)
    elif isinstance(value, list):
        for n, item in enumerate(value):
            if isinstance(item, dict):
                inner("%s/%d" % (key, n), item)


data = json.loads(sys.stdin.read(), parse_constant=refuse)
if not isinstance(data, dict):
    sys.exit("not an object")
items = "--items" in sys.argv[1:]
for key, value in data.items():
    emit(key, value)
    if items:
        inner(key, value)
