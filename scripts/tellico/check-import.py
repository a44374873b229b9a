#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a music collection made by importing a Tellico album file against
that file, field by field, record by record:

    scripts/tellico/make-albums.py albums.tc
    scripts/tellico/save-in-tellico.sh albums.tc
    build/src/tool/zovaria-tool import Albums.MKX albums.tc --cut
    scripts/tellico/check-import.py albums.tc Albums.MKX

The expected record of each entry is built here from Tellico's XML and the
music record's layout, as a new album typed into the window would be stored,
without the program's own code; the import must give it byte for byte.
"""
import struct
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = "{http://periapsis.org/tellico/}"
LENGTH = 2372
GENRES = ["Alternative", "Big Band/Swing", "Cast Recordings", "Classic Rock", "Classical", "Country", "Folk",
          "Hard Rock", "Heavy Metal", "Oldies", "Parody", "Popular/Top 40", "Rap", "Rock", "Soundtrack"]
MEDIA = {"compactdisc": 0, "cd": 0, "audiocd": 0, "cassettetape": 1, "cassette": 1, "tape": 1, "mc": 1,
         "digitalaudiotape": 2, "dat": 2, "recordalbum": 3, "vinyl": 3, "lp": 3, "record": 3}


def key(s):
    return "".join(c for c in s.lower() if c.isalnum())


def text(value, width, problems, caption):
    """A text field as stored: Windows-1252, cut to its width, blank-padded."""
    try:
        b = value.encode("cp1252")
    except UnicodeEncodeError:
        problems.append(caption + " cannot be held")
        b = b""
    if len(b.rstrip(b" ")) > width:
        problems.append(caption + " cut")
    return b[:width].ljust(width, b" ")


def expected(entry, loan):
    def values(plural, single):
        p = entry.find(NS + plural)
        if p is not None:
            return [v.text or "" for v in p.findall(NS + single)]
        one = entry.find(NS + single)
        return [one.text or ""] if one is not None else []

    def one(tag):
        e = entry.find(NS + tag)
        return (e.text or "") if e is not None else None

    problems = []
    r = bytearray(LENGTH)
    r[0:50] = text("; ".join(values("artists", "artist")), 50, problems, "Artist")
    r[50:100] = text(one("title") or "", 50, problems, "Title")
    r[100:150] = text("; ".join(values("labels", "label")), 50, problems, "Label")
    tracks = entry.find(NS + "tracks")
    titles = []
    if tracks is not None:
        for t in tracks.findall(NS + "track"):
            cols = t.findall(NS + "column")
            titles.append((cols[0].text or "") if cols else (t.text or "").split("::")[0])
    for i in range(40):
        r[150 + 50 * i:200 + 50 * i] = text(titles[i] if i < len(titles) else "", 50, problems, "Song")
    r[2150:2170] = text(one("pur_date") or "", 20, problems, "Purchase date")
    price = one("pur_price")
    cost = round(float(price) * 10000) if price else 0
    r[2170:2178] = struct.pack("<q", cost)
    r[2178:2186] = struct.pack("<q", 0)  # no current price
    r[2186:2188] = struct.pack("<h", 0)  # no booklet
    medium = one("medium")
    r[2188:2190] = struct.pack("<h", MEDIA.get(key(medium), 0) if medium else 0)
    loaned = one("loaned") == "true" or loan is not None
    r[2190:2192] = struct.pack("<h", 1 if loaned else 0)
    borrower, date, due = loan or ("", "", "")
    r[2192:2242] = text(borrower, 50, [], "Borrower")
    r[2242:2262] = text(date, 20, problems, "Loan date")
    r[2262:2282] = text(due, 20, problems, "Due date")
    r[2282:2284] = struct.pack("<h", 0)
    r[2284:2334] = text(one("comments") or "", 50, problems, "Comments")
    genre = -1
    for g in values("genres", "genre"):
        found = [i for i, ours in enumerate(GENRES) if key(ours) == key(g)]
        if found:
            genre = found[0]
            break
    r[2334:2336] = struct.pack("<h", genre)
    r[2336:2372] = text("", 36, problems, "Bar code")
    return bytes(r), problems


FIELDS = [("Artist", 0, 50), ("Album Title", 50, 100), ("Record Company", 100, 150), ("Songs", 150, 2150),
          ("Aquisition Date", 2150, 2170), ("Aquisition Cost", 2170, 2178), ("Current Price", 2178, 2186),
          ("Has Booklet", 2186, 2188), ("Media Type", 2188, 2190), ("Currently Loaned", 2190, 2192),
          ("Borrower", 2192, 2242), ("Loaned On", 2242, 2262), ("Due Back On", 2262, 2282),
          ("Book Loaned", 2282, 2284), ("Notes", 2284, 2334), ("Genre", 2334, 2336), ("Bar Code/ID", 2336, 2372)]


def main():
    tellico, collection = sys.argv[1], sys.argv[2]
    data = zipfile.ZipFile(tellico).read("tellico.xml") if zipfile.is_zipfile(tellico) else open(tellico, "rb").read()
    root = ET.fromstring(data)
    coll = root.find(NS + "collection")
    entries = coll.findall(NS + "entry")
    loans = {}
    borrowers = root.find(NS + "borrowers")
    if borrowers is None:
        borrowers = coll.find(NS + "borrowers")
    for b in (borrowers if borrowers is not None else []):
        for l in b.findall(NS + "loan"):
            loans[l.get("entryRef")] = (b.get("name", ""), l.get("loanDate", ""), l.get("dueDate", ""))
    with open(collection, "rb") as f:
        file = f.read()
    count = struct.unpack("<h", file[0:2])[0]
    print(f"{tellico}: {len(entries)} entries, {len(loans)} loans; {collection}: {count} items")
    mismatches = {}
    shown = 0
    for n, e in enumerate(entries, 1):
        want, _ = expected(e, loans.get(e.get("id")))
        got = file[n * LENGTH:(n + 1) * LENGTH]
        if got == want:
            continue
        for name, a, b in FIELDS:
            if got[a:b] != want[a:b]:
                mismatches[name] = mismatches.get(name, 0) + 1
                if shown < 20:
                    shown += 1
                    print(f"  entry {e.get('id')} (item {n}): {name}: {got[a:b]!r} where {want[a:b]!r}")
    loaned = sum(1 for n in range(1, count + 1) if file[n * LENGTH + 2190:n * LENGTH + 2192] == b"\x01\x00")
    print(f"items loaned: {loaned}; mismatches by field: {mismatches or 'none'}")
    return 0 if count == len(entries) and not mismatches else 1


if __name__ == "__main__":
    sys.exit(main())
