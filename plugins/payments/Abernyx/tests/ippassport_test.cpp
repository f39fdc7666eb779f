// The entrepreneur's identity document as the user fills it: checked whole
// only in bank edition 1, its texts limited as they are typed.
#include <functional>

#include "orderfixture.h"
#include "plugins/payments/common/ippassportdlg.h"
#include "platform/win/controls/controls.h"

using namespace abernyx_test;

namespace {

// Drives the modal passport dialog with scripted handlers: ui.onDialog registers what the user
// will do, DoModal then runs it, and the dialog object's members are read afterwards. The MFO in
// the object that GetPassport returns decides how strict OK is, so a test sets it before opening
// the dialog. The fixture saves the old value on construction and puts it back on destruction.
class IpPassport : public OrderFixture {
protected:
    ~IpPassport() override { GetPassport()->MFO = savedMfo; }

    // The text of the type list's item that carries the code.
    static CString TypeItem(test::Dialog& d, long code) {
        // Looks the item up by its data, so tests can name a type by code whatever its text or
        // place in the list. A missing code is a non-fatal failure: the empty string goes back and
        // the test runs on.
        HWND combo = d.item(IDC_IPP_TYPE);
        const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (::SendMessage(combo, CB_GETITEMDATA, i, 0) == code) {
                char text[256] = {};
                ::SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                return text;
            }
        ADD_FAILURE() << "no item of code " << code;
        return CString();
    }

    const long savedMfo = GetPassport()->MFO;
};

TEST_F(IpPassport, EditionOneNeedsEveryValueAndThePersonalNumberOnlyForItsType) {
    GetPassport()->MFO = 288; // edition 1
    ui.onDialog(IDD_IP_PASSPORT, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Паспортные данные ИП"), d.caption());
        // The rows stand in the order in which OK raises its messages. Each mend fills just the
        // value asked for, so the next click must stop at the next row.
        const struct {
            const char* message;
            int focus;
            std::function<void()> mend;
        } steps[] = {
            {"Не выбран тип документа!", IDC_IPP_TYPE, [&] { d.choose(IDC_IPP_TYPE, TypeItem(d, 3)); }},
            {"Введите серию и номер документа!", IDC_IPP_NUMBER,
             [&] { d.type(IDC_IPP_NUMBER, "mp-1234567!ф"); }},
            // The date field is clicked into and typed digit by digit.
            {"Введите дату выдачи документа!", IDC_IPP_DATE, [&] { d.type(IDC_IPP_DATE, "01022010"); }},
            {"Введите орган, выдавший документ!", IDC_IPP_DEPARTMENT,
             [&] { d.type(IDC_IPP_DEPARTMENT, "ровд!центрального района минска"); }},
            {"Введите идентификационный (личный) номер документа!", IDC_IPP_IDENT,
             [&] { d.type(IDC_IPP_IDENT, "1234567a001pb1"); }},
        };
        for (const auto& s : steps) {
            // The count of exactly one message below holds only if the earlier ones are gone.
            ui.clearMessages();
            d.click(IDOK);
            ASSERT_FALSE(d.ended()) << Cp1251ToUtf8(s.message);
            ASSERT_EQ(1u, ui.messages().size()) << Cp1251ToUtf8(s.message);
            EXPECT_EQ(std::string(s.message), LastMessage());
            EXPECT_EQ(CString("Ошибка"), ui.messages().back().caption);
            EXPECT_EQ(s.focus, d.focusId());
            s.mend();
        }
        // The typed series keeps capital Latin letters and digits only; the
        // tab in the authority became a blank after its warning, and the
        // authority stops at 28 characters.
        EXPECT_EQ(CString("MP1234567"), d.text(IDC_IPP_NUMBER));
        // РОВД and a blank make 5 characters, ЦЕНТРАЛЬНОГО and a blank 18, РАЙОНА and a blank 25,
        // so only МИН still fits and СКА is cut off.
        EXPECT_EQ(CString("РОВД ЦЕНТРАЛЬНОГО РАЙОНА МИН"), d.text(IDC_IPP_DEPARTMENT));
        EXPECT_EQ(CString("1234567A001PB1"), d.text(IDC_IPP_IDENT));
        ui.clearMessages();
        d.click(IDOK);
    });
    // Type -1 and a zero date count as not filled in, which lets the first and third steps fail.
    CIPPassportDlg dlg(-1, "", Date(0L), "", "", nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(3, dlg.m_nType);
    EXPECT_EQ(CString("MP1234567"), dlg.m_strNumber);
    char issued[Date::StrSize] = {};
    EXPECT_EQ(std::string("01.02.2010"), dlg.m_dIssued.ToStr(issued, sizeof issued, DATE_DDMMYYYY));
    EXPECT_EQ(CString("1234567A001PB1"), dlg.m_strIdent);

    // Another type needs no personal number.
    ui.onDialog(IDD_IP_PASSPORT, [&](test::Dialog& d) {
        // Type 3 was refused above with the same empty personal number; type 1 passes.
        d.choose(IDC_IPP_TYPE, TypeItem(d, 1));
        d.retype(IDC_IPP_IDENT, "");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    CIPPassportDlg other(3, "MP1", Date(14000L), "РОВД", "X", nullptr);
    EXPECT_EQ(IDOK, other.DoModal());
    EXPECT_EQ(1, other.m_nType);
}

TEST_F(IpPassport, OtherEditionsTakeWhatIsThereEvenClearedButCancelKeepsTheOld) {
    GetPassport()->MFO = 795; // edition 5
    ui.onDialog(IDD_IP_PASSPORT, [&](test::Dialog& d) {
        EXPECT_EQ(CString("MP1"), d.text(IDC_IPP_NUMBER));
        d.click(IDC_IPP_CLEAR);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(CString(), d.text(IDC_IPP_NUMBER));
        d.click(IDOK);
    });
    CIPPassportDlg dlg(3, "MP1", Date(14000L), "РОВД", "X", nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(-1, dlg.m_nType);
    EXPECT_TRUE(dlg.m_strNumber.IsEmpty() && dlg.m_strDepartment.IsEmpty() && dlg.m_strIdent.IsEmpty());
    EXPECT_EQ(0, dlg.m_dIssued.ToLong());
    EXPECT_TRUE(ui.messages().empty());

    ui.onDialog(IDD_IP_PASSPORT, [&](test::Dialog& d) {
        // Clearing changes the fields alone. The members follow on OK, as above, so after Cancel
        // m_strNumber is still "MP1".
        d.click(IDC_IPP_CLEAR);
        d.click(IDCANCEL);
    });
    CIPPassportDlg kept(3, "MP1", Date(14000L), "РОВД", "X", nullptr);
    EXPECT_EQ(IDCANCEL, kept.DoModal());
    EXPECT_EQ(CString("MP1"), kept.m_strNumber);
}

} // namespace
