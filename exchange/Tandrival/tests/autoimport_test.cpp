// The unattended import of a folder as the mail dialog starts it: the
// library loaded by name, its "ExecAutoImport" called, each "*.txt" file of
// the folder imported through the progress dialog and deleted once all its
// queries are in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win/afx.h"
#include "pluginlib/paramexpimp.h"
#include "pluginlib/typelists.h"
#include "platform/win/module.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using PFN_EXECAUTOIMPORT = int (*)(CWnd*);

std::string Letter(const char* subject) {
    return std::string("***** ^Type=201^ ^Acc=^ - Письмо в банк\r\n^Subject=") + subject +
           "^\r\n^Text=Т^\r\n^Date=01.02.2026^\r\n^Summa=1^\r\n[OUT_PARAM]\r\n#####\r\n";
}

TEST(AutoImport, EveryTextFileOfTheFolderIsImportedAndDeletedAndAFolderWithoutItsBackslashMatchesNothing) {
    test::JournalSession session;
    test::ScriptedUi ui;
    test::Installation& inst = session.installation();
    inst.writeFile("auto/a.txt", Letter("ПЕРВОЕ"));
    inst.writeFile("auto/b.txt", Letter("ВТОРОЕ") + Letter("ТРЕТЬЕ"));
    inst.writeFile("auto/c.dat", Letter("НЕ ТЕКСТ"));
    HMODULE module = LoadLibrary("Tandrival.dll");
    ASSERT_NE(nullptr, module);
    auto run = reinterpret_cast<PFN_EXECAUTOIMPORT>(GetProcAddress(module, "ExecAutoImport"));
    ASSERT_NE(nullptr, run);

    EXPECT_EQ(0, run(nullptr)) << "no settings file";
    inst.writeFile("INI/AutoImport.ini", "");
    inst.writeIni("INI/AutoImport.ini", "Options", "ImportDir", inst.path("auto"));
    EXPECT_EQ(0, run(nullptr)) << "the folder text is joined directly with \"*.txt\"";

    inst.writeIni("INI/AutoImport.ini", "Options", "ImportDir", inst.path("auto") + "/");
    int runs = 0;
    ui.onDialog(4508u, [&](test::Dialog& d) {
        ++runs;
        d.pumpUntil([&] { return d.text(IDCANCEL) == CString("Закрыть"); });
        d.click(IDCANCEL);
    });
    EXPECT_EQ(1, run(nullptr));
    EXPECT_EQ(2, runs);
    EXPECT_EQ(3, test::queryCount());
    EXPECT_EQ("1", test::lastQuery().param("_IsAutoImport"));
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.path("auto/a.txt").GetString())));
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.path("auto/b.txt").GetString())));
    EXPECT_TRUE(std::filesystem::exists(std::string(inst.path("auto/c.dat").GetString())));
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace

namespace {

using PFN_EXECIMPORTEXT = int (*)(void*, sQueryType, Account, const char*, CWnd*, void*, sParamExpImp*, int,
                                  std::vector<sQueryType>*, std::vector<CParam>*, std::vector<sParamCond>*,
                                  std::vector<sAnalytic>*, std::vector<sAnalytic>*, std::vector<sParamAnalytics>*);

// The converter named in the settings gets the file as one argument, blanks
// and all; one that fails stops the import when the user says no.
TEST(ImportConverter, TheFileIsOneArgumentAndAFailedConverterStopsTheImportWhenTheUserSaysNo) {
    test::JournalSession session;
    test::ScriptedUi ui;
    test::Installation& inst = session.installation();
    inst.writeFile("in/my letters.txt", Letter("С КОНВЕРТОРОМ"));
    HMODULE module = LoadLibrary("Tandrival.dll");
    ASSERT_NE(nullptr, module);
    auto run = reinterpret_cast<PFN_EXECIMPORTEXT>(GetProcAddress(module, "ExecImportExt"));
    ASSERT_NE(nullptr, run);
    std::vector<sQueryType> types;
    LoadQueryTypesList(types, MainConnection);
    std::vector<CParam> params;
    std::vector<sParamCond> rows;
    std::vector<sAnalytic> a550, a551;
    std::vector<sParamAnalytics> analytics;
    sParamExpImp settings;
    const CString path = inst.path("in/my letters.txt");
    auto import = [&] {
        return run(nullptr, sQueryType(), Account(), path, nullptr, nullptr, &settings, 1, &types, &params, &rows,
                   &a550, &a551, &analytics);
    };
    // "test -f" ends well only when the path with its blank comes as one argument.
    settings.m_ImpConv = "test -f";
    ui.onDialog(4508u, [&](test::Dialog& d) {
        d.pumpUntil([&] { return d.text(IDCANCEL) == CString("Закрыть"); });
        d.click(IDCANCEL);
    });
    EXPECT_EQ(1, import());
    EXPECT_EQ(1, test::queryCount());
    EXPECT_TRUE(ui.messages().empty());

    settings.m_ImpConv = "false";
    ui.answer(IDNO);
    EXPECT_EQ(-1, import());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Работа конвертора завершилась с ошибкой"));
    EXPECT_EQ(1, test::queryCount());
}

} // namespace
