// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintSpool.h"

#include "browse/Numbers.h"
#include "collection/FileErrors.h"
#include "collection/FileRelease.h"
#include "collection/SysCalls.h"
#include "print/StoredText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zov {
namespace {

// Lines are gathered in one memory buffer that holds finished pages, padded to full records,
// followed by the text of the page being filled. add() decides where an item goes, append() writes
// its lines, and nextPage() pads the finished page and starts another. Finished pages reach the
// file in batches through flushComplete(), while the unfinished page is written only by query().
// reset() comes before a new printout, and add() may go on after query(), because close() keeps
// the unfinished page in memory.
constexpr std::string_view indent = "     ";
constexpr std::string_view crlf = "\r\n";

} // namespace

std::string PrintSpool::path()
{
    return pathOf(fileName);
}

std::string PrintSpool::pathOf(const std::string& file)
{
    char buf[PATH_MAX];
    // When the working directory cannot be read, the name is returned as it was given.
    if (file.starts_with('/') || !::getcwd(buf, sizeof buf))
        return file;
    std::string folder = buf;
    if (folder.back() != '/')
        folder += '/';
    return folder + file;
}

PrintSpool::~PrintSpool()
{
    close();
}

void PrintSpool::close()
{
    // Only the finished pages in front are erased; the text of the page being filled moves to the
    // start, so add() can continue it after a query().
    buffer_.erase(0, pageStart_);
    pageStart_ = 0;
    if (fd_ >= 0)
        sys::close(fd_);
    fd_ = -1;
}

void PrintSpool::discard()
{
    close();
    removeFile(file_);
}

int PrintSpool::linesPerPageFor(double height, double fontSize)
{
    // A height of 800 with font size 10 gives 80 - 5 = 75 lines; a height of 10 with font size 12
    // gives -6, which add() has to cope with.
    const double lines = std::floor(height / fontSize - std::floor(fontSize / 2));
    // Converting NaN to int is undefined and clamp() does not remove it, so it is answered first.
    if (std::isnan(lines))
        return 0;
    return static_cast<int>(std::clamp(lines, -32768.0, 32767.0));
}

Status PrintSpool::reset(PrintLines& lines, int& count)
{
    close();
    pageNumber_ = 0;
    textLengths_.clear();
    buffer_.clear();
    // Room for a full batch, the page being filled and a line that overshoots before cut() trims
    // it.
    buffer_.reserve((gatheredPages + 1) * pageBytes + 256);
    // Pages of an earlier printout must never turn up in this one.
    if (const int err = removeFile(file_); err != 0 && err != ENOENT)
        return fileFailure("delete", pathOf(file_), err);
    for (std::string& line : lines)
        line.clear();
    count = 0;
    pageLines_ = 0;
    return {};
}

Status PrintSpool::open()
{
    if (fd_ >= 0)
        return {};
    path_ = pathOf(file_);
    // There is no O_TRUNC: the file is reopened when add() follows query(), and the pages already
    // written must survive.
    fd_ = sys::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return fileFailure("write", path_, errno);
    return {};
}

Status PrintSpool::writeAt(int firstPage, std::string_view records)
{
    // Page 3 starts at 2 * 5520 = 11040.
    const auto offset = static_cast<std::uint64_t>(firstPage - 1) * pageBytes;
    return writeAll(fd_, path_, reinterpret_cast<const std::uint8_t*>(records.data()), records.size(), offset);
}

Status PrintSpool::flushComplete()
{
    if (pageStart_ == 0)
        return {};
    const Status s = writeAt(firstComplete_, std::string_view(buffer_).substr(0, pageStart_));
    // The batch leaves the buffer even when the write failed; the returned status is then the only
    // trace of it.
    buffer_.erase(0, pageStart_);
    pageStart_ = 0;
    return s;
}

void PrintSpool::noteTextLength()
{
    const std::size_t length = withoutTrailingSpaces(std::string_view(buffer_).substr(pageStart_)).size();
    // The unfinished page is noted by query() and again when it is completed, so the table only
    // grows and the later length overwrites the earlier one.
    if (textLengths_.size() < static_cast<std::size_t>(pageNumber_))
        textLengths_.resize(static_cast<std::size_t>(pageNumber_));
    textLengths_[static_cast<std::size_t>(pageNumber_) - 1] = static_cast<std::uint16_t>(std::min(length, pageBytes));
}

Status PrintSpool::completePage()
{
    noteTextLength();
    if (pageStart_ == 0)
        firstComplete_ = pageNumber_;
    buffer_.resize(pageStart_ + pageBytes, ' ');
    pageStart_ = buffer_.size();
    return pageStart_ >= gatheredPages * pageBytes ? flushComplete() : Status();
}

Status PrintSpool::writeCurrentPage()
{
    // Flushing first brings pageStart_ to 0, so the buffer holds just the current page and can be
    // padded as one record, then shortened again.
    if (Status s = flushComplete(); !s)
        return s;
    noteTextLength();
    const std::size_t length = buffer_.size();
    buffer_.resize(pageBytes, ' ');
    const Status s = writeAt(pageNumber_, buffer_);
    buffer_.resize(length);
    return s;
}

void PrintSpool::cut()
{
    // Keeps the current page within its record; otherwise the padding in completePage() would chop
    // it at a raw byte count.
    if (buffer_.size() <= pageStart_ + pageBytes)
        return;
    const std::string_view page = std::string_view(buffer_).substr(pageStart_);
    buffer_.resize(pageStart_ + stored::fittingLength(page, pageBytes, encoding_));
}

void PrintSpool::append(std::string& entry)
{
    if (entry.empty())
        return;
    std::size_t end = buffer_.size();
    // Stopping at pageStart_ protects the padding of the finished page before it.
    while (end > pageStart_ && buffer_[end - 1] == ' ')
        --end;
    // The indent, the entry and its CR LF in one step: a list makes lines by the hundred thousand.
    buffer_.resize(end + indent.size() + entry.size() + crlf.size());
    char* p = buffer_.data() + end;
    std::memcpy(p, indent.data(), indent.size());
    std::memcpy(p + indent.size(), entry.data(), entry.size());
    std::memcpy(p + indent.size() + entry.size(), crlf.data(), crlf.size());
    cut();
    entry.clear();
}

void PrintSpool::startPage(const std::string& header, int mode)
{
    ++pageNumber_;
    buffer_.resize(pageStart_);
    if (mode != PrintToFile) {
        buffer_ += indent;
        appendHeaderLine(header);
    }
}

void PrintSpool::appendHeaderLine(const std::string& header)
{
    buffer_ += header;
    buffer_ += numberText(static_cast<std::int64_t>(pageNumber_));
    buffer_ += crlf;
    cut();
}

std::size_t PrintSpool::itemBytes(const PrintLines& lines, int n)
{
    std::size_t bytes = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string& entry = lines[static_cast<std::size_t>(i)];
        // This has to match what append() writes: 70 bytes take 5 + 70 + 2 = 77, an empty entry
        // none, though it still counts as a line in add().
        if (!entry.empty())
            bytes += indent.size() + entry.size() + crlf.size();
    }
    return bytes;
}

Status PrintSpool::nextPage(const std::string& header, int mode)
{
    // The page is completed before startPage() raises pageNumber_, which completePage() uses for
    // the text length and the batch's first page.
    if (Status s = completePage(); !s)
        return s;
    startPage(header, mode);
    pageLines_ = 0;
    return {};
}

Status PrintSpool::add(PrintLines& lines, int count, int mode, double height, double fontSize)
{
    // The negated comparison also turns away a NaN font size.
    if (!(fontSize > 0) || !std::isfinite(height))
        return Status::failure("The printer reports no usable font size or page height, so the list cannot be laid "
                               "out in pages.");
    if (height != layoutHeight_ || fontSize != layoutFontSize_) {
        linesPerPage_ = linesPerPageFor(height, fontSize);
        layoutHeight_ = height;
        layoutFontSize_ = fontSize;
    }
    encoding_ = lines.encoding;
    // Entry 0 is the header, so an item has at most size() - 1 lines.
    const int n = std::clamp(count, 0, static_cast<int>(lines.size()) - 1);
    if (pageNumber_ < 1)
        pageNumber_ = 1;
    // As long as page 1 has no lines its header is written afresh, so repeated calls do not stack
    // headers. It carries no indent, unlike those from startPage().
    if (pageNumber_ == 1 && pageLines_ == 0) {
        buffer_.resize(pageStart_);
        appendHeaderLine(lines[0]);
    }
    if (Status s = open(); !s)
        return s;
    auto appendItem = [&] {
        for (int i = 1; i <= n; ++i)
            append(lines[static_cast<std::size_t>(i)]);
    };
    // Only complete pages go to disk here; the page being filled follows when
    // the pages are counted.
    const std::size_t bytes = itemBytes(lines, n);
    const int t = pageLines_ + n;
    const bool fitsHere = buffer_.size() - pageStart_ + bytes <= pageBytes;
    // With 75 lines per page and 70 used, 5 more fill the page, and the next one is started and
    // counted at once; 6 would move whole to a new page.
    if (t == linesPerPage_ && fitsHere) {
        appendItem();
        return nextPage(lines[0], mode);
    }
    if (t < linesPerPage_ && fitsHere) {
        appendItem();
        pageLines_ = t;
        return {};
    }
    // An item that would run past the foot of the page or past its record
    // starts a new page, so that its lines stay together.
    if (pageLines_ > 0) {
        if (Status s = nextPage(lines[0], mode); !s)
            return s;
    }
    if (n <= linesPerPage_ && buffer_.size() - pageStart_ + bytes <= pageBytes) {
        appendItem();
        pageLines_ = n;
        return n == linesPerPage_ ? nextPage(lines[0], mode) : Status();
    }
    // Not even an empty page holds it: it runs on over as many pages as it
    // needs rather than lose what does not fit.
    const int perPage = std::max(linesPerPage_, 1);
    for (int i = 1; i <= n; ++i) {
        std::string& entry = lines[static_cast<std::size_t>(i)];
        const std::size_t entryBytes = entry.empty() ? 0 : indent.size() + entry.size() + crlf.size();
        // An entry too long even for an empty page stays where it is and is trimmed by cut();
        // without the pageLines_ test it would leave a page without lines behind. An item of 80
        // lines at 75 per page leaves 5 on its second page.
        if (pageLines_ >= perPage || (pageLines_ > 0 && buffer_.size() - pageStart_ + entryBytes > pageBytes)) {
            if (Status s = nextPage(lines[0], mode); !s)
                return s;
        }
        append(entry);
        ++pageLines_;
    }
    return pageLines_ >= perPage ? nextPage(lines[0], mode) : Status();
}

Status PrintSpool::query(int& count)
{
    count = pageNumber_;
    if (pageNumber_ < 1)
        return {};
    Status s = open();
    if (s)
        s = writeCurrentPage();
    // Runs after a failed write too, so the file never stays open.
    close();
    return s;
}

} // namespace zov
