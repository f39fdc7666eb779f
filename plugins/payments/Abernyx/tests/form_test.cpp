// The payment order as a user works with it: opened by the journal's manager
// through the plug-in loaded by name, typed key by key, refused and mended,
// stored, checked again without the form, changed; and never stored when its
// checks cannot run or the bank's database refuses it.
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "database/database.h"
#include "database/procedure.h"
#include "addparamsdlg.h"
#include "entrypoints.h"
#include "form.h"
#include "listpage.h"
#include "querytype.h"
#include "orderfixture.h"
#include "paylist.h"
#include "plugins/payments/common/ippassportdlg.h"
#include "plugins/payments/common/regularclients.h"
#include "platform/win/controls/controls.h"
#include "testing/layout.h"

using namespace abernyx_test;
using abernyx::PayItems;

namespace {

class OrderForm : public OrderFixture {
protected:
    OrderForm() { InstallKestlewin(); }

    void InstallKestlewin() {
        std::filesystem::path target(session.installation().path("Kestlewin.so").GetString());
        std::filesystem::remove(target);
        std::filesystem::copy_file(ABERNYX_KESTLEWIN_MODULE, target);
    }
    void RemoveKestlewin() {
        std::filesystem::remove(
            std::filesystem::path(session.installation().path("Kestlewin.so").GetString()));
    }
};

TEST_F(OrderForm, ATypedOrderIsRefusedMendedStoredCheckedAndChanged) {
    SetEdition(0);
    int okPresses = 0;
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "-15,5");
        d.click(IDOK);
        ++okPresses;
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Необходимо заполнить поле Сумма.", ui.messages().back().text);
        EXPECT_EQ(d.item(1009), ::GetFocus());
        d.retype(1009, "1500,5");
        d.click(IDOK);
        ++okPresses;
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << session.journal().error().GetString();
    EXPECT_EQ(2, okPresses);
    test::StoredQuery q = test::lastQuery();
    ASSERT_TRUE(q.exists());
    EXPECT_EQ(16, q.status());
    EXPECT_EQ(9, q.type());
    EXPECT_EQ("1500.50", q.param("004"));
    EXPECT_EQ("1", q.param("N_plt"));
    EXPECT_EQ("ОПЛАТА ПО ДОГОВОРУ 7", q.param("NaznText"));
    EXPECT_EQ("933", q.param("ISO"));
    EXPECT_EQ(kBic, q.param("MFO2"));

    // The stored order gets the same verdict without the form.
    CPluginModule module(session.installation().path("Res/Abernyx.so").GetString());
    auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    CLIENT_SQUERY::sQuery stored = q.record();
    ui.clearMessages();
    EXPECT_EQ(1, check(&stored, nullptr));
    EXPECT_TRUE(ui.messages().empty());

    // Changed: the amount is typed anew and the order keeps its number and status.
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ("1500.50", std::string(d.text(1009).GetString()));
        d.retype(1009, "200");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().editQuery(q.id()));
    test::StoredQuery changed(q.id());
    EXPECT_EQ("200.00", changed.param("004"));
    EXPECT_EQ(16, changed.status());
    EXPECT_EQ(1, test::queryCount());
}

TEST_F(OrderForm, WithoutTheParameterCheckModuleNothingIsStored) {
    RemoveKestlewin();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(std::string::npos, LastMessage().find("Не могу загрузить модуль проверки параметров"));
    EXPECT_EQ(0, test::queryCount());
}

// A parameter-check module that fails with an exception refuses the order
// with its text; the form stays open and nothing is stored.
TEST_F(OrderForm, AParameterCheckThatFailsRefusesWithItsText) {
    bool stayedOpen = false;
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        d.retype(1023, "THROW");
        d.click(IDOK);
        stayedOpen = !d.ended();
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Проверка параметров"), ui.messages()[0].caption);
    EXPECT_NE(std::string::npos, LastMessage().find("test check failure")) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ(0, test::queryCount());
}

// The form checks by the "Plt" template of Kestlewin.ini; without it the order
// cannot be checked, whatever else the file holds, and is not stored.
TEST_F(OrderForm, WithoutItsCheckTemplateNothingIsStored) {
    const struct {
        const char* what;
        const char* ini; // null: no file
    } cases[] = {
        {"no file", nullptr},
        {"only other versions", "[Options]\r\nRun=1\r\n[Plt:Ver.2]\r\nDoc.N_plt=STRING,10,true\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CString ini = session.installation().path("Kestlewin.ini");
        std::filesystem::remove(std::filesystem::path(ini.GetString()));
        if (c.ini) session.installation().writeFile("Kestlewin.ini", c.ini);
        ui.clearMessages();
        bool refused = false;
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            TypeOrder(d, "10");
            d.click(IDOK);
            refused = !d.ended();
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
        EXPECT_TRUE(refused);
        EXPECT_NE(std::string::npos, LastMessage().find("не может быть проверен и сохранен"))
            << Cp1251ToUtf8(LastMessage());
        EXPECT_EQ(0, test::queryCount());
    }
}

// An entrepreneur's order carries the identity document typed in its dialog,
// in its parameters and as the block of the payer name.
TEST_F(OrderForm, AnEntrepreneursIdentityDocumentGoesIntoThePayerName) {
    Set({{"IsFiz", "1"},
         {"PassT", ""},
         {"PassN", ""},
         {"PassDate", "01.02.2010"},
         {"PassDep", ""},
         {"PassIdent", ""}});
    CLIENT_SQUERY::sQuery stored = q;
    stored.QueryType = 9;
    stored.Account = account;
    stored.Err.Status = 16;
    ASSERT_EQ(1, stored.Insert(nullptr, 1));
    ui.onDialog(IDD_IP_PASSPORT, [&](test::Dialog& d) {
        d.type(IDC_IPP_NUMBER, "MP1234567");
        d.type(IDC_IPP_DEPARTMENT, "РОВД");
        d.click(IDOK);
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isVisible(1178));
        d.click(1178);
        EXPECT_EQ(CString("ООО ДЕМО DOC MP1234567 01.02.2010 РОВД"), d.text(1002));
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().editQuery(stored.ID)) << Cp1251ToUtf8(LastMessage());
    test::StoredQuery changed(stored.ID);
    // The form shows the block; the order keeps the name without it and the
    // document in its own parameters.
    EXPECT_EQ("ООО ДЕМО", changed.param("Name"));
    EXPECT_EQ("MP1234567", changed.param("PassN"));
    EXPECT_EQ("01.02.2010", changed.param("PassDate"));
    EXPECT_EQ("1", changed.param("IsFiz"));
}

long RefusingCheckPlt(orn::db::Call&) {
    return -220;
}

// The database's own check: the stored query exists.
long StoredCheckPlt(orn::db::Call& c) {
    orn::db::Statement st(c.Db(), "SELECT 1 FROM OrnQuery WHERE ID = ?");
    st.Bind(1, c.Long("ID"));
    return st.Step() ? 1 : -220;
}

// Puts a procedure in place for one test.
struct ProcedureSwap {
    ProcedureSwap(const char* name, orn::db::Procedure fn, orn::db::Procedure back)
        : name(name), back(back), right(*orn::db::Catalogue::Instance().DeclaredRight(name)) {
        orn::db::Catalogue::Instance().Register(name, fn, orn::db::Access::Read, right);
    }
    ~ProcedureSwap() { orn::db::Catalogue::Instance().Register(name, back, orn::db::Access::Read, right); }
    const char* name;
    orn::db::Procedure back;
    orn::db::Right right;
};

TEST_F(OrderForm, AnOrderTheBanksDatabaseRefusesIsNotKept) {
    ProcedureSwap swap("CheckPlt", RefusingCheckPlt, StoredCheckPlt);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(0, test::queryCount());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    EXPECT_EQ(0, test::queryCount());
    EXPECT_FALSE(ui.messages().empty());
}

// Selects a page of the host's tabs as a click on its tab does.
void SelectTab(test::Dialog& d, int page) {
    HWND tab = d.item(abernyx::IDC_TAB);
    ::SendMessage(tab, TCM_SETCURSEL, page, 0);
    NMHDR header{tab, static_cast<UINT_PTR>(abernyx::IDC_TAB), TCN_SELCHANGE};
    ::SendMessage(d.hwnd(), WM_NOTIFY, abernyx::IDC_TAB, reinterpret_cast<LPARAM>(&header));
    d.pump();
}

const char kRegisterFile[] = "\"1\",\"100.00\",\"ИВАНОВ И.И.\",\"Г. "
                             "МИНСК\",\"ЗАРПЛАТА\",\"12\",\"03.03.2017\",\"10:30:15\",\"77\",\"01\","
                             "\"01.02.2010\",\"РОВД\",\"MP1234567\",\"1234567A001PB1\",\"\",\"\"\r\n"
                             "\"2\",\"200.00\",\"ПЕТРОВ П.П.\",\"Г. "
                             "МИНСК\",\"ЗАРПЛАТА\",\"12\",\"03.03.2017\",\"10:31:00\",\"78\",\"01\","
                             "\"05.06.2011\",\"РОВД\",\"MP7654321\",\"7654321B002PB2\",\"\",\"\"\r\n";

TEST_F(OrderForm, EditionNineAttachesAListThatIsExportedImportedBackAndStored) {
    SetEdition(9);
    // The bank lets this client attach registers.
    session.installation().writeFile("INI/Q009B739.ini", "[Options]\r\nShowReestr=1\r\n");
    session.installation().writeFile("register.txt", kRegisterFile);
    const CString imported = session.installation().path("register.txt");
    const CString exported = session.installation().path("export.txt");
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        size_t shown = 0;
        TypeOrder(d, "300");
        SelectTab(d, 1);
        d.choose(abernyx::IDC_LIST_TYPE, "Реестр");
        // The list number's id is also the form's second payee UNP.
        test::Dialog page(::GetParent(d.item(abernyx::IDC_LIST_TYPE)));
        page.type(abernyx::IDC_LIST_NUMBER, "5");
        d.type(abernyx::IDC_LIST_DATE, "03.03.2017");
        ui.answerFile(imported);
        shown = ui.messages().size();
        d.click(abernyx::IDC_LIST_IMPORT);
        d.pumpUntil([&] { return ui.messages().size() > shown; });
        EXPECT_NE(std::string::npos, LastMessage().find("Успешно сохранено 2 записей"))
            << Cp1251ToUtf8(LastMessage());
        EXPECT_EQ("300.00", std::string(d.text(abernyx::IDC_LIST_TOTAL).GetString()));
        ui.answerFile(exported);
        shown = ui.messages().size();
        d.click(abernyx::IDC_LIST_EXPORT);
        d.pumpUntil([&] { return ui.messages().size() > shown; });
        EXPECT_NE(std::string::npos, LastMessage().find("Сохранено 2 строк")) << Cp1251ToUtf8(LastMessage());
        // Back in: the rows are replaced by the exported file's.
        ui.answer(IDYES);
        ui.answerFile(exported);
        shown = ui.messages().size();
        d.click(abernyx::IDC_LIST_IMPORT);
        d.pumpUntil([&] { return ui.messages().size() > shown + 1; }); // the question, then the result
        EXPECT_EQ("300.00", std::string(d.text(abernyx::IDC_LIST_TOTAL).GetString()));
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    std::ifstream in(exported.GetString(), std::ios::binary);
    EXPECT_EQ(std::string(kRegisterFile), std::string(std::istreambuf_iterator<char>(in), {}));
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ("1", q.param("ReestrSign"));
    EXPECT_EQ("5", q.param("ReestrNumber"));
    EXPECT_EQ("300.00", q.param("ReestrSumm"));
    PayItems rows;
    CString message;
    ASSERT_EQ(1, abernyx::MakeReestrVectorFromStr(q.param("_Table1").c_str(), rows, message,
                                                  abernyx::LIST_REGISTER));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("ПЕТРОВ П.П.", std::string(rows[1]->Client.GetString()));
}

TEST_F(OrderForm, AStoredListThatCannotBeReadWholeIsNeverStoredShortened) {
    SetEdition(9);
    // An order whose stored list has a row with an unreadable amount.
    CLIENT_SQUERY::sQuery stored;
    stored.QueryType = 9;
    stored.Account = account;
    stored.Err.Status = 16;
    stored.InputParams = q.InputParams;
    stored.InputParams.emplace_back(0, 0, "ReestrSign", "2");
    stored.InputParams.emplace_back(
        0, 0, "_Table1", "P=1~PSumm=10~PClient=А~PFaceAcc=1~P=2~PSumm=сто~PClient=Б~PFaceAcc=2~EndPay~");
    ASSERT_EQ(1, stored.Insert(nullptr, 1));
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_NE(std::string::npos, LastMessage().find("указан неверно")) << Cp1251ToUtf8(LastMessage());
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(std::string::npos, LastMessage().find("не был загружен полностью"))
            << Cp1251ToUtf8(LastMessage());
        d.click(IDCANCEL);
    });
    session.journal().editQuery(stored.ID);
    EXPECT_EQ(std::string("P=1~PSumm=10~PClient=А~PFaceAcc=1~P=2~PSumm=сто~PClient=Б~PFaceAcc=2~EndPay~"),
              test::StoredQuery(stored.ID).param("_Table1"));
}

// A resident payee has no deal data: the details open locked, the charges on
// the payer, and what may be typed goes with the order (edition 8 keeps the
// details button and the commission account for such a payee).
TEST_F(OrderForm, TheDetailsOfAnOrdinaryPaymentGoWithTheOrder) {
    SetEdition(8);
    // The account fields' defaults, as the host sets them at logon.
    static Setup_IbanEdit ibanDefaults("BY", nullptr, nullptr, nullptr, 0);
    ui.onDialog(abernyx::IDD_ADDPARAMS, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Дополнительные параметры"), d.caption());
        EXPECT_FALSE(d.isEnabled(abernyx::IDC_AP_CHARGES));
        EXPECT_FALSE(d.isEnabled(abernyx::IDC_AP_PN1));
        // The account field opens on its empty pattern, typed into after a click.
        d.focus(abernyx::IDC_AP_COMMISSION);
        d.keys(kPayerAcc);
        d.type(abernyx::IDC_AP_TNVED, "8471,84x73");
        d.click(IDOK);
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        d.click(3);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ("OUR", q.param("E"));
    EXPECT_EQ(kPayerAcc, q.param("AccComm"));
    EXPECT_EQ("8471,8473", q.param("KodTNVED"));
    EXPECT_EQ("", q.param("PSPField"));
    EXPECT_EQ("", q.param("PCC"));
}

// A foreign-trade payment (to balance account 3819): the deal number is given
// whole or not at all, the form of the number follows what was given, and an
// operation code of a deal asks.
TEST_F(OrderForm, DealDataAreGivenWholeOrNotAtAll) {
    const char* const foreignTradeAcc = "BY73DEMO38190000000000000933";
    using namespace abernyx;
    int opened = 0;
    ui.onDialog(IDD_ADDPARAMS, [&](test::Dialog& d) {
        ++opened;
        EXPECT_TRUE(d.isEnabled(IDC_AP_CHARGES));
        if (opened == 1) {
            const struct {
                const char* message;
                int focus;
                std::function<void()> mend;
            } steps[] = {
                {"Не заполнен 1 номер паспорта сделки.", IDC_AP_PN1, [&] { d.type(IDC_AP_PN1, "34"); }},
                {"Не заполнен 2 номер паспорта сделки.", IDC_AP_PN2, [&] { d.type(IDC_AP_PN2, "123456"); }},
                {"Не заполнена дата паспорта сделки.", IDC_AP_DATE, [&] { d.type(IDC_AP_DATE, "15032024"); }},
            };
            d.type(IDC_AP_PN1, "12");
            for (const auto& s : steps) {
                ui.clearMessages();
                d.click(IDOK);
                ASSERT_FALSE(d.ended()) << Cp1251ToUtf8(s.message);
                EXPECT_EQ(0u, LastMessage().find(s.message)) << Cp1251ToUtf8(LastMessage());
                EXPECT_EQ(s.focus, d.focusId());
                s.mend();
            }
            d.choose(IDC_AP_CHARGES, "(BEN) Полностью за счет бенефициара");
            d.click(IDOK);
            EXPECT_TRUE(d.ended());
            return;
        }
        if (opened == 2) {
            // Opened on the form the data were given in; "not required" empties them.
            EXPECT_EQ(1, d.checked(IDC_AP_DATE_FORM));
            EXPECT_EQ(CString("1234"), d.text(IDC_AP_PN1));
            d.click(IDC_AP_NO_REG);
            EXPECT_EQ(CString(), d.text(IDC_AP_PN1));
            EXPECT_FALSE(d.isEnabled(IDC_AP_DATE));
            d.click(IDC_AP_DATE_FORM);
            // A code of a deal without the deal asks; No stays on the date.
            d.type(IDC_AP_CODE, "115");
            ui.clearMessages();
            ui.answer(IDNO);
            d.click(IDOK);
            ASSERT_FALSE(d.ended());
            EXPECT_EQ(0u, LastMessage().find("При заполненном поле \"Код операции\""));
            EXPECT_EQ(IDC_AP_DATE, d.focusId());
            d.retype(IDC_AP_CODE, "123");
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
            EXPECT_TRUE(d.ended());
        }
    });
    ui.onDialog(IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        d.retype(1016, foreignTradeAcc);
        d.click(3);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ("BEN", q.param("E"));
    EXPECT_EQ("1234", q.param("PN1"));
    EXPECT_EQ("123456", q.param("PN2"));
    // Day, month and year, as the form reads the date back and the check reads it.
    EXPECT_EQ("150324", q.param("PSPDate"));
    EXPECT_EQ(0u, q.param("PSPField").find("N 1234/123456 ")) << q.param("PSPField");
    ui.onDialog(IDD_HOST, [&](test::Dialog& d) {
        d.click(3);
        d.click(IDCANCEL);
    });
    session.journal().editQuery(q.id());
    EXPECT_EQ(2, opened);
}

// Without the firm dictionary the form keeps its payees in the plug-in's own
// list: added from the form, chosen back into it.
TEST_F(OrderForm, APayeeAddedToTheOwnListIsChosenBack) {
    std::filesystem::remove(std::filesystem::path(session.installation().path("Pardoval.so").GetString()));
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(IDC_RC_GRID)));
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(1u, grid->GetRowCount());
        d.click(IDOK);
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        EXPECT_TRUE(d.isEnabled(1014));
        d.click(1014);
        EXPECT_FALSE(d.isEnabled(1014));
        d.retype(1013, "ДРУГОЙ");
        d.retype(1023, "ИНОЕ");
        d.click(1007);
        // A known client is not offered for the list again.
        EXPECT_FALSE(d.isEnabled(1014));
        EXPECT_EQ(CString("ООО ПОЛУЧАТЕЛЬ"), d.text(1013));
        EXPECT_EQ(CString(kPayeeAcc), d.text(1016));
        EXPECT_EQ(CString("ОПЛАТА ПО ДОГОВОРУ 7"), d.text(1023));
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    ASSERT_GE(ui.messages().size(), 2u);
    EXPECT_EQ("Вы действительно хотите добавить в список постоянных клиентов получателя \"ООО ПОЛУЧАТЕЛЬ\" ?",
              ui.messages()[0].text.str());
    EXPECT_EQ("Новый получатель успешно добавлен в список !", ui.messages()[1].text.str());
    EXPECT_EQ("ООО ПОЛУЧАТЕЛЬ", test::lastQuery().param("KorName"));
}

// The form's own rules after the required fields, each refusing with its
// message and the focus on its field.
TEST_F(OrderForm, TheFormsRulesRefuseWhatTheBankWouldNotTake) {
    const struct {
        const char* what;
        int edition;
        std::function<void(test::Dialog&)> spoil;
        const char* message;
        int focus;
    } cases[] = {
        {"a payee account of another bank", 0,
         [](test::Dialog& d) { d.retype(1016, "BY50OTHR30120000000000000933"); },
         "Счет по кредиту (получателя) не соответствует выбранному банку", 1016},
        {"a queue of one digit", 0, [](test::Dialog& d) { d.retype(1030, "5"); },
         "Длина значения поля \"Очередность платежа\" не соответствует ограничению в 2 символа.", 1030},
        {"a queue outside the directory", 0, [](test::Dialog& d) { d.retype(1030, "99"); },
         "Параметр \"Очередность платежа\" заполнен неверно.", 1030},
        {"a number of zeros", 0, [](test::Dialog& d) { d.retype(1008, "000"); },
         "Номер платежной инструкции не может состоять целиком из символов 0!", 0},
        {"a payee UNP the database refuses", 0, [](test::Dialog& d) { d.retype(1018, "12345"); },
         "Неверный УНП получателя", 1018},
        {"edition 9 needs the payee's UNP for this account", 9, [](test::Dialog& d) { d.retype(1018, "0"); },
         "При данном балансовом счете по кредиту необходимо обязательно ввести УНП получателя.", 1018},
        {"a budget payee without its payment code", 0, [](test::Dialog& d) { d.retype(1016, kTreasuryAcc); },
         "В налоговом платеже не указан код платежа в бюджет!", 1025},
        {"a payment code the budget directory does not know", 0,
         [](test::Dialog& d) {
             d.retype(1016, kTreasuryAcc);
             d.type(1025, "99999");
         },
         "Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!", 1025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetEdition(c.edition);
        ui.clearMessages();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            TypeOrder(d, "10");
            c.spoil(d);
            d.click(IDOK);
            ASSERT_FALSE(d.ended());
            EXPECT_EQ(0u, LastMessage().find(c.message)) << Cp1251ToUtf8(LastMessage());
            if (c.focus) {
                EXPECT_EQ(d.item(c.focus), ::GetFocus());
            }
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
        EXPECT_EQ(0, test::queryCount());
    }
}

// Editions 8 and 14: an entrepreneur's payment of 100 base values or more
// carries the identity document from the organisation's settings; a smaller
// one carries none.
TEST_F(OrderForm, ALargeEntrepreneursPaymentTakesTheDocumentFromTheSettings) {
    SetEdition(8);
    std::snprintf(GetPassport()->Adress, sizeof GetPassport()->Adress, "%s", "");
    SetBankSetting(16, "1", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "01.02.2010", MainConnection);
    SetBankSetting(11, "рувд", MainConnection);
    SetBankSetting(19, "1234567A001PB1", MainConnection);
    Set({{"IsFiz", "1"}, {"PassT", ""}, {"PassN", ""}, {"PassDate", ""}, {"PassDep", ""}, {"PassIdent", ""}});
    const long id = StoreOrder();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1009, "4200"); // 100 base values of 42.00
        EXPECT_EQ(CString("ООО \"Демо\" DOC 01 MP1234567 1234567A001PB1 01.02.2010 РУВД"), d.text(1002));
        EXPECT_TRUE(d.isEnabled(1178));
        d.retype(1009, "4199,99");
        EXPECT_EQ(CString("ООО \"ДЕМО\""), d.text(1002));
        EXPECT_FALSE(d.isEnabled(1178));
        d.click(IDCANCEL);
    });
    session.journal().editQuery(id);
}

// The urgent flag against the payee's bank (the demo bank takes no part in
// BIS(S) and pays itself internally) and residency, by the owner bank's
// kind; and the third person's UNP. A question's OK mends the flag and the
// order is stored; its Cancel, like an error, keeps the form open.
TEST_F(OrderForm, TheUrgentFlagFollowsThePayeesBankAndResidency) {
    const struct {
        const char* what;
        int ownerKind;
        int edition;
        std::function<void(test::Dialog&)> spoil;
        int answer;
        const char* message;
        int focus;
        const char* storedQuick; // null: nothing stored
    } cases[] = {
        {"an urgent resident payment to a bank outside BISS, cleared", 1, 0,
         [](test::Dialog& d) { d.check(1043); }, IDOK,
         "Банк по кредиту не является участником BISS - не должно быть отметки \"Срочно\"", 0, "0"},
        {"the same question cancelled", 1, 0, [](test::Dialog& d) { d.check(1043); }, IDCANCEL,
         "Банк по кредиту не является участником BISS", 0, nullptr},
        {"owner bank kind 2 asks about BIS", 2, 0, [](test::Dialog& d) { d.check(1043); }, IDOK,
         "Банк по кредиту не является участником BIS - не должно быть отметки \"Срочно\"", 0, "0"},
        {"a non-resident payee without its bank code", 1, 0,
         [](test::Dialog& d) { d.retype(1016, kNonResidentAcc); }, IDOK,
         "В платежах на нерезидента необходимо заполнить поле 'Код банка получателя'!", 1031, nullptr},
        {"a non-resident payee without its account", 1, 0,
         [](test::Dialog& d) {
             d.retype(1016, kNonResidentAcc);
             d.type(1031, "DEUTDEFF");
         },
         IDOK, "В платежах на нерезидента необходимо заполнить поле 'Счет получателя'!", 1033, nullptr},
        {"an urgent internal payment to a non-resident, kind 2", 2, 0,
         [](test::Dialog& d) {
             d.retype(1016, kNonResidentAcc);
             d.type(1031, "DEUTDEFF");
             d.type(1033, "DE89370400440532013000");
             d.check(1043);
         },
         IDCANCEL, "При платежах на банк-нерезидент и платеж является внутренним или на филиал", 0, nullptr},
        {"the same for another kind of owner bank", 3, 0,
         [](test::Dialog& d) {
             d.retype(1016, kNonResidentAcc);
             d.type(1031, "DEUTDEFF");
             d.type(1033, "DE89370400440532013000");
             d.check(1043);
         },
         IDCANCEL, "При платежах на банк-нерезидент и платеж является внутренним или на филиал", 0, nullptr},
        {"a third person's UNP the database refuses (edition 9 takes one for any payee)", 1, 9,
         [](test::Dialog& d) { d.type(1021, "12345"); }, IDOK, "Неверное УНП 2.", 1021, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetEdition(c.edition);
        CString ini;
        ini.Format("[Owner]\r\nBank=%d\r\n", c.ownerKind);
        session.installation().writeFile("OrnClient.ini", ini.GetString());
        ui.clearMessages();
        ui.onMessage([&](const test::MessageRecord& m) { return m.type & MB_OKCANCEL ? c.answer : IDOK; });
        const int before = test::queryCount();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            TypeOrder(d, "10");
            c.spoil(d);
            d.click(IDOK);
            ASSERT_FALSE(ui.messages().empty());
            const std::string first = ui.messages().front().text.GetString();
            EXPECT_EQ(0u, first.find(c.message)) << Cp1251ToUtf8(first);
            if (c.focus) {
                EXPECT_EQ(d.item(c.focus), ::GetFocus());
            }
            EXPECT_EQ(c.storedQuick != nullptr, d.ended());
            if (!d.ended()) {
                // A cancelled question leaves the flag as the user set it.
                if (c.answer == IDCANCEL) {
                    EXPECT_EQ(1, d.checked(1043));
                }
                d.click(IDCANCEL);
            }
        });
        session.journal().newQuery(9, account);
        ASSERT_EQ(before + (c.storedQuick ? 1 : 0), test::queryCount());
        if (c.storedQuick) {
            EXPECT_EQ(c.storedQuick, test::lastQuery().param("IsQuick"));
        }
    }
}

// What the form writes for the fields of the payment instruction: the banks
// by name and city, the amount in words, the VAT rate with the phrases put
// into the additional information, the budget code to five digits and the
// charges mark.
TEST_F(OrderForm, TheInstructionFieldsAreWrittenAsTheBankReadsThem) {
    auto sql = [](const char* text) {
        MainConnection->SetLangCmd(text);
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    };
    // The organisation takes a budget code for any payee; VAT 20%; the
    // instruction's charge marks.
    sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 571, "
        "11, 1, "
        "'x')");
    sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 24, "
        "20, 1, "
        "'20%')");
    sql("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) VALUES "
        "(9, 0, 'X', 'C(1)', 'X', 901), (9, 0, 'Y', 'C(1)', 'Y', 902), (9, 0, 'Z', 'C(1)', 'Z', 903)");
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "120");
        d.type(1025, "123");
        d.choose(1091, "20%");
        d.click(1097);
        EXPECT_EQ(CString("20.00"), d.text(1093));
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    test::StoredQuery q = test::lastQuery();
    const struct {
        const char* param;
        const char* value;
    } rows[] = {
        {"Bank1", "ОАО \"ДЕМОБАНК\" МИНСК"},
        {"Bank2", "ОАО \"ДЕМОБАНК\" МИНСК"},
        {"NaznText2", " СТАВКА НДС 20%, СУММА НДС 20.00, ВСЕГО С НДС 120.00"},
        {"TypeAcc", "20, СТАВКА НДС 20%, СУММА НДС 20.00, ВСЕГО С НДС 120.00"},
        {"Plat1", "00123"},
        {"E", "OUR"},
        {"X", "X"},
        {"Y", ""},
        {"UNN2", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.value, q.param(r.param)) << r.param;
    EXPECT_EQ(0u, q.param("ABW").find("СТО ДВАДЦАТЬ ")) << Cp1251ToUtf8(q.param("ABW"));
    EXPECT_EQ(q.param("ABW"), CString(q.param("ABW").c_str()).Trim().GetString());

    // Opened again, the phrases are known: a new rate replaces them.
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(CString("20%"), d.text(1091));
        d.choose(1091, "Без НДС");
        d.click(1097);
        EXPECT_EQ(CString(" БЕЗ НДС"), d.text(1068));
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().editQuery(q.id())) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("-2, БЕЗ НДС", test::StoredQuery(q.id()).param("TypeAcc"));
}

// The non-resident block comes with a non-resident payee's account and goes,
// emptied, with a resident's.
TEST_F(OrderForm, TheNonResidentBlockFollowsThePayeesAccount) {
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        for (int id : {1031, 1032, 1033})
            EXPECT_FALSE(d.isVisible(id)) << id;
        EXPECT_EQ(CString("Банк получателя"), d.text(1054));
        d.retype(1016, kNonResidentAcc);
        EXPECT_EQ(CString("Получатель-НЕРЕЗИДЕНТ"), d.text(1053));
        EXPECT_EQ(CString("Банк-корреспондент"), d.text(1054));
        d.type(1031, "DEUTDEFF");
        d.type(1032, "deutsche bank");
        EXPECT_EQ(CString("DEUTSCHE BANK"), d.text(1032));
        d.type(1033, "DE89370400440532013000");
        d.retype(1016, kPayeeAcc);
        for (int id : {1031, 1032, 1033}) {
            EXPECT_FALSE(d.isVisible(id)) << id;
            EXPECT_EQ(CString(), d.text(id)) << id;
        }
        EXPECT_EQ(CString(""), d.text(1053));
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("", test::lastQuery().param("BankNR"));
}

// An ordinary payment to a non-resident at another bank below the large
// payment sum asks to be made urgent (owner banks of kind 3): OK sets the
// flag and stores, Cancel keeps the form as it was.
TEST_F(OrderForm, ASmallPaymentToANonResidentAsksToBeMadeUrgent) {
    AddSecondBank();
    session.installation().writeFile("OrnClient.ini", "[Owner]\r\nBank=3\r\n");
    const double limit = GetPassport()->ExtrBISLimit;
    GetPassport()->ExtrBISLimit = 1000;
    const struct {
        int answer;
        const char* storedQuick; // null: nothing stored
    } cases[] = {{IDOK, "1"}, {IDCANCEL, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ui.clearMessages();
        ui.onMessage([&](const test::MessageRecord& m) { return m.type & MB_OKCANCEL ? c.answer : IDOK; });
        const int before = test::queryCount();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            d.retype(1009, "10");
            d.type(1013, "DEUTSCHE BANK AG");
            d.choose(1012, kOtherBankItem);
            d.type(1016, kOtherNonResidentAcc);
            d.type(1031, "DEUTDEFF");
            d.type(1033, "DE89370400440532013000");
            d.type(1023, "ОПЛАТА ПО КОНТРАКТУ 5");
            d.click(IDOK);
            ASSERT_FALSE(ui.messages().empty());
            EXPECT_EQ(
                0u, ui.messages().front().text.str().find(
                        "При платежах на банк-нерезидент, если сумма меньше суммы крупного платежа, "
                        "необходимо поставить отметку \"Срочно\" (признак платежа BIS)!\n\nПоставить отметку "
                        "\"Cрочно\"?"))
                << Cp1251ToUtf8(ui.messages().front().text.str());
            EXPECT_EQ(c.storedQuick != nullptr, d.ended()) << Cp1251ToUtf8(LastMessage());
            if (!d.ended()) {
                EXPECT_EQ(0, d.checked(1043));
                d.click(IDCANCEL);
            }
        });
        session.journal().newQuery(9, account);
        ASSERT_EQ(before + (c.storedQuick ? 1 : 0), test::queryCount());
        if (c.storedQuick) {
            EXPECT_EQ(c.storedQuick, test::lastQuery().param("IsQuick"));
        }
    }
    GetPassport()->ExtrBISLimit = limit;
}

// A purpose code the form never worked out (a stored order opened and
// accepted untouched) becomes the owner bank's default: 509 for kind 2, none
// otherwise. Seen in what the form writes before the check (which refuses
// this edition 8 order for its old date and works the code out itself).
TEST_F(OrderForm, AnUnknownPurposeCodeBecomesTheOwnerBanksDefault) {
    SetEdition(8);
    char old[Date::StrSize];
    Date(Date().ToLong() - 20).ToStr(old, DATE_DDMMYYYY);
    Set({{"DatePlt", old}, {"NaznCode", "-5"}});
    const long id = StoreOrder();
    CPluginModule module(session.installation().path("Res/Abernyx.so").GetString());
    auto edit = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    ASSERT_NE(nullptr, edit);
    const struct {
        int ownerKind;
        const char* written;
    } cases[] = {{2, "509"}, {1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownerKind);
        CString ini;
        ini.Format("[Owner]\r\nBank=%d\r\n", c.ownerKind);
        session.installation().writeFile("OrnClient.ini", ini.GetString());
        sQueryType type;
        type.QueryType = 9;
        ASSERT_EQ(1, type.LoadParams(0));
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : type.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type, CString(Param(p.IdParam).c_str()));
        ui.clearMessages();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            d.click(IDOK);
            EXPECT_NE(std::string::npos, LastMessage().find("не может быть позднее 10 дней"))
                << Cp1251ToUtf8(LastMessage());
            d.click(IDCANCEL);
        });
        Account acc = account;
        long orderId = id, status = 16;
        edit(QUERY_MODE_EDIT, &params, &acc, &orderId, &status, nullptr);
        const CParam* code = nullptr;
        for (const CParam& p : params)
            if (p.Name == "NaznCode") code = &p;
        ASSERT_NE(nullptr, code);
        EXPECT_EQ(CString(c.written), code->Value);
    }
}

// Escape closes nothing in the order, from whichever field has the focus: a
// slip of the key keeps what was typed. Cancel and the close box cancel it,
// nothing stored.
TEST_F(OrderForm, EscapeKeepsTheOrderOpenAndCancelOrTheCloseBoxCancelIt) {
    for (const bool byCloseBox : {false, true}) {
        bool stayed = true;
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            TypeOrder(d, "12,34");
            const CString amount = d.text(1009), purpose = d.text(1023);
            for (int field : {1008, 1009, 1016, 1012, 1023}) {
                d.focus(field);
                d.press(VK_ESCAPE);
                d.pump();
                stayed = stayed && !d.ended();
            }
            EXPECT_EQ(amount, d.text(1009));
            EXPECT_EQ(purpose, d.text(1023));
            if (byCloseBox)
                d.close();
            else
                d.click(IDCANCEL);
            EXPECT_TRUE(d.ended());
        });
        EXPECT_NE(1, session.journal().newQuery(9, account));
        EXPECT_TRUE(stayed) << "Escape closed the order";
        EXPECT_EQ(0, test::queryCount());
        EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
    }
}

// The fields answer as the user types: a point leaves the number with a
// warning, the payee's account sets the budget caption and the payment queue
// once per kind of payee, queue "04" asks for the salary month, the amount
// is shown in words, Enter leaves the purpose.
TEST_F(OrderForm, TheFieldsAnswerAsTheUserTypes) {
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1008, "12.5");
        EXPECT_EQ(CString("125"), d.text(1008));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Введен недопустимый символ '.'(точка)! Он будет удален!", LastMessage());
        EXPECT_EQ(CString("Контроль"), ui.messages().back().caption);
        EXPECT_EQ(CString("22"), d.text(1030));
        d.retype(1016, kTreasuryAcc);
        EXPECT_EQ(CString("НАЛОГИ (республиканский бюджет)"), d.text(1047));
        EXPECT_EQ(CString("13"), d.text(1030));
        d.retype(1030, "05");
        d.retype(1016, kLocalBudgetAcc);
        EXPECT_EQ(CString("НАЛОГИ (местный бюджет)"), d.text(1047));
        EXPECT_EQ(CString("05"), d.text(1030)); // defaulted for a budget payee already
        d.retype(1016, kPayeeAcc);
        EXPECT_EQ(CString(""), d.text(1047));
        EXPECT_EQ(CString("22"), d.text(1030));
        EXPECT_FALSE(d.isVisible(1098));
        d.retype(1030, "04");
        EXPECT_TRUE(d.isVisible(1098));
        d.choose(1098, "Март");
        d.retype(1030, "22");
        EXPECT_FALSE(d.isVisible(1098));
        EXPECT_EQ(-1, d.selection(1098));
        d.retype(1009, "5");
        EXPECT_EQ(0, d.text(1024).Find("Пять ")) << Cp1251ToUtf8(d.text(1024).str());
        d.focus(1023);
        d.press(VK_RETURN);
        EXPECT_EQ(CString(""), d.text(1023));
        EXPECT_NE(d.item(1023), ::GetFocus());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);

    // A stored order keeps its queue, whatever its payee.
    Set({{"KorAcc", kTreasuryAcc}, {"OchPlat", "05"}});
    const long id = StoreOrder();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(CString("05"), d.text(1030));
        d.retype(1016, kPayeeAcc);
        EXPECT_EQ(CString("05"), d.text(1030));
        d.click(IDCANCEL);
    });
    session.journal().editQuery(id);
}

// The payer block by the payer kind and the form's layout: the caption, the
// passport button, the address line and the height of the name.
TEST_F(OrderForm, ThePayerBlockFollowsThePayerKind) {
    const struct {
        const char* what;
        int edition;
        bool entrepreneur;
        const char* caption;
        bool addressShown, addressEnabled;
        int nameHeightChange; // against an ordinary payer's in the full layout
    } cases[] = {
        {"an organisation", 0, false, "Плательщик", true, false, 0},
        {"an entrepreneur", 0, true, "Плательщик ИП (физ.лицо)", true, true, -20},
        {"an entrepreneur, edition 8", 8, true, "Плательщик ИП (физ.лицо)", false, false, -20},
        {"an entrepreneur, edition 9", 9, true, "Плательщик ИП (физ.лицо)", true, false, -20},
        {"an organisation, edition 2's layout", 2, false, "Плательщик", false, false, 20},
    };
    int ordinaryHeight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetEdition(c.edition);
        Set({{"IsFiz", c.entrepreneur ? "1" : "0"}, {"NameAdr", "Г. БРЕСТ"}});
        const long id = StoreOrder();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            EXPECT_EQ(CString(c.caption), d.text(1143));
            EXPECT_EQ(c.entrepreneur, d.isVisible(1178));
            EXPECT_EQ(c.addressShown, d.isVisible(1132));
            EXPECT_EQ(c.addressShown, d.isVisible(abernyx::IDC_PAYER_ADDRESS_LABEL));
            if (c.addressShown) {
                EXPECT_EQ(c.addressEnabled, d.isEnabled(1132));
            }
            if (c.addressEnabled) {
                EXPECT_EQ(CString("Г. БРЕСТ"), d.text(1132));
            }
            EXPECT_TRUE(::GetWindowLong(d.item(1002), GWL_STYLE) & ES_READONLY);
            RECT r;
            ::GetWindowRect(d.item(1002), &r);
            if (!ordinaryHeight) ordinaryHeight = r.bottom - r.top;
            EXPECT_EQ(ordinaryHeight + c.nameHeightChange, r.bottom - r.top);
            d.click(IDCANCEL);
        });
        session.journal().editQuery(id);
    }
}

// Edition 17 takes a non-resident's (balance account 1702) UNP in a field of
// its own, in place of the payee UNP, and the order carries it as the payee's.
TEST_F(OrderForm, EditionSeventeenTakesANonResidentsUnpInItsOwnField) {
    SetEdition(17);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1006, kPayerAcc);
        d.retype(1009, "10");
        d.type(1013, "DEUTSCHE BANK AG");
        d.choose(1012, "DEMOBY2X - ОАО \"Демобанк\"");
        EXPECT_TRUE(d.isVisible(1018));
        EXPECT_FALSE(d.isVisible(1092));
        d.type(1016, kNonResidentAcc);
        EXPECT_FALSE(d.isVisible(1018));
        ASSERT_TRUE(d.isVisible(1092));
        d.type(1092, "190000033");
        d.type(1031, "DEUTDEFF");
        d.type(1033, "DE89370400440532013000");
        d.type(1023, "ОПЛАТА ПО КОНТРАКТУ 5");
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("190000033", test::lastQuery().param("UNNRec"));
}

// Edition 1 processes a payment within the payer's bank in the 24/7 mode on
// request; a payee at another bank takes the request away.
TEST_F(OrderForm, EditionOneKeepsTheRequestFor247ProcessingWithinItsBank) {
    SetEdition(1);
    AddSecondBank();
    // The check has the user confirm the request.
    ui.onMessage(
        [](const test::MessageRecord& m) { return (m.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        EXPECT_FALSE(d.isVisible(1015)); // the bank sets the execution date
        d.check(1207);
        d.choose(1012, kOtherBankItem);
        EXPECT_FALSE(d.isEnabled(1207));
        EXPECT_EQ(0, d.checked(1207));
        d.choose(1012, "DEMOBY2X - ОАО \"Демобанк\"");
        d.check(1207);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("1", test::lastQuery().param("Processing247"));
}

// A payment date of no year the bank takes is put back to today, the focus
// back on it.
TEST_F(OrderForm, AWrongPaymentDateIsPutBackToToday) {
    char today[Date::StrSize];
    Date now;
    now.ToStr(today, DATE_DDMMYYYY);
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"01.01.2000", "Параметр \"Дата документа\" (DatePlt) неверный формат или значение данных."},
        {"01.01.1900", "Неверное значение даты!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clearMessages();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            d.retype(1011, c.typed);
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(c.message, LastMessage());
            EXPECT_EQ(CString(today), d.text(1011));
            EXPECT_EQ(d.item(1011), ::GetFocus());
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
    }
}

// The order's date is a date field as every form's: its digits typed in
// place (nothing typed past the year joins it), a year of two digits this
// century's, and the order stored with that date.
TEST_F(OrderForm, TheOrdersDateIsADateFieldReadingATwoDigitYear) {
    char today[Date::StrSize];
    Date().ToStr(today, DATE_DDMMYYYY);
    const std::string shortYear = std::string(today).substr(0, 6) + std::string(today).substr(8, 2);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1011, shortYear.c_str());
        EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
        EXPECT_EQ(CString(today), d.text(1011));
        d.focus(1011);
        d.press(VK_END);
        d.keys("30.12");
        EXPECT_EQ(CString(today), d.text(1011));
        TypeOrder(d, "10");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ(today, test::lastQuery().param("DatePlt"));
}

// Edition 3 pays on the order's date: leaving the order's date sets the
// execution date to it, and a stored order whose dates differ is put right by
// the first OK, which refuses, so that the second stores.
TEST_F(OrderForm, EditionThreePaysOnTheOrdersDate) {
    SetEdition(3);
    char today[Date::StrSize], yesterday[Date::StrSize];
    Date().ToStr(today, DATE_DDMMYYYY);
    Date(Date().ToLong() - 1).ToStr(yesterday, DATE_DDMMYYYY);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1011, yesterday);
        EXPECT_EQ(CString(yesterday), d.text(1015));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    Set({{"SrokPlt", yesterday}, {"DatePlt", today}});
    const long id = StoreOrder();
    int okPresses = 0;
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        ui.clearMessages();
        d.click(IDOK);
        ++okPresses;
        if (d.ended()) return;
        EXPECT_EQ("Дата исполнения должна быть равна дате пл. поручения и будет заменена", LastMessage());
        EXPECT_EQ(d.text(1011), d.text(1015));
        d.click(IDOK);
        ++okPresses;
    });
    ASSERT_EQ(1, session.journal().editQuery(id)) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ(2, okPresses);
    EXPECT_EQ(today, test::StoredQuery(id).param("SrokPlt"));
}

// "Код платежа" appends the budget code to the purpose while it fits; with no
// code it changes nothing.
TEST_F(OrderForm, ThePaymentCodeButtonAppendsTheCodeWhileItFits) {
    MainConnection->SetLangCmd(
        "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
        "VALUES (0, 571, 11, 1, 'x')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.type(1023, "НАЛОГ");
        d.click(1104);
        EXPECT_EQ(CString("НАЛОГ"), d.text(1023));
        d.type(1025, "10101");
        d.click(1104);
        EXPECT_EQ(CString("НАЛОГ КОД ПЛАТЕЖА 10101"), d.text(1023));
        EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
        // The purpose's two parameters hold 140 and 96 characters.
        const std::string full(230, 'A');
        d.retype(1023, full.c_str());
        d.click(1104);
        EXPECT_EQ(CString(full.c_str()), d.text(1023));
        EXPECT_EQ("Поле \"Назначение платежа\" превышает допустимый размер. Текст не будет вставлен.",
                  LastMessage());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

// In every bank's edition no control of the form lies over another that is
// shown (a button over the purpose field takes the clicks meant for it), and
// none leaves the form's client area.
TEST_F(OrderForm, EveryShownControlLiesInsideTheFormAndOverNoOther) {
    for (int edition = 0; edition < 18; ++edition) {
        SCOPED_TRACE(edition);
        SetEdition(edition);
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            for (const std::string& fault : test::LayoutFaults(d.hwnd()))
                ADD_FAILURE() << fault;
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
    }
}

} // namespace
