// Dialogs from templates driven as a user drives them: typing, Tab, choices,
// OK and Escape, data exchange, and the order of the notifications.
#include "testing/u8.h"
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>

#include "testing/scripted_ui.h"
#include "platform/win/afx.h"

namespace {

enum : UINT {
    IDD_ORDER = 4100,
    IDD_NESTED = 4101,
    IDD_CENTRED = 4102,
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_KIND = 1003,
    IDC_URGENT = 1004,
    IDC_CASH = 1005,
    IDC_CARD = 1006,
    IDC_LABEL = 1007,
    IDC_NOTE = 1008,
    IDS_TITLE = 4200,
};

using orn::res::DialogItem;
// The lambda runs once, during static initialisation, and the finished table stays constant for
// the tests that follow.
const orn::res::Table kTable = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d;
    d.id = IDD_ORDER;
    d.caption = "Заявка";
    // WS_VISIBLE is left out on purpose of the modeless test, which expects the window to stay
    // hidden until ShowWindow.
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    d.cx = 220;
    d.cy = 140;
    // The order of the items is the Tab order. The label stands directly before the name field so
    // that its mnemonic leads there. WS_GROUP on the cash button opens the radio group and
    // WS_GROUP on OK ends it, which bounds both the arrow keys and the index that DDX_Radio
    // counts.
    d.items = {
        {IDC_LABEL, WC_STATIC, "&Наименование", SS_LEFT | WS_VISIBLE, 5, 5, 60, 10},
        {IDC_NAME, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 70, 5, 100, 12},
        {IDC_COUNT, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 70, 20, 100, 12},
        {IDC_KIND, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 70, 35, 100, 60},
        {IDC_URGENT, WC_BUTTON, "&Срочно", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 70, 50, 100, 10},
        {IDC_CASH, WC_BUTTON, "Наличные", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 70, 65, 60,
         10},
        {IDC_CARD, WC_BUTTON, "Карта", BS_AUTORADIOBUTTON | WS_VISIBLE, 130, 65, 60, 10},
        {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 50, 110, 50, 14},
        {IDCANCEL, WC_BUTTON, "Отмена", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 110, 110, 50, 14},
    };
    t.dialogs.push_back(d);
    orn::res::DialogTemplate n;
    n.id = IDD_NESTED;
    n.caption = "Примечание";
    n.style = WS_POPUP | WS_CAPTION;
    n.cx = 100;
    n.cy = 40;
    n.items = {
        {IDC_NOTE, WC_EDIT, "", WS_BORDER | WS_TABSTOP | WS_VISIBLE, 5, 5, 90, 12},
        {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 5, 20, 40, 14},
    };
    t.dialogs.push_back(n);
    // This template has no controls: its test looks only at where DS_CENTER puts the window.
    orn::res::DialogTemplate c;
    c.id = IDD_CENTRED;
    c.caption = "Вход";
    c.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER;
    c.cx = 120;
    c.cy = 50;
    t.dialogs.push_back(c);
    t.strings[IDS_TITLE] = "Платёжное поручение";
    return t;
}();
// Must stay below kTable: objects at namespace scope are initialised in the order of their
// definitions within a file, so above it the registrar would be given a table not yet constructed.
const orn::res::Registrar kRegistrar(kTable, orn::res::Kind::Program);

// An edit that takes digits only: any other key beeps and changes nothing, and
// a paste of anything but digits is refused.
class CDigitsEdit : public CEdit {
protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags) {
        // Codes below 0x20, such as Backspace (0x08), pass through, or the field could not be
        // edited. The character a beeps and stops here, while 7 goes on to the base class.
        if (ch >= 0x20 && !(ch >= '0' && ch <= '9')) {
            MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
        CEdit::OnChar(ch, repeat, flags);
    }
    afx_msg LRESULT OnPaste(WPARAM, LPARAM) {
        CString clip = orn::ui::CurrentDriver().GetClipboardText();
        // SpanIncluding returns the leading run of digits, so for 12x it gives 12, which differs
        // from the clipboard text and refuses the whole paste. An empty clipboard needs its own
        // test, since an empty span would equal it.
        if (clip.IsEmpty() || clip.SpanIncluding("0123456789") != clip) {
            MessageBeep(MB_ICONEXCLAMATION);
            return 0;
        }
        // Default passes the current message on to the edit's own window procedure, which does the
        // pasting.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};
// OnChar and OnPaste are not virtual; these entries are what routes the messages to them.
BEGIN_MESSAGE_MAP(CDigitsEdit, CEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

class COrderDlg : public CDialog {
public:
    COrderDlg() : CDialog(IDD_ORDER) {}
    // These starting values are filled into the controls when the dialog opens, and the cancelling
    // tests expect to find them unchanged.
    CString m_name = "Старое";
    int m_count = 7;
    // A zero-based index into the list that OnInitDialog fills: 0 is Обычная, 2 is Валютная.
    int m_kind = 0;
    int m_urgent = 0;
    // The zero-based position in the radio group: 0 is cash, 1 is card.
    int m_pay = 0;
    // A log in order of arrival, written by OnInitDialog and the notification handlers and
    // compared as a whole by the order test.
    std::vector<std::string> events;
    bool controlsExistedAtInit = false;
    // Has no window until the first data exchange attaches it to the count field; from then on,
    // keys typed there reach CDigitsEdit::OnChar.
    CDigitsEdit m_countEdit;

protected:
    // Runs in both directions: members to controls when CDialog::OnInitDialog calls it, controls
    // to members on OK or UpdateData(TRUE). Each DDV check must directly follow the DDX call of
    // its own field, because a failed check returns the focus to the control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_COUNT, m_countEdit);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 20);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 999);
        DDX_CBIndex(pDX, IDC_KIND, m_kind);
        DDX_Check(pDX, IDC_URGENT, m_urgent);
        // Names the first button of the group; the rest are found through WS_GROUP, so IDC_CARD is
        // not mentioned.
        DDX_Radio(pDX, IDC_CASH, m_pay);
    }
    BOOL OnInitDialog() override {
        // Shows that the controls are created before OnInitDialog is called; the first and the
        // last item of the template stand for the rest.
        controlsExistedAtInit = GetDlgItem(IDC_NAME) && GetDlgItem(IDCANCEL);
        // Messages to the window: the CWnd the dialog hands out is no CComboBox.
        const HWND kind = GetDlgItem(IDC_KIND)->GetSafeHwnd();
        // The list must be filled before the base call below, which runs the data exchange:
        // DDX_CBIndex can select entry m_kind only if it exists. Without CBS_SORT the entries keep
        // this order.
        for (const char* text : {"Обычная", "Бюджетная", "Валютная"})
            ::SendMessage(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Logged before the base call, because the exchange in it sets the name and so logs a
        // change.
        events.push_back("init");
        return CDialog::OnInitDialog();
    }
    afx_msg void OnNameKill() { events.push_back("kill-name"); }
    afx_msg void OnCountSet() { events.push_back("set-count"); }
    afx_msg void OnNameChange() {
        CString t;
        // EN_CHANGE arrives after the control has taken the new text, so what is read here already
        // includes the key just typed.
        GetDlgItemText(IDC_NAME, t);
        events.push_back("change:" + Cp1251ToUtf8(t));
    }
    afx_msg void OnKindChange() { events.push_back("kind"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COrderDlg, CDialog)
ON_EN_KILLFOCUS(IDC_NAME, OnNameKill)
ON_EN_SETFOCUS(IDC_COUNT, OnCountSet)
ON_EN_CHANGE(IDC_NAME, OnNameChange)
ON_CBN_SELCHANGE(IDC_KIND, OnKindChange)
END_MESSAGE_MAP()

TEST(Dialog, FilledByTheUserAndAcceptedReturnsTheValuesThroughDataExchange) {
    test::ScriptedUi ui;
    // The script is only stored here; it runs inside DoModal once a dialog with this id is open,
    // so it must be registered first.
    ui.onDialog(IDD_ORDER, [](test::Dialog& d) {
        EXPECT_EQ(IDC_NAME, d.focusId()); // the first tab stop has the focus
        EXPECT_EQ(CString("Старое"), d.text(IDC_NAME));
        d.retype(IDC_NAME, "Ёлка-2");
        EXPECT_EQ(IDC_COUNT, d.focusId()); // Tab moved on
        d.retype(IDC_COUNT, "12");
        d.choose(IDC_KIND, "Валютная");
        d.check(IDC_URGENT);
        d.click(IDC_CARD);
        d.click(IDOK);
    });
    COrderDlg dlg;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(CString("Ёлка-2"), dlg.m_name);
    EXPECT_EQ(12, dlg.m_count);
    // Валютная was the third string added, hence index 2; the card button is second in its group,
    // hence 1 below.
    EXPECT_EQ(2, dlg.m_kind);
    EXPECT_EQ(1, dlg.m_urgent);
    EXPECT_EQ(1, dlg.m_pay);
    EXPECT_TRUE(dlg.controlsExistedAtInit);
    EXPECT_TRUE(ui.messages().empty());
    // The dialog object is still in scope, but its windows must be gone as soon as DoModal
    // returns.
    EXPECT_EQ(0, orn::wnd::LiveWindowCount());
}

TEST(Dialog, EscapeLeavesTheDataUntouched) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_ORDER, [](test::Dialog& d) {
        d.retype(IDC_NAME, "Новое");
        d.retype(IDC_COUNT, "3");
        d.check(IDC_URGENT);
        // Escape ends the dialog as IDCANCEL, which skips the exchange from controls to members,
        // so none of the three edits arrives.
        d.press(VK_ESCAPE);
    });
    COrderDlg dlg;
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(CString("Старое"), dlg.m_name);
    EXPECT_EQ(7, dlg.m_count);
    EXPECT_EQ(0, dlg.m_urgent);
}

TEST(Dialog, TheCloseBoxCancels) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_ORDER, [](test::Dialog& d) {
        d.retype(IDC_NAME, "Другое");
        // Closing the window takes the same path as the Cancel button: the typed name is dropped
        // and DoModal returns IDCANCEL.
        d.close();
    });
    COrderDlg dlg;
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(CString("Старое"), dlg.m_name);
}

TEST(Dialog, EnterPressesTheDefaultButton) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_ORDER, [](test::Dialog& d) {
        // Here the caret ends up behind the text with nothing selected, so X is appended and not
        // put in place of the old name.
        d.focus(IDC_NAME);
        d.keys("X");
        d.press(VK_RETURN);
    });
    COrderDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(CString("СтароеX"), dlg.m_name);
}

TEST(Dialog, AFailedCheckKeepsTheDialogOpenWithTheFocusOnTheField) {
    test::ScriptedUi ui;
    // The answer is queued before the box appears, since a box without one is reported as a test
    // failure.
    ui.answer(IDOK); // the prompt of the range check
    ui.onDialog(IDD_ORDER, [](test::Dialog& d) {
        // Zero is a digit, so CDigitsEdit lets it through and the range check from 1 to 999 is
        // what stops it.
        d.retype(IDC_COUNT, "0");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(IDC_COUNT, d.focusId());
        d.keys("5"); // the text was selected: it is replaced
        d.click(IDOK);
    });
    COrderDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(5, dlg.m_count);
    // One message only: the second OK finds 5 in the field and passes the check.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите целое число от 1 до 999."), ui.messages()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), ui.messages()[0].icon());
}

TEST(Dialog, NotificationsComeInTheClassLibrarysOrder) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_ORDER, [](test::Dialog& d) {
        d.focus(IDC_NAME);
        d.keys("ab");
        d.press(VK_TAB);
        d.choose(IDC_KIND, "Бюджетная");
        d.press(VK_ESCAPE);
    });
    COrderDlg dlg;
    // With an empty name, the text set at the start is logged as a bare change: entry.
    dlg.m_name = "";
    dlg.DoModal();
    // Initialisation sets the text (EN_CHANGE), typing changes it twice, the focus
    // leaves the name before the count gets it, and the choice notifies once.
    std::vector<std::string> expected = {"init",      "change:",   "change:a", "change:ab",
                                         "kill-name", "set-count", "kind"};
    EXPECT_EQ(expected, dlg.events);
}

TEST(Dialog, ASubclassedEditThatRefusesAKeyBeepsAndKeepsItsText) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_ORDER, [&](test::Dialog& d) {
        // The 1 and the 2 are taken and the a is refused, which leaves 12 and one beep.
        d.retype(IDC_COUNT, "1a2");
        EXPECT_EQ(CString("12"), d.text(IDC_COUNT));
        EXPECT_EQ(1, ui.beeps());
        // A paste that the field refuses leaves it as it was.
        ui.SetClipboardText("x5");
        // Typing the count moved the focus on, so it is brought back; a paste goes to the focused
        // control.
        d.focus(IDC_COUNT);
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("12"), d.text(IDC_COUNT));
        EXPECT_EQ(2, ui.beeps());
        ui.SetClipboardText("3");
        d.press('V', test::Ctrl);
        // The caret stands at the end, so the 3 is added after 12. The result is still within the
        // range that OK checks.
        EXPECT_EQ(CString("123"), d.text(IDC_COUNT));
        d.click(IDOK);
    });
    COrderDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(123, dlg.m_count);
}

TEST(Dialog, RadioGroupFollowsTheArrowsAndTabSkipsDisabledControls) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_ORDER, [](test::Dialog& d) {
        d.click(IDC_CASH);
        // An arrow key moves the focus within the radio group and checks the button it reaches,
        // which unchecks the other.
        d.press(VK_RIGHT);
        EXPECT_EQ(IDC_CARD, d.focusId());
        EXPECT_EQ(BST_CHECKED, d.checked(IDC_CARD));
        EXPECT_EQ(BST_UNCHECKED, d.checked(IDC_CASH));
        // With the count disabled, Tab goes from the name straight to the kind, and Shift+Tab goes
        // straight back.
        EnableWindow(d.item(IDC_COUNT), FALSE);
        d.focus(IDC_NAME);
        d.press(VK_TAB);
        EXPECT_EQ(IDC_KIND, d.focusId());
        d.press(VK_TAB, test::Shift);
        EXPECT_EQ(IDC_NAME, d.focusId());
        // The label's mnemonic gives the focus to the field after it.
        d.focus(IDC_URGENT);
        // The label is marked with a capital Н, so the match ignores case; a static text cannot
        // take the focus and passes it on.
        d.pressChar('н', test::Alt);
        EXPECT_EQ(IDC_NAME, d.focusId());
        d.press(VK_ESCAPE);
    });
    COrderDlg dlg;
    dlg.DoModal();
}

TEST(Dialog, AnUnexpectedMessageBoxFailsTheTestWithItsText) {
    // The macro passes only if the block yields exactly one non-fatal failure containing the given
    // text. An answer other than IDNO would add a second failure. The text is given in UTF-8, as
    // test output is, while plain literals are CP1251.
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedUi ui;
            EXPECT_EQ(IDNO, AfxMessageBox("Удалить документ?", MB_YESNO | MB_ICONQUESTION));
        },
        U8(u8"Удалить документ?"));
}

TEST(Dialog, AnUnexpectedDialogFailsTheTestAndIsCancelled) {
    // Declared outside because the block has its own scope; the result is checked after the
    // expected failure has been caught.
    INT_PTR result = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedUi ui;
            COrderDlg dlg;
            result = dlg.DoModal();
        },
        U8(u8"Заявка"));
    EXPECT_EQ(IDCANCEL, result);
}

TEST(Dialog, ABoxFromTheDialogIsAnsweredAndRecorded) {
    test::ScriptedUi ui;
    ui.answer(IDYES);
    int answer = 0;
    // This script is chosen by the dialog's caption instead of its id.
    ui.onDialog("Заявка", [&](test::Dialog& d) {
        // MB_DEFBUTTON2 makes No the default, so IDYES can only come from the queued answer.
        answer = AfxMessageBox("Сохранить?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        d.press(VK_ESCAPE);
    });
    COrderDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(IDYES, answer);
    ASSERT_EQ(1u, ui.messages().size());
    // The box records one combined style; buttons() and defaultButton() each return only their own
    // part of it.
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), ui.messages()[0].buttons());
    EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), ui.messages()[0].defaultButton());
}

TEST(Dialog, ANestedDialogRunsItsOwnScriptAndTheOwnerIsDisabledMeanwhile) {
    test::ScriptedUi ui;
    bool ownerDisabled = false;
    CString note;
    // Scripts are matched by dialog, not by order of registration: this one is registered first
    // but runs second, from within the script below.
    ui.onDialog(IDD_NESTED, [&](test::Dialog& d) {
        ownerDisabled = !IsWindowEnabled(GetWindow(d.hwnd(), GW_OWNER));
        d.type(IDC_NOTE, "срочно");
        // Read before OK, because a plain CDialog copies nothing into members and the field is
        // gone once DoModal returns.
        note = d.text(IDC_NOTE);
        d.click(IDOK);
    });
    ui.onDialog(IDD_ORDER, [&](test::Dialog& d) {
        CDialog nested(IDD_NESTED, CWnd::FromHandle(d.hwnd()));
        EXPECT_EQ(IDOK, nested.DoModal());
        // The owner must be enabled again by the time the nested DoModal returns, or it could take
        // no further input.
        EXPECT_TRUE(IsWindowEnabled(d.hwnd()));
        d.press(VK_ESCAPE);
    });
    COrderDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(CString("срочно"), note);
}

// A field that takes Enter for itself before the dialog sees it.
class CEnterEdit : public CEdit {
public:
    int enters = 0;
    // Returning TRUE marks the message as handled, so neither the edit nor the dialog's default
    // button gets this Enter; other messages take the usual way.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
            ++enters;
            return TRUE;
        }
        return CEdit::PreTranslateMessage(msg);
    }
};

TEST(Dialog, AControlsPreTranslateMessageSeesKeysBeforeTheDialog) {
    test::ScriptedUi ui;
    // Lives outside the script so that it outlasts the control it is attached to.
    CEnterEdit edit;
    ui.onDialog(IDD_ORDER, [&](test::Dialog& d) {
        // Attached from the script because the control must exist first. The name field is free
        // for this, whereas the count field already belongs to m_countEdit.
        edit.SubclassDlgItem(IDC_NAME, CWnd::FromHandle(d.hwnd()));
        d.focus(IDC_NAME);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended()); // the default button was not pressed
        d.focus(IDC_URGENT);
        // From the check box, Enter reaches the dialog and presses OK, so the edit's counter stays
        // at 1.
        d.press(VK_RETURN);
    });
    COrderDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, edit.enters);
}

TEST(Dialog, ModelessDialogLivesUntilItIsDestroyed) {
    test::ScriptedUi ui;
    COrderDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ORDER));
    EXPECT_TRUE(ui.dialogs().empty());   // no modal loop ran
    EXPECT_FALSE(dlg.IsWindowVisible()); // the template is not visible: the caller shows it
    dlg.ShowWindow(SW_SHOW);
    // No modal loop runs a script here, so the test wraps the window itself to drive it.
    test::Dialog d(dlg.m_hWnd);
    d.retype(IDC_COUNT, "42");
    // Without an OK click the exchange has to be asked for; it runs the same checks, and 42 is in
    // range.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(42, dlg.m_count);
    d.press(VK_ESCAPE); // EndDialog hides a modeless dialog
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    dlg.DestroyWindow();
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(Dialog, WithoutAScriptTheUnattendedDriverEndsADialogWithItsDefaultButton) {
    // SetDriver returns the driver that was installed before; null shows that no earlier test left
    // one behind.
    ASSERT_EQ(nullptr, orn::ui::SetDriver(nullptr)); // no scripted driver installed
    COrderDlg dlg;
    // OK still runs the data exchange, so the dialog can end only because the starting count of 7
    // lies within 1 to 999.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(CString("Старое"), dlg.m_name);
    EXPECT_EQ(IDNO, AfxMessageBox("Удалить?", MB_YESNO | MB_DEFBUTTON2));
}

TEST(Dialog, DialogItemHelpersReadAndWriteNumbers) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_ORDER, [](test::Dialog& d) {
        HWND h = d.hwnd();
        // A number may have spaces around it but no other characters, and a failed read returns 0.
        // The large values sit on the limits: 4294967295 is the greatest unsigned value and
        // 2147483648 is one more than the greatest signed one.
        struct Case {
            const char* text;
            BOOL isSigned;
            BOOL ok;
            UINT value;
        } cases[] = {{"12", TRUE, TRUE, 12},
                     {" -7 ", TRUE, TRUE, static_cast<UINT>(-7)},
                     {"-7", FALSE, FALSE, 0},
                     {"12a", TRUE, FALSE, 0},
                     {"", TRUE, FALSE, 0},
                     {"4294967295", FALSE, TRUE, 4294967295u},
                     {"4294967296", FALSE, FALSE, 0},
                     {"2147483648", TRUE, FALSE, 0}};
        for (const auto& c : cases) {
            SetDlgItemText(h, IDC_NAME, c.text);
            // Neither TRUE nor FALSE, so the comparison below fails if the call leaves the flag
            // unwritten.
            BOOL ok = -1;
            UINT v = GetDlgItemInt(h, IDC_NAME, &ok, c.isSigned);
            EXPECT_EQ(c.ok, ok) << c.text;
            EXPECT_EQ(c.value, v) << c.text;
        }
        // The value travels as unsigned; the last argument has it written as signed, giving -15
        // and not 4294967281.
        SetDlgItemInt(h, IDC_NAME, static_cast<UINT>(-15), TRUE);
        EXPECT_EQ(CString("-15"), d.text(IDC_NAME));
        CheckRadioButton(h, IDC_CASH, IDC_CARD, IDC_CARD);
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(h, IDC_CARD));
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(h, IDC_CASH));
        // With TRUE the first parameter is the control to focus; with FALSE, as below, 0 asks for
        // the next tab stop.
        SendMessage(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(d.item(IDC_COUNT)), TRUE);
        EXPECT_EQ(IDC_COUNT, d.focusId());
        SendMessage(h, WM_NEXTDLGCTL, 0, FALSE);
        EXPECT_EQ(IDC_KIND, d.focusId());
        d.press(VK_ESCAPE);
    });
    COrderDlg dlg;
    dlg.DoModal();
}

// A centred dialog lies over its owner only where the owner is on the
// screen: over a hidden owner, or one not placed yet, it lies mid-screen, not
// in the screen's corner.
TEST(Dialog, ACentredDialogLiesOverAShownOwnerElseMidScreen) {
    test::ScriptedUi ui;
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    // The place is given as left, top, right, bottom. Only an owner that is both shown and of some
    // size is expected to attract the dialog.
    const struct {
        const char* what;
        bool owned, shown;
        RECT place;
        bool overOwner;
    } cases[] = {
        {"no owner", false, false, {}, false},
        {"an owner shown", true, true, {100, 60, 700, 460}, true},
        {"an owner hidden", true, false, {100, 60, 700, 460}, false},
        {"an owner hidden and not placed yet", true, false, {0, 0, 0, 0}, false},
        {"an owner shown and not sized yet", true, true, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND owner = nullptr;
        if (c.owned) {
            // CreateWindowEx takes a width and a height, so the corners are subtracted: 100, 60,
            // 700, 460 makes a window of 600 by 400.
            owner = CreateWindowEx(0, WC_STATIC, "main", WS_OVERLAPPED | (c.shown ? WS_VISIBLE : 0), c.place.left,
                                   c.place.top, c.place.right - c.place.left, c.place.bottom - c.place.top,
                                   nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(nullptr, owner);
        }
        HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_CENTRED), owner, nullptr, 0);
        ASSERT_NE(nullptr, dlg);
        RECT r{};
        GetWindowRect(dlg, &r);
        const RECT& area = c.overOwner ? c.place : work;
        // Centres are compared, not corners, so the dialog's size does not matter: over the shown
        // owner the centre is 400, 260. The tolerance of 1 absorbs the rounding of the halves.
        EXPECT_NEAR((area.left + area.right) / 2, (r.left + r.right) / 2, 1);
        EXPECT_NEAR((area.top + area.bottom) / 2, (r.top + r.bottom) / 2, 1);
        // The dialog goes first, because destroying an owner also destroys the windows it owns and
        // would leave this handle stale.
        DestroyWindow(dlg);
        if (owner) DestroyWindow(owner);
    }
}

TEST(Dialog, MissingTemplateAnswersMinusOne) {
    test::ScriptedUi ui;
    // No table here has this id, so no window is created; -1 tells that apart from IDOK and
    // IDCANCEL.
    CDialog dlg(4999u);
    EXPECT_EQ(-1, dlg.DoModal());
}

TEST(Resources, StringsAndTemplatesComeThroughTheChain) {
    CString s;
    ASSERT_TRUE(s.LoadString(IDS_TITLE));
    EXPECT_EQ(CString("Платёжное поручение"), s);
    char buf[8];
    // Eight bytes hold seven CP1251 letters and the closing zero, and the return value counts the
    // letters alone.
    EXPECT_EQ(7, LoadString(nullptr, IDS_TITLE, buf, sizeof buf)); // cut to the buffer
    EXPECT_EQ(CString("Платёжн"), CString(buf));
    EXPECT_FALSE(s.LoadString(4299));
    EXPECT_NE(nullptr, orn::res::FindDialog(MAKEINTRESOURCE(IDD_ORDER)));
}

TEST(Resources, TheCurrentModuleComesFirstThenExtensionsThenTheProgram) {
    // The table is a local that gets registered by address, so it has to be unregistered before
    // the test returns.
    orn::res::Table ext;
    ext.strings[IDS_TITLE] = "Из расширения";
    ext.strings[4201] = "Только в расширении";
    // Tables of other modules are told apart by their module handles; the test
    // registers one under an address of the process's C library.
    orn::res::Register(reinterpret_cast<const void*>(&::strlen), &ext, orn::res::Kind::Extension);
    HINSTANCE extModule = orn::res::ModuleOfTable(&ext);
    ASSERT_NE(nullptr, extModule);
    CString s;
    EXPECT_TRUE(s.LoadString(4201)); // found down the chain
    EXPECT_TRUE(s.LoadString(IDS_TITLE));
    EXPECT_EQ(CString("Платёжное поручение"), s); // the current module (the program) first
    // The resource handle is shared state; it is put back below so that later lookups start from
    // the program again.
    HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(extModule);
    EXPECT_TRUE(s.LoadString(IDS_TITLE));
    EXPECT_EQ(CString("Из расширения"), s);
    AfxSetResourceHandle(saved);
    orn::res::Unregister(&ext);
    // The id existed only in the extension, so once that is unregistered the lookup finds nothing.
    EXPECT_FALSE(s.LoadString(4201));
}

} // namespace
