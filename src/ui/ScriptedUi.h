// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ScriptedPrinter.h"
#include "ui/Ui.h"

#include <deque>
#include <functional>

namespace ui {

// The platform for tests: a queue of the prompts the user is expected to see,
// each with its kind, text and title and the answer to give. A prompt that
// was not expected, or that differs from the next expectation, is a failure;
// so is an expectation left over at the end.
class ScriptedUi : public Backend
{
public:
    enum class Kind
    {
        Message,
        Input,
        Open,
        Save,
        Print,
        PrintSetup,
        Preview,
    };
    static QString kindName(Kind kind);

    struct Expectation
    {
        Kind kind = Kind::Message;
        QString text; // message text or input prompt; unused for the dialogs
        QString title;
        Buttons buttons = Buttons::Ok;
        DefaultButton defaultButton = DefaultButton::First;
        Answer answer = Answer::Ok;
        std::optional<QString> proposed; // input box: checked when set
        std::optional<QString> reply;    // input box, file dialogs: std::nullopt cancels
        std::optional<int> flags;        // print dialog: the flags read back; std::nullopt cancels
        // The Open dialog of a folder Load: the filter pair and the sub-folders
        // tick the user leaves; unset, as the dialog came up.
        std::optional<int> filterIndex;
        std::optional<bool> subFolders;
        std::function<void()> during; // runs while the prompt is up
        // A message box whose text this accepts, in place of the exact text.
        std::function<bool(const QString& text)> matches;

        Expectation& then(std::function<void()> action)
        {
            during = std::move(action);
            return *this;
        }
        Expectation& choosing(int pair, bool withSubFolders)
        {
            filterIndex = pair;
            subFolders = withSubFolders;
            return *this;
        }
    };

    ScriptedUi();

    Expectation& expectMessage(const QString& text, const QString& title = applicationTitle, Answer answer = Answer::Ok,
                               Buttons buttons = Buttons::Ok);
    // A message box whose text `matches` accepts; `description` tells it in failures.
    Expectation& expectMessageWhere(std::function<bool(const QString& text)> matches, const QString& description,
                                    const QString& title = applicationTitle);
    // A Yes/No question with No as the default button.
    Expectation& expectQuestion(const QString& text, const QString& title, Answer answer);
    Expectation& expectInput(const QString& prompt, const QString& title, std::optional<QString> reply,
                             std::optional<QString> proposed = std::nullopt);
    Expectation& expectOpen(const QString& title, std::optional<QString> path);
    Expectation& expectSave(const QString& title, std::optional<QString> path);
    Expectation& expectPrintDialog(std::optional<int> flagsBack);
    Expectation& expectPrintSetup(bool accept);
    // The print preview titled so: its pages are drawn once, and once more
    // when `printFromIt`, as its print button does.
    Expectation& expectPrintPreview(const QString& title, bool printFromIt = false);

    // Every failure so far; a test fixture reports them.
    QStringList failures;
    std::function<void(const QString&)> onFailure;
    // The expectations not met yet, described.
    QStringList leftOver() const;
    void clear();

    // What the dialogs were asked, for tests that look at it.
    QList<FileRequest> fileRequests;
    QList<int> printFlagsAsked;
    QList<bool> subFoldersShown; // how each folder Load's dialog came up
    // The files handed to the desktop's programs, and whether they start.
    QStringList openedWithDesktop;
    bool desktopOpens = true;

    QDate todayValue{1999, 3, 5};
    QString commandLineValue;
    QString programFolderValue;
    int beeps = 0;
    ScriptedPrinter scriptedPrinter;

    Answer messageBox(const QString& text, const QString& title, Buttons buttons, DefaultButton def) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& proposed) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    std::optional<FolderAnswer> openFolder(const FileRequest& request, bool subFolders) override;
    bool openWithDesktop(const QString& path) override;
    std::optional<int> printDialog(const QString& title, int flags) override;
    bool printSetupDialog(const QString& title) override;
    void printPreview(const QString& title, const std::function<void()>& paint) override;
    Printer& printer() override { return scriptedPrinter; }
    void beep() override { ++beeps; }
    QDate today() override { return todayValue; }
    QString commandLine() override { return commandLineValue; }
    QString programFolder() override { return programFolderValue; }

private:
    // The next expectation when it is of this kind, text and title; otherwise a failure.
    std::optional<Expectation> take(Kind kind, const QString& text, const QString& title, const QString& extra = {});
    void fail(const QString& what);

    std::deque<Expectation> queue_;
};

} // namespace ui
