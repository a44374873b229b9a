// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/RecentCollections.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace zov::recent {
namespace {

// Keeps the list of recent collection paths in the user's INI settings and offers it as a submenu.
// No copy stays in memory: opened and forget read the list, change it and write it back, and the
// menu reads it again whenever it is about to show.
const QString key = QStringLiteral("recent/collections");

void keep(QStringList list)
{
    while (list.size() > kept)
        list.removeLast();
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zovaria"), QStringLiteral("Zovaria"));
    s.setValue(key, list);
}

} // namespace

QStringList collections()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zovaria"), QStringLiteral("Zovaria"));
    QStringList list = s.value(key).toStringList();
    // Shortened on reading too, so a longer list in the settings does not get through.
    while (list.size() > kept)
        list.removeLast();
    return list;
}

void opened(const QString& path)
{
    // One spelling per file lets removeAll find the earlier entry, so reopening moves it to the
    // front instead of listing it twice.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList list = collections();
    list.removeAll(absolute);
    list.prepend(absolute);
    keep(list);
}

void forget(const QString& path)
{
    QStringList list = collections();
    // Compares the text exactly, so path must be spelled as collections() returns it.
    list.removeAll(path);
    keep(list);
}

QMenu* menu(QMenu* file, QAction* before, std::function<void(const QString& path)> open)
{
    auto* recent = new QMenu(QStringLiteral("&Recent Collections"), file);
    recent->setObjectName(QStringLiteral("RecentCollections"));
    recent->menuAction()->setObjectName(QStringLiteral("RecentCollections"));
    file->insertMenu(before, recent);
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, open] {
        recent->clear();
        const QStringList list = collections();
        if (list.isEmpty()) {
            recent->addAction(QStringLiteral("(none yet)"))->setEnabled(false);
            return;
        }
        for (int i = 0; i < list.size(); ++i) {
            // The file name's ampersands are doubled so that they show instead of marking a
            // shortcut letter.
            const QString path = list[i];
            // "&1 Rock.MKX", the folder in the tip and the status line.
            QAction* entry = recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
                QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
            entry->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
            entry->setToolTip(path);
            entry->setStatusTip(path);
            QObject::connect(entry, &QAction::triggered, recent, [open, path] { open(path); });
        }
    });
    return recent;
}

} // namespace zov::recent
