/*
 * Runs a currency-deal form from key press to stored record. On OK the dialog leaves the focused
 * field, reads the controls, has the plug-in write the parameter list, builds a query from that
 * list, checks it, then inserts or updates it by mode. The other dialog methods fill fields on the
 * way there: defaults, calendar and rate results, and choices from dictionary forms loaded at run
 * time. The parameter reader and writer work on a list passed by reference, the reader gathering
 * failed names and the writer returning success to its caller. Codes from helpers differ:
 * parameter calls succeed with 0, database and dictionary calls with 1.
 */
#include "dealframe.h"

#include <cstdlib>
#include <cstring>

#include "analyticselect.h"
#include "cachedata.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/ibanfunc.h"
#include "dealhelpers.h"
#include "dictionaries/pardoval/forms.h"
#include "paramio.h"
#include "sessionstart.h"
#include "platform/marvosql/marvosql.h"

namespace currency {

namespace {

// An object of another module taken as the interface it implements: run-time
// classes are compared by name, since each module has its own copy of a
// shared library's interface.
template <class T> T* AsInterface(CObject* object, const char* name) {
    // Each step up the base-class chain compares the class name text, so a class derived from the
    // named one is accepted too. The cast itself is unchecked: the name passed must belong to T,
    // or the pointer returned has the wrong type. Null comes back for a null object or when no
    // name matches.
    if (!object) return nullptr;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, name) == 0) return static_cast<T*>(object);
    return nullptr;
}

bool KeyHeld(int vk) {
    // The high bit says the key is down; the low bit is only the toggle state, so the result must
    // be masked and not just tested for nonzero.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

bool IsPushButton(HWND hwnd) {
    if (!hwnd) return false;
    char cls[32] = {};
    ::GetClassName(hwnd, cls, sizeof cls);
    if (std::strcmp(cls, "Button") != 0) return false;
    // Check boxes, radio buttons and group boxes have the window class "Button" as well, so the
    // style decides. Enter is left to real push buttons, while on a check box it moves the focus
    // on.
    const DWORD type = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

const char kDopInfoKey[] = "DopInfo";
const char kDopInfoDefault[] = "В счет неотложных нужд";

} // namespace

// The parameter list and the account stay the caller's: only their pointers are kept, so both must
// outlive the dialog. SaveToParams works before the check and the store, so whatever it has
// written stays in the list when either of them refuses.
CDealDialog::CDealDialog(UINT templateId, int mode, std::vector<CParam>* params, Account* account, long id,
                         long status, CWnd* parent)
    : CDialog(templateId, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
      m_status(status) {
    // The regular clients' forms; without them the buttons stay disabled.
    if (m_firmForms.LoadClass("CFirmForms2", "Pardoval.dll") != 1) m_firmFormsError = m_firmForms.GetErrorText();
}

CDealDialog::~CDealDialog() {
    // The list is written back however the form ended.
    if (m_cacheLoaded) orn::cachedata::Save(CacheSection(), kDopInfoKey, DopInfoCache);
}

void CDealDialog::LoadDopInfoCache(int comboId) {
    DopInfoCache = orn::cachedata::Load(CacheSection(), kDopInfoKey, kDopInfoDefault);
    m_cacheLoaded = true;
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(comboId))) {
        // Emptying the combo first lets the list be loaded again without doubling its items. The
        // list in memory is filled even when the form has no such combo.
        combo->ResetContent();
        for (const CString& t : DopInfoCache)
            combo->AddString(t);
    }
}

BOOL CDealDialog::PreTranslateMessage(MSG* msg) {
    if (UsesEnterKeys() && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // The command is sent synchronously, so OnOK runs with the modifier still held and its own
        // Enter test lets the save through. Returning TRUE keeps the dialog manager from handling
        // the same key a second time.
        if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) {
            // The field left for OK may refuse its value: the save stops on it.
            if (!LeaveForSave(GetDlgItem(IDOK))) return TRUE;
            // The save is OK's whichever control had the key: a button that
            // had it is not pressed.
            CWnd* ok = GetDlgItem(IDOK);
            if (ok && ok->IsWindowEnabled())
                SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok->GetSafeHwnd()));
            return TRUE;
        } else if (!IsPushButton(::GetFocus()) && !KeepsEnter(::GetFocus())) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CDealDialog::FocusControl(int id) {
    CWnd* w = GetDlgItem(id);
    if (w && w->IsWindowEnabled() && w->IsWindowVisible()) GotoDlgCtrl(w);
}

void CDealDialog::OnOK() {
    // A plain Enter can reach OnOK through the default button while another field has the focus;
    // it then only moves on. A mouse click puts the focus on OK first, so it passes this test.
    if (UsesEnterKeys() && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU)) {
        CWnd* focus = CWnd::GetFocus();
        if (!focus || focus->GetDlgCtrlID() != IDOK) {
            NextDlgCtrl();
            return;
        }
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    // The order matters: the controls are read into the members, SaveToParams turns them into
    // parameters, and the query takes its parameters only after that. SetParams called earlier
    // would give the query the list as it was before the form's values were written.
    if (!UpdateData(TRUE)) return;
    if (SaveToParams() != 1) return;
    CLIENT_SQUERY::sQuery query;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.QueryType = QueryType();
    if (m_account) query.Account = *m_account;
    query.SetParams(*m_params);
    int control = -1, page = -1;
    if (CheckQueryInternal(&query, this, &control, &page) != 1) {
        FocusControl(control);
        return;
    }
    // With rc starting at 1, a mode outside the three stores nothing and still closes the dialog
    // with IDOK.
    long rc = 1;
    if (m_mode == kModeNew || m_mode == kModeCopy) {
        query.Err.Status = 16;
        rc = query.Insert(MainConnection, 1);
    } else if (m_mode == kModeEdit) {
        // An update needs the identifier of the stored record and the status the plug-in derives
        // from the current one; a new application or a copy goes through Insert without m_id being
        // used.
        query.ID = m_id;
        query.Err.Status = EditStatus(m_status);
        rc = query.Update(1, MainConnection, 1);
    }
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    // Reached only after a successful store, so a text from a refused application does not enter
    // the recent list.
    orn::cachedata::Add(DopInfoCache, CacheText());
    EndDialog(IDOK);
}

// Does nothing without a query account. In IBAN mode a failed lookup leaves both the account and
// the currency as they were; in the other mode the currency is not touched at all, so the caller
// must not count on it being set.
void CDealDialog::TakeQueryAccount(IBAN& account, long* currency) {
    if (!m_account) return;
    if (GetGlobalData()->IbanMode == 1) {
        char iban[64] = {};
        long code = 0;
        if (SelectIbanById(m_account->GetClient(), m_account->GetKey(), MainConnection, iban, sizeof iban, code)) {
            if (IBAN(iban) != account) account = IBAN(iban);
            if (currency) *currency = code;
        }
    } else {
        char text[32] = {};
        m_account->ToStr(text, 1);
        if (IBAN(text) != account) account = IBAN(text);
    }
}

// An entry already in the list wins, even an empty one. Otherwise the dictionary name is appended,
// so the next call finds it without a query. The append may reallocate the vector: pointers or
// references to its entries must not be held across this call. A failed or empty lookup returns an
// empty string and adds nothing.
CString CDealDialog::DefaultHeadPosition() {
    CString value, error;
    if (GetParamValue(*m_params, "_AppFace1", value, error) == 0) return value;
    sChoiceAnalytic head;
    head.AnalyticType = 810;
    head.AnalyticCode = 1;
    bool found = false;
    if (head.Select(0, MainConnection, &found) != 1 || !found) return CString();
    CParam p;
    p.Caption = "_AppFace1";
    p.Name = "_AppFace1";
    p.Format = "C(50)";
    p.Value = head.AnalyticName;
    m_params->push_back(p);
    return p.Value;
}

bool CDealDialog::ShowEquivalent(long currency, double amount, double rate, Money& equivalent, MoneyEdit& edit) {
    double result = 0;
    if (Fin_CalculateQuantity(static_cast<int>(currency), amount, rate, GetGlobalData()->NatCurrency, result,
                              MainConnection) != 1)
        return false;
    equivalent = Money(result);
    edit.SetValue(equivalent);
    return true;
}

void CDealDialog::SettlementDate(const Date& date, long type, Date& settlement) {
    if (date.ToLong() == 0 || type < 1) return;
    // The first working day means zero days ahead, hence type - 1: type 1 asks for 0 days from the
    // date and type 3 for 2. The result goes through a local so that a failed call keeps the old
    // settlement date.
    Date next(0L);
    if (GetWorkDay(date, type - 1, next) == 1) settlement = next;
}

void CDealDialog::ChoosePaymentSequenceInto(int edit, const Date& applicationDate, CString& sequence) {
    // The application date arrives by reference, so when it is a member bound to a control, this
    // read brings it up to date before the choice depends on it. Afterwards only the one edit is
    // rewritten, not the whole form.
    UpdateData(TRUE);
    if (ChoosePaymentSequence(applicationDate, sequence)) SetDlgItemText(edit, sequence);
}

void CDealDialog::SwitchPaymentSequence(int check, int edit, int button, BOOL& on, CString& sequence) {
    // Both ids must name controls of the form, as they are used without a test. Clearing the
    // member together with the edit keeps a sequence typed earlier from being saved after the box
    // is switched off.
    on = IsDlgButtonChecked(check);
    GetDlgItem(edit)->EnableWindow(on);
    GetDlgItem(button)->EnableWindow(on);
    if (!on) {
        sequence.Empty();
        SetDlgItemText(edit, "");
    }
}

void CDealDialog::Show() {
    // Setting a control's text raises its change notification during UpdateData itself, so the
    // flag has to be set before the call and dropped only after it.
    m_showing = true;
    UpdateData(FALSE);
    m_showing = false;
}

void CDealDialog::TakeDefaultFaces(CString& appFace1, CString& face1, CString& face2) {
    appFace1 = DefaultHeadPosition();
    face1 = GetPassport()->FirstFace;
    face2 = GetPassport()->SecondFace;
}

bool CDealDialog::FirmFormsAvailable() const {
    return GetPassport()->UpgradeVersion > 58 && m_firmForms.GetObject() != nullptr;
}

bool CDealDialog::SelectFirm(long kind, FirmFields& out) {
    auto* forms = AsInterface<CIFirmForms2>(m_firmForms.GetObject(), "CIFirmForms2");
    if (!forms || GetPassport()->UpgradeVersion <= 58) return false;
    sFirm firm;
    if (forms->SelectFirm(&firm, kind, nullptr, this) != 1) return false;
    auto field = [&](const char* name, CString& value) {
        // A field missing from the chosen record leaves its string as it was, so callers pass a
        // fresh FirmFields and see an empty string for it.
        if (sExtParam* p = firm.GetExtParamByID(name)) value = p->Value;
    };
    field("Acc", out.Acc);
    field("MFO", out.MFO);
    field("TypeAcc", out.TypeAcc);
    field("Filial", out.Filial);
    field("FIO", out.FIO);
    field("Tel", out.Tel);
    return true;
}

void CDealDialog::AddFirm(long kind, const std::vector<std::pair<CString, CString>>& fields) {
    auto* forms = AsInterface<CIFirmForms2>(m_firmForms.GetObject(), "CIFirmForms2");
    if (!forms || GetPassport()->UpgradeVersion <= 58) return;
    sFirm firm;
    firm.DictType = kind;
    std::vector<sExtParam> initial;
    for (const auto& [name, value] : fields) {
        sExtParam p;
        p.ParamID = name;
        p.Value = value;
        initial.push_back(p);
    }
    long result = 0;
    forms->NewFirmWithParams(&firm, &initial, &result, this);
}

void CDealDialog::SetModeTitle(const CString& typeName) {
    CString title = typeName;
    if (m_mode == kModeNew) title += " - добавление";
    if (m_mode == kModeEdit) title += " - редактирование";
    if (m_mode == kModeCopy) title += " - копия";
    SetWindowText(title);
}

void CDealDialog::ExchangeRate(CDataExchange* pDX, FloatEdit& edit, double& rate, int stockRate) {
    // With the exchange's rate asked for, the edit holds words instead of a number. Reading back
    // is therefore skipped, and the rate keeps its previous value.
    if (!stockRate)
        ExchangeNumber(pDX, edit, rate);
    else if (!pDX->m_bSaveAndValidate)
        edit.SetWindowText("Курс биржи");
}

void CDealDialog::SizeToParams(std::initializer_list<SizedControl> controls, bool shortNames) {
    if (!m_params) return;
    for (const CParam& p : *m_params) {
        int width = 0, decimals = 0;
        if (!ParamFormatWidth(p.Format, width, decimals)) continue;
        const CString name = shortNames ? p.ShortName() : p.Name;
        for (const SizedControl& control : controls) {
            // Parameters whose format has no width are skipped above, leaving their controls with
            // their own limits. Each SizedControl sets one of the three pointers, so one branch
            // below applies.
            if (!(name == control.name)) continue;
            if (control.edit) control.edit->LimitText(width);
            if (control.combo) control.combo->LimitText(width);
            // The width counts the decimal point and the decimals: "N(15,2)" gives 15 - 2 - 1 = 12
            // digits before the point and 2 after it.
            if (control.number) control.number->SetFormat(width - decimals - 1, decimals);
        }
    }
}

void CDealDialog::ExchangeNumber(CDataExchange* pDX, FloatEdit& edit, double& value) {
    if (pDX->m_bSaveAndValidate)
        value = edit.GetValue();
    else
        edit.SetValue(value);
}

void CDealDialog::FillSessionCombo(CComboBox& combo) {
    combo.SetItemData(combo.AddString("основная"), 0);
    combo.SetItemData(combo.AddString("дополнительная"), 1);
}

void CDealDialog::ExchangeSession(CDataExchange* pDX, CComboBox& combo, long& session) {
    if (pDX->m_bSaveAndValidate) {
        const int sel = combo.GetCurSel();
        // The session is the item's data, not its position, so sorting the combo does not change
        // what is stored.
        session = sel < 0 ? -1 : static_cast<long>(combo.GetItemData(sel));
        return;
    }
    // A session that no item carries, such as -1, leaves the combo's selection unchanged.
    for (int i = 0; i < combo.GetCount(); ++i)
        if (static_cast<long>(combo.GetItemData(i)) == session) combo.SetCurSel(i);
}

bool CDealDialog::SelectFirmAccount(IBAN& account, long& bank) {
    FirmFields f;
    if (!SelectFirm(1, f)) return false;
    account = IBAN(f.Acc);
    bank = std::atol(f.MFO);
    return true;
}

void CDealDialog::AddFirmAccount(const IBAN& account, long bank, const CString* kind) {
    char text[64] = {};
    account.Get(text, sizeof text, 1);
    CString code;
    code.Format("%d", static_cast<int>(bank));
    // Without a kind the "TypeAcc" pair is left out altogether, so the account form is not given
    // an empty one.
    if (kind)
        AddFirm(1, {{"Acc", text}, {"MFO", code}, {"TypeAcc", *kind}});
    else
        AddFirm(1, {{"Acc", text}, {"MFO", code}});
}

bool CDealDialog::SelectEmployee(CString& name, CString& tel) {
    FirmFields f;
    if (!SelectFirm(2, f)) return false;
    name = f.FIO;
    tel = f.Tel;
    return true;
}

void CDealDialog::AddEmployee(const CString& name, const CString& tel) {
    AddFirm(2, {{"FIO", name}, {"Tel", tel}});
}

void DealParamReader::Text(const char* name, CString& value) {
    Mark(GetParamValue(m_params, name, value, m_error), name);
}

void DealParamReader::Long(const char* name, long& value) {
    CString text;
    const int rc = GetParamValue(m_params, name, text, m_error);
    Mark(rc, name);
    // The value is replaced only when the parameter was read, so a default set beforehand survives
    // a failure. Text that does not begin with a number gives 0 and is not reported as failed.
    if (rc == 0) value = std::atol(text);
}

void DealParamReader::Iban(const char* name, IBAN& value) {
    Mark(GetParamIBAN(m_params, name, value, m_error), name);
}

void DealParamReader::Amount(const char* name, Money& value) {
    Mark(GetParamMoney(m_params, name, value, m_error), name);
}

void DealParamReader::Double(const char* name, double& value) {
    Mark(GetParamDouble(m_params, name, value, m_error), name);
}

void DealParamReader::DateOf(const char* name, Date& value) {
    Mark(GetParamDate(m_params, name, value, m_error), name);
}

bool DealParamReader::Report(CWnd* form) const {
    if (m_failed.IsEmpty()) return false;
    ::MessageBox(form ? form->GetSafeHwnd() : nullptr, "Ошибка при инициализации параметра(ов):" + m_failed,
                 "Предупреждение", MB_OK | MB_ICONWARNING);
    return true;
}

// This and the other writers share m_error, which Report shows as it stands, so the caller should
// stop at the first false and report then.
bool DealParamWriter::Text(const char* name, const CString& value) {
    return SetParamString(m_params, name, value, m_error) == 0;
}

bool DealParamWriter::Long(const char* name, long value) {
    return SetParamLong(m_params, name, value, m_error) == 0;
}

bool DealParamWriter::Iban(const char* name, const IBAN& value) {
    return SetParamIBAN(m_params, name, value, m_error) == 0;
}

bool DealParamWriter::Amount(const char* name, const Money& value) {
    return SetParamMoney(m_params, name, value, m_error) == 0;
}

bool DealParamWriter::DateOf(const char* name, const Date& value) {
    return SetParamDate(m_params, name, value, m_error) == 0;
}

void DealParamWriter::Report(CWnd* form) const {
    ::MessageBox(form ? form->GetSafeHwnd() : nullptr, m_error, "Предупреждение", MB_OK | MB_ICONWARNING);
}

void DealParamWriter::DropUnnamed() {
    std::erase_if(m_params, [](const CParam& c) { return c.Name.IsEmpty(); });
}

bool ParamFormatWidth(const CString& format, int& width, int& decimals) {
    if (format.GetLength() < 3 || (format[0] != 'C' && format[0] != 'N') || format[1] != '(' || format == "N13")
        return false;
    // Parsing stops at the first character that is not a digit: "N(15,2)" gives width 15 and
    // decimals 2, "C(50)" gives 50 and 0. When false is returned, neither output has been touched.
    width = std::atoi(format.Mid(2));
    const int comma = format.Find(',');
    decimals = comma >= 0 ? std::atoi(format.Mid(comma + 1)) : 0;
    return true;
}

int ChooseAnalyticCode(CWnd* parent, long type, long& code) {
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, loader.GetErrorText(), "Сообщение",
                     MB_OK | MB_ICONERROR);
        return -1;
    }
    // The chooser belongs to the local loader, so it is used only within this call. The code
    // passed in is the starting point and changes only when the chooser returns 1.
    auto* select = AsInterface<CIAnalyticSelectVal>(loader.GetObject(), "CIAnalyticSelectVal");
    if (!select) return -1;
    sAnalytic value;
    value.AnalyticCode = code;
    if (select->SelectValue(type, &value, parent, MainConnection, 0) != 1) return 0;
    code = value.AnalyticCode;
    return 1;
}

bool CDealDialog::ChoosePaymentSequence(const Date& applicationDate, CString& text) {
    // The codes of the payment sequences changed on 1.1.2010.
    const Date rulesChanged(1, 1, 2010);
    long type = 900, code = 30;
    // Both Date() and the application date must fall before the change for the older pair to be
    // used. An application dated 15.12.2009 still gets type 900 and code 30 once Date() has
    // reached 1.1.2010.
    if (Date() < rulesChanged) {
        Date day = applicationDate;
        day.ResetZeroTime();
        if (day < rulesChanged) type = 567, code = 42;
    }
    // A sequence already entered replaces the starting code but not the type. A chosen code is
    // written with two digits, 5 as "05", and the focus moves on whether or not anything was
    // chosen.
    if (!text.IsEmpty()) code = std::atol(text);
    const bool chosen = ChooseAnalyticCode(this, type, code) == 1;
    if (chosen) text.Format("%02d", static_cast<int>(code));
    NextDlgCtrl();
    return chosen;
}

} // namespace currency
