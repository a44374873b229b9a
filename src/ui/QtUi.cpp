// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtUi.h"

#include "ui/CommonDialog.h"
#include "ui/Controls.h"
#include "ui/PreviewText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace ui {
namespace {

QWidget* dialogParent()
{
    QWidget* w = QApplication::activeWindow();
    return w && w->isVisible() ? w : nullptr;
}

// A list prints every page it is asked for, once. The print dialog leaves a
// number of copies and a choice of pages on the printer, and where the print
// system filters pages itself, among the job options it hands on; none of
// them is to be used.
void forgetPageChoice(QPrinter& device)
{
    device.setCopyCount(1);
    device.setPrintRange(QPrinter::AllPages);
    device.setPageRanges(QPageRanges());
    constexpr auto jobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00); // the print system's options
    QPrintEngine* engine = device.printEngine();
    if (!engine)
        return;
    const QStringList options = engine->property(jobOptions).toStringList();
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] != QLatin1String("page-ranges") && options[i] != QLatin1String("page-set"))
            kept << options[i] << options[i + 1];
    }
    if (kept.size() != options.size())
        engine->setProperty(jobOptions, kept);
}

// The print dialog enables its "Pages from" choice again as it shows,
// whatever its options say: as it shows, its range group goes.
class NoPageRange : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* range = watched->findChild<QWidget*>(QStringLiteral("gbPrintRange")))
                range->hide();
            if (auto* pages = watched->findChild<QWidget*>(QStringLiteral("printRange")))
                pages->setEnabled(false);
        }
        return QObject::eventFilter(watched, event);
    }
};

// The file dialog as every caller of the common dialog sees it.
void setUp(QFileDialog& dialog, const FileRequest& request, bool save)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Endings match without regard to case: *.MKX lists rock.mkx.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    const QStringList filters = CommonDialog::qtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::max(0, request.filterIndex - 1), filters.first()));
    }
    dialog.setDirectory(QDir::current());
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

} // namespace

// The preview's toolbar buttons take no focus and its commands have no keys
// of their own: these give them keys, known by Qt's own captions (under a
// translation of Qt they stay without).
void givePreviewKeys(QPrintPreviewDialog& dialog)
{
    // Ctrl with + or = (the + key's own, unshifted) or the keypad's +.
    const QList<QKeySequence> zoomIn = {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                        QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)};
    const QList<QKeySequence> zoomOut = {QKeySequence(Qt::CTRL | Qt::Key_Minus),
                                         QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)};
    const std::pair<const char*, QList<QKeySequence>> keys[] = {
        {"Print", {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {"Page setup", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}},
        {"Zoom in", zoomIn},
        {"Zoom out", zoomOut},
        {"Fit page", {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {"Next page", {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
        {"Previous page", {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}},
        {"First page", {QKeySequence(Qt::CTRL | Qt::Key_Home)}},
        {"Last page", {QKeySequence(Qt::CTRL | Qt::Key_End)}},
    };
    // The zoom and page boxes are read by what they hold.
    for (QToolBar* bar : dialog.findChildren<QToolBar*>()) {
        for (QComboBox* zoom : bar->findChildren<QComboBox*>()) {
            zoom->setAccessibleName(QStringLiteral("Zoom"));
            if (QLineEdit* typed = zoom->lineEdit())
                typed->setAccessibleName(QStringLiteral("Zoom"));
        }
        for (QLineEdit* page : bar->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(page->parentWidget()))
                page->setAccessibleName(QStringLiteral("Page"));
    }
    // The pages themselves are pictures: their name says where their text is.
    for (QGraphicsView* pages : dialog.findChildren<QGraphicsView*>()) {
        for (QWidget* w : {static_cast<QWidget*>(pages), pages->viewport()}) {
            w->setAccessibleName(QStringLiteral("Pages"));
            w->setAccessibleDescription(QStringLiteral("The text of the page shown is beside it (Alt+T)."));
        }
    }
    // A key clicks the command's button: zooming is bound to the buttons, not to their actions.
    for (QToolBar* bar : dialog.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(action));
            for (const auto& [caption, shortcuts] : keys) {
                if (!button || action->text() != QLatin1String(caption))
                    continue;
                for (const QKeySequence& key : shortcuts)
                    QObject::connect(new QShortcut(key, &dialog), &QShortcut::activated, button,
                                     &QAbstractButton::click);
                action->setToolTip(action->text() + QStringLiteral(" (") +
                                   shortcuts.first().toString(QKeySequence::NativeText) + QLatin1Char(')'));
            }
        }
    }
}

Answer QtUi::messageBox(const QString& text, const QString& title, Buttons buttons, DefaultButton def)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::NoButton, dialogParent());
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* first = nullptr;
    QAbstractButton* second = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        first = box.addButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        first = box.addButton(QMessageBox::Ok);
        second = box.addButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        first = box.addButton(QMessageBox::Yes);
        second = box.addButton(QMessageBox::No);
        box.setEscapeButton(second);
        break;
    case Buttons::YesNoCancel:
        first = box.addButton(QMessageBox::Yes);
        second = box.addButton(QMessageBox::No);
        box.setEscapeButton(box.addButton(QMessageBox::Cancel));
        break;
    }
    auto* chosenDefault = def == DefaultButton::Second && second ? second : first;
    box.setDefaultButton(qobject_cast<QPushButton*>(chosenDefault));
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return buttons == Buttons::YesNo                                         ? Answer::No
               : buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel ? Answer::Cancel
                                                                                 : Answer::Ok;
    }
}

std::optional<QString> QtUi::inputBox(const QString& prompt, const QString& title, const QString& proposed)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, proposed, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> QtUi::fileDialog(const FileRequest& request, bool save)
{
    QFileDialog dialog(dialogParent(), request.title);
    setUp(dialog, request, save);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<FolderAnswer> QtUi::openFolder(const FileRequest& request, bool subFolders)
{
    QFileDialog dialog(dialogParent(), request.title);
    setUp(dialog, request, false);
    // Below the dialog's own rows: the tick, and the button that takes the
    // folder shown when there is no file in it to pick.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    auto* withSubFolders = checkBox(&dialog, QStringLiteral("chkSubFolders"), QStringLiteral("Include &sub-folders"));
    withSubFolders->setChecked(subFolders);
    auto* useFolder = button(&dialog, QStringLiteral("cmdUseFolder"), QStringLiteral("&Use This Folder"));
    useFolder->setAutoDefault(false);
    padCaption(useFolder);
    QString folderTaken;
    QObject::connect(useFolder, &QPushButton::clicked, &dialog, [&dialog, &folderTaken] {
        folderTaken = dialog.directory().absolutePath();
        dialog.QDialog::accept(); // the file dialog's own accept wants a file
    });
    if (grid) {
        const int row = grid->rowCount();
        grid->addWidget(withSubFolders, row, 0, 1, grid->columnCount() - 1);
        grid->addWidget(useFolder, row, grid->columnCount() - 1);
    } else {
        dialog.layout()->addWidget(withSubFolders);
        dialog.layout()->addWidget(useFolder);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    FolderAnswer answer;
    if (!folderTaken.isEmpty())
        answer.path = folderTaken;
    else if (!dialog.selectedFiles().isEmpty())
        answer.path = dialog.selectedFiles().constFirst();
    else
        return std::nullopt;
    answer.filterIndex =
        static_cast<int>(std::max<qsizetype>(0, dialog.nameFilters().indexOf(dialog.selectedNameFilter()))) + 1;
    answer.subFolders = withSubFolders->isChecked();
    return answer;
}

namespace {

// Whether the desktop names a program for the file's type or one of the
// types it derives from. The desktop's opener is started either way and
// fails later, out of sight, so the window asks first. Where there is no
// way to ask, the opener is left to try.
bool desktopHasProgramFor(const QString& path)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QStringList types{type.name()};
    types += type.allAncestors();
    for (const QString& name : types) {
        QProcess ask;
        ask.start(query, {QStringLiteral("query"), QStringLiteral("default"), name});
        if (!ask.waitForFinished(3000))
            return true;
        if (ask.exitCode() == 0 && !ask.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool QtUi::openWithDesktop(const QString& path)
{
    if (!desktopHasProgramFor(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::optional<QString> QtUi::openFile(const FileRequest& request)
{
    return fileDialog(request, false);
}

std::optional<QString> QtUi::saveFile(const FileRequest& request)
{
    return fileDialog(request, true);
}

std::optional<int> QtUi::printDialog(const QString& title, int flags)
{
    QPrintDialog dialog(&printer_.device(), dialogParent());
    dialog.setWindowTitle(title);
    // The pages to print are asked for right after the dialog, so the dialog
    // offers no range of its own that nothing would use.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.installEventFilter(new NoPageRange(&dialog));
    // The list can also be written to a plain text file instead of printed.
    auto* listTab = new QWidget;
    // Alt+L brings the tab up, Alt+T then ticks its box: a box on a tab not
    // shown takes no access key.
    listTab->setWindowTitle(QStringLiteral("&List File"));
    auto* layout = new QVBoxLayout(listTab);
    auto* toFile = new QCheckBox(QStringLiteral("Print to file (a plain &text list)"), listTab);
    toFile->setObjectName(QStringLiteral("chkPrintToFile"));
    toFile->setChecked(flags & CommonDialog::PrintToFileFlag);
    layout->addWidget(toFile);
    layout->addStretch();
    dialog.setOptionTabs({listTab});
    // Added last, the tab's box would come after the button box in the Tab
    // order, where Tab never reaches it: Tab into the button box lands on its
    // default button and goes on from there. It is put before the button box.
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
        QWidget* before = nullptr;
        for (QWidget* w = dialog.nextInFocusChain(); w != &dialog && w != box; w = w->nextInFocusChain())
            if (w != toFile && w->focusPolicy() != Qt::NoFocus)
                before = w;
        if (before)
            QWidget::setTabOrder(before, toFile);
    }
    if (auto* tabs = dialog.findChild<QTabWidget*>())
        tabs->setAccessibleName(QStringLiteral("Print options"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    forgetPageChoice(printer_.device());
    int result = flags & ~CommonDialog::PrintToFileFlag;
    if (toFile->isChecked())
        result |= CommonDialog::PrintToFileFlag;
    return result;
}

bool QtUi::printSetupDialog(const QString& title)
{
    QPageSetupDialog dialog(&printer_.device(), dialogParent());
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Printer Setup") : title);
    return dialog.exec() == QDialog::Accepted;
}

void QtUi::printPreview(const QString& title, const std::function<void()>& paint)
{
    // The preview draws on the printer itself, through a preview engine that
    // it puts in place while it asks for the pages; printing from the preview
    // asks for them once more, on the printer as chosen in its print dialog.
    QPrintPreviewDialog dialog(&printer_.device(), dialogParent());
    dialog.setObjectName(QStringLiteral("frmPrintPreview"));
    dialog.setWindowTitle(title);
    givePreviewKeys(dialog);
    new PreviewText(dialog, [this] { return printer_.pageTexts(); });
    // Large enough for a page to be read at once, with its text beside it.
    if (const QScreen* screen = dialog.screen()) {
        const QRect room = screen->availableGeometry();
        dialog.resize(std::min(room.width(), std::max(room.height() * 5 / 4, 1000)), room.height() * 9 / 10);
    }
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter*) { paint(); });
    dialog.exec();
}

void QtUi::beep()
{
    QApplication::beep();
}

QDate QtUi::today()
{
    return QDate::currentDate();
}

QString QtUi::commandLine()
{
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

QString QtUi::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace ui
