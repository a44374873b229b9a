// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/QtPrinter.h"
#include "ui/Ui.h"

class QPrintPreviewDialog;

namespace ui {

// Keys for the preview's commands and names for its boxes, which its toolbar
// gives neither: a keyboard and a screen reader reach every command.
void givePreviewKeys(QPrintPreviewDialog& dialog);

// The platform itself: Qt's message boxes, input dialogs, file and print dialogs.
class QtUi : public Backend
{
public:
    Answer messageBox(const QString& text, const QString& title, Buttons buttons, DefaultButton def) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& proposed) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    std::optional<FolderAnswer> openFolder(const FileRequest& request, bool subFolders) override;
    bool openWithDesktop(const QString& path) override;
    // Gives back the flags passed in, with only the print-to-file bit set or cleared to follow the
    // tick on the dialog's extra tab; no value means the dialog was cancelled.
    std::optional<int> printDialog(const QString& title, int flags) override;
    bool printSetupDialog(const QString& title) override;
    void printPreview(const QString& title, const std::function<void()>& paint) override;
    Printer& printer() override { return printer_; }
    void beep() override;
    QDate today() override;
    QString commandLine() override;
    QString programFolder() override;

private:
    std::optional<QString> fileDialog(const FileRequest& request, bool save);

    // The print, page setup and preview dialogs all work on this one device, and printer() hands
    // out the same object, so a printer or paper chosen in them holds for the printing that
    // follows.
    QtPrinter printer_;
};

} // namespace ui
