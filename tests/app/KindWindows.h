// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Forms.h"
#include "app/Kinds.h"
#include "collection/CollectionFile.h"
#include "kinds/SharedState.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "support/GuiTest.h"

#include <QLineEdit>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test {

// A platform that answers whatever a window asks, as a user clicking through
// would, and keeps what it was asked: every message box gets its first
// button (OK, or the question's answer; changes on screen are not written),
// each input box the next reply
// queued (cancelled when none is left), Print List goes to a list file,
// Export to an export file, and a print preview is closed once drawn.
class AnsweringUi : public ui::ScriptedUi
{
public:
    struct Message
    {
        QString text;
        QString title;
    };
    std::vector<Message> messages;
    std::deque<QString> replies;
    ui::Answer question = ui::Answer::No;
    QString listFile;
    QString exportFile;

    bool told(const QString& text) const
    {
        for (const Message& m : messages)
            if (m.text == text)
                return true;
        return false;
    }
    QString all() const
    {
        QStringList out;
        for (const Message& m : messages)
            out << m.text;
        return out.join(QStringLiteral(" | "));
    }

    ui::Answer messageBox(const QString& text, const QString& title, ui::Buttons buttons, ui::DefaultButton) override
    {
        messages.push_back({text, title});
        if (buttons == ui::Buttons::YesNoCancel)
            return ui::Answer::No;
        return buttons == ui::Buttons::YesNo ? question : ui::Answer::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        if (replies.empty())
            return std::nullopt;
        QString reply = replies.front();
        replies.pop_front();
        return reply;
    }
    std::optional<QString> openReply; // what every file dialog to open answers
    std::optional<QString> openFile(const ui::FileRequest&) override { return openReply; }
    std::optional<QString> saveFile(const ui::FileRequest& request) override
    {
        return request.title == QStringLiteral("Print to FileName") ? listFile : exportFile;
    }
    std::optional<int> printDialog(const QString&, int) override { return 2 | 32; } // to a file
    bool printSetupDialog(const QString&) override { return false; }
    // A preview is looked at and closed.
    QStringList previews;
    void printPreview(const QString& title, const std::function<void()>& paint) override
    {
        previews << title;
        paint();
    }
};

// Ends the process with the name of what it was doing when one step takes
// far longer than any should: a hang fails the run instead of stalling it.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void doing(std::string what)
    {
        std::lock_guard lock(mutex_);
        what_ = std::move(what);
        since_ = std::chrono::steady_clock::now();
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            if (!what_.empty() && std::chrono::steady_clock::now() - since_ > limit_) {
                std::fprintf(stderr, "hung for %lld s: %s\n", static_cast<long long>(limit_.count()), what_.c_str());
                std::abort();
            }
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string what_;
    std::chrono::steady_clock::time_point since_;
    bool stop_ = false;
    std::thread thread_;
};

// A file as the program reads it, record by record: what the file does not
// hold reads as zero bytes. A hash stands for each record's bytes, so that a
// header counting 32 767 items of a few hundred kilobytes each is compared
// without reading the gap the file system leaves unwritten.
struct FileState
{
    bool folder = false;
    std::uint64_t size = 0;
    ByteVector head; // the header's first bytes, as far as the file holds them
    std::vector<std::uint64_t> records;

    bool operator==(const FileState&) const = default;
    int count() const { return head.size() >= 2 ? zov::readInt16(head.data()) : 0; }
};

inline std::uint64_t recordHash(const std::uint8_t* bytes, std::size_t n)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

inline FileState fileState(const std::string& path, std::size_t L)
{
    FileState state;
    if (std::filesystem::is_directory(path)) {
        state.folder = true;
        return state;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return state;
    struct stat st
    {};
    ::fstat(fd, &st);
    state.size = static_cast<std::uint64_t>(st.st_size);
    ByteVector record(L);
    const std::uint64_t unwritten = recordHash(ByteVector(L, 0).data(), L);
    const std::uint64_t n = (state.size + L - 1) / L;
    for (std::uint64_t r = 0; r < n; ++r) {
        const off_t data = ::lseek(fd, static_cast<off_t>(r * L), SEEK_DATA);
        if (data < 0 || static_cast<std::uint64_t>(data) >= (r + 1) * L) {
            // A hole in the file up to the record that holds the next data.
            const std::uint64_t next = data < 0 ? n : std::min<std::uint64_t>(n, static_cast<std::uint64_t>(data) / L);
            for (; r < next; ++r)
                state.records.push_back(unwritten);
            --r;
            continue;
        }
        std::fill(record.begin(), record.end(), 0);
        const ssize_t got = ::pread(fd, record.data(), L, static_cast<off_t>(r * L));
        if (r == 0 && got > 0)
            state.head.assign(record.begin(), record.begin() + std::min<ssize_t>(got, zov::headerBytes));
        state.records.push_back(recordHash(record.data(), L));
    }
    ::close(fd);
    return state;
}

// The records that read differently in two states of a file, counted from 0
// (the header record).
inline std::set<std::size_t> changedRecords(const FileState& before, const FileState& after, std::size_t L)
{
    const std::uint64_t unwritten = recordHash(ByteVector(L, 0).data(), L);
    std::set<std::size_t> out;
    for (std::size_t r = 0; r < std::max(before.records.size(), after.records.size()); ++r) {
        const std::uint64_t was = r < before.records.size() ? before.records[r] : unwritten;
        const std::uint64_t is = r < after.records.size() ? after.records[r] : unwritten;
        if (was != is)
            out.insert(r);
    }
    return out;
}

// One kind's manager window as the tables drive it: its collection file,
// its controls and menu entries by name (null where the window has none).
struct KindWindow
{
    std::string name;
    std::string file; // the collection's file name
    std::size_t recordLength;
    // Three items, the second deleted where the kind deletes; the first box
    // shows `firstText` for the first and `criterion` for the third, which a
    // search by `criterion` finds.
    ByteVector valid;
    QString firstText;
    std::function<QWidget*()> window;
    const char* next;
    const char* previous;
    const char* goTo;
    const char* write;
    const char* clear;
    const char* firstBox;
    const char* remove;
    const char* sortMenu;
    std::function<QWidget*()> sortWindow; // empty: the entry only tells that it cannot sort
    const char* beginSort;
    const char* exitSort;
    const char* searchMenu;
    std::function<QWidget*()> searchWindow; // empty: the entry only tells that it cannot search
    const char* criterionBox;
    QString criterion;
    const char* beginSearch;
    const char* exitSearch;
    bool exports;
    // Where the window writes the header besides an item: New File, leaving
    // by a menu entry, its "close box" or the "search close box".
    std::vector<const char*> headerWrites;
    // A file that the window's Load adds from the working folder; null where it has no Load.
    const char* loadFile = nullptr;
};

inline void PrintTo(const KindWindow& k, std::ostream* os)
{
    *os << k.name;
}

// A test name for a kind's window: its name's letters and digits.
inline std::string kindWindowName(const ::testing::TestParamInfo<KindWindow>& info)
{
    std::string name;
    for (char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

// Every kind's window, built in KindWindows.cpp.
std::vector<KindWindow> kindWindows();

// The harness: a fresh program over an empty folder, the platform that
// answers, the folder's files before and after each action.
class WindowActions : public GuiTest
{
public:
    using Snapshot = std::map<std::string, FileState>;

protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        answers.programFolderValue = script.programFolderValue;
        answers.listFile = QString::fromStdString(dir.file("list.txt"));
        answers.exportFile = QString::fromStdString(dir.file("out.csv"));
        ui::setBackend(&answers);
    }

    // The folder's entries by name, each read in records of `L` bytes.
    Snapshot snapshot(std::size_t L) const
    {
        Snapshot s;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            s[e.path().filename().string()] = fileState(e.path().string(), L);
        return s;
    }

    // The program as after a fresh start, over an empty folder; or, with
    // `sameWindows`, the same windows over an empty folder, as when the user
    // opens one collection after another.
    void fresh(bool sameWindows = false)
    {
        if (!sameWindows) {
            zov::Forms::get().reset();
            zov::resetProgressWindow();
        }
        zov::shared() = zov::SharedState{};
        zov::shared().versionStamp = "1.0.0 ";
        zov::shared().collectionFolder = dir.path().string();
        zov::IO::get().cdlMain = ui::CommonDialog{};
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(e.path());
        answers.messages.clear();
        answers.replies.clear();
        answers.question = ui::Answer::No;
        answers.openReply.reset();
    }

    // Opens the collection at `file` in its window, as Open Collection does.
    void open(const KindWindow& k)
    {
        zov::SharedState& s = zov::shared();
        s.currentPath = dir.file(k.file);
        s.newCollection = false;
        const zov::KindInfo* info = zov::kindForPath(k.file);
        if (info->subKind >= 0)
            s.subKind = info->subKind;
        zov::Forms::get().showManager(info->kind);
    }

    // Clicks a button or a menu entry as a user can: only while it is enabled.
    static bool press(QWidget* window, const char* name)
    {
        auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << "no " << name << " in " << window->objectName().toStdString();
        if (!b || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    static bool choose(QWidget* window, const char* name)
    {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << "no menu entry " << name << " in " << window->objectName().toStdString();
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    // A search by the kind's criterion alone, the other boxes left empty.
    static void search(const KindWindow& k)
    {
        QWidget* s = k.searchWindow();
        for (QLineEdit* box : s->findChildren<QLineEdit*>())
            box->clear();
        typeInto(s, k.criterionBox, k.criterion);
        press(s, k.beginSearch);
        if (s->isVisible())
            press(s, k.exitSearch);
    }
    static void typeInto(QWidget* window, const char* name, const QString& text)
    {
        auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << "no " << name << " in " << window->objectName().toStdString();
        box->setText(text);
    }

    AnsweringUi answers;
};

} // namespace test
