// The carriers' association guarantee amendment: its check, the default
// beneficiary from the settings file, the validity 27 months after the
// period of issue of TIR carnets, the application made in the journal,
// stored and printed, and a copy that names the current beneficiary.
#include <string>
#include <vector>

#include "plugins/guarantees/tests/amendwindow.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

using AddEdit = int (*)(int, std::vector<CParam>*, Account*, long, long, CWnd*);

class Marrowind : public guarantees::AmendWindow {
protected:
    void SetUp() override { SetUpModule("Marrowind"); }
    // An application that passes the check, made anew at each call so that one case can't spoil
    // the next. It asks for a change of the amount only: Amount is "0" and has both its sums,
    // while Exp and Books are "1" and need no dates.
    static sQuery Valid() {
        return Make(168, {{"IsDraft", "0"},
                          {"PrincipalName", "ООО \"Демо\""},
                          {"PrincipalIDNum", "BY/123/45"},
                          {"PrincipalUNP", "190000005"},
                          {"PrincipalAddress", "г. Минск, ул. Первая, 1"},
                          {"BenefName", "Ассоциация \"БАМАП\""},
                          {"BenefAddress", "г. Минск"},
                          {"BenefUNP", "100003167"},
                          {"BankBenefName", "\"Марвобанк\" ОАО"},
                          {"BankBenefSwift", "KVOMBY2X"},
                          {"NumGuaranty", "M-1"},
                          {"DateGuaranty", "12.01.2009"},
                          {"CurrCode", "840"},
                          {"AmountCifr", "50000.00"},
                          {"Doc", "Письмо"},
                          {"Exp", "1"},
                          {"Amount", "0"},
                          {"AmountOld", "50000.00"},
                          {"AmountNew", "70000.00"},
                          {"Curr", "1"},
                          {"Books", "1"},
                          {"D1", "   "},
                          {"D2", "   "},
                          {"D3", "X"},
                          {"ModeTransfer", "3"},
                          {"CommisPrncpl6", "X"}});
    }
    // The path is the one the form reads below the program's folder. The file has to be written
    // before the dialog opens, as that is when the defaults are read.
    void WriteSettings(const std::string& text) { session.installation().writeFile("INI/Marrowind.ini", text); }
};

TEST_F(Marrowind, TheCheckRefusesTheFirstFailingRule) {
    // Each case breaks a valid application in one respect and names a text its message must
    // contain. Books set to "0" asks for a change of the period, and as no dates are given the old
    // start is the first to be missed. ModeTransfer "1" in the same way calls for
    // ModeTransferSwift.
    const struct {
        std::vector<std::pair<const char*, const char*>> values;
        const char* shown;
    } cases[] = {
        {{{"PrincipalIDNum", ""}}, "(PrincipalIDNum)"},
        {{{"PrincipalUNP", "0"}}, "(PrincipalUNP)"},
        {{{"BenefUNP", "0"}}, "(BenefUNP)"},
        {{{"BankBenefSwift", ""}}, "(BankBenefSwift)"},
        // The old amount is named before the new one is looked at.
        {{{"AmountOld", "0.00"}, {"AmountNew", "0"}}, "(AmountOld)"},
        // Every amount of the amendment must be above zero.
        {{{"AmountCifr", "-50000.00"}}, "(AmountCifr)"},
        {{{"AmountOld", "-50000.00"}}, "(AmountOld)"},
        {{{"AmountNew", "-70000.00"}}, "(AmountNew)"},
        {{{"Books", "0"}}, "(BooksOldS)"},
        {{{"Exp", "2"}}, "(Exp)"},
        {{{"D1", ""}, {"D2", ""}, {"D3", ""}}, "Не выбран ни один вариант изменения других условий"},
        {{{"ModeTransfer", "1"}}, "(ModeTransferSwift)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        sQuery q = Valid();
        for (const auto& [name, value] : c.values)
            SetValue(q, name, value);
        EXPECT_EQ(-11, Run(q));
        // Exactly one message: the check stops at its first refusal and doesn't gather the faults.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(std::string::npos, Raw().find(c.shown)) << Message();
    }
    sQuery q = Valid();
    // This application is not a draft, so the old comment has to be gone after the check; the
    // draft further down keeps its own.
    SetValue(q, "Comments", "старое");
    ASSERT_EQ(1, Run(q)) << Message();
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ("Копия", Param(q, "TypeOfDoc"));
    EXPECT_EQ("", Param(q, "Comments"));
    // None of the required fields is given, which a draft is allowed.
    q = Make(168, {{"IsDraft", "1"}, {"Comments", "проверьте"}});
    ASSERT_EQ(1, Run(q)) << Message();
    EXPECT_EQ("ПРОЕКТ", Param(q, "TypeOfDoc"));
    EXPECT_EQ("проверьте", Param(q, "Comments"));
}

TEST_F(Marrowind, AnAmendmentIsMadeWithTheDefaultBeneficiaryAndTheDerivedValidity) {
    // Three cases in one file: a value that replaces the built-in one, an empty value that leaves
    // it standing, and a SWIFT code of 14 characters that is cut to 11. Keys not mentioned, such
    // as BenefAddress, keep the built-in text.
    WriteSettings("[PARAMS]\nBenefName=X\nBenefUNP=\nBankBenefSwift=ABCDEFGHIJKLMN\n");
    OpenJournal();
    NewFromJournal("168 - Заявление на изменение условий банковской гарантии в пользу Ассоциации БАМАП",
                   [&](test::Dialog& d) {
        // The association from the settings file, the rest built in; all fixed.
        EXPECT_EQ(CString("X"), d.text(1007));
        EXPECT_EQ(CString("100003167"), d.text(1072));
        EXPECT_EQ(CString("ABCDEFGHIJK"), d.text(1011));
        EXPECT_EQ(CString("220036 г.Минск, Бетонный проезд, 23"), d.text(1008));
        for (int id : {1007, 1008, 1072, 1010, 1011})
            EXPECT_TRUE(::GetWindowLong(d.item(id), GWL_STYLE) & ES_READONLY) << id;
        EXPECT_NE(-1, d.text(1030).Find("USD"));
        // Besides the currency and the fields that are worked out, these are fields that wait for
        // a choice: 1015, for one, opens only after 1012 is clicked below.
        for (int id : {1030, 1028, 1029, 1020, 1021, 1018, 1053, 1058, 1060, 1026, 1015, 1074, 1037})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        EXPECT_EQ(1, d.checked(1029));
        EXPECT_EQ(1, d.checked(1058));
        EXPECT_EQ(1, d.checked(1040));
        // A hint button shows its text as a pop-up (the form's 1141, not the
        // dialog's note of the same id).
        const size_t hints = ui.helpCalls().size();
        ::SendMessage(::GetDlgItem(::GetParent(d.item(1001)), 1141), BM_CLICK, 0, 0);
        d.pump();
        ASSERT_EQ(hints + 1, ui.helpCalls().size());
        EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TEXT_POPUP), ui.helpCalls().back().command);
        d.type(1001, "ООО \"Демо\"");
        d.type(1005, "BY/123/45");
        d.type(1006, "190000005");
        d.type(1002, "г. Минск");
        d.type(1013, "M-1");
        d.type(1016, "12012009");
        // The amount field isn't empty at the start, so its content is replaced.
        d.retype(1031, "50000");
        EXPECT_NE(-1, d.text(1032).Find("долларов США"));
        d.focus(1019);
        d.keys("Письмо");
        // The period: the validity follows it, 27 months after each end.
        d.click(1012);
        // Asking for a new period also selects the change of the validity, whose start stays
        // closed and repeats the period's start.
        EXPECT_EQ(1, d.checked(1020));
        EXPECT_FALSE(d.isEnabled(1018));
        d.type(1015, "12012009");
        EXPECT_EQ(CString("12.01.2009"), d.text(1018));
        // The 27 months are two years and three months. The last three rows end in a shorter
        // month: 31.01.2010 leads to April with 30 days, 30.11.2009 to February of the leap year
        // 2012, and 29.11.2010 to February 2013 with 28 days.
        const struct {
            const char* typed;
            const char* validity;
        } ends[] = {{"13012010", "13.04.2012"}, {"31012010", "30.04.2012"}, {"30112009", "29.02.2012"},
                    {"29112010", "28.02.2013"}};
        for (const auto& e : ends) {
            // Each date replaces the one before, so the last row is what remains in the form and
            // is found in ExpDateOld after storing.
            d.retype(1017, e.typed);
            EXPECT_EQ(CString(e.validity), d.text(1022)) << e.typed;
        }
        d.type(1035, "13012011");
        EXPECT_EQ(CString("13.04.2013"), d.text(1023));
        // No change of the amount is wanted, and so AmountOldStr is expected to be empty further
        // down.
        d.click(1025);
        // The fourth of the delivery buttons, stored as the mark E4.
        d.click(1044);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(168, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("X", stored.param("BenefName"));
    EXPECT_EQ("840", stored.param("CurrCode"));
    EXPECT_EQ("USD", stored.param("CurrISO"));
    EXPECT_EQ("50.000,00", stored.param("AmountCifrStr"));
    EXPECT_EQ("28.02.2013", stored.param("ExpDateOld"));
    EXPECT_EQ("X", stored.param("F1"));
    EXPECT_EQ("X", stored.param("A1"));
    EXPECT_EQ("X", stored.param("E4"));
    EXPECT_EQ("", stored.param("AmountOldStr"));
    EXPECT_EQ("2", stored.param("Version"));
    // The printed text is in code page 866, so the sought text is converted before the search.
    const std::string printed = PrintFirstRow();
    EXPECT_NE(std::string::npos, printed.find(Cp1251ToCp866("BY/123/45"))) << Messages();

    // A copy names the current default beneficiary; an edit keeps the stored one.
    WriteSettings("[PARAMS]\nBenefName=Y\n");
    // The stored application is loaded again to get its parameters in the form the entry point
    // takes.
    sQuery q;
    q.ID = stored.id();
    ASSERT_EQ(1, q.Load(MainConnection));
    std::vector<CParam> params = ListOf(q);
    auto addEdit = reinterpret_cast<AddEdit>(GetProcAddress(Module("Marrowind"), "AddEditQuery"));
    // Mode 2 is a copy and mode 1 an edit. With the settings file now saying "Y", the copy shows
    // "Y" and the edit the stored "X".
    for (const auto& [mode, shown] : {std::pair{2, "Y"}, std::pair{1, "X"}}) {
        ui.onDialog(129, [shown = shown](test::Dialog& d) {
            EXPECT_EQ(CString(shown), d.text(1007));
            // Unlike the beneficiary, the validity comes from the stored application in both
            // modes.
            EXPECT_EQ(CString("13.04.2013"), d.text(1023));
            // Cancelling ends the dialog without running the check, and the entry point passes
            // IDCANCEL on.
            d.click(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, addEdit(mode, &params, nullptr, stored.id(), 16, main));
    }
}

} // namespace
} // namespace jt
