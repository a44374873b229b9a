// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <span>

class QLineEdit;
class QPushButton;
class QWidget;

namespace zov::screen {

// The frame of an item list editor (the titles or notes of the item on a
// manager window): a numbered box per entry, and Previous, Exit Window and
// Next below. Each editor keeps its names, captions and handlers.
struct EditorFrame
{
    const char* name;                    // the window's object name
    const char* title;                   // its caption
    const char* boxName;                 // "txtMovieTitle": the boxes are "txtMovieTitle(0)"...
    const char* labelName;               // likewise their labels
    const char* word;                    // "Movie": the labels read "Movie &1:" to "Movie 1&0:"
    std::function<int(int entry)> width; // the stored width of each entry
    const char* previousName;
    const char* nextName;
    const char* nextCaption;
    bool plainButtons = false; // the buttons in 8.25 points, not bold
};

struct EditorButtons
{
    QPushButton* previous;
    QPushButton* exit;
    QPushButton* next;
};

// Builds the frame into `window`, a box per element of `boxes`. Escape runs
// Exit Window; the window's size is fixed as laid out.
EditorButtons buildEditor(QWidget* window, const EditorFrame& frame, std::span<QLineEdit*> boxes);

} // namespace zov::screen
