// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ExportWriter.h"

#include "collection/CollectionFile.h"
#include "collection/Paths.h"
#include "print/Rfc4180Text.h"
#include "print/StoredText.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zov {

void ExportWriter::append(std::string_view text)
{
    if (style_ == ExportStyle::Window) {
        line_ += text;
        return;
    }
    appendRfc4180(line_, text, encoding_);
}

void ExportWriter::appendRfc4180(std::string& out, std::string_view text, TextEncoding encoding)
{
    const std::size_t at = out.size();
    out.resize(at + rfc4180TextRoom(text.size()));
    out.resize(static_cast<std::size_t>(writeRfc4180Text(out.data() + at, text, encoding, false) - out.data()));
}

Status ExportWriter::line(std::span<const ExportField> fields)
{
    // The window's lines, which a whole collection makes by the hundred
    // thousand, go straight into the file's buffer.
    constexpr std::size_t most = 8;
    if (style_ == ExportStyle::Window && fields.size() <= most) {
        const char* data[most]; // left uninitialised: only the fields given are set
        std::size_t size[most];
        std::size_t n = 2 + 3 * fields.size() - (fields.size() > 0 ? 1 : 0);
        std::size_t k = 0;
        for (const ExportField& f : fields) {
            const std::string_view text = f.fullWidth ? f.text : withoutTrailingSpaces(f.text);
            data[k] = text.data();
            size[k] = text.size();
            n += size[k++];
        }
        char* p = file_.extend(n);
        for (std::size_t i = 0; i < k; ++i) {
            if (i > 0)
                *p++ = ',';
            *p++ = '"';
            if (size[i] > 0) // an empty field may have no characters at all behind it
                std::memcpy(p, data[i], size[i]);
            p += size[i];
            *p++ = '"';
        }
        *p++ = '\r';
        *p = '\n';
        return file_.filled();
    }
    line_.clear();
    bool first = true;
    for (const ExportField& f : fields) {
        if (!first)
            line_ += ',';
        first = false;
        line_ += '"';
        std::string_view text = f.fullWidth ? f.text : withoutTrailingSpaces(f.text);
        // Programs that read CSV take a field never written (NUL bytes) as
        // empty, and a NUL ends a text as it does in the windows.
        if (style_ == ExportStyle::Rfc4180Utf8 && text.find('\0') != std::string_view::npos) {
            text = text.substr(0, text.find('\0'));
            if (!f.fullWidth)
                text = withoutTrailingSpaces(text);
        }
        append(text);
        line_ += '"';
    }
    line_ += "\r\n";
    return file_.write(line_);
}

Status ExportWriter::line(std::span<const std::string_view> fields)
{
    // Straight into the file's buffer, with room for the line made once: a
    // byte becomes at most three.
    std::string& out = file_.gathered();
    std::size_t room = 2;
    for (const std::string_view f : fields)
        room += 3 + 3 * f.size();
    out.reserve(out.size() + room);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += i == 0 ? "\"" : ",\"";
        if (style_ == ExportStyle::Window)
            out += fields[i];
        else
            appendRfc4180(out, fields[i], encoding_);
        out += '"';
    }
    out += "\r\n";
    return file_.filled();
}

Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind,
                        const std::string& exportPath)
{
    // A negative count tells nothing of the items: no export file is made from it.
    if (count < 0) {
        return Status::failure("The collection file \"" + collectionPath + "\" is damaged: its header gives " +
                               std::to_string(count) + " items.");
    }
    // Written over the collection, the export would take the place of its items.
    if (namesSameFile(exportPath, collectionPath))
        return Status::failure("\"" + exportPath + "\" is the collection itself; the export needs a file of its own.");
    ExportWriter out;
    if (Status s = out.create(exportPath); !s)
        return s;
    return exportCollection(collectionPath, count, kind, out);
}

Status exportCollection(const std::string& collectionPath, int count, const ExportKind& kind, ExportWriter& out)
{
    CollectionReader reader;
    if (count > 0) {
        if (Status s = reader.open(collectionPath, kind.recordLength); !s)
            return s;
    }
    ConstBytes record;
    for (int k = 1; k <= count; ++k) {
        if (Status s = reader.view(k, record); !s)
            return s;
        if (Status s = kind.lines(record, out); !s)
            return s;
    }
    return out.commit();
}

} // namespace zov
