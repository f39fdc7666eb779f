// One payment of the attached list as the user adds it on the list page: each
// field the register needs is asked for in turn, the list asks for three.
#include <functional>

#include "form.h"
#include "platform/grid/core.h"
#include "listpage.h"
#include "orderfixture.h"
#include "paylist.h"
#include "payitemdlg.h"

using namespace abernyx_test;
using namespace abernyx;

namespace {

class PayItem : public OrderFixture {
protected:
    PayItem() {
        SetEdition(9);
        InstallTestCheckModule();
        session.installation().writeFile("INI/Q009B739.ini", "[Options]\r\nShowReestr=1\r\n");
    }

    // Opens a stored order with an empty list of the type on its list page,
    // runs the handler of the item dialog after "Добавить" and answers the
    // page's grid afterwards, a line of cells a row.
    using Lines = std::vector<std::vector<std::string>>;
    Lines AddOnPage(const char* type, const std::function<void(test::Dialog&)>& onItem) {
        Set({{"ReestrSign", type}, {"ReestrAccSign", "0"}, {"_Table1", ""}});
        const long id = StoreOrder();
        Lines rows;
        ui.onDialog(IDD_PAY_ITEM, onItem);
        ui.onDialog(IDD_HOST, [&](test::Dialog& d) {
            HWND tab = d.item(IDC_TAB);
            ::SendMessage(tab, TCM_SETCURSEL, 1, 0);
            NMHDR header{tab, static_cast<UINT_PTR>(IDC_TAB), TCN_SELCHANGE};
            ::SendMessage(d.hwnd(), WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&header));
            d.pump();
            d.click(IDC_LIST_ADD);
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_LIST_ROWS)));
            if (grid)
                for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r) {
                    rows.emplace_back();
                    for (ROWCOL c = 1; c <= grid->GetColCount(); ++c)
                        rows.back().push_back(grid->GetValueRowCol(r, c).GetString());
                }
            d.click(IDCANCEL);
        });
        session.journal().editQuery(id);
        return rows;
    }

    // The first document type the type list offers.
    static void ChooseSomeDocType(test::Dialog& d) {
        HWND combo = d.item(IDC_PI_DOCTYPE);
        char text[256] = {};
        ASSERT_GT(::SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
        ::SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        d.choose(IDC_PI_DOCTYPE, text);
    }
};

TEST_F(PayItem, ARegisterRowIsAskedForFieldByFieldAndKeepsNoAccountWithoutTheSign) {
    const std::string client40(40, 'К');
    const auto rows = AddOnPage("1", [&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление платежа"), d.caption());
        EXPECT_FALSE(d.isVisible(IDC_PI_FACEACC));
        // No document type: its four boxes are closed.
        EXPECT_FALSE(d.isEnabled(IDC_PI_DOCDATE));
        ChooseSomeDocType(d);
        EXPECT_TRUE(d.isEnabled(IDC_PI_DOCDATE));
        const struct {
            const char* field;
            int focus;
            std::function<void()> mend;
        } steps[] = {
            {"Сумма", IDC_PI_AMOUNT, [&] { d.retype(IDC_PI_AMOUNT, "10"); }},
            {"Наименование/ФИО клиента", IDC_PI_CLIENT, [&] { d.type(IDC_PI_CLIENT, client40.c_str()); }},
            {"Дополнительная информация", IDC_PI_ADDINFO, [&] { d.type(IDC_PI_ADDINFO, "ВЗНОС"); }},
            {"Номер оператора/подразделения", IDC_PI_OPERATOR, [&] { d.type(IDC_PI_OPERATOR, "7"); }},
            {"Дата платежа", IDC_PI_PAYDATE, [&] { d.type(IDC_PI_PAYDATE, "01032024"); }},
            {"Время платежа", IDC_PI_PAYTIME, [&] { d.type(IDC_PI_PAYTIME, "103000"); }},
            {"Номер платежа", IDC_PI_PAYNUM, [&] { d.type(IDC_PI_PAYNUM, "15"); }},
        };
        for (const auto& s : steps) {
            ui.clearMessages();
            d.click(IDOK);
            ASSERT_FALSE(d.ended()) << Cp1251ToUtf8(s.field);
            EXPECT_EQ(std::string("Необходимо заполнить поле \"") + s.field + "\".", LastMessage());
            EXPECT_EQ(CString("Сообщение"), ui.messages().back().caption);
            EXPECT_EQ(s.focus, d.focusId());
            s.mend();
        }
        // Name and address together hold at most 70 characters.
        d.type(IDC_PI_ADDRESS, std::string(31, 'А').c_str());
        ui.clearMessages();
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(0u, LastMessage().find("Суммарная длина полей"));
        d.retype(IDC_PI_ADDRESS, std::string(30, 'А').c_str());
        // Without "Признак счета" an account typed is not kept.
        d.focus(IDC_PI_ACCOUNT);
        d.keys("3012123456789");
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        EXPECT_EQ(0u, LastMessage().find("Не выбрана опция \"Признак счета\""));
    });
    ASSERT_EQ(1u, rows.size());
    ASSERT_EQ(15u, rows[0].size());
    EXPECT_EQ(client40, rows[0][1]);
    EXPECT_EQ("01.03.2024", rows[0][5]);
    EXPECT_EQ("10:30:00", rows[0][6]);
    EXPECT_EQ("", rows[0][13]); // the account was not kept
}

TEST_F(PayItem, AListRowNeedsAmountNameAndPersonalAccountOnly) {
    const auto rows = AddOnPage("2", [&](test::Dialog& d) {
        for (int hidden : {IDC_PI_ADDRESS, IDC_PI_ADDINFO, IDC_PI_DOCTYPE, IDC_PI_ACCOUNT, IDC_PI_UNN})
            EXPECT_FALSE(d.isVisible(hidden)) << hidden;
        EXPECT_TRUE(d.isVisible(IDC_PI_FACEACC));
        // Enter in a box moves on; Escape does not close.
        d.retype(IDC_PI_AMOUNT, "25,5");
        d.focus(IDC_PI_AMOUNT);
        d.press(VK_RETURN);
        EXPECT_EQ(IDC_PI_CLIENT, d.focusId());
        d.press(VK_ESCAPE);
        ASSERT_FALSE(d.ended());
        d.type(IDC_PI_CLIENT, "ИВАНОВ~И.И.");
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_EQ("Необходимо заполнить поле \"Лицевой счет\".", LastMessage());
        EXPECT_EQ(IDC_PI_FACEACC, d.focusId());
        d.type(IDC_PI_FACEACC, "40");
        // The list's text has no escape for "~".
        ui.clearMessages();
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_NE(std::string::npos, LastMessage().find("'~'"));
        d.retype(IDC_PI_CLIENT, "ИВАНОВ И.И.");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    ASSERT_EQ(1u, rows.size());
    ASSERT_EQ(3u, rows[0].size());
    EXPECT_EQ("ИВАНОВ И.И.", rows[0][0]);
    EXPECT_EQ("40", rows[0][1]);
}

} // namespace
