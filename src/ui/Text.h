// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Stored text is Windows-1252; the windows work in QString. These are the
// only crossings between the two.
namespace ui {

QString fromStored(std::string_view bytes);
// Characters Windows-1252 cannot hold become '?'.
std::string toStored(const QString& text);
// The characters of a text that Windows-1252 cannot hold, each once, in the
// order they first appear; empty when the whole text can be stored.
QString unstorable(const QString& text);

// Paths are the file system's bytes.
QString fromPath(const std::string& path);
std::string toPath(const QString& path);

// A message from the core (UTF-8) for a message box.
QString fromMessage(const std::string& message);

} // namespace ui
