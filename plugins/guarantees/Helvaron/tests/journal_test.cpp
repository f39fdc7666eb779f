// The general guarantee application as a user works with it from the
// journal: chosen in New, typed key by key, refused by a rule and mended,
// stored with the beneficiary's text copied into "TXT", found and printed;
// then returned by the bank with its edits and created anew from them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/installation_db.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/toolresource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/guarantees/tests/apptesthelp.h"

namespace jt {
namespace {

class HelvaronJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CCurrencyDictionary::InitDictionary(MainConnection);
        apptest::InsertCountries();
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(HelvaronJournal, AnApplicationIsTypedStoredPrintedAndTakenBackFromTheBanksEdits) {
    using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
    auto runAll = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
    ASSERT_NE(nullptr, runAll);
    GetGlobalData()->IntervalDay = 20000;
    frame = dynamic_cast<CQueryChildFrame*>(runAll(main, FALSE));
    ASSERT_NE(nullptr, frame);
    WaitLoaded();
    const std::string offer = orn::path::NativeString(session.installation().path("offer.txt"));
    std::ofstream(offer) << "the beneficiary's text";

    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(IDD_NEW_QUERY, [](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        int found = -1;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == "164 - Заявление на выдачу банковской гарантии") found = i;
        ASSERT_NE(-1, found);
        list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на выдачу банковской гарантии : Добавление"), d.caption());
        d.type(1001, "ООО \"Демо\"");
        d.type(1002, "Минск, ул. Примерная, 10");
        d.type(1005, "SIA ACME");
        d.type(1006, "Riga, Brivibas 1");
        // A click opens the list of the countries, the focus on it.
        d.click(1085);
        EXPECT_EQ(d.item(1085), ::GetFocus());
        EXPECT_TRUE(::SendMessage(d.item(1085), CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_LT(0, ::SendMessage(d.item(1085), CB_GETCOUNT, 0, 0));
        d.choose(1085, " 428 - ЛАТВИЯ");
        d.type(1008, "ACME Bank, Riga");
        d.type(1009, "acmelv22");
        d.click(1078);
        d.choose(1030, " USD  ( 840 )  - долл. США");
        d.retype(1031, "1234,05");
        EXPECT_NE(-1, d.text(1032).Find(", 05/100 ")) << Cp1251ToUtf8(d.text(1032).GetString());
        d.click(1011);
        d.type(1013, "31122030");
        d.type(1015, "Контракт № 1 от 01.02.2026");
        // Enter in a multi-line field breaks the line and confirms nothing.
        d.type(1016, "Поставка");
        d.focus(1016);
        d.press(VK_RETURN);
        d.keys("товара");
        EXPECT_FALSE(d.ended());
        d.click(1017);
        d.click(1092);
        d.click(1025);
        d.click(1033);
        d.click(1036);
        d.click(1039);
        ui.answerFile(offer.c_str());
        d.click(1076);
        d.click(1042);
        d.click(1052);
        d.click(1064);
        // Every field comes into sight in the form's window, the last ones too.
        for (int id : {1069, 1145}) {
            d.focus(id);
            RECT field, view;
            ::GetWindowRect(d.item(id), &field);
            ::GetWindowRect(::GetParent(d.item(id)), &view);
            EXPECT_LE(view.top, field.top) << id;
            EXPECT_LE(field.bottom, view.bottom) << id;
        }
        // The law is missing: refused with the rule's message, the focus on its first option.
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_NE(-1, ui.messages()[0].text.Find("(Law) не задан")) << Messages();
        EXPECT_EQ(d.item(1070), ::GetFocus());
        ui.clearMessages();
        d.click(1070);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
        if (!d.ended()) d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(164, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("ACMELV22", stored.param("BankBenefSwift"));
    EXPECT_EQ("428", stored.param("BenefCountry"));
    EXPECT_EQ("1234.05", stored.param("AmountCifr"));
    EXPECT_EQ("1.234,05", stored.param("AmountCifrStr"));
    EXPECT_EQ("USD", stored.param("CurrISO"));
    EXPECT_EQ("Поставка\r\nтовара", stored.param("Obligat"));
    EXPECT_EQ("Riga, Brivibas 1, ЛАТВИЯ", stored.param("BenefAddressWCountry"));
    EXPECT_EQ("4", stored.param("Version"));
    // The beneficiary's text is kept as a copy in "TXT", named in the table.
    const std::string copy = orn::path::NativeString(session.installation().path("TXT/offer.txt"));
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(0u, stored.param("_FTable").find("FTFileName=offer.txt~FTFilePath="))
        << stored.param("_FTable");
    EXPECT_NE(std::string::npos, stored.param("_FTable").find("IsCopy=1~FTEndAttach=1~"));

    // Found in the journal's grid and printed to a file.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    session.installation().installForms();
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 1));
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, printed.find(Cp1251ToCp866("SIA ACME"))) << Messages();

    // The bank returns it with a new name of the principal: the form opens on
    // the bank's version, and "Создать" makes a new application of it.
    // The state and the answer come with the exchange: put in as its owner would.
    ASSERT_EQ(1, test::OwnerSql("UPDATE OrnQuery SET Status = 71 WHERE ID = " + std::to_string(stored.id())));
    ASSERT_EQ(1, test::OwnerSql("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" +
                                std::to_string(stored.id()) + ", 1, 'PrincipalName=ООО \"Демо плюс\"')"));
    ui.clearMessages();
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Создать"), d.text(IDOK));
        EXPECT_EQ(CString("ООО \"Демо плюс\""), d.text(1001));
        EXPECT_TRUE(d.isVisible(1156));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
        if (!d.ended()) d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_EQ(12, test::StoredQuery(stored.id()).status());
    const test::StoredQuery made = test::lastQuery();
    ASSERT_NE(stored.id(), made.id());
    EXPECT_EQ(16, made.status());
    EXPECT_EQ(std::to_string(stored.id()), made.param("IDCopyDraft"));
    EXPECT_EQ("ООО \"Демо плюс\"", made.param("PrincipalName"));
}

} // namespace
} // namespace jt
