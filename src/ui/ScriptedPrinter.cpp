// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScriptedPrinter.h"

namespace ui {

bool ScriptedPrinter::print(const QString& text)
{
    if (failPrinting)
        return false;
    if (open.pages.isEmpty() || pageBroken_)
        open.pages.append(QStringList());
    pageBroken_ = false;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Text ending in CR LF leaves an empty last entry: "a\r\nb\r\n" is kept as a, b and an empty
    // line.
    open.pages.last() << normalised.split(QLatin1Char('\n'));
    return true;
}

bool ScriptedPrinter::newPage()
{
    // A break before the first text is dropped, and several in a row make one new page, since
    // print() starts it.
    if (!open.pages.isEmpty())
        pageBroken_ = true;
    return true;
}

bool ScriptedPrinter::endDoc()
{
    documents.append(open);
    open = {};
    pageBroken_ = false;
    return true;
}

bool ScriptedPrinter::abort()
{
    open = {};
    pageBroken_ = false;
    ++aborted;
    return true;
}

} // namespace ui
