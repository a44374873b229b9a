// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreviewText.h"

#include "ui/Controls.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace ui {

PreviewText::PreviewText(QPrintPreviewDialog& dialog, std::function<QList<QStringList>()> pages)
    : pages_(std::move(pages)), preview_(dialog.findChild<QPrintPreviewWidget*>())
{
    setObjectName(QStringLiteral("pnlPageText"));
    txtPageText = new QPlainTextEdit(this);
    txtPageText->setObjectName(QStringLiteral("txtPageText"));
    txtPageText->setReadOnly(true);
    // A caret to read by, and Tab to leave by.
    txtPageText->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    txtPageText->setTabChangesFocus(true);
    // The lines of a list stand in columns, as on the page.
    txtPageText->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPageText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblPageText = label(this, QStringLiteral("lblPageText"), QStringLiteral("&Text of the page:"), txtPageText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblPageText);
    layout->addWidget(txtPageText, 1);

    // Beside the pages, in the dialog's own frame around them.
    auto* frame = dialog.findChild<QMainWindow*>();
    if (preview_ && frame && frame->centralWidget() == preview_) {
        QWidget* shown = frame->takeCentralWidget();
        auto* split = new QSplitter(Qt::Horizontal, frame);
        split->setObjectName(QStringLiteral("splPreview"));
        split->setChildrenCollapsible(false);
        split->addWidget(shown);
        split->addWidget(this);
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 2);
        frame->setCentralWidget(split);
    } else {
        setParent(&dialog);
        dialog.layout()->addWidget(this);
    }
    // The dialog turns the pages without a signal of the preview's: its page
    // box, which every turn renews, tells of them.
    if (preview_)
        connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewText::follow);
    for (QToolBar* bar : dialog.findChildren<QToolBar*>())
        for (QLineEdit* box : bar->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(box->parentWidget()))
                connect(box, &QLineEdit::textChanged, this, &PreviewText::follow);
    follow();
}

void PreviewText::follow()
{
    const QList<QStringList> pages = pages_();
    const int count = preview_ ? std::min(preview_->pageCount(), static_cast<int>(pages.size())) : 0;
    const int shown = preview_ ? preview_->currentPage() : 0;
    QString caption = QStringLiteral("&Text of the page:");
    QStringList lines;
    if (shown >= 1 && shown <= count) {
        caption = QStringLiteral("&Text of page %1 of %2:").arg(shown).arg(count);
        lines = pages[shown - 1];
        // The end of the last line, which starts no line of its own.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    lblPageText->setText(caption);
    txtPageText->setAccessibleName(plainCaption(caption));
    const QString text = lines.join(QLatin1Char('\n'));
    // Zooming changes the preview too: the caret stays where it was.
    if (txtPageText->toPlainText() != text)
        txtPageText->setPlainText(text);
}

} // namespace ui
