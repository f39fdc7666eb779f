/*
 * Carries a deal application from the journal's parameter list to the stored query. The bank
 * number picks a dialog layout, and bank and layout together decide which controls exist, are
 * enabled and are saved. OnInitDialog attaches the typed controls, loads the choice lists, fills
 * the fields and then runs the click handlers once, so that window and members agree. On saving,
 * the fields go into the members, the members into the caller's parameter list, and that list into
 * a query that is checked, gets its attached file copied and is inserted or updated. Handlers that
 * write the whole form back with UpdateData(FALSE) read it first, or typed text would be lost.
 */
#include "form.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/plovent/dateedit.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "pluginlib/filefuncs.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "resources.h"

using namespace yaldrune;
using CLIENT_SQUERY::sQuery;

namespace {

bool InList(int n, std::initializer_list<int> list) {
    for (int v : list)
        if (v == n) return true;
    return false;
}

// The bare name of a path: the part after its last "\" or "/".
CString BareName(const CString& path) {
    const std::string s(path.GetString());
    // For "C:\docs\deal.pdf" the cut is at index 7 and the rest from index 8 is "deal.pdf". A path
    // that ends in a separator gives an empty name.
    const size_t cut = s.find_last_of("\\/");
    return CString((cut == std::string::npos ? s : s.substr(cut + 1)).c_str());
}

// Compares two files byte for byte, reading both whole into memory. A file that cannot be opened
// counts as different, so CopyAttachedFile then refuses to go on; two empty files count as equal.
bool SameContent(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::stringstream sa, sb;
    sa << fa.rdbuf();
    sb << fb.rdbuf();
    return sa.str() == sb.str();
}

} // namespace

// Layout ids must match the dialogs built in resources.cpp and the cases in DoDataExchange. Any
// bank without a layout of its own gets 129, so bank 17 and bank 1 share one and differ just by
// what OnInitDialog enables.
UINT CYaldruneDlg::LayoutFor(int bank) {
    switch (bank) {
    case 2: return 134;
    case 5: return 130;
    case 6: return 133;
    case 7: return 131;
    case 8: return 132;
    case 11: return 136;
    default: return 129;
    }
}

// The base class is built before any member, so the layout is worked out from BankNumber() again
// there instead of from m_nLayout. m_nLayout in turn reads m_nBank, which holds because m_nBank is
// declared first in the class.
CYaldruneDlg::CYaldruneDlg(int mode, std::vector<CParam>* params, long* id, long* status, CWnd* parent)
    : CDialog(LayoutFor(BankNumber()), parent), m_nMode(mode), m_pParams(params), m_pId(id), m_pStatus(status),
      m_nBank(BankNumber()), m_nLayout(LayoutFor(m_nBank)) {
    m_countryCombo.SetAnalyticType(18);
    DealType(true);
    m_date = Date();
    m_date = Date(m_date.ToLong());
    m_name = GetPassport()->NameFirma;
    m_unp = GetPassport()->UNN;
}

// Does nothing when the current layout lacks the control, so callers can name controls by bank
// without testing the layout.
void CYaldruneDlg::Enable(int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

void CYaldruneDlg::Show(int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// The first block names controls that each layout has; the switch adds those of one layout and
// must follow DealLayout in resources.cpp. IDC_IDENT changes its meaning: it is a date in layout
// 130 and free text in 129, 131, 132, 134 and 136. Layout 133 exchanges neither IDC_IDENT nor the
// subject of the deal, so the loaded m_subDeal goes back unchanged on saving.
void CYaldruneDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_REG, m_reg);
    DDX_Date(pDX, IDC_DATE, m_date);
    DDX_Date(pDX, IDC_DATE_DOC, m_dateDoc);
    DDX_Text(pDX, IDC_NUM_DOC, m_numDoc);
    DDX_Money(pDX, IDC_AMOUNT, m_amount);
    DDX_CurrCode(pDX, IDC_CURRENCY, m_currency);
    DDX_Radio(pDX, IDC_EXPORT, m_direction);
    DDX_Text(pDX, IDC_CLIENT_NAME, m_name);
    DDX_Text(pDX, IDC_CLIENT_UNP, m_unp);
    DDX_Text(pDX, IDC_NEREZIDENT, m_nerezident);
    DDX_Date(pDX, IDC_DATE_EXT, m_dateExt);
    DDX_Text(pDX, IDC_NUM_EXT, m_numExt);
    DDX_Text(pDX, IDC_CHANGE_PERSON, m_changePerson);
    DDX_Check(pDX, IDC_MORE3000, m_more3000);
    DDX_AnalyticCode(pDX, IDC_COUNTRY, m_country);
    switch (m_nLayout) {
    case 129:
        DDX_Radio(pDX, IDC_VALUE, m_valueKind);
        DDX_XCode(pDX, IDC_TERM, m_term);
        DDX_Text(pDX, IDC_IDENT, m_ident);
        break;
    case 130:
        DDX_Radio(pDX, IDC_DOC_CONTRACT, m_docKind);
        DDX_Text(pDX, IDC_SUBDEAL, m_subDeal);
        DDX_Date(pDX, IDC_IDENT, m_dateApp);
        DDX_Text(pDX, IDC_NUM_APP, m_numApp);
        break;
    case 131:
    case 134:
        DDX_XCode(pDX, IDC_TERM, m_term);
        DDX_Text(pDX, IDC_IDENT, m_ident);
        break;
    case 132:
        DDX_Radio(pDX, IDC_VALUE, m_valueKind);
        DDX_XCode(pDX, IDC_TERM, m_term);
        DDX_Text(pDX, IDC_FILE, m_fullPath);
        DDX_Text(pDX, IDC_IDENT, m_ident);
        break;
    case 133:
        DDX_Radio(pDX, IDC_DOC_CONTRACT, m_docKind);
        break;
    case 136:
        DDX_Money(pDX, IDC_EQU_EURO, m_equEuro);
        DDX_XCode(pDX, IDC_TERM, m_term);
        DDX_Text(pDX, IDC_FILE, m_fullPath);
        DDX_Radio(pDX, IDC_VALUE, m_valueKind);
        DDX_Text(pDX, IDC_IDENT, m_ident);
        break;
    }
}

BOOL CYaldruneDlg::OnInitDialog() {
    // While this is set, OnMore3000Click leaves the loaded currency of bank 11 alone; it is
    // cleared once the handlers have run below.
    m_bInit = true;
    // The controls are subclassed before CDialog::OnInitDialog, because that call already runs the
    // data exchange and the typed edits and combos should be in place for it.
    m_numDocEdit.SubclassDlgItem(IDC_NUM_DOC, this);
    m_dateEdit.SubclassDlgItem(IDC_DATE, this);
    m_dateDocEdit.SubclassDlgItem(IDC_DATE_DOC, this);
    m_dateExtEdit.SubclassDlgItem(IDC_DATE_EXT, this);
    m_amountEdit.SubclassDlgItem(IDC_AMOUNT, this);
    m_currencyCombo.SubclassDlgItem(IDC_CURRENCY, this);
    m_countryCombo.SubclassDlgItem(IDC_COUNTRY, this);
    m_nerezidentEdit.SubclassDlgItem(IDC_NEREZIDENT, this);
    m_numExtEdit.SubclassDlgItem(IDC_NUM_EXT, this);
    m_changeEdit.SubclassDlgItem(IDC_CHANGE_PERSON, this);
    if (Has(IDC_SUBDEAL)) m_subDealEdit.SubclassDlgItem(IDC_SUBDEAL, this);
    if (Has(IDC_NUM_APP)) m_numAppEdit.SubclassDlgItem(IDC_NUM_APP, this);
    // The same control id is a date field in these two layouts and a text field in the others, so
    // it gets a different wrapper. Only one of m_dateAppEdit and m_identEdit is ever attached to a
    // window.
    if (m_nLayout == 130 || m_nLayout == 133)
        m_dateAppEdit.SubclassDlgItem(IDC_IDENT, this);
    else
        m_identEdit.SubclassDlgItem(IDC_IDENT, this);
    if (Has(IDC_TERM)) m_termCombo.SubclassDlgItem(IDC_TERM, this);
    if (Has(IDC_EQU_EURO)) m_euroEdit.SubclassDlgItem(IDC_EQU_EURO, this);
    if (Has(IDC_FILE) && m_nLayout == 136) m_pathEdit.SubclassDlgItem(IDC_FILE, this);
    CDialog::OnInitDialog();

    // The lists must be loaded before LoadFromParams, which fills the term combo from m_terms and
    // selects the stored codes.
    LoadChoiceAnalytics(m_terms, 296, nullptr, 1);
    LoadChoiceAnalytics(m_currencies, 4, nullptr, 1);
    m_currencyCombo.Reload();
    const char* suffix = m_nMode == 0 ? " : Добавление" : m_nMode == 1 ? " : Редактирование" : " : Создание копии";
    SetWindowText(CString(DealType().Name) + suffix);

    const int b = m_nBank;
    // Layout 129 is created with country and term disabled, and this opens them for the banks
    // listed. A bank such as 17 is not listed and keeps both disabled. Bank 7 has no
    // IDC_EXPORT_IMPORT in its layout, so the last call has no effect there.
    if (InList(b, {1, 4, 7, 9, 10, 12, 13, 14})) {
        Enable(IDC_COUNTRY, true);
        Enable(IDC_TERM, true);
        Enable(IDC_EXPORT_IMPORT, false);
    }
    // The checkbox is created disabled in layouts 129, 131 and 133, so this matters for banks 6,
    // 17 and 19; in the layout of bank 8 it is enabled from the start.
    if (InList(b, {6, 8, 17, 19})) Enable(IDC_MORE3000, true);
    if (b == 17 || b == 19) Enable(IDC_EXPORT_IMPORT, false);
    if (InList(b, {1, 4, 10, 13, 14})) {
        Enable(IDC_VALUE, false);
        Enable(IDC_VALUE_ESTIMATED, false);
    }
    if (b == 13 || (b == 2 && GetGlobalData()->IbanMode == 1)) Show(IDC_MORE3000, false);

    // Only layout 136 has this label. Its text carries the markers {NB} and {NMB}, replaced here
    // by the limit in bytes and in megabytes.
    if (CWnd* label = GetDlgItem(IDC_SIZE_LABEL)) {
        const long limit = GetMaxAttachSize();
        CString text;
        label->GetWindowText(text);
        CString bytes, megabytes;
        bytes.Format("%ld", limit);
        megabytes.Format("%.02f", limit / 1048576.0);
        // Whole megabytes lose their decimals: 1048576 bytes give "1.00" and show as "1", while
        // 1572864 bytes give "1.50" and stay so.
        if (megabytes.Right(3) == ".00") megabytes = megabytes.Left(megabytes.GetLength() - 3);
        text.Replace("{NB}", bytes);
        text.Replace("{NMB}", megabytes);
        label->SetWindowText(text);
    }
    // In layouts 130 and 133 m_identEdit has no window, since IDC_IDENT belongs to the date edit
    // there.
    if (m_nLayout != 130 && m_nLayout != 133) m_identEdit.LimitText(500);

    // The order matters. The parameters fill the controls first, then OnMore3000Click reads the
    // checkbox from the window and settles amount and currency, and OnDirectionChange reads the
    // whole form back, sets the client label and refills the terms.
    LoadFromParams();
    SetTextLimits();
    OnMore3000Click();
    OnDirectionChange();
    m_bInit = false;
    return TRUE;
}

// Fills the members from the parameter list and then shows them. Mode 0 takes no parameters, mode
// 1 takes all including the date, and mode 2 takes the rest but keeps the new date set here. A
// parameter that cannot be read does not stop the loading; its name is collected for one message
// at the end.
void CYaldruneDlg::LoadFromParams() {
    if (m_nMode == 0 || m_nMode == 2) {
        m_date = Date();
        m_date = Date(m_date.ToLong());
    }
    if (m_nMode == 1 || m_nMode == 2) {
        std::vector<CParam>& p = *m_pParams;
        CString missing, error, text;
        auto note = [&](int failed, const char* name) {
            if (failed) missing += CString(name) + " ";
        };
        if (m_nMode == 1) note(GetParamDate(p, "DateStatment", m_date, error), "DateStatment");
        note(GetParamValue(p, "RegOrRereg", text, error), "RegOrRereg");
        // Any text other than the first word, an empty one included, selects re-registration.
        m_reg = text == "зарегистрировать" ? 0 : 1;
        note(GetParamDate(p, "DateDoc", m_dateDoc, error), "DateDoc");
        note(GetParamValue(p, "NumDoc", m_numDoc, error), "NumDoc");
        note(GetParamValue(p, "SubDeal", m_subDeal, error), "SubDeal");
        note(GetParamValue(p, "SubDeal2", m_subDeal2, error), "SubDeal2");
        note(GetParamMoney(p, "Amount", m_amount, error), "Amount");
        note(GetParamLong(p, "Currency", m_currency, error), "Currency");
        long flag = 0;
        note(GetParamLong(p, "AmountPhrase", flag, error), "AmountPhrase");
        m_more3000 = flag != 0;
        // A copied or edited application may carry the flag although this bank does not offer it;
        // bank 2 offers it unless IbanMode is 1. The currency is dropped along with the flag,
        // because ticking the flag is what forces it to 978, so the user has to choose one again.
        if (m_more3000 && !(InList(m_nBank, {5, 6, 8, 11, 17, 19}) ||
                            (m_nBank == 2 && GetGlobalData()->IbanMode != 1))) {
            m_more3000 = FALSE;
            m_currency = -1;
        }
        note(GetParamValue(p, "ExOrIm", text, error), "ExOrIm");
        m_direction = text == "экспорт" ? 0 : text == "импорт" ? 1 : 2;
        // These two banks have the third radio button hidden, so a stored "both" would leave no
        // visible choice selected.
        if ((m_nBank == 8 || m_nBank == 11) && m_direction == 2) m_direction = 0;
        note(GetParamValue(p, "Nerezident", m_nerezident, error), "Nerezident");
        // Bank 11 keeps the country and the term under other parameter names; SaveToParams makes
        // the same choice, and the two must change together.
        const char* countryName = m_nBank == 11 ? "CountryCode" : "NrCnt";
        note(GetParamLong(p, countryName, m_country, error), countryName);
        note(GetParamValue(p, "DateExtDeed", text, error), "DateExtDeed");
        // The date is stored as text, where empty or "-" means none. It is read as day, month,
        // year with dots, so "05.03.2020" is 5 March 2020. Text that does not parse leaves the
        // zero date instead of breaking off the loading.
        m_dateExt = Date(0L);
        if (!text.IsEmpty() && text != "-") {
            try {
                DateLayoutScope layout(DATE_DDMMYYYY, '.');
                m_dateExt = Date(text.GetString(), DATE_DDMMYYYY);
            } catch (...) {
                m_dateExt = Date(0L);
            }
        }
        note(GetParamValue(p, "NumExtDeed", text, error), "NumExtDeed");
        m_numExt = text == "-" ? CString() : text;
        // For these banks the term is read as text, so that an empty value can become -1, meaning
        // no term chosen, where atol alone would give 0.
        if (m_nBank == 13 || m_nBank == 11) {
            const char* termName = m_nBank == 11 ? "TermsCode" : "SrokVnesh";
            note(GetParamValue(p, termName, text, error), termName);
            m_term = text.IsEmpty() ? -1 : std::atol(text);
        } else {
            note(GetParamLong(p, "SrokVnesh", m_term, error), "SrokVnesh");
        }
        // Bank 7 repeats the contract's date and number as the external document;
        // OnContractKillFocus keeps the pair equal while the user types.
        if (m_nBank == 7) {
            m_dateExt = m_dateDoc;
            m_numExt = m_numDoc;
        }
        // Both are read just so that a missing parameter is reported. The values are then cleared,
        // in line with SaveToParams, which stores them empty.
        note(GetParamDate(p, "DateApp", m_dateApp, error), "DateApp");
        note(GetParamValue(p, "NumApp", m_numApp, error), "NumApp");
        m_dateApp = Date(0L);
        m_numApp.Empty();
        note(GetParamValue(p, "ChangePerson", text, error), "ChangePerson");
        m_changePerson = text == "-" ? CString() : text;
        long kind = 0;
        note(GetParamLong(p, "Stoimost", kind, error), "Stoimost");
        m_valueKind = kind == 1 ? 1 : 0;
        // The path is optional, so its absence is not added to the message.
        CString ignored;
        GetParamValue(p, "FullPath", m_fullPath, ignored);
        if (m_nBank == 11) note(GetParamMoney(p, "EquEuro", m_equEuro, error), "EquEuro");
        if (!InList(m_nBank, {2, 5, 6})) note(GetParamValue(p, "NerezidentNum", m_ident, error), "NerezidentNum");
        if (!missing.IsEmpty())
            // The form still shows what it could read: an edit never stores
            // the controls' first values over what was stored.
            ::MessageBox(GetSafeHwnd(), "Ошибка при инициализации параметра(ов):" + missing, "Предупреждение",
                         MB_OK | MB_ICONWARNING);
    }
    // This has to be set before OnMore3000Click first runs: with the checkbox off, that handler
    // copies m_keptAmount into m_amount and would otherwise wipe the loaded amount.
    m_keptAmount = m_amount;
    // The term list must hold its items before UpdateData can select the stored code in it.
    FillTermCodes(m_direction);
    UpdateData(FALSE);
}

// Takes the maximum text length of each field from its parameter's format. For "C(35)" the
// brackets are at 1 and 4, Mid(2, 2) gives "35", and the edit accepts 35 characters. Formats of
// other kinds, or without a positive number in brackets, set no limit. The list is used in every
// mode, so m_pParams must not be null even when adding.
void CYaldruneDlg::SetTextLimits() {
    for (const CParam& p : *m_pParams) {
        CString format = p.Format;
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") continue;
        const int open = format.Find('('), close = format.Find(')');
        if (open < 0 || close < open) continue;
        const int limit = std::atoi(format.Mid(open + 1, close - open - 1));
        if (limit <= 0) continue;
        // A prefix up to the first dot is cut off, so "A.NumDoc" is matched as "NumDoc".
        CString name = p.Name;
        if (name.Find('.') >= 0) name = name.Mid(name.Find('.') + 1);
        int id = 0;
        if (name == "NumDoc") id = IDC_NUM_DOC;
        else if (name == "SubDeal" && m_nBank == 5) id = IDC_SUBDEAL;
        else if (name == "Nerezident") id = IDC_NEREZIDENT;
        else if (name == "NumExtDeed") id = IDC_NUM_EXT;
        else if (name == "NumApp" && m_nBank == 5) id = IDC_NUM_APP;
        else if (name == "ChangePerson") id = IDC_CHANGE_PERSON;
        else if (name == "FullPath" && m_nBank == 11) id = IDC_FILE;
        if (CWnd* w = id ? GetDlgItem(id) : nullptr) w->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
    }
}

// Rebuilds the term list for one direction: export takes the entries of kind 1, while import and
// "both" take kind 2. The code travels as item data, so it need not be parsed back from the text.
// The selection is lost here, and callers restore it with UpdateData(FALSE).
void CYaldruneDlg::FillTermCodes(int direction) {
    if (!Has(IDC_TERM)) return;
    m_termCombo.ResetContent();
    const long kind = direction == 0 ? 1 : 2;
    for (const sChoiceAnalytic& c : m_terms) {
        if (c.RelationAnCode1 != kind) continue;
        CString item;
        item.Format("%ld - %s", static_cast<long>(c.AnalyticCode), c.AnalyticName);
        m_termCombo.SetItemData(m_termCombo.AddString(item), static_cast<DWORD_PTR>(c.AnalyticCode));
    }
}

void CYaldruneDlg::OnDirectionChange() {
    // The form is read first because the UpdateData(FALSE) below rewrites every exchanged field,
    // and because m_term must hold the current choice before the list is emptied.
    UpdateData(TRUE);
    if (CWnd* label = GetDlgItem(IDC_CLIENT_LABEL))
        label->SetWindowText(m_direction == 0 ? "Экспортер:" : m_direction == 1 ? "Импортер:" : "Экспортер/ импортер:");
    FillTermCodes(m_direction);
    UpdateData(FALSE);
}

// Ticked, the box stands in for an exact sum: the amount becomes zero, the currency 978, and both
// are locked. Unticked, it unlocks them and puts the kept amount back. With m_amount at 5000,
// ticking keeps 5000 and shows 0, and unticking shows 5000 again.
void CYaldruneDlg::OnMore3000Click() {
    m_more3000 = IsDlgButtonChecked(IDC_MORE3000) ? TRUE : FALSE;
    if (m_more3000) {
        // A zero is not kept, so a second pass with the box still ticked cannot overwrite the
        // amount saved by the first.
        if (m_amount.ToDouble() != 0) m_keptAmount = m_amount;
        m_amount = 0.0;
        m_amountEdit.SetValue(m_amount);
        Enable(IDC_AMOUNT, false);
        m_currency = 978;
        m_currencyCombo.SetSelData(978);
        Enable(IDC_CURRENCY, false);
        if (m_nBank == 11) {
            m_equEuro = 0.0;
            m_euroEdit.SetValue(m_equEuro);
            Enable(IDC_EQU_EURO, false);
        }
    } else {
        Enable(IDC_AMOUNT, true);
        Enable(IDC_CURRENCY, true);
        m_amount = m_keptAmount;
        m_amountEdit.SetValue(m_amount);
        if (m_nBank == 11) {
            // When the user unticks the box, the forced 978 must not remain as if it had been
            // chosen. During initialisation the currency comes from the parameters and has to
            // stay.
            if (!m_bInit) {
                m_currency = -1;
                m_currencyCombo.SetCurSel(-1);
            }
            Enable(IDC_EQU_EURO, true);
            m_euroEdit.SetValue(m_equEuro);
        }
    }
    // Comes last because, for bank 11, the selected currency decides whether the euro equivalent
    // can be entered.
    OnCurrencyChange();
}

// For bank 11 an amount already in euro needs no equivalent, so the field is zeroed and locked;
// any other chosen currency opens it. With nothing selected the field stays as it was.
void CYaldruneDlg::OnCurrencyChange() {
    if (m_nBank != 11) return;
    const int at = m_currencyCombo.GetCurSel();
    if (at < 0) return;
    // The chosen item's own code, looked up among the open currencies.
    const long code = static_cast<long>(m_currencyCombo.GetItemData(at));
    bool euro = false;
    for (const sChoiceAnalytic& c : m_currencies)
        if (c.AnalyticCode == code) euro = c.IsOpen && code == 978;
    if (euro) {
        m_equEuro = 0.0;
        m_euroEdit.SetValue(m_equEuro);
        Enable(IDC_EQU_EURO, false);
    } else {
        Enable(IDC_EQU_EURO, true);
    }
}

// Copies the contract's date and number into the external document when focus leaves either field,
// for bank 7 only. The fields are read first so that the copy has what was just typed.
void CYaldruneDlg::OnContractKillFocus() {
    if (m_nBank != 7) return;
    UpdateData(TRUE);
    m_dateExt = m_dateDoc;
    m_numExt = m_numDoc;
    UpdateData(FALSE);
}

void CYaldruneDlg::OnBrowseFile() {
    // Keeps what the user has typed: without this read, the UpdateData(FALSE) after a choice would
    // put older member values back.
    UpdateData(TRUE);
    CFileDialog dlg(TRUE, "*.pdf", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, "Adobe PDF файл (*.pdf)|*.pdf|",
                    this);
    dlg.m_ofn.lpstrTitle = "Выбор файла";
    if (dlg.DoModal() == IDOK) {
        m_fullPath = dlg.GetPathName();
        UpdateData(FALSE);
    }
    NextDlgCtrl();
}

BOOL CYaldruneDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        if (id == IDC_EXPORT || id == IDC_IMPORT || id == IDC_EXPORT_IMPORT) {
            OnDirectionChange();
            return TRUE;
        }
        if (id == IDC_MORE3000) {
            OnMore3000Click();
            return TRUE;
        }
        if (id == IDC_BROWSE) {
            OnBrowseFile();
            return TRUE;
        }
    } else if (code == CBN_SELCHANGE && id == IDC_CURRENCY) {
        OnCurrencyChange();
        return TRUE;
    } else if (code == EN_KILLFOCUS && (id == IDC_DATE_DOC || id == IDC_NUM_DOC)) {
        // Unlike the branches above, this one does not return, so the base class still handles the
        // notification.
        OnContractKillFocus();
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Writes the members into the caller's list, one parameter at a time. The first refusal shows its
// message and returns 0, and the parameters set before it stay changed. Returns 1 when all were
// accepted.
int CYaldruneDlg::SaveToParams() {
    std::vector<CParam>& p = *m_pParams;
    CString error;
    auto refused = [&](int rc) {
        if (rc == 0) return false;
        ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_OK | MB_ICONWARNING);
        return true;
    };
    const int b = m_nBank;
    m_docKind = 0;
    if (refused(SetParamDate(p, "DateStatment", m_date, error))) return 0;
    if (refused(SetParamValue(p, "RegOrRereg", m_reg == 1 ? "перерегистрировать" : "зарегистрировать", error)))
        return 0;
    if (refused(SetParamValue(p, "ContractOrApp",
                              InList(b, {1, 2, 4, 7, 10, 13, 14}) ? "внешнеторговым договором"
                                                                  : "внешнеторговому договору",
                              error)))
        return 0;
    if (refused(SetParamValue(p, "SubDeal", m_subDeal, error))) return 0;
    if (refused(SetParamDate(p, "DateDoc", m_dateDoc, error))) return 0;
    if (refused(SetParamValue(p, "NumDoc", m_numDoc, error))) return 0;
    // No control shows SubDeal2, so the loaded value is passed through, except for bank 5, which
    // stores it empty.
    if (refused(SetParamValue(p, "SubDeal2", b == 5 ? CString() : m_subDeal2, error))) return 0;
    if (refused(SetParamMoney(p, "Amount", m_amount, error))) return 0;
    if (refused(SetParamInt(p, "AmountPhrase", m_more3000 ? 1 : 0, error))) return 0;
    if (refused(SetParamInt(p, "Currency", m_currency, error))) return 0;
    static const char* const kDirections[] = {"экспорт", "импорт", "экспорт и импорт"};
    static const char* const kClients[] = {"Экспортер", "Импортер", "Экспортер / импортер"};
    // With no radio button selected the index is -1, which would reach outside both arrays; it
    // falls back to export.
    const int d = m_direction >= 0 && m_direction <= 2 ? m_direction : 0;
    if (refused(SetParamValue(p, "ExOrIm", kDirections[d], error))) return 0;
    if (refused(SetParamValue(p, "TypeClient", kClients[d], error))) return 0;
    if (refused(SetParamValue(p, "Nerezident", m_nerezident, error))) return 0;
    CString country;
    if (m_country > 0) country.Format("%ld", m_country);
    if (refused(SetParamValue(p, b == 11 ? "CountryCode" : "NrCnt", country, error))) return 0;
    if (refused(SetParamDate(p, "DateExtDeed", m_dateExt, error))) return 0;
    if (refused(SetParamValue(p, "NumExtDeed", m_numExt, error))) return 0;
    CString term;
    // The layouts of banks 5 and 6 have no term list, so they store an empty term; for the others,
    // no choice is stored as "-1".
    if (b != 5 && b != 6) term.Format("%ld", m_term);
    if (refused(SetParamValue(p, b == 11 ? "TermsCode" : "SrokVnesh", term, error))) return 0;
    if (refused(SetParamValue(p, "DateApp", "", error))) return 0;
    if (refused(SetParamValue(p, "NumApp", "", error))) return 0;
    if (refused(SetParamValue(p, "ChangePerson", m_changePerson, error))) return 0;
    if (refused(SetParamValue(p, "FileSize", "0", error))) return 0;
    CString kind;
    // Only these layouts have the value buttons; elsewhere the parameter is stored empty instead
    // of as a misleading 0.
    if (m_nLayout == 129 || m_nLayout == 132 || m_nLayout == 136) kind.Format("%d", m_valueKind);
    if (refused(SetParamValue(p, "Stoimost", kind, error))) return 0;
    if (b == 8 || b == 11) {
        const CString name = BareName(m_fullPath);
        if (refused(SetParamValue(p, "NameFile", name, error))) return 0;
        if (refused(SetParamValue(p, "FullPath", m_fullPath, error))) return 0;
        // Without a file the title stays empty, which also clears one left by an earlier save.
        CString assure;
        if (!m_fullPath.IsEmpty()) {
            if (b == 8)
                assure.Format("Вложенный файл: %s.\r\rНастоящим %s подтверждает верность электронных копий, "
                              "являющихся вложенными файлами в настоящий электронный документ, заверенный "
                              "электронной цифровой подписью Клиента, с находящимися у Клиента их подлинниками, "
                              "переведенными в электронный вид путем их сканирования. В подлинниках названных "
                              "документов подчисток, приписок, зачеркнутых слов, иных неоговоренных исправлений "
                              "или каких-либо особенностей не имеется.",
                              name.GetString(), GetPassport()->NameFirma);
            else
                assure.Format("Вложенный файл: %s.", name.GetString());
        }
        if (refused(SetParamValue(p, "AssureTitle", assure, error))) return 0;
        if (b == 11 && refused(SetParamMoney(p, "EquEuro", m_equEuro, error))) return 0;
    }
    if (!InList(b, {2, 5, 6}) && refused(SetParamValue(p, "NerezidentNum", m_ident, error))) return 0;
    return 1;
}

bool CYaldruneDlg::CopyAttachedFile() {
    // Only banks 8 and 11 attach files, and the file is optional, so having nothing to copy counts
    // as success.
    if (!(m_nBank == 8 || m_nBank == 11) || m_fullPath.IsEmpty()) return true;
    const CString target = orn::path::ProgramFolder() + "\\TXT\\" + BareName(m_fullPath);
    const std::string source = orn::path::NativeString(m_fullPath), copy = orn::path::NativeString(target);
    std::error_code error;
    // Signing and sending read the copy by its bare name: another file of that
    // name there is never replaced by this one.
    if (std::filesystem::exists(copy, error) && !std::filesystem::equivalent(source, copy, error) &&
        !SameContent(source, copy)) {
        CString text;
        text.Format("В каталоге TXT уже есть другой файл с именем %s.\r\nПереименуйте вложенный файл.",
                    BareName(m_fullPath).GetString());
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    if (!CopyFileSafe(m_fullPath, target, FALSE)) {
        CString text;
        text.Format("Не могу скопировать файл в каталог TXT: %s!", m_fullPath.GetString());
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Checks, copies, then stores, in that order: a rejected application leaves no copy in TXT, and
// none is stored whose file could not be copied. Returns 1 only when the query was stored.
int CYaldruneDlg::Store() {
    sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = 154;
    q.SetParams(*m_pParams);
    int control = -1, page = -1;
    if (CheckQueryInternal(&q, this, &control, &page) != 1) {
        // The check names the control at fault. Focus moves there only if it is present, enabled
        // and visible, as some fields are locked or hidden for certain banks.
        CWnd* c = control >= 0 ? GetDlgItem(control) : nullptr;
        if (c && c->IsWindowEnabled() && c->IsWindowVisible()) GotoDlgCtrl(c);
        return 0;
    }
    if (!CopyAttachedFile()) return 0;
    long rc = 0;
    if (m_nMode == 0 || m_nMode == 2) {
        // A new or copied application starts at status 16. An edited one keeps its status, except
        // that 20 goes back to 16.
        q.Err.Status = 16;
        rc = q.Insert(MainConnection, 1);
    } else if (m_nMode == 1) {
        q.ID = *m_pId;
        q.Err.Status = *m_pStatus == 20 ? 16 : *m_pStatus;
        rc = q.Update(1, MainConnection, 1);
    } else {
        return 0;
    }
    // The caller's id and status are changed only after a successful insert or update.
    if (rc != 1) {
        ShowError(rc);
        return 0;
    }
    *m_pId = q.ID;
    *m_pStatus = q.Err.Status;
    return 1;
}

// Enter also arrives here, OK being the default button, so in a field it just moves to the next
// control. Saving needs focus on OK itself, or Ctrl or Alt held down. Any step that fails leaves
// the dialog open for correction.
void CYaldruneDlg::OnOK() {
    const bool held = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    CWnd* focus = CWnd::GetFocus();
    if (!held && !(focus && focus->GetDlgCtrlID() == IDOK && focus->GetParent() == this)) {
        NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    if (!UpdateData(TRUE)) return;
    if (SaveToParams() != 1) return;
    if (Store() == 1) EndDialog(IDOK);
}
