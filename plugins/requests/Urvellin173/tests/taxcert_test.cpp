// The certificate of tax-payment obligations: its table texts read and
// written, the check rule by rule with the control it names and the values
// it derives; then the certificate as a user works with it from the journal:
// New, the form typed, two payment orders of one kind entered in the grid
// (a negative amount refused), stored, found, opened again, and deleted with
// the salary list's link kept as the list's state allows.
#include <cstring>
#include <string>
#include <vector>

#include "../paytax.h"
#include "../resource.h"
#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/toolresource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/menu.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using namespace urvellin;

// Used both for the bank's default in SetUp and in Valid(), so a stored "Acc" equal to it in the
// journal test shows that the default reached the query.
const char* const kAccount = "BY71DEMO30120012345678900933";

// A parameter that is absent and one that is empty both give "", so an expectation of "" holds in
// either case.
std::string Param(const sQuery& q, const char* name) {
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return p.Value.GetString();
    return "";
}

// Fills parameters the query already has; a name that is not among them changes nothing and raises
// no error, so SetParams has to come first.
void SetValue(sQuery& q, const char* name, const char* value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) p.Value = value;
}

// The rows as "state:kind:number:date:sum" joined by "|".
std::string Rows(const PayTaxRows& rows) {
    std::string out;
    for (const sPayTaxRow& r : rows) {
        if (!out.empty()) out += "|";
        // An empty field still leaves its colon: a kind without an order reads "0:1:::", which is
        // state 0, kind 1 and then no number, date or sum.
        out += std::to_string(r.State) + ":" + std::to_string(r.Kind) + ":" + r.NumDoc + ":" + r.DateDoc +
               ":" + r.SumDoc;
    }
    return out;
}

// Written in the format SetUp chose, the same one the form's date is compared in.
std::string Today() {
    char buffer[32] = {};
    Date().ToStr(buffer, sizeof buffer, Date::GetFormat());
    return buffer;
}

// FromHandle gives back the form's own grid object, so the reference is good just while the form
// is open. Another control's id would make the cast null and the dereference crash.
CGXGridCore& Grid(test::Dialog& d) {
    return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_GRID)));
}

// Column 1 holds the kind's check mark, "1" once the kind is included; column 2 holds the kind's
// name or the text of an add or remove row.
std::string GridCell(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
    return grid.GetValueRowCol(row, col).GetString();
}

// Tests work at two levels: some call the readers or the check directly on a query built by
// Valid(), the others drive the form through handlers that play the user while a modal dialog is
// open.
class TaxCert : public JournalWindow {
protected:
    void SetUp() override {
        // GoogleTest runs just the most derived SetUp, so the base fixture has to be started by
        // hand, before the inserts below.
        JournalWindow::SetUp();
        InstallIbanSetup();
        // The format is static and not tied to one Date, and the date texts expected in the tests
        // are written in it, such as 01.03.2017.
        Date::SetFormat(static_cast<sDateFormat>(3));
        // The bank's defaults of this document: the account, the service centre and its address.
        for (const std::string& row :
             {std::string("(0, 810, 2, 1, '") + kAccount + "')", std::string("(0, 810, 3, 1, '712')"),
              std::string("(0, 810, 4, 1, 'г. Минск, ул. Демо, 1')")})
            ASSERT_EQ(
                1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                        "VALUES " +
                        row));
        // The name and the number 61 come back in the question asked on deletion, "Список на
        // зачисление № 5 ... (Тип 61, ...". A failed ASSERT in SetUp keeps the test body from
        // running.
        ASSERT_EQ(1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, AccountKind) VALUES (61, "
                          "'Список на зачисление', 'Letter.rc', 1)"));
    }
    // A certificate that passes: March 2017, obligations fulfilled, one income tax order.
    sQuery Valid() {
        sQuery q;
        q.QueryType = kQueryType;
        // Gives the query the parameter list of its type; the loop below can fill just what this
        // has put there.
        q.SetParams(requests::TypeParams(kQueryType));
        const struct {
            const char *name, *value;
        } values[] = {{"003", "15.03.2017"},
                      {"Acc", kAccount},
                      {"CBU", "712"},
                      {"CBUAddress", "г. Минск"},
                      {"PeriodType", "0"},
                      {"Month", "3"},
                      {"Year", "2017"},
                      {"StatusDebt", "0"},
                      {"_Table", "NPP1=0~NDoc1=12~DateDoc1=01.03.2017~Sum1=100.00~"},
                      {"RefSalaryID", "77"}};
        // The salary link 77 is among the values so that the tests can tell a check that keeps the
        // link from one that clears it.
        for (const auto& v : values)
            SetValue(q, v.name, v.value);
        return q;
    }
    // Meant for failure output: the messages are in code page 1251 and are turned into UTF-8 for
    // the log. Text streamed after an assertion is evaluated when that assertion fails.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

// An NPP cell starts an order, and the cells after it belong to that order. The result holds a row
// for each of the kinds 0, 1 and 3 even when the text is empty: state 0 if not included, 1 if
// included, and -2 for a further order of the same kind, placed right after the first. So kinds 1,
// 3, 1 in the text come out as 1, 1, 3. Kind 2 is accepted but leaves no row, while kind 4 is
// refused. An amount of 100.00 becomes 100, and 100.50 is refused.
TEST_F(TaxCert, TheOrdersTableIsReadByKindAndRefusedWhenMalformed) {
    const struct {
        const char* text;
        const char* rows;    // on success
        const char* refusal; // the message's beginning on failure
    } cases[] = {
        {"NPP1=0~NDoc1=12~DateDoc1=01.03.2017~Sum1=100.00~", "1:0:12:01.03.2017:100|0:1:::|0:3:::", nullptr},
        {"NPP1=1~NDoc1=1~DateDoc1=01.03.2017~Sum1=5~NPP1=3~NDoc1=2~DateDoc1=02.03.2017~Sum1=6~NPP1=1~NDoc1=3~"
         "DateDoc1=03.03.2017~Sum1= 7~",
         "0:0:::|1:1:1:01.03.2017:5|-2:1:3:03.03.2017:7|1:3:2:02.03.2017:6", nullptr},
        {"NPP1=2~NDoc1=1~DateDoc1=01.03.2017~Sum1=5~", "0:0:::|0:1:::|0:3:::", nullptr},
        {"", "0:0:::|0:1:::|0:3:::", nullptr},
        {"NPP1=0~NDoc1=12~DateDoc1=01.03.2017~Sum1=100.50~", nullptr,
         "Параметр \"Платежные поручения\" (_Table)\r\nсодержит некорректное значение параметра \"Сумма "
         "документа\" "
         "(Sum1).\r\nЗначение не должно"},
        {"NPP1=0~NDoc1=12~DateDoc1=01.03.2017~Sum1=-100~", nullptr,
         "Параметр \"Платежные поручения\" (_Table)\r\nсодержит некорректное значение параметра \"Сумма "
         "документа\" "
         "(Sum1).\r\nСумма не может быть отрицательной."},
        {"NPP1=0~NDoc1=12~DateDoc1=01.03.2017~Sum1=100", nullptr,
         "Параметр \"Платежные поручения\" (_Table) - содержит неверную форматную строку. Заявление N "
         "отсутствует."},
        {"NPP1=0~NDoc1=12~", nullptr, "Параметр \"Платежные поручения\" (_Table) - содержит неверную"},
        {"NDoc1=12~NPP1=0~", nullptr, "Параметр \"Платежные поручения\" (_Table) - содержит неверную"},
        {"NPP1=0~NDoc1=12~DateDoc1=01.03.2017~Sum1=1~Sum1=2~", nullptr,
         "Параметр \"Платежные поручения\" (_Table) -"},
        {"NPP1=0~NDoc1=12~DateDoc1=32.13.2017~Sum1=1~", nullptr,
         "Параметр \"Платежные поручения\" (_Table) -"},
        {"NPP1=0~NDoc1=12~DateDoc1=01.03.2017~Sum1=1a~", nullptr,
         "Параметр \"Платежные поручения\" (_Table) -"},
        {"NPP1=~", nullptr,
         "Параметр \"Платежные поручения\" (_Table)\r\nсодержит незаполненное значение параметра "
         "\"Тип платежного поручения\" (NPP1)."},
        {"NPP1=4~", nullptr, "Значение параметра NPP1 должно быть:\r\n0 - \tПодоходный налог"},
    };
    LoadTaxCertQueryType();
    for (const auto& c : cases) {
        // New rows and a new error text for each case, so nothing read or reported earlier can
        // satisfy a later expectation.
        PayTaxRows rows;
        CString error;
        const bool ok = MakeVectorFromStr(c.text, "отсутствует", rows, error);
        // A case without expected rows is one that must be refused, so the one field decides which
        // branch is checked.
        EXPECT_EQ(c.rows != nullptr, ok) << c.text << "\n" << Cp1251ToUtf8(error.GetString());
        if (c.rows) {
            EXPECT_EQ(c.rows, Rows(rows)) << c.text;
            // What was read is written back the same, kind by kind.
            PayTaxRows again;
            // Rows are compared and not texts, because the writer follows the order of the rows:
            // the second case, given as kinds 1, 3, 1, is written as 1, 1, 3.
            ASSERT_TRUE(MakeVectorFromStr(MakeStrFromVector(rows), "отсутствует", again, error));
            EXPECT_EQ(c.rows, Rows(again));
        } else {
            // Find returns a position, so 0 means that the message begins with the expected text;
            // the same words further on would fail too.
            EXPECT_EQ(0, error.Find(c.refusal)) << c.text << "\n" << Cp1251ToUtf8(error.GetString());
        }
    }
}

// A kind without a Name cell keeps its built-in name, and a given name replaces it. Refused are a
// name before its kind, kind 0 after kind 1, a kind outside 0 to 3 and an empty name.
TEST_F(TaxCert, KindNamesAreReadWithTheBuiltInOnesInPlace) {
    LoadTaxCertQueryType();
    const struct {
        const char* text;
        bool ok;
        const char* name1;
        const char* refusal;
    } cases[] = {
        {"NPP1=1~", true, "Обязательные страховые взносы в бюджет фонда", nullptr},
        {"NPP1=1~Name1=Взносы ФСЗН~NPP1=3~", true, "Взносы ФСЗН", nullptr},
        {"Name1=Взносы~", false, nullptr,
         "Параметр \"Наименования видов платежей\" (_Table2) содержит неверную"},
        {"NPP1=1~NPP1=0~", false, nullptr,
         "Параметр \"Наименования видов платежей\" (_Table2) содержит неверную"},
        {"NPP1=7~", false, nullptr, "Значение параметра \"NPP1\" должно быть в диапазоне от 0 до 3."},
        {"NPP1=1~Name1=~", false, nullptr,
         "Параметр \"Наименования видов платежей\" (_Table2)\r\nсодержит "
         "незаполненное значение параметра \"Наименование ПП\" (Name1)."},
    };
    for (const auto& c : cases) {
        KindNames names;
        CString error;
        EXPECT_EQ(c.ok, MakeNamesFromStr(c.text, "отсутствует", names, error)) << c.text;
        if (c.ok) {
            EXPECT_EQ(CString(c.name1), names[1]) << c.text;
            // The accepted texts leave kind 0 out, so its name has to come from the built-in ones.
            EXPECT_EQ(CString("Подоходный налог"), names[0]);
            KindNames again;
            // The whole set is compared after being written and read again, so a replaced name
            // such as "Взносы ФСЗН" has to survive as well as the built-in ones.
            ASSERT_TRUE(MakeNamesFromStr(MakeStrFromNames(names), "", again, error));
            EXPECT_TRUE(again == names);
        } else {
            EXPECT_EQ(0, error.Find(c.refusal)) << c.text << "\n" << Cp1251ToUtf8(error.GetString());
        }
    }
}

// Each case spoils a certificate that would pass, mostly in one parameter. The typed period needs
// two changes, because Period is asked for when PeriodType is 1. The expected numbers are the
// control ids from resource.h, for example 1024 for IDC_CBU and 1016 for the first radio button of
// the period. A malformed orders table names no control and gives -1, whereas a table without a
// usable order names the grid, 1008.
TEST_F(TaxCert, TheCheckRefusesRuleByRuleAndNamesTheControl) {
    const struct {
        std::vector<std::pair<const char*, const char*>> change;
        const char* message;
        int control;
    } cases[] = {
        {{{"003", ""}}, "Параметр \"Дата справки\" (003) не задан либо выбрано некорректное значение.", 1000},
        {{{"003", "31.02.2017"}}, "Параметр \"Дата справки\" (003) не задан", 1000},
        {{{"Acc", ""}}, "Параметр \"Счет\" (Acc) не задан", 1001},
        {{{"CBU", "7120"}}, "Параметр \"Номер ЦБУ\" (CBU) не задан", 1024},
        {{{"CBU", ""}}, "Параметр \"Номер ЦБУ\" (CBU) не задан", 1024},
        {{{"CBUAddress", ""}}, "Параметр \"Адрес ЦБУ\" (CBUAddress) не задан", 1025},
        {{{"PeriodType", "2"}}, "Параметр \"Тип периода обязательств\" (PeriodType) не задан", 1016},
        {{{"Month", ""}}, "Параметр \"Месяц\" (Month) не задан", 1014},
        {{{"Year", ""}}, "Параметр \"Год\" (Year) не задан", 1015},
        {{{"PeriodType", "1"}, {"Period", ""}}, "Параметр \"Период обязательств\" (Period) не задан", 1018},
        {{{"StatusDebt", ""}}, "Параметр \"Статус обязательств\" (StatusDebt) не задан", 1023},
        {{{"StatusDebt", "3"}}, "Параметр \"Статус обязательств\" (StatusDebt) не задан", 1023},
        {{{"_Table", ""}}, "Не выбрано ни одно платежное поручение из списка.", 1008},
        {{{"_Table", "NPP1=2~NDoc1=1~DateDoc1=01.03.2017~Sum1=5~"}},
         "Не выбрано ни одно платежное поручение из списка.",
         1008},
        {{{"_Table", "NPP1=0~NDoc1=1~DateDoc1=01.03.2017~Sum1=-5~"}},
         "Параметр \"Платежные поручения\" (_Table)",
         -1},
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& c : cases) {
        // A new valid certificate for each case; otherwise the first broken parameter would go on
        // being refused in the cases after it.
        sQuery q = Valid();
        for (const auto& [name, value] : c.change)
            SetValue(q, name, value);
        // The messages pile up in ui, so they are cleared to make the count of one below belong to
        // this case.
        ui.clearMessages();
        // The second value starts at 5 so that the -1 expected below must have been written by the
        // check.
        int control = -1, second = 5;
        EXPECT_EQ(kRefused, CheckQueryInternal(&q, nullptr, &control, &second)) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Messages();
        // The user reads only the message's first line.
        if (c.control != 1008 && c.control != -1) {
            // The orders cases are left out, since the message about a malformed table runs over
            // two lines.
            EXPECT_EQ(-1, ui.messages()[0].text.Find('\n'));
        }
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_EQ(c.control, control) << c.message;
        EXPECT_EQ(-1, second);
    }
}

// Month 3 and Year 2017 become "Март, 2017 г.", and status 0 becomes "исполнены." with its full
// stop. The form's own check leaves RefSalaryID at 77; the one called through the plugin's entry
// empties it.
TEST_F(TaxCert, APassingCheckDerivesThePrintValuesAndOnlyTheOutsideCheckDropsTheSalaryLink) {
    sQuery q = Valid();
    // The kinds are given as 3 and then 0, yet HeaderPr below names the income tax first: the
    // print text follows the order of the kinds, not that of the table.
    SetValue(q, "_Table",
             "NPP1=3~NDoc1=1~DateDoc1=01.03.2017~Sum1=5~NPP1=0~NDoc1=2~DateDoc1=01.03.2017~Sum1=6~");
    // These two hold old text on purpose: the check has to empty them, which would not show if
    // they started out empty.
    SetValue(q, "PlatPr", "старое");
    SetValue(q, "BankFace1", "Иванов");
    int control = -1, second = -1;
    ASSERT_EQ(1, CheckQueryInternal(&q, nullptr, &control, &second)) << Messages();
    EXPECT_EQ("3", Param(q, "Version"));
    EXPECT_EQ("Март, 2017 г.", Param(q, "Period"));
    EXPECT_EQ("исполнены.", Param(q, "StatusDebtPrint"));
    EXPECT_EQ("подоходного налога, взносов на профессиональное пенсионное страхование в бюджет фонда",
              Param(q, "HeaderPr"));
    // Position 0 means that FieldPr starts with this wording, which names the fund in full where
    // HeaderPr has the short form.
    EXPECT_EQ(0u, Param(q, "FieldPr")
                      .find("подоходного налога, взносов на профессиональное пенсионное "
                            "страхование в бюджет государственного внебюджетного фонда"));
    EXPECT_EQ("", Param(q, "PlatPr"));
    EXPECT_EQ("", Param(q, "BankFace1"));
    EXPECT_EQ("77", Param(q, "RefSalaryID"));

    // Another period is kept as typed; the check from outside the form drops the salary link.
    sQuery other = Valid();
    SetValue(other, "PeriodType", "1");
    SetValue(other, "Period", "I квартал 2017 г.");
    // An empty Month is refused with PeriodType 0 but passes here, because the typed Period stands
    // in its place.
    SetValue(other, "Month", "");
    SetValue(other, "StatusDebt", "2");
    CPluginModule plugin;
    CString error;
    // The check is reached through the module's entry, as a caller outside the form would do it.
    // The pointer leads into the loaded module, so plugin has to outlive the call.
    ASSERT_TRUE(LoadQueryPlugin(plugin, "Urvellin173.dll", kQueryType, error)) << error.GetString();
    auto check = plugin.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    ASSERT_EQ(1, check(&other, nullptr)) << Messages();
    EXPECT_EQ("I квартал 2017 г.", Param(other, "Period"));
    EXPECT_EQ("срок их исполнения не наступил.", Param(other, "StatusDebtPrint"));
    EXPECT_EQ("", Param(other, "RefSalaryID"));
    // Nothing has been cleared since the start of the test, so this covers both checks: one that
    // passes shows no message.
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

// One certificate is taken through its whole life in the journal. SendMessage returns after the
// command has been handled, and the modal form runs inside it, so the handlers must be in place
// before a command is sent and the expectations on the stored query come after it.
TEST_F(TaxCert, ACertificateIsTypedWithTwoOrdersOfAKindStoredFoundOpenedAgainAndDeleted) {
    Open(kQueryType);
    // The journal starts empty, so the one row found later must be the certificate stored here.
    ASSERT_EQ(0u, view()->GetRowCount());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    // The grid's context menu: the edit command, when it is enabled.
    bool editEnabled = false;
    // Stands in for the user's choice in the popup menu. It returns the edit command even when
    // that is greyed and records the state, so a step can check that a disabled command opens
    // nothing.
    orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
        editEnabled = !(::GetMenuState(menu, ID_PAYTAX_EDIT, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
        return ID_PAYTAX_EDIT;
    });
    // Empty until a step sets it: if the order dialog opened before that, the call would throw
    // std::bad_function_call. The handler below is set once and forwards to whatever step is
    // current.
    std::function<void(test::Dialog&)> orderDialog;
    ui.onDialog(IDD_PAYTAX_EDIT, [&](test::Dialog& r) { orderDialog(r); });
    // The beginning of the current month's item, " 3 - " in March; the rest of the item is not
    // compared.
    const CString month = [] {
        CString m;
        m.Format(" %d - ", static_cast<int>(Date().GetMonth()));
        return m;
    }();
    ui.onDialog(IDD_REFPAYTAX, [&](test::Dialog& d) {
        // A new certificate: today, this month and year, the bank's defaults, no status, no orders.
        EXPECT_NE(-1, d.caption().Find(" : Добавление"));
        EXPECT_EQ(CString(Today().c_str()), d.text(IDC_DATE));
        EXPECT_EQ(CString("712"), d.text(IDC_CBU));
        EXPECT_EQ(CString("г. Минск, ул. Демо, 1"), d.text(IDC_CBU_ADDRESS));
        EXPECT_EQ(0, d.text(IDC_MONTH).Find(month)) << d.text(IDC_MONTH).GetString();
        EXPECT_FALSE(d.isEnabled(IDC_PERIOD));
        EXPECT_EQ(CString(""), d.text(IDC_STATUS));
        EXPECT_EQ(0, d.checked(IDC_ORDERS));
        CGXGridCore& grid = Grid(d);
        EXPECT_FALSE(d.isEnabled(IDC_GRID));
        // An ASSERT in a handler leaves the handler and not the test, so the lines after
        // SendMessage still run if this one fails.
        ASSERT_EQ(3u, grid.GetRowCount());
        EXPECT_EQ("Подоходный налог", GridCell(grid, 1, 2));
        EXPECT_EQ("Взносы на профессиональное пенсионное страхование в бюджет фонда", GridCell(grid, 3, 2));
        d.choose(IDC_STATUS, "отсутствуют");
        d.retype(IDC_CBU, "7125"); // the format of "CBU" allows three characters
        EXPECT_EQ(CString("712"), d.text(IDC_CBU));

        // No order chosen: refused, the grid focused.
        ui.clearMessages();
        // The orders box is still off, so the check refuses on the empty table and the form has to
        // stay open with what was typed.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Не выбрано ни одно платежное поручение из списка."), ui.messages()[0].text);
        EXPECT_FALSE(d.isEnabled(IDC_GRID)); // so the focus stays where it was
        // Cleared because the order dialog's step below reads the message at index 0 as its own.
        ui.clearMessages();

        d.click(IDC_ORDERS);
        EXPECT_TRUE(d.isEnabled(IDC_GRID));
        // The income tax included: its kind row is checked and an add row follows it.
        gx::input::Click(grid, 1, 1);
        // Three kinds and one add row: the income tax is row 1, its add row is row 2, and the
        // other kinds move down to rows 3 and 4.
        ASSERT_EQ(4u, grid.GetRowCount());
        EXPECT_EQ("1", GridCell(grid, 1, 1));
        EXPECT_EQ("- добавить", GridCell(grid, 2, 2));
        // A kind that is not included has nothing to edit.
        gx::input::RightClick(grid, 3, 2);
        EXPECT_FALSE(editEnabled);
        // The first order, through the context menu.
        int opened = 0;
        orderDialog = [&](test::Dialog& r) {
            ++opened;
            // The name can be edited in the first order of a kind; the order dialog of a further
            // one shows the same name disabled.
            EXPECT_TRUE(r.isEnabled(IDC_PP_NAME));
            EXPECT_EQ(CString("Подоходный налог"), r.text(IDC_PP_NAME));
            r.type(IDC_PP_NUMBER, "101");
            // Digits alone are typed and the edit supplies the dots: the stored table has
            // 01.03.2017.
            r.type(IDC_PP_DATE, "01032017");
            r.click(IDOK);
            // The first OK comes without an amount; the refusal must leave the dialog open with
            // its number and date, as just the amount is typed before the second OK.
            EXPECT_FALSE(r.ended());
            EXPECT_EQ(0, ui.messages().at(0).text.Find("Не заполнено поле \"Сумма\""));
            ui.clearMessages();
            r.retype(IDC_PP_SUM, "150");
            r.click(IDOK);
            EXPECT_TRUE(r.ended()) << Messages();
        };
        gx::input::RightClick(grid, 1, 2);
        EXPECT_TRUE(editEnabled);
        EXPECT_EQ(1, opened);
        // The second order of the same kind, through the add row; a negative amount is refused.
        orderDialog = [&](test::Dialog& r) {
            ++opened;
            EXPECT_FALSE(r.isEnabled(IDC_PP_NAME));
            EXPECT_EQ(CString("Подоходный налог"), r.text(IDC_PP_NAME));
            r.type(IDC_PP_NUMBER, "102");
            r.type(IDC_PP_DATE, "02032017");
            // The amount edit takes no minus, from the keys or pasted.
            ui.SetClipboardText("-20");
            r.focus(IDC_PP_SUM);
            r.press('V', test::Ctrl);
            EXPECT_EQ(CString("0.00"), r.text(IDC_PP_SUM));
            EXPECT_TRUE(ui.messages().empty()) << Messages();
            r.retype(IDC_PP_SUM, "20");
            r.click(IDOK);
            EXPECT_TRUE(r.ended()) << Messages();
        };
        gx::input::Click(grid, 2, 1);
        EXPECT_EQ(2, opened);
        // The new order takes row 2 and pushes the add row to row 3, so four rows become five.
        ASSERT_EQ(5u, grid.GetRowCount());
        EXPECT_EQ("- удалить", GridCell(grid, 2, 2));
        EXPECT_EQ("- добавить", GridCell(grid, 3, 2));
        // A third one added and taken away again.
        orderDialog = [&](test::Dialog& r) {
            // The table text ends its cells with "~": a number holding one is refused.
            r.type(IDC_PP_NUMBER, "1~3");
            r.type(IDC_PP_DATE, "03032017");
            r.retype(IDC_PP_SUM, "30");
            r.click(IDOK);
            EXPECT_FALSE(r.ended());
            ASSERT_EQ(1u, ui.messages().size()) << Messages();
            EXPECT_EQ(CString("Номер ПП не может содержать символ '~'."), ui.messages()[0].text);
            ui.clearMessages();
            // Just the number is typed again; the date and the amount from before the refusal are
            // still in the dialog.
            r.retype(IDC_PP_NUMBER, "103");
            r.click(IDOK);
            EXPECT_TRUE(r.ended()) << Messages();
        };
        gx::input::Click(grid, 3, 1);
        ASSERT_EQ(6u, grid.GetRowCount());
        // The same cell has changed its meaning: the first click hit the add row and put the new
        // order at row 3, so the second hits that order's remove cell and takes it out again.
        gx::input::Click(grid, 3, 1);
        ASSERT_EQ(5u, grid.GetRowCount());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    // The list is waited for here and after the later commands, before its rows are read.
    WaitLoaded();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(kQueryType, stored.type());
    // 16 is the prepared state, the same one the salary list is given further down before the
    // certificate can be deleted.
    EXPECT_EQ(16, stored.status());
    // Two orders are written and the removed 103 is gone. The cell names end in 1 in both orders,
    // so it is the NPP cell that separates them. The typed 150 is stored as 150.00, the way the
    // amount edit writes it.
    EXPECT_EQ(
        "NPP1=0~NDoc1=101~DateDoc1=01.03.2017~Sum1=150.00~NPP1=0~NDoc1=102~DateDoc1=02.03.2017~Sum1=20.00~",
        stored.param("_Table"));
    EXPECT_EQ(kAccount, stored.param("Acc"));
    EXPECT_EQ("712", stored.param("CBU"));
    EXPECT_EQ("1", stored.param("StatusDebt"));
    EXPECT_EQ("отсутствуют.", stored.param("StatusDebtPrint"));
    EXPECT_EQ("подоходного налога", stored.param("HeaderPr"));
    EXPECT_EQ("0", stored.param("PeriodType"));
    EXPECT_EQ(std::to_string(Date().GetYear()), stored.param("Year"));
    // Just the part with the year is compared, since the month's name depends on the day of the
    // run.
    EXPECT_NE(std::string::npos,
              stored.param("Period").find(", " + std::to_string(Date().GetYear()) + " г."));
    EXPECT_EQ("3", stored.param("Version"));

    // Found in the journal.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));

    // Opened again: both orders are back under their kind; the status is changed.
    ui.onDialog(IDD_REFPAYTAX, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Редактирование"));
        // The box is not stored under a name of its own in these tests; it comes up checked
        // because the stored table holds orders.
        EXPECT_EQ(1, d.checked(IDC_ORDERS));
        CGXGridCore& grid = Grid(d);
        ASSERT_EQ(5u, grid.GetRowCount());
        EXPECT_EQ("1", GridCell(grid, 1, 1));
        EXPECT_EQ("- удалить", GridCell(grid, 2, 2));
        EXPECT_EQ("- добавить", GridCell(grid, 3, 2));
        // Row 2 is the second order, number 102. Cancelling must leave it as it was, which the
        // table stored below confirms.
        orderDialog = [&](test::Dialog& r) {
            EXPECT_EQ(CString("102"), r.text(IDC_PP_NUMBER));
            EXPECT_EQ(CString("20.00"), r.text(IDC_PP_SUM));
            r.click(IDCANCEL);
        };
        gx::input::RightClick(grid, 2, 2);
        d.choose(IDC_STATUS, "исполнены");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ("0", edited.param("StatusDebt"));
    // Read back through the check's reader, the amounts are whole roubles.
    EXPECT_EQ("NPP1=0~NDoc1=101~DateDoc1=01.03.2017~Sum1=150~NPP1=0~NDoc1=102~DateDoc1=02.03.2017~Sum1=20~",
              edited.param("_Table"));

    // Tied to a salary list that is not prepared: the user is asked twice and keeps it at first.
    const long list = Store(
        kSalaryListType,
        {{"N_sp", "5"}, {"Date", "01.03.2017"}, {"RefPayTaxID", std::to_string(stored.id()).c_str()}}, 17);
    {
        // The link has two ends: the list was stored with the certificate's id in RefPayTaxID, and
        // here the certificate gets the list's id in RefSalaryID.
        sQuery cert;
        cert.ID = stored.id();
        ASSERT_EQ(1, cert.Load(&sql, 1, 1, 1));
        SetValue(cert, "RefSalaryID", std::to_string(list).c_str());
        ASSERT_EQ(1, cert.Update(1, &sql, 1));
    }
    // The certificate was updated in the database and not through the journal, so the view is
    // reloaded before the deletion.
    view()->Refresh();
    WaitLoaded();
    // The questions of the link answered from a list; the journal's own boxes with OK.
    std::vector<int> answers = {IDYES, IDNO};
    std::vector<std::string> questions;
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.caption != "Предупреждение") return IDOK;
        questions.push_back(m.text.GetString());
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), m.buttons());
        // Answers are used up in order, so there must be one for each question expected; front()
        // needs a list that is not empty.
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    view()->SetCurrentCell(1, 1);
    // For deletion the row is also selected as a range; the edit above needed just the current
    // cell.
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_DEL, 0);
    WaitLoaded();
    ASSERT_EQ(2u, questions.size()) << Messages();
    // The question is put together from the list itself: its type's name, N_sp 5, the date, the
    // type and the id.
    EXPECT_NE(
        std::string::npos,
        questions[0].find("связан с документом\r\n\"Список на зачисление № 5 от 01.03.2017\" (Тип 61, ID: " +
                          std::to_string(list) + ")"))
        << Cp1251ToUtf8(questions[0]);
    EXPECT_EQ(0u, questions[1].find("Невозможно удалить ссылки")) << Cp1251ToUtf8(questions[1]);
    EXPECT_TRUE(test::StoredQuery(stored.id()).exists());
    EXPECT_EQ(std::to_string(stored.id()), test::StoredQuery(list).param("RefPayTaxID"));

    // Once the list is prepared, one question; the certificate goes and the list's link with it.
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 16 WHERE ID = " + std::to_string(list)));
    // With the list in state 16 a single Yes is enough, so a second question would find no answer
    // here.
    answers = {IDYES};
    questions.clear();
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_DEL, 0);
    WaitLoaded();
    EXPECT_EQ(1u, questions.size()) << Messages();
    EXPECT_FALSE(test::StoredQuery(stored.id()).exists());
    const test::StoredQuery listAfter(list);
    ASSERT_TRUE(listAfter.exists());
    // The deletion empties the list's reference to the certificate and leaves its other parameters
    // alone, as the number 5 below shows.
    EXPECT_EQ("", listAfter.param("RefPayTaxID"));
    EXPECT_EQ("5", listAfter.param("N_sp"));
    // The chooser is kept outside the test and refers to a local variable of it, so it is taken
    // away before that variable goes.
    orn::menu::SetPopupChooser(nullptr);
}

// Calls the plugin's entry without a journal. The first argument is 0 for a new query and 1 for an
// edit, and the id and state come back through the pointers.
TEST_F(TaxCert, NewEditQueryHandsTheNewIdAndStateToItsCaller) {
    CPluginModule plugin;
    CString error;
    ASSERT_TRUE(LoadQueryPlugin(plugin, "Urvellin173.dll", kQueryType, error)) << error.GetString();
    auto newEdit = plugin.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    ASSERT_NE(nullptr, newEdit);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_REFPAYTAX, [&](test::Dialog& d) {
        d.choose(IDC_STATUS, "исполнены");
        d.click(IDC_ORDERS);
        // Nothing is included yet, so there is no add row and row 2 is kind 1. The kind is
        // included and passes although no number, date or amount is typed.
        gx::input::Click(Grid(d), 2, 1);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    std::vector<CParam> params = requests::TypeParams(kQueryType);
    // Both start at 0, so the stored query's id and the 16 expected below must have been written
    // by the call.
    long id = 0, status = 0;
    ASSERT_EQ(IDOK, newEdit(0, &params, nullptr, &id, &status, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ(stored.id(), id);
    EXPECT_EQ(16, status);
    EXPECT_EQ("обязательных страховых взносов в бюджет фонда", stored.param("HeaderPr"));

    // Edited in state 20, the query is stored prepared again.
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 20 WHERE ID = " + std::to_string(id)));
    // In edit mode the form is filled from the caller's parameters, so the stored values are
    // copied into them by name first; the status shown on opening depends on it.
    for (CParam& p : params)
        p.Value = stored.param(p.Name).c_str();
    ui.onDialog(IDD_REFPAYTAX, [&](test::Dialog& d) {
        EXPECT_EQ(CString("исполнены"), d.text(IDC_STATUS));
        d.retype(IDC_DOPINFO, "Для банка");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The caller's copy is given the same state as the row just updated in the database.
    status = 20;
    ASSERT_EQ(IDOK, newEdit(1, &params, nullptr, &id, &status, nullptr));
    const test::StoredQuery edited(id);
    EXPECT_EQ(16, edited.status());
    EXPECT_EQ("Для банка", edited.param("DopInfo"));
}

// The form opens three times from the journal of several types: for a new certificate, where the
// account is free, for an edit, where the salary link locks it, and for a copy, where it is free
// again.
TEST_F(TaxCert, FromTheJournalOfAllTypesATiedCertificateIsLockedInEditAndCopiedWithoutItsLink) {
    const long list = Store(kSalaryListType, {{"N_sp", "5"}, {"Date", "01.03.2017"}});
    sQuery tied = Valid();
    // This year: the form offers ten years back only, so 2017 would not be
    // chosen once the clock passes 2027.
    SetValue(tied, "Year", std::to_string(Date().GetYear()).c_str());
    SetValue(tied, "RefSalaryID", std::to_string(list).c_str());
    // The query is inserted without the form, so its state and officer are set by hand.
    tied.Err.Status = 16;
    tied.Officer = 1;
    ASSERT_EQ(1, tied.Insert(&sql, 1));
    using FrameOpener = CFrameWnd* (*)(CWnd*, BOOL);
    // The compiler cannot check this cast, so FrameOpener has to agree with the exported
    // function's real signature.
    auto open = reinterpret_cast<FrameOpener>(GetProcAddress(module, "MainRunAllQuery"));
    ASSERT_NE(nullptr, open);
    GetGlobalData()->IntervalDay = 20000;
    // Assigned to the fixture's own frame, so the commands below go to this journal.
    frame = dynamic_cast<CQueryChildFrame*>(open(main, FALSE));
    ASSERT_NE(nullptr, frame);
    WaitLoaded();
    // The certificate's row beside the salary list's.
    ROWCOL row = 0;
    // The list and the certificate share the journal and their order is not assumed. Row 0 is the
    // heading, which lets 0 mean that the certificate was not found.
    for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
        if (Cell(r, ColumnOf(1)) == std::to_string(tied.ID)) row = r;
    ASSERT_NE(0u, row);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });

    // The type is offered by New and opens the form.
    bool formOpened = false;
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        auto* types = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        bool found = false;
        for (int i = 0; i < types->GetItemCount(); ++i)
            if (types->GetItemText(i, 0) == "173 - Cправка об отсутствии налоговых обязательств") {
                types->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                found = true;
            }
        ASSERT_TRUE(found);
        d.click(IDOK);
    });
    ui.onDialog(IDD_REFPAYTAX, [&](test::Dialog& d) {
        formOpened = true;
        EXPECT_TRUE(d.isEnabled(IDC_ACC));
        // Cancelled, so that nothing is stored and the next steps still work on the inserted
        // certificate.
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_TRUE(formOpened);

    // Edited: what the salary list decides is locked, and the user is told once.
    ui.clearMessages();
    ui.onDialog(IDD_REFPAYTAX, [&](test::Dialog& d) {
        for (int id :
             {IDC_ACC, IDC_MONTH, IDC_YEAR, IDC_PERIOD_MONTH, IDC_PERIOD_OTHER, IDC_ORDERS, IDC_GRID})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        EXPECT_TRUE(d.isEnabled(IDC_CBU));
        // The orders are still shown as given although the box and the grid are locked.
        EXPECT_EQ(1, d.checked(IDC_ORDERS));
        d.retype(IDC_CBU_ADDRESS, "г. Минск, пр. Победителей, 1");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(row, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(0, ui.messages()[0].text.Find("Внимание! Изменение некоторых параметров справки недоступно"));
    const test::StoredQuery edited(tied.ID);
    EXPECT_EQ("г. Минск, пр. Победителей, 1", edited.param("CBUAddress"));
    // Storing from the form keeps the link; it is the check called through the plugin's entry that
    // empties it.
    EXPECT_EQ(std::to_string(list), edited.param("RefSalaryID"));

    // Copied: nothing is locked and the copy is tied to no list.
    ui.clearMessages();
    ui.onDialog(IDD_REFPAYTAX, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Создание копии"));
        for (int id : {IDC_ACC, IDC_MONTH, IDC_YEAR, IDC_ORDERS, IDC_GRID})
            EXPECT_TRUE(d.isEnabled(id)) << id;
        // The copy is dated today, not 15.03.2017 like the certificate it is made from.
        EXPECT_EQ(CString(Today().c_str()), d.text(IDC_DATE));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The list has been loaded again since the edit, so the row is looked up anew before it is
    // used.
    for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
        if (Cell(r, ColumnOf(1)) == std::to_string(tied.ID)) row = r;
    view()->SetCurrentCell(row, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    const test::StoredQuery copy = test::lastQuery();
    // A different id shows that the copy became a query of its own and did not overwrite its
    // source.
    ASSERT_NE(tied.ID, copy.id());
    EXPECT_EQ(kQueryType, copy.type());
    EXPECT_EQ("", copy.param("RefSalaryID"));
    // The source has the amount as 100.00; the copy has passed through the orders reader, which
    // gives 100.
    EXPECT_EQ("NPP1=0~NDoc1=12~DateDoc1=01.03.2017~Sum1=100~", copy.param("_Table"));
}

} // namespace
} // namespace jt
