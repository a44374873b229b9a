// SPDX-License-Identifier: GPL-3.0-or-later
#include "KillActions.h"
#include "kinds/books/Book.h"
#include "kinds/books/BookList.h"
#include "kinds/books/BookRecord.h"
#include "kinds/books/BookSortKeys.h"

using namespace zov;
using test::Book;
using test::ByteVector;
using test::KillCase;
using test::KilledAtEveryChange;
using test::PowerCutAtEveryCall;
namespace act = test::actions;

namespace {

// Supplies the write paths of the book kind to the two kill suites. A case joins a preparation,
// either a shelf of three books or no file at all, to one action and to the record length L, by
// which contents() cuts a file into items. The tests run preparation and action again for each
// stop, so both take all they need from the folder they are given.
constexpr std::size_t L = BookRecord::length;

// Nothing deletes in this kind; the books stand in reverse order so that the sort moves them.
const act::Action shelf =
    act::collectionOf(test::bookFile({Book::written("Zola"), Book::written("Austen"), Book::written("Mann")}));

// The Header case must set stampMatters: its count stays 3, and contents() would otherwise blank
// the stamp and see no change, which the test rejects.
std::vector<KillCase> cases()
{
    const ByteVector fresh = Book::written("New").bytes;
    // The count matches the three books on the shelf.
    const Header header{3, 1, "1.0.0   "};
    return {
        {"Append", L, shelf, act::add(L, header, {}, false, fresh), ""},
        {"Update", L, shelf, act::update(L, 2, std::nullopt, fresh), ""},
        {"FarItemAndHeader", L, shelf, act::farItem(L, header, fresh), ""},
        {"Header", L, shelf, act::header(L, Header{3, 1, "2.0.0   "}), "", true},
        {"NewCollection", L, act::nothing, act::header(L, Header{0, 1, "1.0.0   "}), ""},
        {"MissingFileCreated", L, act::nothing, act::create(L, books::revision), ""},
        {"Sort", L, shelf,
         act::sort(
             [](const std::string& p) {
                 return books::sortJob(p, {true, false, false, false});
             },
             header),
         ""},
        {"ListFile", L, shelf, act::listTo(books::listKind(), 3), "list.txt"},
    };
}

INSTANTIATE_TEST_SUITE_P(Books, KilledAtEveryChange, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Books, PowerCutAtEveryCall, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
