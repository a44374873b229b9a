// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindWindows.h"

#include <QLineEdit>

using namespace zov;

namespace {

using test::KindWindow;
using Page = std::vector<std::string>;

// The pages of a list file: after the title, each page's lines up to the
// empty line that ends it (no line of a page is empty).
std::vector<Page> listFilePages(const std::string& text)
{
    std::vector<Page> pages;
    Page page;
    std::size_t at = text.find("\r\n") + 2; // past the title
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty()) {
            pages.push_back(page);
            page.clear();
        } else {
            page.push_back(line);
        }
    }
    return pages;
}

// A page as the printer was given it, without the empty end of its last line.
Page printedPage(const QStringList& lines)
{
    Page page;
    for (const QString& line : lines)
        page.push_back(line.toStdString());
    while (!page.empty() && page.back().empty())
        page.pop_back();
    return page;
}

// On paper every header line starts at the left margin.
Page headerAtTheMargin(Page page)
{
    if (!page.empty())
        page.front().erase(0, page.front().find_first_not_of(' '));
    return page;
}

class PrintPreview : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{};

TEST_P(PrintPreview, ShowsThePagesOfPrintListAndChangesNothing)
{
    const KindWindow& k = GetParam();
    fresh();
    // Ten lines to a page: the three items take several.
    answers.scriptedPrinter = ui::ScriptedPrinter{};
    answers.scriptedPrinter.height = 150;
    test::writeFile(dir.file(k.file), k.valid);
    open(k);
    QWidget* w = k.window();
    const QString shownBefore = w->findChild<QLineEdit*>(QString::fromLatin1(k.firstBox))->text();
    const Snapshot before = snapshot(k.recordLength);

    ASSERT_TRUE(choose(w, "PrintPreview"));
    EXPECT_EQ(answers.previews, QStringList{QStringLiteral("Print Preview - ") + QString::fromStdString(k.file)});
    EXPECT_EQ(answers.all(), QString());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(w->findChild<QLineEdit*>(QString::fromLatin1(k.firstBox))->text(), shownBefore);
    EXPECT_EQ(snapshot(k.recordLength), before) << "the spool file is gone and the collection as it was";
    ASSERT_EQ(answers.scriptedPrinter.documents.size(), 1);
    const QList<QStringList> preview = answers.scriptedPrinter.documents.front().pages;

    ASSERT_TRUE(choose(w, "PrintList"));
    const std::vector<Page> list = listFilePages(test::readText(dir.file("list.txt")));
    ASSERT_GT(list.size(), 1u);
    ASSERT_EQ(static_cast<std::size_t>(preview.size()), list.size());
    // Page for page the same lines; on paper each page after the first
    // begins with its own header line, which the list file gives only once.
    const std::string header = headerAtTheMargin(list.front()).front();
    ASSERT_EQ(header.substr(header.size() - 2), " 1");
    for (std::size_t p = 0; p < list.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        Page want = p == 0 ? headerAtTheMargin(list[p]) : list[p];
        if (p > 0)
            want.insert(want.begin(), header.substr(0, header.size() - 1) + std::to_string(p + 1));
        EXPECT_EQ(printedPage(preview[static_cast<qsizetype>(p)]), want);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PrintPreview, ::testing::ValuesIn(test::kindWindows()), test::kindWindowName);

} // namespace
