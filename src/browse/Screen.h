// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/Numbers.h"
#include "collection/Fields.h"
#include "collection/Status.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QMainWindow;
class QWidget;

// How every manager window moves texts between its boxes and its record
// buffer, asks for an item number and tells a failure.
namespace zov::screen {

// A stored text as a text box shows it: up to its first NUL, as the system's
// edit control shows it, so a field that was never written shows empty.
QString shown(std::string_view stored);
// The same without its trailing blanks.
QString shownTrimmed(std::string_view stored);
QString shown(ConstBytes record, const Field& field);
QString shownTrimmed(ConstBytes record, const Field& field);

// The record label of a manager window, as a QString.
QString recordLabel(int item, int count, LabelForm form);

// A box's text into a text field, cut or blank-padded to its width.
void store(Bytes record, const Field& field, const QLineEdit* box);
void store(Bytes record, const Field& field, const QString& text);

// Go To: asks "Record #" and answers the item number, from 1 to count;
// "Invalid input?!" for anything else. std::nullopt when nothing is to be
// done (also when the user cancels).
std::optional<int> askGoTo(int count);

// A file failure in a message box; always false, for `return fail(...)`.
bool fail(const Status& status);

// Item `item` of the collection in use into `record`, whose size is the
// kind's record length; a read that fails is told, and false.
bool readStored(int item, Bytes record);

// "Video Collection Manager (Tapes.VKX)": the start of a caption, the file
// name of the collection path, ")".
QString collectionCaption(const QString& start, const std::string& path);

// The frame of a manager window: no maximise box, and a grey screen widget
// of that name (a shade of the palette's window colour) as its centre.
QWidget* managerScreen(QMainWindow* window, const QString& screenName);
// That grey as the background of `body`, following the palette when it changes.
void greyScreen(QWidget* body);
// The window's size made fixed, as laid out.
void fixSize(QWidget* window);

// Moves a window that belongs to a manager window beside it, else below it,
// as far as the screen allows.
void placeBeside(QWidget* window, const QWidget* manager);

} // namespace zov::screen
