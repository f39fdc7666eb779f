/*
 * Holds the filter and sort choices of a statement window and applies them to the grid beside it.
 * After a load the document fills the account list and sets the date limits; from then on handlers
 * turn a click or a typed date into a change of m_filter. ApplyToViews then has the view's
 * document rebuild its list of shown rows and the view sort it. Dates wait for the apply button,
 * while type boxes, accounts and the sort list act at once. The frame must set the two view
 * pointers before the first update, which reads them.
 */
#include "vpskform.h"

#include "pluginlib/passport.h"
#include "platform/win/ui/driver.h"
#include "resource.h"
#include "vpskdoc.h"
#include "vpskview.h"

IMPLEMENT_DYNCREATE(CVpskFormView, CFormView)

BEGIN_MESSAGE_MAP(CVpskFormView, CFormView)
ON_BN_CLICKED(IDC_VPSK_APPLY, OnApply)
ON_BN_CLICKED(IDC_VPSK_DEFAULT, OnDefaultFilter)
ON_BN_CLICKED(IDC_VPSK_T1, OnT1)
ON_BN_CLICKED(IDC_VPSK_T2, OnT2)
ON_BN_CLICKED(IDC_VPSK_T4, OnT4)
ON_BN_CLICKED(IDC_VPSK_T8, OnT8)
ON_BN_CLICKED(IDC_VPSK_T0, OnT0)
ON_BN_CLICKED(IDC_VPSK_T16, OnT16)
ON_BN_CLICKED(IDC_VPSK_T32, OnT32)
ON_BN_CLICKED(IDC_VPSK_MT103, OnMt103)
ON_BN_CLICKED(IDC_VPSK_SWIFT_ONLY, OnSwiftOnly)
ON_BN_CLICKED(IDC_VPSK_PRINT, OnPrint)
ON_BN_CLICKED(IDC_VPSK_PRINT_LIST, OnPrintList)
ON_BN_CLICKED(IDC_VPSK_HELP, OnHelpButton)
ON_WM_HELPINFO()
ON_CBN_SELCHANGE(IDC_VPSK_ACCOUNT, OnAccountChange)
ON_CBN_SELCHANGE(IDC_VPSK_SORT, OnSortChange)
ON_EN_SETFOCUS(IDC_VPSK_OPER_FROM, OnOperFromFocus)
ON_EN_SETFOCUS(IDC_VPSK_OPER_TO, OnOperToFocus)
ON_EN_SETFOCUS(IDC_VPSK_DOC_FROM, OnDocFromFocus)
ON_EN_SETFOCUS(IDC_VPSK_DOC_TO, OnDocToFocus)
END_MESSAGE_MAP()

namespace {
// Index i means the same check box here, in kTypeFlags and in m_types, so the three change
// together. IDC_VPSK_T0 stands fifth and therefore governs Flags[4].
const UINT kTypeIds[7] = {IDC_VPSK_T1, IDC_VPSK_T2,  IDC_VPSK_T4, IDC_VPSK_T8,
                          IDC_VPSK_T0, IDC_VPSK_T16, IDC_VPSK_T32};
// The flag position of each type check box.
const int kTypeFlags[7] = {0, 1, 2, 3, 4, 5, 6};

CString DateText(const Date& d) {
    char text[Date::StrSize] = {};
    d.ToStr(text, Date::GetFormat());
    return text;
}
} // namespace

CVpskFormView::CVpskFormView() : CFormView(IDD_VPSK_FORM) {}
CVpskFormView::~CVpskFormView() = default;

// UpdateData(TRUE) reads every control listed here, not just the one that fired. The account
// list's handler thus also picks up typed dates in m_operFrom and its kin, but they do not reach
// m_filter until OnApply has checked them.
void CVpskFormView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VPSK_OPER_FROM, m_operFromEdit);
    DDX_Control(pDX, IDC_VPSK_OPER_TO, m_operToEdit);
    DDX_Control(pDX, IDC_VPSK_DOC_FROM, m_docFromEdit);
    DDX_Control(pDX, IDC_VPSK_DOC_TO, m_docToEdit);
    DDX_Control(pDX, IDC_VPSK_ACCOUNT, m_accountList);
    DDX_Control(pDX, IDC_VPSK_SORT, m_sortList);
    DDX_XCode(pDX, IDC_VPSK_ACCOUNT, m_nAccount);
    DDX_XCode(pDX, IDC_VPSK_SORT, m_nSort);
    DDX_Date(pDX, IDC_VPSK_OPER_FROM, m_operFrom);
    DDX_Date(pDX, IDC_VPSK_OPER_TO, m_operTo);
    DDX_Date(pDX, IDC_VPSK_DOC_FROM, m_docFrom);
    DDX_Date(pDX, IDC_VPSK_DOC_TO, m_docTo);
    for (int i = 0; i < 7; ++i)
        DDX_Check(pDX, kTypeIds[i], m_types[i]);
    DDX_Check(pDX, IDC_VPSK_MT103, m_bMt103);
    DDX_Check(pDX, IDC_VPSK_SWIFT_ONLY, m_bSwiftOnly);
}

void CVpskFormView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    m_nBankNo = GetBankNoByName(GetPassport()->BankName);
    ArrangeForEdition();
    FillSortList();
    m_sortList.SetCurSel(0);
    m_nSort = 0;
}

// Editions 5, 6 and 15 keep the document dates in sight but disabled, edition 9 hides the type
// boxes, printing and sorting, and any other edition loses the document dates with their labels.
void CVpskFormView::ArrangeForEdition() {
    auto show = [this](UINT id, bool visible) {
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    };
    auto enable = [this](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    const int e = m_nBankNo;
    if (e == 5 || e == 6 || e == 15) {
        enable(IDC_VPSK_T8, false);
        enable(IDC_VPSK_DOC_FROM, false);
        enable(IDC_VPSK_DOC_TO, false);
    } else if (e == 9) {
        for (UINT id : {IDC_VPSK_T1, IDC_VPSK_T0, IDC_VPSK_T4, IDC_VPSK_T2, IDC_VPSK_T8, IDC_VPSK_MT103,
                        IDC_VPSK_T16, IDC_VPSK_T32, IDC_VPSK_DEFAULT, IDC_VPSK_PRINT, IDC_VPSK_PRINT_LIST,
                        IDC_VPSK_HELP, IDC_VPSK_SORT_LABEL, IDC_VPSK_GROUP2, IDC_VPSK_GROUP1, IDC_VPSK_SORT})
            show(id, false);
    } else {
        for (UINT id : {IDC_VPSK_DOC_FROM, IDC_VPSK_DOC_TO}) {
            enable(id, false);
            show(id, false);
        }
        for (UINT id : {IDC_VPSK_DOC_LABEL, IDC_VPSK_DOC_FROM_LABEL, IDC_VPSK_DOC_TO_LABEL, IDC_VPSK_MT103})
            show(id, false);
    }
    // The SWIFT box remains for edition 17's currency window. Elsewhere the flag is cleared as
    // well as the box hidden, so SwiftOnly() answers false there.
    if (!(e == 17 && m_pCURView)) {
        show(IDC_VPSK_SWIFT_ONLY, false);
        m_bSwiftOnly = 0;
    }
    SetDlgItemText(IDC_VPSK_T2, "Мемориальный/Платежный ордер");
}

// Each code equals the entry's position, which SelectSort relies on when it stores a list index as
// m_nSort. The extra document date entry of edition 9 takes 5, so the document number moves from 5
// to 6 and the entries below it follow.
void CVpskFormView::FillSortList() {
    m_sortList.ResetContent();
    const bool ext = m_nBankNo == 9;
    auto add = [this](const char* text, long code) {
        const int i = m_sortList.AddString(text);
        m_sortList.SetItemData(i, static_cast<DWORD_PTR>(code));
    };
    add(" По дате операции", 0);
    add(" По счету корреспондента", 1);
    add(m_pCURView ? " По валюте" : " По наименованию корреспондента", 2);
    add(" По дебету/кредиту", 3);
    add(" По сумме", 4);
    if (ext) add(" По дате документа", 5);
    add(" По номеру документа", ext ? 6 : 5);
    add(" По виду документа", ext ? 7 : 6);
    if (m_pBYRView) add(" По назначению платежа", ext ? 8 : 7);
}

void CVpskFormView::SelectSort(int index) {
    m_sortList.SetCurSel(index);
    m_nSort = index;
}

// Position 0 means all accounts. The others carry codes from 1 in the order given, though
// OnAccountChange goes by the position and the text.
void CVpskFormView::FillAccounts(const std::vector<IBAN>& accounts) {
    m_accountList.ResetContent();
    int i = m_accountList.AddString(" -- Все счета -- ");
    m_accountList.SetItemData(i, 0);
    long code = 1;
    for (const IBAN& a : accounts) {
        char text[64] = {};
        a.Get(text, sizeof text, IBAN_PRINTABLE);
        i = m_accountList.AddString(text);
        m_accountList.SetItemData(i, static_cast<DWORD_PTR>(code++));
    }
    m_accountList.SetCurSel(0);
    m_nAccount = 0;
}

// Limit, bound field and filter start out equal, so a fresh load shows its whole date range and
// OnApply later measures against the same limits. Flags holds eight characters, of which the boxes
// govern the first seven; this form leaves the eighth at '1'.
void CVpskFormView::SetDataLimits(Date operFrom, Date operTo, Date docFrom, Date docTo) {
    m_limits[0] = m_operFrom = m_filter.OperFrom = operFrom;
    m_limits[1] = m_operTo = m_filter.OperTo = operTo;
    m_limits[2] = m_docFrom = m_filter.DocFrom = docFrom;
    m_limits[3] = m_docTo = m_filter.DocTo = docTo;
    m_filter.Account = IBAN();
    std::strcpy(m_filter.Flags, "11111111");
    SetDlgItemText(IDC_VPSK_OPER_FROM, DateText(operFrom));
    SetDlgItemText(IDC_VPSK_OPER_TO, DateText(operTo));
    SetDlgItemText(IDC_VPSK_DOC_FROM, DateText(docFrom));
    SetDlgItemText(IDC_VPSK_DOC_TO, DateText(docTo));
    for (int i = 0; i < 7; ++i) {
        m_types[i] = 1;
        CheckDlgButton(kTypeIds[i], BST_CHECKED);
    }
}

void CVpskFormView::DisableFilter() {
    for (UINT id : kTypeIds)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    m_sortList.ResetContent();
    for (UINT id : {IDC_VPSK_OPER_FROM, IDC_VPSK_OPER_TO, IDC_VPSK_DOC_FROM, IDC_VPSK_DOC_TO,
                    IDC_VPSK_ACCOUNT, IDC_VPSK_SORT, IDC_VPSK_DEFAULT, IDC_VPSK_APPLY})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
}

// The filter has to go first: ApplyFilter rebuilds the shown rows in the order of the full list,
// and the sort then arranges that new list.
void CVpskFormView::ApplyToViews() {
    for (CVpskView* view : {m_pBYRView, m_pCURView}) {
        // A window shows one kind of statement, so one of the two pointers is null.
        if (!view || !view->m_hWnd) continue;
        if (CVpskDoc* doc = view->GetDoc()) doc->ApplyFilter(m_filter);
        // List positions count from 0 and column keys from 1: the operation date at position 0
        // gives key 1, the order a load starts with.
        view->SortByColumn(static_cast<int>(m_nSort) + 1);
        view->Invalidate(TRUE);
        view->ClearSelection();
    }
}

// Takes the four dates into the filter only if all lie within the limits. The first one outside is
// reported and put back to the value it had when its field got the focus, and the filter stays as
// it was.
void CVpskFormView::OnApply() {
    UpdateData(TRUE);
    struct Check {
        Date* value;
        int limit;
        bool start;
    };
    const Check checks[4] = {
        {&m_operFrom, 0, true}, {&m_operTo, 1, false}, {&m_docFrom, 2, true}, {&m_docTo, 3, false}};
    for (const Check& c : checks) {
        const Date& limit = m_limits[c.limit];
        // The limit itself is allowed: with a start limit of the 5th, the 5th passes and the 4th
        // is refused.
        const bool beyond = c.start ? *c.value < limit : limit < *c.value;
        if (!beyond) continue;
        CString text =
            c.start ? "Превышен предел начальной даты приложения к выписке.\nЗначение даты не должно быть "
                      "меньше : "
                    : "Превышен предел конечной даты приложения к выписке.\nЗначение даты не должно "
                      "превышать : ";
        text += DateText(limit);
        MessageBox(text, "Внимание", MB_OK | MB_ICONEXCLAMATION);
        *c.value = m_saved[c.limit];
        UpdateData(FALSE);
        return;
    }
    m_filter.OperFrom = m_operFrom;
    m_filter.OperTo = m_operTo;
    m_filter.DocFrom = m_docFrom;
    m_filter.DocTo = m_docTo;
    UpdateData(FALSE);
    ApplyToViews();
}

void CVpskFormView::OnDefaultFilter() {
    m_filter.OperFrom = m_operFrom = m_limits[0];
    m_filter.OperTo = m_operTo = m_limits[1];
    m_filter.DocFrom = m_docFrom = m_limits[2];
    m_filter.DocTo = m_docTo = m_limits[3];
    m_filter.Account = IBAN();
    std::strcpy(m_filter.Flags, "11111111");
    for (int& t : m_types)
        t = 1;
    // The lists are reset after this call because the exchange covers them too and could bring
    // back the old choice. The UpdateData(TRUE) below then loads m_nSort from the reset list, and
    // ApplyToViews sorts by it.
    UpdateData(FALSE);
    m_accountList.SetCurSel(0);
    m_sortList.SetCurSel(0);
    UpdateData(TRUE);
    ApplyToViews();
}

// Flips the member first and makes the box follow it, then changes that one character of Flags:
// clearing IDC_VPSK_T0 turns "11111111" into "11110111". The numbers passed by the handlers in the
// header must equal the resource ids, or nothing is flipped.
void CVpskFormView::OnTypeClicked(UINT id) {
    for (int i = 0; i < 7; ++i)
        if (kTypeIds[i] == id) {
            m_types[i] = !m_types[i];
            CheckDlgButton(id, m_types[i] ? BST_CHECKED : BST_UNCHECKED);
            m_filter.Flags[kTypeFlags[i]] = m_types[i] ? '1' : '0';
        }
    ApplyToViews();
}

// The flag and its box change, but the shown rows are not filtered again; the choice is read
// through Mt103().
void CVpskFormView::OnMt103() {
    m_bMt103 = !m_bMt103;
    CheckDlgButton(IDC_VPSK_MT103, m_bMt103 ? BST_CHECKED : BST_UNCHECKED);
}

void CVpskFormView::OnSwiftOnly() {
    m_bSwiftOnly = !m_bSwiftOnly;
    CheckDlgButton(IDC_VPSK_SWIFT_ONLY, m_bSwiftOnly ? BST_CHECKED : BST_UNCHECKED);
}

void CVpskFormView::OnAccountChange() {
    UpdateData(TRUE);
    CString text;
    const int sel = m_accountList.GetCurSel();
    if (sel > 0) m_accountList.GetLBText(sel, text);
    // The printed form carries blanks between its groups (and after the last).
    text.Remove(' ');
    // Position 0 and no selection both give an empty IBAN, the same value the default filter sets.
    m_filter.Account = sel > 0 ? IBAN(text.GetString()) : IBAN();
    ApplyToViews();
}

// The set of shown rows stays the same, so a sort is enough and the filter is not applied again.
void CVpskFormView::OnSortChange() {
    UpdateData(TRUE);
    for (CVpskView* view : {m_pBYRView, m_pCURView})
        if (view) view->SortByColumn(static_cast<int>(m_nSort) + 1);
}

void CVpskFormView::OnPrint() {
    if (m_pBYRView) m_pBYRView->OnViewPrintDocument();
    if (m_pCURView) m_pCURView->OnViewPrintDocument();
}

void CVpskFormView::OnPrintList() {
    if (m_pCURView) m_pCURView->OnPrintShownDocuments();
    if (m_pBYRView) m_pBYRView->OnPrintShownDocuments();
}

void CVpskFormView::OnHelpButton() {
    CString folder;
    if (CWinApp* app = AfxGetApp(); app && app->m_pszHelpFilePath) {
        folder = app->m_pszHelpFilePath;
        // Either slash may end the folder. For C:\App\x.hlp the last one is at index 6, which
        // leaves C:\App, and the separator is added back below.
        const int cut = std::max(folder.ReverseFind('\\'), folder.ReverseFind('/'));
        folder = cut >= 0 ? folder.Left(cut) : CString();
    }
    if (folder.IsEmpty() || folder.Right(1) != "\\") folder += "\\";
    HtmlHelp(m_hWnd, folder + "400_600.chm::/AbstractAdd.htm", HH_DISPLAY_TOPIC, 0);
}

// The help key over the form shows the button's topic; a help request of
// another kind (a menu item) is taken without help.
BOOL CVpskFormView::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) OnHelpButton();
    return TRUE;
}

BOOL CVpskFormView::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_KEYDOWN) {
        // Enter on one of these focused buttons is turned into its click and consumed here; any
        // other Enter goes on to the base class.
        if (msg->wParam == VK_RETURN) {
            const HWND focus = ::GetFocus();
            for (UINT id :
                 {IDC_VPSK_APPLY, IDC_VPSK_DEFAULT, IDC_VPSK_PRINT, IDC_VPSK_PRINT_LIST, IDC_VPSK_HELP}) {
                CWnd* button = GetDlgItem(id);
                if (button && button->m_hWnd == focus) {
                    PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
                    return TRUE;
                }
            }
        }
        if (m_nBankNo == 9 && msg->wParam == VK_F4 && (::GetKeyState(VK_CONTROL) & 0x8000)) {
            // Posted rather than sent, so this call finishes before the window begins to close.
            if (CWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE);
        }
    }
    return CFormView::PreTranslateMessage(msg);
}
