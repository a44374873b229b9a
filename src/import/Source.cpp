// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Source.h"

#include "collection/FileErrors.h"
#include "collection/SysCalls.h"
#include "import/ZipReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace zov::imports {
namespace {

// Folds only ASCII capitals of `s`, so `ending` must be given in lower case: "A.CSV" ends with
// ".csv", but nothing matches ".CSV".
bool endsWithFolded(std::string_view s, std::string_view ending)
{
    if (s.size() < ending.size())
        return false;
    s = s.substr(s.size() - ending.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != ending[i])
            return false;
    }
    return true;
}

// Larger than any collection an import can fill.
constexpr std::uint64_t largestFile = std::uint64_t{2} << 30;

} // namespace

std::string_view formatName(Format format)
{
    switch (format) {
    case Format::Csv:
        return "csv";
    case Format::Json:
        return "json";
    case Format::Tellico:
        return "tellico";
    }
    // Reached only by a value that is none of the enumerators.
    return "csv";
}

// The tests run from strongest to weakest: a .csv name wins over any content, a zip signature wins
// over a .json name, and only a name that settles nothing lets the first character decide.
Format guessFormat(std::string_view path, std::string_view bytes)
{
    if (endsWithFolded(path, ".csv"))
        return Format::Csv;
    if (zip::looksLikeZip(bytes) || endsWithFolded(path, ".tc") || endsWithFolded(path, ".xml"))
        return Format::Tellico;
    if (endsWithFolded(path, ".json") || endsWithFolded(path, ".jsonl") || endsWithFolded(path, ".ndjson"))
        return Format::Json;
    // A byte order mark is not white space, so left in place it would hide the '{' or '<' behind
    // it.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && bytes[first] == '{')
        return Format::Json;
    if (first != std::string_view::npos && bytes[first] == '<')
        return Format::Tellico;
    // Plain text, an empty file and one of white space alone all end here.
    return Format::Csv;
}

// Runs when the last copy of the source is gone, since copies share one storage. A non-null
// `mapped` must therefore be a real mapping.
Source::Storage::~Storage()
{
    if (mapped)
        ::munmap(mapped, mappedSize);
}

Status Source::load(std::string_view& bytes)
{
    const int fd = sys::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Status::failure("The file \"" + path + "\" does not exist.")
                               : fileFailure("read", path, errno);
    struct stat st
    {};
    Status s;
    Storage& store = *storage_;
    if (::fstat(fd, &st) != 0) {
        s = fileFailure("read", path, errno);
    } else if (S_ISDIR(st.st_mode)) {
        s = fileFailure("read", path, EISDIR);
    } else if (static_cast<std::uint64_t>(st.st_size) > largestFile) {
        s = Status::failure(path + ": the file is too large to be imported.");
    } else if (S_ISREG(st.st_mode) && st.st_size > 0 &&
               (store.mapped = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                                      MAP_PRIVATE | MAP_POPULATE, fd, 0)) != MAP_FAILED) {
        // Mapped, the file's pages serve as they are: nothing is copied.
        store.mappedSize = static_cast<std::size_t>(st.st_size);
        bytes = std::string_view(static_cast<const char*>(store.mapped), store.mappedSize);
    } else {
        // A failed mmap leaves MAP_FAILED here, which is not null, and the destructor would try to
        // unmap it. The file is then read like an empty one or a pipe.
        store.mapped = nullptr;
        // A pipe or a device is read to its end.
        std::string& read = store.bytes;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = sys::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                s = fileFailure("read", path, errno);
                break;
            }
            if (n == 0)
                break;
            // The size that fstat gives does not bound what a pipe delivers, so the limit is
            // checked again before each append.
            if (read.size() + static_cast<std::size_t>(n) > largestFile) {
                s = Status::failure(path + ": the file is too large to be imported.");
                break;
            }
            read.append(buffer, static_cast<std::size_t>(n));
        }
        // The view is taken only after the last append, because growing the string can move its
        // bytes.
        bytes = read;
    }
    // A mapping outlives its descriptor, so closing here is right for both ways of reading.
    sys::close(fd);
    return s;
}

Status readSource(const std::string& path, std::optional<Format> format, Source& source)
{
    // A fresh source brings its own storage, so nothing from an earlier read is mixed in, and
    // copies of the old source keep their texts.
    source = Source{};
    source.path = path;
    std::string_view bytes;
    if (Status s = source.load(bytes); !s)
        return s;
    switch (format.value_or(guessFormat(path, bytes))) {
    case Format::Csv:
        return readCsv(bytes, source);
    case Format::Json:
        return readJsonLines(bytes, source);
    case Format::Tellico:
        return readTellico(bytes, source);
    }
    return {};
}

} // namespace zov::imports
