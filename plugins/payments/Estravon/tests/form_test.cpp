// The request form's own checks on OK, as a user meets them: each wrong
// field refused with its one message and the focus on it; the form's
// defaults for a new request; the purpose cut into its two parameters.
#include <string>

#include "requestworld.h"

namespace estravon_test {
namespace {

constexpr UINT kFrame = 1328;

class RequestForm : public RequestFixture {};

TEST_F(RequestForm, ANewRequestStartsFromTheOrganisationAndItsAccount) {
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(1308));
        EXPECT_EQ(CString("22"), d.text(1030));
        EXPECT_EQ(CString(kOwnAcc), d.text(1316));
        EXPECT_FALSE(d.isEnabled(1316));
        EXPECT_EQ(CString("190000020"), d.text(1318));
        EXPECT_EQ(CString("0"), d.text(1013));
        EXPECT_TRUE(d.text(1313).IsEmpty());
        // The save button waits for a payer's name, bank and account.
        EXPECT_FALSE(d.isEnabled(1314));
        d.type(1313, "ООО ПЛАТЕЛЬЩИК");
        d.choose(1312, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1306, kDebtorAcc);
        EXPECT_TRUE(d.isEnabled(1314));
        // A date of a year 2000 leaves the field refused and replaced by today.
        ui.clearMessages();
        d.retype(1311, "01012000"); // the digits over the selection, the points stepped over
        d.focus(1313);
        d.pump();
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(0, ui.messages()[0].text.Find("Параметр 'DatePlt' (Дата документа) Неверный формат"));
        EXPECT_EQ(CString(Today().c_str()), d.text(1311));
        d.click(IDCANCEL);
    });
    EXPECT_NE(1, session.journal().newQuery(29, account));
    EXPECT_EQ(0, test::queryCount());
}

TEST_F(RequestForm, TheFrameShowsTheWholeWidthOfTheFormAndItsButtonsBelowIt) {
    auto rectOf = [](HWND h) {
        CRect r;
        ::GetWindowRect(h, &r);
        return r;
    };
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        const HWND form = ::GetParent(d.item(1313));
        const CRect formRect = rectOf(form), ok = rectOf(d.item(IDOK)), cancel = rectOf(d.item(IDCANCEL));
        CRect client;
        ::GetClientRect(d.hwnd(), &client);
        EXPECT_LE(formRect.Width(), client.Width());
        // The form's rightmost field lies inside the form's window.
        EXPECT_LE(rectOf(d.item(1318)).right, formRect.right);
        EXPECT_GE(ok.top, formRect.bottom);
        EXPECT_LE(cancel.right, rectOf(d.hwnd()).right);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(29, account);
}

TEST_F(RequestForm, EachWrongFieldIsRefusedWithItsMessageAndTheFocus) {
    const struct {
        int field;
        const char* wrong;
        const char* message;
        const char* mended;
    } cases[] = {
        {1308, "000", "Номер платежной инструкции не может состоять целиком из символов 0.", "15"},
        {1306, "BY00DEMO30120012345678900933", "Счет по дебету (отправителя) задан неверно", kDebtorAcc},
        {1303, "12345", "Неверный УНП плательщика!", "190000033"},
        // A claim of a negative amount is no claim: refused as an empty one.
        {1309, "-5", "Необходимо заполнить поле \"Сумма\"", "100"},
        {1309, "0,00", "Необходимо заполнить поле \"Сумма\"", "100"},
        {1030, "7", "Длина значения поля \"Очередность платежа\"", "22"},
        {1030, "49", "Не верно заполнено поле \"Очередность платежа\"", "22"},
    };
    std::vector<std::string> refused;
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        d.type(1313, "ООО ПЛАТЕЛЬЩИК");
        d.choose(1312, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1306, kDebtorAcc);
        d.retype(1309, "100");
        d.type(1323, "ОПЛАТА");
        for (const auto& c : cases) {
            d.retype(c.field, c.wrong);
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_FALSE(d.ended()) << c.wrong;
            if (d.ended()) return;
            EXPECT_EQ(1u, ui.messages().size()) << c.wrong << " " << LastMessage();
            EXPECT_EQ(0, ui.messages().back().text.Find(c.message)) << LastMessage();
            EXPECT_EQ(d.item(c.field), ::GetFocus()) << c.wrong;
            refused.push_back(c.wrong);
            d.retype(c.field, c.mended);
        }
        d.click(IDCANCEL);
    });
    session.journal().newQuery(29, account);
    EXPECT_EQ(std::size(cases), refused.size());
    EXPECT_EQ(0, test::queryCount());
}

TEST_F(RequestForm, ANonResidentsAccountTakesTheNonMemberLayout) {
    ASSERT_EQ(1, Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
                     "DivisionCode, DivisionAddress) VALUES (1702, 1, 1, 933, 'BY36DEMO17020000000000000933', 1, 1, "
                     "'ООО ДЕМО', '795', 'г. Минск')"));
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        for (int id : {1011, 1012, 1007, 1021})
            EXPECT_TRUE(d.isVisible(id)) << id;
        EXPECT_FALSE(d.isVisible(1315));
        EXPECT_TRUE(d.isEnabled(1316));
        EXPECT_TRUE(d.isEnabled(1318));
        EXPECT_EQ(CString("BY36DEMO17020000000000000933"), d.text(1007));
        d.type(1313, "ООО ПЛАТЕЛЬЩИК");
        d.choose(1312, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1306, kDebtorAcc);
        d.retype(1309, "100");
        d.type(1323, "ОПЛАТА");
        // The recipient's account and bank are the user's to type here.
        const struct {
            const char* message;
            int focus;
            const char* typed;
        } steps[] = {
            {"Поле счет получателя \"Кредит\" должно быть заполнено.", 1316, "BY36DEMO17020000000000000933"},
            {"Поле \"Банк получателя\" должно быть заполнено.", 1011, "DEMOBY2X"},
        };
        for (const auto& s : steps) {
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(s.message), ui.messages()[0].text);
            EXPECT_EQ(d.item(s.focus), ::GetFocus());
            d.type(s.focus, s.typed);
        }
        d.click(IDCANCEL);
    });
    session.journal().newQuery(29, Account(1702, 1, 1));
    EXPECT_EQ(0, test::queryCount());
}

} // namespace
} // namespace estravon_test
