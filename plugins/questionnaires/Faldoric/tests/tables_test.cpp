// The application's tables as stored texts and users meet them: what their
// readers refuse, the stakes' reader, the revenue table's two years and the
// row dialogs' help, cell separator and Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "../balancetable.h"
#include "../incometable.h"
#include "../resource.h"
#include "../takingtable.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/menu.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/participations.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

// A page that holds the revenue table in its frame 1588.
const orn::res::Table& PageTemplates() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate page{9301, "Выручка", WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, 0,
                                      400,  120};
        page.items = {{1588, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 390, 90},
                      {IDCANCEL, "Button", "Закрыть", WS_TABSTOP, 170, 100, 55, 14}};
        t.dialogs.push_back(page);
        // A page with the balance row in its frame 1592 and an edit after it.
        orn::res::DialogTemplate balance{9302, "Баланс", WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, 0,
                                         400,  80};
        balance.items = {{1592, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 390, 30},
                         {1001, "Edit", "", WS_TABSTOP | WS_BORDER, 5, 40, 100, 12},
                         {IDCANCEL, "Button", "Закрыть", WS_TABSTOP, 170, 60, 55, 14}};
        t.dialogs.push_back(balance);
        // A page with the stakes' table in its frame 1055.
        orn::res::DialogTemplate stakes{9303, "Участие", WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, 0,
                                        400,  140};
        stakes.items = {{1055, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 390, 110},
                        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP, 170, 120, 55, 14}};
        t.dialogs.push_back(stakes);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_pages(PageTemplates());

std::string Utf8(const CString& text) {
    return Cp1251ToUtf8(text.GetString());
}

struct FaldoricTables : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    void SetUp() override {
        MainConnection = &test::database(inst);
        CBankDict::InitDictionary(MainConnection);
    }
};

template <class Row>
std::function<bool(const std::string&, size_t&, CString&)> Reader(const quest::TableSpec<Row>& spec,
                                                                  const char* name) {
    return [&spec, name](const std::string& text, size_t& count, CString& error) {
        quest::Rows<Row> rows;
        const bool read = quest::ReadTable(spec, rows, text.c_str(), {name, "Таблица"}, error);
        count = rows.size();
        return read;
    };
}

// A text is read to its last "~": a whole row followed by a cell without "="
// is read, but text left after the last "~", or a row begun and not ended,
// is the table's format message and never passed over.
TEST_F(FaldoricTables, ATextIsReadToItsLastCellOrRefused) {
    faldoric::TakingRows records;
    records.push_back(std::make_unique<faldoric::sTakingRow>());
    records[0]->BankCode = 795;
    std::strcpy(records[0]->BankName, "ОАО \"Демобанк\"");
    records[0]->Total[0] = 1000;
    CString taking;
    ASSERT_TRUE(faldoric::WriteTakingText(records, taking));
    const struct {
        const char* name;
        std::string row, begun; // a whole row; the first cells of another
        std::function<bool(const std::string&, size_t&, CString&)> read;
    } tables[] = {
        {"_TableMKA",
         "MKAActivity=Торговля~MKAWeight=100~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~",
         "MKAActivity=Торговля~MKAWeight=100~", Reader(quest::MainKindActivitiesSpec(), "_TableMKA")},
        {"_TableBankDetails",
         "MFOBank=795~NameBank=Банк~AccBank=BY71DEMO30120012345678900933~CurrAccBank=933~OverturnBank=100~",
         "MFOBank=795~NameBank=Банк~AccBank=BY71DEMO30120012345678900933~",
         Reader(quest::BankDetailsSpec(), "_TableBankDetails")},
        {"_TableOtherOrganiz", "OtherOrg=ООО \"Лето\"~ActivityOrg=торговля~PercentOrg=25~",
         "OtherOrg=ООО \"Зима\"~ActivityOrg=торговля~",
         Reader(quest::OtherOrganizSpec(), "_TableOtherOrganiz")},
        {"_TableTaking", taking.GetString(), "BankCodeTaking=795~BankTaking=Банк~",
         [](const std::string& text, size_t& count, CString& error) {
             faldoric::TakingRows rows;
             const bool read =
                 faldoric::ReadTakingText(rows, text.c_str(), {"_TableTaking", "Таблица"}, error);
             count = rows.size();
             return read;
         }},
    };
    for (const auto& t : tables) {
        const struct {
            std::string text;
            bool read;
        } cases[] = {{t.row, true},
                     {t.row + "Примечание~", true},
                     {t.row + "Примечание", false},
                     {t.row + t.begun, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(Utf8(c.text.c_str()));
            size_t count = 0;
            CString error;
            EXPECT_EQ(c.read, t.read(c.text, count, error)) << Utf8(error);
            EXPECT_EQ(1u, count) << "the whole row is read either way";
            if (!c.read) {
                EXPECT_NE(-1, error.Find(CString("(") + t.name + ") - содержит неверную форматную строку."))
                    << Utf8(error);
            }
        }
    }
}

// The stakes' reader fixes only the first key of a row: a key it does not know
// takes no place, before a row or after it; its format message shows the
// stakes' form.
TEST_F(FaldoricTables, TheStakesReaderPassesOverKeysItDoesNotKnow) {
    quest::Rows<sOtherOrganizRow> rows;
    CString error;
    ASSERT_TRUE(quest::ReadTable(quest::OtherOrganizSpec(), rows,
                                 "Печать=1~OtherOrg=ООО \"Лето\"~Печать=2~PercentOrg=25~ActivityOrg=торговля~"
                                 "PercentOrg=100~Печать=3~",
                                 {"_TableOtherOrganiz", "Участие"}, error))
        << Utf8(error);
    ASSERT_EQ(2u, rows.size());
    EXPECT_STREQ("ООО \"Лето\"", rows[1]->OtherOrg) << "the first row's values carry over";
    EXPECT_EQ(112, rows[1]->CountryOrg);
    rows.clear();
    EXPECT_FALSE(quest::ReadTable(quest::OtherOrganizSpec(), rows,
                                  "ActivityOrg=торговля~OtherOrg=ООО~PercentOrg=25~",
                                  {"_TableOtherOrganiz", "Участие"}, error));
    EXPECT_EQ(Utf8("Параметр \"Участие\" (_TableOtherOrganiz) - содержит неверную форматную строку.\r\n\r\n"
                   "Формат значения должен быть:\r\nOtherOrg=наименование предприятия~ActivityOrg=вид "
                   "деятельности~PercentOrg=процент~...\r\n"),
              Utf8(error));
}

// Two years at most: with both the add button is grey and adds nothing;
// deleting one lets a year be added again. The amount stands right.
TEST_F(FaldoricTables, TheRevenueTableTakesTwoYears) {
    faldoric::CProductIncomeWnd table(1);
    const auto grey = [&table](ROWCOL row, ROWCOL col) {
        table.GetRowCount(); // the add row follows the rows held
        CGXStyle style;
        table.GetStyleRowCol(row, col, style, gxCopy, 0);
        return style.GetIncludeTextColor() && style.GetTextColor() == ::GetSysColor(COLOR_GRAYTEXT);
    };
    ui.onDialog(9301, [&](test::Dialog& d) {
        ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), 1588));
        table.AppendRow(Money(1500.0), 2024, 933);
        CGXStyle amount;
        table.GetStyleRowCol(1, 2, amount, gxCopy, 0);
        EXPECT_EQ(static_cast<DWORD>(DT_RIGHT), amount.GetHorizontalAlignment());
        EXPECT_FALSE(grey(2, 4)) << "one year: a second may be added";
        table.AppendRow(Money(2500.0), 2023, 933);
        EXPECT_TRUE(grey(3, 4)) << "both years there";
        EXPECT_FALSE(grey(1, 1));
        table.SetCurrentCell(3, 1);
        table.SetFocus();
        d.press(VK_INSERT); // no row dialog opens: the script expects none
        EXPECT_EQ(2u, table.RowCount());
        ui.answer(IDYES);
        table.SetCurrentCell(1, 1);
        table.SetFocus();
        d.press(VK_DELETE);
        ASSERT_EQ(1u, table.RowCount());
        EXPECT_EQ(2023, table.RowAt(0)->year);
        EXPECT_FALSE(grey(2, 4));
        table.EnableWindow(FALSE);
        EXPECT_TRUE(grey(1, 1)) << "a disabled table is grey";
        d.click(IDCANCEL);
    });
    CDialog page(9301);
    page.DoModal();
}

// A row-button table as a user works it: an empty table offers only its add
// row, whose double click and Delete do nothing; Insert and Enter there add
// (a cancelled add keeps nothing); a press on "- Удалить" of a row that is not
// current deletes that row; whole rows selected go after one question; the
// menu greys editing and deleting on the add row.
TEST_F(FaldoricTables, ARowButtonTablesRowsComeAndGoThroughItsButtonsKeysAndMenu) {
    CModuleResourceManage resources(faldoric::ResourceModule());
    quest::COtherOrganizWnd table;
    const auto add = [&](test::Dialog& d, const char* name, UINT key) {
        ui.onDialog(quest::kOtherOrganizDialog, [name](test::Dialog& row) {
            EXPECT_EQ(CString("Добавление"), row.caption());
            if (!name) return row.click(IDCANCEL);
            row.type(1056, name);
            row.type(1058, "торговля");
            row.retype(1024, "10");
            row.click(IDOK);
            if (!row.ended()) row.click(IDCANCEL);
        });
        table.SetFocus();
        d.press(key);
    };
    const auto names = [&table] {
        std::string all;
        for (const auto& r : table.GetRows())
            all += std::string(r->OtherOrg) + ";";
        return all;
    };
    bool editGreyed = false, deleteGreyed = false, addOffered = false;
    auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
        editGreyed = orn::menu::CommandByText(menu, "Редактировать") == 0;
        deleteGreyed = orn::menu::CommandByText(menu, "Удалить") == 0;
        addOffered = orn::menu::CommandByText(menu, "Добавить") != 0;
        return 0;
    });
    ui.onDialog(9303, [&](test::Dialog& d) {
        ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), 1055));
        ASSERT_EQ(1u, table.GetRowCount()) << "the add row alone";
        EXPECT_EQ(CString("+ Добавить"), table.GetValueRowCol(1, 4));
        EXPECT_EQ(CString(""), table.GetValueRowCol(0, 4)) << "the buttons' column has no title";
        gx::input::DoubleClick(table, 1, 1); // no row dialog: the script expects none
        table.SetCurrentCell(1, 1);
        table.SetFocus();
        d.press(VK_DELETE); // no question either
        EXPECT_TRUE(ui.messages().empty());
        gx::input::RightClick(table, 1, 1);
        EXPECT_TRUE(editGreyed && deleteGreyed && addOffered);
        add(d, "А", VK_INSERT);
        table.SetCurrentCell(2, 1);
        add(d, nullptr, VK_RETURN); // Enter on the add row, then Cancel
        EXPECT_EQ("А;", names());
        add(d, "Б", VK_INSERT);
        add(d, "В", VK_INSERT);
        table.SetCurrentCell(1, 1);
        table.Redraw();
        EXPECT_EQ(CString(".. Изменить"), table.GetValueRowCol(1, 4));
        EXPECT_EQ(CString("- Удалить"), table.GetValueRowCol(2, 4));
        ui.answer(IDYES);
        gx::input::Click(table, 2, 4);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Вы действительно хотите удалить запись?"), ui.messages()[0].text);
        EXPECT_EQ(CString("Подтверждение"), ui.messages()[0].caption);
        EXPECT_EQ("А;В;", names()) << "the row pressed goes, not the current one";
        table.SelectRange(CGXRange().SetRows(1, 2));
        ui.answer(IDYES);
        table.SetFocus();
        d.press(VK_DELETE);
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_EQ(CString("Вы действительно хотите удалить 2 записи(ей)?"), ui.messages()[1].text);
        EXPECT_EQ("", names());
        d.click(IDCANCEL);
    });
    CDialog page(9303);
    page.DoModal();
    orn::menu::SetPopupChooser(previous);
}

// A new row: no date, no amount, the national currency, which is not
// chosen before the denomination. The date typed is kept when Tab leaves the
// table for the page's next field.
TEST_F(FaldoricTables, TheBalanceRowIsTypedWhereItStandsAndTabLeavesIt) {
    faldoric::CBalanceWnd table;
    ui.onDialog(9302, [&](test::Dialog& d) {
        ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), 1588, 0));
        EXPECT_EQ(CString(""), table.GetValueRowCol(1, 1));
        EXPECT_EQ(CString("0.00"), table.GetValueRowCol(1, 2));
        EXPECT_EQ(faldoric::CurrencyText(GetGlobalData()->NatCurrency), table.GetValueRowCol(1, 3));
        gx::input::Click(table, 1, 3);
        EXPECT_FALSE(table.IsActiveCurrentCell()) << "the currency is not chosen";
        gx::input::Click(table, 1, 1);
        gx::input::Keys("01122025");
        gx::input::Press(VK_TAB);
        EXPECT_EQ(d.item(1001), ::GetFocus()) << "Tab leaves the table";
        char day[Date::StrSize] = {};
        EXPECT_STREQ("01.12.2025", table.RowDate().ToStr(day, DATE_DDMMYYYY));
        d.click(IDCANCEL);
    });
    CDialog page(9302);
    page.DoModal();
}

// Each row dialog of the application shows its help where it has a help
// button, refuses a typed "~" and a value its tests refuse, and Cancel then
// leaves the row as it was.
TEST_F(FaldoricTables, RowDialogsWriteOnlyOnOk) {
    CModuleResourceManage resources(faldoric::ResourceModule());
    quest::sBankDetailsRow bank;
    bank.BankCode = 795;
    bank.Account.Set("BY71DEMO30120012345678900933");
    bank.CurrCode = 933;
    bank.Overturn = 50;
    sMainKindActivitiesRow activity;
    std::strcpy(activity.MKAActivity, "Торговля");
    activity.MKAWeight = 100;
    sOtherOrganizRow stake;
    std::strcpy(stake.OtherOrg, "ООО \"Лето\"");
    std::strcpy(stake.ActivityOrg, "торговля");
    stake.PercentOrg = 25;
    sOrganizationRow post;
    std::strcpy(post.Name, "ООО \"Зима\"");
    std::strcpy(post.BusinessType, "торговля");
    std::strcpy(post.Position, "директор");
    faldoric::sTakingRow receipts;
    receipts.BankCode = 795;
    receipts.Total[0] = 1000;
    faldoric::sProductIncomeRow revenue{Money(1500.0), static_cast<int>(Date().GetYear()) - 1, 933};
    Date months[6];
    for (int m = 0; m < 6; ++m) {
        CString day;
        day.Format("01.%02d.2026", 11 - m);
        months[m] = Date(day.GetString(), DATE_DDMMYYYY);
    }
    const struct {
        UINT dialog;
        int help;  // its help button, 0 for none
        int field; // a field retyped to what is refused
        const char *value, *message;
        std::function<bool()> edit;
        std::function<bool()> kept;
    } cases[] = {
        {136, 1506, 1063, "150", "Введите корректное значение % оборота.",
         [&] { return quest::EditBankDetails(bank, 1, nullptr); }, [&] { return bank.Overturn == 50; }},
        {142, 1522, 1138, "Торговля~опт", quest::SeparatorMessage(),
         [&] { return quest::EditMainKindActivity(activity, 1, nullptr); },
         [&] { return std::strcmp(activity.MKAActivity, "Торговля") == 0; }},
        {135, 1505, 1056, "ООО ~Зима~", quest::SeparatorMessage(),
         [&] { return quest::EditOtherOrganiz(stake, 1, nullptr); },
         [&] { return std::strcmp(stake.OtherOrg, "ООО \"Лето\"") == 0; }},
        {138, 1509, 1093, "дир~ектор", quest::SeparatorMessage(),
         [&] { return quest::EditOrganization(post, 1, nullptr); },
         [&] { return std::strcmp(post.Position, "директор") == 0; }},
        {149, 0, 1624, "0", "Введите хотя бы одну сумму за последние шесть месяцев.",
         [&] { return faldoric::EditTakingRecord(receipts, 1, nullptr, months); },
         [&] { return receipts.Total[0] == 1000; }},
        {163, 0, 1592, "0", "Введите сумму выручки за указанный год!",
         [&] { return faldoric::EditProductIncome(revenue, 1, 1, nullptr); },
         [&] { return revenue.amount.CompareFromStr(1500) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        ui.clearMessages();
        const size_t helps = ui.helpCalls().size();
        ui.onDialog(c.dialog, [&](test::Dialog& d) {
            EXPECT_EQ(CString("Редактирование"), d.caption().Left(14));
            if (c.help) {
                EXPECT_NE(0, ::SendMessage(d.item(c.help), BM_GETIMAGE, IMAGE_BITMAP, 0))
                    << "the help picture";
                d.click(c.help);
            }
            d.retype(c.field, c.value);
            ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            d.click(IDCANCEL);
        });
        EXPECT_FALSE(c.edit());
        EXPECT_TRUE(c.kept()) << "Cancel keeps nothing";
        EXPECT_EQ(helps + (c.help ? 1 : 0), ui.helpCalls().size());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(Utf8(c.message), Utf8(ui.messages()[0].text));
    }
}

// The founder's dialog shows the help picture of every other help button and
// takes a share of at most three whole digits.
TEST_F(FaldoricTables, TheFoundersDialogShowsTheHelpPictureAndTakesAShareOfThreeWholeDigits) {
    CModuleResourceManage resources(faldoric::ResourceModule());
    quest::sFundRow row;
    ui.onDialog(quest::kFundDialog, [&](test::Dialog& d) {
        quest_test::ExpectPictures(d, {1113, 1114, 1115, 1116, 1117});
        d.retype(1024, "12345");
        EXPECT_EQ(CString("123.0000"), d.text(1024)) << "the fourth digit refused";
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(quest::EditFund(row, 0, nullptr, {}));
}

} // namespace
