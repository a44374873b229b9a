/*
 * Runs the shared Open and Save As dialogs and acts on the name chosen. FileOpen asks until the
 * file exists, finds its kind from the ending, fills the shared state and then has Forms load the
 * window. A cancel, an empty name or an unusable kind shows the caller again. FileSave answers
 * through its argument.
 */
#include "app/IO.h"

#include "app/Forms.h"
#include "app/SharedState.h"
#include "app/Startup.h"
#include "app/frmBegin2.h"
#include "collection/CollectionFile.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QWidget>

namespace zov {

// The question mark stands for the kind's letter; two patterns are needed because some endings
// close in KP.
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

void IO::FileOpen(QWidget* caller)
{
    auto giveBack = [caller] {
        if (caller)
            caller->show();
    };
    cdlMain.Filter = collectionFilter;
    cdlMain.DialogTitle = QStringLiteral("Open Collection");
    cdlMain.CancelError = true;
    for (;;) {
        try {
            cdlMain.ShowOpen();
        } catch (const ui::CancelError&) {
            giveBack();
            return;
        }
        const QString name = cdlMain.FileName;
        if (name.isEmpty()) {
            giveBack();
            return;
        }
        if (!collection::exists(ui::toPath(name))) {
            ui::messageBox(QStringLiteral("File not found?!"));
            continue;
        }
        const KindInfo* kind = kindForPath(ui::toPath(name));
        if (!kind || !Forms::get().manager(kind->kind)) {
            giveBack();
            return;
        }
        // Must be filled before showManager(), which reads the path and the flag from here.
        SharedState& s = shared();
        s.currentPath = ui::toPath(name);
        s.newCollection = false;
        Forms::get().launcher().hide();
        // A negative sub-kind leaves the earlier value standing.
        if (kind->subKind >= 0)
            s.subKind = kind->subKind;
        Forms::get().showManager(kind->kind);
        return;
    }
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
        // A name without a slash has no folder to test.
        if (!name.contains(QLatin1Char('/')))
            return;
        if (savePathUsable(ui::toPath(name)))
            return;
        ui::messageBox(QStringLiteral("Invalid Path!"));
    }
}

} // namespace zov
