// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

class QCheckBox;
class QPushButton;
class QWidget;

// The frame every sort options window has: its caption, a check box per key
// (the first one ticked), and Begin Sort and Exit below. Each window keeps
// its names, captions and handlers.
namespace zov::sortrun {

struct WindowFrame
{
    const char* name;  // the window's object name
    const char* title; // its caption
    std::span<const std::string_view> captions;
    const char* boxName; // "chkSort": the boxes are "chkSort(0)", "chkSort(1)"...
    // Two columns (0 and 2 on the left, 1 and 3 on the right), or one row.
    bool oneRow = false;
    const char* beginName;
    const char* beginCaption;
    const char* exitName;
    const char* exitCaption;
};

struct WindowButtons
{
    QPushButton* begin;
    QPushButton* exit;
};

// Builds the frame into `window`; `boxes` gets a box per caption. Return
// runs Begin Sort and Escape Exit; the window's size is fixed as laid out.
WindowButtons buildWindow(QWidget* window, const WindowFrame& frame, std::span<QCheckBox*> boxes);

} // namespace zov::sortrun
