// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/AudioTags.h"

#include "collection/Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fileref.h>
#include <id3v2framefactory.h>
#include <id3v2tag.h>
#include <infotag.h>
#include <mpegfile.h>
#include <mpegheader.h>
#include <sys/stat.h>
#include <tag.h>
#include <tbytevectorstream.h>
#include <unistd.h>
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

bool endsWith(const std::string& path, std::string_view ending)
{
    if (path.size() < ending.size())
        return false;
    for (std::size_t i = 0; i < ending.size(); ++i) {
        char c = path[path.size() - ending.size() + i];
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (c != ending[i])
            return false;
    }
    return true;
}

std::uint32_t be32(const TagLib::ByteVector& b, std::size_t at)
{
    if (at + 4 > b.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool readAt(int fd, char* into, std::size_t n, off_t at)
{
    while (n > 0) {
        const ssize_t got = ::pread(fd, into, n, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        n -= static_cast<std::size_t>(got);
        at += got;
    }
    return true;
}

// What an MP3 file's tags and length are read from: its start (the ID3v2
// tag, however large, and the first frames) and its last 128 bytes (where an
// ID3v1 tag is), one after the other. Reading no more keeps a Load of a
// folder of large files from reading them whole.
bool readMp3Ends(const std::string& path, TagLib::ByteVector& bytes, long long& size)
{
    constexpr std::size_t head = 64 * 1024;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {};
    bool ok = ::fstat(fd, &st) == 0;
    size = st.st_size;
    const auto total = static_cast<std::size_t>(std::max<long long>(size, 0));
    std::size_t start = std::min(total, head);
    bytes.resize(static_cast<unsigned int>(start));
    ok = ok && readAt(fd, bytes.data(), start, 0);
    if (ok && start >= 10 && bytes.startsWith("ID3")) {
        // The tag's size in four bytes of seven bits, and a footer when flagged.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t tag = 10 +
                                (std::size_t{p[6]} << 21 | std::size_t{p[7]} << 14 | std::size_t{p[8]} << 7 | p[9]) +
                                (p[5] & 0x10 ? 10 : 0);
        const std::size_t wanted = std::min(total, tag + 4096);
        if (wanted > start) {
            bytes.resize(static_cast<unsigned int>(wanted));
            ok = readAt(fd, bytes.data() + start, wanted - start, static_cast<off_t>(start));
            start = wanted;
        }
    }
    if (ok && total > start) {
        const std::size_t tail = std::min<std::size_t>(128, total - start);
        bytes.resize(static_cast<unsigned int>(start + tail));
        ok = readAt(fd, bytes.data() + start, tail, static_cast<off_t>(total - tail));
    }
    ::close(fd);
    return ok;
}

// The frames a VBR header of the first frame counts ("Xing" or "Info" after
// the side information, or "VBRI" 32 bytes in); 0 without one.
std::uint32_t vbrFrames(const TagLib::ByteVector& bytes, std::size_t first, const TagLib::MPEG::Header& header)
{
    const bool mono = header.channelMode() == TagLib::MPEG::Header::SingleChannel;
    const std::size_t sideInfo =
        header.version() == TagLib::MPEG::Header::Version1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const std::size_t xing = first + 4 + sideInfo;
    if (bytes.containsAt("Xing", static_cast<unsigned int>(xing)) ||
        bytes.containsAt("Info", static_cast<unsigned int>(xing)))
        return be32(bytes, xing + 4) & 1 ? be32(bytes, xing + 8) : 0;
    if (bytes.containsAt("VBRI", static_cast<unsigned int>(first + 36)))
        return be32(bytes, first + 36 + 14);
    return 0;
}

// An MP3 file's tags through TagLib, read from the bytes of its two ends;
// its length from its first frame: the frames a VBR header counts, or else
// the bytes of a constant bit rate.
bool readMp3(const std::string& path, AudioTags& tags)
{
    TagLib::ByteVector bytes;
    long long size = 0;
    if (!readMp3Ends(path, bytes, size))
        return false;
    TagLib::ByteVectorStream stream(bytes);
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid())
        return false;
    take(tags, file.tag());
    const long first = file.firstFrameOffset();
    if (first < 0)
        return true;
    const TagLib::MPEG::Header header(&file, first, false);
    if (!header.isValid() || header.sampleRate() <= 0)
        return true;
    if (const std::uint32_t frames = vbrFrames(bytes, static_cast<std::size_t>(first), header); frames > 0) {
        tags.milliseconds = static_cast<std::int64_t>(frames) * header.samplesPerFrame() * 1000 / header.sampleRate();
    } else if (header.bitrate() > 0) {
        const long long audio = size - first - (file.hasID3v1Tag() ? 128 : 0);
        tags.milliseconds = std::max<long long>(audio, 0) * 8 / header.bitrate();
    }
    return true;
}

} // namespace

bool readAudioTags(const std::string& path, AudioTags& tags)
{
    tags = AudioTags{};
    // The length as the first frames tell it: scanning a whole file would
    // make a Load of a large folder read every byte of it.
    constexpr auto style = TagLib::AudioProperties::Fast;
    if (endsWith(path, ".mp3"))
        return readMp3(path, tags);
    if (endsWith(path, ".wav")) {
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
