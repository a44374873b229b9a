// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Cp1252.h"
#include "import/Memory.h"
#include "import/Source.h"
#include "import/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

// CSV with a header row, as the export with a header writes it and as
// spreadsheets save it: RFC 4180 quoting, "," ";" or tab between fields.
namespace zov::imports {
namespace {

std::string where(const Source& source, int line)
{
    return source.path + ": line " + std::to_string(line) + ": ";
}

// The separator that the header line uses most, outside quotes; "," when it
// uses none (a file of one column).
char findSeparator(std::string_view text)
{
    std::array<std::size_t, 3> counts{};
    constexpr std::array<char, 3> candidates = {',', ';', '\t'};
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted) {
            for (std::size_t k = 0; k < candidates.size(); ++k)
                counts[k] += c == candidates[k];
        }
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return candidates[best];
}

class Parser
{
public:
    Parser(std::string_view text, char separator, bool cp1252, Source& source)
        : text_(text), separator_(separator), cp1252_(cp1252), source_(source)
    {}

    bool atEnd() const { return i_ >= text_.size(); }
    int line() const { return line_; }
    // How many fields the last record gave; `fields` holds no more than `most`.
    std::size_t count() const { return count_; }
    // Whether any field of the last record held a text.
    bool anyText() const { return anyText_; }

    // One record: up to `most` of its fields into `fields`, pointing into
    // the text or, for a field with doubled quotes or in Windows-1252, into
    // what the source keeps. A failure is the message.
    Status record(std::vector<std::string_view>& fields, std::size_t most)
    {
        fields.clear();
        count_ = 0;
        // A line of a million separators costs no more than a line of `most`.
        anyText_ = false;
        auto add = [&](std::string_view field) {
            anyText_ = anyText_ || !field.empty();
            if (++count_ <= most)
                fields.push_back(cp1252_ && !ascii(field) ? source_.keep(cp1252::toUtf8(field)) : field);
        };
        for (;;) {
            if (i_ < text_.size() && text_[i_] == '"') {
                const int opened = line_;
                const std::size_t start = ++i_;
                bool doubled = false;
                for (;;) {
                    // One pass over the field for its closing quote and any line break in it.
                    bool breaks = false;
                    const std::size_t q = nextQuote(i_, breaks);
                    if (q == std::string_view::npos)
                        return Status::failure(where(source_, opened) + "a quote opened here is never closed.");
                    if (breaks)
                        countLines(i_, q);
                    i_ = q + 1;
                    if (i_ < text_.size() && text_[i_] == '"') {
                        doubled = true;
                        ++i_;
                        continue;
                    }
                    break;
                }
                std::string_view field = text_.substr(start, i_ - 1 - start);
                if (doubled && count_ < most) {
                    std::string unquoted;
                    unquoted.reserve(field.size());
                    for (std::size_t k = 0; k < field.size(); ++k) {
                        unquoted += field[k];
                        if (field[k] == '"')
                            ++k;
                    }
                    field = source_.keep(std::move(unquoted));
                }
                if (i_ < text_.size() && text_[i_] != separator_ && text_[i_] != '\r' && text_[i_] != '\n') {
                    return Status::failure(where(source_, line_) + "field " + std::to_string(count_ + 1) +
                                           " goes on after its closing quote.");
                }
                add(field);
            } else {
                // A quote inside a field that does not begin with one is taken as
                // it is (12" Single), as spreadsheets take it.
                // Control characters outside quotes tell a binary file; inside
                // quotes a NUL is the export's text of a field never written.
                const std::size_t start = i_;
                for (; i_ < text_.size(); ++i_) {
                    const auto c = static_cast<unsigned char>(text_[i_]);
                    if (c == static_cast<unsigned char>(separator_) || c == '\r' || c == '\n')
                        break;
                    if (c < 0x20 && c != '\t') {
                        return Status::failure(where(source_, line_) +
                                               "a control character: this is a binary file, not comma-separated text.");
                    }
                }
                add(text_.substr(start, i_ - start));
            }
            if (i_ < text_.size() && text_[i_] == separator_) {
                ++i_;
                continue;
            }
            // The end of the line: CR LF, LF or a lone CR.
            if (i_ < text_.size() && text_[i_] == '\r')
                ++i_;
            if (i_ < text_.size() && text_[i_] == '\n')
                ++i_;
            ++line_;
            return {};
        }
    }

private:
    // The first double quote from `from` on, npos for none, and whether a CR
    // or LF lies before it: one pass, eight bytes at a time, for the fields
    // are short and most hold no line break.
    std::size_t nextQuote(std::size_t from, bool& breaks) const
    {
        const char* p = text_.data();
        const std::size_t n = text_.size();
        std::size_t k = from;
        std::uint64_t lineBreaks = 0;
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
            // Exact in its lowest byte: a borrow runs only upwards from a zero byte.
            auto zeros = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
            for (; k + 8 <= n; k += 8) {
                std::uint64_t word;
                std::memcpy(&word, p + k, 8);
                if (const std::uint64_t quotes = zeros(word ^ (ones * '"'))) {
                    const std::size_t q = k + static_cast<std::size_t>(std::countr_zero(quotes)) / 8;
                    for (; k < q; ++k)
                        lineBreaks |= p[k] == '\n' || p[k] == '\r';
                    breaks = lineBreaks != 0;
                    return q;
                }
                lineBreaks |= zeros(word ^ (ones * '\n')) | zeros(word ^ (ones * '\r'));
            }
        }
        for (; k < n; ++k) {
            if (p[k] == '"') {
                breaks = lineBreaks != 0;
                return k;
            }
            lineBreaks |= p[k] == '\n' || p[k] == '\r';
        }
        return std::string_view::npos;
    }

    // The line breaks inside a quoted field.
    void countLines(std::size_t from, std::size_t to)
    {
        for (std::size_t k = from; k < to; ++k) {
            if (text_[k] == '\n' || (text_[k] == '\r' && (k + 1 >= text_.size() || text_[k + 1] != '\n')))
                ++line_;
        }
    }

    static bool ascii(std::string_view s)
    {
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    std::string_view text_;
    char separator_;
    bool cp1252_; // the bytes are no UTF-8: a field with others than ASCII is converted
    Source& source_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::size_t count_ = 0;
    bool anyText_ = false;
};

std::string_view trimmedName(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

Status readCsv(std::string_view bytes, Source& source)
{
    source.format = Format::Csv;
    source.unit = "line";
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Status::failure(source.path + ": the file is empty.");
    // Windows-1252 when the bytes are no UTF-8: each field that needs it is
    // converted, not the whole file.
    source.readsFrom(bytes);
    source.separator = findSeparator(bytes);
    Parser parser(bytes, source.separator, !utf8::valid(bytes), source);
    std::vector<std::string_view> fields;
    if (Status s = parser.record(fields, mostColumns); !s)
        return s;
    if (parser.count() > mostColumns)
        return source.tooManyColumns(where(source, 1));
    for (std::string_view name : fields)
        source.addColumn(std::string(trimmedName(name)));
    // Room for the cells the lines could give, as far as the limit allows:
    // a large import is not copied over and over as it grows.
    std::size_t lines = 1;
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p)
        ++lines;
    source.rows.reserve(std::min(lines, source.memoryLimit / 8 / sizeof(Row)));
    source.cells.reserve(
        std::min(lines * std::max<std::size_t>(source.columns.size(), 1), source.memoryLimit / 2 / sizeof(KeptCell)));
    preferHugePages(source.cells.data(), source.cells.capacity() * sizeof(KeptCell));
    while (!parser.atEnd()) {
        const int line = parser.line();
        if (Status s = parser.record(fields, source.columns.size() + 1); !s)
            return s;
        if (!parser.anyText())
            continue;
        if (parser.count() > source.columns.size()) {
            return Status::failure(where(source, line) + std::to_string(parser.count()) +
                                   " fields, but the header names " + std::to_string(source.columns.size()) + ".");
        }
        if (!source.addRow(line, fields) || !source.fits())
            return source.tooLarge();
    }
    return {};
}

} // namespace zov::imports
