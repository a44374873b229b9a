// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Printer.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The platform layer: every window reaches message and input boxes, the
// common dialogs, the printer and the process through here, so that tests
// can replace the platform with a script.
namespace ui {

enum class Buttons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
};

enum class DefaultButton
{
    First,
    Second,
};

enum class Answer
{
    Ok,
    Cancel,
    Yes,
    No,
};

inline const QString applicationTitle = QStringLiteral("Zovaria");

// What a file dialog is asked to show. The filter is the "description|patterns|..."
// text of the common dialog; filterIndex counts its pairs from 1.
struct FileRequest
{
    QString title;
    QString filter;
    int filterIndex = 1;
    QString fileName;
};

// What the Open dialog of a folder Load answers.
struct FolderAnswer
{
    QString path;        // the file picked, whose folder is meant, or the folder itself
    int filterIndex = 1; // the filter's pair chosen, from 1
    bool subFolders = false;
};

class Backend
{
public:
    virtual ~Backend() = default;

    virtual Answer messageBox(const QString& text, const QString& title, Buttons buttons, DefaultButton def) = 0;
    // std::nullopt when the user cancels; an empty answer is an empty string.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& proposed) = 0;
    virtual std::optional<QString> openFile(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileRequest& request) = 0;
    // The Open dialog of a folder Load: as openFile, and it also offers
    // "Include sub-folders" (ticked as `subFolders` says) and a button that
    // takes the folder shown, which need not hold a file to pick.
    virtual std::optional<FolderAnswer> openFolder(const FileRequest& request, bool subFolders) = 0;
    // Opens a file in the desktop's program for its kind: false when none could be started.
    virtual bool openWithDesktop(const QString& path) = 0;
    // The print dialog: returns the flags read back (bit 32: print to file),
    // std::nullopt when cancelled.
    virtual std::optional<int> printDialog(const QString& title, int flags) = 0;
    // The printer setup dialog: false when cancelled.
    virtual bool printSetupDialog(const QString& title) = 0;
    // The print preview of a document that `paint` draws on printer() (print,
    // newPage, endDoc): called as often as the preview needs the pages, and
    // once more when the user prints from the preview. Returns when the
    // preview is closed.
    virtual void printPreview(const QString& title, const std::function<void()>& paint) = 0;
    virtual Printer& printer() = 0;
    virtual void beep() = 0;
    virtual QDate today() = 0;
    virtual QString commandLine() = 0;
    virtual QString programFolder() = 0;
};

void setBackend(Backend* backend);
Backend& backend();

// A box that names no title carries the application title.
Answer messageBox(const QString& text, const QString& title = {}, Buttons buttons = Buttons::Ok,
                  DefaultButton def = DefaultButton::First);
std::optional<QString> inputBox(const QString& prompt, const QString& title = {}, const QString& proposed = {});
Printer& printer();
bool openWithDesktop(const QString& path);
void printPreview(const QString& title, const std::function<void()>& paint);
void beep();
QDate today();
QString commandLine();
QString programFolder();
QString workingDirectory();

} // namespace ui
