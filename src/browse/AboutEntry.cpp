// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/AboutEntry.h"

#include "browse/AboutText.h"
#include "browse/Session.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QAction>

namespace zov {

void attachAbout(QAction* entry, const QString& caption)
{
    QObject::connect(entry, &QAction::triggered, entry, [caption] {
        QString text = ui::fromStored(aboutText(session().versionStamp));
        // A Unicode collection says so; the old platform's files need no word.
        if (session().encoding == TextEncoding::Utf8)
            text += QStringLiteral("\r\nText of this collection: ") +
                    ui::fromMessage(std::string(encodingName(TextEncoding::Utf8)));
        ui::messageBox(text, caption);
    });
}

} // namespace zov
