/*
 * Drives property sheets and a wizard through their modal loops without a user, and checks page
 * changes, OK, Apply, Cancel, Finish and placement. The dialog templates are registered at program
 * start, and the page classes name them by id. A test installs a StepDriver, adds its pages,
 * stores a lambda in `steps` and calls DoModal; the driver then runs that lambda with the sheet's
 * window open. The lambda must bring the sheet to an end, because the driver reports a sheet that
 * is still open. Counters and flags in the pages let a test see which handlers ran and make them
 * refuse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/win/mfc/ddx.h"
#include "platform/win/mfc/propsheet.h"
#include "platform/win/resources/resources.h"

namespace {

enum : UINT {
    IDD_PAGE_NAME = 7601,
    IDD_PAGE_NOTE = 7602,
    IDD_PAGE_LAST = 7603,
    IDC_SHEET_NAME = 1001,
    IDC_SHEET_NOTE = 2001
};

// The table is built on the first call and kept in a function-level static, so the reference stays
// valid for whoever registered it.
const orn::res::Table& SheetTable() {
    static const orn::res::Table t = [] {
        orn::res::Table t;
        orn::res::DialogTemplate name;
        name.id = IDD_PAGE_NAME;
        name.caption = "Имя";
        name.style = WS_CHILD | WS_CAPTION;
        name.cx = 200;
        name.cy = 80;
        name.items = {{IDC_SHEET_NAME, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 100, 12}};
        // Copying carries over the style and the width of 200; what differs is set below. The last
        // page is copied from the note page in turn, so it has the same caption and the same
        // IDC_SHEET_NOTE edit, which the wizard test focuses.
        orn::res::DialogTemplate note = name;
        note.id = IDD_PAGE_NOTE;
        note.caption = "Примечание";
        note.cy = 120;
        note.items = {{IDC_SHEET_NOTE, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 150, 12}};
        orn::res::DialogTemplate last = note;
        last.id = IDD_PAGE_LAST;
        t.dialogs = {name, note, last};
        return t;
    }();
    return t;
}
// Registered during static initialization, before a test body constructs a page that refers to
// these ids.
orn::res::Registrar g_sheetTable(SheetTable());

// A driver that runs the test's steps inside the sheet's modal loop and keeps the boxes.
class StepDriver : public orn::ui::Driver {
public:
    std::function<void(orn::ui::ModalLoop&)> steps;
    std::vector<CString> boxes;
    // Nothing blocks here: the text is kept for the test and the box is answered with its default
    // button, so a page that warns can go on at once.
    int MessageBox(HWND, const CString& text, const CString&, UINT type) override {
        boxes.push_back(text);
        return orn::ui::DefaultButton(type);
    }
    // The steps run first, then one pump handles what they left in the queue, such as a posted
    // IDCANCEL. An ASSERT that fails inside the steps leaves just the lambda, so control still
    // comes back here and the open sheet is reported as well.
    void RunModal(orn::ui::ModalLoop& loop) override {
        if (steps) steps(loop);
        loop.Pump(false);
        EXPECT_TRUE(loop.Ended()) << "the sheet is still open after the steps";
    }
    // Installing returns the driver that was active, and the destructor puts it back. Tests
    // declare the driver ahead of the sheet, so it is destroyed after the sheet and the pages.
    StepDriver() { m_previous = orn::ui::SetDriver(this); }
    ~StepDriver() override { orn::ui::SetDriver(m_previous); }

private:
    orn::ui::Driver* m_previous = nullptr;
};

class NamePage : public CPropertyPage {
public:
    NamePage() : CPropertyPage(IDD_PAGE_NAME) {}
    CString m_name;
    int refusals = 0, applies = 0, resets = 0;
    BOOL allowCancel = TRUE;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_SHEET_NAME, m_name); }
    // The base call comes first because it moves the edit's text into m_name. With "Петров" in the
    // member and the edit cleared, m_name is empty by the time of the check and the page refuses;
    // testing before the base call would see the old name and let the user go.
    BOOL OnKillActive() override {
        if (!CPropertyPage::OnKillActive()) return FALSE;
        if (m_name.IsEmpty()) {
            ++refusals;
            AfxMessageBox("Введите имя", MB_ICONWARNING);
            return FALSE;
        }
        return TRUE;
    }
    // Counted before the base class answers, so the number is of attempts, not of successes.
    BOOL OnApply() override {
        ++applies;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { ++resets; }
    // FALSE keeps the sheet open when the user cancels while this page is shown.
    BOOL OnQueryCancel() override { return allowCancel; }
};

class NotePage : public CPropertyPage {
public:
    NotePage() : CPropertyPage(IDD_PAGE_NOTE) {}
    CString m_note;
    int applies = 0;
    BOOL refuseApply = FALSE;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_SHEET_NOTE, m_note); }
    // A refused attempt counts too, which is how the OK test can tell that this page was asked.
    BOOL OnApply() override {
        ++applies;
        return refuseApply ? FALSE : CPropertyPage::OnApply();
    }
};

// Reads what the control shows, not the page's member, so a test can compare the two sides of the
// data exchange. Up to 127 bytes fit beside the terminator; longer text is cut.
CString TextOf(HWND dlg, int id) {
    char buf[128] = "";
    ::GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
}

// BM_CLICK is sent, not posted, so the sheet has handled the button by the time this returns and
// the caller can check the result without pumping.
void Click(HWND sheet, int id) {
    ::SendMessage(::GetDlgItem(sheet, id), BM_CLICK, 0, 0);
}

// Leaving the name page is tried by call and by mouse, first with an empty name and then with a
// filled one. The members are checked after DoModal, when the windows are gone and the data must
// have been carried over.
TEST(PropSheet, PagesKeepTheirDataAndTheShownPageCanRefuseToLeave) {
    StepDriver ui;
    CPropertySheet sheet("Фильтр");
    NamePage name;
    NotePage note;
    name.m_name = "Петров";
    note.m_note = "нет";
    sheet.AddPage(&name);
    sheet.AddPage(&note);
    ui.steps = [&](orn::ui::ModalLoop& loop) {
        HWND h = loop.Window();
        CString caption;
        CWnd::FromHandle(h)->GetWindowText(caption);
        EXPECT_EQ(CString("Фильтр"), caption);
        EXPECT_EQ(0, sheet.GetActiveIndex());
        EXPECT_EQ(CString("Петров"), TextOf(name.m_hWnd, IDC_SHEET_NAME));
        EXPECT_EQ(nullptr, note.m_hWnd); // made when first shown
        // The focus starts in the page's own edit, not on a button of the sheet.
        EXPECT_EQ(::GetDlgItem(name.m_hWnd, IDC_SHEET_NAME), ::GetFocus());

        ::SetDlgItemText(name.m_hWnd, IDC_SHEET_NAME, "");
        EXPECT_FALSE(sheet.SetActivePage(1));
        EXPECT_EQ(0, sheet.GetActiveIndex());
        EXPECT_EQ(1, name.refusals);
        // ASSERT rather than EXPECT, since the next line indexes the first box.
        ASSERT_EQ(1u, ui.boxes.size());
        EXPECT_EQ(CString("Введите имя"), ui.boxes[0]);

        // A click on the other tab is refused the same way.
        CTabCtrl* tabs = sheet.GetTabControl();
        ASSERT_NE(nullptr, tabs);
        ASSERT_EQ(2, tabs->GetItemCount());
        CRect second;
        // The rectangle is in the tab control's coordinates, as the click needs, and serves both
        // clicks on the second tab.
        tabs->GetItemRect(1, &second);
        orn::wnd::Click(tabs->m_hWnd, second.CenterPoint());
        // Mouse input goes through the queue, so it has to be pumped before the result can be
        // seen, unlike the button clicks made with BM_CLICK.
        loop.Pump(false);
        EXPECT_EQ(0, sheet.GetActiveIndex());
        // The tab control's own selection must agree with the sheet: after a refusal the first tab
        // is the selected one, not the one clicked.
        EXPECT_EQ(0, tabs->GetCurSel());
        EXPECT_EQ(2, name.refusals);

        ::SetDlgItemText(name.m_hWnd, IDC_SHEET_NAME, "Сидоров");
        orn::wnd::Click(tabs->m_hWnd, second.CenterPoint());
        loop.Pump(false);
        EXPECT_EQ(1, sheet.GetActiveIndex());
        ASSERT_NE(nullptr, note.m_hWnd);
        // The window has just been made, so this text came from m_note through the data exchange.
        EXPECT_EQ(CString("нет"), TextOf(note.m_hWnd, IDC_SHEET_NOTE));
        EXPECT_FALSE(::IsWindowVisible(name.m_hWnd));
        ::SetDlgItemText(note.m_hWnd, IDC_SHEET_NOTE, "срочно");

        // Ctrl+Tab goes back to the first page, which shows what was typed there.
        ::SetFocus(::GetDlgItem(note.m_hWnd, IDC_SHEET_NOTE));
        orn::wnd::SetKeyDown(VK_CONTROL, true);
        orn::wnd::KeyDown(VK_TAB);
        orn::wnd::KeyUp(VK_TAB);
        // Control is let go again so that later key presses are not taken with it held.
        orn::wnd::SetKeyDown(VK_CONTROL, false);
        loop.Pump(false);
        EXPECT_EQ(0, sheet.GetActiveIndex());
        EXPECT_EQ(CString("Сидоров"), TextOf(name.m_hWnd, IDC_SHEET_NAME));
        EXPECT_TRUE(sheet.SetActivePage(1));
        EXPECT_EQ(CString("срочно"), TextOf(note.m_hWnd, IDC_SHEET_NOTE));

        Click(h, IDOK);
    };
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ(CString("Сидоров"), name.m_name);
    EXPECT_EQ(CString("срочно"), note.m_note);
    // The pages changed three times before OK, yet each applied once: moving between pages does
    // not apply them.
    EXPECT_EQ(1, name.applies);
    EXPECT_EQ(1, note.applies);
    EXPECT_EQ(nullptr, name.m_hWnd); // the windows went with the sheet
}

// The note page is made to refuse OK, then Apply is let through, then the name page refuses one
// Cancel. The counters at the end show which of these reached the pages.
TEST(PropSheet, OkWaitsForEveryPageAndCancelAsksTheShownOne) {
    StepDriver ui;
    CPropertySheet sheet("Настройка");
    NamePage name;
    NotePage note;
    name.m_name = "Иванов";
    sheet.AddPage(&name);
    sheet.AddPage(&note);
    sheet.SetActivePage(1); // before the window: the page to start on
    ui.steps = [&](orn::ui::ModalLoop& loop) {
        HWND h = loop.Window();
        EXPECT_EQ(1, sheet.GetActiveIndex());
        // Starting on page 1 leaves page 0 without a window until it is first shown.
        EXPECT_EQ(nullptr, name.m_hWnd);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, ID_APPLY_NOW)));
        // A page reports a change to the sheet, and that is what enables Apply.
        note.SetModified();
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, ID_APPLY_NOW)));

        note.refuseApply = TRUE;
        // OK is pressed from the other page, so the index of 1 checked afterwards can only come
        // from the sheet bringing the refusing page forward.
        EXPECT_TRUE(sheet.SetActivePage(0));
        Click(h, IDOK);
        EXPECT_FALSE(loop.Ended()); // the note page refused and is shown
        EXPECT_EQ(1, sheet.GetActiveIndex());
        note.refuseApply = FALSE;
        Click(h, ID_APPLY_NOW);
        EXPECT_FALSE(loop.Ended()); // Apply keeps the sheet
        // A successful Apply leaves nothing modified, so the button is disabled again.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, ID_APPLY_NOW)));

        name.allowCancel = FALSE;
        // The refusal left the note page in front. The name page has to be shown before Escape,
        // because its answer is the one under test.
        sheet.SetActivePage(0);
        ::SetFocus(::GetDlgItem(name.m_hWnd, IDC_SHEET_NAME));
        orn::wnd::KeyDown(VK_ESCAPE);
        orn::wnd::KeyUp(VK_ESCAPE);
        loop.Pump(false);
        EXPECT_FALSE(loop.Ended());
        name.allowCancel = TRUE;
        orn::wnd::KeyDown(VK_ESCAPE);
        orn::wnd::KeyUp(VK_ESCAPE);
        loop.Pump(false);
    };
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    // One reset for two Escapes: the refused Cancel did not reset the page.
    EXPECT_EQ(1, name.resets);
    // Both pages applied on the refused OK and on Apply; Cancel applied nothing more.
    EXPECT_EQ(2, name.applies);
    EXPECT_EQ(2, note.applies);
}

TEST(PropSheet, NoApplyButtonWhenTheSheetSaysSo) {
    StepDriver ui;
    CPropertySheet sheet("Запись");
    NamePage name;
    name.m_name = "А";
    // Set before DoModal creates the buttons, and with |= so that the sheet's other flags stay.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&name);
    ui.steps = [&](orn::ui::ModalLoop& loop) {
        HWND h = loop.Window();
        EXPECT_EQ(nullptr, ::GetDlgItem(h, ID_APPLY_NOW));
        EXPECT_NE(nullptr, ::GetDlgItem(h, IDOK));
        // Enter in the page's edit is the sheet's OK.
        ::SetFocus(::GetDlgItem(name.m_hWnd, IDC_SHEET_NAME));
        orn::wnd::KeyDown(VK_RETURN);
        orn::wnd::KeyUp(VK_RETURN);
        loop.Pump(false);
    };
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ(1, name.applies);
}

// A sheet opens as a dialog does: over the middle of its owner where the user
// sees the owner, else in the middle of the screen's work area.
TEST(PropSheet, OpensOverAShownOwnerElseMidScreen) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    const struct {
        const char* what;
        bool owned, shown;
    } cases[] = {{"no owner", false, false}, {"an owner shown", true, true}, {"an owner hidden", true, false}};
    // The middle of this rectangle is (100 + 700) / 2 = 400 across and (60 + 460) / 2 = 260 down.
    const RECT place{100, 60, 700, 460};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND owner = nullptr;
        if (c.owned)
            owner = CreateWindowEx(0, WC_STATIC, "main", WS_OVERLAPPED | (c.shown ? WS_VISIBLE : 0), place.left,
                                   place.top, place.right - place.left, place.bottom - place.top, nullptr,
                                   nullptr, nullptr, nullptr);
        StepDriver ui;
        CPropertySheet sheet("Настройка", owner ? CWnd::FromHandle(owner) : nullptr);
        NamePage name;
        name.m_name = "А";
        sheet.AddPage(&name);
        RECT r{};
        // The rectangle is taken while the window exists. The cancel is posted, so the sheet
        // closes in the driver's pump after the steps have returned.
        ui.steps = [&](orn::ui::ModalLoop& loop) {
            ::GetWindowRect(loop.Window(), &r);
            ::PostMessage(loop.Window(), WM_COMMAND, IDCANCEL, 0);
        };
        sheet.DoModal();
        // A hidden owner counts as none: the sheet is then centred on the work area.
        const RECT& area = c.owned && c.shown ? place : work;
        // One pixel of tolerance covers the halves lost to integer division when a size or a sum
        // of edges is odd.
        EXPECT_NEAR((area.left + area.right) / 2, (r.left + r.right) / 2, 1);
        EXPECT_NEAR((area.top + area.bottom) / 2, (r.top + r.bottom) / 2, 1);
        if (owner) DestroyWindow(owner);
    }
}

} // namespace

namespace {

// Wizard pages that set the buttons as they come up.
class StepName : public NamePage {
public:
    BOOL skipNote = FALSE;
    // Buttons are set at each activation, not once, so coming back from the second page disables
    // Back again.
    BOOL OnSetActive() override {
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
        return NamePage::OnSetActive();
    }
    // Zero moves on to the page that follows; a template id packed as a pointer names the page to
    // go to instead. With skipNote set, the wizard goes from index 0 to index 2.
    LRESULT OnWizardNext() override {
        return skipNote ? reinterpret_cast<LRESULT>(MAKEINTRESOURCE(IDD_PAGE_LAST)) : 0;
    }
};
class StepNote : public NotePage {
public:
    BOOL OnSetActive() override {
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        return NotePage::OnSetActive();
    }
};
// It has no data exchange, so text typed into its edit is not kept in a member.
class StepLast : public CPropertyPage {
public:
    StepLast() : CPropertyPage(IDD_PAGE_LAST) {}
    int finishes = 0;
    BOOL allowFinish = FALSE;
    BOOL OnSetActive() override {
        // PSWIZB_FINISH puts Finish in place of Next.
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
    // FALSE keeps the wizard open; refused attempts are counted as well.
    BOOL OnWizardFinish() override {
        ++finishes;
        return allowFinish;
    }
};

// Walks 0, refused Next, 1, back to 0, then straight to 2, where Finish is pressed twice.
TEST(PropSheet, WizardStepsWithBackNextAndFinish) {
    StepDriver ui;
    CPropertySheet wizard("Обновление");
    wizard.SetWizardMode();
    StepName name;
    StepNote note;
    StepLast last;
    wizard.AddPage(&name);
    wizard.AddPage(&note);
    wizard.AddPage(&last);
    ui.steps = [&](orn::ui::ModalLoop& loop) {
        HWND h = loop.Window();
        auto enabled = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(h, id)) != FALSE; };
        // Tests the button's own style bit. IsWindowVisible would also depend on the windows above
        // it.
        auto shown = [&](int id) {
            return (::GetWindowLong(::GetDlgItem(h, id), GWL_STYLE) & WS_VISIBLE) != 0;
        };
        EXPECT_EQ(nullptr, ::GetDlgItem(h, IDOK)); // a wizard has no OK
        EXPECT_FALSE(enabled(ID_WIZBACK));
        EXPECT_TRUE(enabled(ID_WIZNEXT));
        EXPECT_FALSE(shown(ID_WIZFINISH));

        Click(h, ID_WIZNEXT); // no name yet: the page keeps the user
        EXPECT_EQ(0, wizard.GetActiveIndex());
        ::SetDlgItemText(name.m_hWnd, IDC_SHEET_NAME, "Петров");
        Click(h, ID_WIZNEXT);
        EXPECT_EQ(1, wizard.GetActiveIndex());
        EXPECT_TRUE(enabled(ID_WIZBACK));
        Click(h, ID_WIZBACK);
        EXPECT_EQ(0, wizard.GetActiveIndex());

        name.skipNote = TRUE; // a page may send the user past the next one
        Click(h, ID_WIZNEXT);
        EXPECT_EQ(2, wizard.GetActiveIndex());
        EXPECT_TRUE(shown(ID_WIZFINISH));
        EXPECT_FALSE(shown(ID_WIZNEXT));

        // Enter presses Finish; the page refuses once, then lets the wizard end.
        ::SetFocus(::GetDlgItem(last.m_hWnd, IDC_SHEET_NOTE));
        orn::wnd::KeyDown(VK_RETURN);
        orn::wnd::KeyUp(VK_RETURN);
        loop.Pump(false);
        EXPECT_FALSE(loop.Ended());
        EXPECT_EQ(1, last.finishes);
        last.allowFinish = TRUE;
        Click(h, ID_WIZFINISH);
    };
    // A finished wizard returns the id of its Finish button, not IDOK.
    EXPECT_EQ(ID_WIZFINISH, wizard.DoModal());
    EXPECT_EQ(2, last.finishes);
    EXPECT_EQ(CString("Петров"), name.m_name);
}

} // namespace
