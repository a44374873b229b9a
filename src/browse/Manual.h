// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zov {

// The pages of the user manual as read from their folder: titles, headings
// and words, in the order the contents page lists them.
class Manual
{
public:
    struct Heading
    {
        QString anchor;
        QString text;
    };
    struct Page
    {
        QString file; // "music.html"
        QString title;
        std::vector<Heading> headings; // the page's h2 headings that carry an id
        QString words;                 // the page's text, folded
    };

    // The folder the pages are installed in, beside the program: its own
    // folder's ../share/doc/zovaria/manual.
    static QString folderFor(const QString& programFolder);
    // The contents page, which every page links back to.
    static QString indexPage() { return QStringLiteral("index.html"); }

    // Reads the pages of `folder`; none when it holds no contents page.
    explicit Manual(const QString& folder);

    bool empty() const { return pages_.empty(); }
    const QString& folder() const { return folder_; }
    const std::vector<Page>& pages() const { return pages_; }

    // The pages whose text holds every word of `query`, in contents order;
    // case and accents do not count ("resume" finds "Résumé").
    std::vector<const Page*> find(const QString& query) const;

    // Lower case with the accents taken off, as the search compares.
    static QString fold(const QString& text);

private:
    QString folder_;
    std::vector<Page> pages_;
};

} // namespace zov
