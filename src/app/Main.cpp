#include "app/Main.h"

#include "app/Forms.h"
#include "app/Icons.h"
#include "app/SharedState.h"
#include "app/Startup.h"
#include "app/Version.h"
#include "app/frmBegin2.h"
#include "ui/QtUi.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QApplication>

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
            s.currentPath = choice.path;
            s.newCollection = false;
            Forms::get().showManager(choice.kind->kind);
            return;
        }
    }
    s.collectionFolder = ui::toPath(ui::workingDirectory());
    Forms::get().launcher().show();
}

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zovaria"));
    QApplication::setWindowIcon(icons::application());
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
