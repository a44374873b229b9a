// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportCommand.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "import/frmImport.h"
#include "print/frmRecDisp.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QFileInfo>
#include <QLocale>
#include <new>

namespace zov::imports {

void startImport(const WindowImport& given)
{
    const Session& s = session();
    // Dates and numbers of the file are read as the windows read what is
    // typed: in the system's short date pattern and with its decimal point.
    WindowImport request = given;
    const QLocale locale = QLocale::system();
    request.style.datePattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
    request.style.timePattern = locale.timeFormat(QLocale::ShortFormat).toStdString();
    request.style.currentYear = ui::today().year();
    request.style.decimalPoint = QString(locale.decimalPoint()).toStdString();
    request.style.minusSign = QString(locale.negativeSign()).toStdString();
    ui::FileRequest dialog;
    dialog.title = QStringLiteral("Import");
    dialog.filter =
        QStringLiteral("Importable Files (*.csv;*.txt;*.json;*.jsonl;*.tc;*.xml)|*.csv;*.txt;*.json;*.jsonl;"
                       "*.tc;*.xml|All Files (*.*)|*.*");
    const std::optional<QString> chosen = ui::backend().openFile(dialog);
    if (!chosen || chosen->isEmpty())
        return;
    const std::string path = ui::toPath(*chosen);
    // A large file takes a moment to read: the progress window says so.
    const bool large = QFileInfo(*chosen).size() > (std::int64_t{1} << 20);
    if (large) {
        frmRecDisp& progress = progressWindow();
        progress.setCaption(QStringLiteral("Importing"));
        progress.writeLine(QStringLiteral("Reading %1...").arg(QFileInfo(*chosen).fileName()));
        progress.showNow();
    }
    Source source;
    Existing existing;
    Status st;
    Header header;
    // Reading is bounded, yet the system may have less to give: the window
    // says so rather than ending.
    try {
        st = readSource(path, std::nullopt, source);
        if (st)
            st = suits(*request.kind, source);
        if (st)
            st = collection::readHeader(s.currentPath, request.kind->recordLength, header);
        if (st)
            st = readExisting(s.currentPath, *request.kind, header.count, existing);
    } catch (const std::bad_alloc&) {
        source = Source{};
        st = Status::failure(path + ": there is not enough memory to import it.");
    }
    if (large)
        progressWindow().hide();
    if (!st) {
        ui::messageBox(ui::fromMessage(st.message() + " Nothing was imported."));
        return;
    }
    // The rows are stored as the collection stores its text, which its header tells.
    request.style.encoding = encodingOf(request.kind->revision, header.revision);
    frmImport& window = importWindow();
    if (request.manager)
        request.manager->hide();
    window.showFor(request, std::move(source), std::move(existing));
}

} // namespace zov::imports
