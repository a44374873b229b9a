// SPDX-License-Identifier: GPL-3.0-or-later
// Open Collection is a member of the shared dialogs' IO but lives here: it
// chooses the manager window of the kind it opens, which only app knows.
#include "app/Forms.h"
#include "app/frmBegin2.h"
#include "browse/RecentCollections.h"
#include "collection/CollectionFile.h"
#include "kinds/SharedState.h"
#include "print/IO.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QWidget>

namespace zov {

namespace {

// The manager window of the file's kind, on that file.
void open(QWidget* caller, const QString& name)
{
    const KindInfo* kind = kindForPath(ui::toPath(name));
    if (!kind || !Forms::get().manager(kind->kind)) {
        if (caller)
            caller->show();
        return;
    }
    SharedState& s = shared();
    s.currentPath = ui::toPath(name);
    s.newCollection = false;
    Forms::get().launcher().hide();
    if (kind->subKind >= 0)
        s.subKind = kind->subKind;
    if (!Forms::get().showManager(kind->kind)) {
        if (caller)
            caller->show();
        else
            Forms::get().launcher().show();
    }
}

} // namespace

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
        open(caller, name);
        return;
    }
}

void IO::openNamed(QWidget* caller, const QString& path)
{
    if (!collection::exists(ui::toPath(path))) {
        ui::messageBox(QStringLiteral("\"%1\" no longer exists; it is taken off the recent collections.").arg(path));
        recent::forget(path);
        if (caller)
            caller->show();
        else
            Forms::get().launcher().show();
        return;
    }
    open(caller, path);
}

} // namespace zov
