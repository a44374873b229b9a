// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/CollectionEncoding.h"

#include "browse/Session.h"
#include "ui/Text.h"

#include <QSettings>
#include <map>
#include <utility>

namespace zov {
namespace {

const QString unicodeKey = QStringLiteral("newCollection/unicode");

std::map<int, std::function<void(TextEncoding)>>& listeners()
{
    // Built on first call, so it is ready whenever a listener registers.
    static std::map<int, std::function<void(TextEncoding)>> all;
    return all;
}

} // namespace

void useEncoding(TextEncoding encoding)
{
    // Session and window text switch first, so a listener that reads the session already finds the
    // new encoding.
    session().encoding = encoding;
    ui::useStoredEncoding(encoding);
    // Runs even when the encoding is unchanged, in order of id. A listener must not drop itself
    // here: the erase would invalidate the loop's iterator.
    for (const auto& [id, told] : listeners())
        told(encoding);
}

int onEncodingChange(std::function<void(TextEncoding)> listener)
{
    static int last = 0;
    // Ids start at 1 and are not reused after a drop.
    listeners().emplace(++last, std::move(listener));
    return last;
}

void dropEncodingListener(int id)
{
    // An unknown id is ignored.
    listeners().erase(id);
}

void useEncodingOf(const Header& header, std::int16_t kindRevision)
{
    useEncoding(encodingOf(kindRevision, header.revision));
}

std::int16_t revisionToWrite(std::int16_t kindRevision)
{
    return revisionFor(kindRevision, session().encoding);
}

TextEncoding newCollectionEncoding()
{
    const QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zovaria"), QStringLiteral("Zovaria"));
    return s.value(unicodeKey, false).toBool() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

void rememberNewCollectionEncoding(TextEncoding encoding)
{
    // Must open the same settings as newCollectionEncoding, or the choice is not found again.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zovaria"), QStringLiteral("Zovaria"));
    s.setValue(unicodeKey, encoding == TextEncoding::Utf8);
}

} // namespace zov
