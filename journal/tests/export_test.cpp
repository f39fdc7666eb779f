// The exchange file of the bank's answers and the converter run on it.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../inoutparams.h"
#include "paramexpimp.h"
#include "../queryexport.h"
#include "journal_fixture.h"
#include "platform/win/module.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace jt {
namespace {

using PFN_EXPORTQUERY = void (*)(CDWordArray*, CString);

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(JournalTest, AnswersAreExportedAndTheConverterGetsTheFileAsOneArgument) {
    const long id = Store(201, {{"Subject", "x"}}, 12);
    for (const char* line : {"-01=служебное", "Name=Выписка за ", "Name#1=май", "AppSign=Директор",
                             "_CopyID=5", "NaznText1=  по договору", "Note=  слева"})
        AddAnswer(id, line);
    // Edition 5 keeps the leading blanks of "NaznText1" alone.
    const std::string keptBank = GetPassport()->BankName;
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ДЕМОБАНК");
    // A converter in a folder with a blank, configured with its own quotes
    // and a word of its own; the export folder has a blank too.
    const test::Installation& inst = session.installation();
    // The converter is the layer's helper program, which writes its arguments
    // (each ended by a zero byte) into the file named after its "args" word.
    inst.writeFile("my tools/keep", "");
    std::filesystem::copy_file(std::string(ORN_TEST_FIXTURES_DIR) + "/orn_testhelper",
                               std::string(inst.path("my tools/conv")));
    inst.writeFile("out dir/keep", "");
    const CString section = sParamExpImp::Section(true);
    orn::profile::WriteString(section, "m_ExpConv",
                              "\"" + inst.path("my tools/conv") + "\" args \"" +
                                  inst.path("my tools/args.txt") + "\" --mode");
    orn::profile::WriteInt(section, "m_ExpCharset", 1);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });

    HMODULE module = LoadLibrary("Raventhal.dll");
    auto exportQuery = reinterpret_cast<PFN_EXPORTQUERY>(GetProcAddress(module, "ExportQuery"));
    ASSERT_NE(nullptr, exportQuery);
    CDWordArray ids;
    ids.Add(static_cast<DWORD>(id));
    ids.Add(999999); // no such query: shown, the export goes on
    const CString folder = inst.path("out dir/");
    exportQuery(&ids, folder);
    FreeLibrary(module);
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", keptBank.c_str());

    const std::string file = ReadFile(std::string(folder + "DemonQuery.txt"));
    const std::string header = "***** ^Type=201^ ^Acc=^ - " + Cp1251ToCp866("Письмо в банк") + "\r\n";
    EXPECT_EQ(header + "[OUT_PARAM]\r\n^Name=" + Cp1251ToCp866("Выписка за май") + "^\r\n^AppSign=" +
                  Cp1251ToCp866("Директор") + "^\r\n^BAppSign=" + Cp1251ToCp866("Директор") +
                  "^\r\n^NaznText1=" + Cp1251ToCp866("  по договору") +
                  "^\r\n^Note=" + Cp1251ToCp866("слева") + "^\r\n" + std::string(51, '#') + "\r\n",
              file);
    const std::string args = ReadFile(std::string(inst.path("my tools/args.txt")));
    EXPECT_EQ(std::string("--mode") + '\0' + std::string(folder + "DemonQuery.txt") + '\0', args);
}

TEST_F(JournalTest, AConverterThatFailsAsksWhetherToGoOn) {
    const test::Installation& inst = session.installation();
    ui.answer(IDNO);
    EXPECT_EQ(-1, RunConverter("\"" + CString(ORN_TEST_FIXTURES_DIR) + "/orn_testhelper\" exit 3",
                               inst.path("file.txt")));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Работа конвертора завершилась с ошибкой :\n   "));
    ui.answer(IDOK);
    EXPECT_EQ(-1, RunConverter(inst.path("no such program"), inst.path("file.txt")));
    EXPECT_EQ(0, ui.messages()[1].text.Find("Ошибка запуска конвертора :\n"));
}

} // namespace
} // namespace jt

namespace jt {
namespace {

using PFN_SHOWINOUT = CFrameWnd* (*)(CWnd*, long);

TEST_F(JournalTest, TheParametersWindowShowsInputsThenAnswers) {
    CWinApp app("Клиент-банк");
    CMDIFrameWnd* main = new CMDIFrameWnd;
    ASSERT_TRUE(
        main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    app.m_pMainWnd = main;
    HMODULE module = LoadLibrary("Raventhal.dll");
    auto show = reinterpret_cast<PFN_SHOWINOUT>(GetProcAddress(module, "ShowQueryInOutParams"));
    ASSERT_NE(nullptr, show);
    EXPECT_EQ(nullptr, show(nullptr, 0));
    EXPECT_TRUE(ui.messages().empty());
    ui.answer(IDOK);
    EXPECT_EQ(nullptr, show(main, 0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Внимание"), ui.messages()[0].caption);

    const long id = Store(201, {{"Subject", "тема"}}, 12);
    AddAnswer(id, "Res=OK");
    AddAnswer(id, "Note=  слева  ");
    CFrameWnd* frame = show(main, id);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(CString("Входные/выходные параметры запроса ID=") + std::to_string(id).c_str(),
              frame->GetTitle());
    auto* view = dynamic_cast<CInOutParamsView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view);
    while (view->Doc()->IsBusy())
        ::WaitMessage();
    WaitLoaded();
    // Each group under its heading; an answer's value trimmed.
    ASSERT_EQ(5u, view->GetRowCount());
    CGXStyle style;
    char buffer[1024] = {};
    EXPECT_STREQ("ВХОДНЫЕ ПАРАМЕТРЫ:", view->GetString(1, 1, buffer, style));
    EXPECT_STREQ("Тема", view->GetString(2, 3, buffer, style));
    EXPECT_STREQ("ВЫХОДНЫЕ ПАРАМЕТРЫ:", view->GetString(3, 1, buffer, style));
    EXPECT_STREQ("Выходной", view->GetString(4, 1, buffer, style));
    EXPECT_STREQ("OK", view->GetString(4, 5, buffer, style));
    EXPECT_STREQ("слева", view->GetString(5, 5, buffer, style));
    // A title click sorts inside the groups: the headings stay where they are.
    view->OnLButtonClickedRowCol(0, 2, 0, CPoint());
    EXPECT_STREQ("ВЫХОДНЫЕ ПАРАМЕТРЫ:", view->GetString(3, 1, buffer, style));
    EXPECT_STREQ("Note", view->GetString(4, 2, buffer, style));
    // A double click shows the parameter whole; an answer has no caption or
    // format; a heading opens nothing.
    ui.onDialog(1572, [](test::Dialog& d) {
        EXPECT_EQ(CString("Res"), d.text(1070));
        EXPECT_EQ(CString("-"), d.text(1071));
        EXPECT_EQ(CString("-"), d.text(1072));
        EXPECT_EQ(CString("OK"), d.text(1073));
        d.click(IDOK);
    });
    view->SetCurrentCell(3, 5);
    view->OnLButtonDblClkRowCol(3, 5, 0, CPoint());
    view->SetCurrentCell(5, 5);
    view->OnLButtonDblClkRowCol(5, 5, 0, CPoint());
    EXPECT_EQ(1u, std::count_if(ui.dialogs().begin(), ui.dialogs().end(),
                                [](const auto& opened) { return opened.first == 1572u; }));
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    FreeLibrary(module);
}

} // namespace
} // namespace jt
