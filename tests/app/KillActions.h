// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "KillCases.h"
#include "browse/ItemFile.h"
#include "collection/CollectionFile.h"
#include "print/ExportWriter.h"
#include "print/ListKind.h"
#include "print/PrintOutput.h"
#include "print/PrintSpool.h"
#include "sort/Conversion.h"
#include "sort/SortEngine.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The write paths every kind shares, as actions of a kill case on the
// collection "C" of a folder.
namespace test::actions {

using Action = std::function<void(const std::string& folder)>;

inline Action collectionOf(ByteVector bytes)
{
    return [=](const std::string& f) { test::writeFile(f + "/C", bytes); };
}

inline void nothing(const std::string&) {}

inline Action add(std::size_t L, zov::Header h, zov::items::DeletedTest deleted, bool headerOnReuse, ByteVector item)
{
    return [=](const std::string& f) {
        int n = 0;
        zov::Header header = h;
        EXPECT_TRUE(zov::items::addItem(f + "/C", L, item, header, deleted, headerOnReuse, n));
    };
}

inline Action update(std::size_t L, int item, std::optional<zov::Header> h, ByteVector record)
{
    return [=](const std::string& f) {
        EXPECT_TRUE(zov::collection::writeItem(f + "/C", L, item, record, h ? &*h : nullptr));
    };
}

// An item written with the header where the two lie in different blocks of
// the file, as in any collection past its first few items.
inline Action farItem(std::size_t L, zov::Header h, ByteVector record)
{
    return [=](const std::string& f) {
        const int item = static_cast<int>(8192 / L) + 2;
        zov::Header header = h;
        header.count = static_cast<std::int16_t>(item);
        EXPECT_TRUE(zov::collection::writeItem(f + "/C", L, item, record, &header));
    };
}

inline Action header(std::size_t L, zov::Header h)
{
    return [=](const std::string& f) { EXPECT_TRUE(zov::collection::writeHeader(f + "/C", L, h)); };
}

inline Action create(std::size_t L, std::int16_t revision)
{
    return [=](const std::string& f) { EXPECT_TRUE(zov::collection::create(f + "/C", L, revision, "1.0.0 ")); };
}

inline Action sort(std::function<zov::SortJob(const std::string&)> job, zov::Header h)
{
    return [=](const std::string& f) {
        zov::Header header = h;
        EXPECT_TRUE(zov::sortCollection(job(f + "/C"), header));
    };
}

// The collection converted to `to` in its place, or into `out` of the folder.
inline Action convert(const zov::TableKind& kind, std::int16_t kindRevision, zov::TextEncoding to, std::string out = {})
{
    return [=, &kind](const std::string& f) {
        zov::ConversionJob job;
        job.path = f + "/C";
        job.kind = &kind;
        job.kindName = "kind";
        job.kindRevision = kindRevision;
        job.to = to;
        job.out = out.empty() ? std::string() : f + "/" + out;
        zov::ConversionOutcome outcome;
        EXPECT_TRUE(zov::convertCollection(job, outcome));
        EXPECT_TRUE(outcome.unfit.empty());
    };
}

inline Action exportTo(zov::ExportKind kind, int count)
{
    return [=](const std::string& f) { EXPECT_TRUE(zov::exportCollection(f + "/C", count, kind, f + "/out.csv")); };
}

// An export file of that name is there already: it is replaced whole or not at all.
inline Action withOldExport(Action prepare)
{
    return [=](const std::string& f) {
        prepare(f);
        test::writeText(f + "/out.csv", "the export before");
    };
}

inline Action listTo(zov::ListKind kind, int count)
{
    return [=](const std::string& f) {
        const auto old = std::filesystem::current_path();
        std::filesystem::current_path(f); // the spool lives in the working directory
        zov::PrintSpool spool;
        zov::PrintLines lines;
        int entries = 0;
        EXPECT_TRUE(spool.reset(lines, entries));
        lines[0] = zov::pageHeaderText(kind, "1.0.0 ");
        EXPECT_TRUE(zov::spoolItems(f + "/C", kind, count, lines, [&spool](zov::PrintLines& l, int n) {
            return spool.add(l, n, zov::PrintToFile, 756, 10);
        }));
        int pages = 0;
        EXPECT_TRUE(spool.query(pages));
        EXPECT_TRUE(zov::writeListFile(f + "/list.txt", zov::listTitle(kind, "1.0.0 "), pages));
        spool.discard();
        std::filesystem::current_path(old);
    };
}

} // namespace test::actions
