// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace zov {

// Tells a screen reader that a manager window shows another item. The focus
// stays where it was (on Next Item, say) and only the boxes change, so the
// news goes to the control that holds the focus: its accessible description
// becomes the announcement ("Record # 2 of 9"), with a description-changed
// event, which a screen reader speaks for the control it is on. The bus
// passes the control, not the words, so the description stays until the
// next announcement, and a control the announcements leave gets its own
// description back. A screen reader that looks for the words in the event
// itself finds none there: for it the words are also shown as a
// notification, which it speaks wherever the focus is. Told once the event
// loop turns, so that a window brought to the front by the move has its focus
// back by then, and a move made of several steps is told once.
class MoveAnnouncer : public QObject
{
public:
    // `window` shows another item, said as `said`.
    static void moved(QWidget* window, const QString& said);

private:
    explicit MoveAnnouncer(QWidget* window);
    void announce();

    QWidget* window_;
    QString said_;
    bool pending_ = false;
    QPointer<QWidget> holder_; // the control the last announcement went to
    QString own_;              // and its own description
    QPointer<QWidget> notice_; // the notification the words are shown in
};

} // namespace zov
