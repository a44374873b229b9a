// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScriptedUi.h"

namespace ui {
namespace {

// Used only in the wording of failures, so that a report tells both the button set and which
// button was the default.
QString buttonsName(Buttons b, DefaultButton d)
{
    QString name = b == Buttons::Ok         ? QStringLiteral("OK")
                   : b == Buttons::OkCancel ? QStringLiteral("OK/Cancel")
                   : b == Buttons::YesNo    ? QStringLiteral("Yes/No")
                                            : QStringLiteral("Yes/No/Cancel");
    if (d == DefaultButton::Second)
        name += QStringLiteral(" (second default)");
    return name;
}

} // namespace

QString ScriptedUi::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Message:
        return QStringLiteral("message box");
    case Kind::Input:
        return QStringLiteral("input box");
    case Kind::Open:
        return QStringLiteral("Open dialog");
    case Kind::Save:
        return QStringLiteral("Save dialog");
    case Kind::Print:
        return QStringLiteral("print dialog");
    case Kind::PrintSetup:
        return QStringLiteral("printer setup dialog");
    case Kind::Preview:
        return QStringLiteral("print preview");
    }
    return {};
}

ScriptedUi::ScriptedUi() = default;

// The failure is recorded before the callback runs, so a callback that looks at the list finds it
// there already.
void ScriptedUi::fail(const QString& what)
{
    failures << what;
    if (onFailure)
        onFailure(what);
}

// Drops the expectations and failures only; the requests, flags and paths recorded by the dialog
// calls stay.
void ScriptedUi::clear()
{
    queue_.clear();
    failures.clear();
}

// Describes the expectations no dialog has used up, without removing them, in the same form that
// take() uses for its failures.
QStringList ScriptedUi::leftOver() const
{
    QStringList out;
    for (const Expectation& e : queue_)
        out << kindName(e.kind) + QStringLiteral(" \"") + e.text + QStringLiteral("\" titled \"") + e.title +
                   QLatin1Char('"');
    return out;
}

// Every scripted dialog comes through here and is held against the front of the queue, so dialogs
// must appear in the order they were expected. It returns the matching expectation, or reports a
// failure and returns nothing, in which case each caller falls back on an answer of its own.
std::optional<ScriptedUi::Expectation> ScriptedUi::take(Kind kind, const QString& text, const QString& title,
                                                        const QString& extra)
{
    const QString seen = kindName(kind) + QStringLiteral(" \"") + text + QStringLiteral("\" titled \"") + title +
                         QLatin1Char('"') + extra;
    if (queue_.empty()) {
        fail(QStringLiteral("unexpected ") + seen);
        return std::nullopt;
    }
    Expectation e = queue_.front();
    // Only message and input boxes have a text to compare; the other dialogs pass an empty one and
    // are told apart by kind and title.
    const bool textMatters = kind == Kind::Message || kind == Kind::Input;
    const bool textAgrees = e.matches ? e.matches(text) : e.text == text;
    // A mismatch leaves the expectation at the front. If message A and then Open dialog B are
    // queued and A never appears, the call for B fails against A, and both stay in the queue.
    if (e.kind != kind || (textMatters && !textAgrees) || e.title != title) {
        fail(QStringLiteral("expected ") + kindName(e.kind) + QStringLiteral(" \"") + e.text +
             QStringLiteral("\" titled \"") + e.title + QStringLiteral("\", but saw ") + seen);
        return std::nullopt;
    }
    // Removed before the hook runs, so that a dialog raised from within the hook meets the next
    // expectation and not this one again. The local copy keeps the answer whatever the hook does
    // to the queue.
    queue_.pop_front();
    if (e.during)
        e.during();
    return e;
}

// The returned reference is to the queued entry itself, so a caller can still refine it, as
// expectMessageWhere() and expectQuestion() do.
ScriptedUi::Expectation& ScriptedUi::expectMessage(const QString& text, const QString& title, Answer answer,
                                                   Buttons buttons)
{
    Expectation e;
    e.kind = Kind::Message;
    e.text = text;
    e.title = title;
    e.answer = answer;
    e.buttons = buttons;
    queue_.push_back(e);
    return queue_.back();
}

ScriptedUi::Expectation& ScriptedUi::expectMessageWhere(std::function<bool(const QString& text)> matches,
                                                        const QString& description, const QString& title)
{
    Expectation& e = expectMessage(description, title);
    // With a predicate set, take() no longer compares the text; the description then serves only
    // to name the box in failures and in leftOver().
    e.matches = std::move(matches);
    return e;
}

ScriptedUi::Expectation& ScriptedUi::expectQuestion(const QString& text, const QString& title, Answer answer)
{
    Expectation& e = expectMessage(text, title, answer, Buttons::YesNo);
    e.defaultButton = DefaultButton::Second;
    return e;
}

ScriptedUi::Expectation& ScriptedUi::expectInput(const QString& prompt, const QString& title,
                                                 std::optional<QString> reply, std::optional<QString> proposed)
{
    Expectation e;
    e.kind = Kind::Input;
    e.text = prompt;
    e.title = title;
    e.reply = std::move(reply);
    e.proposed = std::move(proposed);
    queue_.push_back(e);
    return queue_.back();
}

// This also serves openFolder(), which takes the same kind. No path stands for a cancelled dialog.
ScriptedUi::Expectation& ScriptedUi::expectOpen(const QString& title, std::optional<QString> path)
{
    Expectation e;
    e.kind = Kind::Open;
    e.title = title;
    e.reply = std::move(path);
    queue_.push_back(e);
    return queue_.back();
}

ScriptedUi::Expectation& ScriptedUi::expectSave(const QString& title, std::optional<QString> path)
{
    Expectation& e = expectOpen(title, std::move(path));
    // Changes the entry already in the queue from an Open to a Save expectation.
    e.kind = Kind::Save;
    return e;
}

// The title is fixed here, so a print dialog under another title fails unless the caller changes
// it through the reference. Without flags the dialog counts as cancelled.
ScriptedUi::Expectation& ScriptedUi::expectPrintDialog(std::optional<int> flagsBack)
{
    Expectation e;
    e.kind = Kind::Print;
    e.title = QStringLiteral("ZOV List Print");
    e.flags = flagsBack;
    queue_.push_back(e);
    return queue_.back();
}

// No title is set, so the default one has to match unless the caller fills it in.
ScriptedUi::Expectation& ScriptedUi::expectPrintSetup(bool accept)
{
    Expectation e;
    e.kind = Kind::PrintSetup;
    e.answer = accept ? Answer::Ok : Answer::Cancel;
    queue_.push_back(e);
    return queue_.back();
}

ScriptedUi::Expectation& ScriptedUi::expectPrintPreview(const QString& title, bool printFromIt)
{
    Expectation e;
    e.kind = Kind::Preview;
    e.title = title;
    e.answer = printFromIt ? Answer::Ok : Answer::Cancel;
    queue_.push_back(e);
    return queue_.back();
}

Answer ScriptedUi::messageBox(const QString& text, const QString& title, Buttons buttons, DefaultButton def)
{
    const QString extra = QStringLiteral(" with ") + buttonsName(buttons, def);
    std::optional<Expectation> e = take(Kind::Message, text, title, extra);
    // With no matching expectation the box answers as if it had been dismissed: No for Yes/No, Ok
    // for a lone OK button, otherwise Cancel.
    if (!e)
        return buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    // Wrong buttons or a wrong default are reported, but the expectation is already used up and
    // its answer is still given, so the script goes on in step.
    if (e->buttons != buttons || e->defaultButton != def)
        fail(QStringLiteral("message box \"") + text + QStringLiteral("\" has ") + buttonsName(buttons, def) +
             QStringLiteral(", expected ") + buttonsName(e->buttons, e->defaultButton));
    return e->answer;
}

std::optional<QString> ScriptedUi::inputBox(const QString& prompt, const QString& title, const QString& proposed)
{
    std::optional<Expectation> e = take(Kind::Input, prompt, title, QStringLiteral(" proposing \"") + proposed + '"');
    if (!e)
        return std::nullopt;
    // The proposed text is checked only where the expectation names one.
    if (e->proposed && *e->proposed != proposed)
        fail(QStringLiteral("input box \"") + prompt + QStringLiteral("\" proposes \"") + proposed +
             QStringLiteral("\", expected \"") + *e->proposed + QLatin1Char('"'));
    return e->reply;
}

std::optional<QString> ScriptedUi::openFile(const FileRequest& request)
{
    // Recorded before the matching, so a request is kept even when its dialog was not expected.
    fileRequests << request;
    std::optional<Expectation> e = take(Kind::Open, {}, request.title);
    return e ? e->reply : std::nullopt;
}

std::optional<FolderAnswer> ScriptedUi::openFolder(const FileRequest& request, bool subFolders)
{
    fileRequests << request;
    subFoldersShown << subFolders;
    std::optional<Expectation> e = take(Kind::Open, {}, request.title);
    if (!e || !e->reply)
        return std::nullopt;
    // What the expectation leaves open comes back as it was asked: a call with filter 2 and
    // sub-folders ticked returns both unchanged unless the script overrides them.
    return FolderAnswer{*e->reply, e->filterIndex.value_or(request.filterIndex), e->subFolders.value_or(subFolders)};
}

bool ScriptedUi::openWithDesktop(const QString& path)
{
    openedWithDesktop << path;
    return desktopOpens;
}

std::optional<QString> ScriptedUi::saveFile(const FileRequest& request)
{
    fileRequests << request;
    std::optional<Expectation> e = take(Kind::Save, {}, request.title);
    return e ? e->reply : std::nullopt;
}

std::optional<int> ScriptedUi::printDialog(const QString& title, int flags)
{
    printFlagsAsked << flags;
    std::optional<Expectation> e = take(Kind::Print, {}, title);
    return e ? e->flags : std::nullopt;
}

bool ScriptedUi::printSetupDialog(const QString& title)
{
    std::optional<Expectation> e = take(Kind::PrintSetup, {}, title);
    return e && e->answer == Answer::Ok;
}

void ScriptedUi::printPreview(const QString& title, const std::function<void()>& paint)
{
    std::optional<Expectation> e = take(Kind::Preview, {}, title);
    if (!e)
        return;
    // Painted once for showing the pages and, where the script prints from the preview, once more
    // for the printout, as the real preview asks for them again.
    paint();
    if (e->answer == Answer::Ok)
        paint();
}

} // namespace ui
