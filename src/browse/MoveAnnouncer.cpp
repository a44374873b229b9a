// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/MoveAnnouncer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace zov {

MoveAnnouncer::MoveAnnouncer(QWidget* window) : QObject(window), window_(window)
{
    setObjectName(QStringLiteral("moveAnnouncer"));
}

void MoveAnnouncer::moved(QWidget* window, const QString& said)
{
    auto* announcer = window->findChild<MoveAnnouncer*>(QStringLiteral("moveAnnouncer"), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new MoveAnnouncer(window);
    announcer->said_ = said;
    if (announcer->pending_)
        return;
    announcer->pending_ = true;
    QTimer::singleShot(0, announcer, [announcer] { announcer->announce(); });
}

void MoveAnnouncer::announce()
{
    pending_ = false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window_)
        focus = window_->focusWidget();
    if (!focus)
        focus = window_;
    // The description a control has of its own (or its tooltip, which stands
    // for it) comes back at once, so that the announcement is not read again
    // whenever the control is reached later.
    const QString own = focus->accessibleDescription();
    focus->setAccessibleDescription(said_ == own ? said_ + QLatin1Char(' ') : said_);
    focus->setAccessibleDescription(own);
}

} // namespace zov
