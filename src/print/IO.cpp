// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/IO.h"

#include "browse/Numbers.h"
#include "browse/Session.h"
#include "collection/Paths.h"
#include "print/PrintOutput.h"
#include "print/SpoolReader.h"
#include "print/frmRecDisp.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QWidget>

namespace zov {
namespace {

// Pages first to last of the spool to the printer, each on a sheet of its
// own; a page the spool does not hold starts none. `before` is told each page
// first, and stops the pages there with the failure it returns.
Status sendPages(SpoolReader& reader, int first, int last, const PageProgress& before = {})
{
    ui::Printer& printer = ui::printer();
    std::string_view record;
    for (int p = first; p <= last; ++p) {
        if (before) {
            if (Status s = before(p); !s)
                return s;
        }
        if (Status s = reader.read(p, record); !s)
            return s;
        if (!SpoolReader::holdsText(record))
            continue;
        if (!printer.print(ui::fromStored(paperText(record), session().encoding)) || !printer.newPage())
            return Status::failure("Printing stopped at page " + std::to_string(p) + ": " +
                                   printer.error().toStdString());
    }
    return {};
}

Status endDocument(Status sent)
{
    if (!ui::printer().endDoc() && sent)
        return Status::failure("The printout could not be handed to the printer: " +
                               ui::printer().error().toStdString());
    return sent;
}

} // namespace

const QString IO::collectionFilter = QStringLiteral(
    "All Collections (*.?KX, *.?KP)|*.?KX;*.?KP|Music Collection (*.MKX)|*.MKX|Comic Collection (*.CKX)|*.CKX|"
    "Video Collection (*.VKX)|*.VKX|Software Collection (*.SKX)|*.SKX|Book Collection (*.BKX)|*.BKX|"
    "Wave Collection (*.WKX)|*.WKX|MIDI Collection (*.IKX)|*.IKX|Graphics Collection (*.GKX)|*.GKX|"
    "MP3 Collection (*.MKP)|*.MKP|Computer Collection (*.CKP)|*.CKP");

IO& IO::get()
{
    static IO io;
    return io;
}

void IO::FileSave(QString& name)
{
    // A cancel must never hand back the name chosen the time before.
    cdlMain.CancelError = true;
    for (;;) {
        cdlMain.DialogTitle = QStringLiteral("File Save As");
        try {
            cdlMain.ShowSave();
        } catch (const ui::CancelError&) {
            name.clear();
            return;
        }
        name = cdlMain.FileName;
        if (!name.contains(QLatin1Char('/')))
            return;
        if (savePathUsable(ui::toPath(name)))
            return;
        ui::messageBox(QStringLiteral("Invalid Path!"));
    }
}

void IO::PrinterSetup()
{
    cdlMain.FontName = QStringLiteral("Courier New");
    cdlMain.FontSize = 12;
    cdlMain.Flags = ui::CommonDialog::PrintSetupFlag;
    try {
        cdlMain.ShowPrinter();
    } catch (const ui::CancelError&) {
        return; // a cancel leaves everything as it was
    }
    ui::Printer& printer = ui::printer();
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(12);
}

void IO::OpenPrinter(int& mode)
{
    cdlMain.Flags = ui::CommonDialog::PageNumsFlag;
    cdlMain.DialogTitle = QStringLiteral("ZOV List Print");
    cdlMain.CancelError = true;
    try {
        cdlMain.ShowPrinter();
    } catch (const ui::CancelError&) {
        mode = PrintCancelled;
        return;
    }
    if (!(cdlMain.Flags & ui::CommonDialog::PrintToFileFlag))
        return; // a page range or copies chosen in the dialog are not used
    cdlMain.DialogTitle = QStringLiteral("Print to FileName");
    cdlMain.Filter = QStringLiteral("Text File (*.txt)|*.txt");
    cdlMain.FileName = ui::fromPath(proposedListFileName(ui::toPath(cdlMain.FileName)));
    try {
        cdlMain.ShowSave();
    } catch (const ui::CancelError&) {
        mode = PrintCancelled;
        return;
    }
    mode = PrintToFile;
}

Status IO::PrintData(PrintLines& lines, int& count, int mode)
{
    if (mode == PrintReset)
        return spool.reset(lines, count);
    if (mode == PrintQueryPages)
        return spool.query(count);
    // A list file too is cut into pages of the current printer's size.
    ui::Printer& printer = ui::printer();
    printer.setScaleModePoints();
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(10);
    const Status s = spool.add(lines, count, mode, printer.printableHeight(), printer.fontSize());
    // Called once an item: the text is built only when the page changes.
    if (spool.pageNumber() != generatingPage_) {
        generatingPage_ = spool.pageNumber();
        generatingText_ = QString::fromStdString(generatingPageText(generatingPage_));
    }
    frmRecDisp& progress = progressWindow();
    if (progress.text() != generatingText_)
        progress.writeLine(generatingText_);
    return s;
}

Status IO::PrintOut(int mode, int pages, const std::string& title)
{
    if (mode == PrintCancelled)
        return {}; // the spool file stays until the next printout starts
    Status s;
    if (mode == PrintToFile && namesSameFile(ui::toPath(cdlMain.FileName), session().currentPath)) {
        // Written over the collection, the list would take the place of its items.
        s = Status::failure("\"" + ui::toPath(cdlMain.FileName) +
                            "\" is the collection itself; the list needs a file of its own.");
    } else if (mode == PrintToFile) {
        frmRecDisp& progress = progressWindow();
        progress.setCaption(QStringLiteral("Writing to file..."));
        progress.show();
        s = writeListFile(
            ui::toPath(cdlMain.FileName), title, pages,
            [&progress, pages](int p) {
                progress.writeLine(QString::fromStdString(writingPageText(p, pages)));
                return progress.cancelRequested() ? Status::failure(printCancelled) : Status();
            },
            spool.textLengths());
        progress.hide();
    } else {
        s = printPages(pages);
    }
    spool.discard();
    return s;
}

Status IO::printPages(int pages)
{
    // The question tells how long the list is, so that a range can be chosen.
    const QString length = pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
    const std::optional<QString> from = ui::inputBox(QStringLiteral("Starting Page (the list has %1)").arg(length),
                                                     QStringLiteral("Printer Data"), QStringLiteral("1"));
    const std::optional<QString> to = ui::inputBox(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"),
                                                   QString::fromStdString(trimmedNumberText(std::int64_t{pages})));
    const PageRange range = printerRange(pageAnswer(ui::toStored(from.value_or(QString()))),
                                         pageAnswer(ui::toStored(to.value_or(QString()))), pages);
    SpoolReader reader;
    if (Status s = reader.open(); !s)
        return s;
    frmRecDisp& progress = progressWindow();
    progress.setCaption(QStringLiteral("Printing to Printer..."));
    progress.show();
    bool cancelled = false;
    const Status sent = sendPages(reader, range.first, range.last, [&](int p) {
        progress.writeLine(QString::fromStdString(printingPageText(p, range.shownCount)));
        cancelled = progress.cancelRequested();
        return cancelled ? Status::failure(printCancelled) : Status();
    });
    reader.close();
    progress.hide();
    if (!cancelled) {
        const Status handed = endDocument(sent);
        // A PDF printer writes a file without a word: where it went is told.
        if (const QString pdf = ui::printer().outputFile(); handed && !pdf.isEmpty())
            ui::messageBox(QStringLiteral("The list was written to the PDF file \"%1\".").arg(pdf));
        return handed;
    }
    // The document is dropped rather than handed to the printer half done.
    if (ui::printer().abort())
        return Status::failure(std::string(printCancelled) + " Nothing was printed.");
    return Status::failure(std::string(printCancelled) +
                           " The printer had taken some pages already; they may still be printed.");
}

Status IO::PrintPreview(int pages, const QString& title)
{
    SpoolReader reader;
    Status s = reader.open();
    if (s) {
        // Asked for again whenever the preview's page setup changes, and once
        // more when the user prints from it; the first failure is told.
        ui::printPreview(title, [&] {
            const Status drawn = endDocument(sendPages(reader, 1, pages));
            if (s && !drawn)
                s = drawn;
        });
    }
    reader.close();
    spool.discard();
    return s;
}

} // namespace zov
