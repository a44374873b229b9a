// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "sort/SortEngine.h"
#include "support/Files.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sorttest {

using test::ByteVector;

inline constexpr std::size_t L = 2372;

// Music records built by their literal offsets, so that the tests do not
// lean on the field table under test.
void put(ByteVector& record, std::size_t offset, std::size_t width, const std::string& text);
ByteVector record(const std::string& artist, const std::string& album = "Album", const std::string& company = "",
                  int media = 0, int genre = -1);
ByteVector deletedRecord();
std::string artistOf(const ByteVector& file, int item);

using Ticks = std::array<bool, 5>;
inline constexpr Ticks artistOnly = {true, false, false, false, false};
inline constexpr Ticks allKeys = {true, true, true, true, true};

class SortTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string path = dir.file("Rock.MKX");

    // Writes header and items; the header returned is what a manager holds.
    zov::Header writeCollection(const std::vector<ByteVector>& items, int revision = 5,
                                const std::string& stamp = "1.0.0   ");
    zov::Status sort(const Ticks& ticks, zov::Header& header, const zov::SortFaults* faults = nullptr,
                     bool* rewritten = nullptr);
    // The bytes a sorted file must hold: the header record and the items.
    static ByteVector fileOf(const std::vector<ByteVector>& items, int revision = 5,
                             const std::string& stamp = "1.0.0   ");
    std::vector<std::string> filesInFolder() const;
};

} // namespace sorttest
