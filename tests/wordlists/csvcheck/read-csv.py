#!/usr/bin/env python3
"""The CSV of "exportieren", read by Python's csv module: for each dictionary
file given, the cells must be its labels, "[Beschreibung]" and "[Bild]", then
each entry's four fields, as this script reads the dictionary file itself.

    read-csv.py <print-export> <dictionary.dic>...
"""
import csv
import io
import re
import subprocess
import sys


def dictionary_rows(path):
    """A dictionary file's header and entries, as the file format has them."""
    data = open(path, 'rb').read().split(b'\x1a')[0]  # Ctrl-Z ends the file
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError:
        text = data.decode('cp1252')
    rows = []
    for line in text.split('\r'):
        # Lines are trimmed of every character up to the blank.
        line = line.strip(''.join(chr(c) for c in range(33)))
        if line:
            # A run of tabs is one separator; four fields, missing ones empty.
            fields = re.split('\t+', line)[:4]
            rows.append(fields + [''] * (4 - len(fields)))
    header, entries = rows[0], rows[1:]
    # A description of blanks only, which a dictionary file holds before a
    # picture, is exported empty.
    entries = [[s1, s2, inf if inf.strip(' ') else '', pic] for s1, s2, inf, pic in entries]
    return [[header[0], header[1], '[Beschreibung]', '[Bild]']] + entries


def main():
    tool, dictionaries = sys.argv[1], sys.argv[2:]
    failures = 0
    for path in dictionaries:
        raw = subprocess.run([tool, "csv", path], check=True, capture_output=True).stdout
        problems = []
        if not raw.startswith(b'\xef\xbb\xbf'):
            problems.append('no byte-order mark')
        text = raw.decode('utf-8-sig')
        if re.search('\r(?!\n)|(?<!\r)\n', text):
            problems.append('a line end other than CR LF')
        cells = list(csv.reader(io.StringIO(text, newline=''), delimiter=';', strict=True))
        expected = dictionary_rows(path)
        if cells != expected:
            problems.append('cells %r\n  expected %r' % (cells, expected))
        for problem in problems:
            print('%s: %s' % (path, problem))
        failures += len(problems)
        if not problems:
            print('%s: %d rows as stored' % (path, len(cells)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
