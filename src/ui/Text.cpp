#include "ui/Text.h"

#include "collection/Cp1252.h"

#include <QFile>

namespace ui {

QString fromStored(std::string_view bytes)
{
    return QString::fromStdString(zov::cp1252::toUtf8(bytes));
}

std::string toStored(const QString& text)
{
    return zov::cp1252::fromUtf8(text.toStdString());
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
