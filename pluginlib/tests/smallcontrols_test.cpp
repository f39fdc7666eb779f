// The small controls of the plug-in forms, typed into as a user does.
#include "smallcontrols.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scripted_ui.h"
#include "testing/installation.h"

namespace {

enum {
    kLatin = 101,
    kLatinUpper = 102,
    kFloat = 103,
    kPhone = 104,
    kCombo = 105,
    kSmallTabs = 106,
    kNext = 199
};

// A modeless form with one control of each kind.
class Form : public CDialog {
public:
    Form() {
        const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        m_template.caption = "Форма";
        m_template.style = WS_POPUP | WS_CAPTION;
        m_template.cx = 300;
        m_template.cy = 200;
        m_template.items = {
            {kLatin, "Edit", "", edit, 10, 10, 100, 14},
            {kLatinUpper, "Edit", "", edit | ES_UPPERCASE, 10, 30, 100, 14},
            {kFloat, "Edit", "", edit, 10, 50, 100, 14},
            {kPhone, "Edit", "", edit, 10, 70, 100, 14},
            {kCombo, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 10, 90, 100,
             60},
            {kNext, "Edit", "", edit, 10, 110, 100, 14},
            {IDCANCEL, "Button", "Отмена", WS_VISIBLE | WS_TABSTOP, 10, 130, 50, 14},
        };
        EXPECT_TRUE(CreateIndirect(&m_template, nullptr));
        ShowWindow(SW_SHOW);
        latin.SubclassDlgItem(kLatin, this);
        latinUpper.SubclassDlgItem(kLatinUpper, this);
        number.SubclassDlgItem(kFloat, this);
        phone.SubclassDlgItem(kPhone, this);
        kinds.SubclassDlgItem(kCombo, this);
        ::SetFocus(::GetDlgItem(m_hWnd, kNext));
    }
    ~Form() override {
        if (GetSafeHwnd()) DestroyWindow();
    }
    test::Dialog user() { return test::Dialog(m_hWnd); }

    long docKind = 0;
    LatinEdit latin, latinUpper;
    FloatEditM number;
    TelKindEdit phone;
    CTypeDocumentCombo kinds;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_TypeDocument(pDX, kCombo, docKind); }

private:
    orn::res::DialogTemplate m_template;
};

class SmallControls : public ::testing::Test {
protected:
    test::ScriptedUi ui;
};

TEST_F(SmallControls, LatinEditTakesCapitalsAndDigits) {
    Form f;
    auto d = f.user();
    d.type(kLatinUpper, "aй-Z9");
    EXPECT_EQ(CString("A-Z9"), d.text(kLatinUpper));
    d.type(kLatin, "ab1!Ж");
    EXPECT_EQ(CString("ab1"), d.text(kLatin))
        << "lower-case Latin enters as typed without the upper-case style";

    struct Case {
        int id;
        const char* expected;
    } pastes[] = {{kLatinUpper, "AB12CD"}, {kLatin, "12"}};
    for (const Case& c : pastes) {
        ::SetWindowText(d.item(c.id), "");
        ui.SetClipboardText("ab-12 cd");
        d.focus(c.id);
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString(c.expected), d.text(c.id));
    }
    // A paste goes to the caret; what passes the text limit is cut from the
    // pasted text, never from what the field held.
    f.latinUpper.SetLimitText(8);
    ::SetWindowText(d.item(kLatinUpper), "ABCD");
    d.focus(kLatinUpper);
    d.press(VK_HOME);
    ui.SetClipboardText("x1y2z3");
    d.press('V', test::Ctrl);
    EXPECT_EQ(CString("X1Y2ABCD"), d.text(kLatinUpper));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SmallControls, FloatEditShowsAndTakesNumbersWithinItsDigits) {
    Form f;
    auto d = f.user();
    f.number.SetValue(1234.5);
    EXPECT_EQ(CString("1234.50"), d.text(kFloat));
    f.number.SetValue(0);
    EXPECT_EQ(CString("0.00"), d.text(kFloat)) << "a new field shows zero";
    f.number.SetZeroShow(0);
    f.number.SetValue(0.0000001);
    EXPECT_EQ(CString(""), d.text(kFloat));

    d.type(kFloat, "12345678901");
    EXPECT_EQ(CString("1234567890.00"), d.text(kFloat)) << "the eleventh digit is dropped; leaving formats";
    EXPECT_DOUBLE_EQ(1234567890.0, f.number.GetValue());

    struct Case {
        const char* typed;
        const char* shown; // while the field has the focus
    } cases[] = {
        {"12,", "12."}, {"1.234", "1.23"}, {"-5-", "-5"},
        {"5-", "5"},    {"1.5.7", "1.75"}, // a second point moves the caret behind the first one
        {"abc7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ::SetWindowText(d.item(kFloat), "");
        d.focus(kFloat);
        d.keys(c.typed);
        EXPECT_EQ(CString(c.shown), d.text(kFloat));
    }

    f.number.SetFormat(15, 2);
    ::SetWindowText(d.item(kFloat), "92233720368547");
    d.focus(kFloat);
    d.press(VK_END);
    ui.answer(IDOK);
    d.keys("7");
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Максимальное значение суммы 922,337,203,685,476.00"), ui.messages()[0].text);
    EXPECT_EQ(CString("92233720368547"), d.text(kFloat));
    ui.clearMessages();
    d.keys("6");
    EXPECT_EQ(CString("922337203685476"), d.text(kFloat));
}

TEST_F(SmallControls, FloatEditModifiedFlagAndPaste) {
    Form f;
    auto d = f.user();
    f.number.SetValue(10);
    d.focus(kFloat);
    d.focus(kNext);
    EXPECT_FALSE(f.number.GetModify()) << "leaving without a change";
    d.retype(kFloat, "1");
    EXPECT_TRUE(f.number.GetModify());
    EXPECT_EQ(CString("1.00"), d.text(kFloat));

    struct Case {
        const char* clip;
        const char* shown;
    } cases[] = {{" 42.5 ", "42.50"}, {"12,5", "7.00"}, {"abc", "7.00"}, {"", "7.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        f.number.SetValue(7);
        d.focus(kFloat);
        d.press('A', test::Ctrl);
        ::SendMessage(d.item(kFloat), EM_SETSEL, 0, -1);
        ui.SetClipboardText(c.clip);
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString(c.shown), d.text(kFloat));
    }
}

// A field for a positive amount takes no minus, typed or pasted; a new field
// takes a leading one, as balances and totals may be negative.
TEST_F(SmallControls, FloatEditTakesAMinusOnlyWhereNegativesAreAllowed) {
    Form f;
    auto d = f.user();
    const auto paste = [&](const char* clip) {
        d.focus(kFloat);
        ::SendMessage(d.item(kFloat), EM_SETSEL, 0, -1);
        ui.SetClipboardText(clip);
        d.press('V', test::Ctrl);
        return d.text(kFloat);
    };
    d.retype(kFloat, "-15");
    EXPECT_EQ(CString("-15.00"), d.text(kFloat));
    EXPECT_EQ(CString("-2.50"), paste("-2.5"));

    f.number.AllowNegative(false);
    d.retype(kFloat, "-15");
    EXPECT_EQ(CString("15.00"), d.text(kFloat));
    f.number.SetValue(7);
    EXPECT_EQ(CString("7.00"), paste("-2.5"));
    EXPECT_EQ(CString("7.00"), paste("-0"));
    EXPECT_EQ(CString("2.50"), paste("2.5"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST(PhoneKind, CodesOfOperatorsAndRegions) {
    struct Case {
        const char* number;
        int kind;
    } cases[] = {
        {"+375 291234567", PHONE_MOBILE},
        {"+375291234567", PHONE_MOBILE},
        {"375 441234567", PHONE_MOBILE},
        {"+375 171234567", PHONE_REGIONAL},
        {"+375 231234567", PHONE_REGIONAL},
        {"+375 511234567", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, TelKindEdit::GetPhoneKind(c.number)) << c.number;

    CString formatted, message, hint;
    EXPECT_EQ(1, TelKindEdit::CheckPhoneKind("", formatted, message, hint, PHONE_REGIONAL));
    EXPECT_EQ(1, TelKindEdit::CheckPhoneKind("+375 291234567", formatted, message, hint, PHONE_ANY));
    EXPECT_EQ(CString("+375 291234567"), formatted);
    EXPECT_EQ(0, TelKindEdit::CheckPhoneKind("+375 291234567", formatted, message, hint, PHONE_REGIONAL));
    EXPECT_EQ(CString("Номер телефона содержит неверный код"), message);
    EXPECT_EQ(CString("Неверный код оператора (региона)"), hint);
    message.Empty(), hint.Empty();
    EXPECT_EQ(0, TelKindEdit::CheckPhoneKind("+375 29123", formatted, message, hint, PHONE_MOBILE));
    EXPECT_EQ(CString("Неверный формат +375 XXXXXXXXX"), hint) << "the phone field's own reason comes first";
}

TEST_F(SmallControls, PhoneOfTheWrongKindKeepsTheFocusWithTheHint) {
    Form f;
    auto d = f.user();
    f.phone.m_nKind = PHONE_REGIONAL;
    d.type(kPhone, "291234567");
    EXPECT_EQ(kPhone, d.focusId()) << "a mobile number in a regional field";
    // The hint shows in the hint window beside the field, which keeps the
    // focus: not below it, over the drop list, but at its side.
    const CHintWnd& hint = f.phone.GetHintWnd();
    ASSERT_TRUE(hint.IsShown());
    EXPECT_EQ(CString(" Неверный код оператора (региона) "), hint.Text());
    CRect box, shown, both;
    ::GetWindowRect(d.item(kPhone), &box);
    ::GetWindowRect(hint.GetSafeHwnd(), &shown);
    EXPECT_FALSE(both.IntersectRect(&shown, &box)) << "the hint covers its field";
    for (int other : {kFloat, kCombo, kNext}) {
        CRect r;
        ::GetWindowRect(d.item(other), &r);
        EXPECT_FALSE(both.IntersectRect(&shown, &r)) << "the hint covers " << other;
    }
    CRect near = box;
    near.InflateRect(4, 4);
    EXPECT_TRUE(both.IntersectRect(&shown, &near)) << "the hint is not beside its field";
    EXPECT_TRUE(hint.TextRect().left > shown.left && hint.TextRect().right <= shown.right);
    EXPECT_FALSE(f.phone.GetInfoWnd() && f.phone.GetInfoWnd()->IsWindowVisible())
        << "the window above the field stays hidden";

    // A number of the kind: the hint goes.
    f.phone.m_nKind = PHONE_MOBILE;
    d.focus(kNext);
    EXPECT_EQ(kNext, d.focusId());
    EXPECT_FALSE(hint.IsShown());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SmallControls, DocumentKindsAreFilledOnceAndExchangedByNumber) {
    Form f;
    auto d = f.user();
    f.docKind = 2;
    ASSERT_TRUE(f.UpdateData(FALSE));
    ASSERT_TRUE(f.UpdateData(FALSE));
    EXPECT_EQ(3, f.kinds.GetCount()) << "a second load adds nothing";
    EXPECT_EQ(CString("2 - Вид на жительство"), d.text(kCombo));
    d.choose(kCombo, "3 - Иное");
    ASSERT_TRUE(f.UpdateData(TRUE));
    EXPECT_EQ(3, f.docKind);
    f.docKind = 9;
    ASSERT_TRUE(f.UpdateData(FALSE));
    EXPECT_EQ(-1, f.kinds.GetCurSel());
    ASSERT_TRUE(f.UpdateData(TRUE));
    EXPECT_EQ(-1, f.docKind);
}

// A page of the tab control that counts how often it saved its data.
class ControlsPage : public CDialog {
public:
    explicit ControlsPage(CWnd* parent) {
        m_template.style = WS_CHILD;
        m_template.cx = 100;
        m_template.cy = 50;
        m_template.items = {{201, "Edit", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 60, 14}};
        EXPECT_TRUE(CreateIndirect(&m_template, parent));
    }
    int saves = 0;
    CString text;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 201, text);
        if (pDX->m_bSaveAndValidate) ++saves;
    }

private:
    orn::res::DialogTemplate m_template;
};

TEST_F(SmallControls, TabsSaveTheLeftPageAndShowTheChosenOne) {
    Form f;
    CPageTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &f, kSmallTabs));
    ControlsPage first(&f), second(&f);
    EXPECT_EQ(0, tabs.AddPage("Первая", &first));
    EXPECT_EQ(1, tabs.AddPage("Вторая", &second));
    EXPECT_EQ(&second, tabs.GetPage(1));
    tabs.SetCurSel(0);
    first.ShowWindow(SW_SHOW);
    ::SetWindowText(first.GetDlgItem(201)->GetSafeHwnd(), "введено");

    // The user clicks the second tab.
    CRect tab;
    tabs.GetItemRect(1, &tab);
    orn::wnd::Click(tabs.GetSafeHwnd(), tab.CenterPoint());
    orn::wnd::PumpPending(f.GetSafeHwnd());
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_EQ(1, first.saves);
    EXPECT_EQ(CString("введено"), first.text);
    EXPECT_FALSE(first.IsWindowVisible());
    EXPECT_TRUE(second.IsWindowVisible());
    CRect area, placed;
    tabs.GetClientRect(&area);
    tabs.AdjustRect(FALSE, &area);
    second.GetWindowRect(&placed);
    tabs.ScreenToClient(&placed);
    EXPECT_EQ(area, placed);
}

// Records the help calls the field help makes.
class HelpUi : public test::ScriptedUi {
public:
    void Help(const CString& file, UINT command, DWORD_PTR data) override {
        files.push_back(file);
        commands.push_back(command);
        topics.push_back(data ? reinterpret_cast<HH_POPUP*>(data)->idString : 0u);
    }
    std::vector<CString> files;
    std::vector<UINT> commands;
    std::vector<UINT> topics;
};

TEST(FieldHelp, TopicOfThePageAndControl) {
    EXPECT_EQ(8, GetHelpTopic(137, 1511));
    EXPECT_EQ(21, GetHelpTopic(101, 1510));
    EXPECT_EQ(0, GetHelpTopic(137, 1599));

    test::Installation inst;
    HelpUi ui;
    CWinApp app("Тест");
    app.m_pszHelpFilePath = "C:\\Ортан\\OrnClient.chm";
    HELPINFO info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = (137 << 16) | 1511;
    EXPECT_EQ(0, ShowHelpPopup(&info)) << "no help viewer runs here";
    info.iCtrlId = (137 << 16) | 1599;
    ShowHelpPopup(&info);
    ASSERT_EQ(2u, ui.topics.size());
    EXPECT_EQ(8u, ui.topics[0]);
    EXPECT_EQ(0u, ui.topics[1]);
    EXPECT_EQ(CString("C:\\Ортан\\Tessavor.chm"), ui.files[0]);
    EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TEXT_POPUP), ui.commands[0]);

    // A help path with "/" separators, as the file layer gives paths, keeps its folder.
    app.m_pszHelpFilePath = "/opt/Ортан/OrnClient.chm";
    ShowHelpPopup(&info);
    ASSERT_EQ(3u, ui.files.size());
    EXPECT_EQ(CString("/opt/Ортан\\Tessavor.chm"), ui.files[2]);

    info.iContextType = HELPINFO_MENUITEM;
    EXPECT_EQ(1, ShowHelpPopup(&info));
    EXPECT_EQ(3u, ui.topics.size());
    app.m_pszHelpFilePath = nullptr;
}

} // namespace
