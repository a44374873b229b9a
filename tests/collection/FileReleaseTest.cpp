// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/FileRelease.h"

#include "support/Files.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Replaces and removes files in a temporary folder, checking after each call that the old name is
// gone and that failures come back as errno values.
TEST(FileRelease, TheNameIsGoneOnReturnAndFailuresAreReported)
{
    test::TempDir dir;
    const std::string a = dir.file("a"), b = dir.file("b");
    test::writeText(a, "new");
    test::writeText(b, std::string(1 << 20, 'x'));
    EXPECT_EQ(zov::replaceFile(a, b), 0);
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_EQ(test::readText(b), "new");
    // The source went with the first call, so this one fails and must leave the target alone.
    EXPECT_EQ(zov::replaceFile(a, b), ENOENT);
    EXPECT_EQ(test::readText(b), "new");

    EXPECT_EQ(zov::removeFile(b), 0);
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_EQ(zov::removeFile(b), ENOENT);
    std::filesystem::create_directory(a);
    EXPECT_NE(zov::removeFile(a), 0); // a folder is no file to delete
    EXPECT_TRUE(std::filesystem::exists(a));
}

} // namespace
