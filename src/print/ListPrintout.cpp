// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ListPrintout.h"

#include "browse/Session.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "ui/Text.h"
#include "ui/Ui.h"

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

} // namespace

bool printList(const ListKind& kind, QWidget* manager, int windowCount)
{
    IO& io = IO::get();
    const Session& s = session();
    int mode = PrintToPrinter;
    io.OpenPrinter(mode); // after a cancel the pages are generated all the same

    PrintLines lines;
    int count = 0;
    Status status = io.PrintData(lines, count, PrintReset);
    for (std::string& line : lines)
        line.clear();

    if (manager)
        manager->hide();
    frmRecDisp& progress = progressWindow();
    progress.setCaption(QStringLiteral("Printing Status"));
    progress.writeLine(QStringLiteral("Starting Print Routine..."));
    progress.show();
    auto giveBack = [&] {
        progress.hide();
        if (manager)
            manager->show();
    };
    auto fail = [&](const Status& failure, const std::string& what) {
        io.spool.discard();
        ui::messageBox(ui::fromMessage(failure.message() + what));
        giveBack();
    };

    lines[0] = pageHeaderText(kind, s.versionStamp);
    lines.charactersPerLine = paperCharacters();
    if (status) {
        status = spoolItems(s.currentPath, kind, windowCount, lines,
                            [&io, mode](PrintLines& l, int n) { return io.PrintData(l, n, mode); });
    }
    int pages = 0;
    if (status)
        status = io.PrintData(lines, pages, PrintQueryPages);
    if (!status) {
        fail(status, notDone(mode));
        return false;
    }
    if (pages <= 0) {
        ui::messageBox(
            QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!"));
        giveBack();
        return false;
    }
    status = io.PrintOut(mode, pages, listTitle(kind, s.versionStamp));
    if (!status) {
        fail(status, mode == PrintToFile ? " The list file was not written." : "");
        return true;
    }
    giveBack();
    return true;
}

} // namespace zov
