// The upgrade finder as the user meets it: where to look, the search, the
// packages found offered ticked and the ticked ones copied into the upgrade
// folder; and the removable media read from the mount table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/propsheet.h"
#include "platform/win/module.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
#include "tools/trimbeck/trimbeckres.h"
#include "tools/trimbeck/upgradesearch.h"

namespace fs = std::filesystem;

namespace {

struct Finder : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    HMODULE module = nullptr;
    int (*findAndCopy)() = nullptr;

    void SetUp() override {
        module = LoadLibrary("Trimbeck.dll");
        ASSERT_NE(nullptr, module);
        findAndCopy = reinterpret_cast<int (*)()>(GetProcAddress(module, "FindAndCopy"));
        ASSERT_NE(nullptr, findAndCopy);
        inst.writeFile("OrnClient.ini", "[UpgradeDir]\r\nUpgradeDir=.\\Upgrades\r\n");
        GetPassport()->UpgradeVersion = 100203;
    }
    void TearDown() override {
        if (module) FreeLibrary(module);
    }
    // A file of the search folder (a folder with a blank in its name).
    void Put(const std::string& relative) { inst.writeFile(("Диск обновлений/" + relative).c_str(), "x"); }
    CString Medium() { return inst.path("Диск обновлений"); }
    // The list of the finish page, with the tick of each item.
    static std::vector<std::pair<std::string, int>> Offered(test::Dialog& d) {
        std::vector<std::pair<std::string, int>> out;
        auto* list = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(d.item(IDC_FIND_LIST)));
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            out.emplace_back(text.GetString(), list->GetCheck(i));
        }
        return out;
    }
    bool Copied(const std::string& relative) {
        return fs::exists(inst.dir().native(("Upgrades/" + relative).c_str()));
    }
};

TEST_F(Finder, PackagesNewerThanTheInstalledVersionAreOfferedTickedAndTheTickedOnesCopied) {
    Put("OrnUP100204/BIN/OrnClient");
    Put("OrnUP100204/readme.txt");
    Put("Архив/OrnUPS01/SQL/a.sql");       // a special package: always newer
    Put("ornup100205/OrnUPQ05/TXT/t.txt"); // a name in lower case is searched into
    Put("OrnUP100206/OrnUPV11/RES/r.rc");  // without the five folders: searched into
    Put("OrnUP100203/FORMS/f.txt");        // the installed version: not offered
    const CString m = Medium();
    const std::vector<std::pair<std::string, int>> expected = {
        {std::string(m) + "/OrnUP100204", 1},
        {std::string(m) + "/OrnUP100206/OrnUPV11", 1},
        {std::string(m) + "/ornup100205/OrnUPQ05", 1},
        {std::string(m) + "/Архив/OrnUPS01", 1},
    };
    ui.onDialog("Поиск обновления", [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(IDC_FIND_PATH)); // removable media first
        d.check(IDC_FIND_FOLDER);
        EXPECT_TRUE(d.isEnabled(IDC_FIND_PATH));
        d.type(IDC_FIND_PATH, m);
        d.click(ID_WIZNEXT);
        d.pumpUntil([&] { return d.item(IDC_FIND_LIST) && d.isVisible(IDC_FIND_LIST); });
        auto offered = Offered(d);
        std::sort(offered.begin(), offered.end());
        auto sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, offered);
        EXPECT_EQ(CString("Найдены следующие обновления:"), d.text(IDC_FIND_RESULT));
        EXPECT_EQ(CString("Выбранные обновления будут скопированы в каталог ") + inst.folder() + "/Upgrades",
                  d.text(IDC_FIND_TARGET));
        // The user leaves the special package out.
        d.choose(IDC_FIND_LIST, (std::string(m) + "/Архив/OrnUPS01").c_str());
        d.press(VK_SPACE);
        d.click(ID_WIZFINISH);
    });
    EXPECT_EQ(1, findAndCopy());
    EXPECT_TRUE(Copied("OrnUP100204/BIN/OrnClient"));
    EXPECT_TRUE(Copied("OrnUP100204/readme.txt"));
    EXPECT_TRUE(Copied("OrnUPV11/RES/r.rc"));
    EXPECT_TRUE(Copied("OrnUPQ05/TXT/t.txt"));
    EXPECT_FALSE(Copied("OrnUPS01"));
    EXPECT_TRUE(ui.messages().empty());

    // The next search opens where the user looked; nothing new there once installed.
    GetPassport()->UpgradeVersion = 100206;
    fs::remove_all(inst.dir().native("Диск обновлений/Архив"));
    fs::remove_all(inst.dir().native("Диск обновлений/OrnUP100206"));
    fs::remove_all(inst.dir().native("Диск обновлений/ornup100205"));
    ui.onDialog("Поиск обновления", [&](test::Dialog& d) {
        EXPECT_EQ(1, d.checked(IDC_FIND_FOLDER));
        EXPECT_EQ(m, d.text(IDC_FIND_PATH));
        d.click(ID_WIZNEXT);
        d.pumpUntil([&] { return d.item(IDC_FIND_RESULT) && !d.text(IDC_FIND_RESULT).IsEmpty(); });
        EXPECT_EQ(CString("Новых обновлений не найдено"), d.text(IDC_FIND_RESULT));
        EXPECT_FALSE(d.isVisible(IDC_FIND_LIST));
        d.click(ID_WIZFINISH);
    });
    EXPECT_EQ(1, findAndCopy());
}

TEST_F(Finder, CancelCopiesNothing) {
    Put("OrnUP100204/BIN/OrnClient");
    ui.onDialog("Поиск обновления", [&](test::Dialog& d) {
        d.check(IDC_FIND_FOLDER);
        d.type(IDC_FIND_PATH, Medium());
        d.click(ID_WIZNEXT);
        d.pumpUntil([&] { return d.item(IDC_FIND_LIST) && d.isVisible(IDC_FIND_LIST); });
        d.click(IDCANCEL);
    });
    EXPECT_EQ(0, findAndCopy());
    EXPECT_FALSE(Copied("OrnUP100204"));
}

// Removable disks and their partitions, CD drives, a mount point with a
// blank; fixed disks and pseudo file systems are not searched.
TEST(RemovableMedia, AreReadFromTheMountTable) {
    test::TempDir dir;
    const std::string blocks = dir.native("block");
    for (auto [disk, flag] : {std::pair{"sda", "0"}, {"sdb", "1"}, {"mmcblk0", "1"}, {"nvme0n1", "0"}}) {
        fs::create_directories(blocks + "/" + disk);
        std::ofstream(blocks + "/" + disk + "/removable") << flag << "\n";
    }
    const std::string mounts = dir.native("mounts");
    std::ofstream(mounts) << "/dev/sda1 / ext4 rw 0 0\n"
                             "proc /proc proc rw 0 0\n"
                             "/dev/sdb1 /media/user/USB\\040STICK vfat rw 0 0\n"
                             "/dev/sr0 /mnt/cdrom iso9660 ro 0 0\n"
                             "/dev/mmcblk0p1 /media/card vfat rw 0 0\n"
                             "/dev/nvme0n1p2 /home ext4 rw 0 0\n";
    const std::vector<CString> points = RemovableMountPoints(mounts, blocks);
    EXPECT_EQ((std::vector<CString>{"/media/user/USB STICK", "/mnt/cdrom", "/media/card"}), points);
}

TEST(CopyTarget, ARelativeUpgradeFolderLiesInTheProgramFolder) {
    test::Installation inst;
    struct Case {
        const char* setting;
        CString target;
    } cases[] = {
        {".\\Upgrades", inst.folder() + "/Upgrades"},
        {"Upgrades\\", inst.folder() + "/Upgrades"},
        {"/srv/orn/Upgrades/", "/srv/orn/Upgrades"},
    };
    for (const Case& c : cases) {
        inst.writeFile("OrnClient.ini", std::string("[UpgradeDir]\r\nUpgradeDir=") + c.setting + "\r\n");
        EXPECT_EQ(c.target, GetCopyTargetFolder()) << c.setting;
    }
}

} // namespace
