// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Text.h"

#include "collection/Cp1252.h"

#include <QFile>

namespace ui {

// Stored text goes through UTF-8 on its way to or from QString, while paths go through QFile's own
// name encoding, so the two kinds of bytes are not interchangeable.
QString fromStored(std::string_view bytes)
{
    return QString::fromStdString(zov::cp1252::toUtf8(bytes));
}

std::string toStored(const QString& text)
{
    return zov::cp1252::fromUtf8(text.toStdString());
}

QString unstorable(const QString& text)
{
    QString found;
    // Walks code points, not UTF-16 units, so a character that takes a surrogate pair is tested
    // and reported whole.
    for (const char32_t cp : text.toUcs4()) {
        const QString character = QString::fromUcs4(&cp, 1);
        if (!zov::cp1252::holds(cp) && !found.contains(character))
            found += character;
    }
    return found;
}

QString fromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string toPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromMessage(const std::string& message)
{
    return QString::fromStdString(message);
}

} // namespace ui
