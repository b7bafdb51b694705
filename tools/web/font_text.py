#!/usr/bin/env python3
"""Prints every character the game can draw, for cutting the shipped fonts down to them: printable
ASCII (the digits, scores and the log's figures among them), every character of every text in the
assets' JSON files (the language tables, the catalogs, the forms) and every character beyond ASCII in
the code's own texts.  Usage: font_text.py <repository>"""
import glob
import json
import os
import sys

root = sys.argv[1]
chars = {chr(c) for c in range(0x20, 0x7F)}


def walk(value):
    if isinstance(value, str):
        chars.update(value)
    elif isinstance(value, dict):
        for key, item in value.items():
            chars.update(key)
            walk(item)
    elif isinstance(value, list):
        for item in value:
            walk(item)


for path in sorted(glob.glob(os.path.join(root, 'assets', '**', '*.json'), recursive=True)):
    with open(path, encoding='utf-8') as f:
        walk(json.load(f))
for path in sorted(glob.glob(os.path.join(root, 'src', '**', '*.[ch]*'), recursive=True)):
    with open(path, encoding='utf-8') as f:
        chars.update(c for c in f.read() if ord(c) > 0x7F)
chars = {c for c in chars if c.isprintable() or c == ' '}
sys.stdout.write(''.join(sorted(chars)))
