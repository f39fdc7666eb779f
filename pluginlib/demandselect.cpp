#include "demandselect.h"

#include "core/ostrevan/globaldata.h"

CSelectEstravonDlg::CSelectEstravonDlg(const Account* account, CWnd* parent, UINT templateId)
    : CDialog(templateId, parent), m_pAccount(account) {}

CSelectEstravonDlg::~CSelectEstravonDlg() = default;

void CSelectEstravonDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DATE_FROM, m_DateFromEdit);
    DDX_Control(pDX, IDC_DATE_TO, m_DateToEdit);
    DDX_Date(pDX, IDC_DATE_FROM, m_DateFrom);
    DDX_Date(pDX, IDC_DATE_TO, m_DateTo);
}

void CSelectEstravonDlg::SetToday() {
    const GlobalData* global = GetGlobalData();
    const long day = global ? global->OperDate.ToLong() : 0;
    m_DateFrom = Date(day);
    m_DateFrom.CalcTime(0, 0, 0);
    m_DateTo = Date(day);
    m_DateTo.CalcTime(23, 59, 59);
}

BOOL CSelectEstravonDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CreateGrid();
    CheckDlgButton(IDC_TODAY, BST_CHECKED);
    SetToday();
    UpdateData(FALSE);
    LoadDocList(&m_DateFrom, &m_DateTo, m_pAccount);
    RedrawGrid(2, 1);
    return TRUE;
}
