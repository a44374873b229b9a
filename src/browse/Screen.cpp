// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Screen.h"

#include "browse/Numbers.h"
#include "collection/Paths.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QLineEdit>
#include <QMainWindow>

namespace zov::screen {

QString shown(std::string_view stored)
{
    return ui::fromStored(stored.substr(0, stored.find('\0')));
}

QString shownTrimmed(std::string_view stored)
{
    return ui::fromStored(trimRight(stored.substr(0, stored.find('\0'))));
}

QString shown(ConstBytes record, const Field& field)
{
    return shown(std::string_view(reinterpret_cast<const char*>(record.data() + field.offset), field.width));
}

QString shownTrimmed(ConstBytes record, const Field& field)
{
    return shownTrimmed(std::string_view(reinterpret_cast<const char*>(record.data() + field.offset), field.width));
}

QString recordLabel(int item, int count, LabelForm form)
{
    return QString::fromStdString(zov::recordLabel(item, count, form));
}

void store(Bytes record, const Field& field, const QString& text)
{
    setText(record, field, ui::toStored(text));
}

void store(Bytes record, const Field& field, const QLineEdit* box)
{
    store(record, field, box->text());
}

std::optional<int> askGoTo(int count)
{
    const std::optional<QString> answer =
        ui::inputBox(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("1"));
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

QString collectionCaption(const QString& start, const std::string& path)
{
    return start + ui::fromPath(std::string(fileNamePart(path))) + QLatin1Char(')');
}

QWidget* managerScreen(QMainWindow* window, const QString& screenName)
{
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    auto* body = new QWidget(window);
    body->setObjectName(screenName);
    QPalette grey = body->palette();
    grey.setColor(QPalette::Window, QColor(0xD8, 0xD8, 0xD8));
    body->setPalette(grey);
    body->setAutoFillBackground(true);
    window->setCentralWidget(body);
    return body;
}

void fixSize(QWidget* window)
{
    window->adjustSize();
    window->setFixedSize(window->sizeHint());
}

} // namespace zov::screen
