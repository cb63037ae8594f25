#!/usr/bin/env python3
"""Checks what a spreadsheet made of the exports: check-exports.py CSV FODS [CSV FODS ...]

Each CSV is a court-tally export, each FODS the same file opened by Calc and
saved as flat OpenDocument. Every field must arrive as what it is: whole
numbers and decimal fractions (0.857 or 0,857) as numbers, YYYY-MM-DD as a
date, any other text (names with commas, quotes and accents, seasons such as
26-27) as that very text. Prints one line per export and each cell that went
wrong; the exit status is 1 when any did.
"""
import csv
import re
import sys
import xml.etree.ElementTree as ET

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}
BOM = "\ufeff"


def q(ns, name):
    return "{%s}%s" % (NS[ns], name)


def cell_text(cell):
    parts = []
    for p in cell.findall("text:p", NS):
        parts.append("".join(p.itertext()))
    return "\n".join(parts)


def sheet_cells(path):
    """The first sheet's rows as lists of (value-type, value, text)."""
    table = ET.parse(path).getroot().find(".//table:table", NS)
    rows = []
    for row in table.iter(q("table", "table-row")):
        cells = []
        for cell in row:
            if cell.tag not in (q("table", "table-cell"), q("table", "covered-table-cell")):
                continue
            kind = cell.get(q("office", "value-type"), "")
            value = cell.get(q("office", "value")) or cell.get(q("office", "date-value")) or ""
            repeat = int(cell.get(q("table", "number-columns-repeated"), "1"))
            cells.extend([(kind, value, cell_text(cell))] * min(repeat, 64))
        while cells and cells[-1] == ("", "", ""):
            cells.pop()
        repeat = int(row.get(q("table", "number-rows-repeated"), "1"))
        rows.extend([cells] * min(repeat, 2) if cells else [])
    return rows


def expected_kind(field, decimal):
    if re.fullmatch(r"\d+", field):
        return "float", str(int(field))
    if re.fullmatch(r"\d+" + re.escape(decimal) + r"\d+", field):
        return "float", field.replace(decimal, ".")
    if re.fullmatch(r"\d{4}-\d{2}-\d{2}", field):
        return "date", field
    return "string", field


def same_value(kind, want, got):
    if kind == "float":
        return got != "" and abs(float(got) - float(want)) < 1e-9
    if kind == "date":
        return got.startswith(want)
    return True


def check(csv_path, fods_path):
    with open(csv_path, encoding="utf-8", newline="") as f:
        text = f.read()
    problems = []
    if not text.startswith(BOM):
        problems.append("no byte-order mark")
    text = text.lstrip(BOM)
    delimiter = ";" if text.split("\r\n", 1)[0].count(";") > text.split("\r\n", 1)[0].count(",") else ","
    decimal = "," if delimiter == ";" else "."
    fields = list(csv.reader(text.splitlines(), delimiter=delimiter))
    cells = sheet_cells(fods_path)
    counts = {"float": 0, "date": 0, "string": 0}
    if len(cells) != len(fields):
        problems.append("%d rows in the sheet, %d in the file" % (len(cells), len(fields)))
    for r, (row, sheet_row) in enumerate(zip(fields, cells), 1):
        for c, field in enumerate(row):
            got = sheet_row[c] if c < len(sheet_row) else ("", "", "")
            if field == "":
                if got[2] != "":
                    problems.append("row %d column %d: empty, shown as %r" % (r, c + 1, got[2]))
                continue
            kind, want = expected_kind(field, decimal)
            if kind == "string" and field.startswith("'"):
                want = field  # a neutralised formula stays text, apostrophe included
            counts[kind] += 1
            if got[0] != kind or not same_value(kind, want, got[1]) or (kind == "string" and got[2] != want):
                problems.append("row %d column %d: %r arrived as %s %r (%r)" % (r, c + 1, field, got[0] or "empty",
                                                                            got[1], got[2]))
    print("%s: %d numbers, %d dates, %d texts%s" % (csv_path, counts["float"], counts["date"], counts["string"],
                                                    "" if not problems else "; %d wrong" % len(problems)))
    for p in problems[:20]:
        print("  " + p)
    return not problems


def main(args):
    if len(args) < 2 or len(args) % 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    results = [check(args[i], args[i + 1]) for i in range(0, len(args), 2)]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
