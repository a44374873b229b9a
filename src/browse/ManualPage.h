// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>

namespace zov {

// The help window's page: a read-only document with a caret the keys move,
// so that a screen reader reads it line by line, and Tab going from link to
// link. Reaching a link by Tab moves the caret and selects the link without
// telling anyone, so the page tells a screen reader itself.
class ManualPage : public QTextBrowser
{
public:
    explicit ManualPage(QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace zov
