// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/frmHelp.h"

#include "browse/ManualPage.h"
#include "ui/Controls.h"
#include "ui/Ui.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zov {
namespace {

// Opens the manual in one shared window and keeps its page, contents tree and search hits in step.
// A request from a menu entry or from F1 goes through showPageFrom, which makes the window when
// there is none, to go, which turns "file#anchor" into a URL for the browser. The browser's
// signals come back through followSource, which sets the title and the tree's current item while
// following_ keeps the tree from navigating again. A window's page name travels in the dynamic
// property named here, so the F1 filter needs to know nothing of the window's class.
const char* const pageProperty = "zovariaHelpPage";

// The QPointer becomes null by itself when the window is destroyed, so a request after discard
// makes a new one. It is returned by reference because showPageFrom stores the new window through
// it.
QPointer<frmHelp>& theWindow()
{
    static QPointer<frmHelp> window;
    return window;
}

// The search covers actions at every depth below the window, those of child windows included, and
// looks at all shortcuts of an action. Shift+F1 is another key sequence and does not count.
bool hasOwnF1(QWidget* window)
{
    const QKeySequence f1(Qt::Key_F1);
    const auto actions = window->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&](const QAction* a) { return a->shortcuts().contains(f1); });
}

// F1 reaches a window as a key press only where no shortcut took it: a
// window whose menus give F1 a command of their own keeps it, even while
// that command is disabled.
class HelpKey : public QObject
{
public:
    using QObject::QObject;

protected:
    // Sits on the application, so it sees a key before the widget it is meant for. Returning true
    // uses the key up; false lets it go on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out before the test, so it does no harm, while Shift+F1 or
        // Ctrl+F1 passes on.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The application's filter also sees keys on their way through objects that are not
        // widgets, such as the QWindow behind a window. Those pass, and F1 is handled when it
        // reaches a widget.
        auto* widget = qobject_cast<QWidget*>(watched);
        // Under a modal dialog the help window could come up without taking any input, and an open
        // popup has the keyboard to itself.
        if (!widget || QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return false;
        QWidget* window = widget->window();
        if (hasOwnF1(window))
            return false;
        // The help window sets no page property, so without this F1 would throw the reader back to
        // the index page.
        if (window == frmHelp::window())
            return true;
        // A window that never went through setPage has no such property; the empty string then
        // leads to the index page.
        const QString page = window->property(pageProperty).toString();
        frmHelp::showPage(page.isEmpty() ? Manual::indexPage() : page);
        return true;
    }
};

} // namespace

// The folder is looked up only when a window has to be made, since showPageFrom ignores it
// otherwise.
bool frmHelp::showPage(const QString& page)
{
    return showPageFrom(theWindow() ? QString() : Manual::folderFor(ui::programFolder()), page);
}

// An open window keeps the manual it was made with until discard, whatever `folder` says. With no
// pages the pointer stays null, so the next request reads the folder afresh.
bool frmHelp::showPageFrom(const QString& folder, const QString& page)
{
    QPointer<frmHelp>& window = theWindow();
    if (!window) {
        auto manual = std::make_unique<Manual>(folder);
        if (manual->empty()) {
            ui::messageBox(QStringLiteral("The manual is not installed: no pages were found in %1.")
                               .arg(QDir::toNativeSeparators(manual->folder())),
                           QStringLiteral("Zovaria Help"));
            return false;
        }
        // The window takes over the manual. The static connection below is made once, however
        // often the window is discarded and made again.
        window = new frmHelp(std::move(manual));
        // It has no parent to go with: it goes when the program ends.
        static const QMetaObject::Connection atQuit =
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { discard(); });
    }
    window->go(page);
    // Focus moves to the page only when the window comes up from hidden; in a visible one it stays
    // where the user had it, such as in the search box.
    if (!window->isVisible())
        window->txtPage->setFocus(Qt::OtherFocusReason);
    ui::bringUp(window);
    return true;
}

frmHelp* frmHelp::window()
{
    return theWindow();
}

// With no window this deletes null, which does nothing, so it may be called at any time.
void frmHelp::discard()
{
    delete theWindow().data();
}

// Call this after the window's own shortcuts are set, because hasOwnF1 looks at them only now.
// `page` is a function because a window's page may change: it is called here and again at each
// trigger, whereas F1 uses the value setPage stored last.
void frmHelp::attach(QAction* contents, QWidget* window, std::function<QString()> page)
{
    setPage(window, page());
    contents->setEnabled(true);
    // Where F1 is a command of the window's own (New File), the manual is
    // Shift+F1, shown beside its entry.
    if (contents->shortcut().isEmpty() && hasOwnF1(window))
        contents->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    contents->setStatusTip(QStringLiteral("The user manual"));
    // With the window as context, the connection ends when the window does, and the captured
    // pointer is not used after that.
    QObject::connect(contents, &QAction::triggered, window, [window, page] {
        setPage(window, page());
        showPage(page());
    });
}

// `window` has to be the top-level widget, since HelpKey reads the property from widget->window().
void frmHelp::setPage(QWidget* window, const QString& page)
{
    window->setProperty(pageProperty, page);
}

void frmHelp::installKey(QApplication* app)
{
    app->installEventFilter(new HelpKey(app));
}

// manual_ is set before the body runs because build fills the contents tree from its pages.
frmHelp::frmHelp(std::unique_ptr<Manual> manual) : QWidget(nullptr, Qt::Window), manual_(std::move(manual))
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Zovaria Help"));
    build();
}

void frmHelp::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    outer->addLayout(bar);
    cmdBack = ui::button(this, QStringLiteral("cmdBack"), QStringLiteral("&Back"));
    cmdForward = ui::button(this, QStringLiteral("cmdForward"), QStringLiteral("&Forward"));
    cmdContents = ui::button(this, QStringLiteral("cmdContents"), QStringLiteral("&Contents Page"));
    for (QPushButton* b : {cmdBack, cmdForward, cmdContents}) {
        b->setAutoDefault(false);
        ui::padCaption(b);
        bar->addWidget(b);
    }
    // The browser's backwardAvailable and forwardAvailable signals, connected below, switch these
    // on and off as its history changes.
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);
    bar->addStretch(1);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splHelp"));
    split->setChildrenCollapsible(false);
    outer->addWidget(split, 1);

    auto* side = new QWidget(split);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    txtSearch = ui::lineEdit(side, QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("words to find"));
    ui::clearButton(txtSearch);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(ui::label(side, QStringLiteral("lblSearch"), QStringLiteral("&Search:"), txtSearch));
    searchRow->addWidget(txtSearch, 1);
    column->addLayout(searchRow);
    lstHits = new QListWidget(side);
    lstHits->setObjectName(QStringLiteral("lstHits"));
    lstHits->setAccessibleName(QStringLiteral("Pages found"));
    column->addWidget(lstHits, 1);
    lblHits = ui::liveLabel(side, QStringLiteral("lblHits"));
    lblHits->setWordWrap(true);
    column->addWidget(lblHits);
    tvwContents = new QTreeWidget(side);
    tvwContents->setObjectName(QStringLiteral("tvwContents"));
    tvwContents->setAccessibleName(QStringLiteral("Contents"));
    tvwContents->setHeaderHidden(true);
    column->addWidget(ui::label(side, QStringLiteral("lblContents"), QStringLiteral("Co&ntents:"), tvwContents));
    column->addWidget(tvwContents, 3);
    // The target for go is kept in UserRole: "music.html" for a page, "music.html#loans" for a
    // heading. followSource compares these strings with currentPage, so both must be built alike.
    for (const Manual::Page& page : manual_->pages()) {
        auto* item = new QTreeWidgetItem(tvwContents, {page.title});
        item->setData(0, Qt::UserRole, page.file);
        for (const Manual::Heading& h : page.headings) {
            auto* sub = new QTreeWidgetItem(item, {h.text});
            sub->setData(0, Qt::UserRole, page.file + QLatin1Char('#') + h.anchor);
        }
    }

    txtPage = new ManualPage(split);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setAccessibleName(QStringLiteral("Manual page"));
    txtPage->setSearchPaths({manual_->folder()});
    {
        // A default style sheet affects only pages loaded after it is set, so it comes before the
        // first go. Without the file, pages keep the plain look.
        QFile css(manual_->folder() + QStringLiteral("/style.css"));
        if (css.open(QIODevice::ReadOnly))
            txtPage->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    }
    split->addWidget(side);
    split->addWidget(txtPage);
    // Extra width goes to the page, while the side column keeps its own.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 640});

    setTabOrder(cmdBack, cmdForward);
    setTabOrder(cmdForward, cmdContents);
    setTabOrder(cmdContents, txtSearch);
    setTabOrder(txtSearch, lstHits);
    setTabOrder(lstHits, tvwContents);
    setTabOrder(tvwContents, txtPage);

    connect(cmdBack, &QPushButton::clicked, txtPage, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, txtPage, &QTextBrowser::forward);
    connect(cmdContents, &QPushButton::clicked, this, [this] { go(Manual::indexPage()); });
    connect(txtPage, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    connect(txtPage, &QTextBrowser::forwardAvailable, cmdForward, &QPushButton::setEnabled);
    // A page opened at an anchor does not always tell its source changed; its history does.
    connect(txtPage, &QTextBrowser::sourceChanged, this, [this] { followSource(); });
    connect(txtPage, &QTextBrowser::historyChanged, this, [this] { followSource(); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { search(); });
    connect(lstHits, &QListWidget::itemActivated, this, [this] { openHit(); });
    // Activating works on the item that is already current too, where currentItemChanged stays
    // silent, so a reader who scrolled away can return to a heading.
    connect(tvwContents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { go(item->data(0, Qt::UserRole).toString()); });
    // Without the following_ test, followSource's own move in the tree would navigate: a link to
    // an anchor missing from the contents would be replaced by its bare page.
    connect(tvwContents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !following_)
            go(item->data(0, Qt::UserRole).toString());
    });
    // Esc closes from any control, also one that would keep the key for itself.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    close->setObjectName(QStringLiteral("keyClose"));
    txtSearch->installEventFilter(this);
    resize(920, 620);
}

// Splits at the first '#': "mediafiles.html#midi" gives the file mediafiles.html and the fragment
// midi. With nothing before the '#', or an empty string, the index page is used.
void frmHelp::go(const QString& page)
{
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    const QString file = hash < 0 ? page : page.left(hash);
    QUrl url =
        QUrl::fromLocalFile(manual_->folder() + QLatin1Char('/') + (file.isEmpty() ? Manual::indexPage() : file));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    if (url == txtPage->source())
        txtPage->scrollToAnchor(url.fragment());
    else
        txtPage->setSource(url);
}

// The reverse of go: the folder is dropped and the anchor put back, in the form the tree items
// hold.
QString frmHelp::currentPage() const
{
    const QUrl url = txtPage->source();
    const QString file = url.fileName();
    return url.hasFragment() ? file + QLatin1Char('#') + url.fragment() : file;
}

QStringList frmHelp::hitTitles() const
{
    QStringList out;
    for (int i = 0; i < lstHits->count(); ++i)
        out << lstHits->item(i)->text();
    return out;
}

// Runs at each change of the text and builds the list anew. Blank text clears the message as well,
// rather than reporting that no page matches.
void frmHelp::search()
{
    lstHits->clear();
    if (txtSearch->text().trimmed().isEmpty()) {
        lblHits->clear();
        return;
    }
    const std::vector<const Manual::Page*> hits = manual_->find(txtSearch->text());
    for (const Manual::Page* page : hits) {
        auto* item = new QListWidgetItem(page->title, lstHits);
        item->setData(Qt::UserRole, page->file);
    }
    // openHit works on the current row, so this lets Enter in the search box open the first hit
    // straight away.
    if (!hits.empty())
        lstHits->setCurrentRow(0);
    lblHits->setText(hits.empty()       ? QStringLiteral("No page holds all these words.")
                     : hits.size() == 1 ? QStringLiteral("1 page found.")
                                        : QStringLiteral("%1 pages found.").arg(hits.size()));
}

void frmHelp::openHit()
{
    const QListWidgetItem* item = lstHits->currentItem();
    if (!item)
        return;
    go(item->data(Qt::UserRole).toString());
    // Shows where the first word stands on the page, when it stands there as typed.
    const QStringList words = txtSearch->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // find searches forward from the cursor, hence the move to the start. Only the first word is
    // tried: "loans music" looks for "loans", and when it is absent the page stays at its top.
    if (!words.isEmpty()) {
        txtPage->moveCursor(QTextCursor::Start);
        txtPage->find(words.first());
    }
}

// One navigation can bring both sourceChanged and historyChanged. Running twice does no harm, as
// everything is worked out again from the browser's present source.
void frmHelp::followSource()
{
    const QString page = currentPage();
    const QString file = txtPage->source().fileName();
    for (const Manual::Page& p : manual_->pages()) {
        if (p.file == file)
            setWindowTitle(QStringLiteral("Zovaria Help - ") + p.title);
    }
    // The contents show where the page is, without opening anything.
    following_ = true;
    // The page's own item is the fallback, and a heading with exactly this anchor replaces it.
    // "music.html#loans" thus selects the heading when it is listed, otherwise music.html.
    QTreeWidgetItem* best = nullptr;
    for (int i = 0; i < tvwContents->topLevelItemCount() && !best; ++i) {
        QTreeWidgetItem* top = tvwContents->topLevelItem(i);
        if (top->data(0, Qt::UserRole).toString() != file)
            continue;
        best = top;
        for (int c = 0; c < top->childCount(); ++c) {
            if (top->child(c)->data(0, Qt::UserRole).toString() == page)
                best = top->child(c);
        }
    }
    if (best) {
        tvwContents->setCurrentItem(best);
        tvwContents->scrollToItem(best);
    }
    // setCurrentItem emits currentItemChanged before it returns, so the flag has done its work by
    // now.
    following_ = false;
}

void frmHelp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Lets the search box steer the hits: Down moves into the list and Enter opens the current one.
// With no hits the keys go to the box as usual.
bool frmHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtSearch && lstHits->count() > 0) {
        if (key->key() == Qt::Key_Down) {
            lstHits->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openHit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zov
