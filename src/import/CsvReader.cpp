// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Cp1252.h"
#include "import/Memory.h"
#include "import/Source.h"
#include "import/Utf8.h"

#include <algorithm>
#include <array>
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
    Parser(std::string_view text, char separator, Source& source) : text_(text), separator_(separator), source_(source)
    {}

    bool atEnd() const { return i_ >= text_.size(); }
    int line() const { return line_; }

    // One record: its fields into `fields`, pointing into the text or, for
    // a field with doubled quotes, into what the source keeps. A failure is
    // the message.
    Status record(std::vector<std::string_view>& fields)
    {
        fields.clear();
        for (;;) {
            if (i_ < text_.size() && text_[i_] == '"') {
                const int opened = line_;
                const std::size_t start = ++i_;
                bool doubled = false;
                for (;;) {
                    const std::size_t q = text_.find('"', i_);
                    if (q == std::string_view::npos)
                        return Status::failure(where(source_, opened) + "a quote opened here is never closed.");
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
                if (doubled) {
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
                    return Status::failure(where(source_, line_) + "field " + std::to_string(fields.size() + 1) +
                                           " goes on after its closing quote.");
                }
                fields.push_back(field);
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
                fields.push_back(text_.substr(start, i_ - start));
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
    // The line breaks inside a quoted field.
    void countLines(std::size_t from, std::size_t to)
    {
        const char* p = text_.data() + from;
        if (!std::memchr(p, '\n', to - from) && !std::memchr(p, '\r', to - from))
            return;
        for (std::size_t k = from; k < to; ++k) {
            if (text_[k] == '\n' || (text_[k] == '\r' && (k + 1 >= text_.size() || text_[k + 1] != '\n')))
                ++line_;
        }
    }

    std::string_view text_;
    char separator_;
    Source& source_;
    std::size_t i_ = 0;
    int line_ = 1;
};

bool allEmpty(const std::vector<std::string_view>& fields)
{
    for (std::string_view f : fields) {
        if (!f.empty())
            return false;
    }
    return true;
}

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
    // Windows-1252 when the bytes are no UTF-8.
    if (!utf8::valid(bytes))
        bytes = source.keep(cp1252::toUtf8(bytes));
    source.separator = findSeparator(bytes);
    Parser parser(bytes, source.separator, source);
    std::vector<std::string_view> fields;
    if (Status s = parser.record(fields); !s)
        return s;
    for (std::string_view name : fields)
        source.columns.emplace_back(trimmedName(name));
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    source.rows.reserve(lines);
    source.cells.reserve(lines * source.columns.size());
    preferHugePages(source.cells.data(), source.cells.capacity() * sizeof(Cell));
    while (!parser.atEnd()) {
        const int line = parser.line();
        if (Status s = parser.record(fields); !s)
            return s;
        if (allEmpty(fields))
            continue;
        if (fields.size() > source.columns.size()) {
            return Status::failure(where(source, line) + std::to_string(fields.size()) +
                                   " fields, but the header names " + std::to_string(source.columns.size()) + ".");
        }
        source.rows.push_back(
            {line, static_cast<std::uint32_t>(source.cells.size()), static_cast<std::uint32_t>(fields.size())});
        for (std::string_view f : fields)
            source.cells.push_back({f, 0, true, false});
    }
    return {};
}

} // namespace zov::imports
