// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Source.h"
#include "import/Utf8.h"

#include <unordered_map>

// JSON Lines as the JSON export writes them: one object a line, its members
// texts, numbers, true, false, null or arrays of these.
namespace zov::imports {
namespace {

// Reads one line by recursive descent: object() takes the members, value() and scalar() what they
// hold, and all move the one cursor i_ forward. The grammar methods that return a std::string give
// back the problem, empty on success, and the first problem ends the line. The texts in the cells
// are views, either into the line itself or into text the source keeps, so the line's bytes must
// stay in place while the cells are used.
class LineParser
{
public:
    LineParser(std::string_view text, Source& source) : s_(text), source_(source) {}

    // Whether the line was given up for what it would take beyond the
    // source's limit, or for holding more than `most` members.
    bool overLimit() const { return overLimit_; }
    // The caller asks overLimit() and crowded() before it uses the problem's text, because in
    // those two cases the text is a mere placeholder for the source's own message.
    bool crowded() const { return crowded_; }

    // The problem with the line; empty when it is one object and nothing more.
    // More than `most` members make a problem before they are kept.
    std::string object(std::vector<std::pair<std::string, Cell>>& members, std::size_t most)
    {
        space();
        if (!take('{'))
            return "a line must hold one JSON object, beginning with \"{\"";
        space();
        // An empty object is accepted and gives no members. After a comma the loop demands another
        // name, so {"a":1,} fails in string().
        if (!take('}')) {
            for (;;) {
                std::string_view nameText;
                space();
                if (std::string p = string(nameText); !p.empty())
                    return p;
                std::string name(nameText);
                space();
                if (!take(':'))
                    return "a \":\" must follow the member name \"" + name + "\"";
                space();
                Cell cell;
                if (std::string p = value(cell, name); !p.empty())
                    return p;
                // value() leaves the entries of a list in list_, and the source makes the cell
                // from them here, before the next member's value can overwrite list_.
                if (cell.isList)
                    cell = source_.listCell(std::move(list_));
                // Repeated names count too, as members are not yet matched to columns here.
                if (members.size() >= most) {
                    crowded_ = true;
                    return "too many members";
                }
                members.emplace_back(std::move(name), std::move(cell));
                space();
                if (take(','))
                    continue;
                if (take('}'))
                    break;
                return "a \",\" or \"}\" must follow a member's value";
            }
        }
        space();
        if (i_ != s_.size())
            return "something follows the object";
        return {};
    }

private:
    void space()
    {
        // The '\r' matters for files with CRLF line ends: lines are split at '\n' alone, so the
        // '\r' is still at the end of the text when object() looks for anything after the brace.
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
            ++i_;
    }
    bool take(char c)
    {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Moves the cursor only on a full match, and does not look at what follows: "truest" is taken
    // as true, and the "st" then fails where a comma or closing bracket is required.
    bool word(std::string_view w)
    {
        if (s_.substr(i_, w.size()) != w)
            return false;
        i_ += w.size();
        return true;
    }

    static int hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Each digit shifts the value by four bits: "00e9" gives 0, 0, 14, then 14 x 16 + 9 = 233. The
    // length test cannot wrap around because i_ is never beyond the end of the line. After a
    // failure the cursor may stand among the digits, which does no harm as the line is given up.
    bool hex4(char32_t& v)
    {
        if (s_.size() - i_ < 4)
            return false;
        v = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = hex(s_[i_++]);
            if (h < 0)
                return false;
            v = v * 16 + static_cast<char32_t>(h);
        }
        return true;
    }

    std::string string(std::string_view& text)
    {
        if (!take('"'))
            return "a text in double quotes was expected";
        // Most texts have no escape: the line's own bytes serve.
        std::size_t k = i_;
        // The cast keeps bytes from 0x80 up, which make up non-ASCII UTF-8, from comparing as
        // negative where char is signed and so being taken for control characters.
        while (k < s_.size() && s_[k] != '"' && s_[k] != '\\' && static_cast<unsigned char>(s_[k]) >= 0x20)
            ++k;
        if (k < s_.size() && s_[k] == '"') {
            text = s_.substr(i_, k - i_);
            i_ = k + 1;
            return {};
        }
        std::string out;
        // The scan moved k and not i_, so escaped() starts again at the first character after the
        // opening quote and builds the whole text.
        std::string problem = escaped(out);
        // `out` ends with this call, so the view must be of the copy the source keeps. That copy
        // adds to what the source holds, hence the limit is checked next; a fault in the text
        // itself is reported first.
        text = source_.keep(std::move(out));
        if (problem.empty() && !source_.fits())
            return tooMuch();
        return problem;
    }

    std::string escaped(std::string& out)
    {
        for (;;) {
            if (i_ >= s_.size())
                return "a text is not closed with a double quote";
            const char c = s_[i_++];
            if (c == '"')
                return {};
            if (static_cast<unsigned char>(c) < 0x20)
                return "a control character inside a text must be written as an escape";
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size())
                return "a text is not closed with a double quote";
            const char e = s_[i_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t cp = 0;
                if (!hex4(cp))
                    return "\\u must be followed by four hexadecimal digits";
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    char32_t low = 0;
                    if (!word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return "a \\u escape of a surrogate must come in a pair";
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return "a \\u escape of a surrogate must come in a pair";
                }
                utf8::append(out, cp);
                break;
            }
            default:
                return std::string("\\") + e + " is no escape of JSON";
            }
        }
    }

    // Checks the form of a number but does not convert it: the digits are passed on as written, so
    // 1.50 stays "1.50" and no size of number can overflow.
    bool number(std::string_view& out)
    {
        const std::size_t start = i_;
        take('-');
        auto digits = [&] {
            const std::size_t b = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9')
                ++i_;
            return i_ - b;
        };
        // A leading zero must stand alone. For 012 this takes just the 0 and succeeds, and the 1
        // then fails where a comma or closing bracket is required.
        if (take('0')) {
        } else if (digits() == 0) {
            return false;
        }
        if (take('.') && digits() == 0)
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (digits() == 0)
                return false;
        }
        out = s_.substr(start, i_ - start);
        return true;
    }

    // A text, number, true, false or null into `out`.
    std::string scalar(std::string_view& out, bool& isNull, const std::string& name)
    {
        isNull = false;
        if (i_ >= s_.size())
            return "the line ends where the value of \"" + name + "\" should be";
        const char c = s_[i_];
        if (c == '"')
            return string(out);
        if (c == '-' || (c >= '0' && c <= '9'))
            return number(out) ? std::string() : "\"" + name + "\" holds a number that JSON does not allow";
        if (word("true")) {
            // word() has already moved the cursor past the four letters, so the view reaches back
            // for them. The value becomes plain text, which is what readJsonLines compares for
            // "deleted".
            out = s_.substr(i_ - 4, 4);
            return {};
        }
        if (word("false")) {
            out = s_.substr(i_ - 5, 5);
            return {};
        }
        if (word("null")) {
            isNull = true;
            return {};
        }
        // value() handles a bracket or brace that begins a member's value, so this is reached just
        // for one nested in a list.
        if (c == '{' || c == '[')
            return "\"" + name + "\" holds an object or a list inside a list, which no field can take";
        return "\"" + name + "\" holds no JSON value";
    }

    std::string value(Cell& cell, const std::string& name)
    {
        if (take('[')) {
            cell.isList = cell.given = true;
            // The last list's entries may have been moved out, which leaves the vector in an
            // unspecified state; clearing it makes it usable again.
            list_.clear();
            space();
            if (take(']'))
                return {};
            for (;;) {
                space();
                std::string_view v;
                bool isNull = false;
                if (std::string p = scalar(v, isNull, name); !p.empty())
                    return p;
                // A null is added as an empty text, so that the entries after it keep their
                // positions: ["a",null,"b"] gives three entries.
                list_.push_back(v);
                // The growing list is not yet part of the source, so its allocated size is passed
                // in as well. One enormous list is thus stopped while it is read, not after.
                if (!source_.fits(list_.capacity() * sizeof(std::string_view)))
                    return tooMuch();
                space();
                if (take(','))
                    continue;
                if (take(']'))
                    return {};
                return "a \",\" or \"]\" must follow a value in the list \"" + name + "\"";
            }
        }
        if (i_ < s_.size() && s_[i_] == '{')
            return "\"" + name + "\" holds an object, which no field can take";
        bool isNull = false;
        if (std::string p = scalar(cell.text, isNull, name); !p.empty())
            return p;
        // A null leaves the cell not given, while "" is given and empty, so the two can be told
        // apart.
        cell.given = !isNull;
        return {};
    }

    std::string tooMuch()
    {
        overLimit_ = true;
        return "too large";
    }

    std::string_view s_;
    Source& source_;
    bool overLimit_ = false;
    bool crowded_ = false;
    // Never beyond s_.size(): the substr calls and the subtraction in hex4() rely on it.
    std::size_t i_ = 0;
    std::vector<std::string_view> list_; // the values of the list being read
};

} // namespace

// Columns are made in the order their names first appear, and lines may name different members in
// any order. The first faulty line ends the reading with a failure, though rows added before it
// stay in the source.
Status readJsonLines(std::string_view bytes, Source& source)
{
    source.format = Format::Json;
    source.unit = "line";
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Status::failure(source.path + ": the file is empty.");
    source.readsFrom(bytes);
    std::unordered_map<std::string, std::size_t> columnOf;
    std::vector<std::pair<std::string, Cell>> members;
    std::vector<Cell> rowCells;
    int line = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Counted before blank lines are skipped, so the numbers in messages and rows agree with
        // those of a text editor.
        ++line;
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view text = bytes.substr(start, end - start);
        // Set before any `continue`, so a skipped line still advances. Without a final newline,
        // `end` is the size and this goes one past it, which ends the loop.
        start = end + 1;
        if (text.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        const std::string at = source.path + ": line " + std::to_string(line) + ": ";
        if (text.find('\0') != std::string_view::npos)
            return Status::failure(at + "a NUL byte: this is a binary file, not JSON Lines.");
        // Checked once for the whole line, which lets the parser copy or view its bytes without
        // checking them again.
        if (!utf8::valid(text))
            return Status::failure(at + "the line is not UTF-8, as JSON must be.");
        members.clear();
        LineParser parser(text, source);
        // Beside the fields, the export's "item" and "deleted".
        if (std::string problem = parser.object(members, mostColumns + 2); !problem.empty())
            return parser.overLimit() ? source.tooLarge()
                   : parser.crowded() ? source.tooManyColumns(at)
                                      : Status::failure(at + problem + ".");
        rowCells.clear();
        // The "deleted" member may stand anywhere in the object, so the row is judged after the
        // loop. Names seen in a deleted row have become columns by then.
        bool deleted = false;
        for (auto& [name, cell] : members) {
            // The export's own members: the item's number (an import appends)
            // and whether it was deleted.
            if (name == "item")
                continue;
            if (name == "deleted") {
                deleted = !cell.isList && cell.text == "true";
                continue;
            }
            auto [it, added] = columnOf.try_emplace(name, source.columns.size());
            if (added && source.columns.size() == mostColumns)
                return source.tooManyColumns(at);
            if (added)
                source.addColumn(name);
            // Grows the row just as far as it needs. After {"a":1,"b":2}, the line {"c":3,"a":4}
            // makes c the third column, and its row holds 4, an empty cell and 3.
            if (rowCells.size() <= it->second)
                rowCells.resize(it->second + 1);
            // When a name is repeated within an object, the last value wins.
            rowCells[it->second] = cell;
        }
        if (deleted) {
            ++source.deletedRows;
            continue;
        }
        if (!source.addRow(line, rowCells) || !source.fits())
            return source.tooLarge();
    }
    return {};
}

} // namespace zov::imports
