"""The runner's JSON documents against the JSON Schema shipped with it.

Usage: validate_schema.py KELDA SCHEMA EXAMPLES_FOLDER

Runs `kelda --json` on every example project (and on a project that cannot be
read) in a temporary folder and validates each document against the schema;
checks that the schema is strict enough to refuse a key in the other unit
system.
"""
import copy
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

import jsonschema

KELDA, SCHEMA, EXAMPLES = (pathlib.Path(arg) for arg in sys.argv[1:4])


def run_json(project: pathlib.Path, folder: pathlib.Path):
    """Runs the runner on project; returns its exit status and the document."""
    document = folder / (project.stem + ".json")
    status = subprocess.run(
        [str(KELDA), "--json", str(document), str(project)],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False).returncode
    with open(document, encoding="utf-8") as text:
        return status, json.load(text)


class SchemaTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(SCHEMA, encoding="utf-8") as text:
            schema = json.load(text)
        jsonschema.Draft202012Validator.check_schema(schema)
        cls.validator = jsonschema.Draft202012Validator(schema)
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="kelda-json-"))
        cls.documents = {}
        for example in sorted(EXAMPLES.glob("*.kd8d")):
            project = cls.folder / example.name
            shutil.copyfile(example, project)
            cls.documents[example.name] = run_json(project, cls.folder)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def errors(self, document):
        return [f"{list(error.absolute_path)}: {error.message}"
                for error in self.validator.iter_errors(document)]

    def test_every_example_validates(self):
        self.assertGreaterEqual(len(self.documents), 5)
        for name, (status, document) in self.documents.items():
            with self.subTest(example=name):
                self.assertEqual(status, 0)
                self.assertEqual(document["result"]["code"], 0)
                self.assertEqual(self.errors(document)[:5], [])
                si = document["project"]["fUnits"] == 2
                self.assertEqual(document["unit_system"], "SI" if si else "English")

    def test_a_project_that_cannot_be_read_validates(self):
        project = self.folder / "empty.kd8d"
        project.write_text("")
        status, document = run_json(project, self.folder)
        self.assertEqual(status, 13)
        self.assertEqual(document["result"]["code"], 13)
        self.assertIsNone(document["project"])
        self.assertEqual(self.errors(document), [])

    def test_the_schema_refuses_a_key_of_the_other_unit_system(self):
        _, si = self.documents["si-sand-lrfd.kd8d"]
        wrong = copy.deepcopy(si)
        row = wrong["cases"][0]["rows"][0]
        row["length_ft"] = row.pop("length_m")
        self.assertNotEqual(self.errors(wrong), [])
        wrong = copy.deepcopy(si)
        wrong["unit_system"] = "English"
        self.assertNotEqual(self.errors(wrong), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
