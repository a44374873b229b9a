#include "print/MusicExport.h"
#include "support/Files.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;

namespace {

ByteVector album(const std::string& artist, const std::string& title,
                 const std::vector<std::pair<int, std::string>>& songs)
{
    ByteVector rec(2372, 0);
    auto put = [&rec](std::size_t offset, std::size_t width, std::string s) {
        s.resize(width, ' ');
        std::copy(s.begin(), s.end(), rec.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    put(0, 50, artist);
    put(50, 50, title);
    for (const auto& [slot, song] : songs)
        put(150 + 50 * static_cast<std::size_t>(slot - 1), 50, song);
    return rec;
}

class Export : public ::testing::Test
{
protected:
    void writeCollection(const std::vector<ByteVector>& items)
    {
        ByteVector file = test::headerRecord(static_cast<int>(items.size()), 5, "1.0.0   ", 2372);
        for (const ByteVector& item : items)
            file.insert(file.end(), item.begin(), item.end());
        test::writeFile(collection, file);
    }
    std::vector<std::string> folder()
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
    std::string collection = dir.file("Rock.MKX");
    std::string out = dir.file("rock.csv");
};

TEST_F(Export, OneLinePerWrittenSlotWithQuotesLeftAsTheyAre)
{
    ByteVector deleted(2372, 0);
    std::copy_n("DETELED", 7, deleted.begin());
    writeCollection({
        album("The \"Band\"", "Stage", {{1, "Stage Fright"}, {2, "Time to Kill"}, {3, ""}, {5, "Daniel"}, {6, "All"}}),
        deleted,
        album("Nobody", "Silence", {}),
        album("X", "Y", {{40, "Last"}}),
    });
    ASSERT_TRUE(exportCollection(collection, 4, music::exportKind(), out));
    EXPECT_EQ(test::readText(out), "\"The \"Band\"\",\"Stage\",\"Stage Fright\"\r\n"
                                   "\"The \"Band\"\",\"Stage\",\"Time to Kill\"\r\n"
                                   "\"The \"Band\"\",\"Stage\",\"\"\r\n"
                                   "\"The \"Band\"\",\"Stage\",\"Daniel\"\r\n"
                                   "\"The \"Band\"\",\"Stage\",\"All\"\r\n"
                                   "\"X\",\"Y\",\"Last\"\r\n");
    // Items are those the window counts, not what the file holds.
    ASSERT_TRUE(exportCollection(collection, 1, music::exportKind(), out));
    const std::string first = test::readText(out);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 5);
    EXPECT_EQ(folder(), (std::vector<std::string>{"Rock.MKX", "rock.csv"}));
}

TEST_F(Export, AnEmptyCollectionGivesAnEmptyFile)
{
    writeCollection({});
    test::writeText(out, "old");
    ASSERT_TRUE(exportCollection(collection, 0, music::exportKind(), out));
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(test::readText(out), "");
}

TEST_F(Export, FailuresNameTheFileAndLeaveNothingHalfWritten)
{
    writeCollection({album("A", "B", {{1, "C"}})});
    test::writeText(out, "old export");

    Status s = exportCollection(dir.file("Jazz.MKX"), 1, music::exportKind(), out);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "The collection file \"" + dir.file("Jazz.MKX") + "\" does not exist.");
    EXPECT_EQ(test::readText(out), "old export");
    EXPECT_EQ(folder(), (std::vector<std::string>{"Rock.MKX", "rock.csv"}));

    s = exportCollection(collection, 1, music::exportKind(), dir.file("none/rock.csv"));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot create \"" + dir.file("none/rock.csv") + "\": the folder does not exist.");
    s = exportCollection(collection, 1, music::exportKind(), dir.path().string());
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot create \"" + dir.path().string() + "\": it is a folder, not a file.");

    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    s = exportCollection(collection, 1, music::exportKind(), "/dev/full");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Cannot write \"/dev/full\": the disk is full.");
}

} // namespace
