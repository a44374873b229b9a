// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Text.h"

#include <QFile>
#include <atomic>

namespace ui {

namespace {

// Converts between QString and stored bytes by way of UTF-8, and between QString and paths by Qt's
// file name encoding. The overloads without an encoding read this process-wide value at each call,
// so a change affects later conversions only; it is atomic so that threads can share it.
std::atomic<zov::TextEncoding> inUse{zov::TextEncoding::Windows1252};

} // namespace

void useStoredEncoding(zov::TextEncoding encoding)
{
    inUse = encoding;
}

zov::TextEncoding storedEncoding()
{
    return inUse;
}

QString fromStored(std::string_view bytes)
{
    return fromStored(bytes, storedEncoding());
}

QString fromStored(std::string_view bytes, zov::TextEncoding encoding)
{
    return QString::fromStdString(zov::stored::toUtf8(bytes, encoding));
}

std::string toStored(const QString& text)
{
    return toStored(text, storedEncoding());
}

std::string toStored(const QString& text, zov::TextEncoding encoding)
{
    return zov::stored::fromUtf8(text.toStdString(), encoding);
}

QString unstorable(const QString& text)
{
    return unstorable(text, storedEncoding());
}

QString unstorable(const QString& text, zov::TextEncoding encoding)
{
    QString found;
    // Going by code points judges a surrogate pair as one character. "żaż" in Windows-1252 gives
    // "ż" once.
    for (const char32_t cp : text.toUcs4()) {
        const QString character = QString::fromUcs4(&cp, 1);
        if (!zov::stored::holds(cp, encoding) && !found.contains(character))
            found += character;
    }
    return found;
}

QString fromPath(const std::string& path)
{
    // Independent of the collection's encoding.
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
