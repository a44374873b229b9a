// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ConvertEntry.h"

#include "browse/CollectionEncoding.h"
#include "browse/Hooks.h"
#include "browse/ManagerLink.h"
#include "browse/Screen.h"
#include "browse/Session.h"
#include "browse/UndoCause.h"
#include "sort/Conversion.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>

namespace zov {

// Ties a menu action to converting the collection in use to UTF-8. An encoding listener keeps the
// action greyed out while the session's text is already UTF-8. The triggered handler checks again,
// asks the user, fills a job from the session, runs it and reopens the file. The handler keeps a
// reference to `kind` and a view of `kindName`, so both must outlive the window's connection.
void attachConvert(const ManagerLink& link, QAction* entry, const TableKind& kind, std::int16_t kindRevision,
                   std::string_view kindName)
{
    const QPointer<QAction> watched = entry;
    // The guarded pointer lets a call that comes after the action is gone do nothing.
    const int listener = onEncodingChange([watched](TextEncoding encoding) {
        if (watched)
            watched->setEnabled(encoding != TextEncoding::Utf8);
    });
    QObject::connect(entry, &QObject::destroyed, [listener] { dropEncodingListener(listener); });
    entry->setEnabled(session().encoding != TextEncoding::Utf8);
    // With the window as context, Qt drops this connection when the window is destroyed.
    QObject::connect(entry, &QAction::triggered, link.window, [link, &kind, kindRevision, kindName] {
        Session& s = session();
        if (s.encoding == TextEncoding::Utf8 || !link.ready())
            return;
        const QString title = QStringLiteral("Convert to Unicode");
        const QString name = QFileInfo(ui::fromPath(s.currentPath)).fileName();
        if (ui::messageBox(QStringLiteral("Convert \"%1\" to Unicode text (UTF-8), so that it can hold the "
                                          "characters of any language? Older programs show only the plain letters "
                                          "of a Unicode collection.")
                               .arg(name),
                           title, ui::Buttons::YesNo, ui::DefaultButton::Second) != ui::Answer::Yes)
            return;
        ConversionJob job;
        job.path = s.currentPath;
        job.kind = &kind;
        job.kindName = kindName;
        job.kindRevision = kindRevision;
        job.to = TextEncoding::Utf8;
        job.stamp = s.versionStamp;
        ConversionOutcome outcome;
        Status st;
        {
            // The cause lives only for this block, so it covers the conversion and has ended
            // before any message box opens.
            const undo::Cause cause("after a conversion");
            st = convertCollection(job, outcome);
        }
        if (!st) {
            screen::fail(st);
            return;
        }
        // Text that does not fit the target encoding is reported apart from a failed status; the
        // window then stays as it is.
        if (!outcome.unfit.empty()) {
            ui::messageBox(ui::fromMessage(unfitMessage(s.currentPath, outcome.unfit, job.to)), title);
            return;
        }
        ui::messageBox(QStringLiteral("\"%1\" now holds Unicode text.").arg(name), title);
        // Opened afresh, as any collection is: its header, its encoding, its first item.
        link.window->hide();
        hooks::openRecent(link.window, ui::fromPath(job.path));
    });
}

} // namespace zov
