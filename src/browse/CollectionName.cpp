// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/CollectionName.h"

namespace zov {

// Returns the message for the first rule the name breaks, or an empty string when it breaks none,
// as an empty name does.
QString collectionNameProblem(const QString& name)
{
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("The collection name must not contain \"/\".");
    if (name.contains(QChar(0)))
        return QStringLiteral("The collection name must not contain a NUL character.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("\"%1\" cannot be used as a collection name.").arg(name);
    return {};
}

} // namespace zov
