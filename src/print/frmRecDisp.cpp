// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/frmRecDisp.h"

#include "ui/Controls.h"
#include "ui/WindowKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

namespace zov {
namespace {

constexpr int paintInterval = 40; // milliseconds: 25 repaints a second at most

struct Holder
{
    std::unique_ptr<frmRecDisp> window;
    ~Holder()
    {
        // Past the end of the application a widget can no longer be destroyed
        // safely; the process is ending and takes it along.
        if (!QApplication::instance())
            (void)window.release();
    }
};

Holder& holder()
{
    static Holder h;
    return h;
}

} // namespace

frmRecDisp::frmRecDisp()
{
    setObjectName(QStringLiteral("frmRecDisp"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Printing Status..."));
    lblStatus = ui::liveLabel(this, QStringLiteral("lblStatus"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->hide();
    new ui::WindowKeys(this, nullptr, cmdCancel); // Esc
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelled_ = cancelOffered_; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lblStatus);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    fitSize();
    later_.setSingleShot(true);
    later_.setInterval(paintInterval);
    connect(&later_, &QTimer::timeout, this, &frmRecDisp::paintNow);
}

void frmRecDisp::fitSize()
{
    const int button = cmdCancel->isHidden() ? 0 : cmdCancel->sizeHint().height() + layout()->spacing();
    setFixedSize(234, 40 + button);
}

void frmRecDisp::offerCancel()
{
    // A window's modality holds from its next showing.
    hide();
    setWindowModality(Qt::ApplicationModal);
    cancelOffered_ = true;
    cancelled_ = false;
    cmdCancel->show();
    fitSize();
}

void frmRecDisp::withdrawCancel()
{
    hide();
    setWindowModality(Qt::NonModal);
    cancelOffered_ = false;
    cancelled_ = false;
    cmdCancel->hide();
    fitSize();
}

bool frmRecDisp::cancelRequested()
{
    if (!cancelOffered_)
        return false;
    if (!cancelled_ && isVisible() && (!sinceInput_.isValid() || sinceInput_.elapsed() >= paintInterval)) {
        sinceInput_.start();
        // The printout runs without a return to the event loop.
        QCoreApplication::processEvents();
    }
    return cancelled_;
}

void frmRecDisp::writeLine(const QString& line)
{
    text_ = line;
    emit lineWritten(line);
    if (!sincePaint_.isValid() || sincePaint_.elapsed() >= paintInterval)
        paintNow();
    else if (!later_.isActive())
        later_.start(); // the last line of a burst still reaches the screen
}

void frmRecDisp::printLine(const QString& line)
{
    writeLine(text_.isEmpty() ? line : text_ + QLatin1Char('\n') + line);
}

void frmRecDisp::showNow()
{
    show();
    paintNow();
}

void frmRecDisp::showText()
{
    // Lines written one below the other start at the top, two of them fit;
    // what does not fit is cut off below.
    const bool lines = text_.contains(QLatin1Char('\n'));
    layout()->setContentsMargins(8, lines ? 2 : 8, 8, lines ? 2 : 8);
    lblStatus->setAlignment(Qt::AlignLeft | (lines ? Qt::AlignTop : Qt::AlignVCenter));
    lblStatus->setText(text_);
}

void frmRecDisp::paintNow()
{
    later_.stop();
    sincePaint_.start();
    showText();
    if (!isVisible())
        return;
    // A long operation keeps the event loop from running, so the window is
    // painted here and now; a window that the system has not mapped yet gets
    // the events that map it, user input excepted.
    if (windowHandle() && !windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    // A screen reader asks for the new text over the bus; the requests wait in
    // the event loop, which the long operation does not return to meanwhile.
    if (QAccessible::isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmRecDisp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showText();
    // Esc stops a printout: the window takes the keys while it lasts.
    if (cancelOffered_)
        activateWindow();
}

void frmRecDisp::closeEvent(QCloseEvent* event)
{
    if (!cancelOffered_) {
        QWidget::closeEvent(event);
        return;
    }
    cancelled_ = true;
    event->ignore();
}

frmRecDisp& progressWindow()
{
    Holder& h = holder();
    if (!h.window) {
        h.window = std::make_unique<frmRecDisp>();
        // Main ends the event loop and then returns: the window goes while the
        // application still stands.
        static const bool once = [] {
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { resetProgressWindow(); });
            return true;
        }();
        (void)once;
    }
    return *h.window;
}

void resetProgressWindow()
{
    holder().window.reset();
}

} // namespace zov
