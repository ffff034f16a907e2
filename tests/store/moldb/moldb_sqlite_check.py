"""Holds the search of molecule databases against SQLite: 10,000 records made by db_records go into a database
through `probe db build`, and 20 queries with AND, OR, NOT, ranges, dates and whole words find the same records
as the same conditions put to Python's sqlite3 with bound values. A whole-word replace then changes the names
that a regular expression changes."""

import re
import sqlite3
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
import db_records  # noqa: E402
from filter_check import BIN, check_all, run  # noqa: E402

COUNT = 10_000
# The delimiters of a whole word: codes 32-47, 58-64, 91-96 and 123-126.
DELIMITER = r"[ -/:-@\[-`{-~]"


def whole_word(word):
    return rf"(?:^|(?<={DELIMITER})){re.escape(word)}(?:$|(?={DELIMITER}))"


def regexp(pattern, text):
    return text is not None and re.search(pattern, text) is not None


# Each query as the program reads it, and the same conditions in SQL with their bound values.
QUERIES = [
    ("'NAME' Includes 'acid'", "instr(upper(name), upper(?)) > 0", ["acid"]),
    ("'NAME' Includes 'acid' Case Sensitive", "instr(name, ?) > 0", ["acid"]),
    ("'NAME' Contains Word 'cat'", "regexp(?, upper(name))", [whole_word("CAT")]),
    ("'NAME' NOT Contains Word 'cat'", "NOT regexp(?, upper(name)) AND name IS NOT NULL", [whole_word("CAT")]),
    ("'NAME' Exact 'cat'", "upper(name) = upper(?)", ["cat"]),
    ("'MW' Equals To '7.4'", "abs(mwn - ?) <= 1e-4", [7.4]),
    ("'MW' More Than '480'", "mwn > ?", [480]),
    ("'MW' Less Than '25.5'", "mwn < ?", [25.5]),
    ("'MW' In Range '300..100'", "mwn BETWEEN ? AND ?", [100, 300]),
    ("'DATE' Date Is '{day}'", "day = ?", ["{iso}"]),
    ("'DATE' Later Than '2025-01-01'", "day > ?", ["2025-01-01"]),
    ("'DATE' Earlier Than '02/03/1990'", "day < ?", ["1990-03-02"]),
    ("'DATE' Dates Range '31 December 2000..1 January 2000'", "day BETWEEN ? AND ?", ["2000-01-01", "2000-12-31"]),
    ("'MW' NOT Exists", "mw IS NULL", []),
    ("'NAME' Includes 'amine' AND 'MW' In Range '100..200' AND 'DATE' Later Than '1 January 2010'",
     "instr(upper(name), upper(?)) > 0 AND mwn BETWEEN ? AND ? AND day > ?", ["amine", 100, 200, "2010-01-01"]),
    ("'NAME' Includes 'ester' OR 'MW' More Than '495'", "instr(upper(name), upper(?)) > 0 OR mwn > ?",
     ["ester", 495]),
    ("('NAME' Contains Word 'and' AND 'MW' Less Than '100') OR ('DATE' Earlier Than '1 June 1990' AND 'NAME' NOT "
     "Includes 'cat')",
     "(regexp(?, upper(name)) AND mwn < ?) OR (day < ? AND NOT instr(upper(name), upper(?)) > 0)",
     [whole_word("AND"), 100, "1990-06-01", "cat"]),
    ("'NAME' OR 'MW' Includes '7.4'", "instr(upper(name), ?) > 0 OR instr(mw, ?) > 0", ["7.4", "7.4"]),
    ("'NAME' AND 'DATE' Includes 'e'", "instr(upper(name), 'E') > 0 AND instr(upper(date), upper(?)) > 0", ["e"]),
    ("'Any Field' Contains Word 'or'", "regexp(?, upper(name)) OR regexp(?, upper(date))",
     [whole_word("OR"), whole_word("OR")]),
]


def number_of(mw):
    """The first number of an MW text, as the program reads it; these texts hold one plain number each."""
    return None if mw is None else float(mw)


def judge(made):
    db = sqlite3.connect(":memory:")
    db.create_function("regexp", 2, regexp, deterministic=True)
    db.execute("CREATE TABLE r (n INTEGER PRIMARY KEY, name TEXT, mw TEXT, mwn REAL, date TEXT, day TEXT)")
    db.executemany("INSERT INTO r VALUES (?, ?, ?, ?, ?, ?)",
                   [(n, name, mw, number_of(mw), db_records.words_date(date) if date else None,
                     date.isoformat() if date else None) for n, (name, mw, date) in enumerate(made, 1)])
    return db


def check(folder, faults):
    made = db_records.records(COUNT)
    sd = folder / "records.sdf"
    db_records.write_sd(sd, made)
    # A record without a NAME item is named by its molfile's title line, "record N".
    made = [(name if name is not None else f"record {n}", mw, date) for n, (name, mw, date) in enumerate(made, 1)]
    database = folder / "records.vdb"
    built = run(BIN / "probe", "db", "build", sd, database)
    if built.returncode != 0 or '"records":10000' not in built.stdout:
        faults.append(f"build: {built.stdout.strip()[:300]} {built.stderr.strip()}")
        return
    judge_db = judge(made)
    # A day that some record holds.
    day = made[10][2]
    for query, sql, values in QUERIES:
        query = query.replace("{day}", day.strftime("%d/%m/%Y"))
        values = [day.isoformat() if value == "{iso}" else value for value in values]
        done = run(BIN / "probe", "db", "search", database, query)
        if done.returncode != 0:
            faults.append(f"{query}: {done.stderr.strip()}")
            continue
        ours = [int(line) for line in done.stdout.split()]
        theirs = [row[0] for row in judge_db.execute(f"SELECT n FROM r WHERE {sql} ORDER BY n", values)]
        if not theirs:
            faults.append(f"{query}: the judge finds nothing, so the query shows nothing")
        if ours != theirs:
            only_ours = sorted(set(ours) - set(theirs))[:5]
            only_theirs = sorted(set(theirs) - set(ours))[:5]
            faults.append(f"{query}: {len(ours)} against {len(theirs)}; only ours {only_ours}, only SQLite's {only_theirs}")

    pattern = re.compile(whole_word("cat"), re.IGNORECASE)
    done = run(BIN / "probe", "db", "replace", "--whole-words", database, "'NAME' Includes 'cat'", "dog")
    expected = [n for n, (name, _, _) in enumerate(made, 1) if name and pattern.search(name)]
    if done.returncode != 0 or [int(line) for line in done.stdout.split()] != expected:
        faults.append(f"replace: {done.returncode} {done.stderr.strip()} {done.stdout.split()[:5]} against {expected[:5]}")
    after = run(BIN / "probe", "db", "search", database, "'NAME' Exact 'dog'")
    want = [n for n, (name, _, _) in enumerate(made, 1) if name and pattern.sub("dog", name).upper() == "DOG"]
    if [int(line) for line in after.stdout.split()] != want:
        faults.append(f"after the replace: {after.stdout.split()[:5]} against {want[:5]}")


if __name__ == "__main__":
    check_all(check)
