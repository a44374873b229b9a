#pragma once

#include "ui/CommonDialog.h"

#include <QString>

class QWidget;

namespace zov {

// The hidden shared form: it owns the one common dialog that the windows
// share, and the Open Collection and Save As commands.
class IO
{
public:
    static IO& get();

    ui::CommonDialog cdlMain;

    // Open Collection. A manager window that hid itself before calling this
    // passes itself as `caller`: it is shown again as it was when nothing is
    // opened.
    void FileOpen(QWidget* caller = nullptr);
    // Save As for export files; an empty name when the user cancels.
    void FileSave(QString& name);

    static const QString collectionFilter;
};

} // namespace zov
