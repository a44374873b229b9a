// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

// Raised by a common dialog that is cancelled while CancelError is set.
struct CancelError
{
    static constexpr int number = 32755;
};

// One instance of the common dialog. Every property keeps its value until it
// is set again, also across different dialogs of the same instance.
class CommonDialog
{
public:
    static constexpr int PrintSetupFlag = 64;
    static constexpr int PageNumsFlag = 2;
    static constexpr int PrintToFileFlag = 32;

    QString Filter;
    int FilterIndex = 1;
    QString DialogTitle;
    QString FileName;
    bool CancelError = false;
    int Flags = 0;
    QString FontName;
    double FontSize = 0;
    // The folder Load's "Include sub-folders", read back after ShowOpenFolder.
    bool SubFolders = false;

    // Choosing a file makes its folder the working directory.
    void ShowOpen();
    void ShowSave();
    // The Open dialog of a folder Load: as ShowOpen, and the user may take
    // the folder shown instead of a file in it (FileName is then the folder,
    // and it becomes the working directory). FilterIndex and SubFolders are
    // read back.
    void ShowOpenFolder();
    // The print dialog, or the printer setup dialog when Flags holds 64;
    // after the print dialog Flags holds what the user chose.
    void ShowPrinter();

    // The filter text as pairs of description and patterns.
    struct FilterPair
    {
        QString description;
        QStringList patterns;
    };
    static QList<FilterPair> filterPairs(const QString& filter);
    // The same in Qt's form: "Music Collection (*.MKX)".
    static QStringList qtFilters(const QString& filter);

private:
    void chosen(const std::optional<QString>& name);
};

} // namespace ui
