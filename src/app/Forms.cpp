#include "app/Forms.h"

#include "app/frmBegin2.h"

#include <QApplication>

namespace zov {
namespace {

std::function<void()>& programEnd()
{
    static std::function<void()> handler = [] { QApplication::quit(); };
    return handler;
}

} // namespace

struct Forms::Windows
{
    std::unique_ptr<frmBegin2> launcher;
};

Forms::Forms() : windows_(std::make_unique<Windows>()) {}
Forms::~Forms() = default;

Forms& Forms::get()
{
    static Forms forms;
    return forms;
}

frmBegin2& Forms::launcher()
{
    if (!windows_->launcher)
        windows_->launcher = std::make_unique<frmBegin2>();
    return *windows_->launcher;
}

QWidget* Forms::manager(Kind)
{
    return nullptr;
}

bool Forms::showManager(Kind kind)
{
    return manager(kind) != nullptr;
}

void Forms::reset()
{
    windows_ = std::make_unique<Windows>();
}

void endProgram()
{
    programEnd()();
}

void setProgramEnd(std::function<void()> handler)
{
    programEnd() = std::move(handler);
}

} // namespace zov
