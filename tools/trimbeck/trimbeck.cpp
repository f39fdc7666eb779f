// The upgrade finder: a wizard that asks where to look, searches there on a
// worker thread and copies the package folders the user ticks into the
// upgrade folder.
#include <vector>

#include "core/tevrand/moduleresource.h"
#include "platform/win/afx.h"
#include "platform/win/exceptions.h"
#include "pluginlib/checkmsg.h"
#include "platform/win/mfc/propsheet.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/profilefolder.h"
#include "trimbeckres.h"
#include "upgradesearch.h"

namespace {

// Private messages from the progress page to the sheet. Becoming active posts kStartSearch, a poll
// that finds the worker finished posts kSearchEnded, and Cancel sends kStopSearch.
constexpr UINT kStartSearch = 2004;
constexpr UINT kSearchEnded = 2005;
constexpr UINT kStopSearch = 2006;
constexpr UINT_PTR kPollTimer = 1;
const char* const kSection = "Trimbeck";

// Filled once when the module is loaded. The address of this table also serves as the key by which
// TrimbeckModule finds the module, so there must be just one such object.
const orn::res::Table g_resources = [] {
    using orn::res::DialogTemplate;
    orn::res::Table t;
    // Shared by the three wizard pages: WS_CHILD because they live inside the sheet, DS_CONTROL so
    // that the keyboard moves between the controls of the page and those of the sheet.
    const DWORD page = WS_CHILD | WS_CAPTION | DS_CONTROL;
    // WS_GROUP on the first radio button opens the group and on the edit field closes it.
    // DDX_Radio counts from the first button, so the order of the two buttons fixes the meaning of
    // m_choice.
    DialogTemplate where{IDD_FIND_PATH,
                         "Поиск обновлений на вашем компьютере - параметры",
                         page,
                         "MS Sans Serif",
                         8,
                         0,
                         0,
                         280,
                         120};
    where.items = {
        {0xFFFF, "Static", "Укажите, пожалуйста, месторасположение обновлений", 0, 10, 8, 260, 10},
        {IDC_FIND_REMOVABLE, "Button", "Съёмные устройства или CD-ROM",
         BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 26, 260, 10},
        {IDC_FIND_FOLDER, "Button", "Указанный ниже каталог", BS_AUTORADIOBUTTON, 10, 40, 260, 10},
        {IDC_FIND_PATH, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 20, 56, 196, 12},
        {IDC_FIND_BROWSE, "Button", "Об&зор", WS_TABSTOP | BS_PUSHBUTTON, 220, 55, 50, 14},
    };
    DialogTemplate searching{IDD_FIND_PROGRESS,
                             "Поиск обновлений на вашем компьютере - выполняется",
                             page,
                             "MS Sans Serif",
                             8,
                             0,
                             0,
                             280,
                             120};
    searching.items = {
        {0xFFFF, "Static", "Выполняется поиск обновлений...", 0, 10, 8, 260, 10},
        {IDC_FIND_SEARCHED, "Static", "", SS_LEFTNOWORDWRAP, 10, 26, 260, 10},
        {IDC_FIND_PROGRESS, "msctls_progress32", "", 0, 10, 42, 260, 12},
    };
    // The list needs LBS_OWNERDRAWFIXED because CCheckListBox paints the ticks itself, and
    // LBS_HASSTRINGS so that GetText can give back the folder names.
    DialogTemplate found{IDD_FIND_FINISH,
                         "Поиск обновлений на вашем компьютере - завершен",
                         page,
                         "MS Sans Serif",
                         8,
                         0,
                         0,
                         280,
                         120};
    found.items = {
        {IDC_FIND_RESULT, "Static", "", 0, 10, 6, 260, 10},
        {IDC_FIND_LIST, "ListBox", "",
         WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 20, 260, 70},
        {IDC_FIND_TARGET, "Static", "", 0, 10, 94, 260, 20},
    };
    // Not a page but a window of its own, which CopySelectedUpgrades opens once the wizard has
    // closed.
    DialogTemplate copy{IDD_FIND_COPY,
                        "Выполняется копирование обновлений...",
                        WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                        "MS Sans Serif",
                        8,
                        0,
                        0,
                        200,
                        30};
    copy.items = {{IDC_FIND_COPY_PROGRESS, "msctls_progress32", "", 0, 10, 9, 180, 12}};
    t.dialogs = {where, searching, found, copy};
    return t;
}();

// Has to stay below g_resources: objects of one source file are constructed in the order of their
// definition.
const orn::res::Registrar g_registrar(g_resources);

HINSTANCE TrimbeckModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

// First page. Its two members are loaded from the profile, edited through the controls and saved
// on Next; the sheet then reads them directly to start the search.
class CSetPathPage : public CPropertyPage {
public:
    CSetPathPage() : CPropertyPage(IDD_FIND_PATH) {}
    CString m_path;
    // 0 searches the removable media, 1 the folder in m_path; CUpgradeSearch::Run tests for the
    // same 1.
    int m_choice = 0;

protected:
    BOOL OnInitDialog() override {
        if (CWinApp* app = AfxGetApp()) {
            // Any stored value but 1 counts as 0, so a stored 7 selects the removable media and
            // DDX_Radio gets the index of an existing button.
            m_choice = app->GetProfileInt(kSection, "Alloc_Type", 0) == 1 ? 1 : 0;
            m_path = app->GetProfileString(kSection, "Path", "");
        }
        // The base method copies the members into the controls, so they must be loaded before it,
        // and Follow, which reads the radio button, must come after it.
        CPropertyPage::OnInitDialog();
        Follow();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        CPropertyPage::DoDataExchange(dx);
        DDX_Radio(dx, IDC_FIND_REMOVABLE, m_choice);
        DDX_Text(dx, IDC_FIND_PATH, m_path);
    }
    BOOL OnSetActive() override {
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    LRESULT OnWizardNext() override {
        // -1 keeps the wizard on this page when the fields cannot be read. The choice is saved
        // below before the search starts, so it is remembered even if the user cancels later.
        if (!UpdateData(TRUE)) return -1;
        if (CWinApp* app = AfxGetApp()) {
            app->WriteProfileInt(kSection, "Alloc_Type", m_choice);
            app->WriteProfileString(kSection, "Path", m_path);
        }
        return 0;
    }
    // The folder's edit and browse button only for a folder.
    void Follow() {
        const BOOL folder = IsDlgButtonChecked(IDC_FIND_FOLDER) == BST_CHECKED;
        GetDlgItem(IDC_FIND_PATH)->EnableWindow(folder);
        GetDlgItem(IDC_FIND_BROWSE)->EnableWindow(folder);
    }
    afx_msg void OnRadio() { Follow(); }
    afx_msg void OnBrowse() {
        char path[260] = {};
        // The path already typed goes into the buffer handed to BrowseForFolder, which also brings
        // back the chosen one. If the user cancels, the page stays as it was.
        GetDlgItemText(IDC_FIND_PATH, path, sizeof path);
        if (!BrowseForFolder(this, path, "Выберите каталог", "Наименование каталога")) return;
        SetDlgItemText(IDC_FIND_PATH, path);
        CheckRadioButton(IDC_FIND_REMOVABLE, IDC_FIND_FOLDER, IDC_FIND_FOLDER);
        // Called directly because OnRadio answers only clicks on the buttons.
        Follow();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSetPathPage, CPropertyPage)
ON_BN_CLICKED(IDC_FIND_REMOVABLE, OnRadio)
ON_BN_CLICKED(IDC_FIND_FOLDER, OnRadio)
ON_BN_CLICKED(IDC_FIND_BROWSE, OnBrowse)
END_MESSAGE_MAP()

class CProgressPage : public CPropertyPage {
public:
    CProgressPage() : CPropertyPage(IDD_FIND_PROGRESS) {}
    // The worker's state, shown; when it has ended the sheet is told.
    void Show(const CString& folder, int position, bool running) {
        SetDlgItemText(IDC_FIND_SEARCHED, folder);
        SendDlgItemMessage(IDC_FIND_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(position), 0);
        // Posted, so the timer handler returns before the page changes. More than one tick may
        // post it before the first is handled; OnSearchEnded drops the extra ones.
        if (!running) GetSheet()->PostMessage(kSearchEnded);
    }

protected:
    // Each activation starts a new search. The start is posted, so it is handled after this method
    // has cleared the folder name and the bar of the previous run.
    BOOL OnSetActive() override {
        const BOOL shown = CPropertyPage::OnSetActive();
        // With no Back or Next button, Cancel is the way out while the worker runs.
        GetSheet()->SetWizardButtons(0);
        GetSheet()->PostMessage(kStartSearch);
        SetDlgItemText(IDC_FIND_SEARCHED, "");
        SendDlgItemMessage(IDC_FIND_PROGRESS, PBM_SETPOS, 0, 0);
        return shown;
    }
    BOOL OnQueryCancel() override {
        // Sent rather than posted: the worker has been stopped and joined by the time TRUE lets
        // the sheet close.
        GetSheet()->SendMessage(kStopSearch);
        return TRUE;
    }
};

// Last page. The sheet fills m_found before activating it, and OnWizardFinish leaves the ticked
// folders in m_chosen, to be read after DoModal.
class CFinishPage : public CPropertyPage {
public:
    CFinishPage() : CPropertyPage(IDD_FIND_FINISH) {}
    std::vector<CString> m_found;
    std::vector<CString> m_chosen;

protected:
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        // The list box exists only after the base call has set up the dialog; from here on m_list
        // handles its ticks.
        m_list.SubclassDlgItem(IDC_FIND_LIST, this);
        return TRUE;
    }
    BOOL OnSetActive() override {
        const BOOL shown = CPropertyPage::OnSetActive();
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        // The page can be shown again after Back and another search, so the old items go first.
        m_list.ResetContent();
        for (const CString& folder : m_found)
            m_list.SetCheck(m_list.AddString(folder), 1);
        if (m_found.empty()) {
            m_list.ShowWindow(SW_HIDE);
            SetDlgItemText(IDC_FIND_TARGET, "");
            SetDlgItemText(IDC_FIND_RESULT, "Новых обновлений не найдено");
        } else {
            m_list.ShowWindow(SW_SHOW);
            SetDlgItemText(IDC_FIND_TARGET,
                           "Выбранные обновления будут скопированы в каталог " + GetCopyTargetFolder());
            SetDlgItemText(IDC_FIND_RESULT, "Найдены следующие обновления:");
        }
        return shown;
    }
    // Returns the page to go to. Stepping back by one would activate the progress page and start
    // the search again.
    LRESULT OnWizardBack() override { return reinterpret_cast<LRESULT>(MAKEINTRESOURCE(IDD_FIND_PATH)); }
    BOOL OnWizardFinish() override {
        // With nothing ticked the list stays empty and the wizard still finishes.
        m_chosen.clear();
        for (int i = 0; i < m_list.GetCount(); ++i)
            if (m_list.GetCheck(i) == 1) {
                CString text;
                m_list.GetText(i, text);
                m_chosen.push_back(text);
            }
        return TRUE;
    }
    CCheckListBox m_list;
};

// Owns the pages and the search and passes data between them: path and choice go to the worker,
// its results to the finish page. A timer polls the worker, so the windows are touched only on the
// thread of the sheet.
class CMainSheet : public CPropertySheet {
public:
    CMainSheet() : CPropertySheet("Поиск обновления", nullptr, 0) {
        // Next follows the order in which the pages are added.
        AddPage(&m_pathPage);
        AddPage(&m_progressPage);
        AddPage(&m_finishPage);
        SetWizardMode();
    }
    ~CMainSheet() override { m_search.Stop(); }
    const std::vector<CString>& Chosen() const { return m_finishPage.m_chosen; }

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CPropertySheet::OnInitDialog();
        SetDlgItemText(ID_WIZBACK, "&Назад");
        SetDlgItemText(ID_WIZNEXT, "&Дальше");
        SetDlgItemText(ID_WIZFINISH, "&Готово");
        SetDlgItemText(IDCANCEL, "Отм&ена");
        return result;
    }
    afx_msg LRESULT OnStartSearch(WPARAM, LPARAM) {
        // OnWizardNext has already moved the controls into these members.
        m_search.Start(m_pathPage.m_path, m_pathPage.m_choice);
        SetTimer(kPollTimer, 100, nullptr);
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR id) {
        if (id != kPollTimer) return;
        CString folder;
        int position = 0;
        bool running = false;
        m_search.GetState(folder, position, running);
        // A tick that comes when another page is active shows nothing and posts no end message.
        if (GetActivePage() == &m_progressPage) m_progressPage.Show(folder, position, running);
    }
    afx_msg LRESULT OnSearchEnded(WPARAM, LPARAM) {
        KillTimer(kPollTimer);
        if (GetActivePage() != &m_progressPage) return 0; // a late tick's message
        // The worker clears its running flag after the last result, so the list is complete here.
        // A second end message would fill the page again and lose the user's ticks, hence the test
        // above.
        m_finishPage.m_found = m_search.Results();
        SetActivePage(&m_finishPage);
        return 0;
    }
    afx_msg LRESULT OnStopSearch(WPARAM, LPARAM) {
        // The timer goes first, so that no later tick reports the stopped search as ended.
        KillTimer(kPollTimer);
        m_search.Stop();
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    CSetPathPage m_pathPage;
    CProgressPage m_progressPage;
    CFinishPage m_finishPage;
    CUpgradeSearch m_search;
};

BEGIN_MESSAGE_MAP(CMainSheet, CPropertySheet)
ON_MESSAGE(kStartSearch, OnStartSearch)
ON_MESSAGE(kSearchEnded, OnSearchEnded)
ON_MESSAGE(kStopSearch, OnStopSearch)
ON_WM_TIMER()
END_MESSAGE_MAP()

} // namespace

// The unmangled, exported name is what GetProcAddress looks up. Gives 1 after Finish, even with
// nothing ticked or found, and 0 after Cancel or an exception; exceptions are reported here and do
// not reach the caller.
extern "C" __attribute__((visibility("default"))) int FindAndCopy() {
    try {
        // Stays in force until the return, because the copy window opened by CopySelectedUpgrades
        // also comes from the table of this module.
        CModuleResourceManage resources(TrimbeckModule());
        CMainSheet sheet;
        if (sheet.DoModal() != ID_WIZFINISH) return 0;
        // Chosen refers to a member of the finish page, so the sheet must still exist during the
        // copying.
        CopySelectedUpgrades(sheet.Chosen());
        return 1;
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "FindAndCopy");
    } catch (...) {
        orn::checkmsg::ReportUnknown("FindAndCopy");
    }
    return 0;
}
