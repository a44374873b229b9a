// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zov {

// Why a typed name cannot become a file name in the collection folder, or
// nothing when it can.
QString collectionNameProblem(const QString& name);

} // namespace zov
