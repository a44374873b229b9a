// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "support/Files.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// A write path of one kind, stopped after each of the changes it makes to
// files, in a forked child: each kind instantiates the test with its cases.
namespace test {

using zov::headerBytes;
using zov::readInt16;

// What a collection holds for its user: the header and items 1 to count, as
// far as the file holds them; nothing at all for a missing file. Bytes
// beyond the last counted item are not part of it, and neither is the
// version stamp unless asked for: it tells which program wrote the header
// last, and an item written just before the program was stopped may still
// stand under the older stamp.
inline ByteVector contents(const std::string& path, std::size_t L, bool withStamp)
{
    if (!std::filesystem::exists(path))
        return {};
    ByteVector bytes = test::readFile(path);
    if (bytes.size() < headerBytes)
        return bytes;
    const int count = readInt16(bytes.data());
    const std::size_t end = std::min<std::size_t>(bytes.size(), (static_cast<std::size_t>(std::max(count, 0)) + 1) * L);
    ByteVector out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::max(end, headerBytes)));
    out.erase(out.begin() + headerBytes, out.begin() + static_cast<std::ptrdiff_t>(std::min(L, out.size())));
    if (!withStamp)
        std::fill(out.begin() + 4, out.begin() + headerBytes, ' ');
    return out;
}

// A file other than a collection: all of it, or nothing when it is missing.
inline ByteVector whole(const std::string& path)
{
    return std::filesystem::exists(path) ? test::readFile(path) : ByteVector{};
}

struct KillCase
{
    std::string name;
    std::size_t recordLength;
    std::function<void(const std::string& folder)> prepare; // writes the collection "C" (and what else is needed)
    std::function<void(const std::string& folder)> act;
    std::string output; // a file the action writes besides the collection, or empty
    bool stampMatters = false;
};

inline void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.name;
}

class KilledAtEveryChange : public ::testing::TestWithParam<KillCase>
{
protected:
    test::TempDir dir;

    std::string folder(const std::string& name)
    {
        const std::string f = dir.file(name);
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }
    static std::string collection(const std::string& folder) { return folder + "/C"; }
};

// The same paths again, each state that a power cut after any of their calls
// could leave opened as the program opens a collection.
class PowerCutAtEveryCall : public KilledAtEveryChange
{};

} // namespace test
