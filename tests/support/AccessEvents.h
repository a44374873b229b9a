// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

namespace test {

// What a screen reader is told while it lives: the platform's accessibility
// switched on (a test run has no screen reader to switch it on) and each
// event the windows send kept with the text it carries (the name, the
// description, the selected text) as it was when sent.
class AccessEvents
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString text;
    };

    AccessEvents();
    ~AccessEvents();
    AccessEvents(const AccessEvents&) = delete;
    AccessEvents& operator=(const AccessEvents&) = delete;

    // The texts of the events of `type`, of `object` or of any object.
    QStringList texts(QAccessible::Event type, const QObject* object = nullptr) const;
    // The same for the objects inside `window`.
    QStringList textsIn(QAccessible::Event type, const QWidget* window) const;

    std::vector<Event> events;
};

} // namespace test
