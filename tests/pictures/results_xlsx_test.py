#!/usr/bin/env python3
"""The spreadsheet a headless run writes with --xlsx, read back as a school's spreadsheet would
read it (openpyxl) beside the CSV of the same run: every CSV value in its column, numbers stored
as numbers, names in the language of the run, the headers and the sheet's name the catalogue's
words; the chart a scatter of sin i against sin r with a linear trendline showing its equation
for each pair of media. The file goes to the standard output for '-', is refused beside another
output of the same name, and a usage error writes nothing.

Usage: results_xlsx_test.py path/to/refraction SOURCE_FOLDER
"""
import csv
import io
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

import openpyxl

REFRACTION = os.path.abspath(sys.argv[1])
SOURCE = os.path.abspath(sys.argv[2])

# The words of the header row, by their catalogue keys; after the first (the pair of media)
# they are the CSV's columns, in the CSV's order.
HEADER_KEYS = [
    "results.media", "spreadsheet.first_number", "worksheet.first_medium",
    "worksheet.index_first", "spreadsheet.second_number", "worksheet.second_medium",
    "worksheet.index_second", "spreadsheet.index_ratio", "results.incidence",
    "results.refraction", "results.sin_i", "results.sin_r",
]
NAME_COLUMNS = {"first_name", "second_name"}
CHART = "xl/charts/chart1.xml"

# Air and cedar oil at two angles, water and glass, air and cedar oil again, then ice and
# diamond at normal incidence and at 45 degrees: the rows of a pair stand together, in the
# order the pairs were first chosen.
THREE_PAIRS = "10\n2\n30\nd45\ns1\n9\n60\ns10\n2\n60\ns4\n8\n0\nd45\n"


def catalogue_word(language, key):
    with open(os.path.join(SOURCE, "po", language + ".po"), encoding="utf-8") as po:
        text = po.read()
    found = re.search(r'msgctxt "%s"\nmsgid ".*"\nmsgstr "(.*)"' % re.escape(key), text)
    assert found, f"{key} in po/{language}.po"
    return found.group(1).replace('\\"', '"').replace("\\\\", "\\")


def single(value):
    """The value rounded to single precision, as the lesson keeps its numbers."""
    return struct.unpack("f", struct.pack("f", float(value)))[0]


class Run:
    """One headless run in a folder of its own, its temporary files kept in a folder watched."""

    def __init__(self, arguments, folder):
        self.folder = folder
        self.scratch = os.path.join(folder, "tmp")
        os.makedirs(self.scratch, exist_ok=True)
        environment = dict(os.environ, TMPDIR=self.scratch)
        done = subprocess.run([REFRACTION] + arguments, cwd=folder, env=environment,
                              capture_output=True)
        self.status = done.returncode
        self.output = done.stdout
        self.error = done.stderr.decode("utf-8", "replace")

    def path(self, name):
        return os.path.join(self.folder, name)


class Spreadsheet(unittest.TestCase):
    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.folder = self._folder.name

    def tearDown(self):
        self._folder.cleanup()

    def run_with_csv(self, keys, language):
        run = Run(["--headless", "--keys", keys, "--language", language, "--xlsx", "r.xlsx",
                   "--csv", "r.csv"], self.folder)
        self.assertEqual(run.status, 0, run.error)
        self.assertEqual(os.listdir(run.scratch), [], "the workbook's temporary folder stays")
        with open(run.path("r.csv"), newline="", encoding="utf-8") as table:
            records = list(csv.reader(table))
        sheet = openpyxl.load_workbook(run.path("r.xlsx")).worksheets[0]
        return records, sheet, run

    def test_every_value_of_the_csv_in_its_column_numbers_as_numbers(self):
        for language in ("en", "latin", "ru", "de"):
            with self.subTest(language=language):
                records, sheet, _ = self.run_with_csv(THREE_PAIRS, language)
                header, rows = records[0], records[1:]
                cells = list(sheet.iter_rows(min_row=2, values_only=True))
                self.assertEqual(len(cells), len(rows))
                # The CSV's rows in the order drawn, the sheet's by pair in order first chosen.
                order = []
                for row in rows:
                    if (row[0], row[3]) not in order:
                        order.append((row[0], row[3]))
                grouped = sorted(rows, key=lambda row: order.index((row[0], row[3])))
                for row, cell in zip(grouped, cells):
                    self.assertEqual(cell[0], f"{row[1]} \u2013 {row[4]}")
                    for column, text, value in zip(header, row, cell[1:]):
                        if column in NAME_COLUMNS:
                            self.assertEqual(value, text, column)
                        else:
                            self.assertIsInstance(value, (int, float), f"{column}: {value!r}")
                            self.assertNotIsInstance(value, bool, column)
                            self.assertEqual(single(value), single(text), column)

    def test_names_headers_and_sheet_in_the_language_of_the_run(self):
        for language in ("ru", "en", "latin", "el"):
            with self.subTest(language=language):
                _, sheet, _ = self.run_with_csv(THREE_PAIRS, language)
                headers = [cell.value for cell in sheet[1]]
                self.assertEqual(headers, [catalogue_word(language, k) for k in HEADER_KEYS])
                self.assertEqual(sheet.title, catalogue_word(language, "spreadsheet.sheet"))
                self.assertEqual(sheet["C2"].value, catalogue_word(language, "lesson.medium_10"))
                self.assertEqual(sheet["F2"].value, catalogue_word(language, "lesson.medium_2"))
        _, sheet, _ = self.run_with_csv(THREE_PAIRS, "ru")
        self.assertEqual((sheet["C2"].value, sheet["F2"].value), ("Воздух", "Кедровое масло"))
        self.assertEqual(sheet["A2"].value, "Воздух \u2013 Кедровое масло")
        self.assertEqual(sheet["C5"].value, "Вода")

    def test_a_scatter_of_sin_i_against_sin_r_with_a_linear_trendline_for_each_pair(self):
        _, sheet, run = self.run_with_csv(THREE_PAIRS, "en")
        with zipfile.ZipFile(run.path("r.xlsx")) as book:
            chart = book.read(CHART).decode("utf-8")
        self.assertIn("<c:scatterChart>", chart)
        self.assertIn("<a:t>sin i against sin r</a:t>", chart)
        series = re.findall(r"<c:ser>(.*?)</c:ser>", chart)
        pairs = [sheet.cell(row, 1).value for row in range(2, sheet.max_row + 1)]
        self.assertEqual(len(series), len(dict.fromkeys(pairs)), "a series for each pair")
        headers = {cell.column_letter: cell.value for cell in sheet[1]}
        for one in series:
            trendline = re.search(r"<c:trendline>(.*?)</c:trendline>", one)
            self.assertIsNotNone(trendline, one)
            self.assertIn('<c:trendlineType val="linear"/>', trendline.group(1))
            self.assertIn('<c:dispEq val="1"/>', trendline.group(1))
            # The axes' columns: sin r across, sin i up, rows of one pair.
            across = re.search(r"<c:xVal>.*?!\$([A-Z]+)\$(\d+)(?::\$\1\$(\d+))?<", one)
            up = re.search(r"<c:yVal>.*?!\$([A-Z]+)\$(\d+)(?::\$\1\$(\d+))?<", one)
            self.assertEqual(headers[across.group(1)], "sin r")
            self.assertEqual(headers[up.group(1)], "sin i")
            first, last = int(across.group(2)), int(across.group(3) or across.group(2))
            self.assertEqual((up.group(2), up.group(3)), (across.group(2), across.group(3)))
            self.assertEqual(len({sheet.cell(r, 1).value for r in range(first, last + 1)}), 1)
            # Its gradient through the origin is the pair's index ratio n2/n1, within the 0.05 %
            # by which the lesson's pi of 3.14 bends its rays away from a calculator's sines.
            points = [(sheet[f"{across.group(1)}{r}"].value, sheet[f"{up.group(1)}{r}"].value)
                      for r in range(first, last + 1)]
            gradient = sum(x * y for x, y in points) / sum(x * x for x, _ in points)
            self.assertLess(abs(gradient / sheet[f"H{first}"].value - 1), 5e-4)

    def test_a_run_without_angles_has_the_headers_and_no_chart(self):
        run = Run(["--headless", "--keys", "10\n2\n", "--xlsx", "r.xlsx"], self.folder)
        self.assertEqual(run.status, 0, run.error)
        sheet = openpyxl.load_workbook(run.path("r.xlsx")).worksheets[0]
        self.assertEqual(sheet.max_row, 1)
        self.assertEqual(sheet["A1"].value, catalogue_word("latin", "results.media"))
        with zipfile.ZipFile(run.path("r.xlsx")) as book:
            self.assertNotIn(CHART, book.namelist())

    def test_a_dash_is_the_standard_output(self):
        run = Run(["--headless", "--keys", "10\n2\n30\n", "--xlsx", "-", "--csv", "r.csv"],
                  self.folder)
        self.assertEqual(run.status, 0, run.error)
        self.assertTrue(run.output.startswith(b"PK"))
        sheet = openpyxl.load_workbook(io.BytesIO(run.output)).worksheets[0]
        self.assertEqual(sheet["I2"].value, 30)
        self.assertNotIn("-", os.listdir(self.folder))

    def test_refused_command_lines_write_nothing(self):
        cases = [
            (["--xlsx", "r.xlsx"], "go with --headless"),
            (["--headless", "--keys", "10\n2\n30\n", "--xlsx", "--report", "r.json"],
             "--xlsx needs a file name, not the option '--report'"),
            (["--headless", "--keys", "10\n2\n30\n", "--xlsx", "-", "--csv", "-"],
             "--csv and --xlsx cannot both be '-', the standard output"),
            (["--headless", "--keys", "10\n2\n30\n", "--csv", "same", "--xlsx", "same"],
             "--csv and --xlsx name the same file same"),
            (["--headless", "--keys", "10\n2\n30\n", "--xlsx", "same", "--report", "./same"],
             "--xlsx and --report name the same file"),
        ]
        for arguments, said in cases:
            with self.subTest(arguments=arguments), tempfile.TemporaryDirectory() as folder:
                run = Run(arguments, folder)
                self.assertEqual(run.status, 2, run.error)
                self.assertIn(said, run.error)
                self.assertEqual(run.output, b"")
                self.assertEqual(sorted(os.listdir(folder)), ["tmp"])
                self.assertEqual(os.listdir(run.scratch), [])

    def test_a_file_that_cannot_be_written_fails_and_leaves_no_temporary_file(self):
        run = Run(["--headless", "--keys", "10\n2\n30\n", "--xlsx", "no/such/folder.xlsx"],
                  self.folder)
        self.assertEqual(run.status, 1)
        self.assertIn("cannot write no/such/folder.xlsx", run.error)
        self.assertEqual(os.listdir(run.scratch), [])

    def test_the_critical_angle_lesson_adds_its_columns_and_keeps_total_reflection_out(self):
        # Glass to air below, beyond and again below the critical angle, then glass to glass.
        keys = "9\n10\n20\nd40\nd10\ns9\n9\n30\n"
        run = Run(["--headless", "--lesson", "critical", "--keys", keys, "--language", "de",
                   "--xlsx", "r.xlsx", "--csv", "r.csv"], self.folder)
        self.assertEqual(run.status, 0, run.error)
        with open(run.path("r.csv"), newline="", encoding="utf-8") as table:
            records = list(csv.reader(table))
        self.assertEqual(records[0][-2:], ["critical_deg", "totally_reflected"])
        sheet = openpyxl.load_workbook(run.path("r.xlsx")).worksheets[0]
        headers = [cell.value for cell in sheet[1]]
        self.assertEqual(headers[2], catalogue_word("de", "critical.sheet_first_medium"))
        self.assertEqual(headers[5], catalogue_word("de", "critical.sheet_second_medium"))
        self.assertEqual(headers[-2:], [catalogue_word("de", "critical.angle"),
                                        catalogue_word("de", "critical.total_reflection")])
        cells = list(sheet.iter_rows(min_row=2, values_only=True))
        # The refracted angles of a pair first, in the order drawn, then the reflected one.
        self.assertEqual([(row[8], row[-1]) for row in cells],
                         [(20, False), (10, False), (40, True), (30, False)])
        self.assertEqual((cells[2][9], cells[2][11]), (None, None))
        self.assertEqual([row[-2] for row in cells], [29.37, 29.37, 29.37, None])
        with zipfile.ZipFile(run.path("r.xlsx")) as workbook:
            chart = workbook.read(CHART).decode("utf-8")
        ranges = re.findall(r"<c:f>([^<]*)</c:f>", chart)
        self.assertIn("$L$2:$L$3", " ".join(ranges), "the series ends before the reflected row")
        self.assertNotIn("$L$4", " ".join(ranges))

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
