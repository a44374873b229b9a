// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Cp1252.h"
#include "import/Source.h"
#include "import/Utf8.h"

#include <array>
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
    Parser(std::string_view text, char separator, const Source& source)
        : text_(text), separator_(separator), source_(source)
    {
    }

    bool atEnd() const { return i_ >= text_.size(); }
    int line() const { return line_; }

    // One record: its fields into `fields`. A failure is the message.
    Status record(std::vector<std::string>& fields)
    {
        fields.clear();
        for (;;) {
            std::string field;
            if (i_ < text_.size() && text_[i_] == '"') {
                const int opened = line_;
                ++i_;
                for (;;) {
                    if (i_ >= text_.size()) {
                        return Status::failure(where(source_, opened) + "a quote opened here is never closed.");
                    }
                    const char c = text_[i_++];
                    if (c == '"') {
                        if (i_ < text_.size() && text_[i_] == '"') {
                            field += '"';
                            ++i_;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n' || (c == '\r' && (i_ >= text_.size() || text_[i_] != '\n')))
                        ++line_;
                    field += c;
                }
                if (i_ < text_.size() && text_[i_] != separator_ && text_[i_] != '\r' && text_[i_] != '\n') {
                    return Status::failure(where(source_, line_) + "field " + std::to_string(fields.size() + 1) +
                                           " goes on after its closing quote.");
                }
            } else {
                const std::size_t start = i_;
                // A quote inside a field that does not begin with one is taken as
                // it is (12" Single), as spreadsheets take it.
                while (i_ < text_.size() && text_[i_] != separator_ && text_[i_] != '\r' && text_[i_] != '\n')
                    ++i_;
                field.assign(text_.substr(start, i_ - start));
            }
            fields.push_back(std::move(field));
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
    std::string_view text_;
    char separator_;
    const Source& source_;
    std::size_t i_ = 0;
    int line_ = 1;
};

bool allEmpty(const std::vector<std::string>& fields)
{
    for (const std::string& f : fields) {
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
    // Control characters outside quotes tell a binary file; inside quotes a
    // NUL is the export's text of a field never written.
    {
        bool quoted = false;
        int line = 1;
        for (char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"')
                quoted = !quoted;
            else if (c == '\n')
                ++line;
            else if (!quoted && c < 0x20 && c != '\t' && c != '\r')
                return Status::failure(where(source, line) +
                                       "a control character: this is a binary file, not comma-separated text.");
        }
    }
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Status::failure(source.path + ": the file is empty.");
    // Windows-1252 when the bytes are no UTF-8.
    std::string converted;
    if (!utf8::valid(bytes)) {
        converted = cp1252::toUtf8(bytes);
        bytes = converted;
    }
    Parser parser(bytes, findSeparator(bytes), source);
    std::vector<std::string> fields;
    if (Status s = parser.record(fields); !s)
        return s;
    for (const std::string& name : fields)
        source.columns.emplace_back(trimmedName(name));
    while (!parser.atEnd()) {
        const int line = parser.line();
        if (Status s = parser.record(fields); !s)
            return s;
        if (allEmpty(fields))
            continue;
        if (fields.size() > source.columns.size()) {
            return Status::failure(where(source, line) + std::to_string(fields.size()) + " fields, but the header names " +
                                   std::to_string(source.columns.size()) + ".");
        }
        Row row;
        row.line = line;
        row.cells.resize(fields.size());
        for (std::size_t k = 0; k < fields.size(); ++k) {
            row.cells[k].text = std::move(fields[k]);
            row.cells[k].given = true;
        }
        source.rows.push_back(std::move(row));
    }
    return {};
}

} // namespace zov::imports
