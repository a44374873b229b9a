// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Ui.h"

#include <QDir>
#include <cassert>

namespace ui {
namespace {

// Forwards platform requests to the one installed backend, held as a plain pointer that is never
// deleted here, so its owner must keep it alive while it is in use. setBackend() has to run before
// any forwarding call; workingDirectory() alone asks Qt directly.
Backend* current = nullptr;

QString titled(const QString& title)
{
    // A null QString is empty too, so an omitted title and an explicit "" give the same result.
    return title.isEmpty() ? applicationTitle : title;
}

} // namespace

void setBackend(Backend* backend)
{
    current = backend;
}

Backend& backend()
{
    // Checked only in builds without NDEBUG.
    assert(current && "the platform layer has no backend");
    return *current;
}

Answer messageBox(const QString& text, const QString& title, Buttons buttons, DefaultButton def)
{
    return backend().messageBox(text, titled(title), buttons, def);
}

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& proposed)
{
    return backend().inputBox(prompt, titled(title), proposed);
}

Printer& printer()
{
    return backend().printer();
}

bool openWithDesktop(const QString& path)
{
    return backend().openWithDesktop(path);
}

void printPreview(const QString& title, const std::function<void()>& paint)
{
    backend().printPreview(titled(title), paint);
}

void beep()
{
    backend().beep();
}

QDate today()
{
    return backend().today();
}

QString commandLine()
{
    return backend().commandLine();
}

QString programFolder()
{
    return backend().programFolder();
}

QString workingDirectory()
{
    return QDir::currentPath();
}

} // namespace ui
