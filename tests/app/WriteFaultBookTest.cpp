// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteFaults.h"
#include "kinds/books/Book.h"
#include "kinds/books/frmBookSort.h"
#include "kinds/books/frmBooks.h"

using namespace zov;
using test::ByteVector;
using test::WriteFaults;
using Op = zov::sys::Op;

namespace {

const std::string name = "Shelf.BKX";

// Nothing deletes in this kind: every item is a book, in reverse order so that the sort moves them.
ByteVector bookFile(std::vector<int>)
{
    return test::bookFile({test::Book::written("Zola"), test::Book::written("Austen"), test::Book::written("Mann")});
}

QWidget* books()
{
    return &Forms::get().books();
}

TEST_F(WriteFaults, BookWindow)
{
    std::vector<WriteFaults::Path> paths =
        test::without(test::commonPaths(
                          "books", name, bookFile, books, "cmdWriteData", "cmdClearData", "txtBooks(0)", {},
                          [] { return static_cast<QWidget*>(&Forms::get().bookSort()); }, "cmdSort"),
                      {"reuse of a deleted slot", "delete", "sort", "export"});
    // The book sort says nothing when it is done.
    paths.push_back({"books sort",
                     [](WriteFaults& t) { t.openCollection(name, bookFile({})); },
                     test::nothingAsked,
                     [](WriteFaults& t) {
                         t.triggerIn(books(), "SortBooks");
                         t.clickIn(&Forms::get().bookSort(), "cmdSort");
                     },
                     {},
                     [](Op op, int nth, std::map<Op, int>&) { return op == Op::Sync && nth > 1; }});
    paths.push_back(test::newCollection("books", 4));
    for (const WriteFaults::Path& p : paths)
        runEveryFault(p);
    RecordProperty("cases", cases);
}

} // namespace
