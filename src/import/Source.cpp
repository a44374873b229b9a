// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Source.h"

#include "collection/FileErrors.h"
#include "collection/SysCalls.h"
#include "import/ZipReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <type_traits>

namespace zov::imports {
namespace {

// Gets the bytes of an import file into memory and keeps what the readers find there as rows of
// compact cells. readSource resets the source, has load map or read the file, chooses a format and
// passes the bytes to that format's reader, which hands its rows to addRow. A cell stores its text
// as a 32-bit place rather than a pointer: addSpan gives a run of bytes its places, placeOf turns
// an address into a place, and Source::textAt turns it back. A run must therefore be registered
// before a cell can refer to it. Copies of a source share one Storage, which owns the bytes.
bool endsWithFolded(std::string_view s, std::string_view ending)
{
    if (s.size() < ending.size())
        return false;
    s = s.substr(s.size() - ending.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Only the path's side is folded, and only ASCII letters, so the ending must be passed in
        // lower case.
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
    return "csv";
}

// The name is tried before the content, except that a zip signature outranks the .json endings. A
// file "list.CSV" that begins with "{" is therefore still Csv, and anything unrecognised ends as
// Csv too.
Format guessFormat(std::string_view path, std::string_view bytes)
{
    if (endsWithFolded(path, ".csv"))
        return Format::Csv;
    if (zip::looksLikeZip(bytes) || endsWithFolded(path, ".tc") || endsWithFolded(path, ".xml"))
        return Format::Tellico;
    if (endsWithFolded(path, ".json") || endsWithFolded(path, ".jsonl") || endsWithFolded(path, ".ndjson"))
        return Format::Json;
    // A byte order mark would otherwise count as the first character that is not blank and hide
    // the "{" or "<" behind it.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && bytes[first] == '{')
        return Format::Json;
    if (first != std::string_view::npos && bytes[first] == '<')
        return Format::Tellico;
    return Format::Csv;
}

std::size_t Source::memoryUsed() const
{
    // Capacities are counted, not sizes, because that is what the vectors really hold. The
    // contents of lists, column names and kept texts come in through made_; a mapped file is not
    // counted.
    return made_ + storage_->bytes.capacity() + columns.capacity() * sizeof(std::string) +
           rows.capacity() * sizeof(Row) + cells.capacity() * sizeof(KeptCell) +
           lists.capacity() * sizeof(std::vector<std::string_view>) +
           storage_->pieces.capacity() * sizeof(const char*) + storage_->spans.capacity() * sizeof(Span);
}

bool Source::addSpan(const char* begin, std::size_t size)
{
    Storage& store = *storage_;
    // Rounds up to whole pieces, with one for an empty run: 150000 bytes take 3 pieces of 65536.
    const std::size_t pieces = std::max<std::size_t>(1, (size + textPiece - 1) / textPiece);
    // The places are 32 bits.
    if (store.pieces.size() + pieces > (std::size_t{1} << (32 - pieceBits)))
        return false;
    const Span span{begin, size, static_cast<std::uint32_t>(store.pieces.size())};
    for (std::size_t k = 0; k < pieces; ++k)
        store.pieces.push_back(begin + k * textPiece);
    // Spans stay sorted by address so that placeOf can search them by halves. std::less orders
    // pointers into unrelated blocks, which a plain < does not promise.
    const auto at = std::upper_bound(store.spans.begin(), store.spans.end(), begin,
                                     [](const char* p, const Span& s) { return std::less<>()(p, s.begin); });
    const auto index = static_cast<std::size_t>(at - store.spans.begin());
    store.spans.insert(at, span);
    // The insertion moves later spans up by one, so the remembered index of the file's span has to
    // move with them.
    if (store.fileSpan != ~std::size_t{0} && store.fileSpan >= index)
        ++store.fileSpan;
    store.lastSpan = index;
    return true;
}

// Gives nothing when the text lies outside the spans or runs past the end of the one it begins in.
std::optional<std::uint32_t> Source::placeOf(std::string_view text) const
{
    const Storage& store = *storage_;
    const std::less<> before;
    auto inside = [&](const Span& s) {
        return !before(text.data(), s.begin) && !before(s.begin + s.size, text.data() + text.size());
    };
    auto place = [&](const Span& s) {
        // The pieces of a span are consecutive, so an offset may carry into the piece number. With
        // first 2 and offset 70000 the place is 201072, which textAt splits into piece 3 and 4464
        // bytes, again 70000 from the beginning.
        return static_cast<std::uint32_t>((std::size_t{s.first} << pieceBits) +
                                          static_cast<std::size_t>(text.data() - s.begin));
    };
    // Most texts lie in the file, or in the block of texts kept last.
    for (const std::size_t k : {store.fileSpan, store.lastSpan}) {
        // The size check also covers a file span that was never set, whose index is the largest
        // possible value.
        if (k < store.spans.size() && inside(store.spans[k]))
            return place(store.spans[k]);
    }
    auto at = std::upper_bound(store.spans.begin(), store.spans.end(), text.data(),
                               [&](const char* p, const Span& s) { return before(p, s.begin); });
    // The only candidate is the last span that begins at or before the text.
    if (at == store.spans.begin() || !inside(*--at))
        return std::nullopt;
    store.lastSpan = static_cast<std::size_t>(at - store.spans.begin());
    return place(*at);
}

void Source::readsFrom(std::string_view bytes)
{
    Storage& store = *storage_;
    // Only the first registered run becomes the file's span; later calls change nothing.
    if (bytes.empty() || store.fileSpan != ~std::size_t{0} || !addSpan(bytes.data(), bytes.size()))
        return;
    // addSpan has just left the new span's index in lastSpan.
    store.fileSpan = store.lastSpan;
}

std::string_view Source::keep(std::string text)
{
    Storage& store = *storage_;
    // Short texts go side by side into blocks; a long one is kept as it is.
    constexpr std::size_t shortText = textPiece / 4;
    if (text.size() > shortText) {
        made_ += sizeof text + text.capacity();
        // Appending to a deque does not move its elements, so views into earlier texts stay valid.
        const std::string& kept = store.made.emplace_back(std::move(text));
        (void)addSpan(kept.data(), kept.size());
        return kept;
    }
    // A text is never split between blocks. With 60000 bytes used, 5536 are left, so a text of
    // 6000 begins a new block and the rest of the old one stays unused.
    if (store.blocks.empty() || textPiece - store.blockUsed < text.size()) {
        store.blocks.push_back(std::make_unique<char[]>(textPiece));
        store.blockUsed = 0;
        // The whole block is counted when it is made, so the short texts placed in it later add
        // nothing.
        made_ += textPiece;
        (void)addSpan(store.blocks.back().get(), textPiece);
    }
    char* at = store.blocks.back().get() + store.blockUsed;
    std::memcpy(at, text.data(), text.size());
    store.blockUsed += text.size();
    return {at, text.size()};
}

bool Source::addRow(int line, std::span<const Cell> rowCells)
{
    return appendRow(line, rowCells);
}

bool Source::addRow(int line, std::span<const std::string_view> texts)
{
    // Looks enough like a span of cells for appendRow, making each Cell on demand instead of
    // building a vector of them.
    struct Texts
    {
        std::span<const std::string_view> texts;
        std::size_t size() const { return texts.size(); }
        Cell operator[](std::size_t i) const { return {texts[i], 0, true, false}; }
    };
    return appendRow(line, Texts{texts});
}

// Takes anything with size() and operator[] that yields a Cell. Room is reserved first and the row
// is pushed last, so a refused row leaves neither a Row nor stray cells.
template <typename Cells> bool Source::appendRow(int line, const Cells& rowCells)
{
    // The vectors grow as they would, but never past what the limit leaves.
    auto grow = [this](auto& v, std::size_t more) {
        using T = typename std::decay_t<decltype(v)>::value_type;
        if (v.size() + more <= v.capacity())
            return true;
        // What everything but this vector takes; the rest of the limit is the most it may grow to.
        const std::size_t others = memoryUsed() - v.capacity() * sizeof(T);
        if (others > memoryLimit)
            return false;
        const std::size_t most = (memoryLimit - others) / sizeof(T);
        // Doubles, but stops at the limit. A full vector of 1000 that needs 20 more grows to 1500
        // if that is the most allowed, and is refused if the most is 1010.
        const std::size_t wanted = std::min(std::max(v.capacity() * 2, v.size() + more), most);
        if (wanted < v.size() + more)
            return false;
        v.reserve(wanted);
        return true;
    };
    if (!grow(rows, 1) || !grow(cells, rowCells.size()))
        return false;
    const std::size_t first = cells.size();
    // Most texts lie in the file's bytes: their place is where they lie there.
    const Span* file = storage_->fileSpan < storage_->spans.size() ? &storage_->spans[storage_->fileSpan] : nullptr;
    const auto fileBegin = file ? reinterpret_cast<std::uintptr_t>(file->begin) : 0;
    const std::size_t fileSize = file ? file->size : 0;
    for (std::size_t i = 0; i < rowCells.size(); ++i) {
        const Cell c = rowCells[i];
        // The two low bits are the flags and the length goes above them: a given text of 5 bytes
        // ends up as 5 << 2 | 1, which is 21.
        KeptCell kept{c.list, (c.given ? 1u : 0u) | (c.isList ? 2u : 0u)};
        // Lists and empty texts need no place; cellOf returns an empty view for length 0 without
        // looking one up.
        if (!c.isList && !c.text.empty()) {
            // Longer than any place can say: no file of texts that long can be imported.
            if (c.text.size() >= (std::size_t{1} << 30)) {
                cells.resize(first);
                return false;
            }
            // The subtraction is unsigned, so an address before the file's beginning wraps to a
            // huge number and the single comparison with the size rejects it.
            const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(c.text.data()) - fileBegin;
            std::optional<std::uint32_t> at;
            if (file && from < fileSize && c.text.size() <= fileSize - from)
                at = static_cast<std::uint32_t>((std::size_t{file->first} << pieceBits) + from);
            else
                at = placeOf(c.text);
            // A text found in no span is copied into the source's storage, which gives it a place
            // there.
            if (!at)
                at = placeOf(keep(std::string(c.text)));
            if (!at) {
                // Drops the cells this row has already added.
                cells.resize(first);
                return false;
            }
            kept.at = *at;
            kept.bits |= static_cast<std::uint32_t>(c.text.size()) << 2;
        }
        cells.push_back(kept);
    }
    // The row refers to its cells by index, so it stays right when the cells vector moves as it
    // grows.
    rows.push_back({line, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(rowCells.size())});
    return true;
}

Status Source::tooLarge() const
{
    return Status::failure(path + ": reading it would take more than " + std::to_string(memoryLimit >> 20) +
                           " MB of memory, more than an import may take.");
}

Status Source::tooManyColumns(std::string_view at) const
{
    return Status::failure(std::string(at) + "the file names more than " + std::to_string(mostColumns) +
                           " columns, more than any collection has fields for.");
}

Source::Storage::~Storage()
{
    // Runs when the last copy of the source is gone, since cells may point into the mapping until
    // then.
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
        // Opening a directory for reading succeeds, so it is refused here.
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
        // A failed mmap returns MAP_FAILED, which is not null; left in place, the destructor would
        // try to unmap it.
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
            // Unlike a mapped file, what a pipe gives is held in memory.
            if (read.size() + static_cast<std::size_t>(n) > largestFile || !fits(static_cast<std::size_t>(n))) {
                s = Status::failure(path + ": the file is too large to be imported.");
                break;
            }
            read.append(buffer, static_cast<std::size_t>(n));
        }
        // The view points into the string, which must not change from here on.
        bytes = read;
    }
    // A mapping stays valid after its descriptor is closed.
    sys::close(fd);
    return s;
}

Status readSource(const std::string& path, std::optional<Format> format, Source& source)
{
    // The reset below would put the default limit back, so the caller's is carried over.
    const std::size_t limit = source.memoryLimit;
    source = Source{};
    source.path = path;
    source.memoryLimit = limit;
    try {
        std::string_view bytes;
        if (Status s = source.load(bytes); !s)
            return s;
        // The guess is computed even when a format is given, but then goes unused.
        switch (format.value_or(guessFormat(path, bytes))) {
        case Format::Csv:
            return readCsv(bytes, source);
        case Format::Json:
            return readJsonLines(bytes, source);
        case Format::Tellico:
            return readTellico(bytes, source);
        }
    } catch (const std::bad_alloc&) {
        // The limit keeps what reading makes; the system may still have less.
        source = Source{};
        source.path = path;
        return Status::failure(path + ": there is not enough memory to read it.");
    }
    return {};
}

} // namespace zov::imports
