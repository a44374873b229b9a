#include "app/frmBegin2.h"

#include "app/Forms.h"
#include "app/IO.h"
#include "app/Icons.h"
#include "app/SharedState.h"
#include "app/Startup.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace zov {

frmBegin2::frmBegin2()
{
    setObjectName(QStringLiteral("frmBegin2"));
    setWindowTitle(ui::fromStored(startupTitle(shared().versionStamp)));
    setWindowIcon(icons::application());
    // A fixed single border: no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    AboutBegin = HelpMenu->addAction(QStringLiteral("&About"));
    AboutBegin->setObjectName(QStringLiteral("AboutBegin"));
    connect(AboutBegin, &QAction::triggered, this, &frmBegin2::AboutBegin_Click);
    ContentBegin = HelpMenu->addAction(QStringLiteral("&Contents"));
    ContentBegin->setObjectName(QStringLiteral("ContentBegin"));
    ContentBegin->setEnabled(false);

    tbrBegin = new QToolBar(QStringLiteral("Collections"), this);
    tbrBegin->setObjectName(QStringLiteral("tbrBegin"));
    tbrBegin->setMovable(false);
    tbrBegin->setFloatable(false);
    tbrBegin->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrBegin->setIconSize(QSize(32, 32));
    tbrBegin->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tbrBegin);
    addButton(QStringLiteral("N"), QStringLiteral("New Collection"), QStringLiteral("Create New Collection"),
              QStringLiteral("Create A New Collection"), icons::newCollection());
    addButton(QStringLiteral("O"), QStringLiteral("Open Collection"), QStringLiteral("Open Existing Collection"),
              QStringLiteral("Open an Existing Collection"), icons::openCollection());
    addButton(QStringLiteral("X"), QStringLiteral("Exit Program"), QStringLiteral("Exit Program"),
              QStringLiteral("Exit the ZOV"), icons::exitProgram());

    auto* body = new QWidget(this);
    body->setFixedHeight(0);
    setCentralWidget(body);
    adjustSize();
    setFixedSize(std::max(sizeHint().width(), 330), sizeHint().height());
}

QAction* frmBegin2::addButton(const QString& key, const QString& caption, const QString& shortText,
                              const QString& longText, const QIcon& icon)
{
    QAction* action = tbrBegin->addAction(icon, caption);
    action->setObjectName(QStringLiteral("tbrBegin_") + key);
    action->setData(key);
    action->setToolTip(shortText);
    action->setStatusTip(longText);
    connect(action, &QAction::triggered, this, [this, key] { tbrBegin_ButtonClick(key); });
    if (auto* button = qobject_cast<QToolButton*>(tbrBegin->widgetForAction(action))) {
        button->setObjectName(QStringLiteral("tbrBegin_button_") + key);
        button->setAccessibleName(caption);
        button->setAccessibleDescription(longText);
    }
    return action;
}

void frmBegin2::tbrBegin_ButtonClick(const QString& key)
{
    if (key == QLatin1String("N")) {
        hide();
        Forms::get().showNewCollection(true);
    } else if (key == QLatin1String("O")) {
        IO::get().FileOpen();
    } else if (key == QLatin1String("X")) {
        ui::beep();
        endProgram();
    }
}

void frmBegin2::AboutBegin_Click()
{
    ui::messageBox(ui::fromStored(aboutText(shared().versionStamp)), QStringLiteral("About ZOV"),
                   ui::Buttons::OkCancel);
}

void frmBegin2::closeEvent(QCloseEvent* event)
{
    event->accept();
    ui::beep();
    endProgram();
}

} // namespace zov
