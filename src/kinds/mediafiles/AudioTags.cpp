// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/AudioTags.h"

#include <fileref.h>
#include <tag.h>

namespace zov::mediafiles {
namespace {

std::string text(const TagLib::String& s)
{
    const std::string utf8 = s.stripWhiteSpace().to8Bit(true);
    return utf8.substr(0, utf8.find('\0'));
}

} // namespace

bool readAudioTags(const std::string& path, AudioTags& tags)
{
    tags = AudioTags{};
    // The length as the first frames tell it: scanning a whole file would
    // make a Load of a large folder read every byte of it.
    const TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Fast);
    if (file.isNull())
        return false;
    if (const TagLib::Tag* tag = file.tag()) {
        tags.artist = text(tag->artist());
        tags.title = text(tag->title());
        tags.album = text(tag->album());
        tags.year = static_cast<int>(tag->year());
    }
    if (const TagLib::AudioProperties* audio = file.audioProperties())
        tags.milliseconds = audio->lengthInMilliseconds();
    return true;
}

std::string describeAudioFile(const std::string& path)
{
    AudioTags tags;
    return readAudioTags(path, tags) ? audioDescription(tags) : std::string();
}

} // namespace zov::mediafiles
