// The overdraft application as a user works with it from the journal: New,
// 508, the register document picked, the campaign's terms shown, an amount
// outside them refused, mended, stored linked to the document, found,
// printed and edited; an expired campaign that lets nothing be saved or sent.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/installation_db.h"
#include "../resource.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "pages_ui.h"
#include "journal/tests/journal_window_fixture.h"
#include "plugins/questionnaires/common/tests/quest_journal.h"
#include "journal/toolresource.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "plugins/requests/Lastova/resource.h"

namespace jt {
namespace {

using faldoric_test::Page;

// The day, days from today, as the register document's parameters hold it.
std::string Day(int days) {
    Date d;
    d.ResetZeroTime();
    d = Date(d.ToLong() + days);
    char text[32] = {};
    d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

class FaldoricJournal : public QuestJournal {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // A register waiting for an application on document 1, under a
        // campaign of 10 000 to 50 000 roubles in thousands, valid ten days more.
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')"));
        ASSERT_EQ(1, Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES "
                          "(77, 1, 508, 1, 0)"));
        SetValidTill(Day(10));
        ASSERT_EQ(1, Exec("INSERT INTO OrnCR_ReestrDocParams(ReestrID, Num, IDParam, Value, OrderID) VALUES "
                          "(77, 1, 'MinAmount', '10000', 2), (77, 1, 'MaxAmount', '50000', 3), "
                          "(77, 1, 'AmountDivisor', '1000', 4)"));
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                 "(0, 18, 112, 1, 'БЕЛАРУСЬ')"));
        ASSERT_EQ(
            1, test::AdminSql(
                   "INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
                   "'', 'Минская', 'Минский')"));
        CBankDict::InitDictionary(&sql);
        CCurrencyDictionary::InitDictionary(&sql);
        OpenAllQueries();
    }
    void SetValidTill(const std::string& day) {
        ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDocParams WHERE IDParam = 'ValidTill'"));
        ASSERT_EQ(1, Exec(("INSERT INTO OrnCR_ReestrDocParams(ReestrID, Num, IDParam, Value, OrderID) VALUES "
                           "(77, 1, 'ValidTill', '" +
                           day + "', 1)")
                              .c_str()));
    }
    // New, 508 from the list, the register's document 1 picked.
    void NewApplication() { NewOnLine("508 - ", true, 1); }
    // The grid's first application opened for editing.
    void EditFirst() {
        view()->SetCurrentCell(1, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        WaitLoaded();
    }
    // The draft button, which stores without the check.
    static void SaveDraft(test::Dialog& d, const std::string& messages) {
        d.click(IDC_DRAFT);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(messages.c_str());
        if (!d.ended()) d.click(IDCANCEL);
    }
    long Linked() {
        return test::CountRows("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1");
    }
    using PFN_STATE = int (*)(int, CLIENT_SQUERY::sQuery*, int, CWnd*);
    // The journal's question before the application is sent: the answer and the reason.
    std::pair<int, CString> MaySend(const test::StoredQuery& stored) {
        HMODULE faldoric = LoadLibrary(orn::path::InProgramFolder("Res\\Faldoric.dll"));
        EXPECT_NE(nullptr, faldoric);
        auto pref = reinterpret_cast<PFN_STATE>(GetProcAddress(faldoric, "PrefStateQuery"));
        EXPECT_NE(nullptr, pref);
        CLIENT_SQUERY::sQuery q = stored.record();
        const int answer = pref ? pref(0, &q, 17, nullptr) : -1;
        const int other = pref ? pref(0, &q, 20, nullptr) : -1;
        EXPECT_EQ(1, other) << "only the sending asks for the campaign";
        FreeLibrary(faldoric);
        return {answer, q.Err.ErrorText};
    }
};

TEST_F(FaldoricJournal, AnApplicationIsBoundRefusedOutsideTheCampaignMendedStoredPrintedAndEdited) {
    CSize sized;
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявка на овердрафт: Добавление"), d.caption());
        // Made larger, the dialog moves its buttons by half the width and all the height gained; it
        // is never made smaller than 200 x 200.
        MINMAXINFO limits{};
        ::SendMessage(d.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(200, limits.ptMinTrackSize.x);
        EXPECT_EQ(200, limits.ptMinTrackSize.y);
        CRect window, ok, okMoved;
        ::GetWindowRect(d.hwnd(), &window);
        ::GetWindowRect(d.item(IDOK), &ok);
        sized = CSize(window.Width() + 60, window.Height() + 40);
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, sized.cx, sized.cy, SWP_NOMOVE | SWP_NOZORDER);
        ::GetWindowRect(d.item(IDOK), &okMoved);
        EXPECT_EQ(CPoint(ok.left + 30, ok.top + 40), okMoved.TopLeft());
        EXPECT_EQ(6, static_cast<int>(::SendMessage(d.item(IDC_PAGES), TCM_GETITEMCOUNT, 0, 0)));
        test::Dialog s = Page(d, 0, IDD_STATEMENT);
        EXPECT_EQ(CString("10,000 бел. руб."), s.text(1632));
        EXPECT_EQ(CString("50,000 бел. руб."), s.text(1633));
        EXPECT_EQ(CString("1,000 бел. руб."), s.text(1634));
        EXPECT_EQ(100, static_cast<int>(::SendMessage(s.item(1029), EM_GETLIMITTEXT, 0, 0)))
            << "the web address is as long as its parameter lets it be";
        EXPECT_NE(nullptr, s.item(1115));
        EXPECT_FALSE(::IsWindowVisible(s.item(1115))) << "the application's date stays hidden";
        faldoric_test::TypeApplication(d, ui, "15500,00");
        // The country list beside the residency feeds no parameter: it is not offered.
        EXPECT_FALSE(::IsWindowVisible(Page(d, 1, IDD_ORGANIZATION).item(1035)));
        EXPECT_FALSE(::IsWindowEnabled(Page(d, 1, IDD_ORGANIZATION).item(1035)));
        // The head as the second contact: his data come from the key persons page.
        test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
        contacts.click(1133);
        EXPECT_EQ(CString("Иванов"), contacts.text(1483));
        EXPECT_EQ(CString("Директор"), contacts.text(1135));
        EXPECT_FALSE(::IsWindowEnabled(contacts.item(1483)));
        EXPECT_FALSE(::IsWindowEnabled(contacts.item(1121))) << "one head among the two";
        EXPECT_NE(0, ::GetWindowLong(contacts.item(1074), GWL_STYLE) & WS_TABSTOP)
            << "Tab reaches the first's group";
        EXPECT_EQ(0, ::GetWindowLong(contacts.item(1075), GWL_STYLE) & WS_TABSTOP);
        contacts.click(1142);
        // No chief accountant: his block is locked, and what was typed in it goes.
        test::Dialog faces = Page(d, 2, IDD_MAINFACES);
        EXPECT_FALSE(::IsWindowEnabled(faces.item(1128)));
        faces.click(1505);
        EXPECT_TRUE(::IsWindowEnabled(faces.item(1128)));
        faces.type(1128, "Сидорова");
        faces.type(1149, "171234567");
        faces.click(1075);
        EXPECT_EQ(CString(), faces.text(1128));
        EXPECT_EQ(CString(), faces.text(1149));
        EXPECT_FALSE(::IsWindowEnabled(faces.item(1149)));
        // No account here for six months: the receipts elsewhere, a bank a record.
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        EXPECT_FALSE(::IsWindowEnabled(activity.item(1051))) << "asked only without the account";
        auto addTaking = [&] {
            ui.onDialog(149, [&](test::Dialog& row) {
                EXPECT_EQ(CString("Добавление поступлений"), row.caption());
                faldoric_test::ChooseWith(row, 1061, "Демобанк");
                row.retype(1608, "500");
                ui.answer(IDOK);
                row.click(IDOK);
                EXPECT_FALSE(row.ended()) << "no total given";
                EXPECT_EQ(CString("Введите хотя бы одну сумму за последние шесть месяцев."),
                          ui.messages().empty() ? CString() : ui.messages().back().text);
                ui.clearMessages();
                row.retype(1624, "1000");
                row.click(IDOK);
                EXPECT_TRUE(row.ended());
                if (!row.ended()) row.click(IDCANCEL);
            });
            activity.focus(1051);
            activity.press(VK_INSERT);
        };
        activity.click(1075);
        EXPECT_TRUE(::IsWindowEnabled(activity.item(1051)));
        addTaking();
        auto& taking = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(activity.item(1051)));
        EXPECT_EQ(5u, taking.GetRowCount()) << "two titles, three lines, then the add row";
        EXPECT_EQ(CString("1,000.00"), taking.GetValueRowCol(2, 4)) << "the total on the first line";
        EXPECT_EQ(CString("500.00"), taking.GetValueRowCol(3, 4)) << "the loan accounts' part on the second";
        EXPECT_EQ(CString(""), taking.GetValueRowCol(1, taking.GetColCount())) << "no title over the buttons";
        activity.click(1178);
        EXPECT_EQ(2u, taking.GetRowCount()) << "the account here takes the receipts away";
        activity.click(1075);
        addTaking();
        // Enter on the table edits the record of its current line.
        ui.onDialog(149, [](test::Dialog& row) {
            EXPECT_EQ(CString("Редактирование поступлений"), row.caption());
            EXPECT_NE(-1, row.text(1624).Find("1")) << Cp1251ToUtf8(row.text(1624).GetString());
            row.click(IDCANCEL);
        });
        taking.SetCurrentCell(4, 2);
        activity.focus(1051);
        activity.press(VK_RETURN);
        EXPECT_EQ(CString("Редактирование поступлений"), ui.dialogs().back().second);
        // The help buttons show their topics' pop-ups.
        const size_t helps = ui.helpCalls().size();
        activity.click(1589);
        Page(d, 2, IDD_MAINFACES).click(1516);
        Page(d, 1, IDD_ORGANIZATION).click(1511);
        ASSERT_EQ(helps + 3, ui.helpCalls().size());
        EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TEXT_POPUP), ui.helpCalls().back().command);
        EXPECT_NE(-1, ui.helpCalls().back().file.Find("Tessavor.chm"));
        activity = Page(d, 4, IDD_ORGACTIVITY);
        // The balance value in the old roubles: chosen in its cell's list; Enter
        // after the currency goes back to the date.
        auto& balance = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(activity.item(1592)));
        gx::input::Click(balance, 1, 3);
        gx::input::Keys("BYR");
        gx::input::Press(VK_RETURN);
        EXPECT_TRUE(balance.IsCurrentCell(1, 1));
        EXPECT_EQ(CString("BYR (974) - до деноминации"), balance.GetValueRowCol(1, 3));
        // Ctrl+R takes the answer of one question back, and the other questions keep theirs.
        activity.focus(1252);
        activity.press('R', test::Ctrl);
        EXPECT_EQ(BST_UNCHECKED, activity.checked(1252));
        EXPECT_EQ(BST_UNCHECKED, activity.checked(1251));
        EXPECT_EQ(BST_CHECKED, activity.checked(1039)) << "the lawsuits' answer stays";
        activity.click(1252);
        test::Dialog attached = Page(d, 5, IDD_ATTACHED);
        attached.type(1254, "Конкурент ООО \"Зима\"");
        // Enter in a field moves on and stores nothing.
        attached.focus(1254);
        attached.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        // Not a multiple of the divisor: refused on the first page with the campaign's terms.
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        // The first page is not the one shown: the message names its tab after the terms.
        EXPECT_EQ(0, ui.messages()[0].text.Find(CString(
                         "Сумма должна быть кратна 1,000 бел. руб., не менее 10,000 бел. руб. и не более "
                         "50,000 бел. руб.")));
        EXPECT_NE(-1, ui.messages()[0].text.Find("\r\n\r\nПоле на вкладке \""))
            << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        EXPECT_EQ(s.item(1006), ::GetFocus());
        ui.clearMessages();
        s.retype(1006, "15000,00");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    NewApplication();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(508, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(stored.id(), Linked());
    const std::pair<const char*, const char*> expected[] = {
        {"ReestrID", "77"},
        {"NumDoc", "1"},
        {"AmountRequested", "15000.00"},
        {"CurrencyRequested", "933"},
        {"TermFin", "1"},
        {"TermFinancing", "12"},
        {"HttpAddress", "www.demo.by"},
        {"ClientName", "Демо"},
        {"ResidentCode", "0"},
        {"Type1", "2"},
        {"FIO1Sur", "Петров"},
        {"Court", "0"},
        {"CourtDet", "Решение от 01.02.2026"},
        {"Loans", "1"},
        {"LoansDet", ""},
        {"NoTell", "Конкурент ООО \"Зима\""},
        {"Version", "3"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, stored.param(name)) << name;
    EXPECT_EQ("Общество с ограниченной ответственностью", stored.param("LegalClientName"));
    EXPECT_EQ("Минск", stored.param("LocalityLegal"));
    EXPECT_EQ("Иванов", stored.param("SecondNameD"));
    // The telephones as their edits write them.
    EXPECT_EQ("+375 171234567", stored.param("LegalTel1"));
    EXPECT_EQ("+375 171234567", stored.param("TelWorkD"));
    EXPECT_EQ("+375 291234567", stored.param("MobTel1Face1"));
    EXPECT_EQ("0", stored.param("HaveB"));
    EXPECT_EQ("", stored.param("SecondNameB"));
    EXPECT_EQ("", stored.param("TelHouseB"));
    EXPECT_EQ("05.06.1970", stored.param("BirthdayD"));
    EXPECT_EQ("MP1234567", stored.param("SeriesD"));
    EXPECT_EQ("112", stored.param("CountryD"));
    EXPECT_EQ("1", stored.param("TypeDocD"));
    EXPECT_EQ("Независимости", stored.param("StreetD2")) << "the head lives where he is registered";
    EXPECT_EQ("2", stored.param("EducationD"));
    EXPECT_EQ("0", stored.param("HaveOrganizD"));
    EXPECT_EQ("0", stored.param("Type2"));
    EXPECT_EQ(std::to_string(Date().GetYear() - 1), stored.param("InPrY1"));
    EXPECT_EQ("250000.00", stored.param("InPrS1"));
    EXPECT_EQ("933", stored.param("InPrV1"));
    EXPECT_EQ("", stored.param("InPrY2")) << "one year given";
    EXPECT_EQ("01.12.2025", stored.param("BalSumActvD"));
    EXPECT_EQ("150000.00", stored.param("BalSumActvS"));
    EXPECT_EQ("974", stored.param("BalSumActvV"));
    EXPECT_EQ("BYR - до деноминации", stored.param("BalSumActvP"));
    EXPECT_EQ(0u, stored.param("_TableFund").find("TypeFund=1~TypeFiz=1~")) << stored.param("_TableFund");
    EXPECT_NE(std::string::npos, stored.param("_TableFund").find("~FirstFund=Иванов~SecondFund=Иван~"));
    EXPECT_EQ("0", stored.param("HaveTaking"));
    EXPECT_NE(std::string::npos, stored.param("_TableTaking").find("~SumTaking1=1000.00~"))
        << stored.param("_TableTaking");
    {
        Date month;
        month.AddMonth(-1);
        char text[16];
        std::snprintf(text, sizeof text, "%02d.%04ld", static_cast<int>(month.GetMonth()),
                      static_cast<long>(month.GetYear()));
        EXPECT_EQ(text, stored.param("MonthTaking1")) << "the month before this one";
    }
    // The print's texts, derived by the check.
    const std::pair<const char*, const char*> printed[] = {
        {"FIO2", "Иванов Иван "}, // the head's three names, the patronymic empty
        {"Position2", "Директор"},
        {"TermFinPr", "месяцев"},
        {"ClientNamePr", "Общество с ограниченной ответственностью \"Демо\""},
        {"DateRegPrint", "1 февраля 2015 г."},
        {"ContactsPrintFace1", "+375 291234567"},
        {"InPrP1", "BYN - после деноминации"},
        {"L2", "[X]"},
        {"L0", "[   ]"},
        {"RR1", "[X]"},
        {"QQ0", "[X]"},
        {"FactualTelPrint", ""}, // the actual data are the legal ones
        {"AddressLegal", "Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1"},
        {"AddressFactual", ""},
        {"AddressD", "Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1"},
        {"AddressD2", ""}, // the head lives where he is registered
    };
    for (const auto& [name, value] : printed)
        EXPECT_EQ(value, stored.param(name)) << name;
    EXPECT_EQ("Минск", stored.param("LocalityFactual"));
    EXPECT_EQ("Независимости", stored.param("StreetFactual"));
    EXPECT_EQ("1", stored.param("RegOrgan"));
    EXPECT_EQ("MKAActivity=Торговля~MKAWeight=100~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~",
              stored.param("_TableMKA"));
    EXPECT_EQ(0u, stored.param("_TableBankDetails").find("MFOBank=DEMOBY2X~NameBank=ОАО \"Демобанк\""))
        << stored.param("_TableBankDetails");
    EXPECT_EQ(Day(0), stored.param("003")) << "the fill date is the day of the save";
    EXPECT_EQ(std::make_pair(1, CString()), MaySend(stored));

    // Found in the journal's grid and printed to a file from the installed forms.
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    session.installation().installForms();
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 1));
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    {
        std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
        const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(std::string::npos, printed.find(Cp1251ToCp866("www.demo.by")))
            << Cp1251ToUtf8(Messages().c_str());
    }
    ui.onMessage({});

    // Edited: the pages read back what was stored; a draft keeps the link.
    ui.clearMessages();
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявка на овердрафт: Редактирование"), d.caption());
        CRect window;
        ::GetWindowRect(d.hwnd(), &window);
        // The size it was given, as far as the screen's work area holds it.
        RECT area{};
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        const CSize within(std::min<LONG>(sized.cx, area.right - area.left),
                           std::min<LONG>(sized.cy, area.bottom - area.top));
        EXPECT_EQ(within, window.Size()) << "the size it was given";
        test::Dialog s = Page(d, 0, IDD_STATEMENT);
        EXPECT_NE(-1, s.text(1006).Find("15")) << Cp1251ToUtf8(s.text(1006).GetString());
        EXPECT_EQ(BST_CHECKED, s.checked(1516));
        test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
        EXPECT_EQ(BST_CHECKED, contacts.checked(1074));
        EXPECT_EQ(CString("Петров"), contacts.text(1480));
        test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
        EXPECT_NE(-1, general.text(1550).Find("Независимости"))
            << Cp1251ToUtf8(general.text(1550).GetString());
        SaveDraft(d, Messages());
    });
    EditFirst();
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ(60, edited.status());
    // Every page and table read back what was stored and wrote it again.
    for (const char* name :
         {"FIO1Sur", "BalSumActvD", "BalSumActvS", "BalSumActvV", "_TableFund", "HaveTaking", "_TableTaking",
          "MonthTaking6", "LocalityLegal", "LocalityD2", "BirthdayD", "InPrY1", "InPrS1", "InPrV1",
          "_TableBankDetails", "_TableMKA", "RegOrgan", "NoTell"})
        EXPECT_EQ(stored.param(name), edited.param(name)) << name;
    EXPECT_EQ(stored.id(), Linked());
    // Opened again and stored with OK: the draft is an application again.
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    EXPECT_EQ(16, test::StoredQuery(stored.id()).status());
}

// An application stored without an answer about the account here opens with
// "Нет": its receipts elsewhere stay, in their months.
TEST_F(FaldoricJournal, EnterOnTheRegistersLineStoresTheDocumentWithItsLinkOrNothing) {
    TheRegistersLineGetsItsDocumentWithItsLinkOrNothing(IDD_FALDORIC_DIALOG, IDC_DRAFT, 508);
}

// The register opened by F4 from the journal, a line's application kept
// "В черновик": the journal lists the draft while the register is still open.
TEST_F(FaldoricJournal, ADraftKeptFromTheRegisterIsListedWhileTheRegisterIsOpen) {
    ADraftKeptFromTheRegisterIsListedWhileItIsOpen(IDD_FALDORIC_DIALOG, IDC_DRAFT);
}

TEST_F(FaldoricJournal, AnImpossibleDateStopsOkTheDraftAndCtrlEnter) {
    ARefusedDateStopsEverySave(
        IDD_FALDORIC_DIALOG, IDC_DRAFT, [](test::Dialog& d) { return Page(d, 1, IDD_ORGANIZATION); }, 1050,
        [this] { NewApplication(); });
}

TEST_F(FaldoricJournal, ReceiptsStoredWithoutTheAccountsAnswerAreKept) {
    std::string taking = "BankCodeTaking=DEMOBY2X~BankTaking=ОАО \"Демобанк\"~Memo=~";
    for (int line = 0; line < 3; ++line) {
        if (line) taking += "BankCodeTaking=~BankTaking=~Memo=~";
        for (int m = 1; m <= 6; ++m)
            taking += "SumTaking" + std::to_string(m) + "=" + (line == 0 ? "700.00" : "0.00") + "~";
    }
    Store(508,
          {{"ReestrID", "77"},
           {"NumDoc", "1"},
           {"AmountRequested", "15000.00"},
           {"HaveTaking", ""},
           {"_TableTaking", taking.c_str()},
           {"MonthTaking1", "03.2026"}},
          16);
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    bool opened = false;
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        opened = true;
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        EXPECT_EQ(BST_CHECKED, activity.checked(1075));
        EXPECT_TRUE(::IsWindowEnabled(activity.item(1051)));
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(activity.item(1051)));
        EXPECT_EQ(5u, grid.GetRowCount()) << "the bank's three lines kept";
        EXPECT_EQ(CString("032026"), grid.GetValueRowCol(1, 4)) << "the stored first month";
        d.click(IDCANCEL);
    });
    EditFirst();
    EXPECT_TRUE(opened);
}

// A table text that cannot be read is told on opening; every other page and
// table still reads what was stored, and nothing is stored over it.
TEST_F(FaldoricJournal, AnUnreadableTableIsToldAndNothingIsStoredOverIt) {
    const char* banks =
        "MFOBank=795~NameBank=ОАО \"Демобанк\"~AccBank=BY71DEMO30120012345678900933~CurrAccBank=933~"
        "OverturnBank=100~";
    const long id =
        Store(508,
              {{"ReestrID", "77"},
               {"NumDoc", "1"},
               {"AmountRequested", "15000.00"},
               {"_TableFund", "TypeFund=0~"},
               {"_TableBankDetails", banks},
               {"SecondNameD", "Иванов"},
               {"EmpQuantityCurYear", "10"},
               {"OwnOffice", "1"},
               {"HaveOrganizD", "0"},
               {"_TableOrganizD", "NameOrganizationD=ООО \"Лето\"~BusinessTypeOrganizationD=торговля~"
                                  "PositionOrganizationD=директор~"}},
              16);
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("_TableFund"))
            << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        EXPECT_NE(-1, Page(d, 0, IDD_STATEMENT).text(1006).Find("15")) << "the first page read all the same";
        EXPECT_EQ(CString("Иванов"), Page(d, 2, IDD_MAINFACES).text(1122));
        EXPECT_EQ(CString("10"), Page(d, 4, IDD_ORGACTIVITY).text(1136));
        quest_test::ExpectStoringRefused(d, ui, IDC_DRAFT);
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    const test::StoredQuery kept(id);
    EXPECT_EQ(16, kept.status());
    EXPECT_EQ("15000.00", kept.param("AmountRequested"));
    EXPECT_EQ("TypeFund=0~", kept.param("_TableFund"));
    EXPECT_NE(std::string::npos, kept.param("_TableBankDetails").find("AccBank=BY71DEMO3012"))
        << kept.param("_TableBankDetails");
    EXPECT_EQ("Иванов", kept.param("SecondNameD"));
    EXPECT_EQ("1", kept.param("OwnOffice"));
}

// A stored field that cannot be read stops its page's load: the page's
// later fields hold their defaults, so neither OK nor the draft stores over
// what was stored.
TEST_F(FaldoricJournal, AFieldThatCannotBeReadKeepsTheApplicationFromBeingStoredOver) {
    const long id = Store(508,
                          {{"ReestrID", "77"},
                           {"NumDoc", "1"},
                           {"AmountRequested", "15000.00"},
                           {"DateReg", "31.02.2015"},
                           {"DateBeginActivity", "01.03.2015"},
                           {"SecondNameD", "Иванов"}},
                          60);
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("DateReg"))
            << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        EXPECT_EQ(CString("Иванов"), Page(d, 2, IDD_MAINFACES).text(1122))
            << "the other pages read all the same";
        quest_test::ExpectStoringRefused(d, ui, IDC_DRAFT);
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    const test::StoredQuery kept(id);
    EXPECT_EQ(60, kept.status());
    EXPECT_EQ("31.02.2015", kept.param("DateReg"));
    EXPECT_EQ("01.03.2015", kept.param("DateBeginActivity")) << "never written with its default";
    EXPECT_EQ("15000.00", kept.param("AmountRequested"));
}

// "ValidTill" was yesterday: the new application opens with OK and the
// draft disabled, and a stored one may not be sent.
TEST_F(FaldoricJournal, AnExpiredCampaignLetsNothingBeSavedOrSent) {
    const long id = Store(508, {{"ReestrID", "77"}, {"NumDoc", "1"}, {"AmountRequested", "15000.00"}}, 16);
    SetValidTill(Day(-1));
    bool opened = false;
    ui.answer(IDOK);
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        opened = true;
        EXPECT_FALSE(::IsWindowEnabled(d.item(IDOK)));
        EXPECT_FALSE(::IsWindowEnabled(d.item(IDC_DRAFT)));
        d.click(IDCANCEL);
    });
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    NewApplication();
    EXPECT_TRUE(opened);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString(("Срок предложения по данной кампании истек " + Day(-1) +
                       ".\r\nСохранение документа будет недоступно.")
                          .c_str()),
              ui.messages()[0].text);
    EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(std::make_pair(0, CString(("Срок предложения по данной кампании истек " + Day(-1) +
                                         ".\r\nОтправка документа будет невозможна.")
                                            .c_str())),
              MaySend(test::StoredQuery(id)));
    // "ValidTill" itself is still a valid day.
    SetValidTill(Day(0));
    EXPECT_EQ(1, MaySend(test::StoredQuery(id)).first);
}

// No register document picked: the entry point answers 2 and opens nothing,
// telling the reason where there is one (none when the user cancelled).
TEST_F(FaldoricJournal, WithoutAPickedDocumentNothingOpensAndTheReasonIsTold) {
    using PFN_ADDEDIT = int (*)(int, std::vector<CParam>*, Account*, long, long, CWnd*);
    HMODULE faldoric = LoadLibrary(orn::path::InProgramFolder("Res\\Faldoric.dll"));
    ASSERT_NE(nullptr, faldoric);
    auto addEdit = reinterpret_cast<PFN_ADDEDIT>(GetProcAddress(faldoric, "AddEditQuery"));
    ASSERT_NE(nullptr, addEdit);
    bool opened = false;
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        opened = true;
        d.click(IDCANCEL);
    });
    std::vector<CParam> params;
    ui.onDialog(IDD_LASTOVA_SELECT, [](test::Dialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(2, addEdit(0, &params, nullptr, 0, 0, nullptr));
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    // No document waits: the picker says so.
    ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDoc"));
    ui.answer(IDOK);
    EXPECT_EQ(2, addEdit(2, &params, nullptr, 0, 0, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Не найдены доступные документы")) << Messages();
    ui.clearMessages();
    // The register module is missing.
    std::filesystem::remove(orn::path::NativeString(session.installation().path("Res/Lastova.so")));
    ui.answer(IDOK);
    EXPECT_EQ(2, addEdit(0, &params, nullptr, 0, 0, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Невозможно загрузить модуль ")) << Messages();
    EXPECT_NE(-1, ui.messages()[0].text.Find("Lastova.dll"));
    EXPECT_FALSE(opened);
    FreeLibrary(faldoric);
}

// The application and its document's link are one change: a link refused
// (the document went while the form was open) leaves no application.
TEST_F(FaldoricJournal, ALinkThatCannotBeWrittenStoresNothing) {
    int shown = 0;
    ui.onDialog(IDD_FALDORIC_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1"));
        ui.answer(IDOK);
        d.click(IDC_DRAFT);
        shown = static_cast<int>(ui.messages().size());
        EXPECT_FALSE(d.ended());
        // One press, one kind of save: OK after the failed draft runs the check.
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_NE(CString("Сообщение"), ui.messages()[0].caption) << "the store's error";
        EXPECT_EQ(CString("Сообщение"), ui.messages()[1].caption)
            << "the check's refusal, not a second draft";
        d.click(IDCANCEL);
    });
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    NewApplication();
    EXPECT_EQ(1, shown);
    EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));
}

} // namespace
} // namespace jt
