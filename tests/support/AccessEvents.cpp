// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AccessEvents.h"

#include <QGuiApplication>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace test {
namespace {

// Records accessibility events in the one AccessEvents object that current points to. The
// constructor sets current before it installs keep as Qt's update handler, and keep copies each
// event's text into the object's list for the query methods to filter. Only one object can record
// at a time, since a second would take over the pointer.
AccessEvents* current = nullptr;

QPlatformAccessibility* platform()
{
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
}

void keep(QAccessibleEvent* event)
{
    if (!current)
        return;
    // Stays empty for other event types and for objects without an accessible interface; the event
    // is recorded all the same.
    QString text;
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface) {
        switch (event->type()) {
        case QAccessible::NameChanged:
            text = iface->text(QAccessible::Name);
            break;
        case QAccessible::DescriptionChanged:
            text = iface->text(QAccessible::Description);
            break;
        case QAccessible::TextSelectionChanged:
            // Only the first selection is read, and the count check keeps its offsets valid.
            if (QAccessibleTextInterface* t = iface->textInterface(); t && t->selectionCount() > 0) {
                int start = 0;
                int end = 0;
                t->selection(0, &start, &end);
                text = t->text(start, end);
            }
            break;
        default:
            break;
        }
    }
    current->events.push_back({event->type(), event->object(), text});
}

} // namespace

AccessEvents::AccessEvents()
{
    current = this;
    QAccessible::installUpdateHandler(keep);
    if (QPlatformAccessibility* p = platform())
        p->setActive(true);
}

AccessEvents::~AccessEvents()
{
    if (QPlatformAccessibility* p = platform())
        p->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    current = nullptr;
}

QStringList AccessEvents::texts(QAccessible::Event type, const QObject* object) const
{
    QStringList out;
    // The QPointer turns null once its object is destroyed, so such events drop out even when no
    // object was asked for.
    for (const Event& e : events)
        if (e.type == type && e.object && (!object || e.object == object))
            out << e.text;
    return out;
}

QStringList AccessEvents::textsIn(QAccessible::Event type, const QWidget* window) const
{
    QStringList out;
    for (const Event& e : events) {
        // The cast gives null for destroyed objects and for those that are not widgets, which
        // skips both.
        const auto* w = qobject_cast<const QWidget*>(e.object.data());
        if (e.type == type && w && w->window() == window)
            out << e.text;
    }
    return out;
}

} // namespace test
