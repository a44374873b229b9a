// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmNewCollection.h"

#include "app/Forms.h"
#include "app/Kinds.h"
#include "app/frmBegin2.h"
#include "browse/CollectionEncoding.h"
#include "collection/CollectionFile.h"
#include "kinds/SharedState.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "ui/WindowKeys.h"
#include "ui/WindowRoles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace zov {
namespace {

// One radio button. Its index in the table below is also its index in optZOV, its id in the button
// group and the value of chosen_. The order differs from that of Kind, so a kind is taken from the
// entry and never from the index.
struct Option
{
    const char* caption;
    Kind kind;
    int row; // from 1
    int column;
};

constexpr std::array<Option, 10> options = {{
    {"&Music Collection", Kind::Music, 1, 1},
    {"&Video Collection", Kind::Video, 1, 2},
    {"&Comic Collection", Kind::Comics, 2, 1},
    {"&Software Collection", Kind::Software, 2, 2},
    {"&Book Collection", Kind::Books, 3, 1},
    {"&Wav File Collection", Kind::Wave, 3, 2},
    {"M&idi File Collection", Kind::Midi, 1, 3},
    {"&Graphic File Collection", Kind::Graphic, 2, 3},
    {"MP&3 File Collection", Kind::Mp3, 3, 3},
    {"Com&puter Collection", Kind::CompParts, 4, 1},
}};

} // namespace

frmNewCollection::frmNewCollection()
{
    setObjectName(QStringLiteral("frmNewCollection"));
    setWindowTitle(QStringLiteral("New Collection"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    txtColName = ui::lineEdit(this, QStringLiteral("txtColName"));
    txtColName->setMinimumWidth(280);
    Label1 = ui::label(this, QStringLiteral("Label1"), QStringLiteral("C&ollection Name:"), txtColName);
    // Go has no access key: every letter is an option's, and Enter presses Go.
    cmdNew = ui::button(this, QStringLiteral("cmdNew"), QStringLiteral("Go"));
    cmdCancel = ui::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    nameRow->addWidget(Label1);
    nameRow->addWidget(txtColName, 1);
    nameRow->addWidget(cmdNew);
    nameRow->addWidget(cmdCancel);
    outer->addLayout(nameRow);
    lblFolder = new QLabel(this);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    lblFolder->setTextFormat(Qt::PlainText);
    // A long folder is elided to the dialog's width instead of widening it.
    lblFolder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    outer->addWidget(lblFolder);
    connect(cmdNew, &QPushButton::clicked, this, &frmNewCollection::cmdNew_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    // The kinds in a group of their own, so that a screen reader tells what they choose.
    auto* kinds = new QWidget(this);
    kinds->setObjectName(QStringLiteral("fraKinds"));
    ui::nameGroup(kinds, QStringLiteral("Collection kind"));
    auto* grid = new QGridLayout(kinds);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(18);
    outer->addWidget(kinds);
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(options[i].caption), kinds);
        o->setObjectName(QStringLiteral("optZOV(%1)").arg(i));
        o->setAccessibleName(ui::plainCaption(o->text()));
        group->addButton(o, static_cast<int>(i));
        grid->addWidget(o, options[i].row - 1, options[i].column - 1);
        optZOV[i] = o;
        o->installEventFilter(this);
        connect(o, &QRadioButton::clicked, this, [this, i] { optZOV_Click(static_cast<int>(i)); });
    }
    optZOV[0]->setChecked(true);
    chkUnicode = ui::checkBox(this, QStringLiteral("chkUnicode"), QStringLiteral("&Unicode text (any language)"));
    outer->addWidget(chkUnicode);
    lblUnicode = ui::label(this, QStringLiteral("lblUnicode"),
                           QStringLiteral("Older programs show only the plain letters of such a collection."));
    outer->addWidget(lblUnicode);
    chkUnicode->setAccessibleDescription(lblUnicode->text());
    new ui::WindowKeys(this, cmdNew, cmdCancel);
    adjustSize();
    setFixedSize(sizeHint());
}

void frmNewCollection::drawoptions()
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        optZOV[i]->setText(QString::fromLatin1(options[i].caption));
        optZOV[i]->setEnabled(true);
    }
    ui::bringUp(this);
    optZOV[0]->setChecked(true);
    optZOV_Click(0);
    chkUnicode->setChecked(newCollectionEncoding() == TextEncoding::Utf8);
    txtColName->setFocus(Qt::OtherFocusReason);
}

// Runs for mouse and keyboard alike. The flag is read and cleared in one step, so one release
// moves the focus at most once.
void frmNewCollection::optZOV_Click(int index)
{
    chosen_ = index;
    // A mouse click hands the focus to the name box; an access key or an
    // arrow key leaves it on the option, where the user moved it.
    if (std::exchange(clickByMouse_, false))
        txtColName->setFocus(Qt::MouseFocusReason);
}

// Sets the flag before the button handles the release, and so before optZOV_Click() runs. The
// event is then passed on, as the button needs it to make the click.
bool frmNewCollection::eventFilter(QObject* watched, QEvent* event)
{
    if (qobject_cast<QRadioButton*>(watched) && event->type() == QEvent::MouseButtonRelease) {
        // The click, if any, is emitted while the release is delivered.
        clickByMouse_ = true;
        // Runs once control is back in the event loop, after the release was delivered. A release
        // outside the button makes no click, and the flag would otherwise stay set for a later
        // keyboard choice.
        QTimer::singleShot(0, this, [this] { clickByMouse_ = false; });
    }
    return QWidget::eventFilter(watched, event);
}

void frmNewCollection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Read again at each show, as the folder is shared state that can change while the dialog is
    // hidden.
    showFolder();
    // Typing replaces the name left from last time.
    txtColName->setFocus(Qt::OtherFocusReason);
    txtColName->selectAll();
}

// The path gets what the prefix leaves: a label 400 wide with a prefix of 70 has room for 330.
// Cutting in the middle keeps both ends of the path readable; the tool tip and the accessible name
// carry it in full.
void frmNewCollection::showFolder()
{
    const QString prefix = QStringLiteral("Created in: ");
    const QString folder = ui::fromPath(shared().collectionFolder);
    const QFontMetrics metrics = lblFolder->fontMetrics();
    const int room = lblFolder->width() - metrics.horizontalAdvance(prefix);
    lblFolder->setText(prefix + metrics.elidedText(folder, Qt::ElideMiddle, std::max(room, 0)));
    lblFolder->setToolTip(folder);
    lblFolder->setAccessibleName(prefix + folder);
}

void frmNewCollection::cmdNew_Click()
{
    const QString name = txtColName->text();
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("Must specify filename!"));
        return;
    }
    if (const QString problem = collectionNameProblem(name); !problem.isEmpty()) {
        ui::messageBox(problem);
        return;
    }
    const Option& option = options[static_cast<std::size_t>(chosen_)];
    const KindInfo& kind = kindInfo(option.kind);
    // The dialog stays up for a kind whose window is not there to open it.
    if (!Forms::get().manager(option.kind))
        return;
    SharedState& s = shared();
    const std::string path = s.collectionFolder + "/" + ui::toPath(name) + "." + std::string(kind.ending);
    const TextEncoding encoding = chkUnicode->isChecked() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    rememberNewCollectionEncoding(encoding);
    s.currentPath = path;
    s.newCollection = true;
    useEncoding(encoding);
    hide();
    // A collection that the user chose to keep opens as it is, items and all.
    if (DelFile(path))
        s.newCollection = false;
    if (kind.subKind > 0)
        s.subKind = kind.subKind;
    // A collection that could not be created opens no window: the dialog stays.
    if (!Forms::get().showManager(option.kind))
        ui::bringUp(this);
}

bool frmNewCollection::DelFile(const std::string& path)
{
    const std::string test = path.find('/') != std::string::npos ? path : ui::toPath(ui::programFolder()) + "/" + path;
    if (!collection::exists(test))
        return false;
    // The question names what would go, and the old file goes to the trash,
    // where the user can get it back, rather than being erased.
    const KindInfo& kind = kindInfo(options[static_cast<std::size_t>(chosen_)].kind);
    Header header;
    const QString shown = ui::fromPath(test);
    QString holds = QStringLiteral("A file named \"%1\" exists already").arg(shown);
    if (collection::readHeader(test, kind.recordLength, header) && header.count >= 0)
        holds = QStringLiteral("The collection \"%1\" exists already and holds %2 item%3")
                    .arg(shown)
                    .arg(header.count)
                    .arg(header.count == 1 ? QString() : QStringLiteral("s"));
    if (ui::messageBox(holds + QStringLiteral(". Overwrite Existing Collection? It is moved to the trash, from where "
                                              "it can be restored."),
                       QStringLiteral("ZOV - File Manager"), ui::Buttons::YesNo,
                       ui::DefaultButton::Second) != ui::Answer::Yes)
        return true;
    // Without the data folder the trash goes astray: beside the file itself.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (!QFile::moveToTrash(shown)) {
        ui::messageBox(QStringLiteral("\"%1\" could not be moved to the trash, so it was kept as it is and opens "
                                      "now.")
                           .arg(shown),
                       QStringLiteral("ZOV - File Manager"));
        return true;
    }
    return false;
}

void frmNewCollection::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (returnTo_)
        ui::bringUp(returnTo_);
    else
        Forms::get().launcher().show();
    // Closed with its close box, the dialog is made afresh when next needed.
    QTimer::singleShot(0, [] { Forms::get().discardNewCollection(); });
}

} // namespace zov
