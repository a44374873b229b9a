// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/Fields.h"
#include "collection/StoredText.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "tool/Commands.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zov::tool {
namespace {

// A text that holds a NUL but is not all NUL: a field never written since
// its record was zeroed is all NUL and fine; any other NUL cuts what the
// windows show of it.
bool nulAmongText(std::string_view text)
{
    // front() below needs at least one character.
    if (text.empty())
        return false;
    // The first character is text, so a single NUL anywhere after it settles the answer.
    if (text.front() != '\0')
        return std::memchr(text.data(), 0, text.size()) != nullptr;
    // A text that starts with NUL must be NUL throughout. It is compared with a block of zeros
    // piece by piece, so it may be longer than the block.
    static const std::array<char, compparts::descriptionWidth> zeros{};
    for (std::size_t done = 0; done < text.size(); done += zeros.size()) {
        // The last piece may be shorter than the block; the minimum keeps the comparison inside
        // the text.
        const std::size_t n = std::min(zeros.size(), text.size() - done);
        if (std::memcmp(text.data() + done, zeros.data(), n) != 0)
            return true;
    }
    return false;
}

// `element` counts from 0 but is shown from 1: element 0 of a field with three elements gets " 1"
// after its name, while a field with one element keeps its bare name.
std::string fieldName(const ItemField& f, int element)
{
    std::string name(f.field.name);
    if (f.count > 1)
        name += " " + std::to_string(element + 1);
    return name;
}

// Checks one open collection: header() looks at the revision, count and file length, item() at one
// record. Both report through problem(), which prints and counts, so problems() is final only
// after the last item. The collection and the output are held by reference and must outlive the
// checker.
class Checker
{
public:
    Checker(const Collection& c, const Settings& settings, Output& out) : c_(c), style_(showStyle(settings)), out_(out)
    {}

    // A bad revision or too large a count does not end the checks; a negative count does, since no
    // file length follows from it.
    void header()
    {
        const Header& h = c_.header;
        const std::int16_t own = c_.kind->info->revision;
        // A refused revision is reported only as that, even when it also fits neither of the
        // kind's text encodings.
        if (revisionRefused(*c_.kind, h.revision))
            problem("format revision " + std::to_string(h.revision) +
                    ": the music window refuses a file of revision 4 or lower");
        else if (!encodingOfRevision(own, h.revision))
            problem("format revision " + std::to_string(h.revision) + " is neither of this kind's (" +
                    std::to_string(own) + " for Windows-1252 text, " +
                    std::to_string(revisionFor(own, TextEncoding::Utf8)) +
                    " for Unicode text): the windows read its text as Windows-1252 and write nothing to it");
        if (h.count < 0) {
            problem("the item count is " + std::to_string(h.count) + ": the header is damaged and no item is read");
            return;
        }
        if (h.count > maxItems)
            problem("the item count " + std::to_string(h.count) + " is more than a collection holds (" +
                    std::to_string(maxItems) + ")");
        // lengthForCount gives no value only for a negative count, and that case has returned
        // above.
        const std::uint64_t wanted = *lengthForCount(c_);
        if (c_.size == wanted)
            return;
        const std::uint64_t L = c_.kind->info->recordLength;
        std::string text = "the file is " + std::to_string(c_.size) + " bytes long, but its item count of " +
                           std::to_string(h.count) + " needs ";
        // With records of 100 bytes and a count of 3, 400 bytes are wanted; a file of 450 has 50
        // left over.
        if (c_.size > wanted) {
            problem(text + "only " + std::to_string(wanted) + ": the " + std::to_string(c_.size - wanted) +
                    " bytes after item " + std::to_string(h.count) + " are not part of the collection");
            return;
        }
        if (c_.size < L) {
            problem(text + std::to_string(wanted) + ": its header record is cut short and items 1 to " +
                    std::to_string(h.count) + " read as empty");
            return;
        }
        // The header takes the place of record 0, so item n starts at n times the record length.
        // With records of 100 bytes and a count of 3, a file of 250 bytes ends within item 2 (250
        // / 100 = 2, remainder 50), and one of 200 ends just before it.
        const std::uint64_t first = c_.size / L; // the first item the file does not hold whole
        problem(text + std::to_string(wanted) + ": it ends " + (c_.size % L == 0 ? "before" : "within") + " item " +
                std::to_string(first) + ", and items " + std::to_string(first) + " to " + std::to_string(h.count) +
                " read as empty" + (c_.size % L == 0 ? "" : " or cut short"));
    }

    // `n` is the item's number from 1 and serves only for the messages; `record` is that item's
    // whole record.
    void item(int n, ConstBytes record)
    {
        for (const ItemField& f : c_.kind->fields) {
            for (int i = 0; i < f.count; ++i) {
                const Field field = f.field.element(static_cast<std::size_t>(i));
                if (field.type != FieldType::Text)
                    continue;
                const std::string_view text = textView(record, field);
                if (nulAmongText(text))
                    itemProblem(n, fieldName(f, i) + " holds NUL bytes among its text");
                else if (utf8_ && !unicode::isUtf8(text.substr(0, text.find('\0'))))
                    itemProblem(n, fieldName(f, i) +
                                       " holds bytes that are no UTF-8 characters, in a collection of Unicode text");
            }
            if (f.shown != Shown::List)
                continue;
            const int position = getInteger(record, f.field);
            const auto size = static_cast<int>(listSize(f, style_));
            // A list of 5 entries accepts -1 to 4.
            if (position < -1 || position >= size)
                itemProblem(n, fieldName(f, 0) + " holds list position " + std::to_string(position) +
                                   ", outside its list (-1 for none, 0 to " + std::to_string(size - 1) + ")");
        }
    }

    int problems() const { return problems_; }

private:
    void problem(const std::string& text)
    {
        ++problems_;
        out_.line(c_.path + ": " + text);
    }
    void itemProblem(int n, const std::string& text) { problem("item " + std::to_string(n) + ": " + text); }

    const Collection& c_;
    // Initialised from c_, so it must stay declared after it; the collection's header must have
    // been read before the checker is made.
    const bool utf8_ = encodingOf(c_.kind->info->revision, c_.header.revision) == TextEncoding::Utf8;
    const ShowStyle style_;
    Output& out_;
    int problems_ = 0;
};

} // namespace

// Files are checked one after another, and a failure in one does not keep the next from being
// checked. The result is the gravest outcome: Failed over ProblemsFound over Done.
int check(const std::vector<std::string>& files, const SettingsOptions& options, Streams io)
{
    int status = Done;
    for (const std::string& path : files) {
        Collection c;
        if (!openCollection(path, c, io.err)) {
            status = Failed;
            continue;
        }
        std::vector<std::string> warnings;
        const Settings settings = settingsFor({.mediaTypes = c.kind->needs.mediaTypes}, options, warnings);
        for (const std::string& w : warnings)
            warn(io.err, w);
        Checker checker(c, settings, io.out);
        checker.header();
        const int count = c.header.count;
        // With a count of zero or less no reader is opened, and the summary below tells of 0
        // items.
        if (count > 0) {
            CollectionReader reader;
            Status s = reader.open(path, c.kind->info->recordLength);
            ConstBytes record;
            // The first read that fails ends the loop and leaves its status in `s`.
            for (int n = 1; s && n <= count; ++n) {
                s = reader.view(n, record);
                if (s)
                    checker.item(n, record);
            }
            // A file that could not be read to its end gets no summary line, though problems found
            // before the failure are already reported.
            if (!s) {
                fail(io.err, s);
                status = Failed;
                continue;
            }
        }
        const int found = checker.problems();
        const int checked = count > 0 ? count : 0;
        io.out.line(path + ": " + std::to_string(checked) + (checked == 1 ? " item checked, " : " items checked, ") +
                    (found == 0 ? "no problems" : std::to_string(found) + (found == 1 ? " problem" : " problems")));
        // Only Done is replaced, so the Failed of an earlier file stays.
        if (found > 0 && status == Done)
            status = ProblemsFound;
    }
    // Results that could not be written count as a failure, whatever the checks found.
    if (Status s = io.out.flush(); !s) {
        fail(io.err, s);
        return Failed;
    }
    return status;
}

} // namespace zov::tool
