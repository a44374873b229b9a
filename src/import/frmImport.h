// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportCommand.h"
#include "import/ImportPlan.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zov {

// The import window: the columns of the file and the field each goes to,
// the first rows as they will be stored, the rows left out and why, the
// values that did not fit and the repeats of items held already. Import
// appends every item in one batch; Cancel writes nothing.
class frmImport : public QWidget
{
    Q_OBJECT
public:
    frmImport();

    // Shows the window for a source read for the manager of `request`.
    void showFor(const imports::WindowImport& request, imports::Source source, imports::Existing existing);

    void cmdImport_Click();
    void cmdCancel_Click();

    // The first rows shown in the preview.
    static constexpr int previewRows = 20;

    QLabel* lblFile = nullptr;
    QLabel* lblColumns = nullptr;
    std::vector<QLabel*> lblColumn;
    std::vector<QComboBox*> cmbField; // one per column of the file
    QTableWidget* tblPreview = nullptr;
    QListWidget* lstLeftOut = nullptr;
    QCheckBox* chkCut = nullptr;
    QCheckBox* chkRepeats = nullptr;
    QLabel* lblSummary = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;

    const imports::Plan& plan() const { return plan_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildColumns();
    // The plan again for the mapping the drop-downs show, and what shows it.
    void replan();
    void showPlan();
    void backToManager();

    imports::WindowImport request_;
    imports::Source source_;
    imports::Existing existing_;
    imports::Mapping mapping_;
    std::vector<imports::Target> targets_;
    imports::Plan plan_;
    QWidget* columns_ = nullptr;
};

// The one import window, made on first use.
frmImport& importWindow();
// Destroys it (tests start each case afresh).
void resetImportWindow();

} // namespace zov
