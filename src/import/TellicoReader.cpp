// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Source.h"
#include "import/ZipReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <unordered_map>

// Tellico's collection files: tellico.xml, bare or in a zip (.tc) beside the
// images. Each entry becomes a row whose columns are Tellico's field names;
// a field of many values (<artists><artist>...) is a list under the name of
// one value, a table (tracks) gives the first column of each of its rows.
namespace zov::imports {
namespace {

// Tellico declares no entities of its own. Where a file does, each reference
// expands to at most perEntity characters, nested ones included, and all of
// them to at most an eighth of what reading may take (32 MB).
constexpr int perEntity = 4096;

// The most text the references to declared entities could expand to.
std::size_t entityExpansion(std::string_view xml)
{
    // Each reference expands to the longest declared value, or, where one
    // refers to others, to at most what the XML reader lets it.
    std::size_t longest = 0;
    for (std::size_t at = xml.find("<!ENTITY"); at != std::string_view::npos; at = xml.find("<!ENTITY", at + 1)) {
        const std::size_t open = xml.find_first_of("\"'>", at);
        if (open == std::string_view::npos || xml[open] == '>')
            continue;
        const std::size_t close = xml.find(xml[open], open + 1);
        const std::string_view value = xml.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
        longest = std::max(longest,
                           value.find_first_of("&%") == std::string_view::npos ? value.size() : std::size_t{perEntity});
    }
    if (longest == 0)
        return 0;
    std::size_t references = 0;
    for (std::size_t at = xml.find_first_of("&%"); at != std::string_view::npos; at = xml.find_first_of("&%", at + 1)) {
        const std::size_t end = xml.find_first_of("; \t\r\n<>&%\"'", at + 1);
        if (end == std::string_view::npos || xml[end] != ';' || end == at + 1 || xml[at + 1] == '#')
            continue;
        const std::string_view name = xml.substr(at + 1, end - at - 1);
        if (xml[at] == '&' && (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos"))
            continue;
        ++references;
    }
    return references * std::min(longest, std::size_t{perEntity});
}

// XML holds no NUL and no control character but tabs and line breaks, while
// other programs write them: each, raw or as a character reference, is read
// as a stand-in from the private use area and given back as itself, so that
// the import leaves out the text with its reason, not the whole file.

bool forbidden(unsigned long c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// The bytes with every forbidden character as a reference to its stand-in;
// empty when there is none.
std::string withStandIns(std::string_view xml)
{
    std::string out;
    std::size_t copied = 0;
    auto replace = [&](std::size_t at, std::size_t length, unsigned long c) {
        if (out.empty())
            out.reserve(xml.size() + 64);
        constexpr char digits[] = "0123456789ABCDEF";
        out.append(xml.substr(copied, at - copied));
        out += "&#xF7";
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ';';
        copied = at + length;
    };
    for (std::size_t i = 0; i < xml.size(); ++i) {
        const auto c = static_cast<unsigned char>(xml[i]);
        if (forbidden(c)) {
            replace(i, 1, c);
        } else if (c == '&' && i + 2 < xml.size() && xml[i + 1] == '#') {
            const bool hex = xml[i + 2] == 'x';
            std::size_t k = i + 2 + hex;
            unsigned long v = 0;
            const std::size_t digitsFrom = k;
            for (; k < xml.size() && k - digitsFrom < 8; ++k) {
                const char d = xml[k];
                const int value = d >= '0' && d <= '9'          ? d - '0'
                                  : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                                  : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                                : -1;
                if (value < 0)
                    break;
                v = v * (hex ? 16 : 10) + static_cast<unsigned long>(value);
            }
            if (k > digitsFrom && k < xml.size() && xml[k] == ';' && forbidden(v))
                replace(i, k + 1 - i, v);
        }
    }
    if (!out.empty())
        out.append(xml.substr(copied));
    return out;
}

std::string utf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    const std::string_view in(b.constData(), static_cast<std::size_t>(b.size()));
    // U+F700 to U+F71F are EF 9C 80 to EF 9C 9F. One pass: a text of many
    // stand-ins (an entity of them, referenced often) costs its length only.
    std::size_t at = in.find("\xEF\x9C");
    if (at == std::string_view::npos)
        return std::string(in);
    std::string out;
    out.reserve(in.size());
    std::size_t copied = 0;
    for (; at != std::string_view::npos; at = in.find("\xEF\x9C", at + 1)) {
        const auto last = at + 2 < in.size() ? static_cast<unsigned char>(in[at + 2]) : 0;
        if (last < 0x80 || last > 0x9F)
            continue;
        out.append(in.substr(copied, at - copied));
        out += static_cast<char>(last - 0x80);
        copied = at + 3;
        at += 2;
    }
    out.append(in.substr(copied));
    return out;
}

struct Loan
{
    std::string borrower, date, due, note;
};

class Reader
{
public:
    Reader(QIODevice* xml, Source& source) : xml_(xml), source_(source) { xml_.setEntityExpansionLimit(perEntity); }

    Status read()
    {
        if (!xml_.readNextStartElement())
            return problem("there is no element in it");
        if (xml_.name() != QLatin1String("tellico")) {
            return Status::failure(source_.path + ": line " + std::to_string(xml_.lineNumber()) +
                                   ": not a Tellico file: its first element is <" + utf8(xml_.name().toString()) +
                                   ">, not <tellico>.");
        }
        bool collection = false;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("collection") && !collection) {
                collection = true;
                source_.tellicoType = xml_.attributes().value(QLatin1String("type")).toInt();
                readCollection();
            } else if (xml_.name() == QLatin1String("borrowers")) {
                // Tellico writes its loans beside the collection.
                readBorrowers();
            } else {
                xml_.skipCurrentElement();
            }
        }
        // Whatever follows must still be well-formed.
        while (!xml_.atEnd())
            xml_.readNext();
        if (stopped_ == Stopped::Memory)
            return source_.tooLarge();
        if (stopped_ == Stopped::Columns)
            return source_.tooManyColumns(source_.path + ": entry " + std::to_string(entries_) + ": ");
        if (xml_.hasError())
            return problem(utf8(xml_.errorString()));
        if (!collection)
            return problem("the Tellico file holds no <collection>");
        addLoans();
        if (stopped_ == Stopped::Memory)
            return source_.tooLarge();
        return {};
    }

private:
    Status problem(std::string reason)
    {
        // The reason may be Qt's own sentence; its full stop goes because one is added at the end.
        if (reason.ends_with('.'))
            reason.pop_back();
        std::string at = source_.path;
        if (xml_.hasError() || xml_.lineNumber() > 0) {
            at += ": line " + std::to_string(xml_.lineNumber()) + ", column " + std::to_string(xml_.columnNumber());
        }
        return Status::failure(at + ": " + reason + ".");
    }

    std::size_t column(const std::string& name)
    {
        auto [it, added] = columnOf_.try_emplace(name, source_.columns.size());
        if (added && source_.columns.size() == mostColumns)
            stop(Stopped::Columns);
        if (added)
            source_.addColumn(name);
        return it->second;
    }

    // Reading stops at the first thing that would be too much; the stream
    // then reads as ended.
    enum class Stopped
    {
        No,
        Memory,
        Columns,
    };
    void stop(Stopped why)
    {
        if (stopped_ == Stopped::No)
            stopped_ = why;
        xml_.raiseError(QStringLiteral("too much"));
    }
    // Whether `pending` bytes more than what is held would pass the source's limit.
    bool over(std::size_t pending)
    {
        if (source_.fits(held_ + pending))
            return false;
        stop(Stopped::Memory);
        return true;
    }

    // Cells added by the resize stay "not given". The reference holds only until the row grows
    // again, so it is used before the next call for the same row.
    Cell& cellOf(std::vector<Cell>& row, const std::string& name)
    {
        const std::size_t c = column(name);
        if (row.size() <= c)
            row.resize(c + 1);
        return row[c];
    }

    void readCollection()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("fields")) {
                // The declared fields name the columns in Tellico's order.
                while (xml_.readNextStartElement()) {
                    const QString name = xml_.attributes().value(QLatin1String("name")).toString();
                    if (xml_.name() == QLatin1String("field") && !name.isEmpty() && !name.startsWith(QLatin1Char('_')))
                        declared_.push_back(utf8(name));
                    // Skipping moves the reader to the end of the element, so the attributes have
                    // to be read before this.
                    xml_.skipCurrentElement();
                }
            } else if (xml_.name() == QLatin1String("entry")) {
                readEntry();
            } else if (xml_.name() == QLatin1String("borrowers")) {
                readBorrowers();
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    // A value element: its text, or the first <column> of a table's row.
    std::string value()
    {
        std::string text;
        bool firstColumn = true;
        while (!xml_.atEnd()) {
            const auto t = xml_.readNext();
            if (t == QXmlStreamReader::Characters) {
                // What stands between a table's columns is layout.
                if (firstColumn && !over(text.size() + static_cast<std::size_t>(xml_.text().size()) * 3))
                    text += utf8(xml_.text().toString());
            } else if (t == QXmlStreamReader::StartElement) {
                if (xml_.name() == QLatin1String("column") && firstColumn) {
                    text = utf8(xml_.readElementText(QXmlStreamReader::SkipChildElements));
                    firstColumn = false;
                } else {
                    xml_.skipCurrentElement();
                }
            } else if (t == QXmlStreamReader::EndElement) {
                break;
            }
        }
        // An older table row: "Title::Artist::3:45".
        if (firstColumn) {
            if (const auto cut = text.find("::"); cut != std::string::npos)
                text.erase(cut);
        }
        return text;
    }

    void readEntry()
    {
        std::vector<Cell> row;
        ++entries_;
        const std::string id = utf8(xml_.attributes().value(QLatin1String("id")).toString());
        while (xml_.readNextStartElement()) {
            const std::string name = utf8(xml_.name().toString());
            // A field is one element with a text, or a plural element holding one per value.
            std::string text;
            std::vector<std::string> values;
            std::size_t valuesSize = 0;
            std::string valueName;
            std::string year, month, day;
            while (!xml_.atEnd()) {
                const auto t = xml_.readNext();
                if (t == QXmlStreamReader::Characters) {
                    if (!over(text.size() + valuesSize + static_cast<std::size_t>(xml_.text().size()) * 3))
                        text += utf8(xml_.text().toString());
                } else if (t == QXmlStreamReader::StartElement) {
                    const std::string child = utf8(xml_.name().toString());
                    // A date field: <year>, <month> and <day> inside it.
                    if (child == "year" || child == "month" || child == "day") {
                        std::string& part = child == "year" ? year : child == "month" ? month : day;
                        part = utf8(xml_.readElementText(QXmlStreamReader::SkipChildElements));
                        continue;
                    }
                    if (valueName.empty())
                        valueName = child;
                    values.push_back(value());
                    // A field of a million values is held to the limit as one long text is.
                    valuesSize += sizeof(std::string) + values.back().capacity();
                    if (over(valuesSize))
                        break;
                } else if (t == QXmlStreamReader::EndElement) {
                    break;
                }
            }
            if (!year.empty()) {
                auto two = [](const std::string& s) { return s.size() == 1 ? "0" + s : s; };
                text = year + (month.empty() ? "" : "-" + two(month)) + (day.empty() ? "" : "-" + two(day));
            }
            if (valueName.empty()) {
                Cell& cell = cellOf(row, name);
                cell.text = source_.keep(std::move(text));
                cell.given = true;
            } else {
                std::vector<std::string_view> kept;
                for (std::string& v : values)
                    kept.push_back(source_.keep(std::move(v)));
                cellOf(row, valueName) = source_.listCell(std::move(kept));
            }
        }
        if (!id.empty())
            rowOfId_[id] = rows_.size();
        held_ += sizeof row + row.capacity() * sizeof(Cell) + id.capacity();
        over(0);
        rows_.push_back(std::move(row));
    }

    void readBorrowers()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("borrower")) {
                xml_.skipCurrentElement();
                continue;
            }
            const std::string name = utf8(xml_.attributes().value(QLatin1String("name")).toString());
            while (xml_.readNextStartElement()) {
                if (xml_.name() != QLatin1String("loan")) {
                    xml_.skipCurrentElement();
                    continue;
                }
                const auto a = xml_.attributes();
                const std::string entry = utf8(a.value(QLatin1String("entryRef")).toString());
                Loan loan{name,
                          utf8(a.value(QLatin1String("loanDate")).toString()),
                          utf8(a.value(QLatin1String("dueDate")).toString()),
                          {}};
                // The loan's text is its note.
                loan.note = utf8(xml_.readElementText(QXmlStreamReader::SkipChildElements).trimmed());
                const auto [it, added] = loans_.try_emplace(entry, std::move(loan));
                if (added) {
                    held_ += 96 + entry.size() + it->second.borrower.size() + it->second.date.size() +
                             it->second.due.size() + it->second.note.size();
                    over(0);
                }
            }
        }
    }

    void addLoans()
    {
        for (const auto& [entry, loan] : loans_) {
            const auto it = rowOfId_.find(entry);
            if (it == rowOfId_.end())
                continue;
            std::vector<Cell>& row = rows_[it->second];
            for (const auto& [name, text] : {std::pair<const char*, const std::string&>{"borrower", loan.borrower},
                                             {"loan date", loan.date},
                                             {"due date", loan.due},
                                             {"loan note", loan.note}}) {
                if (text.empty())
                    continue;
                Cell& cell = cellOf(row, name);
                cell.text = source_.keep(text);
                cell.given = true;
            }
            // An entry out on loan is loaned, whether or not it says so itself.
            Cell& loaned = cellOf(row, "loaned");
            if (!loaned.given) {
                loaned.text = "true";
                loaned.given = true;
            }
        }
        // Columns no entry gives are not shown; those given follow the declared order.
        std::vector<std::string> ordered;
        std::vector<std::size_t> from;
        auto take = [&](const std::string& name) {
            const auto it = columnOf_.find(name);
            if (it == columnOf_.end() || it->second == std::string::npos)
                return;
            from.push_back(it->second);
            ordered.push_back(name);
            it->second = std::string::npos;
        };
        for (const std::string& name : declared_)
            take(name);
        const std::vector<std::string> seen = source_.columns;
        for (const std::string& name : seen)
            take(name);
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            std::vector<Cell> cells(ordered.size());
            for (std::size_t k = 0; k < from.size(); ++k) {
                if (from[k] < rows_[r].size())
                    cells[k] = rows_[r][from[k]];
            }
            // What is copied is let go of at once, so that the rows are not held twice.
            std::vector<Cell>().swap(rows_[r]);
            if (!source_.addRow(static_cast<int>(r) + 1, cells)) {
                stopped_ = Stopped::Memory;
                return;
            }
        }
        source_.columns = std::move(ordered);
    }

    QXmlStreamReader xml_;
    Source& source_;
    std::vector<std::string> declared_;
    std::unordered_map<std::string, std::size_t> columnOf_;
    std::unordered_map<std::string, std::size_t> rowOfId_;
    std::map<std::string, Loan> loans_;
    std::vector<std::vector<Cell>> rows_; // the entries' cells in the order columns were met
    std::size_t held_ = 0;                // what rows_ and the ids take
    Stopped stopped_ = Stopped::No;
    int entries_ = 0;
};

} // namespace

Status readTellico(std::string_view bytes, Source& source)
{
    source.format = Format::Tellico;
    source.unit = "entry";
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Status::failure(source.path + ": the file is empty.");
    if (zip::looksLikeZip(bytes)) {
        std::string xml, problem;
        const std::size_t room = source.fits() ? source.memoryLimit - source.memoryUsed() : 0;
        switch (zip::entry(bytes, "tellico.xml", xml, problem, room)) {
        case zip::Found::Entry:
            break;
        case zip::Found::Missing:
            return Status::failure(source.path + ": a zip file that holds no tellico.xml: not a Tellico file.");
        case zip::Found::Damaged:
            return Status::failure(source.path + ": " + problem + ".");
        case zip::Found::TooLarge:
            return source.tooLarge();
        }
        bytes = source.keep(std::move(xml));
    }
    // The XML reader holds an entity's text twice over, as UTF-16, and the
    // entry's text holds it again.
    const std::size_t entityTotal = source.memoryLimit / 8;
    if (entityExpansion(bytes) > entityTotal) {
        return Status::failure(source.path + ": its entities would expand to more than " +
                               std::to_string(entityTotal >> 20) + " MB of text, more than an import may take.");
    }
    if (std::string replaced = withStandIns(bytes); !replaced.empty()) {
        if (!source.fits(replaced.capacity()))
            return source.tooLarge();
        bytes = source.keep(std::move(replaced));
    }
    // The bytes are read where they are, mapped or unpacked, and through a
    // device: the XML reader then decodes them a block at a time, not whole.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    return Reader(&device, source).read();
}

} // namespace zov::imports
