/*
 * Tests the three IBAN fields: IbanEdit for the number itself, IbanAccEdit for a national account
 * shown as an IBAN, and IbanMaskEdit for a partly filled number. The fixture builds the table of
 * country formats and sets the defaults for IbanEdit; tests of the other two call their own setup
 * function before they attach the field. Values come in through SetValue, typing or pasting and go
 * out through GetValue or the dialog exchange. The tests pin down what becomes of a refused value,
 * which differs by route: a refused paste brings back the old text, leaving with a bad number
 * clears the field, and a failed exchange keeps both the text and the stored value.
 */
#include "ibanedit.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

const char kGoodIban[] = "BY13 NBRB 3600 9000 0000 2Z00 AB00";

class IbanFields : public ::testing::Test {
protected:
    // Runs before each test, so defaults changed by one test do not reach the next. Two countries
    // are given, with BY as the default. The separate format after the options is the national
    // account, which shows 3012123456789 as "3012 12345678 9".
    void SetUp() override {
        setup = std::make_unique<SETUP_IBANS>(
            std::vector<sIBANFormat>{
                sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                            "XXXX XXXX XXXX XXXX XXXX XXXX XXXX"),
                sIBANFormat("DE", "ZZ00 0000 0000 0000 0000 00", "DEkk bbbb bbbb aaaa aaaa aa",
                            "XXXX XXXX XXXX XXXX XXXX XX")},
            sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
            nullptr, nullptr);
        Setup_IbanEdit("BY", "NBRB", nullptr, "XX00", 0x0010);
    }
    std::unique_ptr<SETUP_IBANS> setup;
    kit::RecordingUi ui;
    FieldDialog dlg;
};

TEST_F(IbanFields, EmptyPatternMaskAndLockedPart) {
    // The bank code given to the constructor takes the place of the NBRB set in SetUp.
    IbanEdit& e = dlg.attach(std::make_unique<IbanEdit>("BY", "ABCD", nullptr));
    EXPECT_EQ(CString("BY00 ABCD 0000 0000 0000 0000 0000"), e.GetEmpty());
    EXPECT_EQ(CString("XX00 "), e.GetLocked());
    EXPECT_EQ(CString("ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA"), e.GetMask());
    e.Flags(0x0210);
    // With these flags the open places show the kind of character the mask takes, '9' for a digit
    // and 'Z' for a letter or digit. The country, the check digits and the bank code stay as they
    // were.
    EXPECT_EQ(CString("BY00 ABCD 9999 ZZZZ ZZZZ ZZZZ ZZZZ"), e.GetEmpty());
    e.Flags(0); // back to the class default
    EXPECT_EQ(0x0010, e.GetFlags());
    // The null bank code also drops ABCD, so the pattern comes back with NBRB from the class
    // defaults.
    e.Reset("BYX", nullptr, nullptr, nullptr); // not a country: the default stays
    EXPECT_EQ(CString("BY00 NBRB 0000 0000 0000 0000 0000"), e.GetEmpty());
    EXPECT_EQ(9402, ::SendMessage(e.m_hWnd, WM_QUERY_CONTROL_SUBTYPE, 0, 0));
}

TEST_F(IbanFields, FocusShowsThePatternAndLeavingUntouchedEmpties) {
    IbanEdit& e = dlg.attach<IbanEdit>();
    dlg.focus(kit::kField);
    EXPECT_EQ(CString("BY00 NBRB 0000 0000 0000 0000 0000"), dlg.text());
    // The pattern on the screen is not a value: GetValue stays empty until something is entered,
    // and an untouched pattern goes away on leaving.
    EXPECT_TRUE(e.GetValue().IsEmpty());
    dlg.leave();
    EXPECT_EQ(CString(""), dlg.text());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(IbanFields, TypingGoesWhereTheMaskAllows) {
    dlg.attach<IbanEdit>();
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, 0);
    dlg.keys("B"); // the country's own letter at a locked place only moves on
    EXPECT_EQ(1, dlg.caret());
    dlg.select(kit::kField, 0, 0);
    dlg.keys("1"); // a digit at the country goes to the check digits
    EXPECT_EQ(CString("BY10 NBRB 0000 0000 0000 0000 0000"), dlg.text());
    EXPECT_EQ(3, dlg.caret());
    dlg.keys("3");
    EXPECT_EQ(4, dlg.caret()); // on the blank; the next character steps over it
    dlg.select(kit::kField, 10, 10);
    // The beeps so far are noted first, so that the check below counts just the one for the
    // refused letter.
    const int beeps = ui.beeps;
    dlg.keys("q"); // a letter at a digit place
    EXPECT_EQ(beeps + 1, ui.beeps);
    EXPECT_EQ(CString("BY13 NBRB 0000 0000 0000 0000 0000"), dlg.text());
    dlg.keys("3600");
    // The caret stands on the blank at 14 after "3600". The 9 steps over it to 15, and each later
    // group starts the same way.
    dlg.keys("9000");
    dlg.keys("0000");
    dlg.keys("2z00ab00"); // letters are upper-cased
    EXPECT_EQ(CString(kGoodIban), dlg.text());
    dlg.leave();
    EXPECT_TRUE(ui.boxes.empty());
    IBAN value;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Iban(pDX, kit::kField, value); };
    dlg.exchangeData(TRUE);
    EXPECT_TRUE(value == IBAN(kGoodIban));
}

TEST_F(IbanFields, ValuesOutsideTheLockedCountryOrKindAreRefused) {
    IbanEdit& e = dlg.attach<IbanEdit>();
    EXPECT_EQ(1, e.SetValue(kGoodIban));
    EXPECT_EQ(CString(kGoodIban), dlg.text());
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, 0);
    dlg.paste(kit::kField, "DE89 3704 0044 0532 0130 00"); // another country: undone
    EXPECT_EQ(CString(kGoodIban), dlg.text());
    // A refused SetValue returns 0 and empties the field, unlike the refused paste above, which
    // brings back the text from before.
    EXPECT_EQ(0, e.SetValue("3012123456789")); // a national account in an IBAN field
    EXPECT_EQ(CString(""), dlg.text());
    e.Flags(0x0020);
    EXPECT_EQ(1, e.SetValue("3012123456789"));
    EXPECT_EQ(CString("3012 12345678 9"), dlg.text());
}

TEST_F(IbanFields, LeavingWithAnImpossibleValueReportsAndClears) {
    dlg.attach<IbanEdit>();
    dlg.focus(kit::kField);
    // A number that breaks off after the bank code and two digits cannot be completed by the
    // field, so leaving gives one message and clears the text.
    dlg.setText(kit::kField, "BY13 NBRB 36");
    dlg.leave();
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Неверное значение счёта!"), ui.boxes[0].text);
    EXPECT_EQ(CString("Счёт"), ui.boxes[0].caption);
    EXPECT_EQ(CString(""), dlg.text());
}

// The conversion functions the installation provides, counted.
int g_toIbanCalls = 0;
int ToIban(const char* text, const char* capability, char* out, unsigned size) {
    ++g_toIbanCalls;
    // snprintf keeps within size and ends the text with a null. An unknown account gives an empty
    // text, and the function still returns 1.
    std::snprintf(out, size, "%s",
                  std::string(text) == "3012123456789" ? "BY13NBRB3600900000002Z00AB00" : "");
    return 1;
}
int ToNative(const char* text, const char* capability, char* out, unsigned size) {
    std::snprintf(out, size, "%s", "3012123456789");
    return 1;
}

TEST_F(IbanFields, NationalValueThroughTheConversions) {
    g_toIbanCalls = 0;
    // The conversion to the national account comes first and the one to the IBAN second. Both have
    // the same signature, so the compiler would accept them swapped.
    Setup_IbanInterEdit(ToNative, ToIban, "BY", "NBRB", nullptr, "XX00", 0);
    IbanAccEdit& e = dlg.attach<IbanAccEdit>();
    EXPECT_EQ(9403, ::SendMessage(e.m_hWnd, WM_QUERY_CONTROL_SUBTYPE, 0, 0));
    const Account account("3012123456789");
    EXPECT_EQ(1, e.SetValue(account));
    EXPECT_EQ(1, e.SetValue(account));
    EXPECT_EQ(1, g_toIbanCalls); // the second time the remembered IBAN is shown
    EXPECT_EQ(CString("BY13 NBRB 3600 9000 0000 2Z00 AB00"), dlg.text());
    EXPECT_TRUE(e.GetValue() == account);
    e.SetCapability(933);
    EXPECT_EQ(CString("p_currency=933"), e.GetCapability());
    e.SetCapability(0);
    EXPECT_EQ(CString(""), e.GetCapability());
    Account value;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_IbanAcc(pDX, kit::kField, value); };
    dlg.exchangeData(TRUE);
    EXPECT_TRUE(value == account);

    e.Flags(0x0020); // the national account itself, no conversion
    EXPECT_EQ(1, e.SetValue(Account("3012000000001")));
    EXPECT_EQ(CString("3012 00000000 1"), dlg.text());
    // The count is still 1, which shows that the national account was laid out without asking
    // ToIban.
    EXPECT_EQ(1, g_toIbanCalls);
}

TEST_F(IbanFields, WithoutConversionsANationalValueEmptiesTheField) {
    Setup_IbanInterEdit(nullptr, nullptr, "BY", "NBRB", nullptr, "XX00", 0);
    IbanAccEdit& e = dlg.attach<IbanAccEdit>();
    // A good IBAN is put in first, so the empty text afterwards is the work of the failed SetValue
    // and not just the starting state.
    e.SetIban(kGoodIban);
    e.SetValue(Account("3012123456789"));
    EXPECT_EQ(CString(""), dlg.text());
    e.Flags(0x0180); // keep the field and say why
    e.SetIban(kGoodIban);
    // With the field kept, SetValue returns 1 although no IBAN was found for the account; the
    // message box is what tells of the failure.
    EXPECT_EQ(1, e.SetValue(Account("3012123456789")));
    EXPECT_EQ(CString(kGoodIban), dlg.text());
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Ошибка при поиске счёта!"), ui.boxes[0].text);
}

TEST_F(IbanFields, MaskedIbanKeepsAPartlyFilledAccount) {
    Setup_IbanMaskEdit("BY", "NBRB", nullptr, "XX00", 0);
    IbanMaskEdit& e = dlg.attach<IbanMaskEdit>();
    // The pattern shows as soon as the field is attached, without the focus that IbanEdit needs
    // for it.
    EXPECT_EQ(CString("BY?? NBRB ???? ???? ???? ???? ????"), dlg.text());
    EXPECT_EQ(e.GetEmptyValue(), e.GetValue());
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 10, 10);
    dlg.keys("36");
    EXPECT_EQ(CString("BY?? NBRB 36?? ???? ???? ???? ????"), dlg.text());
    const CString value = e.GetValue();
    // The value has no blanks and carries '_' where the screen shows '?'. The expected text is cut
    // to the length of the value before the two are compared.
    EXPECT_EQ(CString("BY__NBRB36______________________").Left(value.GetLength()), value);
    dlg.leave();
    EXPECT_TRUE(ui.boxes.empty());
    // The field is emptied first, so the text checked below can come only from the value, which
    // must bring back the filled and the open places.
    e.SetValue("");
    EXPECT_EQ(1, e.SetValue(value));
    EXPECT_EQ(CString("BY?? NBRB 36?? ???? ???? ???? ????"), dlg.text());
    // The first character is the one shown for an open place, the second the one used in the
    // value. The value is set again to show the change, and the exchange below still yields the
    // same '_' text.
    e.Masked('*', '_', 0);
    e.SetValue(value);
    EXPECT_EQ(CString("BY** NBRB 36** **** **** **** ****"), dlg.text());
    CString stored;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_IbanMask(pDX, kit::kField, stored); };
    dlg.exchangeData(TRUE);
    EXPECT_EQ(value, stored);
}

TEST_F(IbanFields, PasteReplacesTheWholeTextAndARefusedOneIsTakenBack) {
    Setup_IbanInterEdit(nullptr, nullptr, "BY", "NBRB", nullptr, "XX00", 0);
    // Each class takes its defaults from its own setup function, so both kinds can stand side by
    // side in one dialog.
    dlg.attach<IbanAccEdit>(kit::kField);
    Setup_IbanMaskEdit("BY", "NBRB", nullptr, "XX00", 0);
    dlg.attach<IbanMaskEdit>(kit::kField2);
    dlg.paste(kit::kField, "BY13NBRB3600900000002Z00AB00");
    EXPECT_EQ(CString(kGoodIban), dlg.text(kit::kField));
    dlg.paste(kit::kField, "DE89 3704 0044 0532 0130 00");
    EXPECT_EQ(CString(kGoodIban), dlg.text(kit::kField));
    // Ten characters fill the first places and the rest stay open, where a field for whole numbers
    // would need them all. The German number after it is refused without a message, and the
    // partial text stays.
    dlg.paste(kit::kField2, "BY13NBRB36");
    EXPECT_EQ(CString("BY13 NBRB 36?? ???? ???? ???? ????"), dlg.text(kit::kField2));
    dlg.paste(kit::kField2, "DE89370400440532013000");
    EXPECT_EQ(CString("BY13 NBRB 36?? ???? ???? ???? ????"), dlg.text(kit::kField2));
    EXPECT_TRUE(ui.boxes.empty());
}

// A pasted partial number keeps its layout: the next key edits it in place.
TEST_F(IbanFields, MaskedIbanKeepsAPastedPartialNumberForTheNextKey) {
    Setup_IbanMaskEdit("BY", "NBRB", nullptr, "XX00", 0);
    IbanMaskEdit& e = dlg.attach<IbanMaskEdit>();
    dlg.focus(kit::kField);
    dlg.paste(kit::kField, "BY13NBRB36");
    // Position 12 is the first open place: "BY13 NBRB 36" takes up the places 0 to 11, blanks
    // included.
    dlg.select(kit::kField, 12, 12);
    dlg.keys("0");
    EXPECT_EQ(CString("BY13 NBRB 360? ???? ???? ???? ????"), dlg.text());
    EXPECT_EQ(CString("BY13NBRB360_____________________").Left(e.GetValue().GetLength()), e.GetValue());
}

// One digit wrong: the form of the number holds, its check digits do not.
const char kMistypedIban[] = "BY13 NBRB 3600 9000 0000 2Z00 AB01";

// The check moves country and check digits to the end, reads letters as numbers and needs a
// remainder of 1 on division by 97. In the mistyped number the last digit is one higher and stands
// before the six digits that "BY13" becomes, so the whole grows by 1000000, which leaves 27: the
// remainder is 28 instead of 1.
TEST_F(IbanFields, LeavingChecksTheCheckDigits) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind ? "IbanAccEdit" : "IbanEdit");
        Setup_IbanInterEdit(nullptr, nullptr, "BY", "NBRB", nullptr, "XX00", 0);
        if (kind)
            dlg.attach<IbanAccEdit>(kit::kField + kind);
        else
            dlg.attach<IbanEdit>(kit::kField + kind);
        // Both rounds share one dialog and one recorder, so the messages of the first round are
        // dropped before the second counts its own.
        ui.boxes.clear();
        dlg.focus(kit::kField + kind);
        dlg.setText(kit::kField + kind, kMistypedIban);
        dlg.leave();
        ASSERT_EQ(1u, ui.boxes.size());
        EXPECT_EQ(CString("Неверное значение счёта!"), ui.boxes[0].text);
        EXPECT_EQ(CString(""), dlg.text(kit::kField + kind));
        dlg.focus(kit::kField + kind);
        dlg.setText(kit::kField + kind, kGoodIban);
        dlg.leave();
        // Still one box: the good number passes and its text stays, so it was the check digits
        // that failed before.
        EXPECT_EQ(1u, ui.boxes.size());
        EXPECT_EQ(CString(kGoodIban), dlg.text(kit::kField + kind));
    }
}

TEST_F(IbanFields, ExchangeRefusesAMistypedNumberAndStaysOnTheField) {
    IbanEdit& e = dlg.attach<IbanEdit>();
    // These flags let the mistyped number into the field through SetValue, so that the exchange is
    // the first to refuse it.
    e.Flags(0x0011); // a value from the program is shown as it is
    ASSERT_EQ(1, e.SetValue(kMistypedIban));
    IBAN value(kGoodIban);
    CString printable = "kept";
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Iban(pDX, kit::kField, value); };
    EXPECT_FALSE(dlg.exchangeData(TRUE));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Неверное значение счёта!"), ui.boxes[0].text);
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
    EXPECT_EQ(CString(kMistypedIban), dlg.text());
    // The variable still holds the number it started with: the failed exchange wrote nothing to
    // it. DDX_IbanStr is put to the same test below with a plain text.
    EXPECT_TRUE(value == IBAN(kGoodIban));
    dlg.exchange = [&](CDataExchange* pDX) { DDX_IbanStr(pDX, kit::kField, printable); };
    EXPECT_FALSE(dlg.exchangeData(TRUE));
    EXPECT_EQ(CString("kept"), printable);
    ASSERT_EQ(1, e.SetValue(kGoodIban));
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Iban(pDX, kit::kField, value); };
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_TRUE(value == IBAN(kGoodIban));
}

TEST(IbanMaskFormats, UnknownCountryWithoutACatchAllGetsTheDefaultMasks) {
    // No fixture here: the table knows one country, and the default format is left empty. The
    // field is asked for a format without having a window.
    SETUP_IBANS setup({sIBANFormat("BY", "ZZ00 AAAA", "BYkk bbbb", "XXXX XXXX")}, sIBANOptions(),
                      sIBANFormat(), nullptr, nullptr);
    IbanMaskEdit e;
    const sIBANFormat f = e.UseFormat("QQ1234");
    // The empty country marks a format that belongs to no country in the table. The mask and
    // template that come with it are general ones of eight groups of four, longer than the BY
    // entry given above.
    EXPECT_STREQ("", f.szCountry);
    EXPECT_STREQ("ZZ00 AAAA AAAA AAAA AAAA AAAA AAAA AAAA", f.szMask);
    EXPECT_STREQ("XXkk aaaa aaaa aaaa aaaa aaaa aaaa aaaa", f.szTemplate);
}

} // namespace
