// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ManualPage.h"

#include <QAccessible>

namespace zov {

// Shows a read-only page with a keyboard caret and, after Tab lands on a link, reports the new
// caret and selection to accessibility clients.
ManualPage::ManualPage(QWidget* parent) : QTextBrowser(parent)
{
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    setOpenExternalLinks(false);
}

bool ManualPage::focusNextPrevChild(bool next)
{
    const QTextCursor before = textCursor();
    if (!QTextBrowser::focusNextPrevChild(next))
        return false; // the focus leaves the page
    const QTextCursor link = textCursor();
    // With position and anchor both unchanged there is no news to tell, yet the key counts as
    // handled.
    if (link.position() == before.position() && link.anchor() == before.anchor())
        return true;
    QAccessibleTextCursorEvent caret(this, link.position());
    QAccessible::updateAccessibility(&caret);
    QAccessibleTextSelectionEvent selection(this, link.selectionStart(), link.selectionEnd());
    QAccessible::updateAccessibility(&selection);
    return true;
}

} // namespace zov
