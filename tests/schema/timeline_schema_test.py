#!/usr/bin/python3
"""The timeline files against their JSON Schema, checked by python3-jsonschema.

    timeline_schema_test.py TIMELINES_DIR

Every *.json under TIMELINES_DIR (its schema.json aside) is read when the test
runs, so files added since the build are checked too. The schema must itself be
a valid draft-07 schema (editors read it), and it must accept and refuse the
documents of cases.json as that table says.
"""
import json
import pathlib
import sys
import unittest

import jsonschema

HERE = pathlib.Path(__file__).resolve().parent
TIMELINES = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else HERE.parents[1] / "assets" / "timelines")
SCHEMA_FILE = TIMELINES / "schema.json"


def where(error):
    return "/".join(str(p) for p in error.absolute_path) or "(top)"


class TimelineSchema(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.schema = json.loads(SCHEMA_FILE.read_text(encoding="utf-8"))
        cls.validator = jsonschema.Draft7Validator(cls.schema)

    def test_the_schema_is_a_valid_draft_7_schema(self):
        jsonschema.Draft7Validator.check_schema(self.schema)

    def test_every_timeline_file_follows_the_schema(self):
        files = sorted(p for p in TIMELINES.rglob("*.json") if p != SCHEMA_FILE)
        self.assertTrue(files, f"no timeline files under {TIMELINES}")
        found = []
        for path in files:
            name = path.relative_to(TIMELINES).as_posix()
            try:
                document = json.loads(path.read_text(encoding="utf-8"))
            except (OSError, ValueError) as e:
                found.append(f"{name}: cannot be read as JSON: {e}")
                continue
            for error in sorted(self.validator.iter_errors(document), key=lambda e: list(map(str, e.absolute_path))):
                found.append(f"{name}: {where(error)}: {error.message[:300]}")
        self.assertEqual(found, [], "\n" + "\n".join(found))

    def test_the_schema_accepts_and_refuses_the_table_of_cases(self):
        cases = json.loads((HERE / "cases.json").read_text(encoding="utf-8"))["cases"]
        for case in cases:
            with self.subTest(case["what"]):
                errors = [f"{where(e)}: {e.message[:200]}" for e in self.validator.iter_errors(case["document"])]
                if case["schema"]:
                    self.assertEqual(errors, [])
                else:
                    self.assertNotEqual(errors, [], "accepted, but it should be refused")


if __name__ == "__main__":
    unittest.main(verbosity=2)
