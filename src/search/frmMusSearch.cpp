/*
 * Builds the music search window and runs its search. Begin Search turns the widgets into one set
 * of criteria and scans the collection file named in the shared state for the first item that
 * agrees. A hit puts the item's number and record into the shared state, and only then is the
 * music window shown and updated. A failed or empty search gives a message and leaves both this
 * window and the shared state as they were. Two check boxes decide which of the loan inputs are
 * enabled.
 */
#include "search/frmMusSearch.h"

#include "app/Forms.h"
#include "app/SharedState.h"
#include "managers/music/MusicRecord.h"
#include "managers/music/frmMusic.h"
#include "print/frmRecDisp.h"
#include "search/SearchScan.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov {

frmMusSearch::frmMusSearch()
{
    setObjectName(QStringLiteral("frmMusSearch"));
    setWindowTitle(QStringLiteral("Music Search"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xD8, 0xD8, 0xD8));
    setPalette(grey);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    lblHeading = ui::label(this, QStringLiteral("lblHeading"), QStringLiteral("Input Data To Search With"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    outer->addWidget(lblHeading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(2, 16);
    outer->addLayout(grid);
    int row = 0;
    // Adds a label and its edit box to the current row. Column 0 takes grid columns 0 and 1,
    // column 1 takes 3 and 4, and grid column 2 stays free as the gap. The row is captured by
    // reference, so it must be advanced between pairs. The label is returned because the loan
    // labels are later enabled and disabled with their boxes.
    auto box = [&](QLineEdit*& edit, const char* name, const char* labelName, const char* caption, int column) {
        edit = ui::lineEdit(this, QString::fromLatin1(name));
        edit->setMinimumWidth(250);
        QLabel* l = ui::label(this, QString::fromLatin1(labelName), QString::fromLatin1(caption), edit);
        grid->addWidget(l, row, column * 3);
        grid->addWidget(edit, row, column * 3 + 1);
        return l;
    };
    box(txtArtist, "txtArtist", "lblArtist", "&Artist:", 0);
    box(txtAlbum, "txtAlbum", "lblAlbum", "A&lbum:", 1);
    ++row;
    box(txtRecordCo, "txtRecordCo", "lblRecordCo", "&Record Co:", 0);
    box(txtBarCode, "txtBarCode", "lblBarCode", "Bar Code/&ID:", 1);
    ++row;
    box(txtAquireCost, "txtAquireCost", "lblAquireCost", "Aq&uisiton Cost:", 0);
    box(txtAquireDate, "txtAquireDate", "lblAquireDate", "A&quisition Date:", 1);
    ++row;
    box(txtCurrCost, "txtCurrCost", "lblCurrCost", "&Current Cost:", 0);
    box(txtNotes, "txtNotes", "lblNotes", "&Notes:", 1);
    ++row;
    // Only the built-in media types: the INI file is not read here.
    cmbMediaType = ui::comboBox(this, QStringLiteral("cmbMediaType"));
    for (std::string_view m : music::builtInMediaTypes)
        cmbMediaType->addItem(ui::fromStored(m));
    // Adding the first item to an empty combo box selects it, so the selection is cleared again.
    // Index -1 leaves the media type out of the search, while 0 would demand the first type.
    cmbMediaType->setCurrentIndex(-1);
    cmbMediaType->installEventFilter(this);
    grid->addWidget(ui::label(this, QStringLiteral("lblMediaType"), QStringLiteral("&Media Type:"), cmbMediaType), row,
                    0);
    grid->addWidget(cmbMediaType, row, 1);
    cmbGenre = ui::comboBox(this, QStringLiteral("cmbGenre"));
    for (std::string_view g : music::genres)
        cmbGenre->addItem(ui::fromStored(g));
    cmbGenre->setCurrentIndex(-1);
    grid->addWidget(ui::label(this, QStringLiteral("lblGenre"), QStringLiteral("&Genre:"), cmbGenre), row, 3);
    grid->addWidget(cmbGenre, row, 4);
    ++row;
    auto* checks = new QHBoxLayout;
    chkHasBook = ui::checkBox(this, QStringLiteral("chkHasBook"), QStringLiteral("Has &Booklet"));
    chkBookLoaned = ui::checkBox(this, QStringLiteral("chkBookLoaned"), QStringLiteral("B&ook Loaned"));
    chkCurrLoaned = ui::checkBox(this, QStringLiteral("chkCurrLoaned"), QStringLiteral("Currently On &Loan"));
    checks->addWidget(chkHasBook);
    checks->addStretch(1);
    checks->addWidget(chkBookLoaned);
    checks->addStretch(1);
    checks->addWidget(chkCurrLoaned);
    grid->addLayout(checks, row, 0, 1, 5);
    ++row;
    lblBorrower = box(txtBorrower, "txtBorrower", "lblBorrower", "B&orrower:", 0);
    lblDateLoaned = box(txtDateLoaned, "txtDateLoaned", "lblDateLoaned", "Da&te Borrowed:", 1);
    ++row;
    lblDueDate = box(txtDueDate, "txtDueDate", "lblDueDate", "D&ue Date:", 0);
    // The Due Date box starts with one blank in it.
    txtDueDate->setText(QStringLiteral(" "));

    connect(chkCurrLoaned, &QCheckBox::toggled, this, &frmMusSearch::chkCurrLoaned_Click);
    connect(chkHasBook, &QCheckBox::toggled, this, &frmMusSearch::chkHasBook_Click);
    // Nothing is checked yet, so this disables the loan boxes. It leaves Book Loaned alone while
    // Has Booklet is unchecked, which is why that box is disabled separately.
    loanenable();
    chkBookLoaned->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    cmdSearch = ui::button(this, QStringLiteral("cmdSearch"), QStringLiteral("Be&gin Search"));
    cmdExit = ui::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Search"));
    buttons->addStretch(1);
    buttons->addWidget(cmdSearch, 2);
    buttons->addWidget(cmdExit, 2);
    buttons->addStretch(1);
    connect(cmdSearch, &QPushButton::clicked, this, &frmMusSearch::cmdSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMusSearch::cmdExit_Click);
    new ui::WindowKeys(this, cmdSearch, cmdExit);
    adjustSize();
    // The size is fixed from the layout's hint, so this has to follow the last widget added.
    setFixedSize(sizeHint());
}

// An empty text means that its field is not compared. The loan inputs are collected even while
// disabled, since the query ignores them unless currLoaned is set.
search::MusicCriteria frmMusSearch::criteria() const
{
    search::MusicCriteria c;
    c.artist = ui::toStored(txtArtist->text());
    c.album = ui::toStored(txtAlbum->text());
    c.recordCo = ui::toStored(txtRecordCo->text());
    c.barCode = ui::toStored(txtBarCode->text());
    c.aquireCost = ui::toStored(txtAquireCost->text());
    c.aquireDate = ui::toStored(txtAquireDate->text());
    c.currCost = ui::toStored(txtCurrCost->text());
    c.notes = ui::toStored(txtNotes->text());
    // Both lists pass on their position, which the query compares with the integer in the record.
    // The order in which the constructor fills them must therefore agree with the stored numbers.
    c.mediaType = cmbMediaType->currentIndex();
    c.genre = cmbGenre->currentIndex();
    c.hasBook = chkHasBook->isChecked();
    c.bookLoaned = chkBookLoaned->isChecked();
    c.currLoaned = chkCurrLoaned->isChecked();
    c.borrower = ui::toStored(txtBorrower->text());
    c.dateLoaned = ui::toStored(txtDateLoaned->text());
    // The untouched box holds one blank and so is not empty. With Currently On Loan checked, that
    // blank agrees only with a due date field of zero bytes; clearing the box leaves the due date
    // out.
    c.dueDate = ui::toStored(txtDueDate->text());
    return c;
}

void frmMusSearch::cmdSearch_Click()
{
    SharedState& s = shared();
    // The predicate keeps its own copy of the criteria, so the widgets are read once and not again
    // during the scan.
    const search::ItemPredicate agrees = search::musicPredicate(criteria());
    frmRecDisp& progress = progressWindow();
    progress.setCaption(QStringLiteral("Searching..."));
    progress.show();
    int hit = 0;
    // The scan fills a local record, so the shared one is replaced only after a hit.
    MusicRecord found;
    const Status st = search::findFirst(
        s.currentPath, MusicRecord::length, s.header.count, agrees,
        [&progress](int n, int count) { progress.writeLine(QString::fromStdString(search::progressText(n, count))); },
        hit, found.span());
    // Hidden before the outcome is looked at, so the progress window goes away on success, failure
    // and no match alike.
    progress.hide();
    if (!st) {
        ui::messageBox(ui::fromMessage(st.message()));
        return;
    }
    if (hit == 0) {
        ui::messageBox(QStringLiteral("Data Not Found..."));
        return;
    }
    // The number and the record describe the same item and are set together, before UpdateScreen
    // runs.
    s.currentRecord = static_cast<std::int16_t>(hit);
    s.music = found;
    hide();
    frmMusic& music = Forms::get().music();
    music.show();
    music.UpdateScreen();
}

void frmMusSearch::cmdExit_Click()
{
    // The shared state is not touched, so leaving this way keeps the current item.
    hide();
    Forms::get().music().show();
}

void frmMusSearch::closeEvent(QCloseEvent* event)
{
    // Closed with its close box, the search gives control back as Exit Search does.
    event->accept();
    Forms::get().music().show();
}

void frmMusSearch::loanenable()
{
    const bool onLoan = chkCurrLoaned->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(lblBorrower), static_cast<QWidget*>(txtBorrower), static_cast<QWidget*>(lblDateLoaned),
          static_cast<QWidget*>(txtDateLoaned), static_cast<QWidget*>(lblDueDate), static_cast<QWidget*>(txtDueDate)})
        w->setEnabled(onLoan);
    // Book Loaned is enabled only while both Has Booklet and Currently On Loan are checked.
    // Without Has Booklet it is already disabled, by the constructor or by chkHasBook_Click, and
    // stays so.
    if (chkHasBook->isChecked())
        chkBookLoaned->setEnabled(onLoan);
}

void frmMusSearch::chkCurrLoaned_Click()
{
    loanenable();
}

void frmMusSearch::chkHasBook_Click()
{
    // The other half of the rule in loanenable: while Currently On Loan is unchecked the box is
    // already disabled. Disabling does not clear its check mark, which criteria() still reads.
    if (chkCurrLoaned->isChecked())
        chkBookLoaned->setEnabled(chkHasBook->isChecked());
}

bool frmMusSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbMediaType && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const int index = cmbMediaType->currentIndex();
        // Setting an index that is already current changes nothing, so the step through -1 makes
        // the combo box select its item anew. It ends on the same selection, or on none if there
        // was none.
        cmbMediaType->setCurrentIndex(-1);
        cmbMediaType->setCurrentIndex(index);
    }
    // The event is passed on, not consumed, so the combo box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

} // namespace zov
