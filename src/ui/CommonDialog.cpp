// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CommonDialog.h"

#include "ui/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ui {

QList<CommonDialog::FilterPair> CommonDialog::filterPairs(const QString& filter)
{
    QList<FilterPair> pairs;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A last description without patterns is dropped: "A|*.a;*.b|C" gives the one pair A with *.a
    // and *.b. An empty filter gives no pairs.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << p.trimmed();
        pairs.append({parts[i], patterns});
    }
    return pairs;
}

QStringList CommonDialog::qtFilters(const QString& filter)
{
    // Qt reads the patterns from the last parenthesised group of each entry,
    // so a description that shows its patterns in its own words gives them
    // up for the real ones.
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    for (const FilterPair& pair : filterPairs(filter)) {
        QString description = pair.description;
        // "Pictures (all)|*.bmp;*.gif" loses "(all)" here and becomes "Pictures (*.bmp *.gif)".
        description.remove(shownPatterns);
        out << description + QStringLiteral(" (") + pair.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

// The common end of the file dialogs; no value means the user cancelled. Unless CancelError is
// set, a cancel leaves every property as it was and the caller gets no other sign of it.
void CommonDialog::chosen(const std::optional<QString>& name)
{
    if (!name) {
        // Inside the class the name CancelError means the flag, so the type thrown needs its ui::
        // in front.
        if (CancelError)
            throw ui::CancelError{};
        return;
    }
    FileName = *name;
    const QString folder = QFileInfo(*name).absolutePath();
    if (!name->isEmpty())
        QDir::setCurrent(folder);
}

void CommonDialog::ShowOpen()
{
    chosen(backend().openFile({DialogTitle, Filter, FilterIndex, FileName}));
}

void CommonDialog::ShowOpenFolder()
{
    const std::optional<FolderAnswer> answer =
        backend().openFolder({DialogTitle, Filter, FilterIndex, FileName}, SubFolders);
    // Leaves before anything is read back, so a cancel keeps the old FilterIndex and SubFolders.
    if (!answer) {
        chosen(std::nullopt);
        return;
    }
    FilterIndex = answer->filterIndex;
    SubFolders = answer->subFolders;
    // chosen() would make the parent the working directory: for /a/b it would go to /a. A folder
    // taken as such has to be entered itself.
    if (QFileInfo(answer->path).isDir()) {
        FileName = answer->path;
        QDir::setCurrent(answer->path);
        return;
    }
    chosen(answer->path);
}

void CommonDialog::ShowSave()
{
    chosen(backend().saveFile({DialogTitle, Filter, FilterIndex, FileName}));
}

void CommonDialog::ShowPrinter()
{
    // The setup dialog only reports whether it was confirmed; Flags stays unchanged.
    if (Flags & PrintSetupFlag) {
        if (!backend().printSetupDialog(QString()) && CancelError)
            throw ui::CancelError{};
        return;
    }
    const std::optional<int> flags = backend().printDialog(DialogTitle, Flags);
    if (!flags) {
        if (CancelError)
            throw ui::CancelError{};
        return;
    }
    Flags = *flags;
}

} // namespace ui
