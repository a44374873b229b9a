// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MediaTypeIni.h"

#include "kinds/music/MusicRecord.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace zov::music {
namespace {

// Lines end in CR LF, LF or a lone CR.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(line);
            line.clear();
            // CR LF is one line end: the LF is skipped here, or "A\r\nB" would give an empty line
            // between A and B.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Text after the last line end is still a line, but a file that ends in a line end gets no
    // extra empty one.
    if (!line.empty())
        out.push_back(line);
    return out;
}

} // namespace

MediaIni readMediaIni(const std::string& path)
{
    MediaIni ini;
    struct stat st
    {};
    // A path that is absent or is not a regular file, such as a folder, leaves the state at
    // Missing.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return ini;
    // Binary mode hands over the line ends as they are in the file; lines() sorts them out.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ini;
    std::ostringstream text;
    text << in.rdbuf();
    return parseMediaIni(text.str());
}

MediaIni parseMediaIni(const std::string& text)
{
    MediaIni ini;
    const std::vector<std::string> all = lines(text);
    // The match is exact, so a trailing space or small letters make the file Corrupt, and so does
    // an empty file.
    if (all.empty() || all.front() != "[MEDIA]") {
        ini.state = MediaIni::State::Corrupt;
        return ini;
    }
    ini.state = MediaIni::State::Read;
    for (std::size_t i = 1; i < all.size(); ++i) {
        const auto comma = all[i].find(',');
        // Only the first comma splits: "1,A,B" gives "A,B". A line with no comma, or with nothing
        // after it, adds no entry.
        if (comma != std::string::npos && comma + 1 < all[i].size())
            ini.entries.push_back(all[i].substr(comma + 1));
    }
    return ini;
}

std::vector<std::string> mediaTypeList(const MediaIni& ini)
{
    std::vector<std::string> list(builtInMediaTypes.begin(), builtInMediaTypes.end());
    if (ini.state != MediaIni::State::Read)
        return list;
    // Positions 0 to 6 stay built in. Two INI entries land at 7 and 8, and an INI file with none
    // leaves a list of seven.
    list.resize(iniEntriesFrom);
    list.insert(list.end(), ini.entries.begin(), ini.entries.end());
    return list;
}

} // namespace zov::music
