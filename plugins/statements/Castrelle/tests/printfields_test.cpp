// Edition 9: documents shown and saved through their print fields, filled
// from the documents' own text files against a print form of the test's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "docview/docshowarray.h"
#include "platform/win/profile.h"
#include "printfields.h"
#include "statement_fixture.h"

namespace ct {
namespace {

namespace fs = std::filesystem;

constexpr UINT kSaveCommand = 32784;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class InvestorStatement : public StatementWindow {
protected:
    long id = 0;
    void SetUp() override {
        StatementWindow::SetUp();
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ОАО \"Инвестор\"");
        GetGlobalData()->FineReport = 0;
        std::vector<std::string> lines = {"BANK_SIG=Подпись банка"};
        const char* nums[] = {"101", "101", "..\\..\\evil"};
        for (int i = 0; i < 3; ++i) {
            for (std::string l :
                 {std::string("DocDate=0") + char('1' + i) + ".03.2017", std::string("OpDate=01.03.2017"),
                  std::string("Acc=BY20AKBB30120000000000000000"), std::string("Db=1.00"),
                  std::string("DocSubType=1"), std::string("DocID=") + std::to_string(500 + i),
                  std::string("Num=") + nums[i]})
                lines.push_back(l);
        }
        id = Store(400, {{"Date", "01.03.2017"}}, lines);
        Zip(id, {{"doc_1.txt", "DocType=PaymentOrder^Num=101^AmountE=10.00^MFO=795^Date=01.03.2017"},
                 {"doc_2.txt", "DocType=PaymentOrder^Num=101^AmountE=20.00^MFO=795^Date=01.03.2017"},
                 {"doc_3.txt", "DocType=PaymentOrder^Num=evil^AmountE=30.00^MFO=795^Date=01.03.2017"}});
        session.installation().writeIni("forms\\forms.ini", "formsfine", "idoc_PaymentOrder_full", "po.rtf");
        session.installation().writeFile(
            "forms/rtf/po.rtf", "{\\rtf1 N<Num> S<004> B<MFO1> D<DocDate> Z<BANK_SIG_CORRECT>\\par}");
    }
};

TEST_F(InvestorStatement, F4ShowsThePrintFormAndThreeDocumentsAreSavedAsRtf) {
    ASSERT_NE(nullptr, Open(id));
    ASSERT_EQ(3u, Column(1).size());
    // Edition 9 shows the ordinal columns: eleven of them.
    EXPECT_EQ(11u, Grid()->GetColCount());

    CString shown;
    ui.onDialog(kRtfViewer, [&](test::Dialog& d) {
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(shown);
        d.close();
    });
    Grid()->SetCurrentCell(2, 2);
    ::SetFocus(Pane(1));
    test::Dialog(frame->m_hWnd).press(VK_F4);
    EXPECT_NE(-1, shown.Find("N101 S20.00 B795 D02.03.2017")) << shown.GetString();
    EXPECT_NE(-1, shown.Find("ЭЦП проверена и верна.")) << shown.GetString();
    EXPECT_EQ(0, GetGlobalData()->FineReport);
    EXPECT_TRUE(ui.messages().empty());

    // All three saved into the chosen folder; the bank's number never leaves it.
    // The folder is shared: a link planted under a document's name is
    // replaced by the document, never written through.
    const std::string out = orn::path::NativeString(session.installation().path("out"));
    fs::create_directories(out);
    fs::permissions(out, fs::perms::all);
    const fs::path victim = fs::path(out).parent_path() / "victim";
    std::ofstream(victim) << "the user's own";
    fs::create_symlink(victim, fs::path(out) / "101_01032017.rtf");
    Grid()->SelectRange(CGXRange().SetRows(1, 3));
    ui.answer(IDYES);
    ui.answerFile(session.installation().path("out"));
    // The progress dialog ends when its worker has saved the last document;
    // the worker may be done before the script would look at the dialog.
    ui.onDialog(157, [&](test::Dialog& d) { d.pumpUntil([&] { return d.ended(); }); });
    frame->SendMessage(WM_COMMAND, kSaveCommand, 0);
    // The first choice starts in the user's own folder, not the system's temporary one.
    ASSERT_FALSE(ui.fileRequests().empty());
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(orn::path::FromNative(home), ui.fileRequests().back().initialFolder);
    }
    EXPECT_EQ("the user's own", ReadAll(victim));
    EXPECT_FALSE(fs::is_symlink(fs::path(out) / "101_01032017.rtf"));
    EXPECT_EQ(1, std::count_if(ui.dialogs().begin(), ui.dialogs().end(),
                               [](const auto& shown) { return shown.first == 157; }));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Сохранить документы (3 шт.)?"), ui.messages()[0].text);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(out))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ((std::vector<std::string>{"101_01032017.rtf", "101_01032017_2.rtf", "evil_01032017.rtf"}),
              files);
    EXPECT_NE(std::string::npos, ReadAll(fs::path(out) / "101_01032017_2.rtf").find("S20.00"));
    EXPECT_FALSE(fs::exists(fs::path(out).parent_path().parent_path() / "evil_01032017.rtf"));
    // The folder is kept for the next time.
    EXPECT_EQ(0, orn::profile::GetString("Param\\DEMO:795", "VpskBYRSaveAsPath")
                     .Find(session.installation().path("out")));
}

// A document that cannot be written is told and passed over, the run going on
// with the next one; a document without a number is saved under its date.
TEST_F(InvestorStatement, AWriteFailureIsToldAndTheRunGoesOnAndADocumentWithoutNumberIsSaved) {
    std::vector<std::string> lines = {"BANK_SIG=Подпись банка"};
    const char* nums[] = {"101", "", "102"};
    for (int i = 0; i < 3; ++i)
        for (std::string l : {std::string("DocDate=01.03.2017"), std::string("OpDate=01.03.2017"),
                              std::string("Acc=BY20AKBB30120000000000000000"), std::string("Db=1.00"),
                              std::string("DocSubType=1"), std::string("DocID=") + std::to_string(600 + i),
                              std::string("Num=") + nums[i]})
            lines.push_back(l);
    const long other = Store(400, {{"Date", "01.03.2017"}}, lines);
    Zip(other, {{"doc_1.txt", "DocType=PaymentOrder^Num=101^AmountE=10.00^MFO=795^Date=01.03.2017"},
                {"doc_2.txt", "DocType=PaymentOrder^Num=^AmountE=20.00^MFO=795^Date=01.03.2017"},
                {"doc_3.txt", "DocType=PaymentOrder^Num=102^AmountE=30.00^MFO=795^Date=01.03.2017"}});
    ASSERT_NE(nullptr, Open(other));
    ASSERT_EQ(3u, Column(1).size());
    // The first document's name is taken by a folder that holds a file.
    const fs::path out = orn::path::NativeString(session.installation().path("out"));
    fs::create_directories(out / "101_01032017.rtf");
    std::ofstream(out / "101_01032017.rtf" / "keep.txt") << "x";
    Grid()->SelectRange(CGXRange().SetRows(1, 3));
    ui.onMessage(
        [](const test::MessageRecord& m) { return m.caption == "Просмотр приложения" ? IDOK : IDYES; });
    ui.answerFile(session.installation().path("out"));
    ui.onDialog(157, [&](test::Dialog& d) { d.pumpUntil([&] { return d.ended(); }); });
    frame->SendMessage(WM_COMMAND, kSaveCommand, 0);
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[1].text.Find("Невозможно записать файл документа: "))
        << ui.messages()[1].text.GetString();
    EXPECT_NE(-1, ui.messages()[1].text.Find("101_01032017.rtf; документ не сохранен."))
        << ui.messages()[1].text.GetString();
    EXPECT_NE(std::string::npos, ReadAll(out / "_01032017.rtf").find("S20.00"));
    EXPECT_NE(std::string::npos, ReadAll(out / "102_01032017.rtf").find("S30.00"));
    EXPECT_TRUE(fs::exists(out / "101_01032017.rtf" / "keep.txt"));
}

// A bank text whose amounts do not read shows and saves its documents, their amounts in words
// left empty; it never ends the program.
TEST_F(InvestorStatement, DocumentsWithAmountsThatDoNotReadAreShownAndSaved) {
    Zip(id, {{"doc_1.txt", "DocType=MemorialOrder^Num=101^AmountE=10.005^MFO=795^Date=01.03.2017"},
             {"doc_2.txt", "DocType=DocCashIn^Num=102^Amount=1.2.3^AmountE=10.005^Date=01.03.2017"},
             {"doc_3.txt", "DocType=PaymentOrder^Num=103^AmountE=5-^MFO=795^Date=01.03.2017"}});
    for (const char* form : {"idoc_PayOrder_reduced", "idoc_CashIn"})
        session.installation().writeIni("forms\\forms.ini", "formsfine", form, "po.rtf");
    session.installation().writeFile("forms/rtf/po.rtf", "{\\rtf1 N<Num> S<004> W<AmountSpell>.\\par}");
    ASSERT_NE(nullptr, Open(id));

    CString shown;
    ui.onDialog(kRtfViewer, [&](test::Dialog& d) {
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(shown);
        d.close();
    });
    Grid()->SetCurrentCell(1, 2);
    ::SetFocus(Pane(1));
    test::Dialog(frame->m_hWnd).press(VK_F4);
    EXPECT_NE(-1, shown.Find("N101 ")) << shown.GetString();
    EXPECT_NE(-1, shown.Find(" W.")) << shown.GetString(); // no words for an amount that does not read

    const std::string out = orn::path::NativeString(session.installation().path("out"));
    fs::create_directories(out);
    Grid()->SelectRange(CGXRange().SetRows(1, 3));
    ui.answer(IDYES);
    ui.answerFile(session.installation().path("out"));
    ui.onDialog(157, [&](test::Dialog& d) { d.pumpUntil([&] { return d.ended(); }); });
    frame->SendMessage(WM_COMMAND, kSaveCommand, 0);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(out))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ((std::vector<std::string>{"101_01032017.rtf", "101_01032017_2.rtf", "evil_01032017.rtf"}),
              files);
    const std::string second = ReadAll(fs::path(out) / "101_01032017_2.rtf");
    EXPECT_NE(std::string::npos, second.find("N102 ")) << second;
    EXPECT_NE(std::string::npos, second.find(" W.")) << second;
}

} // namespace
} // namespace ct

namespace ct {
namespace {

TEST_F(InvestorStatement, AltPMovesBetweenTheGridAndTheForm) {
    ASSERT_NE(nullptr, Open(id));
    auto inForm = [&] { return ::GetFocus() == Form() || ::IsChild(Form(), ::GetFocus()); };
    ::SetFocus(Pane(1));
    test::Dialog(frame->m_hWnd).press('P', test::Alt);
    EXPECT_TRUE(inForm());
    test::Dialog(frame->m_hWnd).press('P', test::Alt);
    EXPECT_EQ(Pane(1), ::GetFocus());
    // The form of edition 9 shows neither the type boxes nor the sort list.
    test::Dialog form(Form());
    EXPECT_FALSE(form.isVisible(1005));
    EXPECT_FALSE(form.isVisible(1004));
    EXPECT_TRUE(form.isVisible(1019));
}

// A payment order of a statement's attachment prints its payer's bank (013)
// and its payee's (018, or 018NR abroad) whatever the number of its fields:
// the list grows as the fields are added, most of all where it is full.
TEST(AttachmentBankFields, TheBanksNamesSurviveTheListGrowing) {
    test::Installation inst;
    MarvoSql& sql = test::database(inst);
    for (const bool abroad : {false, true})
        for (const int fields : {31, 32, 63, 64, 127, 128}) {
            SCOPED_TRACE(std::to_string(fields) + (abroad ? " abroad" : ""));
            CDocShowArray list;
            list.Add("Bank1", "Банк плательщика");
            list.Add("Bank2", "Банк получателя");
            list.Add("MFO2", abroad ? "153001111" : "153001795");
            list.Add("Acc2", "BY20AKBB30120000000000000000");
            while (list.GetSize() < fields)
                list.Add(("F" + std::to_string(list.GetSize())).c_str(), "x");
            ASSERT_EQ(fields, list.GetSize());
            AddBankFields(&list, &sql);
            const sItemDocShow* payer = list.GetItemByCodeStr("013", 0);
            const sItemDocShow* payee = list.GetItemByCodeStr(abroad ? "018NR" : "018", 0);
            ASSERT_TRUE(payer && payee);
            EXPECT_EQ(CString("Банк плательщика"), payer->strValue);
            EXPECT_EQ(CString("Банк получателя"), payee->strValue);
        }
}

} // namespace
} // namespace ct
