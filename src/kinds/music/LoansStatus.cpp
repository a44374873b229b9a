// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/LoansStatus.h"

#include "browse/WriteWatch.h"
#include "collection/CollectionFile.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <sys/stat.h>

namespace zov {
namespace {

// Below this the file is read at once: it takes less time than starting a thread.
constexpr off_t readHere = 1 << 20;

} // namespace

music::LoanDates systemLoanDates()
{
    const QDate today = ui::today();
    return {QLocale::system().dateFormat(QLocale::ShortFormat).toStdString(), today.year(),
            static_cast<double>(QDate(1899, 12, 30).daysTo(today))};
}

LoansStatus::LoansStatus(QLabel* label, std::function<std::string()> path)
    : QObject(label), label_(label), path_(std::move(path))
{
    watch_ = new WriteWatch(
        this, [this] { return loaded_; }, [this](int first, int count) { caughtUp(first, count); });
}

LoansStatus::~LoansStatus()
{
    if (worker_.joinable())
        worker_.join();
}

void LoansStatus::forget()
{
    ++generation_;
    loaded_.clear();
    watch_->drop();
    marks_ = music::LoanMarks();
    label_->clear();
}

void LoansStatus::follow()
{
    forget();
    loaded_ = path_();
    readAll();
}

void LoansStatus::readAll()
{
    if (loaded_.empty())
        return;
    if (reading_) {
        again_ = true;
        return;
    }
    const music::LoanDates dates = systemLoanDates();
    struct stat st
    {};
    if (::stat(loaded_.c_str(), &st) != 0 || st.st_size < readHere) {
        // The music window tells what is wrong with its file; this counts what could be read.
        marks_ = music::LoanMarks(dates);
        (void)marks_.load(loaded_);
        show();
        return;
    }
    reading_ = true;
    if (worker_.joinable())
        worker_.join();
    worker_ = std::thread([this, path = loaded_, dates, generation = generation_] {
        auto marks = std::make_shared<music::LoanMarks>(dates);
        (void)marks->load(path);
        // Taken in on the window's thread; the destructor waits for this one.
        QMetaObject::invokeMethod(
            this, [this, marks, generation] { finished(marks, generation); }, Qt::QueuedConnection);
    });
}

void LoansStatus::finished(const std::shared_ptr<music::LoanMarks>& marks, unsigned generation)
{
    reading_ = false;
    worker_.join();
    if (generation != generation_ || again_) {
        // Another collection, or a write the worker may have missed: read again.
        again_ = false;
        readAll();
        return;
    }
    marks_ = std::move(*marks);
    show();
}

void LoansStatus::caughtUp(int first, int count)
{
    if (reading_ || count == collection::everyItem) {
        readAll();
        return;
    }
    (void)marks_.reload(loaded_, first, count);
    show();
}

void LoansStatus::show()
{
    const music::LoanDates dates = systemLoanDates();
    label_->setText(ui::fromStored(music::loanSummary(marks_.count(dates.today))));
}

} // namespace zov
