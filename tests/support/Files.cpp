// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace test {

// Gives tests a temporary folder that goes away with its owner, file helpers, and builders for the
// byte records they compare. The text helpers go through the byte ones, so content passes
// unchanged in binary mode, and headerRecord joins its fields with the operator+ defined here.
TempDir::TempDir()
{
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("zovaria-test-" + std::to_string(rd()));
        // False means the name already exists, so another random one is tried, up to 100 times;
        // other failures throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = std::filesystem::canonical(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have made the folder read-only, which would stop its entries from being removed.
    // The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // Directory iteration has no set order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

ByteVector readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty vector, the same as an empty file.
    return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const ByteVector& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string readText(const std::string& path)
{
    const ByteVector b = readFile(path);
    return std::string(b.begin(), b.end());
}

int pdfPages(const std::string& path)
{
    const std::string pdf = readText(path);
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

void writeText(const std::string& path, const std::string& text)
{
    writeFile(path, bytesOf(text));
}

ByteVector bytesOf(const std::string& text)
{
    return ByteVector(text.begin(), text.end());
}

ByteVector le16(int value)
{
    // The unsigned cast keeps the low 16 bits, so -1 becomes FF FF and 258 becomes 02 01.
    const auto v = static_cast<std::uint16_t>(value);
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}

ByteVector le64(std::int64_t value)
{
    ByteVector out(8);
    const auto v = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return out;
}

ByteVector operator+(ByteVector a, const ByteVector& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ByteVector headerRecord(int count, int revision, const std::string& stamp, std::size_t recordLength)
{
    ByteVector out = le16(count) + le16(revision) + bytesOf(stamp);
    // Pads with zeros up to the record length, or cuts when that is shorter: an 8-byte stamp makes
    // 12 bytes, so a 224-byte record gets 212 zeros.
    out.resize(recordLength, 0);
    return out;
}

std::string hex(const ByteVector& bytes, std::size_t from, std::size_t count)
{
    std::ostringstream out;
    for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) {
        // Two digits, a blank and the terminating null fill it exactly.
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02x ", bytes[i]);
        out << buf;
    }
    return out.str();
}

ByteVector slice(const ByteVector& bytes, std::size_t from, std::size_t count)
{
    if (from >= bytes.size())
        return {};
    // The end is clamped to the data: 5 bytes from offset 8 of 10 give 2.
    return ByteVector(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                      bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), from + count)));
}

} // namespace test
