// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/AudioTags.h"

#include "collection/Cp1252.h"

#include <fileref.h>
#include <id3v2tag.h>
#include <infotag.h>
#include <tag.h>
#include <wavfile.h>

namespace zov::mediafiles {
namespace {

// A wave file's INFO texts are in no stated encoding: the programs of the
// platform the collections come from write them in its 8-bit code page.
class InfoText : public TagLib::RIFF::Info::StringHandler
{
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override
    {
        const std::string text = cp1252::guessedToUtf8(std::string_view(data.data(), data.size()));
        return TagLib::String(text.substr(0, text.find('\0')), TagLib::String::UTF8);
    }
};

void useInfoText()
{
    static InfoText handler;
    static const bool set = (TagLib::RIFF::Info::Tag::setStringHandler(&handler), true);
    (void)set;
}

std::string text(const TagLib::String& s)
{
    const std::string utf8 = s.stripWhiteSpace().to8Bit(true);
    return utf8.substr(0, utf8.find('\0'));
}

// Fills what `tags` lacks from `tag`.
void take(AudioTags& tags, const TagLib::Tag* tag)
{
    if (!tag)
        return;
    for (auto [field, value] : {std::pair{&tags.artist, tag->artist()}, std::pair{&tags.title, tag->title()},
                                std::pair{&tags.album, tag->album()}}) {
        if (field->empty())
            *field = text(value);
    }
    if (tags.year == 0)
        tags.year = static_cast<int>(tag->year());
}

void takeLength(AudioTags& tags, const TagLib::AudioProperties* audio)
{
    if (audio)
        tags.milliseconds = audio->lengthInMilliseconds();
}

bool isWave(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ending == ".wav";
}

} // namespace

bool readAudioTags(const std::string& path, AudioTags& tags)
{
    tags = AudioTags{};
    // The length as the first frames tell it: scanning a whole file would
    // make a Load of a large folder read every byte of it.
    constexpr auto style = TagLib::AudioProperties::Fast;
    if (isWave(path)) {
        // A wave file's general tag is its ID3v2 chunk alone; its INFO list comes second.
        useInfoText();
        TagLib::RIFF::WAV::File file(path.c_str(), true, style);
        if (!file.isValid())
            return false;
        if (file.hasID3v2Tag())
            take(tags, file.ID3v2Tag());
        if (file.hasInfoTag())
            take(tags, file.InfoTag());
        takeLength(tags, file.audioProperties());
        return true;
    }
    const TagLib::FileRef file(path.c_str(), true, style);
    if (file.isNull())
        return false;
    take(tags, file.tag());
    takeLength(tags, file.audioProperties());
    return true;
}

std::string describeAudioFile(const std::string& path)
{
    AudioTags tags;
    return readAudioTags(path, tags) ? audioDescription(tags) : std::string();
}

} // namespace zov::mediafiles
