// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ListPrintout.h"

#include "browse/Session.h"
#include "print/IO.h"
#include "print/PrintOutput.h"
#include "print/frmRecDisp.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zov {
namespace {

// What a failure before the output stage leaves undone.
std::string notDone(int mode)
{
    if (mode == PrintToFile)
        return " The list file was not written.";
    if (mode == PrintCancelled)
        return {};
    return " Nothing was printed.";
}

// How many characters a line of the printer's paper holds in the list's font,
// as the spool lays the list out (a list file too takes the printer's page).
int paperCharacters()
{
    ui::Printer& printer = ui::printer();
    printer.setScaleModePoints();
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(10);
    const double character = printer.textWidth(QStringLiteral("M"));
    const double characters = character > 0 ? std::floor(printer.printableWidth() / character + 1e-6) : 0;
    if (!(characters >= 1))
        return letterCharactersPerLine;
    return static_cast<int>(std::min(characters, 32767.0));
}

// One run of the list printout, from the spool's reset to the hand-back of
// the manager window. The progress window offers Cancel throughout.
class ListRun
{
public:
    ListRun(QWidget* manager) : manager_(manager), progress_(progressWindow()) { progress_.offerCancel(); }
    ~ListRun() { progress_.withdrawCancel(); }
    ListRun(const ListRun&) = delete;
    ListRun& operator=(const ListRun&) = delete;

    // Spools every item of the collection for `mode` with the manager hidden
    // and the progress window up; the number of pages in `pages`. False once
    // a failure (followed by `undone`), a cancel (told as `cancelled`) or a
    // collection without items has been told, and the manager given back.
    bool spool(const ListKind& kind, int windowCount, int mode, const std::string& cancelled, const std::string& undone,
               int& pages)
    {
        IO& io = IO::get();
        const Session& s = session();
        PrintLines lines;
        int count = 0;
        Status status = io.PrintData(lines, count, PrintReset);
        for (std::string& line : lines)
            line.clear();

        if (manager_)
            manager_->hide();
        progress_.setCaption(QStringLiteral("Printing Status"));
        progress_.writeLine(QStringLiteral("Starting Print Routine..."));
        progress_.show();

        lines[0] = pageHeaderText(kind, s.versionStamp);
        lines.charactersPerLine = paperCharacters();
        lines.encoding = s.encoding;
        if (status) {
            status = spoolItems(s.currentPath, kind, windowCount, lines, [&](PrintLines& l, int n) {
                if (progress_.cancelRequested())
                    return Status::failure(cancelled);
                return io.PrintData(l, n, mode);
            });
        }
        if (status)
            status = io.PrintData(lines, pages, PrintQueryPages);
        if (!status) {
            fail(status, undone);
            return false;
        }
        if (pages <= 0) {
            ui::messageBox(
                QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
            giveBack();
            return false;
        }
        return true;
    }

    void fail(const Status& failure, const std::string& undone)
    {
        IO::get().spool.discard();
        ui::messageBox(ui::fromMessage(failure.message() + undone));
        giveBack();
    }

    void giveBack()
    {
        progress_.hide();
        if (manager_)
            manager_->show();
    }

private:
    QWidget* manager_;
    frmRecDisp& progress_;
};

} // namespace

bool printList(const ListKind& kind, QWidget* manager, int windowCount)
{
    IO& io = IO::get();
    int mode = PrintToPrinter;
    io.OpenPrinter(mode); // after a cancel the pages are generated all the same
    ListRun run(manager);
    int pages = 0;
    if (!run.spool(kind, windowCount, mode, printCancelled, notDone(mode), pages))
        return false;
    const Status status = io.PrintOut(mode, pages, listTitle(kind, session().versionStamp));
    if (!status) {
        run.fail(status, mode == PrintToFile ? " The list file was not written." : "");
        return true;
    }
    run.giveBack();
    if (mode == PrintToFile)
        ui::messageBox(QStringLiteral("The list was written to \"%1\".").arg(io.cdlMain.FileName));
    return true;
}

void previewList(const ListKind& kind, QWidget* manager, int windowCount)
{
    ListRun run(manager);
    int pages = 0;
    if (!run.spool(kind, windowCount, PrintToPrinter, "The print preview was cancelled.", {}, pages))
        return;
    // The manager is back under the preview, which is modal.
    run.giveBack();
    if (pages > previewPageLimit) {
        ui::messageBox(QStringLiteral("The list has %1 pages; the preview shows the first %2 of them, and prints only "
                                      "those. Print List prints every page.")
                           .arg(pages)
                           .arg(previewPageLimit));
    }
    const QString file = QFileInfo(ui::fromPath(session().currentPath)).fileName();
    const int shown = std::min(pages, previewPageLimit);
    if (const Status status = IO::get().PrintPreview(shown, QStringLiteral("Print Preview - ") + file); !status)
        ui::messageBox(ui::fromMessage(status.message()));
}

} // namespace zov
