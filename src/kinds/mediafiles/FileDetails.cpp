// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/FileDetails.h"

#include "kinds/mediafiles/AudioTags.h"
#include "kinds/mediafiles/MidiFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixelFormat>

namespace zov::mediafiles {
namespace {

// The image reader tells a GIF's size but not its colours: those are the
// size of its global colour table, in the screen descriptor's packed byte.
int gifColourBits(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(13);
    if (head.size() < 13 || !head.startsWith("GIF"))
        return 0;
    const auto packed = static_cast<unsigned char>(head[10]);
    return packed & 0x80 ? (packed & 0x07) + 1 : 0;
}

} // namespace

std::optional<PictureHeader> readPictureHeader(const std::string& path)
{
    const QString name = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    QImageReader reader(name);
    // A name's ending may lie, and .RLE names no reader: the bytes decide then.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    PictureHeader picture{size.width(), size.height()};
    const QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid) {
        if (reader.format() == "gif")
            picture.colourBits = gifColourBits(name);
        return picture;
    }
    const QPixelFormat pixel = QImage::toPixelFormat(format);
    switch (pixel.colorModel()) {
    case QPixelFormat::RGB:
    case QPixelFormat::BGR:
        picture.colourBits = pixel.redSize() + pixel.greenSize() + pixel.blueSize();
        break;
    case QPixelFormat::Grayscale:
        picture.colourBits = pixel.bitsPerPixel();
        picture.grey = true;
        break;
    case QPixelFormat::Indexed:
        picture.colourBits = pixel.bitsPerPixel();
        break;
    default: // CMYK and the like: 8 bits a channel, shown as true colour
        picture.colourBits = 24;
        break;
    }
    return picture;
}

std::string describeFile(int subKind, const std::string& path)
{
    switch (subKind) {
    case 2: {
        MidiSummary midi;
        return readMidiFile(path, midi) ? midiDescription(midi) : std::string();
    }
    case 3: {
        const std::optional<PictureHeader> picture = readPictureHeader(path);
        return picture ? pictureDescription(*picture) : std::string();
    }
    default:
        return describeAudioFile(path);
    }
}

} // namespace zov::mediafiles
