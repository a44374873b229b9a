#include "print/PrintSpool.h"

#include "collection/FileErrors.h"
#include "managers/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace zov {
namespace {

constexpr std::string_view indent = "     ";
constexpr std::string_view crlf = "\r\n";

std::string spoolPath()
{
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf))
        return PrintSpool::fileName;
    std::string path = buf;
    if (path.back() != '/')
        path += '/';
    return path + PrintSpool::fileName;
}

} // namespace

PrintSpool::~PrintSpool()
{
    close();
}

void PrintSpool::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int PrintSpool::linesPerPageFor(double height, double fontSize)
{
    const double lines = std::floor(height / fontSize - std::floor(fontSize / 2));
    if (std::isnan(lines))
        return 0;
    return static_cast<int>(std::clamp(lines, -32768.0, 32767.0));
}

Status PrintSpool::reset(PrintLines& lines, int& count)
{
    close();
    pageNumber_ = 0;
    page_.clear();
    page_.reserve(pageBytes + 256);
    // Pages of an earlier printout must never turn up in this one.
    if (::unlink(fileName) != 0 && errno != ENOENT)
        return fileFailure("delete", spoolPath(), errno);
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
    path_ = spoolPath();
    fd_ = ::open(fileName, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return fileFailure("write", path_, errno);
    return {};
}

Status PrintSpool::writePage()
{
    std::string record(page_);
    record.resize(pageBytes, ' ');
    const off_t offset = static_cast<off_t>(pageNumber_ - 1) * static_cast<off_t>(pageBytes);
    std::size_t done = 0;
    while (done < pageBytes) {
        const ssize_t put = ::pwrite(fd_, record.data() + done, pageBytes - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return fileFailure("write", path_, put < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(put);
    }
    return {};
}

void PrintSpool::append(std::string& entry)
{
    if (entry.empty())
        return;
    const auto end = page_.find_last_not_of(' ');
    page_.resize(end == std::string::npos ? 0 : end + 1);
    page_ += indent;
    page_ += entry;
    page_ += crlf;
    if (page_.size() > pageBytes)
        page_.resize(pageBytes);
    entry.clear();
}

void PrintSpool::startPage(const std::string& header, int mode)
{
    ++pageNumber_;
    page_.clear();
    if (mode != PrintToFile) {
        page_ += indent;
        appendHeaderLine(header);
    }
}

void PrintSpool::appendHeaderLine(const std::string& header)
{
    page_ += header;
    page_ += numberText(static_cast<std::int64_t>(pageNumber_));
    page_ += crlf;
    if (page_.size() > pageBytes)
        page_.resize(pageBytes);
}

Status PrintSpool::add(PrintLines& lines, int count, int mode, double height, double fontSize)
{
    if (!(fontSize > 0) || !std::isfinite(height))
        return Status::failure("The printer reports no usable font size or page height, so the list cannot be laid "
                               "out in pages.");
    linesPerPage_ = linesPerPageFor(height, fontSize);
    const int n = std::clamp(count, 0, static_cast<int>(printLineCount) - 1);
    if (pageNumber_ < 1)
        pageNumber_ = 1;
    if (pageNumber_ == 1 && pageLines_ == 0) {
        page_.clear();
        appendHeaderLine(lines[0]);
    }
    if (Status s = open(); !s)
        return s;
    auto appendItem = [&] {
        for (int i = 1; i <= n; ++i)
            append(lines[static_cast<std::size_t>(i)]);
    };
    // Only a page that is complete goes to disk here; the page being filled
    // follows when the pages are counted.
    const int t = pageLines_ + n;
    if (t == linesPerPage_) {
        appendItem();
        if (Status s = writePage(); !s)
            return s;
        startPage(lines[0], mode);
        pageLines_ = 0;
    } else if (t > linesPerPage_) {
        if (Status s = writePage(); !s)
            return s;
        startPage(lines[0], mode);
        appendItem();
        pageLines_ = n;
    } else {
        appendItem();
        pageLines_ = t;
    }
    return {};
}

Status PrintSpool::query(int& count)
{
    count = pageNumber_;
    if (pageNumber_ < 1)
        return {};
    Status s = open();
    if (s)
        s = writePage();
    close();
    return s;
}

} // namespace zov
