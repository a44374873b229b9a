#include "app/Startup.h"

#include "collection/Fields.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {

std::string versionStamp(int major, int minor, int revision)
{
    return fixedWidth(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision), 6);
}

std::string aboutText(const std::string& stamp)
{
    return "Zovaria V" + stamp + "\r\n" + std::string(copyrightText) + "\r\n" + std::string(trademarkText);
}

std::string startupTitle(const std::string& stamp)
{
    return "Zovaria V" + stamp;
}

CommandLineChoice commandLineChoice(std::string_view commandLine)
{
    CommandLineChoice choice;
    choice.path = std::string(trimRight(commandLine));
    const KindInfo* kind = kindForPath(choice.path);
    if (kind && kind->fromCommandLine)
        choice.kind = kind;
    return choice;
}

std::string_view fileNamePart(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool savePathUsable(const std::string& path)
{
    if (path.empty() || path.back() == '/')
        return false;
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st
    {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (::stat(path.c_str(), &st) == 0)
        return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace zov
