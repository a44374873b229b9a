// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Source.h"
#include "import/ZipReader.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <unordered_map>

// Tellico's collection files: tellico.xml, bare or in a zip (.tc) beside the
// images. Each entry becomes a row whose columns are Tellico's field names;
// a field of many values (<artists><artist>...) is a list under the name of
// one value, a table (tracks) gives the first column of each of its rows.
namespace zov::imports {
namespace {

std::string utf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

struct Loan
{
    std::string borrower, date, due, note;
};

class Reader
{
public:
    Reader(const QByteArray& xml, Source& source) : xml_(xml), source_(source) {}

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
        if (xml_.hasError())
            return problem(utf8(xml_.errorString()));
        if (!collection)
            return problem("the Tellico file holds no <collection>");
        addLoans();
        return {};
    }

private:
    Status problem(std::string reason)
    {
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
        if (added)
            source_.columns.push_back(name);
        return it->second;
    }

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
                if (firstColumn)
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
            std::string valueName;
            std::string year, month, day;
            while (!xml_.atEnd()) {
                const auto t = xml_.readNext();
                if (t == QXmlStreamReader::Characters) {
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
                loans_.try_emplace(entry, std::move(loan));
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
            source_.addRow(static_cast<int>(r) + 1, cells);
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
    int entries_ = 0;
};

} // namespace

Status readTellico(std::string_view bytes, Source& source)
{
    source.format = Format::Tellico;
    source.unit = "entry";
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Status::failure(source.path + ": the file is empty.");
    std::string xml;
    if (zip::looksLikeZip(bytes)) {
        std::string problem;
        switch (zip::entry(bytes, "tellico.xml", xml, problem)) {
        case zip::Found::Entry:
            break;
        case zip::Found::Missing:
            return Status::failure(source.path + ": a zip file that holds no tellico.xml: not a Tellico file.");
        case zip::Found::Damaged:
            return Status::failure(source.path + ": " + problem + ".");
        }
        bytes = source.keep(std::move(xml));
    }
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return Reader(data, source).read();
}

} // namespace zov::imports
