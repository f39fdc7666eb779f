// The conversion order's form through the journal's query manager: what it
// refuses on OK before anything is checked, an order reopened with every
// field as it was stored, and its additional parameters with a further deal
// passport kept with the order.
#include <cstdio>
#include <string>
#include <vector>

#include "../form_ids.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/profile.h"
#include "plugins/payments/common/ippassportdlg.h"
#include "lindovalworld.h"

namespace lindoval_test {
namespace {

class ConversionForm : public testing::Test {
protected:
    ConversionForm() {
        SetUpWorld(session.installation());
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // A sale typed as the user types it.
    static void TypeSale(test::Dialog& d, const char* amount) {
        d.choose(21026, (std::string(kUsdAcc) + " (USD)").c_str());
        d.type(1006, amount);
        d.click(21030);
        d.type(1012, "ОАО ДЕМОБАНК");
        d.type(21032, kBic);
        d.type(1104, "ООО \"ДЕМО\"");
        d.type(1016, kPayerAcc);
        d.type(1018, "190000020");
        d.type(1023, "ОБЯЗАТЕЛЬНАЯ ПРОДАЖА");
    }
    std::string LastMessage() const {
        return ui.messages().empty() ? "" : ui.messages().back().text.GetString();
    }

    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
};

TEST_F(ConversionForm, OkRefusesWhatIsMissingOrCannotBeAConversion) {
    const struct {
        const char* what;
        std::function<void(test::Dialog&)> change;
        const char* message;
    } cases[] = {
        {"zero amount", [](test::Dialog& d) { d.retype(1006, "0,004"); },
         "Не заполнены поля:\n- Сумма платежа\n"},
        {"both amounts", [](test::Dialog& d) { d.retype(1013, "10"); },
         "Не заполнены поля:\n- При конверсии необходимо ввести только одну сумму\n"},
        {"no rate", [](test::Dialog& d) { d.click(21030); },
         "Не заполнены поля:\n- Курс конверсии (покупки/продажи)\n"},
        {"no beneficiary", [](test::Dialog& d) { d.retype(1104, " "); },
         "Не заполнены поля:\n- Наименование бенефициара\n"},
        {"no purpose", [](test::Dialog& d) { d.retype(1023, " "); },
         "Не заполнены поля:\n- Назначение платежа\n"},
        {"unknown budget code", [](test::Dialog& d) { d.type(1031, "99999"); },
         "Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
            TypeSale(d, "1000");
            c.change(d);
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(0u, LastMessage().find(c.message)) << Cp1251ToUtf8(LastMessage());
            d.click(IDCANCEL);
        });
        EXPECT_EQ(2, session.journal().newQuery(62, Account(3012, 12345678, 1)));
    }
    EXPECT_EQ(0, test::queryCount());
}

// The typed edits keep out what cannot be the field's value: no minus in an
// amount, the rate's digits as its format N(12,4) gives them (seven and four),
// no impossible date, and the beneficiary's UNP checked as a UNP for a sale
// (typed or on OK), letters and digits while no account makes the order a sale.
TEST_F(ConversionForm, ItsFieldsTakeOnlyWhatTheirValuesCanBe) {
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1018, "de-12/34");
        EXPECT_EQ(CString("DE1234"), d.text(1018));
        // The currency account makes the order a sale: what the field holds is no UNP then.
        d.choose(21026, (std::string(kUsdAcc) + " (USD)").c_str());
        ui.clearMessages();
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Неверный УНП!"), ui.messages()[0].text);
        EXPECT_EQ(d.item(1018), ::GetFocus());
        EXPECT_EQ(CString("0"), d.text(1018));
        ui.clearMessages();
        d.retype(1006, "-12,345");
        EXPECT_EQ(CString("12.34"), d.text(1006));
        d.retype(1014, "123456789,123456");
        EXPECT_EQ(CString("1234567.1234"), d.text(1014));

        ui.clearMessages();
        d.retype(1011, "31022017");
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Неверное значение даты!"), ui.messages()[0].text);
        EXPECT_NE(CString("31.02.2017"), d.text(1011));

        ui.clearMessages();
        d.retype(1018, "19000000"); // eight characters
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Неверный УНП!"), ui.messages()[0].text);
        d.retype(1018, "D190000005");
        EXPECT_EQ(CString("190000005"), d.text(1018));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(62, Account(3012, 12345678, 1)));
}

TEST_F(ConversionForm, AStoredOrderReopensAsItWasAndKeepsItsAdditionalParameters) {
    ui.onDialog(lindoval::IDD_ADD_DOP_PARAM, [&](test::Dialog& d) {
        d.type(lindoval::IDC_ADP_DATE, "01022017");
        d.type(lindoval::IDC_ADP_NUM1, "1234");
        d.type(lindoval::IDC_ADP_NUM2, "123456");
        d.type(lindoval::IDC_ADP_SUM, "100");
        d.click(IDOK);
    });
    ui.onDialog(lindoval::IDD_DOP_PARAMS, [&](test::Dialog& d) {
        d.choose(lindoval::IDC_DP_CHARGES,
                 "(SHA) Расходы банка отправителя за счет плательщика, расходы других банков "
                 "за счет бенефициара");
        d.type(lindoval::IDC_DP_DATE, "15032017");
        d.type(lindoval::IDC_DP_NUM1, "0012");
        d.type(lindoval::IDC_DP_NUM2, "000034");
        d.type(lindoval::IDC_DP_CO, "2101");
        d.click(lindoval::IDC_DP_SEVERAL);
        d.click(lindoval::IDC_DP_ADD);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(LastMessage());
    });
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        TypeSale(d, "1000");
        d.click(lindoval::IDC_ADDITIONAL);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(LastMessage());
    });
    ASSERT_EQ(1, session.journal().newQuery(62, Account(3012, 12345678, 1)));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ("SHA", stored.param("E"));
    EXPECT_EQ("150317", stored.param("PSPDate"));
    EXPECT_EQ("15.03.2017 N 0012/000034; 01.02.2017 N 1234/123456", stored.param("PSPField"));
    EXPECT_EQ("01.02.2017 N 1234/123456", stored.param("PSPField2"));
    EXPECT_NE(std::string::npos, stored.param("_Table").find("NumPP1=1234~")) << stored.param("_Table");
    EXPECT_EQ("", stored.param("X"));
    EXPECT_EQ("X", stored.param("Z"));

    // Reopened: every field as it was typed; saved again with its status.
    ui.onDialog(lindoval::IDD_DOP_PARAMS, [&](test::Dialog& d) {
        EXPECT_EQ(CString("15.03.2017"), d.text(lindoval::IDC_DP_DATE));
        EXPECT_EQ(CString("0012"), d.text(lindoval::IDC_DP_NUM1));
        EXPECT_EQ(CString("2101"), d.text(lindoval::IDC_DP_CO));
        d.click(IDCANCEL);
    });
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - редактирование"));
        EXPECT_EQ(CString(stored.param("N_plt").c_str()), d.text(1008));
        EXPECT_EQ(CString((std::string(kUsdAcc) + " (USD)").c_str()), d.text(21026));
        EXPECT_EQ(CString("1000.00"), d.text(1006));
        EXPECT_TRUE(d.checked(21030));
        EXPECT_FALSE(d.isEnabled(1014));
        EXPECT_EQ(CString(kBic), d.text(21032));
        EXPECT_EQ(CString("ООО \"ДЕМО\""), d.text(1104));
        EXPECT_EQ(CString(kPayerAcc), d.text(1016));
        EXPECT_EQ(CString("ОБЯЗАТЕЛЬНАЯ ПРОДАЖА"), d.text(1023));
        d.click(lindoval::IDC_ADDITIONAL);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(LastMessage());
    });
    ASSERT_EQ(1, session.journal().editQuery(stored.id()));
    const test::StoredQuery again(stored.id());
    EXPECT_EQ(16, again.status());
    EXPECT_EQ(stored.param("ABW"), again.param("ABW"));
    EXPECT_EQ(stored.param("_Table"), again.param("_Table"));
    EXPECT_EQ(1, test::queryCount());
}

// An individual entrepreneur pays: the form takes the identity document from
// the organisation's settings into the payer name's block and shows the
// address; a new document replaces only that block, and the stored name has none.
TEST_F(ConversionForm, AnEntrepreneursDocumentTravelsInItsOwnFields) {
    SetBankSetting(9, "1", MainConnection);
    SetBankSetting(16, "3", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "01.02.2010", MainConnection);
    SetBankSetting(11, "ровд центрального района", MainConnection);
    SetBankSetting(19, "1234567A001PB1", MainConnection);
    // A name with "DOC" inside a word keeps it.
    RunSql("UPDATE Clients SET Name = 'ИП DOCENKO' WHERE ClientCode = 1");
    ui.onDialog(IDD_IP_PASSPORT, [&](test::Dialog& d) {
        EXPECT_EQ(CString("MP1234567"), d.text(IDC_IPP_NUMBER));
        d.retype(IDC_IPP_NUMBER, "KH7654321");
        d.click(IDOK);
    });
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Плательщик ИП (физ.лицо)"), d.text(lindoval::IDC_PAYER_GROUP));
        EXPECT_TRUE(d.isVisible(lindoval::IDC_IP_PASSPORT));
        EXPECT_TRUE(d.isEnabled(lindoval::IDC_PAYER_ADDRESS));
        EXPECT_EQ(CString("ИП DOCENKO DOC 03 MP1234567 1234567A001PB1 01.02.2010 РОВД ЦЕНТРАЛЬНОГО РАЙОНА"),
                  d.text(1002));
        d.click(lindoval::IDC_IP_PASSPORT);
        EXPECT_EQ(CString("ИП DOCENKO DOC 03 KH7654321 1234567A001PB1 01.02.2010 РОВД ЦЕНТРАЛЬНОГО РАЙОНА"),
                  d.text(1002));
        TypeSale(d, "1000");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(LastMessage());
    });
    ASSERT_EQ(1, session.journal().newQuery(62, Account(3012, 12345678, 1)));
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ("ИП DOCENKO", stored.param("Name"));
    EXPECT_EQ("1", stored.param("IsFiz"));
    EXPECT_EQ("3", stored.param("PassT"));
    EXPECT_EQ("KH7654321", stored.param("PassN"));
    EXPECT_EQ("01.02.2010", stored.param("PassDate"));
    EXPECT_EQ("Г. МИНСК, УЛ. ПРИМЕРНАЯ, 10", stored.param("NameAdr"));
}

// An organisation whose own name holds " DOC" and a word with a digit keeps its name whole: only a
// block the form appended is cut.
TEST_F(ConversionForm, AnOrganisationsNameHoldingDocIsStoredWhole) {
    RunSql("UPDATE Clients SET Name = 'ООО DOC 24' WHERE ClientCode = 1");
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(CString("ООО DOC 24"), d.text(1002));
        TypeSale(d, "1000");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(LastMessage());
    });
    ASSERT_EQ(1, session.journal().newQuery(62, Account(3012, 12345678, 1)));
    EXPECT_EQ("ООО DOC 24", test::lastQuery().param("Name"));
}

// The bank edition chooses the form's layout: which controls it has, and a
// sale stored from each with its purpose in the parameters the layout fills.
TEST_F(ConversionForm, EachEditionsLayoutHasItsControlsAndStoresASale) {
    const struct {
        int edition;
        std::vector<int> present, absent;
        const char* nazn1; // what the purpose's second part gets
    } cases[] = {
        {5, {1021, 21047, 21042, 1128, 1178}, {21028, 1024, 1040, 21045, 21046, 21040, 21037}, ""},
        {1, {1024, 1040, 21045, 21046, 21028, 1128}, {1021, 21047, 21042, 21040, 21037}, ""},
        {13, {21040, 21042, 21037, 21028}, {1128, 1178, 1021, 21047, 1024}, "ВТОРАЯ ЧАСТЬ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "ОАО %s",
                      abernyx_test::EditionName(c.edition));
        RunSql(
            (std::string("UPDATE Passport SET BankName = 'ОАО ") + abernyx_test::EditionName(c.edition) + "'")
                .c_str());
        ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
            for (int id : c.present)
                EXPECT_NE(nullptr, d.item(id)) << id;
            for (int id : c.absent)
                EXPECT_EQ(nullptr, d.item(id)) << id;
            TypeSale(d, "1000");
            if (c.edition == 13) d.type(21040, "ВТОРАЯ ЧАСТЬ");
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(LastMessage());
        });
        ASSERT_EQ(1, session.journal().newQuery(62, Account(3012, 12345678, 1)));
        const test::StoredQuery stored = test::lastQuery();
        EXPECT_EQ("ОБЯЗАТЕЛЬНАЯ ПРОДАЖА", stored.param("NaznText"));
        EXPECT_EQ(c.nazn1, stored.param("NaznText1"));
        EXPECT_EQ(c.edition == 5 ? "0" : "", stored.param("IsCorrBank"));
    }
}

// The further passports' menu offers editing and deleting only on a
// passport's row; adding always.
TEST_F(ConversionForm, TheFurtherPassportsMenuEditsOnlyARow) {
    std::vector<std::pair<bool, bool>> shown; // editing, deleting enabled
    orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) {
        const auto enabled = [&](UINT id) {
            return (::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
        };
        EXPECT_TRUE(enabled(lindoval::ID_DP_ADD));
        shown.emplace_back(enabled(lindoval::ID_DP_EDIT), enabled(lindoval::ID_DP_DELETE));
        return 0u;
    });
    ui.onDialog(lindoval::IDD_ADD_DOP_PARAM, [&](test::Dialog& d) {
        d.type(lindoval::IDC_ADP_DATE, "01022017");
        d.type(lindoval::IDC_ADP_NUM1, "1234");
        d.type(lindoval::IDC_ADP_NUM2, "123456");
        d.type(lindoval::IDC_ADP_SUM, "100");
        d.click(IDOK);
    });
    ui.onDialog(lindoval::IDD_DOP_PARAMS, [&](test::Dialog& d) {
        d.type(lindoval::IDC_DP_DATE, "15032017");
        d.click(lindoval::IDC_DP_SEVERAL);
        const HWND grid = d.item(lindoval::IDC_DP_GRID);
        const auto menuKey = [&] { ::SendMessage(grid, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid), -1); };
        menuKey();
        d.click(lindoval::IDC_DP_ADD);
        auto* kit = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandlePermanent(grid));
        ASSERT_NE(nullptr, kit);
        ASSERT_EQ(1u, kit->GetRowCount());
        kit->SetCurrentCell(1, 1);
        menuKey();
        d.click(IDCANCEL);
    });
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        TypeSale(d, "1000");
        d.click(lindoval::IDC_ADDITIONAL);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(62, Account(3012, 12345678, 1));
    orn::menu::SetPopupChooser(nullptr);
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(std::make_pair(false, false), shown[0]);
    EXPECT_EQ(std::make_pair(true, true), shown[1]);
}

// Edition 7 lines the rate controls up: the exchange button reaches the
// conversion currency's right edge, the rate date ends under the rate, its
// caption 5 pixels before it; a sale into the national currency at the bank's
// base rate has no rate date.
TEST_F(ConversionForm, EditionSevenLinesUpItsRateControls) {
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "ОАО %s",
                  abernyx_test::EditionName(7));
    RunSql((std::string("UPDATE Passport SET BankName = 'ОАО ") + abernyx_test::EditionName(7) + "'").c_str());
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        auto rectOf = [&](int id) {
            CRect r;
            ::GetWindowRect(d.item(id), &r);
            return r;
        };
        d.choose(21026, (std::string(kUsdAcc) + " (USD)").c_str());
        EXPECT_EQ(rectOf(21020).right, rectOf(21030).right);
        EXPECT_EQ(rectOf(1014).right, rectOf(21034).right);
        EXPECT_EQ(rectOf(21034).left - 5, rectOf(21035).right);
        EXPECT_EQ(CString("Обязательная продажа по базовому курсу банка"), d.text(21030));
        d.click(21030);
        EXPECT_FALSE(d.isEnabled(21034));
        EXPECT_EQ(CString(""), d.text(21034));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(62, Account(3012, 12345678, 1)));
}

// The dialog opens as wide as its form and as high as the user left it (400
// at first), its buttons and form follow its size, and the height is kept.
TEST_F(ConversionForm, TheDialogKeepsTheUsersHeightAndFollowsItsSize) {
    const char* section = "DialogParameters\\Lindoval\\CStdFormDlg";
    auto rectOf = [](HWND h) {
        CRect r;
        ::GetWindowRect(h, &r);
        return r;
    };
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(400, rectOf(d.hwnd()).Height());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(62, Account(3012, 12345678, 1));
    orn::profile::WriteInt(section, "YSize", 300);  // lower than the minimum: still taken on opening
    orn::profile::WriteInt(section, "XSize", 2000); // a width left earlier: the form's width holds
    ui.onDialog(lindoval::IDD_HOST, [&](test::Dialog& d) {
        const CRect opened = rectOf(d.hwnd());
        EXPECT_EQ(300, opened.Height());
        MINMAXINFO info{};
        ::SendMessage(d.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(400, info.ptMinTrackSize.y);
        EXPECT_EQ(info.ptMinTrackSize.x, opened.Width());
        const CRect ok = rectOf(d.item(IDOK)), form = rectOf(d.item(lindoval::IDC_FORM_WINDOW));
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, opened.Width() + 40, 530, SWP_NOMOVE | SWP_NOZORDER);
        d.pump();
        EXPECT_EQ(ok.left + 20, rectOf(d.item(IDOK)).left);
        EXPECT_EQ(ok.top + 230, rectOf(d.item(IDOK)).top);
        EXPECT_EQ(form.Width() + 40, rectOf(d.item(lindoval::IDC_FORM_WINDOW)).Width());
        EXPECT_EQ(form.Height() + 230, rectOf(d.item(lindoval::IDC_FORM_WINDOW)).Height());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(62, Account(3012, 12345678, 1));
    EXPECT_EQ(530u, orn::profile::GetInt(section, "YSize", 0));
    EXPECT_EQ(0, test::queryCount());
}

} // namespace
} // namespace lindoval_test
