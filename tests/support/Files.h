// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

using ByteVector = std::vector<std::uint8_t>;

// A fresh folder for one test, removed afterwards.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

ByteVector readFile(const std::string& path);
void writeFile(const std::string& path, const ByteVector& bytes);
std::string readText(const std::string& path);
// The pages of a PDF file that Qt wrote: one page object each.
int pdfPages(const std::string& path);
void writeText(const std::string& path, const std::string& text);

// Bytes from a text, one byte a character.
ByteVector bytesOf(const std::string& text);
// Little-endian helpers for building expected bytes by hand.
ByteVector le16(int value);
ByteVector le64(std::int64_t value);
ByteVector operator+(ByteVector a, const ByteVector& b);
// A header record of a collection file: count, revision, 8-character stamp,
// zero-padded to the record length.
ByteVector headerRecord(int count, int revision, const std::string& stamp, std::size_t recordLength);
// Hex dump of a slice, for readable failure messages.
std::string hex(const ByteVector& bytes, std::size_t from = 0, std::size_t count = 64);
ByteVector slice(const ByteVector& bytes, std::size_t from, std::size_t count);

} // namespace test
