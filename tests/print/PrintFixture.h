// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Albums.h"
#include "kinds/SharedState.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "support/GuiTest.h"

#include <QDir>
#include <filesystem>

namespace test {

// A GUI test of the print pipeline: a fresh progress window and spool, and a
// music collection in the test folder as the collection in use.
class PrintTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        zov::resetProgressWindow();
        zov::shared().currentPath = dir.file("Rock.MKX");
        script.scriptedPrinter = ui::ScriptedPrinter{};
    }
    void TearDown() override
    {
        zov::IO::get().spool.close();
        zov::resetProgressWindow();
        GuiTest::TearDown();
    }

    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }
    bool spoolExists() const { return std::filesystem::exists(QDir::current().filePath("printer.tmp").toStdString()); }
    ui::ScriptedPrinter& printer() { return script.scriptedPrinter; }
    zov::frmRecDisp& progress() { return zov::progressWindow(); }
};

} // namespace test
