// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Locale.h"
#include "ui/Text.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// What the windows read from QLocale::system() for each locale the tool
// knows, so that a list the tool writes agrees with theirs.
TEST(LocaleTable, EachLocaleHasTheToolkitsPatternsAndSigns)
{
    for (const zov::tool::LocaleFormats& f : zov::tool::knownLocales()) {
        // The name is passed with its length because a string view need not end in NUL.
        const QLocale locale(QString::fromLatin1(f.name.data(), static_cast<qsizetype>(f.name.size())));
        const std::string name(f.name);
        // QLocale falls back to another locale when it does not know a name, so a mismatch here
        // explains any that follow for the same entry.
        EXPECT_EQ(locale.name().toStdString(), name == "C" ? "C" : name);
        EXPECT_EQ(locale.dateFormat(QLocale::ShortFormat).toStdString(), f.shortDate) << name;
        EXPECT_EQ(locale.timeFormat(QLocale::ShortFormat).toStdString(), f.shortTime) << name;
        // The signs are compared in the stored form of the text, the patterns above as UTF-8.
        EXPECT_EQ(ui::toStored(locale.decimalPoint()), f.decimalPoint) << name;
        EXPECT_EQ(ui::toStored(locale.negativeSign()), f.minusSign) << name;
    }
}

TEST(LocaleTable, NamesAreTakenAsTheToolkitTakesThem)
{
    using zov::tool::localeFormats;
    // The results are pointers, so equality means the same table entry: the encoding and the
    // modifier after the name play no part.
    EXPECT_EQ(localeFormats("de_DE.UTF-8"), localeFormats("de_DE"));
    EXPECT_EQ(localeFormats("de_DE@euro"), localeFormats("de_DE"));
    EXPECT_EQ(localeFormats("POSIX"), localeFormats("C"));
    EXPECT_EQ(localeFormats("C.UTF-8"), localeFormats("C"));
    EXPECT_EQ(localeFormats("xx_YY"), nullptr);

    // Stands in for getenv, with null for a variable that is not set. The returned pointer leads
    // into the lambda's own copy of the map, so it is valid only while that lambda lives.
    auto env = [](std::map<std::string, std::string> vars) {
        return [vars](const char* v) -> const char* {
            const auto it = vars.find(v);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    };
    using zov::tool::localeNameFor;
    // LC_ALL goes before the category's own variable, and that before LANG.
    EXPECT_EQ(localeNameFor("LC_TIME", env({{"LC_ALL", "fr_FR"}, {"LC_TIME", "de_DE"}, {"LANG", "it_IT"}})), "fr_FR");
    // A variable set to empty text counts as not set.
    EXPECT_EQ(localeNameFor("LC_TIME", env({{"LC_ALL", ""}, {"LC_TIME", "de_DE"}, {"LANG", "it_IT"}})), "de_DE");
    // Another category's variable has no say, so LC_TIME is passed over here.
    EXPECT_EQ(localeNameFor("LC_NUMERIC", env({{"LC_TIME", "de_DE"}, {"LANG", "it_IT"}})), "it_IT");
    EXPECT_EQ(localeNameFor("LC_NUMERIC", env({})), "C");
}

} // namespace
