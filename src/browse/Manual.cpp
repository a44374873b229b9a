// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Manual.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace zov {
namespace {

// Reads the HTML pages of a folder once, when a Manual is made, and answers later searches from
// memory. The constructor takes the contents page, follows its links for the page order, and
// stores each page's title, headings and folded text. find folds the query the same way, so both
// sides are compared in one form. A file that cannot be opened reads as empty text, which for the
// contents page leaves the Manual without pages.
QString readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString plainText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

} // namespace

QString Manual::folderFor(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/doc/zovaria/manual"));
}

QString Manual::fold(const QString& text)
{
    // Compatibility decomposition splits é into e and a combining accent, which the loop then
    // drops as a non-spacing mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    }
    return out.toCaseFolded();
}

Manual::Manual(const QString& folder) : folder_(folder)
{
    const QString index = readPage(folder + QLatin1Char('/') + indexPage());
    if (index.isEmpty())
        return;
    // The contents page first, then the pages in the order it links them.
    QStringList files{indexPage()};
    static const QRegularExpression link(QStringLiteral("<a href=\"([a-z0-9-]+\\.html)\""));
    for (auto m = link.globalMatch(index); m.hasNext();) {
        const QString file = m.next().captured(1);
        // A page linked twice keeps its first place, and a link to a missing file is passed over.
        if (!files.contains(file) && QFile::exists(folder + QLatin1Char('/') + file))
            files << file;
    }
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression heading(QStringLiteral("<h2 id=\"([^\"]+)\">(.*?)</h2>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (const QString& file : files) {
        const QString html = file == indexPage() ? index : readPage(folder + QLatin1Char('/') + file);
        Page page;
        page.file = file;
        page.title = plainText(title.match(html).captured(1));
        for (auto m = heading.globalMatch(html); m.hasNext();) {
            const QRegularExpressionMatch h = m.next();
            page.headings.push_back({h.captured(1), plainText(h.captured(2))});
        }
        page.words = fold(plainText(html));
        pages_.push_back(std::move(page));
    }
}

std::vector<const Manual::Page*> Manual::find(const QString& query) const
{
    static const QRegularExpression apart(QStringLiteral("[^\\w:.+-]+"));
    const QStringList words = fold(query).split(apart, Qt::SkipEmptyParts);
    std::vector<const Page*> hits;
    // Needed because all_of is true for an empty list and would return every page.
    if (words.isEmpty())
        return hits;
    for (const Page& page : pages_) {
        // Parts of words match too: cat also finds a page with catalog. The pointers lead into
        // pages_ and last only as long as it does.
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return page.words.contains(w); }))
            hits.push_back(&page);
    }
    return hits;
}

} // namespace zov
