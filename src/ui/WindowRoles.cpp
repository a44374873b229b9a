// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowRoles.h"

#include "ui/LineEditText.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

const char* const partProperty = "zovWindowPart";
const char* const groupProperty = "zovGroup";
const char* const chartProperty = "zovChart";
const char* const notificationProperty = "zovNotification";

class GroupInterface : public QAccessibleWidget
{
public:
    explicit GroupInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Grouping) {}
};

// Read as a chart with its name and description, where the built-in
// interface of the view that draws it is a bare pane.
class ChartInterface : public QAccessibleWidget
{
public:
    explicit ChartInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Chart) {}
};

class NotificationInterface : public QAccessibleWidget
{
public:
    explicit NotificationInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget* w) : QAccessibleWidget(w) {}

    // Followed as the flags change: a window's kind may be set after it is made.
    QAccessible::Role role() const override
    {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }

    QString text(QAccessible::Text t) const override
    {
        // The built-in name is the caption, unless one is set.
        const QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return own;
        const QString part = widget()->property(partProperty).toString();
        return part.isEmpty() ? own : own + QStringLiteral(" - ") + part;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal() && widget()->isVisible();
        return s;
    }
};

// Asked before the built-in factory, with each class name of the object's
// chain in turn: only a chart's first step, a one-line box's and a plain
// widget's own step are taken, so dialogs, main windows and every other
// control keep their own interfaces.
QAccessibleInterface* windowFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // A chart's own class is asked first, before its view's built-in interface.
    if (className == QLatin1String(object->metaObject()->className()) && w->property(chartProperty).toBool())
        return new ChartInterface(w);
    if (className == QLatin1String("QLineEdit"))
        return new LineEditText(static_cast<QLineEdit*>(w));
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (w->isWindow())
        return new WindowInterface(w);
    if (w->property(groupProperty).toBool())
        return new GroupInterface(w);
    if (w->property(notificationProperty).toBool())
        return new NotificationInterface(w);
    return nullptr;
}

} // namespace

void installWindowRoles()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(windowFactory);
}

void nameWindowApart(QWidget* window, const QString& part)
{
    window->setProperty(partProperty, part);
}

void nameGroup(QWidget* group, const QString& name)
{
    group->setProperty(groupProperty, true);
    group->setAccessibleName(name);
}

void makeNotification(QWidget* notice)
{
    notice->setProperty(notificationProperty, true);
}

void nameChart(QWidget* view, const QString& name)
{
    view->setProperty(chartProperty, true);
    view->setAccessibleName(name);
}

} // namespace ui
