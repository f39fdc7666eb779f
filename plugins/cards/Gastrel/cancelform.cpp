#include "cancelform.h"

#include <cstdio>
#include <cstdlib>

#include "checkmsg.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"
#include "tabletext.h"

namespace {

constexpr const char* kCache = "QUERY_246_PRI";

CString TableCaption() {
    return orn::cards::Caption(orn::cards::TypeRecord(gastrel::kQueryType), "_Table");
}

CString ComboText(CWnd* combo) {
    auto* box = static_cast<CComboBox*>(combo);
    const int sel = box->GetCurSel();
    CString text;
    if (sel >= 0) box->GetLBText(sel, text);
    return text;
}

void SelectText(CWnd* combo, const CString& text) {
    auto* box = static_cast<CComboBox*>(combo);
    box->SetCurSel(box->FindStringExact(-1, text));
}

} // namespace

// ---- the document dialog

CDocumentDlg::CDocumentDlg(CString& text, int limit, CWnd* parent)
    : CDialog(IDD_GASTREL_ROW, parent), m_text(text), m_limit(limit) {}

BOOL CDocumentDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_limit > 0) GetDlgItem(1000)->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(m_limit), 0);
    SetDlgItemText(1000, m_text);
    return TRUE;
}

void CDocumentDlg::OnOK() {
    CString text;
    GetDlgItemText(1000, text);
    text.TrimLeft(' ');
    if (text.IsEmpty()) {
        MessageBox("Текст документа, обосновывающего отмену авторизации не может быть пустым.", "Ошибка",
                   MB_OK | MB_ICONSTOP);
        return;
    }
    // A "~" would end the document's cell when the list is read back.
    if (!orn::tabletext::CanHold(text)) {
        MessageBox("Текст документа, обосновывающего отмену авторизации содержит недопустимый символ '~'.", "Ошибка",
                   MB_OK | MB_ICONSTOP);
        return;
    }
    m_text = text.Left(255);
    EndDialog(IDOK);
}

// ---- the documents

void CDocumentsGrid::SetUp() {
    Attach(m_pOwnerForm, 1054, {90}, IDR_GASTREL_MENU);
}

CDocumentsGrid::CDocumentsGrid(CCancelForm* form)
    : CRowsGrid(gastrel::ResourceModule, "Реестр перечислений",
                {nullptr, "Документы, обосновывающие отмену авторизации"}),
      m_pOwnerForm(form) {}

bool CDocumentsGrid::AddRow() {
    CString text;
    CDocumentDlg dlg(text, m_limit, m_pOwnerForm);
    if (dlg.DoModal() != IDOK) return false;
    m_rows.push_back(text);
    return true;
}

bool CDocumentsGrid::EditRow(size_t index) {
    CString text = m_rows[index];
    CDocumentDlg dlg(text, m_limit, m_pOwnerForm);
    if (dlg.DoModal() != IDOK) return false;
    m_rows[index] = text;
    return true;
}

CString CDocumentsGrid::DeleteQuestion(size_t index) {
    CString text;
    text.Format("Вы действительно хотите удалить документ, обосновывающий отмену авторизации:\r\n%s?",
                m_rows[index].GetString());
    return text;
}

bool CDocumentsGrid::RowsToText(const std::vector<size_t>& indexes, CString& text) {
    return gastrel::DocumentsToText(Picked(indexes), text);
}

bool CDocumentsGrid::AppendText(const CString& text) {
    gastrel::Documents rows;
    CString error;
    if (!gastrel::TextToDocuments(text, rows, error, TableCaption())) return false;
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    return true;
}

// ---- the form

CCancelForm::CCancelForm(orn::accountcert::CCertHost* host) : CCardForm(IDD_GASTREL_FORM, host) {
    m_contract[1] = "-C-";
    m_denomination = IsDenomination(MainConnection) != 0;
}

void CCancelForm::DoDataExchange(CDataExchange* pDX) {
    CCardForm::DoDataExchange(pDX);
    DDX_Control(pDX, 1092, m_amountEdit);
    DDX_Control(pDX, 1009, m_backEdit);
    DDX_Control(pDX, 1006, m_operEdit);
    DDX_Control(pDX, 1049, m_dateEdit);
    ContractExchange(pDX);
    DDX_Text(pDX, 1017, m_holder);
    DDX_Text(pDX, 1018, m_rbs);
    DDX_Money(pDX, 1092, m_amount);
    DDX_Date(pDX, 1006, m_operDate);
    DDX_Text(pDX, 1007, m_place);
    DDX_Text(pDX, 1008, m_situation);
    DDX_Money(pDX, 1009, m_back);
    DDX_Date(pDX, 1049, m_date);
    if (pDX->m_bSaveAndValidate) {
        m_iso = ComboText(GetDlgItem(1025));
        m_backIso = ComboText(GetDlgItem(1027));
    } else {
        SelectText(GetDlgItem(1025), m_iso);
        SelectText(GetDlgItem(1027), m_backIso);
    }
}

void CCancelForm::InitForm() {
    InitCardForm(orn::cards::CurrencyFilter::NoRouble);
    m_grid.SetUp();
    GetDlgItem(1017)->SendMessage(EM_LIMITTEXT, 63, 0);
    GetDlgItem(1018)->SendMessage(EM_LIMITTEXT, 24, 0);
    if (auto* button = static_cast<CButton*>(GetDlgItem(1019)))
        button->SetBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(IDB_GASTREL_PICK)));
    for (int id : {1025, 1027}) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
        combo->ResetContent();
        for (const CString& iso : {orn::cards::NationalIso(), CString("USD"), CString("EUR")})
            combo->AddString(iso);
    }
    if (GetGlobalData()->IbanMode == 1) GetDlgItem(1025)->EnableWindow(FALSE);
    SetTextLimits({{"ContractNum1", 1003},
                   {"ContractNum2", 1004},
                   {"ContractNum3", 1005},
                   {"FIOOwner", 1017},
                   {"RBSNum", 1018},
                   {"OperPlace", 1007},
                   {"DescSituation", 1008}});
    if (CParam* info = FindParamByShortName(Params(), "AddInfo")) m_grid.m_limit = std::max(0, GetParamFormatLimit(info->Format));
    InitInputParam();
    UpdateData(FALSE);
    m_grid.Invalidate(FALSE);
    SetScrollSizes(MM_TEXT, GetTotalSize());
}

void CCancelForm::InitInputParam() {
    const int mode = Mode();
    if (mode == 0 || mode == 2) {
        const Date now;
        m_date = now;
        ContractFromCache(kCache, true);
        if (m_accounts.size() == 1) SelectAccount(0);
    }
    if (mode != 1 && mode != 2) return;
    CString failures, errors;
    std::vector<CParam>& params = Params();
    try {
        if (mode == 1 && GetParamDate(params, "003", m_date, errors)) failures += "003 ";
        CString missing;
        if (!ReadStoredAccount(missing, false)) {
            MessageBox("Параметр \"CardAcc\" (Счет) содержит значение не существующее в списке счетов.",
                       "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        ReadContract(failures);
        const auto text = [&](const char* name, CString& value) {
            if (GetParamValue(params, name, value, errors)) failures += CString(name) + " ";
        };
        const auto money = [&](const char* name, Money& value) {
            try {
                if (GetParamMoney(params, name, value, errors)) failures += CString(name) + " ";
            } catch (const MoneyStrError&) {
                failures += CString(name) + " ";
            }
        };
        text("FIOOwner", m_holder);
        text("RBSNum", m_rbs);
        money("Amount", m_amount);
        text("ISO", m_iso);
        if (GetParamDate(params, "OperDate", m_operDate, errors)) failures += "OperDate ";
        text("OperPlace", m_place);
        text("DescSituation", m_situation);
        money("BackAmount", m_back);
        text("BackISO", m_backIso);
        CString table;
        text("_Table", table);
        CString fault;
        if (!gastrel::TextToDocuments(table, m_grid.m_rows, fault, TableCaption())) m_tableFault = fault;
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CReqCorpCardDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CReqCorpCardDlg::_InitInputParam");
    }
    ShowInitFailures(failures);
    // The documents before the fault are shown; the user is told the rest is lost.
    if (!m_tableFault.IsEmpty())
        MessageBox(m_tableFault + "\r\nСписок документов прочитан не полностью.", "Предупреждение",
                   MB_OK | MB_ICONEXCLAMATION);
}

void CCancelForm::OnPickHolder() {
    UpdateData(TRUE);
    sFirm record;
    if (!m_picker.Pick(this, nullptr, nullptr, nullptr, record)) return;
    bool has = false;
    for (const sExtParam& p : record.ExtParams)
        has = has || p.ParamID == "FIO";
    if (has) m_holder = orn::cards::FirmValue(record, "FIO");
    const CString rbs = orn::cards::FirmValue(record, "RBSNum");
    if (!rbs.IsEmpty()) m_rbs = rbs;
    const char* iso = m_rbs.GetLength() >= 26 ? CCurrencyDictionary::GetISO(std::atol(m_rbs.Mid(23, 3))) : nullptr;
    m_iso = iso ? iso : "";
    if (m_denomination && m_iso == "BYR") m_iso = "BYN";
    m_backIso = m_iso;
    UpdateData(FALSE);
}

BOOL CCancelForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        if (id == 1019) {
            OnPickHolder();
            return TRUE;
        }
        if (GridButton(m_grid, id)) return TRUE;
    }
    // The reimbursement follows the card's amount and currency.
    if ((id == 1092 && code == EN_KILLFOCUS) || (id == 1025 && code == CBN_SELCHANGE)) {
        const BOOL rc = CCardForm::OnCommand(wParam, lParam);
        UpdateData(TRUE);
        m_back = m_amount;
        m_backIso = m_iso;
        UpdateData(FALSE);
        return rc;
    }
    return CCardForm::OnCommand(wParam, lParam);
}

int CCancelForm::SaveToParams() {
    CModuleResourceManage resources(gastrel::ResourceModule());
    UpdateData(TRUE);
    if (!ConfirmShownRows(m_tableFault, "Список документов")) return 0;
    std::vector<CParam>& params = Params();
    CString errors, table;
    try {
        const auto ok = [&] { return errors.IsEmpty(); };
        SaveAccount(errors);
        SaveContract(errors);
        if (ok()) SetParamDate(params, "003", m_date, errors);
        if (ok()) SetParamString(params, "FIOOwner", m_holder, errors);
        if (ok()) SetParamString(params, "RBSNum", m_rbs, errors);
        if (ok()) SetParamMoney(params, "Amount", m_amount, errors);
        if (ok()) SetParamString(params, "ISO", m_iso, errors);
        if (ok()) SetParamDate(params, "OperDate", m_operDate, errors);
        if (ok()) SetParamString(params, "OperPlace", m_place, errors);
        if (ok()) SetParamString(params, "DescSituation", m_situation, errors);
        if (ok()) SetParamMoney(params, "BackAmount", m_back, errors);
        if (ok()) SetParamString(params, "BackISO", m_backIso, errors);
        if (ok() && !gastrel::DocumentsToText(m_grid.m_rows, table))
            errors = "Текст документа, обосновывающего отмену авторизации содержит недопустимый символ '~'.";
        if (ok()) SetParamValue(params, "_Table", table, errors);
    } catch (...) {
        return 0;
    }
    return FinishSave(errors, kCache);
}
