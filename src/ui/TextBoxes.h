// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Text boxes that take only what their field can store, so that what the
// screen shows is what the file gets.
namespace ui {

// What a message calls a box: its label's caption, else its name.
QString boxCaption(const QWidget* box);

// A box for a stored text field of `width` bytes, counted in the encoding of
// the collection in use (a character each in Windows-1252, one to four in
// UTF-8): typing stops at the width, a character that would cross it is
// refused whole, a paste that would not fit is refused with a message, and
// the cursor goes to the end of the text when the box gets the focus from
// the keyboard.
void fieldBox(QLineEdit* box, int width);
// The same for the box of a list that can be typed into; a message names it
// as the list's label does.
void fieldBox(QComboBox* list, int width);

// A box for a whole number: an optional sign and digits only. A refused
// character beeps and shows `hint` beside the box; after one that follows a
// digit, so does what is typed on, rather than joining the digits around it.
void wholeNumberBox(QLineEdit* box, const QString& hint = {});
// A box for an amount of money: an optional sign, digits and at most four
// decimals after a ".", as Currency holds them; digits never close up over a
// refused character.
void currencyBox(QLineEdit* box);

} // namespace ui
