// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Main.h"

#include "app/Forms.h"
#include "app/Icons.h"
#include "app/Startup.h"
#include "app/Version.h"
#include "app/frmBegin2.h"
#include "browse/frmHelp.h"
#include "kinds/SharedState.h"
#include "ui/QtUi.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowRoles.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace zov {

void startUp()
{
    SharedState& s = shared();
    s.versionStamp = versionStamp(version::major, version::minor, version::revision);
    s.collectionFolder = ui::toPath(ui::programFolder());
    ui::messageBox(ui::fromStored(aboutText(s.versionStamp)), ui::fromStored(startupTitle(s.versionStamp)));

    const QString commandLine = ui::commandLine();
    if (!commandLine.isEmpty()) {
        const CommandLineChoice choice = commandLineChoice(ui::toPath(commandLine));
        if (choice.kind && Forms::get().manager(choice.kind->kind)) {
            s.collectionFolder = commandLineCollectionFolder(s.collectionFolder, folderWritable(s.collectionFolder),
                                                             choice.path, ui::toPath(ui::workingDirectory()));
            s.currentPath = choice.path;
            s.newCollection = false;
            // The file collections' window takes its sub-kind from the ending, as from the launcher.
            if (choice.kind->subKind >= 0)
                s.subKind = choice.kind->subKind;
            // A collection that cannot be created leaves the launcher to start from.
            if (!Forms::get().showManager(choice.kind->kind))
                Forms::get().launcher().show();
            return;
        }
    }
    s.collectionFolder = ui::toPath(ui::workingDirectory());
    Forms::get().launcher().show();
}

int Main(int argc, char** argv)
{
    // Answered before there is an application object, so that they need no
    // display and show no window.
    if (const auto reply = terminalReply(std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc))) {
        std::FILE* out = reply->status == 0 ? stdout : stderr;
        const bool written = std::fputs(reply->text.c_str(), out) >= 0 && std::fflush(out) == 0;
        return reply->status != 0 ? reply->status : written ? 0 : 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zovaria"));
    QApplication::setOrganizationName(QStringLiteral("Zovaria"));
    QApplication::setOrganizationDomain(QStringLiteral("zovaria.org"));
    // The window manager groups the windows under the menu entry of this name.
    QApplication::setDesktopFileName(QStringLiteral("org.zovaria.Zovaria"));
    QApplication::setWindowIcon(icons::application());
    frmHelp::installKey(&app);
    ui::installWindowRoles();
    // Windows hand over by hiding themselves; the program ends only when the
    // launcher is closed or told to.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::QtUi platform;
    ui::setBackend(&platform);
    startUp();
    const int rc = QApplication::exec();
    Forms::get().reset();
    ui::setBackend(nullptr);
    return rc;
}

} // namespace zov
