/*
 * Lets the user build a request of transfers between cards. CTransferForm holds the header and the
 * grid, the grid owns the rows, and CTransferRowDlg edits one row at a time. Opening reads the
 * stored parameters into the members and the grid, and saving writes them back as parameters, with
 * the whole register as one text. The contract in the header has to be set before rows are added,
 * since the row dialog takes only cards that belong to it.
 */
#include "transferform.h"

#include <cstdio>
#include <cstring>

#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "resource.h"
#include "tabletext.h"

namespace {

// Used both to recall the last contract for a new form and to finish a save, so both sides must
// keep the same key.
constexpr const char* kCache = "QUERY_245_PRI";

CString TableCaption() {
    return orn::cards::Caption(orn::cards::TypeRecord(firmoth::kQueryType), "_Table");
}

} // namespace

// ---- the transfer dialog

CTransferRowDlg::CTransferRowDlg(firmoth::sTransferRow& row, const CString& contract, CWnd* parent)
    : CDialog(IDD_FIRMOTH_ROW, parent), m_row(row), m_contract(contract), m_fio1(row.FIO1), m_rbs1(row.RBS1),
      m_fio2(row.FIO2), m_rbs2(row.RBS2), m_iso(row.ISO), m_sum(row.Sum) {}

// The exchange works on the dialog's own copies of the row; the caller's row changes only at the
// end of OnOK, so Cancel leaves it untouched.
void CTransferRowDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1092, m_sumEdit);
    DDX_Text(pDX, 1017, m_fio1);
    DDX_Text(pDX, 1018, m_rbs1);
    DDX_Text(pDX, 1029, m_iso);
    DDX_Text(pDX, 1020, m_fio2);
    DDX_Text(pDX, 1022, m_rbs2);
    DDX_Money(pDX, 1092, m_sum);
}

BOOL CTransferRowDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int id : {1019, 1023})
        if (auto* button = static_cast<CButton*>(GetDlgItem(id)))
            button->SetBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(IDB_FIRMOTH_PICK)));
    return TRUE;
}

// With control 0 the focus stays where it is; otherwise it moves to the field at fault. The dialog
// remains open in both cases.
void CTransferRowDlg::Refuse(const CString& text, int control) {
    MessageBox(text, "Внимание", MB_OK | MB_ICONEXCLAMATION);
    if (control)
        if (CWnd* c = GetDlgItem(control)) GotoDlgCtrl(c);
}

// Takes one side of the transfer from a card record. Contract and characters are checked before
// any member changes, so a refused card leaves the earlier choice in place.
void CTransferRowDlg::Pick(bool paying) {
    // Fetches the amount typed so far; without this the UpdateData(FALSE) further down would
    // overwrite it with the old value.
    UpdateData(TRUE);
    sFirm record;
    if (!m_picker.Pick(this, "ContractNum_RBSNum", "Номера RBS", nullptr, record)) {
        NextDlgCtrl();
        return;
    }
    const CString fio = orn::cards::FirmValue(record, "FIO");
    const CString rbs = orn::cards::FirmValue(record, "RBSNum");
    if (orn::cards::FirmValue(record, "ContractNum") != m_contract) {
        CString text;
        text.Format("Номер контракта выбранного RBS-номера должен быть равен %s", m_contract.GetString());
        return Refuse(text);
    }
    // A "~" would end its cell when the register is read back.
    if (!orn::tabletext::CanHold(fio) || !orn::tabletext::CanHold(rbs)) {
        return Refuse("ФИО или номер RBS выбранной карты содержит недопустимый символ '~'.");
    }
    if (paying) {
        // The currency is taken from the paying card alone: characters 24 to 26 of its RBS number,
        // "933" in "12KVOM1234567890ABC000093312345". A number shorter than 26 characters gives an
        // empty currency, which OnOK refuses. The receiving card is compared with it there.
        m_iso = rbs.GetLength() >= 26 ? rbs.Mid(23, 3) : CString();
        m_fio1 = fio;
        m_rbs1 = rbs;
    } else {
        m_fio2 = fio;
        m_rbs2 = rbs;
    }
    UpdateData(FALSE);
    NextDlgCtrl();
}

BOOL CTransferRowDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == 1019 || LOWORD(wParam) == 1023)) {
        Pick(LOWORD(wParam) == 1019);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Accepts the row only after all checks have passed, in an order where later ones build on earlier
// ones: the currency comparison needs RBS numbers already known to be well formed.
void CTransferRowDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter in a field arrives here as well. Unless Ctrl or Alt is down, it moves to the next
    // control, and the row is accepted only when the focus is on the OK button.
    const bool held = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    if (!held && focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    if (m_fio1.IsEmpty() || m_rbs1.IsEmpty() || m_iso.IsEmpty() || m_fio2.IsEmpty() || m_rbs2.IsEmpty() ||
        orn::cards::NoPositiveAmount(m_sum.ToDouble()))
        return Refuse("Не заполнены все поля перевода");
    CString text;
    for (const auto& [rbs, control] : {std::pair{m_rbs1, 1018}, std::pair{m_rbs2, 1022}})
        if (!orn::cards::IsValidRbs(rbs, {})) {
            text.Format("RBS номер '%s' имеет неверный формат", rbs.GetString());
            return Refuse(text, control);
        }
    // Picking a new paying card resets the currency, but picking a receiving card does not, so
    // both numbers are compared with the shown currency.
    if (m_iso != m_rbs1.Mid(23, 3)) {
        text.Format("Код валюты ISO карты с номером RBS '%s' и выбранный - не совпадают", m_rbs1.GetString());
        return Refuse(text, 1029);
    }
    if (m_iso != m_rbs2.Mid(23, 3)) {
        text.Format("Карта для зачисления с номером RBS '%s' открыта в иной валюте, чем карта списания",
                    m_rbs2.GetString());
        return Refuse(text, 1022);
    }
    if (m_rbs1 == m_rbs2)
        return Refuse("RBS-номер карты, с которой переводят средства не должен совпадать\n с RBS-номером карты, на "
                      "которую переводят средства");
    // For this currency setting amounts must be whole. The cast drops the fraction: 100.5 becomes
    // 100, differs from the amount and is refused, while 100 passes.
    if (m_iso == "BYR" && GetGlobalData()->NatCurrency == 974 &&
        m_sum.ToDouble() != static_cast<double>(static_cast<long long>(m_sum.ToDouble())))
        return Refuse("Введенная сумма должна быть без дробной части", 1092);
    // The row is written here and nowhere else in the dialog. Names are cut to 63 characters and
    // RBS numbers to 33.
    m_row.FIO1 = m_fio1.Left(63);
    m_row.RBS1 = m_rbs1.Left(33);
    m_row.FIO2 = m_fio2.Left(63);
    m_row.RBS2 = m_rbs2.Left(33);
    m_row.Sum = m_sum;
    m_row.ISO = m_iso;
    char words[Money::SpellSize] = {};
    // The amount in words is derived from the final amount, so the two cannot drift apart when a
    // row is edited.
    m_row.SumInWords = CString(m_sum.Spell(words, sizeof words, nullptr)).Left(255);
    EndDialog(IDOK);
}

// ---- the register

void CReestrGrid::SetUp() {
    Attach(m_pOwnerForm, 1054, {20, 15, 20, 15, 10, 7}, IDR_FIRMOTH_MENU);
    SetRowHeight(0, 0, 45);
}

CReestrGrid::CReestrGrid(CTransferForm* form)
    : CRowsGrid(firmoth::ResourceModule, "Реестр перечислений",
                {"№ п/п", "ФИО держателя с карты которого переводят средства",
                 "Зашифрованный номер карточки RBS, с которой переводят средства",
                 "ФИО держателя на карту которого переводят средства",
                 "Зашифрованный номер карточки RBS, на которую переводят средства", "Сумма", "Валюта"}),
      m_pOwnerForm(form) {}

// Columns count from 1 while index is the zero-based position in m_rows. The cases must stay in
// the order of the headings given to the constructor, where the row number comes first as column
// 0.
CString CReestrGrid::CellText(size_t index, ROWCOL col) {
    const firmoth::sTransferRow& r = m_rows[index];
    switch (col) {
    case 1:
        return r.FIO1;
    case 2:
        return r.RBS1;
    case 3:
        return r.FIO2;
    case 4:
        return r.RBS2;
    case 5: {
        char sum[64] = {};
        return r.Sum.ToStr(sum);
    }
    case 6:
        return r.ISO;
    default:
        return CString();
    }
}

// The new row joins the register only after OK, so a cancelled dialog leaves no empty row behind.
bool CReestrGrid::AddRow() {
    firmoth::sTransferRow row;
    CTransferRowDlg dlg(row, m_pOwnerForm->Contract(), m_pOwnerForm);
    if (dlg.DoModal() != IDOK) return false;
    m_rows.push_back(row);
    return true;
}

bool CReestrGrid::EditRow(size_t index) {
    // Edits a copy and puts it back at the same index, which keeps the order of the register.
    firmoth::sTransferRow row = m_rows[index];
    CTransferRowDlg dlg(row, m_pOwnerForm->Contract(), m_pOwnerForm);
    if (dlg.DoModal() != IDOK) return false;
    m_rows[index] = row;
    return true;
}

// Names the paying card, which is enough to recognise the row; the receiving side is not
// mentioned.
CString CReestrGrid::DeleteQuestion(size_t index) {
    CString text;
    text.Format("Вы действительно хотите удалить строку из списка с ФИО %s и номером RBS %s?",
                m_rows[index].FIO1.GetString(), m_rows[index].RBS1.GetString());
    return text;
}

bool CReestrGrid::RowsToText(const std::vector<size_t>& indexes, CString& text) {
    return firmoth::TransfersToText(Picked(indexes), text);
}

// Reads pasted text into a separate list first, so a faulty text adds nothing, not even the rows
// before the fault. Amounts, contract and currency are not examined here; zero amounts and foreign
// cards are caught by CheckQueryInternal.
bool CReestrGrid::AppendText(const CString& text) {
    firmoth::TransferRows rows;
    CString error;
    if (!firmoth::TextToTransfers(text, rows, error, TableCaption())) return false;
    for (firmoth::sTransferRow& r : rows) {
        char words[Money::SpellSize] = {};
        // The words are worked out again from the amount, whatever the pasted text said.
        r.SumInWords = CString(r.Sum.Spell(words, sizeof words, nullptr)).Left(255);
        m_rows.push_back(r);
    }
    return true;
}

// ---- the form

CTransferForm::CTransferForm(orn::accountcert::CCertHost* host) : CCardForm(IDD_FIRMOTH_FORM, host) {}

void CTransferForm::DoDataExchange(CDataExchange* pDX) {
    CCardForm::DoDataExchange(pDX);
    DDX_Control(pDX, 1049, m_dateEdit);
    ContractExchange(pDX);
    DDX_Date(pDX, 1049, m_date);
}

// The grid must be set up before InitInputParam fills its rows, and the second UpdateData(FALSE)
// is needed to show the header values that call has read.
void CTransferForm::InitForm() {
    InitCardForm(orn::cards::CurrencyFilter::CardCurrencies);
    UpdateData(FALSE);
    m_grid.SetUp();
    if (auto* button = static_cast<CButton*>(GetDlgItem(1028)))
        button->SetBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(IDB_FIRMOTH_PICK)));
    SetTextLimits({{"ContractNum1", 1003}, {"ContractNum2", 1004}, {"ContractNum3", 1005}});
    InitInputParam();
    // Puts the cursor on the second row, or on the first if there is only one: three rows give 2,
    // one row gives 1. An empty register has no row to stand on.
    if (!m_grid.m_rows.empty()) m_grid.SetCurrentCell(std::min<ROWCOL>(2, static_cast<ROWCOL>(m_grid.m_rows.size())), 1);
    UpdateData(FALSE);
    m_grid.Invalidate(FALSE);
    SetScrollSizes(MM_TEXT, GetTotalSize());
}

// Mode 0 starts from defaults, mode 1 reads the stored request, and mode 2 does both: defaults
// first, then stored values over them.
void CTransferForm::InitInputParam() {
    const int mode = Mode();
    if (mode == 0 || mode == 2) {
        const Date now;
        m_date = Date(now.GetDay(), now.GetMonth(), now.GetYear());
        ContractFromCache(kCache, false);
        // With a single account there is nothing to choose, so it is selected at once; with
        // several the user has to decide.
        if (m_accounts.size() == 1) SelectAccount(0);
    }
    if (mode != 1 && mode != 2) return;
    CString failures, errors;
    std::vector<CParam>& params = Params();
    try {
        // The stored date is read in mode 1 only, so mode 2 keeps today's date set above. A
        // nonzero result from the parameter readers means failure, and the name is collected for
        // the message below.
        if (mode == 1 && GetParamDate(params, "003", m_date, errors)) failures += "003 ";
        CString missing;
        if (!ReadStoredAccount(missing, false)) {
            if (!missing.IsEmpty()) failures += missing;
            MessageBox(kAccountNotListed, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        ReadContract(failures);
        CString table;
        if (GetParamValue(params, "_Table", table, errors)) failures += "_Table ";
        CString fault;
        // Reads straight into the grid's rows, so those before a fault remain visible. The fault
        // text is kept in m_tableFault because SaveToParams needs it to ask before a shortened
        // register is stored.
        if (!firmoth::TextToTransfers(table, m_grid.m_rows, fault, TableCaption())) m_tableFault = fault;
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CReqCorpCardDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CReqCorpCardDlg::_InitInputParam");
    }
    ShowInitFailures(failures);
    // The rows before the fault are shown; the user is told the rest is lost.
    if (!m_tableFault.IsEmpty())
        MessageBox(m_tableFault + "\r\nРеестр прочитан не полностью.", "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
}

void CTransferForm::OnPickContract() {
    UpdateData(TRUE);
    sFirm record;
    if (!m_picker.Pick(this, "ContractNum_RBSNum", "Номера контракта и номер RBS", nullptr, record)) return;
    const CString contract = orn::cards::FirmValue(record, "ContractNum");
    // Brings in the account selected in the form, which decides the contract prefix required
    // below.
    UpdateData(TRUE);
    const sAccountItem* item = Chosen();
    if (!item) {
        if (CWnd* combo = GetDlgItem(1002)) combo->SetFocus();
        MessageBox("Карт-счет отсутствует, либо выбран некорректно.", "Внимание", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The same prefix rule as in CheckQueryInternal, applied early so that an unsuitable contract
    // never reaches the header fields.
    if (item->IsRub == 1 && contract.Left(6) != "900-C-")
        return (void)MessageBox("Если выбран рублевый карт-счет, контракт должен начинаться на \"900-C-\".",
                                "Внимание", MB_OK | MB_ICONEXCLAMATION);
    if (item->IsRub != 1 && contract.Left(6) != "516-C-")
        return (void)MessageBox("Если выбран валютный карт-счет, контракт должен начинаться на \"516-C-\".",
                                "Внимание", MB_OK | MB_ICONEXCLAMATION);
    // Splits the number over the three header fields: "900-C-12345" puts "900" in the first and
    // "12345" in the last.
    orn::cards::SplitContract(contract, m_contract);
    UpdateData(FALSE);
}

BOOL CTransferForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == 1028) {
            OnPickContract();
            return TRUE;
        }
        // Clicks that the grid does not claim as its own go on to the base class.
        if (GridButton(m_grid, id)) return TRUE;
    }
    return CCardForm::OnCommand(wParam, lParam);
}

// Collects the form into the parameter list. The steps share one error text, and once it is filled
// the later ones are skipped, so the first fault is the one passed on to FinishSave. Returning 0
// means that nothing was saved.
int CTransferForm::SaveToParams() {
    CModuleResourceManage resources(firmoth::ResourceModule());
    UpdateData(TRUE);
    // Asked before any parameter is written, so after a No the stored register text is still
    // complete.
    if (!ConfirmShownRows(m_tableFault, "Реестр")) return 0;
    std::vector<CParam>& params = Params();
    CString errors, table;
    try {
        SaveAccount(errors);
        SaveContract(errors);
        if (errors.IsEmpty()) SetParamDate(params, "003", m_date, errors);
        // The writer refuses a "~" inside a value, since it would end the cell early when read
        // back; the register parameter then keeps its old text.
        if (errors.IsEmpty() && !firmoth::TransfersToText(m_grid.m_rows, table))
            errors = "Значение реестра перечислений содержит недопустимый символ '~'.";
        if (errors.IsEmpty()) SetParamValue(params, "_Table", table, errors);
    } catch (...) {
        return 0;
    }
    return FinishSave(errors, kCache);
}
