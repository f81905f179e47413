#!/usr/bin/env python3
"""What a translator still has to do for one language.

  scripts/lang_todo.py LANG            texts of i18n/inventory.json missing from
                                       i18n/lang/LANG.json, each with its kind and
                                       where the sources use it (JSON lines)
  scripts/lang_todo.py LANG --check    faults of LANG.json: missing or empty
                                       texts, lost {placeholders}, texts left in
                                       English; exit 1 when there are any
"""
import json
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent


def load(lang):
    inv = json.loads((root / "i18n/inventory.json").read_text())
    path = root / "i18n/lang" / f"{lang}.json"
    if not path.exists():
        path = root / "i18n/lang/draft" / f"{lang}.json"
    tr = json.loads(path.read_text()) if path.exists() else {}
    return inv, tr


def where(text):
    """Up to two places in the sources where a literal appears."""
    needle = json.dumps(text, ensure_ascii=False)[1:-1]
    try:
        out = subprocess.run(["grep", "-rnF", "--include=*.cpp", "--include=*.h", '"' + needle + '"',
                              "app", "drawings", "store", "cli", "engine"],
                             cwd=root, capture_output=True, text=True).stdout
    except OSError:
        return []
    return [line.strip()[:220] for line in out.splitlines()[:2]]


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    lang = sys.argv[1]
    inv, tr = load(lang)
    if "--check" in sys.argv[2:]:
        faults = []
        for item in inv:
            text = item["text"]
            same = lang in item.get("same", [])
            got = tr.get(text)
            if same:
                continue
            if not got:
                faults.append(f"missing: {text}")
                continue
            for ph in re.findall(r"\{[a-zA-Z_]+\}", text) if item["kind"] == "template" else []:
                if ph not in got:
                    faults.append(f"lost {ph}: {text}")
            if got == text and re.search(r"[A-Za-z]{3}", text):
                faults.append(f"still English: {text}")
        for f in faults:
            print(f)
        print(f"{lang}: {len(faults)} faults, {len(inv)} texts", file=sys.stderr)
        return 1 if faults else 0
    for item in inv:
        if lang in item.get("same", []) or tr.get(item["text"]):
            continue
        row = {"text": item["text"], "kind": item["kind"]}
        if item["kind"].startswith("source:"):
            row["used"] = where(item["text"])
        print(json.dumps(row, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
