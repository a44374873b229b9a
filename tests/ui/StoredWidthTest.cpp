// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GuiTest.h"
#include "ui/Text.h"
#include "ui/TextBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

using zov::TextEncoding;

class StoredWidth : public test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        box = std::make_unique<QLineEdit>();
        box->setAccessibleName(QStringLiteral("Artist"));
        ui::fieldBox(box.get(), 6);
    }
    void TearDown() override
    {
        box.reset();
        GuiTest::TearDown();
    }

    std::unique_ptr<QLineEdit> box;
};

TEST_F(StoredWidth, ACharacterThatWouldCrossTheEndOfAUnicodeFieldIsRefusedWholeWithABeep)
{
    ui::useStoredEncoding(TextEncoding::Utf8);
    // A six-byte field: what is typed first, then the character that follows it.
    const struct
    {
        const char* before;
        const char* next;
        bool taken;
    } cases[] = {
        {"abcd", "\u00e9", true},         // 2 bytes up to the end
        {"abcde", "\u00e9", false},       // 2 bytes, one of them beyond
        {"abc", "\u5742", true},          // 3 bytes up to the end
        {"abcd", "\u5742", false},        // 3 bytes, one of them beyond
        {"abcdef", "\u5742", false},      // a full field
        {"ab", "\U0001F3B5", true},       // 4 bytes up to the end
        {"abc", "\U0001F3B5", false},     // 4 bytes, one beyond
        {"\u0141\u00f3", "\u017a", true}, // "Łóź": three 2-byte letters fill it
        {"\u0141\u00f3\u017a", "d", false},
    };
    for (const auto& c : cases) {
        const QString before = QString::fromUtf8(c.before);
        const QString next = QString::fromUtf8(c.next);
        type(box.get(), before);
        ASSERT_EQ(box->text(), before) << c.before;
        const int beeps = script.beeps;
        type(box.get(), before + next);
        EXPECT_EQ(box->text(), c.taken ? before + next : before) << c.before << " + " << c.next;
        EXPECT_EQ(script.beeps - beeps, c.taken ? 0 : 1) << c.before << " + " << c.next;
    }
}

TEST_F(StoredWidth, AWindows1252FieldCountsCharactersAsBefore)
{
    ui::useStoredEncoding(TextEncoding::Windows1252);
    type(box.get(), QStringLiteral("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"));
    EXPECT_EQ(box->text(), QStringLiteral("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"));
    EXPECT_EQ(script.beeps, 1);
}

TEST_F(StoredWidth, APasteThatWouldNotFitInTheBytesIsRefusedWithItsMessage)
{
    ui::useStoredEncoding(TextEncoding::Utf8);
    type(box.get(), QStringLiteral("a"));
    // Three characters, but seven bytes with the one there.
    QApplication::clipboard()->setText(QStringLiteral("\u5742\u00e9\u00e9"));
    script.expectMessage(QStringLiteral("The Artist box holds at most 6 bytes of Unicode text; with the text pasted "
                                        "it would take 8. Nothing was pasted."));
    QTest::keySequence(box.get(), QKeySequence::Paste);
    EXPECT_EQ(box->text(), QStringLiteral("a"));
    QApplication::clipboard()->setText(QStringLiteral("\u5742\u00e9"));
    QTest::keySequence(box.get(), QKeySequence::Paste);
    EXPECT_EQ(box->text(), QStringLiteral("a\u5742\u00e9"));
}

} // namespace
