"""Makes the records of a molecule database test: an SD file of small alcohols whose data items are NAME (words
from a short list, some of them keywords or parts of others), MW (a number, sometimes with a unit or beside a
second number) and DATE (the words form "5 January 2003"), each item left out of some records. Beside each
record the true values come back for the judge: the name, the number and the date as a Python date."""

import datetime
import random

WORDS = ["acid", "Acid", "amine", "cat", "cats", "catcat", "methyl", "ethyl", "benzene", "and", "or", "ol",
         "one", "Ester", "chloride", "exact", "7.4"]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]


def molfile(carbons, name):
    """A chain of carbons ending in OH, as a V2000 molfile."""
    atoms = carbons + 1
    lines = [name, "  db_records", "", f"{atoms:3d}{atoms - 1:3d}  0  0  0  0  0  0  0  0999 V2000"]
    for i in range(atoms):
        symbol = "C" if i < carbons else "O"
        lines.append(f"{1.3 * i:10.4f}{0.75 * (i % 2):10.4f}{0.0:10.4f} {symbol:<3} 0  0  0  0  0  0  0  0  0  0  0  0")
    for i in range(1, atoms):
        lines.append(f"{i:3d}{i + 1:3d}  1  0  0  0  0")
    lines.append("M  END")
    return "\n".join(lines)


def records(count, seed=33):
    """(name, mw, date) of each record, None for a left-out item."""
    rng = random.Random(seed)
    made = []
    for _ in range(count):
        name = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4))) if rng.random() > 0.05 else None
        roll = rng.random()
        if roll < 0.05:
            mw = None
        elif roll < 0.1:
            mw = rng.choice(["7.4", "7.40005", "7.4002", "7.39995"])
        else:
            mw = f"{rng.uniform(20, 500):.5f}"
        date = None if rng.random() < 0.05 else datetime.date(1990, 1, 1) + datetime.timedelta(days=rng.randint(0, 13000))
        made.append((name, mw, date))
    return made


def words_date(date):
    return f"{date.day} {MONTHS[date.month - 1]} {date.year:04d}"


def write_sd(path, made, seed=33):
    rng = random.Random(seed + 1)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        for number, (name, mw, date) in enumerate(made, 1):
            out.write(molfile(rng.randint(1, 12), f"record {number}") + "\n")
            for key, value in (("NAME", name), ("MW", mw), ("DATE", words_date(date) if date else None)):
                if value is not None:
                    out.write(f">  <{key}>\n{value}\n\n")
            out.write("$$$$\n")
