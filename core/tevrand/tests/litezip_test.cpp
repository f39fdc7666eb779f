#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "litezip.h"

namespace fs = std::filesystem;

namespace {

class Zip : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tevrand_zip_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string P(const std::string& rel) const { return (dir / rel).string(); }

    // An archive of the given items (name, content).
    std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& items) {
        const std::string path = P("a.zip");
        HZIP z = nullptr;
        EXPECT_EQ(ZR_OK, ZipCreateFileA(&z, path.c_str(), nullptr));
        for (const auto& [name, content] : items)
            EXPECT_EQ(ZR_OK,
                      ZipAddBufferA(z, name.c_str(), content.data(), static_cast<DWORD>(content.size())));
        EXPECT_EQ(ZR_OK, ZipClose(z));
        return path;
    }

    static std::string Read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    fs::path dir;
};

TEST_F(Zip, CountNamesAndExtractToFilesCreatingFolders) {
    const std::string big(200000, 'x');
    const std::string zip =
        MakeZip({{"docs\\letter.rtf", "{\\rtf1}"}, {"big.txt", big}, {"Отчёт.txt", "Сумма"}});
    HUNZIP h = nullptr;
    ASSERT_EQ(ZR_OK, UnzipOpenFileA(&h, zip.c_str(), nullptr));
    ZIPENTRY e;
    e.Index = -1;
    ASSERT_EQ(ZR_OK, UnzipGetItemA(h, &e));
    ASSERT_EQ(3, e.Index);

    e.Index = 0;
    ASSERT_EQ(ZR_OK, UnzipGetItemA(h, &e));
    EXPECT_STREQ("docs\\letter.rtf", e.Name); // folders come with "\" as callers split them
    EXPECT_EQ(7u, e.UncompressedSize);
    const std::string target = P("out\\deep\\letter.rtf"); // missing folders, Windows separators
    ASSERT_EQ(ZR_OK, UnzipItemToFileA(h, target.c_str(), &e));
    EXPECT_EQ("{\\rtf1}", Read(dir / "out/deep/letter.rtf"));

    e.Index = 1;
    ASSERT_EQ(ZR_OK, UnzipGetItemA(h, &e));
    EXPECT_EQ(big.size(), e.UncompressedSize);
    EXPECT_LT(e.CompressedSize, e.UncompressedSize);
    ASSERT_EQ(ZR_OK, UnzipItemToFileA(h, P("big.txt").c_str(), &e));
    EXPECT_EQ(big, Read(dir / "big.txt"));

    e.Index = 3;
    EXPECT_EQ(ZR_ARGS, UnzipGetItemA(h, &e));
    EXPECT_EQ(ZR_OK, UnzipClose(h));
}

TEST_F(Zip, FindAndExtractToBuffer) {
    const std::string zip = MakeZip({{"a.txt", "first"}, {"Dir/Отчёт.TXT", "second file"}});
    std::ifstream f(zip, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    HUNZIP h = nullptr;
    ASSERT_EQ(ZR_OK, UnzipOpenBuffer(&h, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr));

    ZIPENTRY e;
    std::strcpy(e.Name, "dir\\отчёт.txt");
    EXPECT_EQ(ZR_NOTFOUND, UnzipFindItemA(h, &e, FALSE));
    ASSERT_EQ(ZR_OK, UnzipFindItemA(h, &e, TRUE));
    EXPECT_EQ(1, e.Index);
    std::vector<char> buf(e.UncompressedSize);
    ASSERT_EQ(ZR_OK, UnzipItemToBuffer(h, buf.data(), static_cast<DWORD>(buf.size()), &e));
    EXPECT_EQ("second file", std::string(buf.begin(), buf.end()));

    // A short buffer is filled to its end and never past it.
    char small[7] = {0, 0, 0, 0, 0, 0, '#'};
    EXPECT_EQ(ZR_MORE, UnzipItemToBuffer(h, small, 6, &e));
    EXPECT_EQ("second", std::string(small, 6));
    EXPECT_EQ('#', small[6]);
    UnzipClose(h);
}

TEST_F(Zip, ItemNamesThatLeaveTheTargetFolderAreRefused) {
    const std::string zip = MakeZip({{"..\\..\\evil.txt", "x"}, {"\\abs.txt", "y"}, {"sub\\ok.txt", "z"}});
    HUNZIP h = nullptr;
    ASSERT_EQ(ZR_OK, UnzipOpenFileA(&h, zip.c_str(), nullptr));
    fs::create_directories(dir / "base");
    ASSERT_EQ(ZR_OK, UnzipSetBaseDirA(h, P("base").c_str()));
    ZIPENTRY e;
    e.Index = 0;
    EXPECT_EQ(ZR_UNSAFEPATH, UnzipItemToFileA(h, nullptr, &e)); // its own name climbs out
    const std::string through = P("base\\..\\..\\evil.txt");
    EXPECT_EQ(ZR_UNSAFEPATH, UnzipItemToFileA(h, through.c_str(), &e));
    e.Index = 1;
    EXPECT_EQ(ZR_UNSAFEPATH, UnzipItemToFileA(h, nullptr, &e));
    e.Index = 2;
    EXPECT_EQ(ZR_OK, UnzipItemToFileA(h, nullptr, &e)); // a plain name lands under the base folder
    EXPECT_EQ("z", Read(dir / "base/sub/ok.txt"));
    UnzipClose(h);
    EXPECT_FALSE(fs::exists(dir.parent_path() / "evil.txt"));
    EXPECT_FALSE(fs::exists(dir / "evil.txt"));
}

TEST_F(Zip, BadArchivesFailCleanly) {
    HUNZIP h = reinterpret_cast<HUNZIP>(1);
    EXPECT_NE(ZR_OK, UnzipOpenFileA(&h, P("missing.zip").c_str(), nullptr));
    EXPECT_EQ(nullptr, h);
    const char junk[] = "this is not a zip archive at all";
    EXPECT_NE(ZR_OK, UnzipOpenBuffer(&h, junk, sizeof junk, nullptr));

    // Damaged data: the item fails and leaves no half-written file.
    std::string zip = MakeZip({{"t.txt", std::string(5000, 'q') + "tail"}});
    std::string bytes = Read(zip);
    const size_t central = bytes.find("PK\x01\x02"); // the packed data ends where the directory starts
    for (size_t i = central - 12; i < central - 2; ++i)
        bytes[i] ^= 0x5A;
    ASSERT_EQ(ZR_OK, UnzipOpenBuffer(&h, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr));
    ZIPENTRY e;
    e.Index = 0;
    EXPECT_NE(ZR_OK, UnzipItemToFileA(h, P("t.txt").c_str(), &e));
    EXPECT_FALSE(fs::exists(dir / "t.txt"));
    UnzipClose(h);

    // An empty archive has no items.
    zip = MakeZip({});
    ASSERT_EQ(ZR_OK, UnzipOpenFileA(&h, zip.c_str(), nullptr));
    e.Index = -1;
    EXPECT_EQ(ZR_OK, UnzipGetItemA(h, &e));
    EXPECT_EQ(0, e.Index);
    UnzipClose(h);
}

// An item that expands a thousand-fold, or beyond the size an archive may
// give, is neither listed nor unpacked; the archive's maker may lift the limits.
TEST_F(Zip, AnItemBeyondTheExpansionLimitsIsRefused) {
    std::string varied(3 * 1024 * 1024, '\0');
    unsigned state = 12345;
    for (char& c : varied)
        c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
    const std::string bomb = Read(MakeZip({{"small.txt", "hello"}, {"zeros.dat", std::string(4 << 20, '\0')},
                                           {"varied.bin", varied}}));
    for (bool fromFile : {false, true}) {
        HUNZIP h = nullptr;
        if (fromFile) {
            std::ofstream(P("bomb.zip"), std::ios::binary) << bomb;
            ASSERT_EQ(ZR_OK, UnzipOpenFileA(&h, P("bomb.zip").c_str(), nullptr));
        } else {
            ASSERT_EQ(ZR_OK, UnzipOpenBuffer(&h, bomb.data(), static_cast<DWORD>(bomb.size()), nullptr));
        }
        ZIPENTRY e;
        e.Index = 1;
        EXPECT_EQ(ZR_TOOLARGE, UnzipGetItemA(h, &e));
        EXPECT_GT((4u << 20) / e.CompressedSize, 900u) << "a thousand-fold expansion";
        std::strcpy(e.Name, "zeros.dat");
        EXPECT_EQ(ZR_TOOLARGE, UnzipFindItemA(h, &e, FALSE));
        std::vector<char> out(4 << 20);
        e.Index = 1;
        EXPECT_EQ(ZR_TOOLARGE, UnzipItemToBuffer(h, out.data(), static_cast<DWORD>(out.size()), &e));
        EXPECT_EQ(ZR_TOOLARGE, UnzipItemToFileA(h, P("zeros.dat").c_str(), &e));
        EXPECT_FALSE(fs::exists(dir / "zeros.dat"));
        // The other items keep to the limits.
        e.Index = 0;
        EXPECT_EQ(ZR_OK, UnzipItemToFileA(h, P("small.txt").c_str(), &e));
        e.Index = 2;
        EXPECT_EQ(ZR_OK, UnzipGetItemA(h, &e));
        EXPECT_EQ(ZR_OK, UnzipItemToBuffer(h, out.data(), static_cast<DWORD>(out.size()), &e));
        // A smaller size limit refuses the varied item too; none at all takes every item.
        ASSERT_EQ(ZR_OK, UnzipSetLimits(h, 1024 * 1024, kZipMostRatio));
        EXPECT_EQ(ZR_TOOLARGE, UnzipGetItemA(h, &e));
        ASSERT_EQ(ZR_OK, UnzipSetLimits(h, 0, 0));
        e.Index = 1;
        EXPECT_EQ(ZR_OK, UnzipItemToBuffer(h, out.data(), static_cast<DWORD>(out.size()), &e));
        EXPECT_EQ(std::string(4 << 20, '\0'), std::string(out.data(), out.size()));
        UnzipClose(h);
    }
    // A packed size claimed beyond the archive is not believed: the item is still a thousand-fold one.
    std::string lying = Read(MakeZip({{"zeros.dat", std::string(4 << 20, '\0')}}));
    for (size_t at = lying.find("PK\x01\x02"); at != std::string::npos; at = lying.find("PK\x01\x02", at + 4))
        if (lying.compare(at + 46, 9, "zeros.dat") == 0) std::memcpy(&lying[at + 20], "\x00\x00\x10\x00", 4);
    HUNZIP h = nullptr;
    ASSERT_EQ(ZR_OK, UnzipOpenBuffer(&h, lying.data(), static_cast<DWORD>(lying.size()), nullptr));
    ZIPENTRY e;
    e.Index = 0;
    EXPECT_EQ(ZR_TOOLARGE, UnzipGetItemA(h, &e));
    EXPECT_EQ(0x100000u, e.CompressedSize);
    UnzipClose(h);
}

TEST_F(Zip, AddFileFromDisk) {
    { std::ofstream(dir / "src.txt", std::ios::binary) << "from disk\r\n"; }
    const std::string path = P("b.zip");
    HZIP z = nullptr;
    ASSERT_EQ(ZR_OK, ZipCreateFileA(&z, path.c_str(), nullptr));
    ASSERT_EQ(ZR_OK, ZipAddFileA(z, "src.txt", P("src.txt").c_str()));
    EXPECT_EQ(ZR_NOFILE, ZipAddFileA(z, "none.txt", P("none.txt").c_str()));
    ASSERT_EQ(ZR_OK, ZipClose(z));
    HUNZIP h = nullptr;
    ASSERT_EQ(ZR_OK, UnzipOpenFileA(&h, path.c_str(), nullptr));
    ZIPENTRY e;
    e.Index = -1;
    UnzipGetItemA(h, &e);
    EXPECT_EQ(1, e.Index);
    e.Index = 0;
    char buf[32] = {};
    ASSERT_EQ(ZR_OK, UnzipItemToBuffer(h, buf, sizeof buf, &e));
    EXPECT_STREQ("from disk\r\n", buf);
    UnzipClose(h);
}

} // namespace
