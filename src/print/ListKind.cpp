#include "print/ListKind.h"

#include "collection/CollectionFile.h"
#include "managers/Numbers.h"

#include <vector>

namespace zov {

std::string pageHeaderText(const ListKind& kind, std::string_view stamp)
{
    std::string text(kind.pageHeaderIndent);
    text += "Zovaria V";
    text += stamp;
    text += kind.pageHeaderSuffix;
    return text;
}

std::string listTitle(const ListKind& kind, std::string_view stamp)
{
    return "Zovaria V" + std::string(stamp) + std::string(kind.listTitleSuffix);
}

bool isDeletedItem(const ListKind& kind, ConstBytes record)
{
    return trimRight(entry::stored(record, kind.deletedField)) == kind.deletedMarker;
}

int itemEntries(const ListKind& kind, ConstBytes record, int item, int count, PrintLines& lines)
{
    if (isDeletedItem(kind, record)) {
        entry::deleted(lines[1], item);
        return 1;
    }
    return kind.entries(record, item, count, lines);
}

Status spoolItems(const std::string& path, const ListKind& kind, int count, PrintLines& lines,
                  const std::function<Status(PrintLines& lines, int n)>& printData)
{
    CollectionReader reader;
    if (Status s = reader.open(path, kind.recordLength); !s)
        return s;
    std::vector<std::uint8_t> record(kind.recordLength);
    for (int k = 1; k <= count; ++k) {
        if (Status s = reader.read(k, record); !s)
            return s;
        const int n = itemEntries(kind, record, k, count, lines);
        if (Status s = printData(lines, n); !s)
            return s;
    }
    return {};
}

namespace entry {

std::string_view stored(ConstBytes record, const Field& field)
{
    return std::string_view(reinterpret_cast<const char*>(record.data() + field.offset), field.width);
}

void label(std::string& out, std::string_view label)
{
    out.assign(label.substr(0, labelWidth));
    out.resize(labelWidth, ' ');
    out[18] = ':';
}

void text(std::string& out, std::string_view name, ConstBytes record, const Field& field)
{
    label(out, name);
    out += trimRight(stored(record, field));
}

void fullText(std::string& out, std::string_view name, ConstBytes record, const Field& field)
{
    label(out, name);
    out += stored(record, field);
}

void amount(std::string& out, std::string_view name, ConstBytes record, const Field& field)
{
    label(out, name);
    out += trimmedCurrencyText(getCurrency(record, field));
}

std::string_view listText(const std::vector<std::string>& list, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= list.size())
        return {};
    return trimRight(list[static_cast<std::size_t>(position)]);
}

void listValue(std::string& out, std::string_view name, const std::vector<std::string>& list, int position)
{
    label(out, name);
    out += listText(list, position);
}

std::string flagText(std::int16_t value)
{
    if (value == 1)
        return "Yes";
    if (value == 0)
        return "No";
    return trimmedNumberText(static_cast<std::int64_t>(value));
}

void flag(std::string& out, std::string_view name, std::int16_t value)
{
    label(out, name);
    out += flagText(value);
}

void heading(std::string& out, int spaces, std::string_view text)
{
    out.assign(static_cast<std::size_t>(spaces), ' ');
    out += text;
}

void listSlot(std::string& out, std::string_view name, int slot, std::string_view text)
{
    label(out, std::string(name) + trimmedNumberText(static_cast<std::int64_t>(slot)));
    out += trimRight(text);
}

void separator(std::string& out)
{
    out.assign(5, ' ');
    out.append(70, '-');
}

void recordNumber(std::string& out, int item, int count)
{
    label(out, "Record #");
    out += numberText(static_cast<std::int64_t>(item));
    out += " of";
    out += numberText(static_cast<std::int64_t>(count));
}

void deleted(std::string& out, int item)
{
    out = "Record #";
    out += numberText(static_cast<std::int64_t>(item));
    out += " Has been deleted.";
}

} // namespace entry
} // namespace zov
