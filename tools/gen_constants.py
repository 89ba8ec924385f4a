#!/usr/bin/env python3
"""Generates res/qalt57data.csv, the component constants file shipped beside the program, from the
reference table data/iso6976-1995-constants.tsv (GOST 31369-2008 = ISO 6976:1995; see
data/iso6976-1995-sources.md for where every number comes from).

The file is Windows-1251 text with CR LF line ends: a header line, then one row per component in
the program's index order (94 components) and air last; 38 fields a row separated by semicolons:
number, "standard name", "formula", molar mass, Z and sqrt(b) at 0, 15 and 20 degC, Hs and Hi at
25, 20, 15 and 0 degC, then 20 zeros. Numbers are copied as printed in the reference table; an empty
cell becomes 0.

After regenerating, print the file's CRC-32 (--crc) and put it into calc/componentfilecrc.h.
"""
import csv
import pathlib
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TSV = ROOT / "data" / "iso6976-1995-constants.tsv"
CSV = ROOT / "res" / "qalt57data.csv"

C6_LEAD, C7_LEAD, C8_LEAD = "н-Гексан", "н-Гептан", "н-Октан"

# Index order of the program; (name, reference row to take the constants from).
ORDER = (
    ["Метан", "Этан", "Пропан", "2-Метилпропан", "н-Бутан", "2-Метилбутан", "н-Пентан",
     "2,2-Диметилпропан",
     "н-Гексан", "2-Метилпентан", "3-Метилпентан", "2,2-Диметилбутан", "2,3-Диметилбутан"]
    + [f"С6-{i}" for i in range(1, 7)] + ["С6+"]
    + ["н-Гептан"] + [f"С7-{i}" for i in range(1, 10)] + ["С7+"]
    + ["н-Октан"] + [f"С8-{i}" for i in range(1, 19)] + ["С8+"]
    + ["Бензол", "Толуол", "Этилбензол", "о-Ксилол", "н-Нонан", "н-Декан", "Этилен", "Пропилен",
       "1-Бутен", "цис-2-Бутен", "транс-2-Бутен", "2-Метилпропен", "1-Пентен", "Пропадиен",
       "1,2-Бутадиен", "1,3-Бутадиен", "Ацетилен", "Циклопентан", "Метилциклопентан",
       "Этилциклопентан", "Циклогексан", "Метилциклогексан", "Этилциклогексан", "Метанол",
       "Метантиол", "Водород", "Вода", "Сероводород", "Аммиак", "Циановодород", "Оксид углерода",
       "Карбонилсульфид", "Сероуглерод",
       "Гелий", "Неон", "Аргон", "Азот", "Кислород", "Диоксид углерода", "Диоксид серы"]
)
# Thiols the reference table gives no constants for: molar mass only.
THIOLS = [("Этантиол", "C2H5SH", "62.136"), ("Пропан-2-тиол", "C3H7SH", "76.163"),
          ("2-Метилпропан-2-тиол", "C4H9SH", "90.189")]

NUMERIC = ["M", "Z0", "sqrtb0", "Z15", "sqrtb15", "Z20", "sqrtb20",
           "Hs25", "Hi25", "Hs20", "Hi20", "Hs15", "Hi15", "Hs0", "Hi0"]


def constants_source(name):
    """Reference row name whose constants a component takes (pseudo-components: their lead)."""
    if name.startswith("С6-") or name == "С6+":
        return C6_LEAD
    if name.startswith("С7-") or name == "С7+":
        return C7_LEAD
    if name.startswith("С8-") or name == "С8+":
        return C8_LEAD
    return name


def row(number, name, formula, numbers):
    fields = [str(number), f'"{name}"', f'"{formula}"'] + numbers + ["0"] * 20
    assert len(fields) == 38
    return ";".join(fields) + "\r\n"


def main():
    with TSV.open(encoding="utf-8") as f:
        table = {r["russian_name"]: r for r in csv.DictReader(f, delimiter="\t")}
    header = ["N", "Компонент", "Формула"] + NUMERIC + [f"X{i}" for i in range(18, 38)]
    lines = [";".join(header) + "\r\n"]
    for index, name in enumerate(ORDER):
        ref = table[constants_source(name)]
        numbers = [ref[c] or "0" for c in NUMERIC]
        lines.append(row(index + 1, name, ref["formula"], numbers))
    for name, formula, mass in THIOLS:
        lines.append(row(len(lines), name, formula, [mass] + ["0"] * 14))
    air = table["Воздух"]
    lines.append(row(len(lines), "Воздух", "", [air[c] or "0" for c in NUMERIC]))
    assert len(lines) == 1 + 95, len(lines)
    data = "".join(lines).encode("cp1251")
    if "--crc" in sys.argv:
        print(f"0x{zlib.crc32(data):08X}")
        return
    CSV.write_bytes(data)
    print(f"wrote {CSV.relative_to(ROOT)}: {len(lines) - 1} rows, CRC-32 0x{zlib.crc32(data):08X}")


if __name__ == "__main__":
    main()
