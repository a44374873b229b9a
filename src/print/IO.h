// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"
#include "print/PrintLines.h"
#include "print/PrintSpool.h"
#include "ui/CommonDialog.h"

#include <QString>
#include <string>

class QWidget;

namespace zov {

// The hidden shared form: it owns the one common dialog that the windows
// share, the Open Collection and Save As commands, and the print pipeline.
class IO
{
public:
    static IO& get();

    ui::CommonDialog cdlMain;

    // Open Collection. A manager window that hid itself before calling this
    // passes itself as `caller`: it is shown again as it was when nothing is
    // opened. It is defined by app (app/OpenCollection.cpp), which knows the
    // manager windows; the windows reach it through hooks::openCollection.
    void FileOpen(QWidget* caller = nullptr);
    // A collection named, not chosen (the recent collections): opened as
    // FileOpen opens one; one that no longer exists is told and taken off the list.
    void openNamed(QWidget* caller, const QString& path);
    // Save As for export files; an empty name when the user cancels.
    void FileSave(QString& name);

    static const QString collectionFilter;

    // The printer setup dialog; afterwards the printer's font is Courier New 12.
    void PrinterSetup();
    // Where a list goes: the printer (mode stays as the caller set it), a list
    // file (PrintToFile, its name in cdlMain.FileName) or nowhere (PrintCancelled).
    void OpenPrinter(int& mode);
    // PrintReset starts a new spool and sets count to 0; PrintQueryPages sets
    // count to the number of pages; any other mode adds entries 1 to count of
    // `lines` to the spool, laid out for the printer's page and a 10-point
    // Courier New. Failures go to the caller.
    [[nodiscard]] Status PrintData(PrintLines& lines, int& count, int mode);
    // Writes the spooled pages into the list file, or prints a page range that
    // it asks for, then deletes the spool file; nothing for PrintCancelled.
    // Within a printout that offers Cancel (frmRecDisp), a Cancel stops it
    // with the message printCancelled, and neither a list file nor a print
    // job is left of it.
    [[nodiscard]] Status PrintOut(int mode, int pages, const std::string& title);
    // Shows pages 1 to `pages` of the spool, laid out for the printer, in the
    // print preview titled `title`, from which the user may print them; then
    // deletes the spool file.
    [[nodiscard]] Status PrintPreview(int pages, const QString& title);

    PrintSpool spool;

private:
    Status printPages(int pages);

    int generatingPage_ = -1;
    QString generatingText_;
};

} // namespace zov
