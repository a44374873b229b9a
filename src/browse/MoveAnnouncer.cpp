// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/MoveAnnouncer.h"

#include "ui/WindowRoles.h"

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
    if (holder_ != focus) {
        if (holder_)
            holder_->setAccessibleDescription(own_);
        holder_ = focus;
        own_ = focus->accessibleDescription();
    }
    // Cleared first, so that the same words (Go To the item shown) are told again.
    focus->setAccessibleDescription(QString());
    focus->setAccessibleDescription(said_);
    // A screen reader that cannot have the words of the description from the
    // bus speaks a notification as it is shown: one of no size, shown anew.
    if (!notice_) {
        notice_ = new QWidget(window_);
        notice_->setObjectName(QStringLiteral("ntcMoved"));
        notice_->setFixedSize(0, 0);
        notice_->setFocusPolicy(Qt::NoFocus);
        ui::makeNotification(notice_);
    }
    notice_->hide();
    notice_->setAccessibleName(said_);
    notice_->show();
}

} // namespace zov
