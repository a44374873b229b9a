// SPDX-License-Identifier: GPL-3.0-or-later
// A Unicode collection in every manager window: any language typed into
// every text box, stored as whole UTF-8 characters, blank-padded, under the
// header's Unicode revision, and shown again when the collection is opened.
#include "KindWindows.h"
#include "collection/StoredText.h"
#include "tool/ToolKinds.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <map>
#include <set>

namespace {

using test::KindWindow;
using zov::TextEncoding;

const QString anyLanguage = QStringLiteral("\u0141\u00f3d\u017a \u5742\u672c\u9f8d\u4e00 "
                                           "\u0428\u043e\u0441\u0442\u0430\u043a\u043e\u0432\u0438\u0447 \u00e9\u20ac");

class UnicodeWindows : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{
protected:
    const KindWindow& k() const { return GetParam(); }
    std::string path() const { return dir.file(k().file); }
    const zov::tool::ToolKind& kind() const { return *zov::tool::toolKindForPath(k().file); }
    std::int16_t unicodeRevision() const { return zov::revisionFor(kind().info->revision, TextEncoding::Utf8); }

    // The window's stored text boxes: those that count a field's width.
    std::vector<QLineEdit*> textBoxes() const
    {
        std::vector<QLineEdit*> out;
        for (QLineEdit* box : k().window()->findChildren<QLineEdit*>())
            if (box->isVisibleTo(k().window()) && !box->isReadOnly() && box->maxLength() < 32767)
                out.push_back(box);
        return out;
    }
};

// What a box of `width` bytes takes of `text` typed into it key by key: each
// character that still fits whole, in UTF-8.
QString typedInto(const QString& text, int width)
{
    QString out;
    int used = 0;
    for (const char32_t cp : text.toUcs4()) {
        const QString character = QString::fromUcs4(&cp, 1);
        const int n = static_cast<int>(character.toUtf8().size());
        if (used + n <= width) {
            out += character;
            used += n;
        }
    }
    return out;
}

TEST_P(UnicodeWindows, AnyLanguageTypedIntoEveryBoxIsWrittenAsUtf8AndShownAgain)
{
    fresh();
    // An empty Unicode collection: its header alone, with the kind's Unicode revision.
    test::ByteVector file(k().valid.begin(), k().valid.begin() + static_cast<std::ptrdiff_t>(k().recordLength));
    file[0] = 0;
    file[1] = 0;
    file[2] = static_cast<std::uint8_t>(unicodeRevision());
    test::writeFile(path(), file);
    open(k());
    QWidget* w = k().window();
    ASSERT_TRUE(w->isVisible()) << answers.all().toStdString();
    EXPECT_EQ(zov::shared().encoding, TextEncoding::Utf8);
    EXPECT_EQ(ui::storedEncoding(), TextEncoding::Utf8);
    EXPECT_FALSE(w->findChild<QAction*>(QStringLiteral("ConvertUnicode"))->isEnabled());

    // A loaned item: the loan's boxes take text too.
    for (QCheckBox* tick : w->findChildren<QCheckBox*>())
        tick->setChecked(true);
    const std::vector<QLineEdit*> boxes = textBoxes();
    ASSERT_FALSE(boxes.empty());
    std::map<QString, QString> typed; // by box
    std::multiset<std::string> stored;
    for (QLineEdit* box : boxes) {
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        box->setFocus();
        type(box, anyLanguage);
        typed[box->objectName()] = typedInto(anyLanguage, box->maxLength());
        EXPECT_EQ(box->text(), typed[box->objectName()]) << box->objectName().toStdString();
        std::string bytes = box->text().toStdString();
        bytes.resize(static_cast<std::size_t>(box->maxLength()), ' ');
        stored.insert(bytes);
    }
    answers.messages.clear();
    ASSERT_TRUE(press(w, k().write));
    const test::ByteVector written = test::readFile(path());
    ASSERT_EQ(written.size(), 2 * k().recordLength) << answers.all().toStdString();
    // The header: one item, the Unicode revision.
    EXPECT_EQ(test::ByteVector(written.begin(), written.begin() + 4),
              (test::ByteVector{1, 0, static_cast<std::uint8_t>(unicodeRevision()), 0}));

    // Each box's text is a field's bytes: its UTF-8 and blanks to the width;
    // no text field holds broken UTF-8.
    const zov::ConstBytes record(written.data() + k().recordLength, k().recordLength);
    for (const zov::ItemField& f : kind().fields) {
        for (int i = 0; i < f.count; ++i) {
            const zov::Field field = f.field.element(static_cast<std::size_t>(i));
            if (field.type != zov::FieldType::Text)
                continue;
            const std::string_view bytes = zov::textView(record, field);
            EXPECT_TRUE(zov::unicode::isUtf8(bytes.substr(0, bytes.find('\0')))) << field.name;
            if (const auto at = stored.find(std::string(bytes)); at != stored.end())
                stored.erase(at);
        }
    }
    for (const std::string& missing : stored)
        ADD_FAILURE() << "no field holds \"" << missing << "\"";

    // Opened again, the item shows what was typed, without its pad blanks.
    open(k());
    for (QLineEdit* box : textBoxes()) {
        if (!typed.contains(box->objectName()))
            continue;
        QString shown = typed[box->objectName()];
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        EXPECT_EQ(box->text(), shown) << box->objectName().toStdString();
    }

    // Delete, its undo and the redo keep the header's Unicode revision too.
    if (!k().remove)
        return; // books and computer parts delete no item
    answers.question = ui::Answer::Yes;
    ASSERT_TRUE(press(w, k().remove)) << answers.all().toStdString();
    const auto revision = [this] { return test::readFile(path()).at(2); };
    EXPECT_NE(test::readFile(path()), written);
    EXPECT_EQ(revision(), unicodeRevision());
    ASSERT_TRUE(choose(w, "Undo"));
    EXPECT_EQ(test::readFile(path()), written);
    ASSERT_TRUE(choose(w, "Redo"));
    EXPECT_EQ(revision(), unicodeRevision());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnicodeWindows, ::testing::ValuesIn(test::kindWindows()), test::kindWindowName);

} // namespace
