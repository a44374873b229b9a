// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// What a screen reader is told a window is. A plain widget shown as a window
// is otherwise a bare "client" area with no modal state: here it is a dialog
// when made with Qt::Dialog, a frame otherwise, modal while it holds the
// input, and read by its caption.
namespace ui {

// Once, after the application is made; one-line boxes are read through
// LineEditText from then on.
void installWindowRoles();

// For windows that share a caption: read as "caption - part", the caption
// followed as it changes.
void nameWindowApart(QWidget* window, const QString& part);

// A plain widget that holds a set of choices (radio buttons), read as a
// group of that name when the focus comes into it.
void nameGroup(QWidget* group, const QString& name);

// A plain widget read as a notification by its name: a screen reader speaks
// it each time it is shown, wherever the focus is.
void makeNotification(QWidget* notice);

// A view that draws a chart, read as a chart of that name; its description
// is what the chart shows.
void nameChart(QWidget* view, const QString& name);

} // namespace ui
