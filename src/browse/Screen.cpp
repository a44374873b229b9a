// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Screen.h"

#include "browse/Numbers.h"
#include "browse/Session.h"
#include "collection/CollectionFile.h"
#include "collection/Paths.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>

namespace zov::screen {

// Converts between record bytes and the text on screen, and sets up the look and place of manager
// windows. Reading goes from a field's bytes through a cut at the first NUL to a QString; storing
// goes back through the stored encoding into the field. Item reads take their path from the shared
// session, so it must name the collection before they are called. A window gets its grey screen
// first, then its contents, then its fixed size, and a companion window is placed last, since
// placing reads its size.
QString shown(std::string_view stored)
{
    // Without a NUL, find answers npos and substr keeps the whole text.
    return ui::fromStored(stored.substr(0, stored.find('\0')));
}

QString shownTrimmed(std::string_view stored)
{
    // The cut comes before the trim, so blanks in front of the NUL go too: "Tape  ", NUL, "x"
    // shows as "Tape".
    return ui::fromStored(trimRight(stored.substr(0, stored.find('\0'))));
}

QString shown(ConstBytes record, const Field& field)
{
    // The view has the field's width because a full field carries no NUL to stop at; the record
    // must reach offset plus width, which is not checked here.
    return shown(std::string_view(reinterpret_cast<const char*>(record.data() + field.offset), field.width));
}

QString shownTrimmed(ConstBytes record, const Field& field)
{
    return shownTrimmed(std::string_view(reinterpret_cast<const char*>(record.data() + field.offset), field.width));
}

QString recordLabel(int item, int count, LabelForm form)
{
    // The zov:: is needed: a bare name would find this namespace's function first.
    return QString::fromStdString(zov::recordLabel(item, count, form));
}

void store(Bytes record, const Field& field, const QString& text)
{
    setText(record, field, ui::toStored(text), ui::storedEncoding());
}

void store(Bytes record, const Field& field, const QLineEdit* box)
{
    store(record, field, box->text());
}

std::optional<int> askGoTo(int count)
{
    const std::optional<QString> answer =
        ui::inputBox(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("1"));
    // A cancelled box ends quietly, while an answer that is no item number is told below.
    if (!answer)
        return std::nullopt;
    const std::optional<int> item = goToAnswer(ui::toStored(*answer), count);
    if (!item)
        ui::messageBox(QStringLiteral("Invalid input?!"));
    return item;
}

bool fail(const Status& status)
{
    ui::messageBox(ui::fromMessage(status.message()));
    return false;
}

bool readStored(int item, Bytes record)
{
    // The buffer's size goes along as the record length, so a buffer of another size would ask for
    // the wrong layout.
    if (Status st = collection::readItem(session().currentPath, record.size(), item, record); !st)
        return fail(st);
    return true;
}

QString collectionCaption(const QString& start, const std::string& path)
{
    // The opening bracket is the caller's, at the end of `start`; only the closing one is added.
    return start + ui::fromPath(std::string(fileNamePart(path))) + QLatin1Char(')');
}

namespace {

// The screen's grey, a shade off the desktop's window colour: the light grey
// the manager windows always had where the palette is light, a step lighter
// than the window where it is dark, so the palette's window text stays
// readable on it either way.
QColor screenGrey(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // Window at least as light as its text means a light palette.
    if (window.lightness() >= text.lightness())
        return QColor(0xD8, 0xD8, 0xD8);
    return window.lighter(125);
}

void paintGrey(QWidget* body)
{
    // Starts from the application's palette, not the body's own, so a repaint never builds on a
    // grey set earlier.
    QPalette grey = QApplication::palette(body);
    const QColor ground = screenGrey(grey);
    grey.setColor(QPalette::Window, ground);
    // The style's greyed text is meant for its own window colour and all but
    // vanishes on the screen's grey: halfway between text and ground instead.
    const QColor text = grey.color(QPalette::Active, QPalette::WindowText);
    // Black text on the light grey, 0xD8 or 216, gives 108 for each part.
    const QColor greyed((text.red() + ground.red()) / 2, (text.green() + ground.green()) / 2,
                        (text.blue() + ground.blue()) / 2);
    grey.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    grey.setColor(QPalette::Disabled, QPalette::Text, greyed);
    body->setPalette(grey);
}

// Follows the desktop when it switches between a light and a dark palette.
class FollowPalette : public QObject
{
public:
    using QObject::QObject;

protected:
    // The cast holds because greyScreen installs this filter on widgets alone. The event is passed
    // on, so the body still handles the change itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange)
            paintGrey(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void greyScreen(QWidget* body)
{
    paintGrey(body);
    // The body is the filter's parent and deletes it. A second call for the same body would add a
    // second filter.
    body->installEventFilter(new FollowPalette(body));
    body->setAutoFillBackground(true);
}

QWidget* managerScreen(QMainWindow* window, const QString& screenName)
{
    // Setting the flags hides a window that is already up, so this belongs before it is shown.
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    auto* body = new QWidget(window);
    body->setObjectName(screenName);
    greyScreen(body);
    window->setCentralWidget(body);
    return body;
}

void fixSize(QWidget* window)
{
    window->adjustSize();
    window->setFixedSize(window->sizeHint());
}

void placeBeside(QWidget* window, const QWidget* manager)
{
    const QRect beside = manager->frameGeometry();
    // Eight pixels to the right of the manager's frame, level with its top.
    QPoint at = beside.topRight() + QPoint(8, 0);
    if (const QScreen* screen = manager->screen()) {
        const QRect room = screen->availableGeometry();
        // With a screen ending at x 1919, a manager ending at 1500 and a window 600 wide, 1508 +
        // 600 is too far, so it goes below if the height fits there. If not, it stays at the side
        // and is pushed left to 1319, over the manager.
        if (at.x() + window->width() > room.right() && beside.bottom() + 8 + window->height() <= room.bottom())
            at = beside.bottomLeft() + QPoint(0, 8);
        // The left and top limits are applied last, so a window larger than the screen keeps its
        // top left corner in view.
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - window->width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - window->height())));
    }
    window->move(at);
}
} // namespace zov::screen
