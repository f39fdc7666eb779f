/*
 * Moves the questionnaire's values between three places: the owner's named parameters, the slots
 * of a page and the page's controls. Load fills the slots from the parameters, Show puts them into
 * the controls and applies the rules, and Save writes the slots back. Save does not read the
 * controls, so UpdateData(TRUE) has to come before it. CTressalPage does the work by field kind;
 * the four pages add their special cases through LoadAfter, WriteAfter, AfterCreate, ApplyRules
 * and Notified. Load and Save report failure by throwing a CString with the message.
 */
#include "pages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "plugins/questionnaires/common/leavedate.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/xcontrols.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/ddx.h"
#include "check.h"
#include "phoneedit.h"
#include "pluginlib/colorstatic.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "pluginlib/textfuncs.h"
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/digitedit.h"
#include "plugins/questionnaires/common/rowcells.h"
#include "plugins/questionnaires/common/tabletexts.h"
#include "resource.h"

namespace tressal {

namespace {

// Gives the control class a kind needs, or null where the template's plain control is enough. The
// object has no window yet: the first DoDataExchange attaches it to the control with the field's
// id. Code that looks for a special control must therefore expect null from ControlOf.
std::unique_ptr<CWnd> MakeControl(const Field& f) {
    switch (f.kind) {
    case Kind::Date:
        return std::make_unique<quest::CLeaveDateEdit>();
    case Kind::Amount:
        return std::make_unique<FloatEdit>();
    case Kind::Series:
        return std::make_unique<CLatinUpperEdit>();
    case Kind::Digits:
        return std::make_unique<CDigitsEdit>();
    case Kind::Tel: {
        auto phone = std::make_unique<CPhoneEdit>();
        phone->SetOperatorCombo(f.oper);
        return phone;
    }
    case Kind::Code:
        // A negative analytic is no dictionary type; it selects the currency list instead.
        if (f.analytic < 0) return std::make_unique<CurrComboBox>();
        return std::make_unique<AnalyticComboBox>(f.analytic);
    case Kind::Number:
        return std::make_unique<NumEdit>();
    case Kind::Note:
        // The two examples under the organisation's form and name stand out in blue.
        if (f.id == 1431 || f.id == 1518) {
            auto note = std::make_unique<CColorStatic>();
            note->SetTextColor(RGB(18, 97, 175));
            return note;
        }
        return nullptr;
    default:
        return nullptr;
    }
}

// A table's own "Да"/"Нет" buttons are not counted here, so Ctrl+R in PreTranslateMessage does not
// take back a table's answer.
bool IsOptionGroup(Kind k) {
    return k == Kind::Radio || k == Kind::Flag || k == Kind::Answer;
}

} // namespace

// The result is the option's position, not the stored digit, so the two run opposite ways: "1"
// gives 0 ("Да"), "0" gives 1 ("Нет"), and "-1" returns `current`. Text that does not begin with a
// number reads as 0 and so gives 1.
int YesNoAnswer(const CString& stored, int current) {
    // Empty or 0 is "Нет"; a negative number leaves the page's default.
    CString text = stored;
    text.Trim();
    if (text.IsEmpty() || std::atoi(text) == 0) return 1;
    return std::atoi(text) > 0 ? 0 : current;
}

// "12 - Name" gives "Name": the 3 skips the blank, the dash and the blank. The first separator
// counts, so a later " - " stays in the name. Without a separator the result is empty, not the
// whole text.
CString NameAfterDash(const CString& text) {
    const int at = text.Find(" - ");
    return at < 0 ? CString() : text.Mid(at + 3);
}

// Makes one slot per field, in the list's order, which is also the order of loading and saving. A
// slot keeps a pointer to its field, so the list that PageFields returns must stay in place as
// long as the page lives.
CTressalPage::CTressalPage(UINT templateId, int index, CPageOwner* owner)
    : CFormView(templateId), m_owner(owner), m_index(index), m_templateId(templateId) {
    for (const Field& f : PageFields(index)) {
        Slot s{&f, {}, MakeControl(f), {}, false};
        // A check box has no "none" as groups and lists have with -1, so its number is set to 0
        // explicitly.
        if (f.kind == Kind::Check) s.value.number = 0;
        m_slots.push_back(std::move(s));
    }
}

CTressalPage::~CTressalPage() = default;

// The order matters: the base class creates the template's controls, then the tables are made and
// the operator lists filled, and AfterCreate comes last because the pages' versions look up those
// windows.
BOOL CTressalPage::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id, CCreateContext* context) {
    if (!CFormView::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
    for (Slot& s : m_slots)
        if (s.field->kind == Kind::Table) {
            // The table comes with its window and its load and save functions. A parameter without
            // a table window is passed over here and in Load, Save and TableRules.
            s.table = MakeTable(s.field->param);
            if (s.table.wnd) s.table.wnd->Create(this, static_cast<UINT>(s.field->id));
        }
    // The names are added in the order of the operators' numbers, 0 to 4, because DDX_CBIndex
    // exchanges the position in the list as the number. A list that sorts its items would break
    // this match.
    for (Slot& s : m_slots)
        if (s.field->kind == Kind::Oper)
            if (CWnd* list = GetDlgItem(s.field->id))
                for (int i = 0; i < 5; ++i)
                    list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(OperatorName(i)));
    AfterCreate();
    return TRUE;
}

// Null means either that the page has no such field or that the field uses the template's plain
// control.
CWnd* CTressalPage::ControlOf(const char* param) {
    for (Slot& s : m_slots)
        if (std::strcmp(s.field->param, param) == 0) return s.control.get();
    return nullptr;
}

quest::CTableWndBase* CTressalPage::TableOf(const char* param) {
    for (Slot& s : m_slots)
        if (std::strcmp(s.field->param, param) == 0) return s.table.wnd.get();
    return nullptr;
}

// A name the page does not have yields one shared scratch value, reset at each such call: what is
// written there is lost, and two references got this way are the same object. For a known field
// the reference leads into its slot, so a change through it is what Show and Save will use.
Value& CTressalPage::ValueOf(const char* param) {
    for (Slot& s : m_slots)
        if (std::strcmp(s.field->param, param) == 0) return s.value;
    static Value none;
    none = Value();
    return none;
}

void CTressalPage::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    // The special controls are attached once, in the first exchange, before any value passes
    // through them.
    if (!m_bound) {
        for (Slot& s : m_slots)
            if (s.control) DDX_Control(pDX, s.field->id, *s.control);
        m_bound = true;
    }
    for (Slot& s : m_slots) {
        const int id = s.field->id;
        Value& v = s.value;
        switch (s.field->kind) {
        case Kind::Text:
        case Kind::Series:
        case Kind::Digits:
        case Kind::Trimmed:
        case Kind::Tel:
        case Kind::Number:
            DDX_Text(pDX, id, v.text);
            break;
        case Kind::Address:
            DDX_Text(pDX, id, v.address.Address);
            break;
        case Kind::Check:
            DDX_Check(pDX, id, v.number);
            break;
        case Kind::Radio:
        case Kind::Flag:
        case Kind::Answer:
            // DDX_Radio is given the first button of the group and exchanges the chosen button's
            // position from 0, with -1 for none. This is why 0 means "Да" in the rules.
            DDX_Radio(pDX, id, v.number);
            break;
        case Kind::Table:
            // Only the table's own answer is exchanged; its rows stay in the table window. A table
            // governed by another field, or by the page's rules, has no buttons of its own to
            // read.
            if (!s.field->options.empty()) DDX_Radio(pDX, s.field->options[0].id, v.number);
            break;
        case Kind::Words:
            DDX_Text(pDX, id, v.text);
            break;
        case Kind::Activity:
        case Kind::Help:
        case Kind::Note:
            break;
        case Kind::Oper:
            DDX_CBIndex(pDX, id, v.number);
            break;
        case Kind::Code: {
            long code = v.number;
            DDX_XCode(pDX, id, code);
            v.number = static_cast<int>(code);
            // The shown text is kept beside the code because WriteAfter cuts names for the print
            // form out of it. It is filled only when the page is read, not by Load, so those names
            // depend on an UpdateData(TRUE) before Save.
            if (pDX->m_bSaveAndValidate)
                if (CWnd* list = GetDlgItem(id)) list->GetWindowText(v.text);
            break;
        }
        case Kind::Date:
            DDX_Date(pDX, id, v.date);
            break;
        case Kind::Amount:
            // The fund's amount goes through its number edit, in the edit's format.
            if (auto* edit = dynamic_cast<FloatEdit*>(s.control.get())) {
                if (pDX->m_bSaveAndValidate)
                    v.money = Money(edit->GetValue());
                else if (edit->GetSafeHwnd())
                    edit->SetValue(v.money.ToDouble());
            }
            break;
        }
    }
}

// Fields are loaded in list order, and LoadAfter runs right after each one. A hook can therefore
// rely only on the fields that stand before its own; later ones still hold their previous values
// and will overwrite anything the hook puts into them. The first failure throws and leaves the
// remaining fields as they were.
void CTressalPage::Load() {
    std::vector<CParam>& params = m_owner->GetParams();
    for (Slot& s : m_slots) {
        const Field& f = *s.field;
        Value& v = s.value;
        CString error, text;
        // The parameter functions return nonzero on failure and put the message in `error`; this
        // turns such a result into the exception.
        auto need = [&](int failed) {
            if (failed) throw error;
        };
        switch (f.kind) {
        case Kind::Date:
            need(GetParamDate(params, f.param, v.date, error));
            break;
        case Kind::Amount: {
            double amount = 0;
            need(GetParamDouble(params, f.param, amount, error));
            v.money = Money(amount);
            break;
        }
        case Kind::Table: {
            need(GetParamValue(params, f.param, text, error));
            if (!s.table.wnd) break;
            const CParam* p = FindParamByShortName(params, f.param);
            const quest::TableParam param{f.param, p ? p->Caption : CString()};
            // The flag outlives the exception below: Save then leaves the parameter alone, so a
            // text that could not be read is not overwritten by the rows that happened to load.
            s.unreadable = !s.table.load(text, param, error);
            if (s.table.wnd->GetSafeHwnd()) s.table.wnd->Redraw();
            // The answer itself is not stored but derived from the rows: two rows give 0 ("Да"),
            // no rows give 1 ("Нет"). A "Да" saved with an empty table therefore comes back as
            // "Нет".
            if (!f.options.empty()) v.number = s.table.wnd->RowCount() ? 0 : 1;
            // Thrown only after the redraw and the answer, so that the page agrees with the table
            // even when the load fails.
            if (s.unreadable) throw error;
            break;
        }
        case Kind::Activity:
            LoadActivity(f);
            break;
        case Kind::Help:
        case Kind::Note:
        case Kind::Words:
            break;
        case Kind::Address: {
            const AddressParams& n = *f.address;
            sAddress& a = v.address;
            need(GetParamInt(params, n.country, a.Country, error));
            need(GetParamValue(params, n.index, a.Index, error));
            need(GetParamValue(params, n.area, a.Area, error));
            need(GetParamValue(params, n.region, a.Region, error));
            need(GetParamInt(params, n.typeLocality, a.TypeLocality, error));
            need(GetParamValue(params, n.locality, a.Locality, error));
            need(GetParamInt(params, n.typeStreet, a.TypeStreet, error));
            need(GetParamValue(params, n.street, a.Street, error));
            need(GetParamValue(params, n.house, a.House, error));
            need(GetParamValue(params, n.housing, a.Housing, error));
            need(GetParamInt(params, n.typeFlat, a.TypeFlat, error));
            need(GetParamValue(params, n.flat, a.Flat, error));
            need(GetParamValue(params, n.address, text, error));
            a.ResolveNames(MainConnection);
            // Assigned after ResolveNames, so that the line shown is the stored one whatever the
            // name lookup does to the address.
            a.Address = text;
            break;
        }
        default:
            need(GetParamValue(params, f.param, text, error));
            text.Trim();
            switch (f.kind) {
            case Kind::Check:
                v.number = std::atoi(text) != 0 ? 1 : 0;
                break;
            case Kind::Radio:
            case Kind::Oper:
            case Kind::Code:
                // Empty is kept apart from "0": the first is no choice (-1), the second is the
                // choice numbered 0.
                v.number = text.IsEmpty() ? -1 : std::atoi(text);
                break;
            case Kind::Flag:
                v.number = YesNoAnswer(text, v.number);
                break;
            case Kind::Answer:
                // Only exactly "1" and "0" are answers; anything else, empty included, stays
                // unanswered. A Flag, by contrast, takes empty for "Нет".
                v.number = text == "1" ? 0 : text == "0" ? 1 : -1;
                break;
            default:
                // `text` has been trimmed above, so the parameter is read once more to keep the
                // blanks as stored. The same read has already succeeded, hence no check.
                GetParamValue(params, f.param, v.text, error);
                break;
            }
        }
        LoadAfter(f);
    }
}

// Writes the slots in list order and throws at the first failure; parameters written before it
// keep their new values.
void CTressalPage::Save() {
    std::vector<CParam>& params = m_owner->GetParams();
    CString error;
    for (Slot& s : m_slots) {
        const Field& f = *s.field;
        Value& v = s.value;
        int failed = 0;
        switch (f.kind) {
        case Kind::Text:
        case Kind::Series:
        case Kind::Digits:
            failed = SetParamValue(params, f.param, v.text, error);
            break;
        case Kind::Number:
            // The number the edit holds, in decimal: an empty edit is 0.
            failed = SetParamLong(params, f.param, std::atol(v.text), error);
            break;
        case Kind::Trimmed:
        case Kind::Tel:
            // The managing organisation's phones are stored as the page holds them.
            if (std::strncmp(f.param, "Mng", 3) != 0) v.text.Trim();
            // The trim above works on the slot's own text, so the next Show displays the trimmed
            // text too.
            failed = SetParamValue(params, f.param, v.text, error);
            break;
        case Kind::Check:
        case Kind::Radio:
        case Kind::Oper:
        case Kind::Code:
            failed = SetParamInt(params, f.param, v.number, error);
            break;
        case Kind::Flag:
            // No answer (-1) is also written as "0" and so reads back as "Нет". A question that
            // must keep "not answered" needs the kind Answer, which writes an empty text for it.
            failed = SetParamValue(params, f.param, v.number == 0 ? "1" : "0", error);
            break;
        case Kind::Answer:
            failed = SetParamValue(params, f.param, v.number == 0 ? "1" : v.number == 1 ? "0" : "", error);
            break;
        case Kind::Date:
            failed = SetParamDate(params, f.param, v.date, error);
            break;
        case Kind::Amount: {
            char text[64];
            // Two decimals with rounding, no thousands separators: 1234.5 becomes "1234.50".
            std::snprintf(text, sizeof text, "%.2f", v.money.ToDouble());
            failed = SetParamValue(params, f.param, text, error);
            break;
        }
        case Kind::Table: {
            // A table whose text could not be read is skipped, and its parameter keeps the old
            // text.
            if (!s.table.wnd || s.unreadable) break;
            CString text, key;
            // On refusal the table gives only a key, so the message is put together here from the
            // key and the separator text.
            if (!s.table.save(text, &key)) {
                error.Format("%s: %s", key.GetString(), quest::SeparatorMessage());
                throw error;
            }
            failed = SetParamValue(params, f.param, text, error);
            break;
        }
        case Kind::Activity:
            SaveActivity(f);
            break;
        case Kind::Help:
        case Kind::Note:
        case Kind::Words:
            break;
        case Kind::Address: {
            const AddressParams& n = *f.address;
            const sAddress& a = v.address;
            // The chain stops at the first part that fails, and `failed` becomes plain 1 or 0
            // instead of the function's own result; only zero or nonzero is used below.
            failed = SetParamInt(params, n.country, a.Country, error) ||
                     SetParamValue(params, n.index, a.Index, error) ||
                     SetParamValue(params, n.area, a.Area, error) ||
                     SetParamValue(params, n.region, a.Region, error) ||
                     SetParamInt(params, n.typeLocality, a.TypeLocality, error) ||
                     SetParamValue(params, n.locality, a.Locality, error) ||
                     SetParamInt(params, n.typeStreet, a.TypeStreet, error) ||
                     SetParamValue(params, n.street, a.Street, error) ||
                     SetParamValue(params, n.house, a.House, error) ||
                     SetParamValue(params, n.housing, a.Housing, error) ||
                     SetParamInt(params, n.typeFlat, a.TypeFlat, error) ||
                     SetParamValue(params, n.flat, a.Flat, error) ||
                     SetParamValue(params, n.address, a.Address, error);
            break;
        }
        }
        if (!failed && f.kind == Kind::Radio && f.letters) {
            // The print form shows the choice as check marks, one per option.
            const bool captions = std::strcmp(f.letters, "O") == 0 || std::strcmp(f.letters, "P") == 0;
            // Every option is written, so marks from an earlier choice are replaced. With letters
            // "A", three options and number 1 the result is A0 "[  ]", A1 "[X]", A2 "[  ]"; with
            // -1 none is marked. For "O" and "P" the chosen option's caption takes the place of
            // the mark and the others are empty.
            for (size_t i = 0; i < f.options.size() && !failed; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "%s%zu", f.letters, i);
                const bool chosen = v.number == static_cast<int>(i);
                const char* mark = captions ? (chosen ? f.options[i].text : "") : (chosen ? "[X]" : "[  ]");
                failed = SetParamValue(params, name, mark, error);
            }
        }
        // Runs after the field's own parameter is written, so a hook may replace what was just
        // stored, as it does for LegalClientName.
        if (!failed) WriteAfter(f, v, error);
        // WriteAfter returns nothing: a non-empty `error` is its sign of failure. The string is
        // shared by the whole loop, so a hook must not leave a mere remark in it.
        if (failed || !error.IsEmpty()) throw error;
    }
}

void CTressalPage::WriteAfter(const Field&, Value&, CString&) {}

void CTressalPage::Show() {
    UpdateData(FALSE);
    Rules();
}

// ApplyRules changes the slots and the helpers only set m_cleared, so that many clearings cost one
// refresh. That refresh writes the whole page from the slots, so the slots must already hold what
// the user typed, or it is lost. TableRules comes last because ApplyRules may have changed an
// answer that governs a table.
void CTressalPage::Rules() {
    m_cleared = false;
    ApplyRules();
    if (m_cleared) UpdateData(FALSE);
    TableRules();
}

void CTressalPage::ClearText(const char* param) {
    ValueOf(param).text.Empty();
    m_cleared = true;
}

// Opens control `id` only while `answer` has the given option, and empties the text otherwise. The
// text is really gone: choosing the option again opens an empty field. It is cleared only when not
// yet empty, which spares a refresh at each click.
void CTressalPage::Explained(const char* answer, int option, const char* text, int id) {
    const bool open = Chosen(answer, option);
    if (!open && !ValueOf(text).text.IsEmpty()) ClearText(text);
    Enable({id}, open);
}

void CTressalPage::ClearNumber(const char* param) {
    ValueOf(param).number = -1;
    m_cleared = true;
}

void CTressalPage::TableRules() {
    // "Да" opens a table; "Нет" or no answer closes it and its rows go.
    for (Slot& s : m_slots)
        if (s.field->kind == Kind::Table && s.table.wnd && s.table.wnd->GetSafeHwnd()) {
            const Field& f = *s.field;
            // A table no answer governs is the page's own rules' (the accountant's participations).
            if (!f.governor && f.options.empty()) continue;
            // Position 0 is "Да", so both "Нет" (1) and no answer (-1) close the table. A governor
            // takes precedence over the table's own buttons.
            const bool open = f.governor ? ValueOf(f.governor).number == 0 : s.value.number == 0;
            // The rows are deleted, not hidden: returning to "Да" shows an empty table, and a save
            // in between stores it without rows.
            if (!open && s.table.wnd->RowCount()) {
                s.table.wnd->DeleteAllRows();
                s.table.wnd->Redraw();
            }
            s.table.wnd->EnableWindow(open);
        }
}

void CTressalPage::Enable(std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

bool CTressalPage::IsAddressButton(int id) const {
    for (const Slot& s : m_slots)
        if (s.field->kind == Kind::Address && AddressButton(*s.field) == id) return true;
    return false;
}

// Returns whether the button belongs to an address field, not whether the address was changed:
// Cancel also gives true, so OnCommand handles the click no further.
bool CTressalPage::EditAddress(int buttonId) {
    for (Slot& s : m_slots)
        if (s.field->kind == Kind::Address && AddressButton(*s.field) == buttonId) {
            // The page is read first, so that the dialog starts from the address line as it stands
            // on the page and Cancel restores that state.
            UpdateData(TRUE);
            // The dialog is given the slot's own address, so this copy is what undoes its changes
            // on Cancel.
            const sAddress kept = s.value.address;
            quest::CStructAddressDlg dlg(s.value.address, this);
            if (dlg.DoModal() != IDOK) {
                s.value.address = kept;
            } else {
                s.value.address.MakeText(MainConnection);
                SetDlgItemText(s.field->id, s.value.address.Address);
            }
            // The user goes on with the next field; the managing organisation's
            // address is the page's last, so its button keeps the focus.
            if (std::strcmp(s.field->param, "MngAddress") != 0)
                if (CWnd* button = GetDlgItem(buttonId))
                    if (CWnd* next = GetNextDlgTabItem(button)) next->SetFocus();
            return true;
        }
    return false;
}

// Address and help buttons are finished here and trigger no rules. Any other click goes to the
// base class first, then the page is read and the rules run, in that order, because the rules work
// on the slots. Other notifications, such as a lost focus or a new list choice, go to Notified
// without the page being read.
BOOL CTressalPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && EditAddress(LOWORD(wParam))) return TRUE;
    if (code == BN_CLICKED)
        for (const Slot& s : m_slots)
            if (s.field->kind == Kind::Help && s.field->id == static_cast<int>(LOWORD(wParam))) {
                quest::ShowFieldHelp(this, m_templateId, s.field->id);
                return TRUE;
            }
    const BOOL handled = CFormView::OnCommand(wParam, lParam);
    if (code == BN_CLICKED) {
        UpdateData(TRUE);
        Rules();
    } else {
        Notified(static_cast<int>(LOWORD(wParam)), code);
    }
    return handled;
}

// Two keys are taken before the controls see them. The key code 'R' is a virtual key, so the
// shortcut does not depend on whether a Cyrillic or a Latin layout is active.
BOOL CTressalPage::PreTranslateMessage(MSG* msg) {
    // Ctrl+R leaves the focused option group unanswered (not on the first page).
    if (m_index != 0 && msg->message == WM_KEYDOWN && msg->wParam == 'R' &&
        (::GetKeyState(VK_CONTROL) & 0x8000)) {
        CWnd* focus = GetFocus();
        // Only a control lying directly on the page counts, not one inside a table.
        if (focus && focus->GetParent() == this) {
            const int id = focus->GetDlgCtrlID();
            for (Slot& s : m_slots)
                if (IsOptionGroup(s.field->kind))
                    for (const Option& o : s.field->options)
                        if (o.id == id) {
                            // Reading first keeps what was typed elsewhere, since Show rewrites
                            // the whole page. The -1 must follow the read, which would otherwise
                            // bring the old choice back.
                            UpdateData(TRUE);
                            s.value.number = -1;
                            Show();
                            return TRUE;
                        }
        }
    }
    // Enter is the dialog's: it moves through the page and completes.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        if (CWnd* tabs = GetParent())
            if (CWnd* dlg = tabs->GetParent())
                if (dlg->PreTranslateMessage(msg)) return TRUE;
    // An Enter that the dialog above the tabs does not take ends up here like any other key.
    return CFormView::PreTranslateMessage(msg);
}

COrganizationFormView::COrganizationFormView(CPageOwner* owner) : CTressalPage(IDD_ORGANIZATION, 0, owner) {}

void COrganizationFormView::PresetTakingMonths(const Date& formDate) {
    // The namespace is needed: inside the class the plain name finds this method and hides the
    // free function.
    if (auto* taking = dynamic_cast<quest::CTakingWnd*>(TableOf("_TableTaking")))
        tressal::PresetTakingMonths(*taking, formDate);
}

void COrganizationFormView::LoadAfter(const Field& f) {
    if (std::strcmp(f.param, "LegalClientName") == 0) {
        // The code and the "иная" option are resolved together with the typed name, so both, and
        // ClientName below, must stand before this field in the list; loaded later, they would
        // overwrite what is set here.
        Value &name = ValueOf("LegalClientName"), &code = ValueOf("LegalClientNameAn"),
              &other = ValueOf("LegalClientNameOth");
        // A form not given at all (a draft's) stays unanswered rather than "иная".
        if (!name.text.IsEmpty() || code.number > 0) ResolveLegalForm(name.text, code.number, other.number);
        // Forms before the fifth kept another text in the name: it is typed anew.
        long version = 0;
        CString note;
        // The result is not looked at: a failure to read the version does not stop the load.
        GetParamLong(m_owner->GetParams(), "Version", version, note);
        if (version < 5) ValueOf("ClientName").text.Empty();
        return;
    }
    if (std::strcmp(f.param, "Fund1Val") == 0 || std::strcmp(f.param, "Fund2Val") == 0) {
        // The fund's number is the fifth character: "Fund1Val" gives '1' - '0' = 1. The amount
        // must be loaded before its currency for the words to be right.
        UpdateWords(f.param[4] - '0');
        return;
    }
    // The cast picks out the one table type that keeps month parameters beside its rows. For other
    // fields it gives null and nothing more is done.
    auto* taking = dynamic_cast<quest::CTakingWnd*>(TableOf(f.param));
    if (!taking) return;
    CString error;
    if (!taking->LoadMonthParams(m_owner->GetParams(), m_owner->GetMode(), error)) throw error;
    taking->Redraw();
}

void COrganizationFormView::AfterCreate() {
    ShowHelpPictures(this, IDD_ORGANIZATION);
}

void COrganizationFormView::ApplyRules() {
    // "иная": the form is typed in place of the list, whose choice goes;
    // otherwise the typed form goes.
    const bool other = ValueOf("LegalClientNameOth").number == 1;
    // Both clearings first check that there is something to clear, so running the rules again
    // changes nothing and causes no refresh.
    if (other && ValueOf("LegalClientNameAn").number != -1) ClearNumber("LegalClientNameAn");
    if (!other && !ValueOf("LegalClientName").text.IsEmpty()) ClearText("LegalClientName");
    // The two controls take turns: 1442 is visible for "иная", 1486 otherwise.
    if (CWnd* w = GetDlgItem(1442)) w->ShowWindow(other ? SW_SHOW : SW_HIDE);
    if (CWnd* w = GetDlgItem(1486)) w->ShowWindow(other ? SW_HIDE : SW_SHOW);
    // The group's structure and the insider's explanation only after "Да".
    Explained("Vzaimosviaz", 0, "VzaimosviazStr", 1062);
    Explained("Insider", 0, "InsiderStr", 1066);
}

void COrganizationFormView::Notified(int id, UINT code) {
    // The fund's amount in words follows its amount and currency.
    if ((code == EN_KILLFOCUS && (id == 1015 || id == 1018)) ||
        (code == CBN_SELCHANGE && (id == 1016 || id == 1019))) {
        const int fund = id == 1015 || id == 1016 ? 1 : 2;
        // Only the two fields are read: leaving the amount tells nothing of the others.
        if (auto* edit = dynamic_cast<FloatEdit*>(ControlOf(fund == 1 ? "Fund1" : "Fund2")))
            ValueOf(fund == 1 ? "Fund1" : "Fund2").money = Money(edit->GetValue());
        // The currency's code is the item's data, not its position in the list, so it takes two
        // messages. A negative position means no choice and becomes -1.
        if (CWnd* list = GetDlgItem(fund == 1 ? 1016 : 1019)) {
            const LRESULT at = list->SendMessage(CB_GETCURSEL, 0, 0);
            ValueOf(fund == 1 ? "Fund1Val" : "Fund2Val").number =
                at < 0 ? -1 : static_cast<int>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
        }
        UpdateWords(fund);
    }
}

// Works from the slots, so it also serves Load and Save. A zero amount gives empty words, and a
// missing currency is passed on as 0. Before the window exists only the slot's text is set, and
// Show displays it later.
void COrganizationFormView::UpdateWords(int fund) {
    const Value& amount = ValueOf(fund == 1 ? "Fund1" : "Fund2");
    const Value& currency = ValueOf(fund == 1 ? "Fund1Val" : "Fund2Val");
    char words[kSumInWordsSize] = {};
    if (amount.money.ToDouble() != 0)
        SumInWords(amount.money, words, currency.number < 0 ? 0 : currency.number, nullptr, 0, MainConnection,
                   0, 0, "");
    Value& text = ValueOf(fund == 1 ? "#Words1" : "#Words2");
    text.text = words;
    if (GetSafeHwnd()) SetDlgItemText(fund == 1 ? 1017 : 1020, text.text);
}

void COrganizationFormView::WriteAfter(const Field& f, Value& v, CString& error) {
    std::vector<CParam>& params = m_owner->GetParams();
    const CString name = f.param;
    if (name == "LegalClientName") {
        // The form's name: as typed for "иная", else the chosen form's name.
        if (ValueOf("LegalClientNameOth").number != 1)
            SetParamValue(params, "LegalClientName", NameAfterDash(ValueOf("LegalClientNameAn").text), error);
    } else if (name == "_TableTaking") {
        if (auto* taking = dynamic_cast<quest::CTakingWnd*>(TableOf("_TableTaking")))
            taking->SaveMonthParams(params, error);
    } else if (name == "DateForm") {
        SetParamDate(params, "003", v.date, error);
    } else if (name == "URL") {
        // URL only marks the moment: ClientAddress is emptied at each save, whatever URL holds.
        SetParamValue(params, "ClientAddress", "", error);
    } else if (name == "Fund1Val" || name == "Fund2Val") {
        // The stem "Fund1" leads to Fund1Print, Fund1Spell and Fund1ValPrint. An amount of 1500
        // with the list text "USD (dollar)" stores "1500.00", the words and "USD". An amount of 0
        // or less leaves the first two empty, and a list text without " (" leaves the last one
        // empty.
        const CString stem = name.Left(5);
        const Value& amount = ValueOf(stem);
        char text[64] = {};
        if (amount.money.ToDouble() > 0) std::snprintf(text, sizeof text, "%.2f", amount.money.ToDouble());
        CString letters;
        const int open = v.text.Find(" (");
        if (open >= 0) letters = v.text.Left(open);
        letters.Trim();
        // The amount in words as the page shows it under the amount.
        UpdateWords(name == "Fund1Val" ? 1 : 2);
        const CString words = amount.money.ToDouble() > 0
                                  ? ValueOf(name == "Fund1Val" ? "#Words1" : "#Words2").text
                                  : CString();
        // SetParamValue returns 0 on success, so each parameter is written only if the one before
        // it was; the message of the first failure stays in `error` for Save.
        if (!SetParamValue(params, stem + "Print", text, error) &&
            !SetParamValue(params, stem + "Spell", words, error))
            SetParamValue(params, stem + "ValPrint", letters, error);
    }
}

CMainFaceFormView::CMainFaceFormView(CPageOwner* owner) : CTressalPage(IDD_MAINFACE, 1, owner) {
    ValueOf("HaveB").number = 1; // no chief accountant until the user says so
}

void CMainFaceFormView::LoadAfter(const Field& f) {
    // SecondNameB is the point where the answer can be judged: HaveB and the other two names must
    // stand before it in the list, or the judgement would use old names or be overwritten by the
    // load of HaveB.
    if (std::strcmp(f.param, "SecondNameB") != 0) return;
    // A questionnaire that did not keep the answer has an accountant when it names one.
    CString answer, note;
    GetParamValue(m_owner->GetParams(), "HaveB", answer, note);
    // Only an empty stored answer is replaced: one non-empty name out of the three is enough for 0
    // ("Да"), and three empty ones give 1 ("Нет").
    if (answer.IsEmpty())
        ValueOf("HaveB").number = ValueOf("LastNameB").text.IsEmpty() && ValueOf("NameB").text.IsEmpty() &&
                                          ValueOf("SecondNameB").text.IsEmpty()
                                      ? 1
                                      : 0;
}

void CMainFaceFormView::AfterCreate() {
    auto* contacts = dynamic_cast<CContactFaceWnd*>(TableOf("_TableContactFace"));
    if (!contacts) return;
    // A contact row of the head or the accountant takes that person's data as the page holds them.
    contacts->fillFromPerson = [this](int type, sContactFaceRow& row) {
        // Names just typed may still be only in the controls, so the page is read before the
        // contact row is filled from the slots.
        UpdateData(TRUE);
        FillContactFromPerson(
            row, type, [this](const char* name) { return ValueOf(name).text; },
            [this](const char* name) { return ValueOf(name).number; });
    };
}

void CMainFaceFormView::ApplyRules() {
    // The chief accountant: "Да" opens his fields, "Нет" closes them and his
    // data go; with no answer they stay as they are.
    const int accountant = ValueOf("HaveB").number;
    if (accountant == 1) {
        // Gathers whether anything changed. Dates, years and the address are cleared directly
        // rather than through ClearText or ClearNumber, so the change has to be reported
        // afterwards for the page to be refreshed.
        bool any = false;
        for (const char* text : {"LastNameB", "NameB", "SecondNameB", "SeriesB", "NumberB", "PersonalNumberB",
                                 "KemVidanB", "Tel1B", "Tel2B", "Tel3B"})
            if (!ValueOf(text).text.IsEmpty()) ClearText(text), any = true;
        for (const char* code : {"CountryB", "Oper1B", "Oper2B", "Oper3B", "EducationB"})
            if (ValueOf(code).number != -1) ClearNumber(code), any = true;
        for (const char* date : {"DateRetB", "BirthdayB"})
            if (ValueOf(date).date.ToLong() != 0) ValueOf(date).date = Date(0L), any = true;
        // The years go back to "0", not to empty. Both count as cleared, so a second pass finds
        // nothing to do.
        for (const char* years : {"Expirience1B", "Expirience2B"})
            if (ValueOf(years).text != "0" && !ValueOf(years).text.IsEmpty())
                ValueOf(years).text = "0", any = true;
        Value& address = ValueOf("AddressB");
        if (!address.address.Address.IsEmpty() || address.address.Country > 0)
            address.address.Clear(), any = true;
        if (any) Cleared();
        // TableRules leaves this table alone as it has no governing answer, so its rows are
        // removed here.
        if (quest::CTableWndBase* participations = TableOf("_TableOrganizB");
            participations && participations->RowCount()) {
            participations->DeleteAllRows();
            if (participations->GetSafeHwnd()) participations->Redraw();
        }
    }
    if (accountant == 0 || accountant == 1) {
        Enable({1094, 1095, 1096, 1097, 1110, 1106, 1107, 1108, 1109, 1111, 1564, 1563,
                1099, 1102, 1104, 1101, 1103, 1105, 1061, 1045, 1112, 1116, 1117, 1118},
               accountant == 0);
        if (CWnd* grid = GetDlgItem(1118)) grid->Invalidate();
    }
    // The institution and the year only with an education chosen.
    const struct {
        const char *education, *institute, *year;
        int instituteId, yearId;
    } studies[] = {{"EducationD", "InstitutD", "VipuskD", 1085, 1086},
                   {"EducationB", "InstitutB", "VipuskB", 1113, 1114}};
    for (const auto& s : studies) {
        // This must follow the accountant's part: "Нет" there sets EducationB to -1, and this loop
        // then clears and closes the accountant's institution and year in the same pass. Their
        // controls, 1113 and 1114, are therefore not in the list enabled above.
        const int chosen = ValueOf(s.education).number;
        // Choices 0 to 2 open the two fields; no choice (-1) or any higher one empties and closes
        // them.
        const bool educated = chosen >= 0 && chosen <= 2;
        if (!educated) {
            if (!ValueOf(s.institute).text.IsEmpty()) ClearText(s.institute);
            if (!ValueOf(s.year).text.IsEmpty()) ClearText(s.year);
        }
        Enable({s.instituteId, s.yearId}, educated);
    }
}

void CMainFaceFormView::WriteAfter(const Field& f, Value& v, CString& error) {
    const CString name = f.param;
    if (name == "CountryD" || name == "CountryB") {
        // The citizenship's name for the print form.
        CString text = v.text;
        const int at = text.Find(" - ");
        // "112 - Name" gives "Name". Without " - " the first two characters are dropped, so "-
        // Name", with no code before the dash, also gives "Name". NameAfterDash would return an
        // empty text in that case.
        text = text.IsEmpty() ? CString() : at < 0 ? text.Mid(2) : text.Mid(at + 3);
        SetParamValue(m_owner->GetParams(), name == "CountryD" ? "CountryPrintD" : "CountryPrintB", text,
                      error);
    }
}

CActivityEnterpriseView::CActivityEnterpriseView(CPageOwner* owner) : CTressalPage(IDD_ACTIVITY, 2, owner) {
    // A new questionnaire answers "Нет" to the licensing and the four sections.
    for (const char* no : {"License", "HaveCapacity", "HaveTrade", "HaveTransfer", "HaveBuilding"})
        ValueOf(no).number = 1;
}

CActivityEnterpriseView::~CActivityEnterpriseView() {
    // Grids that have no window are passed over.
    for (auto& g : m_grids)
        if (g.second->GetSafeHwnd()) g.second->StoreParam();
}

namespace {

const char* const kTradeTables[3] = {"_TableTradeOpt", "_TableTradeRoz", "_TableTradeKom"};

// The label grid of an activity field, or 0.
int LabelGridOf(const CString& name) {
    if (name == "_TableProduction") return kProductionGrid;
    if (name == "_TableCapacity") return kCapacityGrid;
    if (name == "#Trade") return kTradeGrid;
    if (name == "#Transfer") return kTransferGrid;
    if (name == "_TableBuilding") return kBuildingGrid;
    if (name == "_TableInvestment") return kInvestmentGrid;
    // "#Sales", "_TableSupplier" and "_TableBuyer" end here: they have no period labels. The grid
    // constants must therefore all differ from 0.
    return 0;
}

// The table parameters and the fixed rows' parameters of an activity field, in their order.
std::vector<std::pair<const char*, bool>> SectionParts(const CString& name) {
    // `true` stands for the fixed rows, `false` for the table's own text; where both exist they
    // share one parameter name and the fixed rows come first. Load and save both walk this list,
    // so an entry added here takes part in both.
    if (name == "_TableProduction") return {{"_TableProduction", true}, {"_TableProduction", false}};
    if (name == "#Trade")
        return {{kTradeTables[0], true},  {kTradeTables[0], false}, {kTradeTables[1], true},
                {kTradeTables[1], false}, {kTradeTables[2], true},  {kTradeTables[2], false}};
    if (name == "#Transfer") return {{"Transfer", true}};
    if (name == "_TableBuilding") return {{"_TableBuilding", true}, {"_TableBuilding", false}};
    if (name == "#Sales") return {{"Sales", true}};
    // The pointer leads into the caller's string, so `name` must outlive the returned list;
    // calling this with a temporary would leave it dangling.
    return {{name.GetString(), false}};
}

} // namespace

CActivityGridWnd* CActivityEnterpriseView::Grid(const char* param) {
    for (auto& g : m_grids)
        if (g.first == param) return g.second.get();
    return nullptr;
}

void CActivityEnterpriseView::SetDefaultLabels(const Date& formDate) {
    CString none;
    std::vector<CParam> unused;
    // Walks the grid constants as numbers, so they must be consecutive, with production first and
    // investment last. The parameter list is empty: these labels come from the form's date alone,
    // and errors are ignored.
    for (int grid = kProductionGrid; grid <= kInvestmentGrid; ++grid)
        m_tables.LoadYearLabels(unused, grid, 0, formDate, none);
}

void CActivityEnterpriseView::AfterCreate() {
    for (const Field& f : PageFields(2)) {
        if (f.kind != Kind::Activity) continue;
        const CString name = f.param;
        std::unique_ptr<CActivityGridWnd> grid;
        // All grids are built over the same m_tables, which holds the data. The rules and the load
        // can therefore change it whether or not a grid exists.
        if (name == "_TableProduction") grid = MakeProductionWnd(m_tables);
        if (name == "_TableCapacity") grid = MakeCapacityWnd(m_tables);
        if (name == "#Trade") grid = MakeTradeWnd(m_tables);
        if (name == "#Transfer") grid = MakeTransferWnd(m_tables);
        if (name == "_TableBuilding") grid = MakeBuildingWnd(m_tables);
        if (name == "#Sales") grid = MakeStructureSaleWnd(m_tables);
        if (name == "_TableInvestment") grid = MakeInvestmentWnd(m_tables);
        if (name == "_TableSupplier") grid = MakeSupplierBuyerWnd(m_tables, 0);
        if (name == "_TableBuyer") grid = MakeSupplierBuyerWnd(m_tables, 1);
        if (!grid) continue;
        grid->Create(this, static_cast<UINT>(f.id));
        m_grids.emplace_back(name, std::move(grid));
    }
}

void CActivityEnterpriseView::LoadActivity(const Field& f) {
    std::vector<CParam>& params = m_owner->GetParams();
    const CString name = f.param;
    CString error;
    // The two kinds of call report in opposite ways: m_tables returns false on failure, the
    // parameter functions return nonzero. Hence the negated and the plain tests side by side.
    for (const auto& [part, fixed] : SectionParts(name)) {
        if (fixed) {
            if (!m_tables.LoadFixedRows(params, part, error)) throw error;
            continue;
        }
        CString text;
        if (GetParamValue(params, part, text, error)) throw error;
        const CParam* p = FindParamByShortName(params, part);
        if (!m_tables.LoadTable(part, text, {part, p ? p->Caption : CString()}, error)) throw error;
    }
    // The building and trade lists are made from the loaded rows, so they are rebuilt after the
    // tables and before the redraw.
    m_tables.RebuildBuildingList();
    m_tables.RebuildTradeList();
    // Stored labels are read only in mode 1; in other modes the labels already set, such as those
    // of SetDefaultLabels, stay.
    if (const int grid = LabelGridOf(name); grid && m_owner->GetMode() == 1) {
        m_tables.LoadYearLabels(params, grid, 1, Date(), error);
        if (!error.IsEmpty()) throw error;
    }
    if (CActivityGridWnd* g = Grid(name); g && g->GetSafeHwnd()) g->Redraw();
}

void CActivityEnterpriseView::SaveActivity(const Field& f) {
    std::vector<CParam>& params = m_owner->GetParams();
    const CString name = f.param;
    CString error;
    for (const auto& [part, fixed] : SectionParts(name)) {
        if (fixed) {
            if (!m_tables.SaveFixedRows(params, part, error)) throw error;
            continue;
        }
        CString text, key;
        if (!m_tables.SaveTable(part, text, &key)) {
            error.Format("%s: %s", key.GetString(), quest::SeparatorMessage());
            throw error;
        }
        if (SetParamValue(params, part, text, error)) throw error;
    }
    // Unlike loading, the labels are written in every mode.
    if (const int grid = LabelGridOf(name); grid && !m_tables.SaveYearLabels(params, grid, error))
        throw error;
}

void CActivityEnterpriseView::ApplyRules() {
    // "Нет" or no answer switches a table off: its rows go, its values become 0.
    const struct {
        const char *answer, *grid;
    } governed[] = {{"HaveCapacity", "_TableCapacity"},
                    {"HaveTrade", "#Trade"},
                    {"HaveTransfer", "#Transfer"},
                    {"HaveBuilding", "_TableBuilding"}};
    for (const auto& g : governed) {
        const bool open = Chosen(g.answer, 0);
        // Clearing works on m_tables directly, so it takes effect even without a grid window. The
        // lists are rebuilt after their rows go, and the redraw below comes last so that it shows
        // the emptied data.
        if (!open) {
            const CString name = g.grid;
            if (name == "_TableCapacity") m_tables.capacity.clear();
            if (name == "#Trade") {
                for (auto& list : m_tables.trade)
                    list.clear();
                m_tables.RebuildTradeList();
                m_tables.ZeroTradeTotals();
            }
            // The transfer section has only fixed rows, so they are set to zero and not removed.
            if (name == "#Transfer") m_tables.ZeroTransferRows();
            if (name == "_TableBuilding") {
                m_tables.buildingObjects.clear();
                m_tables.RebuildBuildingList();
                m_tables.ZeroBuildingTotals();
            }
        }
        if (CActivityGridWnd* w = Grid(g.grid); w && w->GetSafeHwnd()) {
            w->EnableWindow(open);
            w->Redraw();
        }
    }
    Enable({1159}, Chosen("EcoSertRadio", 0));
    Enable({1149, 1150}, Chosen("MarketShare", 0));
    Enable({1151, 1152}, Chosen("MarketShare", 1));
    Enable({1153, 1154}, Chosen("MarketShare", 2));
    // The other positions' details go: their shares and figures 0, their texts empty.
    const int share = ValueOf("MarketShare").number;
    // With no answer (-1) the details stay as they are. Position 3 has none of its own, so it
    // clears all six. For share 1 the big and little players' shares and BigPlayer become "0",
    // LittlePlayer becomes empty, and the middle player's pair is kept.
    if (share >= 0 && share <= 3) {
        const struct {
            const char* param;
            int id, position;
            bool text;
        } details[] = {{"BigPlayer", 1149, 0, false},   {"BigPlayerPerCent", 1150, 0, false},
                       {"MiddlePlayer", 1151, 1, true}, {"MiddlePlayerPerCent", 1152, 1, false},
                       {"LittlePlayer", 1153, 2, true}, {"LittlePlayerPerCent", 1154, 2, false}};
        for (const auto& d : details) {
            if (d.position == share) continue;
            Value& v = ValueOf(d.param);
            v.text = d.text ? "" : "0";
            // The control is written together with the slot, so no refresh of the whole page is
            // needed.
            SetDlgItemText(d.id, v.text);
        }
    }
    // The hazardous objects' fines are asked only after "Да"; the texts
    // follow their answers and go with them.
    const bool danger = Chosen("DangerRadio", 0);
    // Comes before the lines that depend on DangerFineRadio: once its answer is gone, they close
    // the fine's fields and clear its text in the same pass.
    if (!danger && ValueOf("DangerFineRadio").number != -1) ClearNumber("DangerFineRadio");
    Enable({1289, 1290, 1182, 1183}, danger);
    Enable({1291}, Chosen("DangerFineRadio", 0));
    Explained("EcoSertRadio", 0, "EcoSert", 1159);
    Explained("DangerFineRadio", 0, "DangerFine", 1272);
    Explained("InLawRadio", 1, "InLaw", 1273); // the law asks why not
}

CAdditionalInformationFormView::CAdditionalInformationFormView(CPageOwner* owner)
    : CTressalPage(IDD_ADDITIONAL, 3, owner) {
    // A new questionnaire answers "Нет" to the obligations and the court's questions.
    for (const char* no :
         {"_TableSponsorship", "_TableCardIndex", "_TableOverdraft", "ReshenieSuda", "HaveIsk"})
        ValueOf(no).number = 1;
}

void CAdditionalInformationFormView::AfterCreate() {
    // The applicant's confirmation stands out in bold.
    CWnd* confirmation = GetDlgItem(1272);
    if (!confirmation) return;
    LOGFONT lf{};
    if (CFont* font = confirmation->GetFont()) font->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    // The font is a member because a control does not own the font it is given: the object must
    // live as long as the control uses it.
    m_bold.CreateFontIndirect(&lf);
    confirmation->SetFont(&m_bold, TRUE);
}

// Only the two court questions need rules here; a table's answer is applied by TableRules.
void CAdditionalInformationFormView::ApplyRules() {
    Explained("ReshenieSuda", 0, "ReshenieSudaDet", 1262);
    Explained("HaveIsk", 0, "HaveIskDet", 1263);
}

} // namespace tressal
