// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"

#include <QString>
#include <string>
#include <string_view>

// Stored text is Windows-1252 or UTF-8, as the collection in use says; the
// windows work in QString. These are the only crossings between the two.
namespace ui {

// The encoding of the collection the windows show, which the crossings
// without an encoding of their own follow. Set wherever a collection is
// opened or made, beside the session's header.
void useStoredEncoding(zov::TextEncoding encoding);
zov::TextEncoding storedEncoding();

QString fromStored(std::string_view bytes);
QString fromStored(std::string_view bytes, zov::TextEncoding encoding);
// Characters the encoding cannot hold become '?'.
std::string toStored(const QString& text);
std::string toStored(const QString& text, zov::TextEncoding encoding);
// The characters of a text that the encoding cannot hold, each once, in the
// order they first appear; empty when the whole text can be stored.
QString unstorable(const QString& text);
QString unstorable(const QString& text, zov::TextEncoding encoding);

// Paths are the file system's bytes.
QString fromPath(const std::string& path);
std::string toPath(const QString& path);

// A message from the core (UTF-8) for a message box.
QString fromMessage(const std::string& message);

} // namespace ui
