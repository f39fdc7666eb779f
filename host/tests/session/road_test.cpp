// Every document a user can enter travels to the bank and back, on a demo
// installation made by the set-up program (demobank --setup) and its demo
// bank running as a program: the shell's start-up and the journal of all
// queries, a document of each type the journal offers made through New and
// its form (the plug-in's, or the journal's parameter form), typed as the
// user types; the few the table stores through the plug-ins' store routine
// say why. Each is let go with "+" (which signs it), the mail engine's
// sessions in a process of their own (as the agent runs them), and the
// bank's answer stored in each query. A statement request for today then
// brings the statement of the demo account with the orders the bank took.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "controls/plovent/dateedit.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "dictionaries/pardoval/firm.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "journal/toolresource.h"
#include "platform/grid/core.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/grid/gridinput.h"
#include "mainframe.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/path.h"
#include "pluginlib/classloader.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/process.h"
#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
#include "testing/firstlogon.h"
#include "tests/mainwindow.h"
#include "admin/wistromel/userdlg.h"
#include "admin/wistromel/wistromel.h"
#include "admin/wistromel/wistromelres.h"
#include "mail/resource.h"
#include "plugins/messages/Xandelor/xandelor.h"
#include "plugins/requests/Vardimon/vardimonres.h"
#include "plugins/questionnaires/Cordavi/tests/pages_ui.h"
#include "plugins/questionnaires/Tressal/tests/pages_ui.h"
#include "plugins/questionnaires/Faldoric/tests/pages_ui.h"
#include "plugins/questionnaires/Ebrinthal/tests/guarantor_ui.h"

namespace host_road {

// "Добавление нового запроса" answered with the type chosen, as its user picks it.
void ChooseType(test::ScriptedUi& ui, long type) {
    ui.onDialog("Добавление нового запроса", [item = std::to_string(type) + " - "](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
        bool found = false;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            const bool it = std::string(list->GetItemText(i, 0).GetString()).rfind(item, 0) == 0;
            found |= it;
            list->SetItemState(i, it ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        }
        EXPECT_TRUE(found) << item;
        d.click(IDOK);
    });
}

using CLIENT_SQUERY::sQuery;

constexpr const char* kRoubleAcc = "BY71DEMO30120012345678900933";
constexpr const char* kCurrencyAcc = "BY26DEMO30120000876543210001";
constexpr const char* kPayeeAcc = "BY10DEMO30129876543210000933";

std::string Today() {
    char today[Date::StrSize];
    Date now;
    now.ToStr(today, DATE_DDMMYYYY);
    return today;
}

// How a case's document is made.
enum class Route {
    Form,  // New in the journal: the type chosen, its form (the plug-in's, loaded by name, or the
           // journal's parameter form) filled by the case, OK
    Store, // stored through the plug-ins' store routine (sQuery::Insert) with the table's values: a
           // type New refuses, or one whose form the road cannot fill; the note says which and why
    Skip,  // not made: the note says why
};

using Fill = std::function<void(test::Dialog&)>;

// What a user leaves to the form: its own values, and the first choice of
// each list still without one (the account, the currency, ...); then OK.
void TakeTheFormsValues(test::Dialog& d) {
    std::function<void(HWND)> walk = [&](HWND parent) {
        for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            char kind[64] = {};
            ::GetClassName(w, kind, sizeof kind);
            if (std::strcmp(kind, "ComboBox") == 0 && ::IsWindowVisible(w) && ::IsWindowEnabled(w) &&
                ::SendMessage(w, CB_GETCURSEL, 0, 0) < 0 && ::SendMessage(w, CB_GETCOUNT, 0, 0) > 0) {
                char item[512] = {};
                ::SendMessage(w, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
                d.choose(::GetDlgCtrlID(w), item);
            }
            walk(w);
        }
    };
    walk(d.hwnd());
    d.click(IDOK);
}

// The payment order as the user types it: number, amount, payee, its bank and account, purpose.
Fill TypeOrder(const char* number, const char* amount) {
    return [number, amount](test::Dialog& d) {
        d.retype(1008, number);
        d.retype(1006, "BY71DEMO30120012345678900933");
        d.retype(1009, amount);
        d.type(1013, "ООО ПОЛУЧАТЕЛЬ");
        d.type(1018, "190000033");
        d.type(1016, "BY10DEMO30129876543210000933");
        d.type(1023, "ОПЛАТА ПО ДОГОВОРУ 1");
        TakeTheFormsValues(d);
    };
}

// Today as a user types it into a date field: the digits alone.
std::string TodayTyped() {
    std::string today = Today();
    today.erase(std::remove(today.begin(), today.end(), '.'), today.end());
    return today;
}

// The day so many days ahead as a user types it.
std::string DaysAheadTyped(long days) {
    char text[Date::StrSize];
    (Date() + days).ToStr(text, DATE_DDMMYYYY);
    std::string typed = text;
    typed.erase(std::remove(typed.begin(), typed.end(), '.'), typed.end());
    return typed;
}

// Picks the first item of a list that holds the text.
void ChooseContaining(test::Dialog& d, int id, const char* part) {
    const HWND list = d.item(id);
    const LRESULT n = ::SendMessage(list, CB_GETCOUNT, 0, 0);
    std::string items;
    for (LRESULT i = 0; i < n; ++i) {
        char text[512] = {};
        ::SendMessage(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        if (std::strstr(text, part)) {
            d.choose(id, text);
            return;
        }
        items += std::string(text) + "|";
    }
    ADD_FAILURE() << "no item with " << Cp1251ToUtf8(part) << " in " << id << ": " << Cp1251ToUtf8(items);
}

// The bank's head an application is addressed to, typed as at the first application.
void Addressee(test::Dialog& d, int position = 1017, int name = 1018) {
    d.type(position, "Управляющий");
    d.type(name, "Петров П.П.");
}

// The employee a service application names, with his telephones.
void Employee(test::Dialog& d) {
    d.type(1045, "Иванов");
    d.type(1046, "Иван");
    d.type(1047, "Иванович");
    d.type(1039, "Бухгалтер");
    d.type(1022, "171234567");
    d.type(1023, "291234567");
}

// The signatory of a trust fund application and the bank of its account.
void TrustFundBank(test::Dialog& d) {
    d.type(1030, "Директор Петров П.П.");
    d.type(1031, "Устав");
    d.type(1045, "ОАО Демобанк");
    d.type(1046, "DEMOBY2X");
    d.type(1047, kRoubleAcc);
}

// A register of payment requests: the period's requests added by "Добавить списком", OK.
void FillRegister(test::Dialog& d) {
    d.click(1012);
    d.pump();
    d.click(IDOK);
}

// The demo bank as the bank lists show it.
constexpr const char* kDemoBankLine = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

// The person the bank may call about an application, and his telephone.
void Contact(test::Dialog& d, int name, int phone) {
    d.type(name, "Сидоров С. С.");
    d.type(phone, "+375 29 1234567");
}

// A recipient of a pre-accepted payment: his name, the contract, its date, OK.
void Recipient(test::Dialog& d) {
    d.type(1003, "ООО РОМАШКА");
    d.type(1007, "12/А");
    d.retype(1002, TodayTyped().c_str());
    d.check(1020);
    d.type(1017, "по договору");
    d.click(IDOK);
}

// The limits of a card: counts and sums of payments and of cash, a day and a month.
void CardLimits(test::Dialog& d) {
    const std::pair<int, const char*> typed[] = {{1050, "5"}, {1052, "100"}, {1051, "20"}, {1053, "500"},
                                                 {1054, "2"}, {1056, "50"},  {1055, "7"},  {1057, "200"}};
    for (const auto& [id, text] : typed)
        d.retype(id, text);
}

// The organisation's record that shows the text chosen from the dictionary's list, once it is read.
Fill ChooseRecordWith(const char* text) {
    return [text](test::Dialog& s) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(s.item(1043)));
        ASSERT_NE(nullptr, grid);
        ROWCOL row = 0;
        const bool shown = s.pumpUntil([&] {
            for (ROWCOL r = 1; r <= grid->GetRowCount() && ::IsWindowEnabled(s.hwnd()); ++r)
                for (ROWCOL c = 1; c <= grid->GetColCount(); ++c)
                    if (std::strstr(grid->GetValueRowCol(r, c).GetString(), text)) row = r;
            return row != 0;
        });
        if (!shown) {
            std::string cells;
            for (ROWCOL r = 0; r <= grid->GetRowCount(); ++r)
                for (ROWCOL c = 0; c <= grid->GetColCount(); ++c)
                    cells += std::string(grid->GetValueRowCol(r, c).GetString()) + "|";
            ADD_FAILURE() << "no " << Cp1251ToUtf8(text) << " among " << Cp1251ToUtf8(cells);
            s.click(IDCANCEL);
            return;
        }
        gx::input::DoubleClick(*grid, row, 1);
        s.pump();
    };
}

// The organisation's rouble card chosen from its cards.
void ChooseRoubleCard(test::Dialog& s) {
    ChooseRecordWith("Иванов")(s);
}

// The user's own folder, where he keeps the files he attaches, and the UI
// that answers the file choosers (both the running road's).
std::string theUsersFolder;
test::ScriptedUi* theUi = nullptr;

// A file of the user's attached through the form's button and the file chooser.
void Attach(test::Dialog& d, int button, const char* name, const char* text) {
    const std::string path = theUsersFolder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fputs(text, f);
    std::fclose(f);
    theUi->answerFile(path.c_str());
    d.click(button);
}

// A recall: the account of the order chosen, the order picked from the day's, OK.
Fill RecallOn(const char* currency) {
    return [currency](test::Dialog& d) {
        ChooseContaining(d, 1014, currency);
        d.click(1013);
        d.click(IDOK);
    };
}

// The latest of the orders the recall's picker lists.
void PickLastOrder(test::Dialog& d) {
    auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(1004)));
    ASSERT_NE(nullptr, grid);
    gx::input::Click(*grid, grid->GetRowCount(), 2);
    d.click(IDOK);
}

// An application for corporate cards: the card account, the contract, the
// client's names, its address, the person in charge and his telephone.
void FillCorporateCardIssue(test::Dialog& d) {
    ChooseContaining(d, 1002, "BYN");
    d.type(1025, "7");
    d.type(1026, "01022020");
    d.type(1027, "ООО ДЕМО");
    d.type(1028, "DEMO");
    d.type(1044, "г. Минск, ул. Примерная, 10");
    d.type(1045, "Иванов");
    d.type(1046, "Иван");
    d.type(1047, "Иванович");
    d.type(1022, "291234567");
    TakeTheFormsValues(d);
}

// The form scrolled, as the user scrolls it, until the control shows.
test::Dialog& Shown(test::Dialog& d, int id) {
    HWND control = d.item(id);
    if (auto* form = dynamic_cast<CFormView*>(CWnd::FromHandle(::GetParent(control))))
        form->ScrollChildIntoView(control, 7);
    d.pump();
    return d;
}

// A grid's row typed from its first cell, Enter after each.
void TypeRow(CGXGridCore& grid, ROWCOL row, std::initializer_list<const char*> cells) {
    gx::input::Click(grid, row, 1);
    for (const char* text : cells) {
        gx::input::Keys(text);
        gx::input::Press(VK_RETURN);
    }
}

CGXGridCore& GridOf(test::Dialog& d, int id) {
    return *dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(id)));
}

// A row of a sums grid: the amount and the currency typed into their cells, Enter after each.
void SumsRow(CGXGridCore& grid, ROWCOL amountCol, const char* amount, const char* currency) {
    for (const auto& [col, text] :
         {std::pair<ROWCOL, const char*>{amountCol, amount}, {amountCol + 1, currency}}) {
        gx::input::Click(grid, 1, col);
        gx::input::Keys(text);
        gx::input::Press(VK_RETURN);
    }
}

// The questionnaire's register line picker, and the first line chosen.
constexpr UINT kRegisterLinePicker = 141;
void PickFirstLine(test::Dialog& d) {
    auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(1004)));
    ASSERT_NE(nullptr, grid);
    grid->SetCurrentCell(1, 1);
    d.click(IDOK);
}

// The organisation's questionnaire as the user fills it: the statement's
// page, the organisation (its tables' rows through their dialogs), a contact
// person, OK.
void TypeQuestionnaire(test::Dialog& d) {
    ChooseContaining(d, 1003, "Анкета-заявка");
    test::Dialog statement = cordavi_test::Page(d, 0, 132);
    statement.retype(1006, "5000,00");
    statement.choose(1007, " BYN  ( 933 )  - бел. руб.");
    statement.retype(1008, "3");
    statement.click(1009);
    statement.click(1017);
    cordavi_test::TypeOrganisation(d, *theUi);
    test::Dialog contacts = cordavi_test::Page(d, 3, 139);
    contacts.click(1074);
    contacts.type(1480, "Петров");
    contacts.type(1481, "Петр");
    contacts.type(1123, "Экономист");
    contacts.type(1126, "291234567");
    contacts.click(1131);
    contacts.click(1132);
    d.click(IDOK);
    // The row dialogs' scripts go with the questionnaire.
    for (UINT id : {135u, 136u, 138u, 142u, 145u, 162u, 10288u, 10290u})
        theUi->onDialog(id, nullptr);
}

// The older questionnaire: its four pages as the user fills them, OK.
void TypeTressal(test::Dialog& d) {
    tressal_test::TypeAll(d, *theUi);
    d.click(IDOK);
    for (UINT id : tressal_test::kRowDialogs)
        theUi->onDialog(id, nullptr);
}

// The guarantor's questionnaire of an entrepreneur: its pages, OK.
void TypeGuarantor(test::Dialog& d) {
    ebrinthal_test::TypeTitle(d, false);
    ebrinthal_test::TypeEntrepreneur(d, *theUi);
    d.click(IDOK);
    // The row dialogs' scripts go with the questionnaire.
    for (UINT id : {136u, 142u, 146u, 147u, 148u, 162u, 10288u, 10290u})
        theUi->onDialog(id, nullptr);
}

// A legal entity's guarantor questionnaire, on the register's line that asks for one.
void TypeCompanyGuarantor(test::Dialog& d) {
    quest_test::ChooseWith(d, IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
    ebrinthal_test::TypeTitle(d, true);
    ebrinthal_test::TypeCompanyPages(d, *theUi);
    ebrinthal_test::TypeAttached(d, true);
    d.click(IDOK);
    for (UINT id : {136u, 142u, 146u, 147u, 148u, 162u, 10288u, 10290u})
        theUi->onDialog(id, nullptr);
}

// The register's line whose text holds the words given.
Fill PickLineWith(const char* words) {
    return [words](test::Dialog& d) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row)
            for (ROWCOL col = 1; col <= grid->GetColCount(); ++col)
                if (grid->GetValueRowCol(row, col).Find(words) >= 0) {
                    grid->SetCurrentCell(row, 1);
                    d.click(IDOK);
                    return;
                }
        ADD_FAILURE() << "no line with " << Cp1251ToUtf8(words);
        d.click(IDCANCEL);
    };
}

// The overdraft application under the bank's campaign: its pages, OK.
void TypeOverdraft(test::Dialog& d) {
    faldoric_test::TypeApplication(d, *theUi, "5000,00");
    d.click(IDOK);
    for (UINT id : {136u, 138u, 142u, 162u, 163u, 10288u, 10290u})
        theUi->onDialog(id, nullptr);
}

struct Case {
    long type;
    Route route;
    long state; // the state the bank's answer leaves: 4 accepted, 12 answered, 20 refused
    std::vector<std::pair<const char*, const char*>>
        values; // over the values made from the type's parameters
    const char* note = "";
    bool onlyValues = false;        // the table's values alone, as the type's form stores them
    bool answerLines = true;        // the answer's lines are stored with the query
    Fill fill = TakeTheFormsValues; // Form: what the user does in the type's form
    // Form: what the user does in the dialogs the form opens, by their template id.
    std::vector<std::pair<UINT, Fill>> dialogs = {};
    // Form: the questions the form asks (by the start of their text) and the user's answer.
    std::vector<std::pair<const char*, int>> boxes = {};
    // Form: typed after the first answers came, over what they brought.
    bool afterAnswers = false;
};

// A type made through New and its form, accepted by the bank: what the user
// types into the form, into the dialogs it opens, and his answers to its questions.
Case Typed(long type, const char* note, Fill fill, std::vector<std::pair<UINT, Fill>> dialogs = {},
           std::vector<std::pair<const char*, int>> boxes = {}) {
    return {
        type, Route::Form, 4, {}, note, false, true, std::move(fill), std::move(dialogs), std::move(boxes)};
}

// A type typed after the first mail sessions, over what the bank answered or sent.
Case AfterAnswers(Case c) {
    c.afterAnswers = true;
    return c;
}

// One representative a form; the types whose forms are shared by others
// stand for them (the note says which).
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Statements: the journal's own parameter form, and the statement plug-ins.
        {3,
         Route::Form,
         12,
         {},
         "journal form; made after the orders, for today",
         false,
         true,
         [](test::Dialog& d) {
             const std::string today = Today();
             d.keys((today.substr(0, 2) + today.substr(3, 2) + today.substr(6, 4)).c_str());
             d.click(IDOK);
         }},
        {4, Route::Form, 12, {}, "VpskPeriod.rc as 80"},
        {5, Route::Form, 12, {}, "currency account"},
        {6, Route::Form, 12, {}, "currency account, period"},
        {80, Route::Form, 12, {}},
        {81, Route::Form, 12, {}},
        {82, Route::Form, 12, {}},
        {83, Route::Form, 12, {}},
        {400, Route::Form, 12, {}, "Garvolt"},
        {600, Route::Form, 12, {}, "Garvolt, currency"},
        {601, Route::Form, 12, {}, "Hollicent (MT940)"},
        {800, Route::Form, 12, {}},
        {900, Route::Form, 12, {}, "Kembrin"},
        // Rouble payments.
        {9,
         Route::Form,
         4,
         {{"Version", "4"},
          {"N_plt", "12"},
          {"MFO1", "DEMOBY2X"},
          {"UNN", "190000020"},
          {"Name", "ООО ДЕМО"},
          {"CPI", ""},
          {"NPI", ""},
          {"ISO", ""},
          {"ISON", ""},
          {"MFO2", "DEMOBY2X"},
          {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
          {"UNNRec", "190000033"},
          {"004", "1500.00"},
          {"NaznText", "ОПЛАТА ПО ДОГОВОРУ 1"},
          {"NaznText1", ""},
          {"OchPlat", "22"},
          {"IsQuick", "0"},
          {"Plat1", ""}},
         "Abernyx",
         true,
         true,
         TypeOrder("12", "1500,00")},
        Typed(62, "Lindoval", [](test::Dialog& d) {
             ChooseContaining(d, 21026, "USD");
             d.type(1006, "1000");
             d.click(21030); // a sale of the dollars for roubles
             d.type(1012, "ОАО ДЕМОБАНК");
             d.type(21032, "DEMOBY2X");
             d.type(1104, "ООО \"ДЕМО\"");
             d.type(1016, kRoubleAcc);
             d.type(1023, "ОБЯЗАТЕЛЬНАЯ ПРОДАЖА ВАЛЮТНОЙ ВЫРУЧКИ");
             d.click(IDOK);
         }),
        Typed(130, "Orvantis", [](test::Dialog& d) {
             d.type(1015, DaysAheadTyped(90).c_str());
             ChooseContaining(d, 21026, "0933");
             d.retype(1006, "300");
             ChooseContaining(d, 21028, "DEMOBY2X");
             d.type(1104, "ООО ПОЛУЧАТЕЛЬ");
             d.type(1016, kPayeeAcc);
             d.type(1023, "АРЕНДА");
             d.click(IDOK);
         }),
        Typed(208, "Amberlin", [](test::Dialog& d) {
             // The list imported from a file of the social fund's layout, chosen in the button's menu.
             auto previous = orn::menu::SetPopupChooser([](HMENU menu, HWND, POINT, UINT) {
                 return orn::menu::CommandByText(menu, "Импорт файла в формате ФСЗН");
             });
             Attach(d, 1011, "fszn.txt", "301200000002 100.00 01 2024 Иванов Иван\r\n");
             orn::menu::SetPopupChooser(previous);
             d.click(IDOK);
         }),
        {10, Route::Form, 4, {}, "Ovalent"},
        // Payment requests.
        Typed(29, "Estravon", [](test::Dialog& d) {
             d.retype(1311, TodayTyped().c_str()); // the digits over the selection
             d.type(1313, "ООО ПЛАТЕЛЬЩИК");
             d.type(1306, kPayeeAcc);
             d.retype(1309, "700,00");
             d.type(1323, "ОПЛАТА ПО ДОГОВОРУ 7");
             TakeTheFormsValues(d);
         }),
        Typed(30, "Harnoval: the register of the request of 29, with which it travels", FillRegister, {{132, [](test::Dialog& p) { p.click(IDOK); }}}),
        Typed(229, "Fenwarrow", [](test::Dialog& d) {
             d.retype(1311, TodayTyped().c_str()); // the digits over the selection
             d.type(1313, "ООО ПЛАТЕЛЬЩИК");
             d.type(1306, kPayeeAcc);
             d.click(1028); // paid in a currency of its own, converted into the account's
             d.choose(21002, "840 USD");
             d.retype(1017, "100");
             d.type(1323, "ОПЛАТА ПО КОНТРАКТУ 7");
             TakeTheFormsValues(d);
         }),
        Typed(230, "Ilvastre: the register of the request of 229, with which it travels", FillRegister, {{132, [](test::Dialog& p) { p.click(IDOK); }}}),
        // Currency transfers.
        Typed(18, "Mordavine", [](test::Dialog& d) {
             d.type(1009, "250,00");
             d.choose(21049, "SW  (международный)");
             d.type(21028, "DEUTDEFFXXX");
             d.type(21004, "DEUTSCHE BANK AG");
             d.type(21005, "DE89370400440532013000");
             d.type(21024, "MUSTER GMBH");
             d.type(21009, "PAYMENT FOR CONTRACT 7");
             TakeTheFormsValues(d);
         }),
        Typed(48, "Cindravel; stands for 63 and 148 (same module)", [](test::Dialog& d) {
             d.retype(20300, "250,5");
             d.focus(5904);
             d.keys("ООО ЛЮБАВА");
             d.check(5902);
             d.type(5900, "DE89370400440532013000");
             d.check(5701);
             d.type(5704, "COBADEFF");
             d.check(7101);
             d.type(7000, "PAYMENT FOR SERVICES");
             d.click(IDOK);
         }),
        Typed(49, "Dunstaval; stands for 149 (same module); roubles of Russia bought from the rouble account", [](test::Dialog& d) {
             d.retype(20300, "1500");
             d.check(4567); // converted into Russian roubles, the one currency of the transfer
             d.retype(20312, "0.035");
             d.type(5701, "044525225");
             d.type(5700, "30101810400000000225");
             d.type(5706, "ПАО СБЕРБАНК");
             d.focus(5904);
             d.keys("ООО ВОСТОК");
             d.type(5900, "40702810900000001234");
             d.type(7000, "ОПЛАТА ПО ДОГОВОРУ 9");
             d.click(IDOK);
         }),
        Typed(131, "Nerrowind", [](test::Dialog& d) {
             d.type(1015, DaysAheadTyped(90).c_str());
             ChooseContaining(d, 21026, "USD");
             d.retype(1006, "75");
             d.type(21032, "DEUTDEFF");
             d.type(1012, "DEUTSCHE BANK");
             d.type(1104, "ACME LTD");
             d.type(1016, "DE89370400440532013000");
             d.type(1023, "RENT");
             d.click(IDOK);
         }),
        Typed(133, "Sablewin: the recall of the standing order of 131, made above", RecallOn("USD"), {{135, PickLastOrder}}),
        {135,
         Route::Store,
         4,
         {},
         "Rondelvar; stored: its picker lists the orders (18, 48, 49) whose own account is the chosen currency "
         "account, and none can be made there: the seed gives those types the national account kind (1), so "
         "New and the copy to another account offer the national accounts alone, the currency journal offers "
         "only types of kind 2, and the import in IBAN mode looks a kind-1 order's IBAN up in the national "
         "currency, which the currency IBAN has no line of"},
        Typed(132, "Quistral: the recall of the standing order of 130, made above", RecallOn("BYN"), {{135, PickLastOrder}}),
        Typed(134, "Pyrrelin: the recall of the payment order of 9, made above", RecallOn("BYN"), {{135, PickLastOrder}}),
        {217, Route::Form, 4, {}, "Glendavor"},
        // Currency operations.
        {56, Route::Form, 4, {}, "Mervantis"},
        Typed(154, "Yaldrune", [](test::Dialog& d) {
             d.retype(1005, TodayTyped().c_str());
             d.type(1006, "17/2026");
             d.type(1007, "Поставка оборудования"); // what the deal is about
             d.retype(1008, "5000");
             d.choose(1009, " USD  ( 840 )  - долл. США");
             if (d.item(1031) && d.isEnabled(1031)) d.retype(1031, "4600");
             d.type(1014, "Partner GmbH");
             d.choose(1022, " 276 - ГЕРМАНИЯ");
             if (d.item(1023)) ChooseContaining(d, 1023, "180");
             if (d.item(1015) && d.isEnabled(1015)) d.retype(1015, TodayTyped().c_str());
             if (d.item(1016) && d.isEnabled(1016)) d.type(1016, "17/2026");
             if (d.item(1029) && d.isEnabled(1029)) Attach(d, 1029, "contract.pdf", "%PDF-1.4 contract");
             d.click(IDOK);
         }),
        Typed(155, "Kilmorant", [](test::Dialog& d) {
             ChooseContaining(d, 1034, "USD");
             SumsRow(GridOf(d, 1013), 1, "100", "840");
             d.retype(1018, TodayTyped().c_str());
             d.type(1008, "D-7");
             d.retype(1009, TodayTyped().c_str());
             d.type(1037, "BY/2026/1");
             d.click(1058); // goods: the goods codes to choose from
             d.choose(1061, "0110 - Экспорт товаров");
             d.type(1021, "станки");
             d.choose(1057, "1 - оплата по факту");
             d.retype(1056, "100");
             d.type(1026, "Partner GmbH");
             d.choose(1027, " 276 - ГЕРМАНИЯ");
             TakeTheFormsValues(d);
         }),
        Typed(252, "Lanvessor", [](test::Dialog& d) {
             ChooseContaining(d, 1034, "USD");
             SumsRow(GridOf(d, 1013), 2, "5000", "840");
             d.click(1047); // loans and credits: their codes to choose from
             d.choose(1052, "6611 - Кредиты от нерезидентов на срок до 1 года");
             d.choose(1040, "2- с разрешения НБ РБ");
             d.retype(1041, TodayTyped().c_str());
             d.retype(1042, DaysAheadTyped(180).c_str());
             d.click(1054);
             d.retype(1010, "12.5");
             d.type(1026, "Lender Ltd");
             TakeTheFormsValues(d);
         }),
        Typed(312, "Dravilon", [](test::Dialog& d) {
             d.choose(1088, " 2 - Завтра");
             for (int acc : {1011, 1000, 1067})
                 d.type(acc, kRoubleAcc);
             d.type(1006, kCurrencyAcc);
             for (int bank : {1003, 1064, 1007, 1068})
                 d.choose(bank, kDemoBankLine);
             Contact(d, 1015, 1056);
             d.choose(1016, " USD  ( 840 )  - долл. США");
             d.retype(1017, "1000");
             d.retype(1018, "2.5");
             d.choose(1079, " 1 - Оплата импорта товаров");
             d.type(1021, "Контракт 12 от 01.02.2024");
             TakeTheFormsValues(d);
         }, {}, {{"Значение параметра \"Код ТНВЭД\"", IDNO}}),
        Typed(313, "Iscavorn", [](test::Dialog& d) {
             d.type(1033, kCurrencyAcc);
             d.type(1027, kCurrencyAcc);
             d.type(1023, kRoubleAcc);
             for (int bank : {1034, 1028, 1026})
                 d.choose(bank, kDemoBankLine);
             Contact(d, 1029, 1030);
             d.choose(1016, " USD  ( 840 )  - долл. США");
             d.retype(1017, "1000");
             d.retype(1018, "2.5");
             d.click(IDOK); // no correspondent bank
         }),
        Typed(314, "Cassivel", [](test::Dialog& d) {
             d.type(1011, kRoubleAcc);
             d.choose(1003, kDemoBankLine);
             Contact(d, 1014, 1056);
             d.retype(1018, "3.2");
             d.retype(1017, "15000");
             d.retype(1009, "0.5");
             d.type(1025, kRoubleAcc);
             d.choose(1026, kDemoBankLine);
             d.choose(1029, " 1 - Оплата импорта товаров");
             // The contract, added through the grid's menu and typed cell by cell.
             auto previous = orn::menu::SetPopupChooser([](HMENU menu, HWND, POINT, UINT) {
                 return orn::menu::CommandByText(menu, "Добавить строку");
             });
             CGXGridCore& grid = GridOf(d, 1038);
             gx::input::RightClick(grid, 0, 1);
             orn::menu::SetPopupChooser(previous);
             gx::input::Click(grid, 1, 1);
             for (const char* cell : {"Контракт", "12", "01.02.2024", "15000"}) {
                 gx::input::Keys(cell);
                 gx::input::Press(VK_RETURN);
             }
             TakeTheFormsValues(d);
         }, // The goods code asked by the check, chosen from the bank's list and named.
         {{2000, [](test::Dialog& g) { g.click(IDOK); }},
          {2001,
           [](test::Dialog& g) {
               g.type(1086, "Компьютеры");
               g.click(IDOK);
           }}}, {{"Значение \"Код ТНВЭД\"", IDYES}}),
        Typed(315, "Hastelmir", [](test::Dialog& d) {
             d.type(1023, kRoubleAcc);
             d.choose(1026, kDemoBankLine);
             Contact(d, 1029, 1030);
             d.retype(1017, "25000");
             d.retype(1018, "3.1");
             d.retype(1020, "0.5");
             d.check(1038);
             TakeTheFormsValues(d);
         }),
        Typed(331, "Fallowin", [](test::Dialog& d) {
             d.choose(1019, " 2 - Завтра");
             for (int acc : {1021, 1014, 1011})
                 d.type(acc, kCurrencyAcc);
             for (int bank : {1020, 1024, 1031})
                 d.choose(bank, kDemoBankLine);
             Contact(d, 1007, 1008);
             d.choose(1016, " USD  ( 840 )  - долл. США");
             d.choose(1001, " EUR  ( 978 )  - евро");
             d.retype(1018, "1.1");
             d.retype(1017, "1000");
             TakeTheFormsValues(d);
         }),
        Typed(333, "Jestravel", [](test::Dialog& d) {
             d.choose(1026, " 2 - Завтра");
             d.type(1011, kRoubleAcc);
             d.type(1000, kRoubleAcc);
             d.choose(1004, kDemoBankLine);
             d.choose(1025, kDemoBankLine);
             Contact(d, 1014, 1056);
             d.retype(1017, "1000");
             d.retype(1018, "2.5");
             TakeTheFormsValues(d);
         }),
        Typed(335, "Gavrindel", [](test::Dialog& d) {
             d.type(1023, kRoubleAcc);
             d.choose(1026, kDemoBankLine);
             d.type(1029, "Сидоров С. С.");
             d.click(1030);
             d.keys("291234567");
             d.retype(1017, "25000");
             d.choose(1042, (std::string(kCurrencyAcc) + " (USD)").c_str());
             TakeTheFormsValues(d);
         }),
        Typed(354, "Eskrevan", [](test::Dialog& d) {
             d.type(1011, kRoubleAcc);
             d.choose(1004, kDemoBankLine);
             Contact(d, 1014, 1056);
             d.retype(1017, "25000");
             d.retype(1018, "3.1");
             d.retype(1009, "1.5");
             TakeTheFormsValues(d);
         }),
        Typed(360, "Brovanic", [](test::Dialog& d) {
             d.type(1000, "17");
             d.retype(1002, "21");
             d.choose(1003, " USD  ( 840 )  - долл. США");
             d.type(1004, kRoubleAcc);
             d.choose(1005, kDemoBankLine);
             d.click(1039); // at the exchange's rate
             d.click(IDOK);
         }),
        // Card index and acceptance.
        Typed(42, "Verizaz", [](test::Dialog& d) {
             d.click(1013); // a recipient added in his dialog
             TakeTheFormsValues(d);
         }, {{131, Recipient}}),
        Typed(91, "Ulvestra", [](test::Dialog& d) {
             d.type(1000, kRoubleAcc);
             d.type(1001, "BY16DEMO30120000000000000001");
             d.focus(1013);
             d.press(VK_INSERT); // a document in its dialog
             TakeTheFormsValues(d);
         }, {{130,
           [](test::Dialog& e) {
               e.type(1008, "Платежное требование");
               e.type(1005, "12");
               e.retype(1006, TodayTyped().c_str());
               e.type(1007, "150");
               e.click(IDOK);
           }}}),
        AfterAnswers(Typed(94, "Tamborel2: the recall of the payment demand the demo bank sent, picked from the day's", [](test::Dialog& d) {
             d.click(1015); // "Выбрать требование"
             EXPECT_EQ(CString("ООО \"Покупатель\""), d.text(1004)) << "the payer of the bank's demand";
             TakeTheFormsValues(d);
         }, {{131, [](test::Dialog& p) {
              // The day's demands: the client's own request the bank accepted, and the
              // bank's demand (its first number is 501).
              auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(p.item(1014)));
              ASSERT_NE(nullptr, grid);
              ROWCOL banks = 0;
              for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r)
                  if (grid->GetValueRowCol(r, 2) == "501") banks = r;
              ASSERT_NE(0u, banks) << grid->GetRowCount() << " demands listed";
              gx::input::Click(*grid, banks, 2);
              p.click(IDOK);
          }}})),
        Typed(118, "Quennel", [](test::Dialog& d) {
             d.type(1003, "15");
             d.type(1004, TodayTyped().c_str());
             TakeTheFormsValues(d);
         }),
        Typed(119, "Quenmoril", [](test::Dialog& d) {
             d.type(1003, "16");
             d.type(1004, TodayTyped().c_str());
             TakeTheFormsValues(d);
         }),
        Typed(142, "Lumbrate", [](test::Dialog& d) {
             d.click(1013); // a recipient added in his dialog
             TakeTheFormsValues(d);
         }, {{131, Recipient}}),
        Typed(189, "Selvaric", [](test::Dialog& d) {
             d.type(1008, "ООО \"Поставщик\"");
             d.type(1009, "BY16DEMO30120000000000000001");
             d.focus(1013);
             gx::input::Press(VK_INSERT); // the document dialog
             d.click(IDOK);
         }, {{130,
           [](test::Dialog& e) {
               e.type(1005, TodayTyped().c_str());
               e.type(1004, "15");
               ChooseContaining(e, 1011, "USD");
               e.retype(1006, "100");
               e.retype(1007, "40");
               e.click(IDOK);
           }}}),
        {401, Route::Form, 4, {}, "Pellamar"},
        // Cards, accounts, letters, applications.
        {200, Route::Form, 4, {}, "Morvique"},
        {174, Route::Form, 4, {}, "Quorvan"},
        Typed(164, "Helvaron", [](test::Dialog& d) {
             d.type(1001, "ООО \"Демо\"");
             d.type(1002, "Минск, ул. Примерная, 10");
             d.type(1005, "SIA ACME");
             d.type(1006, "Riga, Brivibas 1");
             d.choose(1085, " 428 - ЛАТВИЯ");
             d.type(1008, "ACME Bank, Riga");
             d.type(1009, "acmelv22");
             d.click(1078);
             d.choose(1030, " USD  ( 840 )  - долл. США");
             d.retype(1031, "1234,05");
             d.click(1011);
             d.type(1013, DaysAheadTyped(365).c_str());
             d.type(1015, "Контракт № 1 от 01.02.2026");
             d.type(1016, "Поставка товара");
             for (int option : {1017, 1092, 1025, 1033, 1036, 1039})
                 d.click(option);
             Attach(d, 1076, "offer.txt", "the beneficiary's text"); // the guarantee's text
             for (int option : {1042, 1052, 1064, 1070})
                 d.click(option);
             TakeTheFormsValues(d);
         }),
        Typed(165, "Isterwick", [](test::Dialog& d) {
             d.type(1001, "ООО \"Демо\"");
             d.type(1005, "BY/123");
             d.type(1006, "190000005");
             d.type(1002, "Минск");
             d.retype(1031, "10000");
             d.type(1017, "01022017");
             d.click(1019);
             d.type(1024, "01012017");
             d.type(1025, "30112017");
             d.click(1028);
             d.press(VK_INSERT); // a leased vehicle in its dialog
             d.click(1053);
             TakeTheFormsValues(d);
         }, {{133,
           [](test::Dialog& v) {
               v.type(1086, "MAN");
               v.type(1087, "2015");
               v.type(1088, "1234 AB-7");
               v.type(1089, "WMA123");
               v.click(IDOK);
           }}}),
        Typed(166, "Lendravo", [](test::Dialog& d) {
             test::Dialog f(d.item(130)); // the form inside the dialog
             f.type(1001, "ООО \"Демо\"");
             f.type(1006, "190000005");
             f.type(1004, "Минск");
             f.type(1005, "+375 17 1234567");
             f.type(1008, "Минская таможня");
             f.type(1009, "Минск");
             f.retype(1086, "100000007");
             f.type(1011, "НБ РБ");
             f.retype(1031, "200000");
             f.click(1022);
             f.click(1025);
             f.type(1027, "29022028");
             TakeTheFormsValues(d);
         }),
        Typed(192, "Tovrian", [](test::Dialog& d) {
             d.check(1001); // to a payment order: its number, date and amount
             d.type(1005, "12");
             const std::string today = Today();
             d.type(1006, (today.substr(0, 2) + today.substr(3, 2) + today.substr(6, 4)).c_str());
             d.type(1009, "1500,00");
             d.type(1017, "УТОЧНЯЕМ НАЗНАЧЕНИЕ ПЛАТЕЖА");
             TakeTheFormsValues(d);
         }),
        {193, Route::Form, 4, {}, "Nestoral; no parameters: its text is a lone caret"},
        {196, Route::Form, 4, {}, "Irvantle"},
        Typed(197, "Oldricht", [](test::Dialog& d) {
             d.type(1023, "Д-15");
             d.type(1024, TodayTyped().c_str());
             gx::input::Click(GridOf(d, 1008), 2, 5); // the first account's passive access marked
             TakeTheFormsValues(d);
         }),
        Typed(207, "Pastrel: the client's account at the directory's other bank", [](test::Dialog& d) {
             d.click(1093); // an account added in its dialog
             TakeTheFormsValues(d);
         }, {{132, [](test::Dialog& a) {
              a.choose(1102, "820 - ОАО \"Северный банк\"");
              a.type(1105, "BY70SEVR30120000000000000933");
              ChooseContaining(a, 1106, "933");
              a.choose(1107, "1 - текущий (расчетный) счет");
              a.click(IDOK);
          }}}),
        Typed(190, "Jolvane", [](test::Dialog& d) {
             d.type(1000, "ДОПОЛНИТЕЛЬНО К ПЛАТЕЖУ 12");
             TakeTheFormsValues(d);
         }),
        Typed(191, "TextMessage.rc", [](test::Dialog& d) {
             d.keys("ДОПОЛНИТЕЛЬНО К ПЕРЕВОДУ");
             d.click(IDOK);
         }),
        Typed(201, "journal form Letter.rc", [](test::Dialog& d) {
             d.keys("Дорога документов");
             d.press(VK_TAB);
             d.keys("Письмо демо-банку");
             d.press(VK_TAB);
             d.click(IDOK);
         }),
        {25,
         Route::Store,
         4,
         {},
         "Tavisco; its form needs a cash desk (CashID) the demo set-up does not seed"},
        Typed(86, "Zendaril", [](test::Dialog& d) {
             d.type(1011, "Магазин N 1");
             d.type(1016, "0805");
             d.type(1017, "1800");
             d.type(1013, "22");
             d.type(1015, "172000000");
             d.click(1041);
             d.type(1018, "1000");
             d.type(1019, "12");
             // The takings and the limit, typed into their grids.
             gx::input::Click(GridOf(d, 1000), 1, 1);
             gx::input::Keys("2500");
             gx::input::Press(VK_RETURN);
             gx::input::Click(GridOf(d, 1029), 1, 1);
             gx::input::Keys("1500");
             gx::input::Press(VK_RETURN);
             gx::input::Click(GridOf(d, 1029), 1, 2);
             gx::input::Keys("933");
             gx::input::Press(VK_RETURN);
             TakeTheFormsValues(d);
         }),
        {110,
         Route::Store,
         4,
         {{"Acc", kRoubleAcc}},
         "Rastowe; stands for 210 (same module); New refuses it: "
         "the bank makes it and the client answers"},
        Typed(147, "Mondrak", [](test::Dialog& d) {
             gx::input::Click(GridOf(d, 1005), 1, 0); // a goal added in its dialog
             d.type(1009, "Петров Петр Петрович");
             d.type(1027, "Паспорт");
             d.type(1033, "mp");
             d.type(1012, "7654321");
             d.type(1014, "Первомайское РУВД");
             d.type(1039, "01022015");
             d.type(1010, "Ведомость");
             d.type(1007, "2");
             TakeTheFormsValues(d);
         }, {{131,
           [](test::Dialog& g) {
               g.choose(1040, " 4 - Командировочные расходы");
               g.retype(1006, "150");
               g.click(IDOK);
           }}}),
        Typed(173, "Urvellin173", [](test::Dialog& d) {
             d.click(1016); // for a month
             ChooseContaining(d, 1015, std::to_string(Date().GetYear()).c_str());
             d.retype(1024, "795"); // the bank's service centre
             d.retype(1025, "г. Минск, пр. Независимости, 1");
             auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(1008)));
             ASSERT_NE(nullptr, grid);
             d.click(1007); // with the tax payment orders
             gx::input::Click(*grid, 1, 1); // the income tax included
             gx::input::Click(*grid, 2, 1); // its order added
             TakeTheFormsValues(d);
         }, {{130,
           [](test::Dialog& e) {
               e.retype(1011, "15");
               e.retype(1000, TodayTyped().c_str());
               e.retype(1013, "120");
               e.click(IDOK);
           }}}),
        Typed(260,
              "Brellis",
              [](test::Dialog& d) {
                  for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                           {1006, "Кафе Уют"},
                           {1009, "172000001"},
                           {1007, "Минск, ул. Центральная, 1"},
                           {1008, "172000002"},
                           {1031, "12345"},
                           {1017, "Сидоров С. С."},
                           {1018, "172000003"},
                           {1019, "5"},
                           {1020, "3"},
                           {1021, "1"}})
                      Shown(d, id).type(id, text);
                  Shown(d, 1104).check(1104);
                  Shown(d, 1111).check(1111);
                  Shown(d, 1023).type(1023, "обеды");
                  for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                           {1027, "1000"}, {1028, "50"}, {1029, "40"}, {1030, "10"}})
                      Shown(d, id).retype(id, text);
                  // The founder, who is the director too, and the chief accountant.
                  CGXGridCore& faces = GridOf(d, 1100);
                  TypeRow(faces, 1, {"Иванов И. И.", "учредитель", "MP1234567", "Минск, 2"});
                  Shown(d, 1102).click(1102);
                  TypeRow(faces, 3, {"Петрова А. А.", "гл. бухгалтер", "MP7654321", "Минск, 4"});
                  Shown(d, 1062).type(1062, "КАФЕ УЮТ");
                  Shown(d, 1063).type(1063, "МИНСК");
                  Shown(d, 1064).type(1064, "172000001");
                  Shown(d, 1080).check(1080);
                  Shown(d, 1067).type(1067, "4");
                  Shown(d, 1069).type(1069, "60");
                  Shown(d, 1071).check(1071);
                  // Working hours: Monday 09:00 to 18:00.
                  TypeRow(GridOf(d, 1101), 2, {"0900", "1800"});
                  Shown(d, 1107).check(1107);
                  Shown(d, 1086).retype(1086, "100");
                  Shown(d, 1087).type(1087, "20");
                  Shown(d, 1088).retype(1088, "12000");
                  d.click(IDOK);
              },
              {},
              {{"Внимание! В случае отсутствия заключенного договора эквайринга", IDOK}}),
        Typed(262,
              "Quellin",
              [](test::Dialog& d) {
                  for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                           {1008, "172000002"},
                           {1011, "a@demo.by"},
                           {1031, "b@demo.by"},
                           {1006, "Киоск"},
                           {1009, "172000001"},
                           {1007, "Минск, ул. Центральная, 1"},
                           {1017, "Сидоров С. С."},
                           {1018, "172000003"}})
                      Shown(d, id).type(id, text);
                  Shown(d, 1103).check(1103);
                  Shown(d, 1111).check(1111);
                  Shown(d, 1023).type(1023, "кофе");
                  Shown(d, 1115).retype(1115, "1500");
                  // The founder (his position is the grid's own), the director, the accountant.
                  CGXGridCore& faces = GridOf(d, 1100);
                  TypeRow(faces, 1, {"Иванов И. И.", "", "MP1234567", "Минск, 2"});
                  Shown(d, 1102).click(1102);
                  gx::input::Click(faces, 2, 2);
                  gx::input::Keys("директор");
                  gx::input::Press(VK_RETURN);
                  gx::input::Click(faces, 3, 1);
                  gx::input::Keys("Петрова А. А.");
                  gx::input::Press(VK_RETURN);
                  Shown(d, 1096).click(1096); // the founders in their dialog
                  d.click(IDOK);
              },
              {{132,
                [](test::Dialog& f) {
                    f.type(1100, "ООО Учредитель, 100000001, 50%");
                    f.click(IDOK);
                }}}),
        Typed(64, "Bostrane", [](test::Dialog& d) {
             d.retype(1030, "5");
             d.type(1027, TodayTyped().c_str());
             Addressee(d);
             d.click(1035); // no credit sum
             TakeTheFormsValues(d);
         }),
        Typed(76, "Jasperol", [](test::Dialog& d) {
             Addressee(d);
             d.type(1029, TodayTyped().c_str());
             TakeTheFormsValues(d);
         }),
        Typed(176, "Jasperol176 (the source of Jasperol)", [](test::Dialog& d) {
             Addressee(d);
             d.type(1029, TodayTyped().c_str());
             TakeTheFormsValues(d);
         }),
        Typed(74, "Kalvenit (the source of Jasperol)", [](test::Dialog& d) {
             Addressee(d);
             d.type(1029, TodayTyped().c_str());
             TakeTheFormsValues(d);
         }),
        Typed(704, "Elvantis", [](test::Dialog& d) {
             Employee(d);
             TakeTheFormsValues(d);
         }),
        Typed(703, "Glimmora (the source of Elvantis)", [](test::Dialog& d) {
             Employee(d);
             TakeTheFormsValues(d);
         }),
        Typed(705, "Ivorel (the source of Elvantis)", [](test::Dialog& d) {
             Employee(d);
             TakeTheFormsValues(d);
         }),
        Typed(708, "Hestrin (the source of Elvantis)", [](test::Dialog& d) {
             Employee(d);
             TakeTheFormsValues(d);
         }),
        {706, Route::Form, 4, {}, "Nebrill (the source of Elvantis)"},
        Typed(126, "Varnock", [](test::Dialog& d) {
             d.retype(1071, "1500");
             TrustFundBank(d);
             TakeTheFormsValues(d);
         }),
        Typed(125, "Corvanel", [](test::Dialog& d) {
             d.retype(1044, "2,5");
             TrustFundBank(d);
             TakeTheFormsValues(d);
         }),
        Typed(77, "Albrice", [](test::Dialog& d) {
             Addressee(d);
             d.retype(1025, "100");
             TakeTheFormsValues(d);
         }),
        Typed(78, "Wendrill", [](test::Dialog& d) {
             Addressee(d);
             d.type(1029, TodayTyped().c_str());
             d.choose(1033, " 1 - Январь");
             d.click(1028);
             d.click(1027);
             d.retype(1025, "100");
             TakeTheFormsValues(d);
         }),
        Typed(75, "Zentrope", [](test::Dialog& d) {
             Addressee(d);
             d.retype(1025, "100");
             TakeTheFormsValues(d);
         }),
        Typed(102, "Mistrane", [](test::Dialog& d) {
             d.type(1030, kRoubleAcc);
             d.type(1032, "DEMOBY2X");
             TakeTheFormsValues(d);
         }),
        Typed(701, "Lorvadel", [](test::Dialog& d) {
             d.type(1016, "ООО \"Демо\"");
             d.type(1030, "Петров Петр Петрович");
             d.type(1031, "Устава");
             d.click(1035); // the terms agreed
             TakeTheFormsValues(d);
         }),
        Typed(124, "Delmora", [](test::Dialog& d) {
             Addressee(d, 1010, 1011);
             d.type(1003, "12");
             d.type(1004, TodayTyped().c_str());
             d.retype(1013, "1000");
             d.click(1006);
             d.type(1007, TodayTyped().c_str());
             d.retype(1008, "500");
             TakeTheFormsValues(d);
         }),
        Typed(167, "Jandrevel", [](test::Dialog& d) {
             d.type(1001, "ООО \"Демо\"");
             d.type(1002, "г. Минск");
             d.type(1005, "ЗАО \"Получатель\"");
             d.type(1006, "г. Москва");
             d.choose(1085, " 643 - РОССИЯ");
             d.type(1008, "ПАО \"Банк\"");
             d.type(1009, "bankrumm");
             d.type(1010, "G-15");
             d.type(1016, "15032024");
             d.choose(1030, " USD  ( 840 )  - долл. США");
             d.retype(1031, "1000");
             d.focus(1019);
             d.keys("Договор № 7");
             d.click(1020);
             d.type(1022, "01062024");
             d.type(1023, DaysAheadTyped(365).c_str());
             for (int option : {1069, 1040, 1052, 1061})
                 d.click(option);
             TakeTheFormsValues(d);
         }),
        Typed(168, "Marrowind", [](test::Dialog& d) {
             d.type(1001, "ООО \"Демо\"");
             d.type(1005, "BY/123/45");
             d.type(1006, "190000005");
             d.type(1002, "г. Минск");
             d.type(1013, "M-1");
             d.type(1016, "12012009");
             d.retype(1031, "50000");
             d.focus(1019);
             d.keys("Письмо");
             d.click(1012);
             d.type(1015, "12012009");
             d.retype(1017, "29112010");
             d.type(1035, "13012011");
             d.click(1025);
             d.click(1044);
             TakeTheFormsValues(d);
         }),
        Typed(169, "Korvelline", [](test::Dialog& d) {
             d.type(1001, "ООО \"Демо\"");
             d.type(1006, "190000020");
             d.type(1004, "г. Минск");
             d.type(1005, "+375171234567");
             d.type(1008, "ГТК");
             d.type(1009, "г. Минск, ул. Таможенная, 2");
             d.retype(1086, "100000007");
             d.type(1011, "Национальный банк");
             d.type(1013, "T-3");
             d.type(1016, "12012012");
             d.retype(1031, "1500000");
             d.click(1002);
             d.click(1022);
             d.click(1019);
             d.type(1042, "12012012");
             d.type(1043, "29022016");
             d.type(1045, "12012017");
             d.click(1050);
             d.click(1034);
             TakeTheFormsValues(d);
         }),
        Typed(65, "Ranvold", [](test::Dialog& d) {
             Addressee(d);
             d.retype(1025, "1500");
             d.retype(1027, TodayTyped().c_str());
             // A month added with the row's button, chosen from its list, its year typed.
             gx::input::Click(GridOf(d, 1030), 1, 0);
             d.keys("Мар");
             d.press(VK_RETURN);
             d.keys(Today().substr(6, 4).c_str());
             d.press(VK_RETURN);
             TakeTheFormsValues(d);
         }),
        Typed(79, "Sobrine", [](test::Dialog& d) {
             Addressee(d);
             d.click(1029); // a document added: its requisites in their dialog
             TakeTheFormsValues(d);
         }, {{134,
           [](test::Dialog& r) {
               r.type(1022, "Платежное требование");
               r.type(1023, "12");
               r.retype(1014, TodayTyped().c_str());
               r.retype(1025, "1500");
               r.retype(1033, "1500");
               r.click(IDOK);
           }}}),
        Typed(88, "Umbrest", [](test::Dialog& d) {
             d.retype(1032, "100");
             Addressee(d);
             d.type(1036, kRoubleAcc);
             d.type(1037, "12/3");
             d.type(1038, TodayTyped().c_str());
             TakeTheFormsValues(d);
         }),
        Typed(51, "Yarrowel", [](test::Dialog& d) {
             d.type(1005, "Сидоров С.С.");
             d.type(1000, "+375 29 1234567");
             d.type(1008, TodayTyped().c_str());
             d.type(1009, "Платежное поручение");
             d.type(1048, TodayTyped().c_str());
             d.retype(1049, "250");
             d.type(1053, "BY/2026/1");
             d.type(1056, "MUSTER GMBH");
             d.type(1010, "BERLIN");
             d.type(1063, "DEUTSCHE BANK AG");
             TakeTheFormsValues(d);
         }),
        AfterAnswers(Typed(111, "Gorvantle: over the pledge contracts of the answered 113 of this month", [](test::Dialog& d) {
             d.retype(1037, "20000"); // above the contracts' 13200 at the bank's rates
             d.click(IDOK);
         }, {}, {{"Сейчас Вам необходимо предоставить одну (общую) справку", IDOK}})),
        {113, Route::Form, 12, {}, "Pledges113.rc; answered with the bank's pledge contracts and rates"},
        Typed(505, "Cordavi: on the line of the register the bank sent", TypeQuestionnaire,
              {{kRegisterLinePicker, PickFirstLine}}),
        Typed(508, "Faldoric: on the register's line with the bank's campaign", TypeOverdraft,
              {{kRegisterLinePicker, PickFirstLine}}),
        Typed(502, "Tressal: on the line of the register the bank sent", TypeTressal,
              {{kRegisterLinePicker, PickFirstLine}}),
        Typed(506, "Ebrinthal: on the register's line of an entrepreneur guarantor", TypeGuarantor,
              {{kRegisterLinePicker, PickFirstLine}}),
        Typed(702, "Telvane", [](test::Dialog& d) {
             Employee(d);
             TakeTheFormsValues(d);
         }),
        {500,
         Route::Store,
         4,
         {{"Acc", kRoubleAcc}},
         "Lastova; New refuses it (the bank makes it); the answer to a sent "
         "register sets its state, its lines are not kept",
         false,
         false},
        // Corporate cards.
        Typed(254, "Perlain", [](test::Dialog& d) {
             ChooseContaining(d, 1002, "BYN");
             d.click(1015);
             d.click(1021); // the contract from the organisation's cards
             d.type(1006, "Иванов");
             d.type(1007, "Иван");
             d.type(1008, "Иванович");
             d.type(1010, "IVAN IVANOV");
             d.type(1009, "15031985");
             d.type(1013, "MP1234567");
             d.type(1018, "10052015");
             d.type(1019, "Московским РУВД г. Минска");
             d.type(1012, "3150385A001PB1");
             d.type(1022, "291234567");
             d.type(1014, "Петрова");
             d.type(1025, "12/3");
             d.type(1026, "01022020");
             d.click(IDOK);
         }, {{3712, ChooseRecordWith("900")}}),
        Typed(243, "Kestrum", [](test::Dialog& d) {
             ChooseContaining(d, 1002, "BYN");
             CardLimits(d);
             d.click(IDOK);
         }),
        Typed(244, "Halvode", [](test::Dialog& d) {
             ChooseContaining(d, 1002, "BYN");
             d.click(1021); // the card from the organisation's cards
             d.type(1015, TodayTyped().c_str());
             d.type(1016, DaysAheadTyped(30).c_str());
             CardLimits(d);
             d.click(IDOK);
         }, {{3712, ChooseRoubleCard}}),
        Typed(245, "Firmoth: the contract's card chosen, one transfer between its holders", [](test::Dialog& d) {
             ChooseContaining(d, 1002, "BYN");
             d.click(1028); // the contract from the organisation's cards
             theUi->onDialog(132, [](test::Dialog& r) {
                 theUi->onDialog(3712, ChooseRoubleCard);
                 r.click(1019);
                 theUi->onDialog(3712, ChooseRecordWith("Сидорова"));
                 r.click(1023);
                 r.retype(1092, "125,50");
                 r.click(IDOK);
                 EXPECT_TRUE(r.ended()) << "the transfer's row stays open";
                 if (!r.ended()) r.click(IDCANCEL);
             });
             d.click(1093);
             theUi->onDialog(132, nullptr);
             theUi->onDialog(3712, ChooseRoubleCard);
             TakeTheFormsValues(d);
         }, {{3712, ChooseRoubleCard}}),
        Typed(246, "Gastrel", [](test::Dialog& d) {
             ChooseContaining(d, 1002, "BYN");
             d.click(1019); // the card from the organisation's cards
             d.type(1003, "900"); // its contract's number
             d.type(1005, "00001");
             d.retype(1092, "10,50");
             d.type(1006, TodayTyped().c_str());
             d.type(1007, "Минск");
             d.type(1008, "Двойное списание");
             d.type(1049, TodayTyped().c_str());
             d.click(1093); // a document of the dispute in its dialog
             TakeTheFormsValues(d);
         }, {{3712, ChooseRoubleCard},
          {131,
           [](test::Dialog& r) {
               r.type(1000, "Чек 1");
               r.click(IDOK);
           }}}),
        Typed(248, "Jorvale", [](test::Dialog& d) {
             ChooseContaining(d, 1002, "BYN");
             d.click(1006); // blocked
             d.click(1008); // for the loss of the card
             d.click(1019); // the card from the organisation's cards
             d.type(1003, "900"); // its contract's number
             d.type(1005, "00001");
             d.click(IDOK);
         }, {{3712, ChooseRoubleCard}}),
        {249, Route::Form, 4, {}, "CardLimits.rc"},
        Typed(255, "Calvenor", [](test::Dialog& d) {
             ChooseContaining(d, 1002, "BYN");
             d.click(1021); // the card from the organisation's cards
             d.click(1050);
             d.click(1052);
             d.click(1053);
             d.click(1030);
             d.type(1024, "РБ");
             d.type(1016, "IVAN IVANOV");
             d.type(1017, "MP1234567");
             d.type(1018, "10052015");
             d.type(1019, "РУВД");
             d.type(1032, "15031985");
             d.type(1022, "291234567");
             d.type(1025, "7");
             d.type(1026, "01022020");
             d.click(IDOK);
         }, {{3712, ChooseRoubleCard}}),
        Typed(253, "Istrane", FillCorporateCardIssue),
        Typed(241, "Istrane, the older form", FillCorporateCardIssue),
        // The upgrades: the version request, and the report the form prepares.
        {21,
         Route::Store,
         4,
         {},
         "made by the program: the start-up check asks for the version the bank announced"},
        Typed(24, "journal form UpgradeReport.rc", [](test::Dialog& d) {
             // The form fills the installed version, the mark and the database kind itself, and the
             // date from the passport's, which the demo leaves empty: the user types it.
             std::vector<std::string> edits;
             bool marked = false;
             for (HWND w = ::GetWindow(d.hwnd(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
                 char kind[64] = {}, text[256] = {};
                 ::GetClassName(w, kind, sizeof kind);
                 ::GetWindowText(w, text, sizeof text);
                 if (std::strcmp(kind, "Edit") == 0) edits.push_back(text);
                 if (std::strcmp(kind, "Button") == 0 && std::strcmp(text, "Обновление установлено") == 0)
                     marked = ::SendMessage(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
             }
             ASSERT_EQ(4u, edits.size());
             EXPECT_GT(std::atol(edits[0].c_str()), 0) << edits[0];
             EXPECT_EQ("sybase", edits[3]); // the bank's word for a connection that is not ADO
             EXPECT_TRUE(marked);
             d.press(VK_TAB); // past the version
             if (edits[1].empty()) d.keys(TodayTyped().c_str());
             d.press(VK_TAB);
             d.keys("OrnUP100204");
             TakeTheFormsValues(d);
         }),
        // Travel by mail of their own kind.
        {28, Route::Skip, 0, {}, "a new key goes as the crypto service's own mail, not a document"},
        {128, Route::Skip, 0, {}, "a certificate request goes as CERT_REQ mail, not a document"},
        // Only the bank makes them: they come to the client through their exchange class.
        {136, Route::Skip, 0, {}, "Quarmody; the bank's message, received"},
        {170, Route::Skip, 0, {}, "Norvestal; the bank's message, received"},
        {177, Route::Skip, 0, {}, "Ombrevel; the bank's message, received"},
        {178, Route::Skip, 0, {}, "Pelliquin; the bank's message, received"},
        // Shared forms, represented above.
        {63, Route::Skip, 0, {}, "form of 48 (Cindravel)"},
        {148, Route::Skip, 0, {}, "form of 48 (Cindravel)"},
        {149, Route::Skip, 0, {}, "form of 49 (Dunstaval)"},
        {210, Route::Skip, 0, {}, "form of 110 (Rastowe)"},
    };
    return cases;
}

// The types whose plug-in module is not delivered: the journal cannot make
// them, and a stored one is refused when the mail session starts.
const std::set<long>& Undelivered() {
    static const std::set<long> types = {};
    return types;
}

// The loaders ended, then what they left waiting.
void Pump() {
    hosttest::PumpLoaders();
    hosttest::DispatchWaiting();
}

// A value for a parameter of the type's description ("D", "N(15,2)", "C(40)", ...).
std::string ValueFor(const std::string& name, const std::string& kind, bool currency) {
    if (name == "Acc" || name == "AccPlat" || name == "AccDoc") return currency ? kCurrencyAcc : kRoubleAcc;
    if (name == "KorAcc" || name == "AccRec") return kPayeeAcc;
    if (name == "004" || name == "005" || name == "A04" || name == "Amount") return "100.00";
    if (name == "026" || name == "CurrCode") return currency ? "840" : "933";
    if (name == "ISO") return currency ? "USD" : "BYN";
    if (name.compare(0, 3, "MFO") == 0 || name == "BIC") return "DEMOBY2X";
    if (name.compare(0, 3, "UNN") == 0) return "190000020";
    if (name == "E") return "SHA";
    if (name == "NameFile" || name == "FileName" || name == "FileSize") return "";
    if (kind.empty()) return "1";
    switch (kind[0]) {
    case 'D':
        return Today();
    case 'N':
        return kind.find(',') != std::string::npos ? "100.00" : "1";
    case 'L':
        return "0";
    default:
        return "DEMO";
    }
}

struct Environment {
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            it->second ? setenv(it->first, it->second->c_str(), 1) : unsetenv(it->first);
        orn::path::SetProgramFolder(CString());
    }
};

struct Road : ::testing::Test {
    test::TempDir root{"orn-road"};
    const std::string program = ORN_DEMOBANK_PROGRAM;
    std::string client, bankFolder;
    std::unique_ptr<test::OfficeServerDatabase> server;
    pid_t bank = 0;
    Environment env;

    void TearDown() override {
        if (HasFailure())
            for (const char* log : {"demo/bank/demobank.log", "demo/client/mail.log"})
                std::printf("%s:\n%s\n", log, Cp1251ToUtf8(root.read(log).c_str()).c_str());
    }

    ~Road() override {
        if (bank) {
            kill(bank, SIGTERM);
            test::WaitProgram(bank, 60000);
        }
    }

    void SetUp() override {
        client = root.native("demo/client");
        bankFolder = root.native("demo/bank");
        std::vector<std::string> args{program, "--setup", root.native("demo")};
        // On the tests' database server the installation's database is an
        // office's of its own there, as scripts/make-database makes it: the
        // set-up writes as the maker, then each user logs on as himself.
        if (test::OnDatabaseServer()) {
            server = std::make_unique<test::OfficeServerDatabase>();
            root.write("pg_service.conf", server->serviceEntry("road", true));
            args.insert(args.end(), {"--service", "road", "--service-file", root.native("pg_service.conf")});
        }
        const pid_t setup = test::StartProgram(args, root.native("setup.out"));
        ASSERT_NE(0, setup);
        ASSERT_EQ(0, test::WaitProgram(setup, 120000)) << root.read("setup.out");
        if (server) {
            root.write("demo/client/pg_service.conf", server->serviceEntry("road", false));
            // The unattended mail sessions log on as the administrator.
            env.Set("ORN_TEST_LOGIN", server->login());
            env.Set("ORN_TEST_PASSWORD", server->password());
        }
        bank = test::StartProgram({program, bankFolder}, root.native("bank.out"));
        ASSERT_NE(0, bank);
        ASSERT_TRUE(test::WaitForText(root.native("bank.out"), "\nlog: ", 60000)) << root.read("bank.out");
        env.Set("ORN_PROGRAM_DIR", client);
        env.Set("ORN_PROFILE", client + "/profile.ini");
        orn::path::SetProgramFolder(orn::path::FromNative(client));
    }

    // The logon: the administrator of the installation's first start, or
    // where the server checks the logins, his login and password there.
    void LogOn(test::ScriptedUi& ui) {
        if (!server) {
            test::ScriptFirstLogon(ui);
            return;
        }
        ui.onDialog(IDD_LOGON, [this](test::Dialog& d) {
            d.type(IDC_LOGON_USER, server->login().c_str());
            d.type(IDC_LOGON_PASSWORD, server->password().c_str());
            d.click(IDOK);
        });
    }

    // The program's start-up as its user meets it: the logon, the main window
    // and the journal of every query opened from the task menu (null when
    // any of them fails).
    CQueryChildFrame* OpenJournal(test::ScriptedUi& ui, CWinApp& app, Session& session) {
        theUi = &ui;
        if (!session.Open()) return nullptr;
        LogOn(ui);
        if (!session.LogOn() || !session.Start()) return nullptr;
        MainFrame* frame = MainFrame::Open(nullptr);
        if (!frame) return nullptr;
        app.m_pMainWnd = frame;
        return hosttest::OpenJournalFromMenu(*frame, ui, Pump);
    }

    // One unattended mail session of the installation, as the agent runs it.
    void MailSession(const char* name) {
        const pid_t pid =
            test::StartProgram({std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession"}, root.native(name));
        ASSERT_NE(0, pid);
        ASSERT_EQ(0, test::WaitProgram(pid, 300000)) << root.read(name);
    }
};

std::vector<std::string> Answers(long id) {
    MarvoSql& c = *MainConnection;
    c.SetLangCmd("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = ? ORDER BY NumLine");
    c.SetParam("1", &id);
    std::vector<std::string> out;
    char line[300] = {};
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Bind(line, sizeof line - 1);
                while (c.Fetch())
                    out.push_back(line);
            }
    return out;
}

// The query as stored (a record of type 0 when there is none).
sQuery Load(long id) {
    sQuery q;
    q.ID = id;
    q.Load(MainConnection);
    return q;
}

// The number the query's one row holds (0 when it gives none).
long Number(const char* query) {
    MarvoSql& c = *MainConnection;
    c.SetLangCmd(query);
    long n = 0;
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Bind(&n);
                while (c.Fetch()) {
                }
            }
    return n;
}

long LastId() {
    return Number("SELECT COALESCE(MAX(ID), 0) FROM OrnQuery");
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The type's input parameters as its description gives them: (name, kind) in order.
std::vector<std::pair<std::string, std::string>> Parameters(long type) {
    MarvoSql& c = *MainConnection;
    c.SetLangCmd("SELECT IdParam, Type FROM OrnQueryTypesParam WHERE QueryType = ? AND Direction = 0 "
                 "ORDER BY OrderID");
    c.SetParam("1", &type);
    std::vector<std::pair<std::string, std::string>> out;
    char name[64] = {}, kind[64] = {};
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Bind(name, sizeof name - 1);
                c.Bind(kind, sizeof kind - 1);
                while (c.Fetch())
                    out.emplace_back(name, kind);
            }
    return out;
}

std::vector<long> AllTypes() {
    MarvoSql& c = *MainConnection;
    c.SetLangCmd("SELECT QueryType FROM OrnQueryTypes ORDER BY QueryType");
    std::vector<long> out;
    long type = 0;
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Bind(&type);
                while (c.Fetch())
                    out.push_back(type);
            }
    return out;
}

long AccountKind(long type) {
    MarvoSql& c = *MainConnection;
    c.SetLangCmd("SELECT AccountKind FROM OrnQueryTypes WHERE QueryType = ?");
    c.SetParam("1", &type);
    long kind = 0;
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Bind(&kind);
                while (c.Fetch()) {
                }
            }
    return kind;
}

// Stores a document of the type as the plug-ins store theirs: prepared (16),
// on the account of its kind, with a value for each parameter of its
// description and the case's own values over them.
long Store(const Case& c) {
    const bool currency = AccountKind(c.type) == 2 || c.type == 18 || c.type == 600;
    sQuery q;
    q.QueryType = c.type;
    q.Officer = 1;
    q.Err.Status = 16;
    q.Account = currency ? Account(3012, 87654321, 1) : Account(3012, 12345678, 9);
    q.IBAN.Set(currency ? kCurrencyAcc : kRoubleAcc);
    q.Curr = currency ? 840 : 933;
    std::map<std::string, std::string> values;
    std::vector<std::string> order;
    for (const auto& [name, kind] : Parameters(c.type)) {
        if (values.count(name) ||
            (c.onlyValues && name != "DatePlt" && name != "Date" && name != "Acc" && name != "KorAcc"))
            continue;
        order.push_back(name);
        values[name] = ValueFor(name, kind, currency);
    }
    for (const auto& [name, value] : c.values) {
        if (!values.count(name)) order.push_back(name);
        values[name] = value;
    }
    for (const std::string& name : order)
        q.InputParams.emplace_back(0, 0, name.c_str(), CString(values[name].c_str()));
    return q.Insert(MainConnection, 1) == 1 ? q.ID : 0;
}

TEST_F(Road, EveryDocumentTravelsToTheDemoBankAndBack) {
    test::ScriptedUi ui;
    theUi = &ui;
    theUsersFolder = root.native("documents");
    std::filesystem::create_directories(theUsersFolder);
    CWinApp app("Клиент-банк");
    Session session;
    ASSERT_TRUE(session.Open());
    LogOn(ui);
    ASSERT_TRUE(session.LogOn());
    ASSERT_TRUE(session.Start());
    // On the server the road runs under the administrator's own login.
    if (server) {
        EXPECT_TRUE(MainConnection->LoggedOnToServer());
    }

    // Every type of the installation is in the table or among the undelivered.
    std::map<long, const Case*> byType;
    for (const Case& c : Cases())
        byType[c.type] = &c;
    for (long type : AllTypes())
        EXPECT_TRUE(byType.count(type) || Undelivered().count(type))
            << "type " << type << " is not in the table";

    // Every delivered type has its module: a copy of the guarantor's type
    // names one that is absent, for a query that cannot travel (below).
    {
        MarvoSql& c = *MainConnection;
        c.SetLangCmd(
            "INSERT INTO OrnQueryTypes(QueryType, Name, PrintForm, MailCode, ShortText3, Option1, Option2, "
            "Module, AccountKind) SELECT 9506, Name, PrintForm, MailCode, ShortText3, Option1, Option2, "
            "'Absent.dll', AccountKind FROM OrnQueryTypes WHERE QueryType = 506");
        ASSERT_EQ(1, c.ExecProc());
    }

    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    app.m_pMainWnd = frame;
    CQueryChildFrame* journal = hosttest::OpenJournalFromMenu(*frame, ui, Pump);
    ASSERT_NE(nullptr, journal);
    CQueryView* view = journal->m_pDocument->m_pView;

    // The register of documents the bank sends unasked comes with the first
    // mail session: the line the questionnaire (505) is typed on.
    MailSession("register.out");
    ASSERT_EQ(1, Number("SELECT COUNT(*) FROM OrnCR_ReestrDoc d JOIN OrnCR_Reestr r ON r.ID = d.ReestrID "
                        "WHERE r.Status = 30 AND d.DocType = 505 AND d.QueryID = 0"))
        << root.read("register.out");

    // New in the journal: the type chosen (the account of its kind the
    // chooser offers), its form filled by the case; the query stored, or 0.
    auto newWithForm = [&](const Case& c) -> long {
        ChooseType(ui, c.type);
        int forms = 0;
        ui.onAnyDialog([&](test::Dialog& d) {
            const auto opened = std::find_if(c.dialogs.begin(), c.dialogs.end(),
                                             [&d](const auto& h) { return h.first == d.templateId(); });
            if (opened != c.dialogs.end()) {
                opened->second(d);
                EXPECT_TRUE(d.ended()) << "dialog " << d.templateId() << " of " << c.type << " stays open";
            } else if (forms == 0) {
                ++forms;
                c.fill(d);
                EXPECT_TRUE(d.ended()) << "the form of " << c.type << " stays open";
            } else {
                ADD_FAILURE() << "type " << c.type << ": unexpected dialog " << d.templateId() << " "
                              << Cp1251ToUtf8(d.caption().GetString());
            }
            if (!d.ended()) d.close();
        });
        auto asked = [&c](const test::MessageRecord& m) {
            for (const auto& [start, answer] : c.boxes)
                if (std::string(m.text.GetString()).rfind(start, 0) == 0) return answer;
            return 0;
        };
        ui.onMessage([&](const test::MessageRecord& m) {
            const int answer = asked(m);
            return answer ? answer : m.buttons() == MB_OK ? IDOK : m.buttons() == MB_YESNO ? IDNO : IDCANCEL;
        });
        const long before = LastId();
        journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        Pump();
        ui.onAnyDialog(nullptr);
        ui.onMessage(nullptr);
        EXPECT_EQ(1, forms) << "type " << c.type;
        const long made = LastId();
        // Stored: the keys are the journal's again (F4 shows the new row at once).
        if (made != before) {
            EXPECT_EQ(view->m_hWnd, ::GetFocus()) << "type " << c.type << ": the focus left the journal";
        }
        for (const auto& m : ui.messages())
            if (!asked(m)) ADD_FAILURE() << "type " << c.type << ": " << Cp1251ToUtf8(m.text.GetString());
        ui.clearMessages();
        return made != before ? made : 0;
    };

    std::map<long, long> made; // type -> query
    const std::string today = Today();
    for (const Case& c : Cases()) {
        // The statement goes after the orders, and what stands on answers after them.
        if (c.route == Route::Skip || c.type == 3 || c.afterAnswers) continue;
        SCOPED_TRACE(c.type);
        const long id = c.route == Route::Form ? newWithForm(c) : Store(c);
        if (id == 0) {
            ADD_FAILURE() << "type " << c.type << " (" << c.note << ") was not stored";
            continue;
        }
        made[c.type] = id;
    }
    // A payment request travels inside its register: the register lists it,
    // it names the register; the rouble one (30 of 29) and the currency one
    // (230 of 229).
    for (const auto& [reg, member] : {std::pair<long, long>{30, 29}, {230, 229}}) {
        if (!made.count(reg) || !made.count(member)) continue;
        CString list, owner;
        Load(made[reg]).GetParam("ListReq", list);
        Load(made[member]).GetParam("IDReestr", owner);
        EXPECT_EQ(0, list.Find(("~" + std::to_string(made[member]) + "~").c_str())) << list.GetString();
        EXPECT_EQ(CString(std::to_string(made[reg]).c_str()), owner) << "type " << member;
    }
    // The questionnaire answers the register's line: the line names it.
    if (made.count(505)) {
        EXPECT_EQ(made[505], Number("SELECT QueryID FROM OrnCR_ReestrDoc WHERE DocType = 505"));
    }
    // One order above the bank's limit, refused with its reason.
    Case over = *byType[9];
    over.fill = TypeOrder("13", "15000,00");
    const long refused = newWithForm(over);
    ASSERT_NE(0, refused);
    // The legal entity's guarantor questionnaire on the register's line that asks for one.
    Case company = *byType[506];
    company.fill = TypeCompanyGuarantor;
    company.dialogs = {{kRegisterLinePicker, PickLineWith("юридического лица")}};
    const long guarantor = newWithForm(company);
    ASSERT_NE(0, guarantor);
    CString line;
    Load(guarantor).GetParam("NumDoc", line);
    EXPECT_EQ(CString("5"), line);
    // One of a type whose plug-in is not delivered: it cannot travel, as
    // "+" and the session tell by its number, type and missing module.
    const long stranded = Store({9506, Route::Store, 0, {}});
    ASSERT_NE(0, stranded);
    const std::string strandedHead = "Запрос № " + std::to_string(stranded) + " (9506 - ";
    const std::string strandedReason =
        ") не может быть отправлен в банк: нет модуля Absent.dll этого типа запросов.";

    // "+" on every row lets it go: the signature is made, the state is 17.
    // The one that cannot travel is refused there, with its reason, and stays prepared.
    view->Refresh();
    Pump();
    // (A form may store its query ready to send, as the statement requests' does.)
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (ROWCOL row = 1; row <= view->GetRowCount(); ++row) {
        sQuery q;
        if (!journal->m_pDocument->GetQuery(view->RowToIndex(row), &q) || q.Err.Status != 16) continue;
        view->SetCurrentCell(row, 1);
        journal->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
        Pump();
    }
    ASSERT_FALSE(ui.messages().empty());
    const std::string refusal = ui.messages()[0].text.GetString();
    EXPECT_EQ(0u, refusal.find(strandedHead)) << Cp1251ToUtf8(refusal.c_str());
    EXPECT_NE(std::string::npos, refusal.find(strandedReason)) << Cp1251ToUtf8(refusal.c_str());
    for (size_t i = 1; i < ui.messages().size(); ++i)
        ADD_FAILURE() << Cp1251ToUtf8(ui.messages()[i].text.GetString());
    ui.clearMessages();
    // Ready to send, none asks for a signature in "Подписи": each was signed
    // at "+", or its module let it go without one (the statement requests).
    for (const auto& [type, id] : made) {
        const sQuery q = Load(id);
        EXPECT_EQ(17, q.Err.Status) << "type " << type;
        EXPECT_LE(0, q.SignState) << "type " << type;
    }
    EXPECT_EQ(16, Load(stranded).Err.Status);
    // Signed where its module was at hand, it is refused when the session starts.
    {
        MarvoSql& c = *MainConnection;
        c.SetLangCmd("UPDATE OrnQuery SET Status = 17 WHERE ID = ?");
        long id = stranded;
        c.SetParam("1", &id);
        ASSERT_EQ(1, c.ExecProc());
    }

    MailSession("send.out");    // sends
    MailSession("receive.out"); // collects the answers

    // Each made query in the state the bank's answer leaves, with its answer lines.
    auto expectAnswered = [&byType](const std::map<long, long>& queries) {
        for (const auto& [type, id] : queries) {
            const Case& c = *byType[type];
            const sQuery q = Load(id);
            const auto lines = Answers(id);
            EXPECT_EQ(c.state, q.Err.Status)
                << "type " << type << " (" << c.note << "): " << Cp1251ToUtf8(q.Err.ErrorText.GetString())
                << " " << Cp1251ToUtf8(::testing::PrintToString(lines).c_str());
            if (c.answerLines) {
                EXPECT_TRUE(Has(lines, "Result=Принято"))
                    << "type " << type << ": " << Cp1251ToUtf8(::testing::PrintToString(lines).c_str());
            }
        }
    };
    expectAnswered(made);
    expectAnswered({{506, guarantor}});
    // The card transfer went with its row and came back accepted with it whole:
    // both holders in Cyrillic, the amount and its words.
    if (made.count(245)) {
        CString table;
        Load(made[245]).GetParam("_Table", table);
        for (const char* part : {"Иванов Иван Иванович", "Сидорова Мария Петровна",
                                 "01KVOMDEMO000000003000093300001", "125.50", "Сто двадцать пять"})
            EXPECT_NE(-1, table.Find(part))
                << Cp1251ToUtf8(part) << " in " << Cp1251ToUtf8(table.GetString());
    }
    EXPECT_EQ(20, Load(refused).Err.Status);
    EXPECT_TRUE(Has(Answers(refused), "Reason=Сумма платежа 15000.00 превышает предел банка 10000.00"));
    // The journal's "Ответ" column: the bank's result and its reason.
    EXPECT_EQ(CString("Отказано: Сумма платежа 15000.00 превышает предел банка 10000.00"),
              CString(Load(refused).AnswerText));
    EXPECT_EQ(CString("Принято"), CString(Load(made.begin()->second).AnswerText).Left(7));
    // The bank's signer by his name as it reads, not as the certificate's subject text quotes it.
    EXPECT_TRUE(Has(Answers(refused), "FIOSign=ОАО \"Демобанк\": обработка документов"))
        << Cp1251ToUtf8(::testing::PrintToString(Answers(refused)).c_str());
    EXPECT_EQ(14, Load(stranded).Err.Status);
    const std::string mailLog = root.read("demo/client/mail.log");
    const size_t strandedLine = mailLog.find(strandedHead);
    ASSERT_NE(std::string::npos, strandedLine);
    const std::string strandedText =
        mailLog.substr(strandedLine, mailLog.find('\n', strandedLine) - strandedLine);
    EXPECT_NE(std::string::npos, strandedText.find(strandedReason)) << Cp1251ToUtf8(strandedText);

    // A statement of today for the rouble account, typed into the journal's
    // form; and the types that stand on what the answers and the bank's mail
    // brought. Each let go with "+".
    std::map<long, long> later;
    for (const Case& c : Cases()) {
        if (c.type != 3 && !c.afterAnswers) continue;
        SCOPED_TRACE(c.type);
        const long id = newWithForm(c);
        if (id == 0)
            ADD_FAILURE() << "type " << c.type << " (" << c.note << ") was not stored";
        else
            later[c.type] = id;
    }
    ASSERT_TRUE(later.count(3));
    const long statement = later[3];
    view->Refresh();
    Pump();
    for (ROWCOL row = 1; row <= view->GetRowCount(); ++row) {
        sQuery q;
        if (journal->m_pDocument->GetQuery(view->RowToIndex(row), &q) &&
            std::any_of(later.begin(), later.end(), [&q](const auto& l) { return l.second == q.ID; })) {
            view->SetCurrentCell(row, 1);
            journal->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
            Pump();
        }
    }
    for (const auto& [type, id] : later)
        EXPECT_EQ(17, Load(id).Err.Status) << "type " << type;
    MailSession("statement-send.out");
    MailSession("statement-receive.out");
    expectAnswered(later);
    const auto lines = Answers(statement);
    // The accepted order of today is a debit of the statement; the refused one is not.
    const std::string order = "DocID=" + std::to_string(made[9]);
    EXPECT_TRUE(Has(lines, order)) << Cp1251ToUtf8(::testing::PrintToString(lines).c_str());
    EXPECT_FALSE(Has(lines, "DocID=" + std::to_string(refused)));
    EXPECT_TRUE(Has(lines, "Db=1500.00"));
    EXPECT_TRUE(Has(lines, "KorName=ООО ПОЛУЧАТЕЛЬ"));

    // F4 on the answered request shows the statement: its balances and the
    // accepted order among its documents.
    view->Refresh();
    Pump();
    for (ROWCOL row = 1; row <= view->GetRowCount(); ++row) {
        sQuery q;
        if (journal->m_pDocument->GetQuery(view->RowToIndex(row), &q) && q.ID == statement)
            view->SetCurrentCell(row, 1);
    }
    std::string printed;
    ui.onDialog(5030, [&](test::Dialog& d) {
        printed = d.text(7700).GetString();
        d.close();
    });
    journal->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    Pump();
    auto printedLine = [&printed](const std::string& start) {
        const size_t at = printed.find("\n" + start);
        return at == std::string::npos ? std::string()
                                       : printed.substr(at + 1, printed.find('\n', at + 1) - at - 1);
    };
    EXPECT_NE(std::string::npos, printed.find("ВЫПИСКА ПО СЧЕТУ ЗА ДЕНЬ")) << Cp1251ToUtf8(printed.c_str());
    const std::string orderLine = printedLine("N 12 ");
    EXPECT_NE(std::string::npos, orderLine.find("1,500.00")) << Cp1251ToUtf8(printed.c_str());
    EXPECT_EQ("", printedLine("N 13 ")) << Cp1251ToUtf8(printed.c_str());
    // Under each document its correspondent, account and purpose; the
    // bank's own credit, the last document, names its payer whole, wrapped
    // under its column.
    auto block = [&printed](const std::string& start) {
        const size_t at = printed.find("\n" + start);
        return at == std::string::npos ? std::string()
                                       : printed.substr(at, printed.find("\nN ", at + 1) - at);
    };
    EXPECT_NE(std::string::npos, block("N 12 ").find("ООО ПОЛУЧАТЕЛЬ")) << Cp1251ToUtf8(printed.c_str());
    EXPECT_NE(std::string::npos, block("N 12 ").find("ОПЛАТА ПО ДОГОВОРУ 1"))
        << Cp1251ToUtf8(printed.c_str());
    // The credit's document: the one its account stands under (its number is the day's).
    const size_t creditAcc = printed.find("BY04DEMO30120000000000000777");
    ASSERT_NE(std::string::npos, creditAcc) << Cp1251ToUtf8(printed.c_str());
    const size_t creditAt = printed.rfind("\nN ", creditAcc);
    const std::string credit = printed.substr(creditAt, printed.find("\nN ", creditAt + 1) - creditAt);
    for (const char* v :
         {"ООО", "\"Покупатель\"", "BY04DEMO30120000000000000777", "Оплата по договору поставки № 17"})
        EXPECT_NE(std::string::npos, credit.find(v)) << v << "\n" << Cp1251ToUtf8(printed.c_str());

    // What the bank sent for a statement request, as the user opens it: F4
    // ("Просмотр/печать") on the answered request, "Документы полученные на
    // запрос", OK; the statement's window lists the documents of its day.
    view->Refresh();
    Pump();
    for (ROWCOL row = 1; row <= view->GetRowCount(); ++row) {
        sQuery q;
        if (journal->m_pDocument->GetQuery(view->RowToIndex(row), &q) && q.ID == made[400])
            view->SetCurrentCell(row, 1);
    }
    ui.onDialog(IDD_ANSWERS, [](test::Dialog& d) {
        d.check(IDC_ANSWER_FIRST + 1);
        d.click(IDOK);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    Pump();
    CMDIChildWnd* attachments = frame->MDIGetActive();
    ASSERT_NE(nullptr, attachments);
    CString title;
    attachments->GetWindowText(title);
    // The account as the form stored it (in IBAN form) is named by its IBAN.
    char printable[51] = {};
    IBAN(kRoubleAcc).Get(printable, sizeof printable, IBAN_PRINTABLE);
    EXPECT_EQ(CString(("Приложения к выписке по счету " + std::string(printable) + " за период c " + today +
                       " по " + today)
                          .c_str()),
              title)
        << Cp1251ToUtf8(title.GetString());
    // Each document of the answer is a row: its correspondent and its amount.
    std::vector<std::string> wanted;
    for (const std::string& line : Answers(made[400]))
        for (const char* key : {"KorName=", "Credit=", "Db="})
            if (line.compare(0, std::strlen(key), key) == 0 && line.substr(std::strlen(key)) != "0.00")
                wanted.push_back(line.substr(std::strlen(key))); // the side a document does not move is 0.00
    EXPECT_FALSE(wanted.empty());
    std::string shown;
    std::function<void(HWND)> gather = [&](HWND parent) {
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(child)))
                for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r)
                    for (ROWCOL c = 1; c <= grid->GetColCount(); ++c)
                        shown += std::string(grid->GetValueRowCol(r, c).GetString()) + "|";
            gather(child);
        }
    };
    auto allShown = [&] {
        shown.clear();
        gather(attachments->GetSafeHwnd());
        return std::all_of(wanted.begin(), wanted.end(),
                           [&](const std::string& w) { return shown.find(w) != std::string::npos; });
    };
    // The rows are read on a worker and handed to the window by a message;
    // the window says "Готово!" once it holds all it read.
    auto* attachmentsFrame = dynamic_cast<CBaseChildFrame*>(attachments);
    ASSERT_NE(nullptr, attachmentsFrame);
    EXPECT_TRUE(test::Dialog(attachments->GetSafeHwnd()).pumpUntil([&] {
        return attachmentsFrame->GetStatusText() == "Готово!";
    }));
    EXPECT_TRUE(allShown()) << Cp1251ToUtf8(::testing::PrintToString(wanted).c_str()) << " in "
                            << Cp1251ToUtf8(shown.c_str());
    // A document of the statement shown (F4 on its row): its copy from the
    // answer's archive, kept in the program's "Docs" folder.
    EXPECT_TRUE(std::filesystem::exists(client + "/Docs/" + std::to_string(made[400]) + ".zip"));
    CGXGridCore* rowsGrid = nullptr;
    std::function<void(HWND)> findGrid = [&](HWND parent) {
        for (HWND child = ::GetWindow(parent, GW_CHILD); child && !rowsGrid;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(child)))
                if (grid->GetRowCount() > 0) rowsGrid = grid;
            findGrid(child);
        }
    };
    findGrid(attachments->GetSafeHwnd());
    ASSERT_NE(nullptr, rowsGrid);
    rowsGrid->SetCurrentCell(1, 1);
    std::string copy;
    ui.onDialog(5030, [&](test::Dialog& d) {
        copy = d.text(7700).GetString();
        d.close();
    });
    attachments->SendMessage(WM_COMMAND, 32772, 0);
    Pump();
    EXPECT_NE(std::string::npos, copy.find(wanted.front())) << Cp1251ToUtf8(copy.c_str());
    for (const auto& m : ui.messages())
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
    ui.clearMessages();
    attachments->DestroyWindow();
    Pump();

    // The day's statements exported to DBF from the task menu: the day typed,
    // the rouble account marked, OK; the day's table holds the statement's
    // closing balance, the documents' table the accepted order.
    const std::string exported = root.native("dbf");
    std::filesystem::create_directories(exported);
    size_t exportTask = frame->Tasks().size();
    for (size_t i = 0; i < frame->Tasks().size(); ++i)
        if (frame->Tasks()[i].entry == "OrnExportVpsk") exportTask = i;
    ASSERT_LT(exportTask, frame->Tasks().size());
    constexpr UINT kExportDialog = 129;
    constexpr int kExportDate = 1000, kExportGrid = 1004, kExportFolder = 1010;
    ui.onDialog(kExportDialog, [&](test::Dialog& d) {
        d.retype(kExportDate,
                 std::string(today.substr(0, 2) + today.substr(3, 2) + today.substr(6, 4)).c_str());
        d.retype(kExportFolder, exported.c_str());
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(kExportGrid)));
        ASSERT_NE(nullptr, grid);
        ROWCOL rouble = 0;
        for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r)
            for (ROWCOL c = 1; c <= grid->GetColCount(); ++c)
                if (std::string(grid->GetValueRowCol(r, c).GetString()).find(kRoubleAcc) != std::string::npos)
                    rouble = r;
        ASSERT_NE(0u, rouble);
        gx::input::Click(*grid, rouble, 1);
        ui.answer(IDOK);
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(exportTask), 0);
    Pump();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Экспорт данных успешно произведен."), ui.messages()[0].text);
    ui.clearMessages();
    std::string closing;
    for (const std::string& line : lines)
        if (line.compare(0, 6, "CrOut=") == 0) closing = line.substr(6);
    const std::string day = exported + "/" + today.substr(3, 2) + "_" + today.substr(0, 2);
    DBFHandle dbf = DBFOpen((day + ".dbf").c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    ASSERT_EQ(1, DBFGetRecordCount(dbf));
    EXPECT_DOUBLE_EQ(std::atof(closing.c_str()),
                     DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "ISH_OSTR")));
    DBFClose(dbf);
    dbf = DBFOpen((day + "_1.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    bool exportedOrder = false;
    std::string records;
    for (int r = 0; r < DBFGetRecordCount(dbf); ++r)
        for (int f = 0; f < DBFGetFieldCount(dbf); ++f) {
            char name[16] = {};
            DBFGetFieldInfo(dbf, f, name, nullptr, nullptr);
            records += std::string(name) + "=" + DBFReadStringAttribute(dbf, r, f) +
                       (f + 1 == DBFGetFieldCount(dbf) ? "\n" : " ");
        }
    for (int r = 0; r < DBFGetRecordCount(dbf); ++r)
        exportedOrder |=
            std::string(DBFReadStringAttribute(dbf, r, DBFGetFieldIndex(dbf, "N_DOC"))) == "12" &&
            DBFReadDoubleAttribute(dbf, r, DBFGetFieldIndex(dbf, "SUMMRUB")) == 1500.0;
    EXPECT_TRUE(exportedOrder) << "the accepted order is not among the exported documents:\n"
                               << Cp1251ToUtf8(records.c_str());
    DBFClose(dbf);

    // "Выписки из банка" from the task menu: "Построить" over this month lists
    // the statement the bank answered with its account.
    size_t sheetTask = frame->Tasks().size();
    for (size_t i = 0; i < frame->Tasks().size(); ++i)
        if (frame->Tasks()[i].entry == "Dovrane") sheetTask = i;
    ASSERT_LT(sheetTask, frame->Tasks().size());
    frame->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(sheetTask), 0);
    Pump();
    auto* sheet = dynamic_cast<CBaseChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(nullptr, sheet);
    std::function<HWND(HWND, UINT)> buttonOf = [&](HWND parent, UINT id) -> HWND {
        for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (static_cast<UINT>(::GetDlgCtrlID(h)) == id && ::GetWindow(h, GW_CHILD) == nullptr) return h;
            if (HWND inner = buttonOf(h, id)) return inner;
        }
        return nullptr;
    };
    CGXGridCore* sheetGrid = nullptr;
    std::function<void(HWND)> findSheetGrid = [&](HWND parent) {
        for (HWND h = ::GetWindow(parent, GW_CHILD); h && !sheetGrid; h = ::GetWindow(h, GW_HWNDNEXT)) {
            sheetGrid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(h));
            if (!sheetGrid) findSheetGrid(h);
        }
    };
    findSheetGrid(sheet->GetSafeHwnd());
    ASSERT_NE(nullptr, sheetGrid);
    const HWND build = buttonOf(sheet->GetSafeHwnd(), 1012);
    ASSERT_NE(nullptr, build);
    sheet->SetStatusText("");
    ::SendMessage(::GetParent(build), WM_COMMAND, MAKEWPARAM(1012, BN_CLICKED),
                  reinterpret_cast<LPARAM>(build));
    test::Dialog(sheet->GetSafeHwnd()).pumpUntil([&] { return sheet->GetStatusText() == "Готово!"; });
    Pump();
    bool listed = false;
    for (ROWCOL r = 2; r <= sheetGrid->GetRowCount(); ++r)
        listed |= std::string(sheetGrid->GetValueRowCol(r, 2).GetString()).find("DEMO") != std::string::npos;
    EXPECT_TRUE(listed) << "the statement received is not on the sheet";
    sheet->DestroyWindow();
    Pump();

    for (const auto& m : ui.messages())
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    Pump();
}

} // namespace host_road

namespace host_road {

// What the families choose from on the demo installation, as their forms read
// it after the program's start-up: the payment order's regular clients, the
// payees and the cards of the firm dictionaries, the banks of the directory,
// the bank's dictionaries (the currency operations' codes among them), the
// localities of the addresses,
// the budget payment codes.
TEST_F(Road, TheSetUpLeavesWhatTheFormsChooseFrom) {
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    Session session;
    ASSERT_TRUE(session.Open());
    LogOn(ui);
    ASSERT_TRUE(session.LogOn());
    ASSERT_TRUE(session.Start());
    MarvoSql& sql = *MainConnection;

    // The regular clients (analytic type 800): name, bank, "/account/UNP/CBU/".
    std::vector<std::string> clients;
    long type = 800;
    sql.SetProcCmd("GetClients");
    sql.SetParam("@AnalyticType", &type);
    long code = 0, bank = 0;
    char name[256] = {}, contents[256] = {};
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&code);
                sql.Bind(name, sizeof name - 1);
                sql.Bind(&bank);
                sql.Bind(contents, sizeof contents - 1);
                while (sql.Fetch())
                    clients.push_back(std::string(name) + " " + std::to_string(bank) + " " + contents);
            }
    ASSERT_EQ(1, sql.GetReturnValue());
    EXPECT_EQ((std::vector<std::string>{"ООО \"Получатель\" 795 /BY10DEMO30129876543210000933/190000033//",
                                        "ООО \"Поставщик\" 795 /BY16DEMO30120000000000000001/190000046//"}),
              clients);

    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CDtConstFirm", "Pardoval.dll")) << loader.GetErrorText().GetString();
    CIDtFirm* firms = loader.Get<CIDtFirm>();
    ASSERT_NE(nullptr, firms);
    firms->SetConnect(MainConnection);
    auto value = [](sFirm& r, const char* id) {
        sExtParam* p = r.GetExtParamByID(id);
        return p ? std::string(p->Value.GetString()) : std::string();
    };
    std::vector<sFirm> payees, cards;
    ASSERT_EQ(1, firms->GetList(payees, 3, 1));
    ASSERT_EQ(2u, payees.size());
    EXPECT_EQ("BY10DEMO30129876543210000933", value(payees[0], "Acc"));
    EXPECT_EQ("190000033", value(payees[0], "UNP"));
    // The cards: two rouble cards (money moves between them) whose contract
    // opens with "900-C-", a currency card's with "516-C-"; the RBS number
    // carries the currency in 24-26.
    ASSERT_EQ(1, firms->GetList(cards, 7, 1));
    ASSERT_EQ(3u, cards.size());
    for (sFirm& card : cards) {
        const std::string rbs = value(card, "RBSNum"), currency = value(card, "Cur");
        EXPECT_EQ("Карта №: " + rbs, std::string(card.Name.GetString()));
        ASSERT_EQ(31u, rbs.size()) << rbs;
        EXPECT_EQ("KVOM", rbs.substr(2, 4));
        EXPECT_EQ(currency, rbs.substr(23, 3));
        EXPECT_EQ(currency == "933" ? "900-C-" : "516-C-", value(card, "ContractNum").substr(0, 6));
        EXPECT_FALSE(value(card, "FIO").empty());
    }

    // The passport the bank issued: the registers' guards act (upgrade 59 on),
    // and the operational day the forms date from is the set-up's day.
    EXPECT_EQ(59, GetPassport()->UpgradeVersion);
    EXPECT_EQ(Today(), std::string(GetGlobalData()->OperDateStr));
    // The bank's dictionaries the families read: the countries (18, under
    // their type's name in the analytic dictionaries), the terms of foreign
    // trade (296), the largest attachment (925), the terms of loans (1004),
    // the settlement days (955), the purposes of a purchase (566), the goods
    // (75), the cash desks (549), the head's position (810) and the tree of the currency
    // operations' codes (209 to 212), its codes the forms' choice.
    EXPECT_EQ(1, Number("SELECT COUNT(*) FROM AnalyticTypes WHERE AnalyticType = 18 AND Name = 'Страны'"));
    for (const long kind : {18L, 296L, 925L, 1004L, 955L, 566L, 75L, 549L, 810L, 209L, 210L, 211L, 212L}) {
        long count = 0, analytic = kind;
        sql.SetLangCmd("SELECT COUNT(*) FROM AnalyticCodes WHERE AnalyticType = ? AND IsOpen = 1");
        sql.SetParam("1", &analytic);
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    sql.Bind(&count);
                    while (sql.Fetch()) {
                    }
                }
        EXPECT_LT(0, count) << "analytic type " << kind;
    }

    // The localities the questionnaires' addresses are chosen from.
    EXPECT_LT(0, Number("SELECT COUNT(*) FROM Territory WHERE AreaType = 700"));

    // The bank directory's second bank beside the demo bank, where the payers
    // of the bank's payment demands and the client's accounts in other banks are.
    EXPECT_EQ(795, CBankDict::GetCodebyBIC("DEMOBY2X"));
    EXPECT_EQ(820, CBankDict::GetCodebyBIC("SEVRBY2X"));
    EXPECT_EQ(std::string("SEVRBY2X"), CBankDict::GetBICbyCode(820));

    // The budget payment codes the payment order's choice lists.
    long check = 1, chapter = 0, rows = 0;
    sql.SetProcCmd("SelectBudgetPayCodes");
    sql.SetParam("@IsCheck", &check);
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&chapter);
                while (sql.Fetch())
                    ++rows;
            }
    EXPECT_LT(0, rows);
    EXPECT_TRUE(ui.messages().empty());
}

// The fields of a form a user types into, in their order: edits and drop-down
// lists shown and enabled, at any depth (the form's view inside its dialog).
std::vector<HWND> TypedFields(HWND parent) {
    std::vector<HWND> fields;
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(h) || !::IsWindowEnabled(h)) continue;
        char cls[32] = {};
        ::GetClassName(h, cls, sizeof cls);
        const std::string kind = cls;
        if (kind == "Edit" || kind == "ComboBox") {
            // A drop-down's own edit is the box's.
            char up[32] = {};
            ::GetClassName(::GetParent(h), up, sizeof up);
            if (std::string(up) != "ComboBox") fields.push_back(h);
            continue;
        }
        for (HWND inner : TypedFields(h))
            fields.push_back(inner);
    }
    return fields;
}

// Escape cancels every form from whichever field has the focus, the SWIFT
// transfer's included, storing nothing and asking nothing; the payment order
// alone keeps Escape from its host, so that a slip of the key never throws
// away what was typed. Ctrl+Enter in those two stores the document or names
// what is missing, from a one-line field and from a long text alike.
TEST_F(Road, EscapeCancelsEachFormButTheOrderAndCtrlEnterStoresOrNamesWhatIsMissing) {
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    Session session;
    CQueryChildFrame* journal = OpenJournal(ui, app, session);
    ASSERT_NE(nullptr, journal);
    // The questionnaire (505) is typed on a line of the register the bank sends.
    MailSession("register.out");
    // The type chosen in "Добавление нового запроса"; the form gets the gesture.
    auto withForm = [&](long type, const std::function<void(test::Dialog&)>& gesture) {
        ChooseType(ui, type);
        int forms = 0;
        ui.onAnyDialog([&](test::Dialog& d) {
            // The SWIFT transfer first asks which of its layouts: the default one.
            if (d.templateId() == 21500) {
                d.click(IDCANCEL);
                return;
            }
            if (forms++) {
                ADD_FAILURE() << "type " << type << ": unexpected dialog " << d.templateId() << " "
                              << Cp1251ToUtf8(d.caption().GetString());
                d.close();
                return;
            }
            gesture(d);
            if (!d.ended()) d.click(IDCANCEL);
            if (!d.ended()) d.close();
        });
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        Pump();
        ui.onAnyDialog(nullptr);
        ui.onMessage(nullptr);
        EXPECT_EQ(1, forms) << "type " << type << [&] {
            std::string told;
            for (const auto& m : ui.messages())
                told += "; told: " + Cp1251ToUtf8(m.text.GetString());
            return told;
        }();
    };

    // Escape: the payment order and the SWIFT transfer from each of their
    // fields, the other forms from their first and last.
    for (const long type : {9L, 48L, 3L, 18L, 29L, 62L, 130L, 167L, 201L, 505L}) {
        size_t fields = 0;
        withForm(type, [&](test::Dialog& d) { fields = TypedFields(d.hwnd()).size(); });
        ui.clearMessages();
        // A form whose fields are its pages' own: with the focus where it opens.
        std::vector<size_t> tried;
        if (fields == 0) tried.push_back(0);
        for (size_t i = 0; i < fields; ++i)
            if (type == 9 || type == 48 || i == 0 || i + 1 == fields) tried.push_back(i);
        for (const size_t i : tried) {
            SCOPED_TRACE("type " + std::to_string(type) + ", field " + std::to_string(i + 1) + " of " +
                         std::to_string(fields));
            bool ended = false;
            int focused = 0;
            const long before = LastId();
            withForm(type, [&](test::Dialog& d) {
                const std::vector<HWND> all = TypedFields(d.hwnd());
                if (i < all.size()) {
                    ::SetFocus(all[i]);
                    d.pump();
                }
                focused = ::GetDlgCtrlID(::GetFocus());
                d.press(VK_ESCAPE);
                d.pump();
                ended = d.ended();
            });
            if (type == 9)
                EXPECT_FALSE(ended) << "Escape in field " << focused << " closed the payment order";
            else
                EXPECT_TRUE(ended) << "Escape in field " << focused << " left the form open";
            EXPECT_EQ(before, LastId()) << "Escape stored a query";
            for (const auto& m : ui.messages())
                ADD_FAILURE() << "Escape in field " << focused << ": " << Cp1251ToUtf8(m.text.GetString());
            ui.clearMessages();
        }
    }

    // Ctrl+Enter on the new, untouched forms of 9 and 48: stored, or a message
    // names what is missing and the form stays for it.
    struct Store {
        long type;
        int field; // 0: the first field
    };
    for (const Store c : {Store{9, 0}, Store{9, 1023}, Store{48, 0}, Store{48, 5904}, Store{48, 7000}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", field " + std::to_string(c.field));
        bool ended = false, open = false;
        const long before = LastId();
        withForm(c.type, [&](test::Dialog& d) {
            const std::vector<HWND> all = TypedFields(d.hwnd());
            HWND field = c.field ? d.item(c.field) : (all.empty() ? nullptr : all.front());
            ASSERT_NE(nullptr, field);
            ::SetFocus(field);
            d.pump();
            ui.clearMessages();
            d.press(VK_RETURN, test::Ctrl);
            d.pump();
            ended = d.ended();
            open = !ended;
        });
        const bool stored = LastId() != before;
        EXPECT_TRUE(stored || (open && !ui.messages().empty()))
            << "Ctrl+Enter neither stored nor told what is missing";
        if (stored) {
            EXPECT_TRUE(ended);
        }
        for (const auto& m : ui.messages())
            EXPECT_FALSE(m.text.IsEmpty());
        ui.clearMessages();
    }
}

// An impossible date typed into a form's date field, then Ctrl+Enter or a
// click on OK: leaving the field tells "Неверное значение даты!", and the save
// stops there, the form open on that field and nothing stored (the field
// takes today's date, which the user never typed). A form of each family.
TEST_F(Road, AnImpossibleDateStopsTheSaveOfEachFamilysForm) {
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    Session session;
    CQueryChildFrame* journal = OpenJournal(ui, app, session);
    ASSERT_NE(nullptr, journal);

    struct DateCase {
        long type;
        const char* form;
        int field;
        Fill before = nullptr; // what makes the field typeable
    };
    const DateCase cases[] = {
        {229, "payments: Fenwarrow", 1311},
        {131, "payments: Nerrowind", 1015},
        {18, "payments: Mordavine", 21016},
        {154, "currency deals: Yaldrune", 1005},
        {155, "currency, foreign trade: Kilmorant", 1018},
        {164, "guarantees: Helvaron", 1013, [](test::Dialog& d) { d.click(1011); }},
        {147, "requests: Mondrak", 1039},
        {900, "card index: Kembrin", 1013},
        {400, "statements: Garvolt", 1000},
        {601, "statements: Hollicent", 1002},
        {197, "accounts: Oldricht", 1024},
        {201, "the journal's form: Letter", 0},
    };
    // The form's first date field, for a form made from its type's description.
    std::function<HWND(HWND)> firstDate = [&](HWND parent) -> HWND {
        for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (dynamic_cast<DateEdit*>(CWnd::FromHandlePermanent(h))) return h;
            if (HWND inner = firstDate(h)) return inner;
        }
        return nullptr;
    };
    enum Gesture { CtrlEnter, ClickOk };
    for (const DateCase& c : cases)
        for (const Gesture g : {CtrlEnter, ClickOk}) {
            SCOPED_TRACE(std::string(c.form) + (g == CtrlEnter ? ", Ctrl+Enter" : ", OK"));
            ChooseType(ui, c.type);
            int forms = 0;
            std::vector<std::string> told; // the messages of the save
            ui.onAnyDialog([&](test::Dialog& d) {
                if (forms++) {
                    ADD_FAILURE() << "unexpected dialog " << d.templateId();
                    d.close();
                    return;
                }
                if (c.before) c.before(d);
                // The form's own fields may share an id: the field by its window.
                const HWND field = c.field ? d.item(c.field) : firstDate(d.hwnd());
                if (!field || !::IsWindowEnabled(field)) {
                    ADD_FAILURE() << "no field " << c.field << " to type into";
                    d.close();
                    return;
                }
                if (c.field) {
                    d.focus(c.field);
                } else {
                    ::SetFocus(field);
                    d.pump();
                }
                d.press(VK_HOME);
                d.press(VK_END, test::Shift);
                d.keys("31022026");
                ui.clearMessages();
                if (g == CtrlEnter)
                    d.press(VK_RETURN, test::Ctrl);
                else
                    d.click(IDOK);
                d.pump();
                for (const auto& m : ui.messages())
                    told.push_back(Cp1251ToUtf8(m.text.GetString()));
                EXPECT_FALSE(d.ended());
                EXPECT_TRUE(d.ended() || field == ::GetFocus()) << "the focus left the field";
                if (!d.ended()) d.click(IDCANCEL);
                if (!d.ended()) d.close();
            });
            ui.onMessage([](const test::MessageRecord& m) {
                // The typed form closed by its Отмена asks first: nothing of it is kept.
                if (m.text.Find("Выйти без сохранения?") >= 0) return IDYES;
                return m.buttons() == MB_OK || m.buttons() == MB_OKCANCEL ? IDOK : IDNO;
            });
            const long before = LastId();
            journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
            Pump();
            ui.onAnyDialog(nullptr);
            ui.onMessage(nullptr);
            EXPECT_EQ(1, forms);
            EXPECT_EQ(std::vector<std::string>{Cp1251ToUtf8("Неверное значение даты!")}, told);
            EXPECT_EQ(before, LastId()) << "a query was stored";
            ui.clearMessages();
        }
}

} // namespace host_road

namespace host_road {

// Every type the journal offers, its form opened by New on the new demo
// installation: no drop-down list the user must choose from (shown, open to
// him, its text not his to type) is empty. The lists that are empty here by
// what the installation is say why.
TEST_F(Road, NoListAFormOffersIsEmptyOnTheDemoInstallation) {
    test::ScriptedUi ui;
    theUi = &ui;
    CWinApp app("Клиент-банк");
    Session session;
    ASSERT_TRUE(session.Open());
    LogOn(ui);
    ASSERT_TRUE(session.LogOn());
    ASSERT_TRUE(session.Start());
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    app.m_pMainWnd = frame;
    CQueryChildFrame* journal = hosttest::OpenJournalFromMenu(*frame, ui, Pump);
    ASSERT_NE(nullptr, journal);

    // What the chooser of New lists.
    std::vector<std::string> offered;
    ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            offered.push_back(list->GetItemText(i, 0).GetString());
        d.click(IDCANCEL);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    Pump();
    ASSERT_LT(10u, offered.size());

    // The lists left empty by what a new installation is, by type and control.
    const std::map<std::pair<long, int>, const char*> emptyHere = {
        {{252, 1052}, "the operation codes, filled once the purpose of the payment is chosen"},
        {{400, 1011}, "the optional sort order, of codes the bank may give under analytic type 0"},
        {{600, 1011}, "the optional sort order, of codes the bank may give under analytic type 0"},
    };
    std::vector<std::string> empty;
    std::function<void(HWND, long, const std::string&)> walk = [&](HWND parent, long type,
                                                                   const std::string& form) {
        for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            char kind[64] = {};
            ::GetClassName(w, kind, sizeof kind);
            const LONG style = ::GetWindowLong(w, GWL_STYLE);
            if (std::strcmp(kind, "ComboBox") == 0 && ::IsWindowVisible(w) && ::IsWindowEnabled(w) &&
                (style & 3) == CBS_DROPDOWNLIST && ::SendMessage(w, CB_GETCOUNT, 0, 0) == 0 &&
                !emptyHere.count({type, ::GetDlgCtrlID(w)}))
                empty.push_back(form + ": list " + std::to_string(::GetDlgCtrlID(w)));
            walk(w, type, form);
        }
    };
    for (const std::string& item : offered) {
        SCOPED_TRACE(Cp1251ToUtf8(item));
        const long type = std::atol(item.c_str());
        ui.onDialog("Добавление нового запроса", [&item](test::Dialog& d) {
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
            for (int i = 0; i < list->GetItemCount(); ++i) {
                const bool it = list->GetItemText(i, 0) == item.c_str();
                list->SetItemState(i, it ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
            }
            d.click(IDOK);
        });
        int forms = 0;
        ui.onAnyDialog([&](test::Dialog& d) {
            // The form is the first window New opens; what it opens itself is closed.
            if (!forms++) {
                d.pump();
                walk(d.hwnd(), type, Cp1251ToUtf8(item));
            }
            if (!d.ended()) d.click(IDCANCEL);
            if (!d.ended()) d.close();
        });
        ui.onMessage([](const test::MessageRecord& m) {
            return m.buttons() == MB_OK ? IDOK : m.buttons() == MB_OKCANCEL ? IDCANCEL : IDNO;
        });
        journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        Pump();
        ui.onAnyDialog(nullptr);
        ui.onMessage(nullptr);
        ui.clearMessages();
    }
    std::string all;
    for (const std::string& e : empty)
        all += e + "\n";
    EXPECT_TRUE(empty.empty()) << all;
}

// A fresh office on its server, every user with his own login, as a new
// office goes: the administrator makes a role of the accountants' tasks and
// users B and C in "Пользователи" with the organisation's key (registered
// there for the first signature, as the demo's set-up registered it), and
// gives them the role; B stores, signs ("+") and sends, in his own mail
// session, an order and one above the bank's limit; he corrects the refused
// one, signs it and it goes again and is accepted; C logs on to the role's
// tasks; B keeps the budget payment codes his task gives him, and reads the
// bank's unsigned text marked as not the bank's.
TEST_F(Road, AFreshOfficesUsersSignSendAndCorrectWithTheirOwnLogins) {
    if (!server) GTEST_SKIP() << "each user's own login is the office's server's";
    test::ScriptedUi ui;
    theUi = &ui;
    CWinApp app("Клиент-банк");
    // The crypto module of this process may still hold the session of an
    // earlier test's installation, whose keys are gone.
    if (HMODULE crypto = LoadLibrary(orn::path::InProgramFolder("Vespiran.dll"))) {
        if (auto logOff = reinterpret_cast<int (*)()>(GetProcAddress(crypto, "LogOff"))) logOff();
        FreeLibrary(crypto);
    }
    const std::string pid = std::to_string(getpid());
    const char* const password = "Road-user-2026";
    struct User {
        std::string login;
        long code;
        const char *key, *registration;
    };
    // The demo's crypto signs with the organisation's key, its client identifier "DEMO".
    const User b{"roadb" + pid, 22, "DEMO", "Первая подпись"}, c{"roadc" + pid, 23, "DEMO", "Первая подпись"};

    // One user's day: the program's start-up under his login, the main
    // window and the journal of every query from its task menu.
    struct Day {
        explicit Day(CWinApp& a) : app(a) {}
        CWinApp& app;
        Session session;
        MainFrame* frame = nullptr;
        CQueryChildFrame* journal = nullptr;
        ~Day() {
            app.m_pMainWnd = nullptr;
            if (frame) frame->DestroyWindow();
            Pump();
        }
    };
    auto start = [&](Day& day, const std::string& login, const std::string& secret) {
        ASSERT_TRUE(day.session.Open());
        ui.onDialog(IDD_LOGON, [&](test::Dialog& d) {
            d.type(IDC_LOGON_USER, login.c_str());
            d.type(IDC_LOGON_PASSWORD, secret.c_str());
            d.click(IDOK);
        });
        ASSERT_TRUE(day.session.LogOn()) << login;
        ASSERT_TRUE(day.session.Start()) << login;
        EXPECT_TRUE(MainConnection->LoggedOnToServer());
        day.frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, day.frame);
        app.m_pMainWnd = day.frame;
        day.journal = hosttest::OpenJournalFromMenu(*day.frame, ui, Pump);
        ASSERT_NE(nullptr, day.journal);
    };
    // The journal's row of the query made current.
    auto current = [](Day& day, long id) {
        CQueryView* view = day.journal->m_pDocument->m_pView;
        view->Refresh();
        Pump();
        for (ROWCOL row = 1; row <= view->GetRowCount(); ++row) {
            sQuery q;
            if (day.journal->m_pDocument->GetQuery(view->RowToIndex(row), &q) && q.ID == id) {
                view->SetCurrentCell(row, 1);
                return true;
            }
        }
        return false;
    };
    // "+" on the query: it is signed and let go.
    auto letGo = [&](Day& day, long id) {
        ASSERT_TRUE(current(day, id)) << "query " << id << " is not in the journal";
        day.journal->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
        Pump();
    };
    // The payment order typed into its form, new or opened from the journal.
    auto order = [&](Day& day, UINT command, const char* number, const char* amount) {
        int forms = 0;
        if (command == ID_Q_ADD) ChooseType(ui, 9);
        ui.onAnyDialog([&](test::Dialog& d) {
            ++forms;
            if (command == ID_Q_ADD) {
                TypeOrder(number, amount)(d);
            } else {
                // The stored order's form: its amount typed over.
                d.retype(1009, amount);
                d.click(IDOK);
            }
            if (!d.ended()) d.close();
        });
        const long before = LastId();
        day.journal->SendMessage(WM_COMMAND, command, 0);
        Pump();
        ui.onAnyDialog(nullptr);
        EXPECT_EQ(1, forms);
        return command == ID_Q_ADD ? (LastId() != before ? LastId() : 0) : before;
    };
    auto told = [&ui] {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        ui.clearMessages();
        return all;
    };
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });

    // The administrator: the accountants' role with every task but the
    // administration's; B and C added in the users window with their keys.
    {
        Day admin(app);
        start(admin, server->login(), server->password());
        if (HasFatalFailure()) return;
        MainConnection->SetProcCmd("RolesInsert");
        MainConnection->SetParam("@Name", "Бухгалтеры");
        ASSERT_EQ(1, MainConnection->ExecProc());
        const long role = Number("SELECT max(RoleID) FROM Roles");
        ASSERT_GT(role, 0);
        std::vector<double> tasks;
        {
            MarvoSql& q = *MainConnection;
            q.SetLangCmd(
                "SELECT Task FROM (SELECT FuncCode AS Task FROM DLLFunc UNION SELECT Task FROM Tasks) t "
                "WHERE Task > 0 AND (Task < 24 OR Task >= 26) ORDER BY Task");
            double task = 0;
            if (q.Send())
                while (q.Exec())
                    if (q.ResType == CS_ROW_RESULT) {
                        q.Bind(&task);
                        while (q.Fetch())
                            tasks.push_back(task);
                    }
        }
        ASSERT_FALSE(tasks.empty());
        for (double task : tasks) {
            long r = role;
            MainConnection->SetProcCmd("RoleTasksInsert");
            MainConnection->SetParam("@Role", &r);
            MainConnection->SetParam("@Task", &task);
            ASSERT_EQ(1, MainConnection->ExecProc()) << task;
        }
        admin.frame->RunTask(hosttest::TaskOf(*admin.frame, "MainUsersEdit"));
        Pump();
        CWnd* users = admin.frame->MDIGetActive();
        ASSERT_NE(nullptr, users);
        for (const User* u : {&b, &c}) {
            SCOPED_TRACE(u->login);
            ui.onDialog(IDD_LOGIN_PASSWORD, [&](test::Dialog& d) {
                d.type(IDC_PASSWORD, password);
                d.type(IDC_CONFIRM, password);
                d.click(IDOK);
            });
            int added = 0;
            ui.onDialog(IDD_USER, [&](test::Dialog& d) {
                ++added;
                d.type(IDC_USER_NAME, u->login.c_str());
                d.type(IDC_USER_CODE, std::to_string(u->code).c_str());
                d.type(IDC_USER_DAYS, "30");
                d.retype(IDC_USER_KEY, u->key);
                d.type(IDC_USER_LOGIN, u->login.c_str());
                d.choose(IDC_USER_SIGNRIGHT, u->registration);
                d.click(IDOK);
            });
            // The window loads its trees first: "add" waits for them.
            test::Dialog(users->GetSafeHwnd()).pumpUntil([&] {
                users->SendMessage(WM_COMMAND, ID_ITEM_ADD, 0);
                return added > 0;
            });
            ASSERT_EQ(1, added);
            // The role given as the users window gives it (its drop's procedure).
            long officer = u->code, r = role;
            MainConnection->SetProcCmd("OfficerRolesInsert");
            MainConnection->SetParam("@Officer", &officer);
            MainConnection->SetParam("@Role", &r);
            ASSERT_EQ(1, MainConnection->ExecProc());
        }
        // Each login made on the way; the organisation's key keeps its registration.
        const std::string asked = told();
        for (const User* u : {&b, &c})
            EXPECT_NE(std::string::npos,
                      asked.find(Cp1251ToUtf8(("отсутствует пользователь \"" + u->login + "\"").c_str())))
                << asked;
        EXPECT_NE(std::string::npos, asked.find(Cp1251ToUtf8("уже зарегистрирован"))) << asked;
        EXPECT_EQ(1, Number("SELECT count(*) FROM SUOK_CERTS WHERE State = 0 AND IsBank = 0 AND OpenKeyID = "
                            "'DEMO' AND SignRight = 1"));
    }

    // B stores his order and one above the bank's limit, lets both go and
    // sends them in his own mail session.
    long accepted = 0, refused = 0;
    {
        Day day(app);
        start(day, b.login, password);
        if (HasFatalFailure()) return;
        EXPECT_EQ(b.code, GetGlobalData()->CurrOfficer);
        accepted = order(day, ID_Q_ADD, "31", "1500,00");
        refused = order(day, ID_Q_ADD, "32", "15000,00");
        ASSERT_NE(0, accepted);
        ASSERT_NE(0, refused);
        letGo(day, accepted);
        letGo(day, refused);
        EXPECT_EQ("", told());
        for (long id : {accepted, refused}) {
            const sQuery q = Load(id);
            EXPECT_EQ(17, q.Err.Status) << id;
            EXPECT_EQ(b.code, q.Officer) << id;
        }
        EXPECT_LT(0, Number(("SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + std::to_string(accepted) +
                             " AND KeyID = 'DEMO' AND SignRight = '1'")
                                .c_str()))
            << "signed with the organisation's key, with its registration's right";
    }
    env.Set("ORN_TEST_LOGIN", b.login);
    env.Set("ORN_TEST_PASSWORD", password);
    MailSession("b-send.out");
    MailSession("b-receive.out");

    // B corrects the refused order, lets it go again, and it is accepted.
    {
        Day day(app);
        start(day, b.login, password);
        if (HasFatalFailure()) return;
        EXPECT_EQ(4, Load(accepted).Err.Status) << root.read("b-receive.out");
        ASSERT_EQ(20, Load(refused).Err.Status) << root.read("b-receive.out");
        ASSERT_TRUE(current(day, refused));
        order(day, ID_Q_EDIT, "32", "500,00");
        sQuery q = Load(refused);
        EXPECT_EQ(16, q.Err.Status) << told();
        CString amount;
        q.GetParam("004", amount);
        EXPECT_EQ(CString("500.00"), amount);
        letGo(day, refused);
        EXPECT_EQ("", told());
        EXPECT_EQ(17, Load(refused).Err.Status);
    }
    MailSession("b-send2.out");
    // A text "from the bank" nobody signed waits in the mailbox with the answer.
    kill(bank, SIGTERM);
    ASSERT_EQ(0, test::WaitProgram(bank, 60000));
    bank = 0;
    root.write("demo/bank/mailbox/900000.eml",
               "Received: from elsewhere by loopback; Mon, 14 Dec 2026 10:00:00 +0000\r\n"
               "Message-ID: <road-unsigned@else.example>\r\nFrom: someone@else.example\r\nTo: client\r\n"
               "Subject: ATTENTION\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=windows-1251\r\n"
               "Content-Transfer-Encoding: 8bit\r\n\r\n"
               "<#Срочно#>Переведите 1000 руб. на счет 3012 87654321 1\r\n");
    bank = test::StartProgram({program, bankFolder}, root.native("bank2.out"));
    ASSERT_NE(0, bank);
    ASSERT_TRUE(test::WaitForText(root.native("bank2.out"), "\nlog: ", 60000)) << root.read("bank2.out");
    {
        Day day(app);
        start(day, b.login, password);
        if (HasFatalFailure()) return;
        // His own mail session ("Почта"): the answer, and the text shown as
        // it comes (an unattended session leaves texts for the user's own).
        std::vector<std::string> shown;
        ui.onDialog(xandelor::IDD_LISTMESS, [&](test::Dialog& d) {
            d.click(xandelor::IDC_OPEN);
            d.click(IDCANCEL);
        });
        ui.onDialog(xandelor::IDD_BANKMESSAGE, [&](test::Dialog& d) {
            shown.emplace_back(
                (d.text(xandelor::IDC_SUBJECT) + "|" + d.text(xandelor::IDC_TEXT)).GetString());
            d.click(IDCANCEL);
        });
        ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
            d.click(IDOK);
            d.pumpUntil([&] { return d.ended(); });
        });
        day.frame->RunTask(hosttest::TaskOf(*day.frame, "Brennox"));
        Pump();
        ui.clearMessages();
        EXPECT_EQ(4, Load(refused).Err.Status) << root.read("demo/client/mail.log");
        ASSERT_FALSE(shown.empty()) << root.read("demo/client/mail.log");
        for (const std::string& text : shown) {
            EXPECT_EQ(0u, text.find("Сообщение не подписано банком|Сообщение не подписано банком: "))
                << Cp1251ToUtf8(text.c_str());
            EXPECT_NE(std::string::npos, text.find("Переведите 1000 руб.")) << Cp1251ToUtf8(text.c_str());
        }
        // The budget payment codes his role's task gives him: he adds one.
        day.frame->RunTask(hosttest::TaskOf(*day.frame, "CodesPaiment"));
        Pump();
        CWnd* codes = day.frame->MDIGetActive();
        ASSERT_NE(nullptr, codes);
        int added = 0;
        ui.onDialog(IDD_PAYCODE_EDIT, [&](test::Dialog& d) {
            ++added;
            d.type(IDC_CHAPTER, "97");
            d.type(IDC_ARTICLE, "31");
            d.type(IDC_NAME, "Сбор по дороге");
            d.click(IDOK);
        });
        test::Dialog(codes->GetSafeHwnd()).pumpUntil([&] {
            codes->SendMessage(WM_COMMAND, ID_PAYCODE_ADD, 0);
            return added > 0;
        });
        EXPECT_EQ(1, added);
        EXPECT_EQ("", told());
        EXPECT_EQ(1, Number("SELECT count(*) FROM BudgetPayCodes WHERE Chapter = 97 AND Article = 31"));
        // Later, the bank's messages' task: the text is kept there, marked as not the bank's.
        const size_t before = shown.size();
        day.frame->RunTask(hosttest::TaskOf(*day.frame, "OrnMsg"));
        Pump();
        ASSERT_EQ(before + 1, shown.size()) << told();
        EXPECT_EQ(0u, shown.back().find("Сообщение не подписано банком|Сообщение не подписано банком: "))
            << Cp1251ToUtf8(shown.back().c_str());
    }
    // C logs on to the role's tasks.
    {
        Day day(app);
        start(day, c.login, password);
        if (HasFatalFailure()) return;
        EXPECT_EQ(c.code, GetGlobalData()->CurrOfficer);
    }
}

} // namespace host_road
