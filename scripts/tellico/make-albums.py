#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a Tellico album collection of many albums, for a large import test.

    scripts/tellico/make-albums.py OUT.tc [ALBUMS]

The albums are made from a fixed seed: artists in several cases ("Abba",
"ABBA"), genres in and outside the music window's list, CD and vinyl copies
of one album, purchase dates and prices, years, 1 to 40 tracks, comments, and
320 loans with their dates. Open the file in Tellico and save it there
(scripts/tellico/save-in-tellico.sh) before importing it: the test is of what
Tellico itself writes.
"""
import random
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

FIELDS = """  <fields>
   <field name="title" type="1" title="Album" category="General" flags="8" format="1"/>
   <field name="medium" allowed="Compact Disc;DVD;Cassette;Vinyl" type="3" title="Medium" category="General" flags="2" format="4"/>
   <field name="artist" type="1" title="Artist" category="General" flags="7" format="1"/>
   <field name="label" type="1" title="Label" category="General" flags="7" format="0"/>
   <field name="year" type="6" title="Year" category="General" flags="2" format="4"/>
   <field name="genre" type="1" title="Genre" category="General" flags="7" format="0"/>
   <field name="track" type="8" title="Tracks" category="Tracks" flags="1" format="1">
    <prop name="column1">Title</prop>
    <prop name="column2">Artist</prop>
    <prop name="column3">Length</prop>
    <prop name="columns">3</prop>
   </field>
   <field name="rating" type="14" title="Rating" category="Personal" flags="2" format="4">
    <prop name="maximum">5</prop>
    <prop name="minimum">1</prop>
   </field>
   <field name="pur_date" type="1" title="Purchase Date" category="Personal" flags="0" format="3"/>
   <field name="gift" type="4" title="Gift" category="Personal" flags="0" format="4"/>
   <field name="pur_price" type="1" title="Purchase Price" category="Personal" flags="0" format="4"/>
   <field name="loaned" type="4" title="Loaned" category="Personal" flags="0" format="4"/>
   <field name="keyword" type="1" title="Keywords" category="Personal" flags="7" format="4"/>
   <field name="comments" type="2" title="Comments" category="Comments" flags="0" format="4"/>
  </fields>
"""

OURS = ["Rock", "Classical", "Country", "Folk", "Soundtrack", "Alternative", "Hard Rock", "Rap", "Oldies"]
OTHERS = ["Jazz", "Electronic", "Blues", "Reggae", "World Music"]
WORDS = ["Blue", "Night", "River", "Golden", "Silent", "Electric", "Paper", "Stone", "Summer", "Velvet", "Iron",
         "Glass", "Wild", "Northern", "Broken", "Crimson", "Hollow", "Bright", "Distant", "Neon", "Étoile", "Café"]
LABELS = ["Island", "Motown", "Blue Note", "Virgin", "Sub Pop", "Rough Trade", "Warp", "4AD", "Deutsche Grammophon"]


def text(tag, value, indent="   "):
    return f"{indent}<{tag}>{escape(value)}</{tag}>\n"


def main():
    out = sys.argv[1]
    albums = int(sys.argv[2]) if len(sys.argv) > 2 else 32000
    rng = random.Random(30)
    base = [f"{rng.choice(WORDS)} {rng.choice(WORDS)} {n}" for n in range(2500)]
    # The same artist in other cases, as users' lists have them.
    artists = []
    for name in base:
        artists.append(name)
        if rng.random() < 0.2:
            artists.append(name.upper())
        if rng.random() < 0.1:
            artists.append(name.lower())
    entries = []
    n = 0
    while len(entries) < albums:
        n += 1
        artist = rng.choice(artists)
        title = f"{rng.choice(WORDS)} {rng.choice(WORDS)} {n}"
        if rng.random() < 0.02:
            title += " (Deluxe Edition Remastered With Bonus Tracks And Outtakes)"  # longer than the field
        copies = ["Compact Disc", "Vinyl"] if rng.random() < 0.1 else [rng.choice(["Compact Disc", "Vinyl", "Cassette"])]
        tracks = [f"Song {k + 1} of {n}" for k in range(rng.randint(1, 40))]
        common = {
            "artists": [artist] + ([rng.choice(artists)] if rng.random() < 0.05 else []),
            "title": title,
            "year": str(rng.randint(1955, 2024)),
            "genres": [rng.choice(OURS if rng.random() < 0.7 else OTHERS)],
            "tracks": tracks,
            "label": rng.choice(LABELS) if rng.random() < 0.6 else "",
            "comments": f"Bought at shop {rng.randint(1, 99)}" if rng.random() < 0.3 else "",
            "rating": str(rng.randint(1, 5)) if rng.random() < 0.5 else "",
        }
        for medium in copies:
            if len(entries) == albums:
                break
            e = dict(common)
            e["medium"] = medium
            e["pur_date"] = f"{rng.randint(1980, 2024)}-{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}"
            e["pur_price"] = f"{rng.randint(1, 60)}.{rng.randint(0, 99):02d}"
            entries.append(e)
    loaned = set(rng.sample(range(albums), 320))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>\n',
             "<!DOCTYPE tellico PUBLIC '-//Robby Stephenson/DTD Tellico V11.0//EN' "
             "'http://periapsis.org/tellico/dtd/v11/tellico.dtd'>\n",
             '<tellico xmlns="http://periapsis.org/tellico/" syntaxVersion="11">\n',
             ' <collection type="4" title="Albums">\n', FIELDS]
    for i, e in enumerate(entries, 1):
        lines.append(f'  <entry id="{i}">\n')
        lines.append(text("title", e["title"]))
        lines.append(text("medium", e["medium"]))
        lines.append("   <artists>\n" + "".join(text("artist", a, "    ") for a in e["artists"]) + "   </artists>\n")
        if e["label"]:
            lines.append("   <labels>\n" + text("label", e["label"], "    ") + "   </labels>\n")
        lines.append(text("year", e["year"]))
        lines.append("   <genres>\n" + "".join(text("genre", g, "    ") for g in e["genres"]) + "   </genres>\n")
        lines.append("   <tracks>\n" + "".join(
            f"    <track>\n     <column>{escape(t)}</column>\n     <column></column>\n     <column>3:{k % 60:02d}</column>\n"
            "    </track>\n"
            for k, t in enumerate(e["tracks"])) + "   </tracks>\n")
        if e["rating"]:
            lines.append(text("rating", e["rating"]))
        lines.append(text("pur_date", e["pur_date"]))
        lines.append(text("pur_price", e["pur_price"]))
        if i - 1 in loaned:
            lines.append(text("loaned", "true"))
        if e["comments"]:
            lines.append(text("comments", e["comments"]))
        lines.append("  </entry>\n")
    lines.append(" </collection>\n <borrowers>\n")
    names = ["Ann Smith", "Bob Jones", "Cem Yılmaz", "Dora Lee", "Eve Adams", "Finn Müller", "Gus Brown", "Hana Sato"]
    by = {}
    for k, i in enumerate(sorted(loaned)):
        by.setdefault(names[k % len(names)], []).append(i + 1)
    for b, (name, ids) in enumerate(sorted(by.items())):
        lines.append(f"  <borrower name={quoteattr(name)} uid=\"b{b}\">\n")
        for k, i in enumerate(ids):
            month = 1 + (i % 12)
            lines.append(f'   <loan loanDate="2023-{month:02d}-{1 + i % 28:02d}" uid="l{i}" '
                         f'dueDate="2024-{month:02d}-{1 + i % 28:02d}" entryRef="{i}">'
                         f"{escape('note ' + str(i)) if k % 2 == 0 else ''}</loan>\n")
        lines.append("  </borrower>\n")
    lines.append(" </borrowers>\n</tellico>\n")
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("tellico.xml", "".join(lines))


if __name__ == "__main__":
    main()
