/*
 * Shows the entry form of a SWIFT transfer in two editions, fills it from the transfer's
 * parameters and writes them back. RunTransferForm opens the frame dialog, whose CreateForm places
 * the form view in it; InitForm prepares the controls and loads the values, and SaveForm collects
 * them. The loaded parameters stay in m_values by name: the extra dialogs edit them there, while
 * the visible fields live in their controls until saving. Control numbers are partly shared by the
 * editions with different meanings, so handlers test the edition, and often the bank number,
 * before acting.
 */
#include "swiftform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "classloader.h"
#include "controls/mirandel/pspnum.h"
#include "controls/mirandel/restredit.h"
#include "dictionaries/pardoval/forms.h"
#include "docnumber.h"
#include "colorstatic.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/checkmsgbox.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "ippassportdlg.h"
#include "linkedmessage.h"
#include "outside/iverwold/iverwold.h"
#include "outside/jentravel/jentravel.h"
#include "paramdouble.h"
#include "paramio.h"
#include "passport.h"
#include "paycommon.h"
#include "payrequest.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/app.h"
#include "platform/win/mfc/tooltip.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ini.h"
#include "platform/win/profile.h"
#include "platform/win/window/messages.h"
#include "querytype.h"
#include "swift77b.h"
#include "swiftaddinfo.h"
#include "swiftdopoper.h"
#include "swiftdopparams.h"
#include "swiftlayout.h"
#include "textfuncs.h"
#include "typedfields.h"

namespace swift {

namespace {

// The strip left free for the frame's buttons. CreateIn and CreateForm both subtract it, so the
// form has the same place before and after the frame is resized.
constexpr int kButtonsHeight = 45;
// Used both when the linked text message is edited and when its link is written, so the two calls
// name the same type.
constexpr long kTextMessageType = 191;

CString AmountText(double amount) {
    CString t;
    t.Format("%.2lf", amount);
    return t;
}

// An amount as the user typed it ("1500,5" or "1500.50"): at most two
// decimals, digits only otherwise; empty is 0.
bool ReadAmount(const CString& typed, double& value) {
    // Blanks are taken out as thousands separators and a comma is read as the decimal point: "1
    // 500,5" becomes "1500.5".
    CString t = CString(typed).Trim();
    t.Replace(",", ".");
    t.Remove(' ');
    value = 0;
    if (t.IsEmpty()) return true;
    const int point = t.Find('.');
    // "1500.505" has its point at 4 and a length of 8, so 8 - 4 - 1 = 3 decimals, and is refused;
    // so is a second point. A minus sign fails the digit test below, which keeps the result from
    // being negative. On a refusal value stays 0.
    if (point >= 0 && (t.GetLength() - point - 1 > 2 || t.Find('.', point + 1) >= 0)) return false;
    for (int i = 0; i < t.GetLength(); ++i)
        if (t[i] != '.' && (t[i] < '0' || t[i] > '9')) return false;
    value = std::strtod(t, nullptr);
    return true;
}

// A typed date "DD.MM.YYYY": the empty date for an empty text; false for
// one that is no date.
bool ReadDate(const CString& typed, Date& value) {
    value = Date(0L);
    const CString t = CString(typed).Trim();
    if (t.IsEmpty()) return true;
    try {
        value = ParamTextToDate(Edition::Cindravel, t);
        // The length of 10 asks for the full form, so "1.3.2021" is refused even where the parser
        // can read it.
        return value.ToLong() > 0 && t.GetLength() == 10;
    } catch (...) {
        return false;
    }
}

CString Number(long value) {
    CString t;
    t.Format("%ld", value);
    return t;
}

// A rate in per cent as the transfer keeps it: at least two decimals, no
// trailing zeros beyond them (12.50, 12.00, 12.125).
CString PercentText(double value) {
    CString t;
    // %lf writes six decimals: 12.5 gives "12.500000", is trimmed to "12.5" and gets one zero
    // back. 12 is trimmed to "12." and gets two.
    t.Format("%lf", value);
    t.TrimRight("0");
    const int point = t.Find('.');
    if (point < 0) return t;
    const int decimals = t.GetLength() - point - 1;
    if (decimals == 0) t += "00";
    if (decimals == 1) t += "0";
    return t;
}

} // namespace

namespace {
HINSTANCE g_module = nullptr;
}

HINSTANCE ModuleInstance() {
    return g_module;
}

// The resource managers in this code take the module from here, so it has to be set before a form
// is opened.
void SetModuleInstance(HINSTANCE module) {
    g_module = module;
}

// A switch of [Cindravel] in "OrnClient.ini" of the program folder: on when
// its text starts with a number of 1 or more or holds "YES" or "TRUE".
bool CindravelSwitch(const char* key) {
    char text[256] = {};
    // Without the file or the key the text is "0", which means off. Both editions read this one
    // section. "yes" counts as well, because the text is put into capitals before the search.
    GetPrivateProfileString("Cindravel", key, "0", text, sizeof text, GetProgramFolder() + "\\OrnClient.ini");
    CString t = text;
    t.MakeUpper();
    return std::atol(t) >= 1 || t.Find("YES") >= 0 || t.Find("TRUE") >= 0;
}

// ------------------------------------------------------------------ the form

CSwiftFormView::CSwiftFormView(Edition edition, CFrameDialog* frame, UINT layout, int bank)
    : CFormView(layout), m_ed(edition), m_frame(frame), m_bank(bank) {
    SetFocusScrollMargin(7);
    // The definitions are read anew for every form.
    sQueryType& type = TransferType(edition);
    type.Params.clear();
    TransferType(edition);
}

CSwiftFormView::~CSwiftFormView() = default;

BOOL CSwiftFormView::CreateIn(CWnd* frame) {
    CRect rect;
    frame->GetClientRect(&rect);
    rect.bottom -= kButtonsHeight;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    if (m_ed == Edition::Dunstaval) style |= WS_HSCROLL;
    if (!Create(nullptr, nullptr, style, rect, frame, IDC_FORM_WINDOW)) return FALSE;
    // InitForm subclasses and fills child controls, so it can run only once the window and its
    // children exist.
    InitForm();
    return TRUE;
}

// The beneficiary's hint reads as an empty name and shows again when the
// name is emptied outside the edit.
CString CSwiftFormView::Text(int id) const {
    // A control that the layout lacks reads as an empty text, which lets shared code ask for
    // fields of the other edition or of another bank's layout.
    CString t;
    if (CWnd* c = GetDlgItem(id)) c->GetWindowText(t);
    if (id == 5904 && m_receiverHint && !m_receiverHint->GetHint().IsEmpty() &&
        t == m_receiverHint->GetHint())
        t.Empty();
    return t;
}
void CSwiftFormView::SetText(int id, const CString& text) {
    CWnd* c = GetDlgItem(id);
    if (!c) return;
    c->SetWindowText(text);
    // The hint is held back while the edit has the focus; otherwise it would appear under the
    // user's cursor as if it were typed text.
    if (id == 5904 && m_receiverHint && text.IsEmpty() && ::GetFocus() != c->GetSafeHwnd())
        m_receiverHint->ShowHint();
}
bool CSwiftFormView::Checked(int id) const {
    return GetDlgItem(id) && IsDlgButtonChecked(id) == BST_CHECKED;
}
// A number that is not in the layout is ignored. Callers use this and pass 0 where their edition
// has no such box.
void CSwiftFormView::SetCheck(int id, bool on) {
    if (GetDlgItem(id)) CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}
// 0 also stands for "nothing selected", so an entry whose data is 0 cannot be told from no
// selection. Code that needs the difference asks for CB_GETCURSEL itself.
long CSwiftFormView::ComboData(int id) const {
    const LRESULT sel = SendDlgItemMessage(id, CB_GETCURSEL);
    return sel >= 0 ? static_cast<long>(SendDlgItemMessage(id, CB_GETITEMDATA, sel)) : 0;
}
// When no entry carries the data, the selection is cleared; callers pass -1 to get just that.
void CSwiftFormView::SelectData(int id, long data) {
    const LRESULT n = SendDlgItemMessage(id, CB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i)
        if (static_cast<long>(SendDlgItemMessage(id, CB_GETITEMDATA, i)) == data) {
            SendDlgItemMessage(id, CB_SETCURSEL, i);
            return;
        }
    SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(-1));
}
CString CSwiftFormView::P(const char* name) const {
    // find is used and not the index operator, so asking for an unknown name does not add an empty
    // entry to the map.
    auto it = m_values.find(name);
    return it == m_values.end() ? CString() : it->second;
}

// An amount as its edit holds it (the money edit groups the thousands).
bool CSwiftFormView::ReadTypedAmount(int id, double& value) const {
    const CString typed = CString(Text(id)).Trim();
    value = 0;
    if (typed.IsEmpty()) return true;
    try {
        // Money reads the grouped text of the money edit. If it throws, ReadAmount has a second
        // try at the plain form; an empty edit has already been accepted as 0.
        value = Money(static_cast<const char*>(typed)).ToDouble();
        return true;
    } catch (...) {
        return ReadAmount(typed, value);
    }
}

bool CSwiftFormView::Refuse(const char* text, int focus) {
    ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
    if (CWnd* c = GetDlgItem(focus)) c->SetFocus();
    return false;
}

// Works in stages that depend on each other: the edits are subclassed and the combos filled, then
// the values are loaded, since loading selects combo entries by their data. After that come the
// length limits, the lists of the budget payment, and the Update methods that open, close and show
// controls according to what was loaded.
void CSwiftFormView::InitForm() {
    CModuleResourceManage resources(ModuleInstance());
    m_warning = new CColorStatic;
    m_warning->SubclassDlgItem(1025, this);
    // Accounts take Latin capitals and digits, SWIFT texts the SWIFT set with
    // Russian letters, the English purpose the SWIFT set alone.
    const bool cin = m_ed == Edition::Cindravel;
    std::vector<std::pair<int, CString>> sets = {{5700, LatinUpperDigits()},
                                                 {5900, LatinUpperDigits()},
                                                 {5706, SwiftCyrillicChars()},
                                                 {7000, SwiftCyrillicChars()},
                                                 {20100, SwiftCyrillicChars()}};
    if (cin) {
        sets.insert(sets.end(), {{5604, SwiftCyrillicChars()}, {1034, SwiftLatinChars()}});
        // Bank 13 may put line breaks into the beneficiary, so they join the permitted characters;
        // PreTranslateMessage inserts them on Enter.
        sets.push_back({5904, CString(SwiftCyrillicChars()) + (m_bank == 13 ? "\r\n" : "")});
        if (m_bank == 13) sets.push_back({1009, LatinUpperDigits()});
    } else {
        sets.insert(sets.end(), {{5904, SwiftCyrillicChars()}, {5906, SwiftCyrillicChars()}});
    }
    for (const auto& [id, set] : sets) {
        // The layouts differ by edition and bank; a field that is not there is passed over.
        if (!GetDlgItem(id)) continue;
        // Dunstaval's beneficiary name says while empty that it is the name alone.
        std::unique_ptr<CRestrStrEdit> edit;
        if (!cin && id == 5904) {
            auto hint = std::make_unique<CHintStrEdit>();
            hint->SetHint("ПОЛЕ ДОЛЖНО СОДЕРЖАТЬ ТОЛЬКО НАИМЕНОВАНИЕ");
            edit = std::move(hint);
        } else {
            edit = std::make_unique<CRestrStrEdit>();
        }
        if (!edit->SubclassDlgItem(id, this)) continue;
        edit->SetValidSymbols(set);
        // A plain pointer into the object that m_restricted comes to own on the next line. Moving
        // the unique_ptr does not move the edit, so the pointer holds as long as the list keeps
        // it.
        if (!cin && id == 5904) m_receiverHint = static_cast<CHintStrEdit*>(edit.get());
        m_restricted.push_back(std::move(edit));
    }
    // The currencies: the transfer's is the account's; the conversion's any.
    std::vector<sCurrISOCode> currencies;
    LoadCurrISOCodes(0, currencies);
    for (int id : {20303, 3201})
        for (const sCurrISOCode& c : currencies) {
            CString item;
            // The code is padded to three digits, so 36 reads as "036". The number also becomes
            // the entry's data, and the form selects and reads currencies by it and not by the
            // text.
            item.Format("%03ld %s", c.Code, c.ISO);
            // The position comes from the answer and not from a counter, because a sorted combo
            // may insert the entry elsewhere.
            const LRESULT i =
                SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
            SendDlgItemMessage(id, CB_SETITEMDATA, i, c.Code);
        }
    if (cin) {
        // The SWIFT directory buttons say what they are for.
        m_tips = std::make_unique<CToolTipCtrl>();
        // The buttons are added without a text, so the tooltip asks for it when it is shown;
        // OnNotify answers.
        if (m_tips->Create(this))
            for (int id : {1032, 1133})
                if (CWnd* button = GetDlgItem(id)) m_tips->AddTool(button);
    }
    // The amounts, the rate and the codes take only what they can hold.
    for (int id : {20300, 20311}) {
        auto edit = std::make_unique<MoneyEdit>();
        if (GetDlgItem(id) && edit->SubclassDlgItem(id, this)) m_typed.push_back(std::move(edit));
    }
    {
        auto rate = std::make_unique<FloatEdit>();
        if (GetDlgItem(20312) && rate->SubclassDlgItem(20312, this)) {
            // Remembered before the move, so that ApplyParamLimits can later set the number of
            // digits of this one edit.
            m_rate = rate.get();
            m_typed.push_back(std::move(rate));
        }
    }
    for (int id : {1010, 7001}) {
        auto edit = std::make_unique<NumEdit>();
        if (GetDlgItem(id) && edit->SubclassDlgItem(id, this)) m_typed.push_back(std::move(edit));
    }
    // 0 takes the place of a date field the edition does not have, and the test of id below passes
    // over it.
    for (int id : {22001, 3200, cin ? 1013 : 1022, 1138, cin ? 0 : 7712, cin ? 0 : 7717}) {
        auto edit = std::make_unique<DateEdit>();
        if (id && GetDlgItem(id) && edit->SubclassDlgItem(id, this)) m_typed.push_back(std::move(edit));
    }
    if (cin && GetDlgItem(1031)) {
        m_countries = std::make_unique<AnalyticComboBox>(18);
        m_countries->m_nFirstItem = 1;
        if (m_countries->SubclassDlgItem(1031, this))
            m_countries->Reload();
        else
            m_countries.reset();
    }
    // The list of banks is kept only if its control could be taken over. A null m_banksBY then
    // tells the later steps that the layout has no such list.
    if (cin && GetDlgItem(21708)) {
        m_banksBY = std::make_unique<BankComboBox>(1, 0);
        m_banksBY->m_nFirstItem = 1;
        if (m_banksBY->SubclassDlgItem(21708, this))
            m_banksBY->Reload();
        else
            m_banksBY.reset();
    }
    if (GetDlgItem(1053)) {
        // The position is the stored value: 0 for Russian, 1 for English. Loading and saving of
        // LangOrderOfPayment depend on this order.
        SendDlgItemMessage(1053, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("русском"));
        SendDlgItemMessage(1053, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("английском"));
        SendDlgItemMessage(1053, CB_SETCURSEL, 0);
    }
    LoadAllQueryParam();
    if (m_receiverHint && Text(5904).IsEmpty()) m_receiverHint->ShowHint();
    // Comes after loading. EM_LIMITTEXT restrains typing but does not cut a text already in the
    // edit, so a longer stored value is still shown whole.
    ApplyParamLimits();
    m_isShort = CindravelSwitch("IsShort");
    // Needs the loaded values, because it takes the stored field 77B apart to set its lists and
    // edits.
    if (m_ed == Edition::Dunstaval) InitBudgetFields();
    FillPayer();
    LoadAnalyticNames(m_corrAccounts, 558, MainConnection, 1);
    UpdatePayerKind();
    if (m_ed == Edition::Dunstaval) ApplyFormSettings();
    if (CWnd* b = GetDlgItem(1125)) b->ShowWindow(m_bank == 7 || m_bank == 9 ? SW_SHOW : SW_HIDE);
    InitFieldStates();
    UpdateResidentMode();
    UpdateOptions();
    UpdateConversion();
    OnCurrencyChanged();
    if (m_banksBY) {
        OnBankCodeKillFocus();
        ApplyPurposeLimit();
    }
    UpdateSwiftText59();
    // The purpose templates; without them no button for them.
    m_templates = std::make_unique<CClassLoader>();
    // Cindravel loads the templates for each bank, Dunstaval for bank 7 alone. The loader is a
    // member, so the library's object is at hand as long as the form is.
    if ((cin || m_bank == 7) && m_templates->LoadClass("CTemplNaznFirmFormsEx", "Korrimond.dll") != 1)
        m_templates.reset();
    if (!cin && m_bank != 7) m_templates.reset();
    // In Dunstaval the button disappears for banks 1 and 7 only; the form of another bank keeps it
    // although no templates were loaded.
    if (!m_templates && (!cin || m_bank == 1 || m_bank == 7)) Show(1040, false);
    if (m_bank == 7) ApplyPayerUnpRule();
    if (cin && m_bank == 13) {
        SendDlgItemMessage(1053, CB_SETCURSEL, P("LangOrderOfPayment") == "1" ? 1 : 0);
        OnPurposeLanguageChanged();
    }
    UpdateExtraChargeChecks();
    // Noted at the very end, when loading and the rules above have settled the boxes, so these
    // values describe the form as it opened.
    m_charges = Charges();
    m_urgent = Checked(20301);
}

void CSwiftFormView::ApplyParamLimits() {
    // Pairs each parameter with the control that holds it. 1009 and 5903 appear twice because the
    // editions use them for different parameters; the tests in the loop skip the pair of the other
    // edition, which would otherwise set a second, wrong limit.
    static const struct {
        const char* name;
        int id;
    } kLimits[] = {{"Number", 22000},      {"Sender", 5006},   {"NameAdr", 1132},     {"CorrAcc56", 5600},
                   {"CorrBIC56", 5603},    {"Name56", 5604},   {"Acc57", 5700},       {"BIC57", 5704},
                   {"Name57", 5706},       {"CBU2", 1030},     {"AccRec", 5900},      {"BICRec", 5903},
                   {"Receiver", 5904},     {"UNNRec", 1009},   {"AddInfo201", 20100}, {"NCode", 1010},
                   {"NaznTextLat", 1034},  {"INN", 5003},      {"KPP", 5005},         {"ReceiverNR", 1008},
                   {"AccRecNR", 1009},     {"BicRus57", 5701}, {"INNRec", 5903},      {"KPPRec", 5905},
                   {"ReceiverAddr", 5906}, {"VO", 7001},       {"PassN", 1136},       {"PassDep", 1140},
                   {"PassIdent", 1142}};
    for (const auto& l : kLimits) {
        if (m_ed == Edition::Cindravel &&
            (std::strcmp(l.name, "AccRecNR") == 0 || std::strcmp(l.name, "INNRec") == 0))
            continue;
        if (m_ed == Edition::Dunstaval &&
            (std::strcmp(l.name, "UNNRec") == 0 || std::strcmp(l.name, "BICRec") == 0))
            continue;
        // A parameter without a declared length, or without a control, leaves the edit's own limit
        // in place.
        if (const int n = DeclaredLength(m_ed, l.name); n > 0 && GetDlgItem(l.id))
            SendDlgItemMessage(l.id, EM_LIMITTEXT, n);
    }
    // The rate: the digits of its definition.
    if (m_rate)
        if (const sQueryTypeParam* course = TransferType(m_ed).FindParam("Course", 0))
            ApplyRateFormat(*m_rate, course->Type);
    // Field 70 holds both parts of the purpose in Dunstaval; Cindravel's
    // limit follows its bank and the bank code of field 57.
    const int n70 = DeclaredLength(m_ed, "OrderOfPayment"), n72 = DeclaredLength(m_ed, "SenderInfo72");
    if (m_ed == Edition::Cindravel)
        ApplyPurposeLimit();
    else if (n70 > 0 && n72 > 0)
        SendDlgItemMessage(7000, EM_LIMITTEXT, n70 + n72);
}

// Mode 1 opens a stored transfer, mode 2 copies one, and another mode starts a new one. Defaults
// are set first in all cases; a new transfer stops there, the other two go on to read the
// parameters into m_values and from there into the controls. Problems found on the way gather in
// one text that is shown at the end.
void CSwiftFormView::LoadAllQueryParam() {
    std::vector<CParam>& params = *m_frame->m_pParams;
    const int mode = m_frame->m_nMode;
    const bool cin = m_ed == Edition::Cindravel;
    const GlobalData* global = GetGlobalData();
    Passport* passport = GetPassport();
    // The defaults of a new transfer.
    char today[Date::StrSize] = {};
    global->OperDate.ToStr(today, DATE_DDMMYYYY);
    // A proposal for new and copied transfers; mode 1 replaces it further down with the stored
    // number.
    SetText(22000, NextDocNumber(MainConnection, QueryTypeOf(m_ed)).c_str());
    SetText(22001, today);
    SetText(3200, today);
    if (m_frame->m_pAccount) {
        m_accountIban = AccountIbanOf(*m_frame->m_pAccount, m_currency);
    }
    SetText(21100, m_accountIban);
    SelectData(20303, m_currency);
    SetText(5006, passport->NameFirma);
    SetText(20200, passport->UNN);
    SetCheck(7100, true);
    SetCheck(m_ed == Edition::Dunstaval ? 1002 : 0, true);
    // The entrepreneur's document from the bank-wide settings: a date there
    // that cannot be read is reported and left out, the form opens.
    if (mode != 1) {
        // Read for new and copied transfers. These names are also on the list of what a copy
        // leaves out, so the document of the transfer being copied does not overwrite the one from
        // the settings.
        char fiz[256] = {};
        GetBankSetting(9, fiz, MainConnection);
        m_values["IsFiz"] = std::atoi(fiz) == 1 ? "1" : "0";
        if (m_values["IsFiz"] == "1") {
            char value[256] = {};
            GetBankSetting(16, value, MainConnection);
            // A type that is not a number above 0 is kept as an empty text, which ShowPassport
            // turns into "nothing selected".
            m_values["PassT"] = std::atol(value) > 0 ? CString(value) : CString();
            GetBankSetting(17, value, MainConnection);
            m_values["PassN"] = value;
            GetBankSetting(18, value, MainConnection);
            Date issued(0L);
            if (!ReadDate(value, issued)) {
                CString text;
                text.Format("Дата выдачи документа в паспорте организации \"%s\" не является датой.", value);
                ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
            } else {
                m_values["PassDate"] = DateToParamText(issued);
            }
            GetBankSetting(11, value, MainConnection);
            CString dep = CString(value).Left(28);
            MakeUpperText(dep);
            m_values["PassDep"] = dep;
            GetBankSetting(19, value, MainConnection);
            m_values["PassIdent"] = value;
            CString address = passport->Adress;
            MakeUpperText(address);
            m_values["NameAdr"] = address.Left(35);
            SetText(1132, m_values["NameAdr"]);
        }
    }
    if (mode != 1 && mode != 2) return;
    // Every parameter as stored; a copy leaves out what belongs to the
    // transfer it copies.
    CString error;
    for (CParam& p : params) {
        CString name = p.Name;
        // Stored names may carry a prefix up to the first dot; "A.Number" is kept as "Number". P()
        // looks values up by this short name.
        if (const int dot = name.Find('.'); dot >= 0) name = name.Mid(dot + 1);
        CString value;
        GetParamValue(params, name, value, error);
        static const char* const kNotCopied[] = {
            "Number",       "Date",  "DateVal", "Acc",   "Sender",   "FilialName", "SrokPlt",   "026",
            "RefJolvaneID", "IsFiz", "PassT",   "PassN", "PassDate", "PassDep",    "PassIdent", "NameAdr"};
        bool skip = false;
        if (mode == 2)
            for (const char* n : kNotCopied)
                if (name == n) skip = true;
        if (!skip) m_values[name.GetString()] = value;
    }
    // A deal passport number that the number type refuses is dropped, and said.
    try {
        PSPNum number(static_cast<const char*>(P("PSPNum3")));
        (void)number;
    } catch (CPSPNumException* e) {
        char reason[1024] = {};
        e->GetErrorMessage(reason, sizeof reason);
        // The exception arrives as a pointer and has to be deleted by its receiver, after its text
        // has been copied out.
        e->Delete();
        CString text;
        text.Format("Параметр \"%s\" (%s):\r\n%s",
                    GetQueryParamCaption("PSPNum3", TransferType(m_ed)).GetString(), "PSPNum3", reason);
        ::MessageBox(GetSafeHwnd(), text, "Ошибка в структуре параметров", MB_OK | MB_ICONWARNING);
        m_values["PSPNum3"].Empty();
    }
    // Dunstaval: the beneficiary of a non-resident bank only with that bank.
    if (!cin && std::atol(P("IsBankBenNR")) == 0) {
        // Emptied in m_values before the controls are set, so neither the form nor the search for
        // the marks in the purpose sees values that do not apply.
        m_values["ReceiverNR"].Empty();
        m_values["AccRecNR"].Empty();
    }
    if (mode == 1) {
        // The same id is kept twice: the first follows what the user does, the second stays as
        // opened. CFrameDialog::OnCancel compares them to find a message made during this session.
        // Bank 9 has no linked message.
        if (m_bank != 9) m_refJolvaneID = m_openedRefJolvaneID = std::atol(P("RefJolvaneID"));
        SetText(22000, P("Number"));
        SetText(22001, P("Date"));
        SetText(3200, P("DateVal"));
        SetText(5006, P("Sender")); // stored without the block the form appends
        SetText(cin ? 1013 : 1022, P("SrokPlt"));
        SetText(1132, P("NameAdr"));
    }
    SetText(20200, P("UNNSend").IsEmpty() ? CString(passport->UNN) : P("UNNSend"));
    SetCheck(20301, P("IsQuick") == "1");
    double amount = 0;
    ReadAmount(P("005"), amount);
    // A zero amount opens as an empty edit; saving turns the empty edit back into 0.00.
    SetText(20300, amount != 0 ? AmountText(amount) : CString());
    SetCheck(4567, P("Conv") == "1");
    ReadAmount(P("AmConv"), amount);
    SetText(20311, amount != 0 ? AmountText(amount) : CString());
    SelectData(3201, std::atol(P("CurrConv")));
    SetText(20312, P("Course"));
    SetCheck(1028, P("OPORO") == "1");
    SetCheck(1029, P("OUROUR") == "1");
    // 0 is BEN, 1 OUR and 2 SHA, matching buttons 7100 to 7102. With no mark stored BEN is taken;
    // if several are marked, the last test that matches wins.
    int charges = 0;
    if (P("BEN") == "[X]") charges = 0;
    if (P("OUR") == "[X]") charges = 1;
    if (P("SHA") == "[X]") charges = 2;
    for (int i = 0; i < 3; ++i)
        SetCheck(7100 + i, i == charges);
    SetText(5700, P("Acc57"));
    SetText(5706, P("Name57"));
    SetText(5900, P("AccRec"));
    SetText(5904, P("Receiver"));
    SetText(20100, P("AddInfo201"));
    if (cin) {
        SetText(5600, P("CorrAcc56"));
        SetText(5603, P("CorrBIC56"));
        SetText(5604, P("Name56"));
        SetCheck(5601, P("Option56") == "A");
        SetCheck(5602, P("Option56") == "D");
        SetBankBY57(std::atol(P("BankBY57")));
        SetText(5704, P("BIC57"));
        SetText(1030, P("CBU2"));
        SetCheck(5701, P("Option57") == "A");
        SetCheck(5703, P("Option57") == "D");
        SetText(5903, P("BICRec"));
        SetCheck(5901, P("Option59") == "A");
        SetCheck(5902, P("Option59") == "Z");
        SelectCountry(std::atol(P("KredCountryReg")));
        SetText(1009, P("UNNRec"));
        SetText(1010, P("NCode"));
        SetText(1034, P("NaznTextLat"));
        // Bank 13 has an edit of its own for field 72. For the others the two parameters are
        // halves of one text, cut without a separator on saving, and so they are joined without
        // one.
        if (m_bank == 13) {
            SetText(7000, P("OrderOfPayment"));
            SetText(1035, P("SenderInfo72"));
            SendDlgItemMessage(1053, CB_SETCURSEL, P("LangOrderOfPayment") == "1" ? 1 : 0);
        } else {
            SetText(7000, P("OrderOfPayment") + P("SenderInfo72"));
        }
    } else {
        SetText(5003, P("INN"));
        // A stored 0 means "no KPP" and is shown as an empty field; saving writes the "0" again.
        // The field VO below is treated the same way on loading.
        SetText(5005, std::atol(P("KPP")) ? P("KPP") : CString());
        SetCheck(1002, P("IsBankBenNR") != "1");
        SetCheck(1007, P("IsBankBenNR") == "1");
        SetText(1008, P("ReceiverNR"));
        SetText(1009, P("AccRecNR"));
        SetText(5701, P("BicRus57"));
        SetText(5903, P("INNRec"));
        SetText(5905, P("KPPRec"));
        SetText(5906, P("ReceiverAddr"));
        SetText(7001, std::atol(P("VO")) ? P("VO") : CString());
        SetText(7700, P("Field77B"));
        SetText(7000, WithoutNonResidentMarks(P("OrderOfPayment") + P("SenderInfo72")));
    }
    // A deal passport date (ddmmyy) that is no date opens empty.
    if (!P("PSPDate").IsEmpty() && PassportDateOf(P("PSPDate")).ToLong() == 0) {
        // Emptied in m_values too, so the dialog opens without a date and saving does not carry
        // the unreadable text on.
        m_values["PSPDate"].Empty();
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(),
                            cin ? "CCINDRAVELView::LoadAllQueryParam" : "CDUNSTAVALView::LoadAllQueryParam",
                            "Ошибка при преобразовании параметра в тип Date");
        // Both editions write the problem to the log; the Cindravel form also adds it to the
        // message for the user.
        if (cin)
            error.AppendFormat(
                "Неверное значение параметра \"%s\" (%s). Данное значение должно быть в формате: "
                "ddmmyy.\r\nЗаявка № %s.\r\n",
                "Дата паспорта сделки", "PSPDate", Text(22000).GetString());
    }
    if (!error.IsEmpty()) ::MessageBox(nullptr, error, "Ошибка в структуре параметров", MB_OK | MB_ICONERROR);
}

// Dunstaval's stored purpose of a transfer to a non-resident bank begins
// with the marks the check put there (" ДЛЯ " the beneficiary, " СЧЕТ " its
// account); the form shows the purpose without them.
CString CSwiftFormView::WithoutNonResidentMarks(const CString& purpose) const {
    CString text = purpose;
    if (std::atol(P("IsBankBenNR")) == 0) return text;
    const std::pair<const char*, CString> marks[] = {{" ДЛЯ ", P("ReceiverNR")}, {" СЧЕТ ", P("AccRecNR")}};
    for (const auto& [mark, value] : marks) {
        if (value.IsEmpty()) continue;
        const CString found = mark + value + " ";
        // What stands before the mark is dropped together with it. " ДЛЯ FIRM INVOICE 5" with the
        // beneficiary FIRM: the mark is 10 characters long at position 0, and "INVOICE 5" remains.
        if (const int at = text.Find(found); at >= 0) text = text.Mid(at + found.GetLength());
    }
    return text;
}

// Shows the beneficiary as it will be broken into SWIFT lines and warns when it does not all fit.
// Dunstaval keeps the address in a separate edit, so it is joined on with a blank first. Runs on
// each change of either edit.
void CSwiftFormView::UpdateSwiftText59() {
    CString text = Text(5904).Left(255);
    if (m_ed == Edition::Dunstaval && !Text(5906).IsEmpty()) text += " " + Text(5906).Left(255);
    CString lines, warning;
    const int fits = CheckSwiftSplit(m_ed, ":59", text, &lines, &warning);
    SetText(1039, lines);
    SetText(1025, fits ? CString() : CString("Часть текста поля не будет отправлено через SWIFT!"));
}

void CSwiftFormView::UpdateOptions() {
    if (m_ed != Edition::Cindravel) return;
    // The code of field 59 is there only with option A.
    const bool a59 = Checked(5901);
    if (CWnd* c = GetDlgItem(5903)) {
        // Emptied as well as hidden, so that a code typed under option A does not come back when
        // the option is chosen again.
        if (!a59) c->SetWindowText("");
        c->ShowWindow(a59 ? SW_SHOW : SW_HIDE);
    }
    // Option A takes a SWIFT code from the directory, D a bank code typed.
    if (m_bank == 13) {
        // At bank 13 the directory button of field 56 stays open whatever the option; for the
        // others it opens with option A.
        Enable(1133, true);
    } else {
        if (Checked(5601)) SetText(5601, "A: SWIFT-код");
        if (Checked(5602)) SetText(5601, "A: BIC-код");
        Enable(1133, Checked(5601));
    }
    if (Checked(5701)) SetText(5701, "A: SWIFT-код");
    if (Checked(5703)) SetText(5701, "A: BIC-код");
    Enable(1032, Checked(5701));
    if (m_bank == 13) {
        // Bank 13 names the bank of field 57 in one of two ways. Button 1047 opens the list and
        // its code field and locks the SWIFT code; 1048 does the reverse. This has to follow the
        // general rule above, since it sets button 1032 again.
        if (Checked(1047)) {
            Enable(21708, true);
            SetReadOnly(1030, false);
            SetReadOnly(5704, true);
            Enable(1032, false);
        } else if (Checked(1048)) {
            SetReadOnly(5706, false);
            Enable(21708, false);
            SetReadOnly(1030, true);
            SetReadOnly(5704, false);
            Enable(1032, true);
        }
    }
    UpdateField72Language();
}

void CSwiftFormView::UpdateConversion() {
    // A transfer to Russia converts into roubles only, and a rouble account
    // has nothing to convert.
    if (m_ed == Edition::Dunstaval && m_currency == 643) {
        // The box is cleared before it is read below, so a rouble account (643) also runs through
        // the part that closes and empties the conversion fields.
        SetCheck(4567, false);
        Enable(4567, false);
    }
    const bool on = Checked(4567);
    for (int id : {20312, 3201, 20311})
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
    if (on && m_ed == Edition::Dunstaval) {
        // In Dunstaval the target currency is not the user's choice: it is set to 643 and locked
        // each time the conversion is switched on.
        SelectData(3201, 643);
        Enable(3201, false);
    }
    if (!on) {
        // Leftovers of a conversion that was switched off are removed, so they are not saved with
        // a transfer that has none.
        SetText(20312, "0");
        SendDlgItemMessage(3201, CB_SETCURSEL, static_cast<WPARAM>(-1));
        SetText(20311, "");
    }
}

// Serves field 57 and field 56: the caller passes the controls for the code and the name and the
// button of option A. Cancelling in the directory leaves the form as it was.
void CSwiftFormView::ChooseSwiftBank(int codeId, int nameId, int optionA) {
    CClassLoader loader;
    if (!loader.LoadClass("CStdSWIFTForms", "Iverwold.dll")) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    auto* dir = static_cast<CStdSWIFTForms*>(loader.GetObject());
    sSwiftBankRecord record{};
    ClearSwiftBankRecord(record);
    long out = 0;
    if (dir->SelectBank(&record, &out, this) != 1) return;
    CString code = record.BIC;
    // Branch "XXX" means the head office and is left off, which gives the eight-character code.
    // Another branch is added, so "AAAABB22" with "123" becomes "AAAABB22123".
    if (std::strcmp(record.Branch, "XXX") != 0) code += record.Branch;
    SetText(codeId, code);
    CString name = record.Name;
    // Empty parts are left out, so no stray commas appear in the name.
    for (const char* part : {record.City, record.Address})
        if (*part) name += CString(", ") + part;
    SetText(nameId, name.Left(140));
    SetCheck(optionA, true);
    // The option D button belonging to the option A button that was passed in: 5602 goes with
    // 5601, otherwise it is 5703. SetCheck does not clear the partner by itself.
    SetCheck(optionA == 5601 ? 5602 : 5703, false);
    UpdateOptions();
}

void CSwiftFormView::ChooseRussianBank() {
    CClassLoader loader;
    if (!loader.LoadClass("CStdRUSBicForms", "Jentravel.dll")) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    auto* dir = static_cast<CStdRUSBicForms*>(loader.GetObject());
    // The directory's record is cleared whole before each choice.
    sRusBankRecord record;
    std::memset(&record, 0, sizeof record);
    long out = 0;
    if (dir->SelectBank(&record, &out, this) != 1) return;
    SetText(5701, record.BIC);
    SetText(5700, record.KorAcc);
    CString name = record.Name;
    // The settlement follows the name after a blank, with its type in front where there is one;
    // the inner test avoids two blanks when the type is missing.
    if (*record.SettlementType || *record.Settlement)
        name +=
            CString(" ") + record.SettlementType + (*record.SettlementType ? " " : "") + record.Settlement;
    SetText(5706, name.Left(140));
}

namespace {

// An entry's data is either the code's own number or its position in the list. Lists filled by
// position are read back through GetCodeAt, the period numbers directly.
void FillCodes(CWnd* form, int id, const std::vector<sCodeItem>& codes, bool dataIsNumber) {
    form->SendDlgItemMessage(id, CB_RESETCONTENT);
    for (size_t i = 0; i < codes.size(); ++i) {
        const LRESULT at =
            form->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(codes[i].Caption));
        form->SendDlgItemMessage(id, CB_SETITEMDATA, at,
                                 dataIsNumber ? codes[i].Number : static_cast<long>(i));
    }
}

// The position of a code in its list; 0 (the first entry) when it is not there.
long FindCodeIndex(const CString& code, const std::vector<sCodeItem>& codes) {
    for (size_t i = 0; i < codes.size(); ++i)
        if (code == codes[i].Code) return static_cast<long>(i);
    return 0;
}

CString GetCodeAt(long position, const std::vector<sCodeItem>& codes) {
    if (codes.empty()) return CString();
    // A position outside the list falls back to the first code. ComboData answers 0 for "nothing
    // selected", so such a combo reads as the first code too.
    if (position < 0 || position >= static_cast<long>(codes.size())) position = 0;
    return codes[position].Code;
}

} // namespace

void CSwiftFormView::InitBudgetFields() {
    FillCodes(this, 2600, PayerStatusCodes(), false);
    FillCodes(this, 7701, TaxPayTypeCodes(), false);
    FillCodes(this, 7707, TaxBasisCodes(), false);
    FillCodes(this, 7709, PeriodKindCodes(), false);
    std::vector<sCodeItem> years;
    std::vector<CString> captions;
    // The year of the operating day is preferred; today's year steps in when that day is not set.
    const long year = GetGlobalData()->OperDate.ToLong() > 0
                          ? static_cast<long>(GetGlobalData()->OperDate.GetYear())
                          : static_cast<long>(Date().GetYear());
    SendDlgItemMessage(7711, CB_RESETCONTENT);
    // Ten years are offered: for 2024 they are 2022 to 2031. A stored year outside them finds no
    // entry and leaves the combo empty.
    for (long y = year - 2; y <= year + 7; ++y) {
        CString caption;
        caption.Format("%ld - год", y);
        const LRESULT at =
            SendDlgItemMessage(7711, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.GetString()));
        SendDlgItemMessage(7711, CB_SETITEMDATA, at, y);
    }
    m_payerStatus = P("CodeTypeOper26T");
    SelectData(2600, FindCodeIndex(m_payerStatus, PayerStatusCodes()));
    const sField77B parts = ParseField77B(P("Field77B"));
    SelectData(7701, FindCodeIndex(parts.TaxPayType, TaxPayTypeCodes()));
    SetText(7703, parts.KBK);
    SetText(7705, parts.OKATO);
    SelectData(7707, FindCodeIndex(parts.TaxBasis, TaxBasisCodes()));
    SelectData(7709, FindCodeIndex(parts.PeriodKind, PeriodKindCodes()));
    // The numbers offered depend on the kind of period, so this has to stand between choosing the
    // kind and choosing the number.
    FillPeriodNumbers();
    SelectData(7710, parts.PeriodNumber);
    SelectData(7711, parts.PeriodYear);
    SetText(7712, DateToParamText(parts.PeriodDate));
    // "0" is the stored sign for "no value" here and in the document number; the edits show it as
    // empty.
    SetText(1030, parts.CustomsCode == "0" ? CString() : parts.CustomsCode);
    SetText(7715, parts.TaxDocNumber == "0" ? CString() : parts.TaxDocNumber);
    SetText(7717, DateToParamText(parts.TaxDocDate));
    SendDlgItemMessage(7703, EM_LIMITTEXT, 20);
    SendDlgItemMessage(7705, EM_LIMITTEXT, 11);
    SendDlgItemMessage(7715, EM_LIMITTEXT, 15);
    SendDlgItemMessage(1030, EM_LIMITTEXT, 8);
    EnableBudgetFields();
    // Field 77B is put together again from the controls straight away, so the shown text agrees
    // with them from the start.
    RebuildField77B();
    ShowPeriodControls();
}

// The status decides whether this is a budget payment. For another status the fields are locked,
// the INN is emptied and the KPP set to 0; the remaining fields keep their contents and are just
// out of reach.
void CSwiftFormView::EnableBudgetFields() {
    m_payerStatus = GetCodeAt(ComboData(2600), PayerStatusCodes());
    const bool open = IsBudgetStatus(m_payerStatus);
    for (int id : {5003, 5005, 7707, 7703, 7711, 7701, 7709, 7705, 7715, 7710, 7717, 7712, 1030})
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(open);
    if (!open) {
        SetText(5003, "");
        SetText(5005, "0");
    }
}

void CSwiftFormView::ShowPeriodControls() {
    // The tax basis picks what the place of the period shows: kind, number and year, or a single
    // date, or the customs code with its label. A basis outside these three groups hides them all.
    const N7Group group = N7GroupOf(GetCodeAt(ComboData(7707), TaxBasisCodes()));
    auto show = [&](int id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    for (int id : {7709, 7710, 7711})
        show(id, group == N7Group::Period);
    show(7712, group == N7Group::Date);
    show(1031, group == N7Group::Customs);
    show(1030, group == N7Group::Customs);
}

void CSwiftFormView::FillPeriodNumbers() {
    const CString kind = GetCodeAt(ComboData(7709), PeriodKindCodes());
    FillCodes(this, 7710, PeriodNumbers(kind), true);
    // The old number need not exist for the new kind, so the user has to choose again. Until then
    // RebuildField77B passes -1 as the number.
    SendDlgItemMessage(7710, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// Controls 7700 and m_payerStatus are results: both are worked out here from the other budget
// controls, and saving takes them as they stand. A handler that changes one of those controls
// therefore has to call this afterwards.
void CSwiftFormView::RebuildField77B() {
    m_payerStatus = GetCodeAt(ComboData(2600), PayerStatusCodes());
    sField77B p;
    p.TaxPayType = GetCodeAt(ComboData(7701), TaxPayTypeCodes());
    p.KBK = Text(7703);
    p.OKATO = Text(7705);
    p.TaxBasis = GetCodeAt(ComboData(7707), TaxBasisCodes());
    p.PeriodKind = GetCodeAt(ComboData(7709), PeriodKindCodes());
    const LRESULT number = SendDlgItemMessage(7710, CB_GETCURSEL),
                  year = SendDlgItemMessage(7711, CB_GETCURSEL);
    // The selection is asked for directly, because ComboData would answer 0 for none; here "none"
    // must be -1 and apart from a real 0.
    p.PeriodNumber = number >= 0 ? static_cast<long>(SendDlgItemMessage(7710, CB_GETITEMDATA, number)) : -1;
    p.PeriodYear = year >= 0 ? static_cast<long>(SendDlgItemMessage(7711, CB_GETITEMDATA, year)) : -1;
    ReadDate(Text(7712), p.PeriodDate);
    p.CustomsCode = Text(1030);
    p.TaxDocNumber = Text(7715);
    ReadDate(Text(7717), p.TaxDocDate);
    SetText(7700, BuildField77B(m_payerStatus, p));
}

// IsFiz decides whether the payer is an entrepreneur with an identity document. Such a payer gets
// the document fields and the button for editing them, and the document is added to the sender's
// text.
void CSwiftFormView::UpdatePayerKind() {
    const bool fiz = P("IsFiz") == "1";
    if (GetDlgItem(1134)) {
        std::vector<sAnalytic> types;
        LoadAnalyticNames(types, 480, MainConnection, 1);
        SendDlgItemMessage(1134, CB_RESETCONTENT);
        for (const sAnalytic& a : types) {
            CString item;
            item.Format("%02ld - %s", static_cast<long>(a.AnalyticCode), a.Name);
            const LRESULT at =
                SendDlgItemMessage(1134, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
            SendDlgItemMessage(1134, CB_SETITEMDATA, at, a.AnalyticCode);
        }
        SetText(m_ed == Edition::Cindravel ? 1050 : 1026,
                fiz ? "50K: Плательщик ИП (физ.лицо)" : "50K: Плательщик");
        for (int id : {1145, 1146, 1147, 1148, 1149, 1150, 1151, 1132, 1134, 1136, 1138, 1140, 1142})
            if (CWnd* c = GetDlgItem(id)) {
                // Bank 9 keeps 1145 and 1132 locked even for an entrepreneur.
                c->EnableWindow(fiz && !(m_bank == 9 && (id == 1145 || id == 1132)));
                // These two stay visible for each kind of payer; the other document controls
                // disappear for a firm.
                if (id != 1145 && id != 1132) c->ShowWindow(fiz ? SW_SHOW : SW_HIDE);
            }
    }
    if (CWnd* b = GetDlgItem(1178)) b->ShowWindow(fiz ? SW_SHOW : SW_HIDE);
    if (!fiz) return;
    ShowPassport();
    Date issued(0L);
    ReadDate(P("PassDate"), issued);
    // The document's block becomes part of the visible sender, and m_docBlock is passed along so
    // that saving can take the same block out again. Without that step the block would be stored
    // and then added a second time on opening.
    SetText(5006, AppendPassportBlock(Text(5006), m_docBlock, std::atol(P("PassT")), P("PassN"), issued,
                                      P("PassDep"), P("PassIdent")));
}

void CSwiftFormView::ShowPassport() {
    // A type that is missing or 0 is passed as -1, which leaves the combo without a selection.
    SelectData(1134, std::atol(P("PassT")) > 0 ? std::atol(P("PassT")) : -1);
    SetText(1136, P("PassN"));
    SetText(1138, P("PassDate"));
    SetText(1140, P("PassDep"));
    SetText(1142, P("PassIdent"));
}

// The document as the controls show it (where the layout has them).
void CSwiftFormView::ReadPassport() {
    // A layout without the document controls keeps the values as they were loaded.
    if (!GetDlgItem(1134)) return;
    const LRESULT sel = SendDlgItemMessage(1134, CB_GETCURSEL);
    m_values["PassT"] =
        sel >= 0 ? Number(static_cast<long>(SendDlgItemMessage(1134, CB_GETITEMDATA, sel))) : CString();
    m_values["PassN"] = Text(1136);
    Date issued(0L);
    // A date that cannot be read does not replace the last good one.
    if (ReadDate(Text(1138), issued)) m_values["PassDate"] = DateToParamText(issued);
    m_values["PassDep"] = Text(1140);
    m_values["PassIdent"] = Text(1142);
}

// What was typed into the form is read first, so the dialog starts from it. After OK the values,
// the document controls and the block in the sender's text are brought up to date together.
void CSwiftFormView::OnEntrepreneurPassport() {
    ReadPassport();
    Date issued(0L);
    ReadDate(P("PassDate"), issued);
    CPassportIPDlg dlg(std::atol(P("PassT")) > 0 ? std::atol(P("PassT")) : -1, P("PassN"), issued,
                       P("PassDep"), P("PassIdent"), this);
    if (dlg.DoModal() != IDOK) return;
    m_values["PassT"] = dlg.m_nType > 0 ? Number(dlg.m_nType) : CString();
    m_values["PassN"] = dlg.m_strNumber;
    m_values["PassDate"] = DateToParamText(dlg.m_dIssued);
    m_values["PassDep"] = dlg.m_strDepartment;
    m_values["PassIdent"] = dlg.m_strIdent;
    ShowPassport();
    SetText(5006, AppendPassportBlock(Text(5006), m_docBlock, dlg.m_nType, dlg.m_strNumber, dlg.m_dIssued,
                                      dlg.m_strDepartment, dlg.m_strIdent));
}

namespace {

// The firm dictionary's forms from "Pardoval.dll", or null (the reason kept).
CIFirmForms2* FirmForms(CClassLoader& loader) {
    if (loader.LoadClass("CFirmForms2", "Pardoval.dll") != 1) return nullptr;
    // The object is cast only after its class, or one of its bases, is found to carry the expected
    // name; an object of another kind gives null. The callers keep the loader beside the pointer
    // for as long as they use it.
    for (const CRuntimeClass* c = loader.GetObject()->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIFirmForms2") == 0)
            return static_cast<CIFirmForms2*>(loader.GetObject());
    return nullptr;
}

CString WithCity(const CString& name, const CString& city) {
    return city.IsEmpty() ? name : name + ", " + city;
}

} // namespace

// After a dictionary button the focus goes on to the next field.
void CSwiftFormView::FocusNextControl() {
    // Posted and not sent, so the focus moves after the click of the dictionary button has been
    // dealt with.
    if (::GetFocus()) PostMessage(WM_NEXTDLGCTL, 0, 0);
}

// Kind 3 is the dictionary of beneficiaries, kind 4 that of banks. The answer is 1 with the
// record's parameters by name in out, or 2 when the dictionary did not load or nothing was chosen.
int CSwiftFormView::SelectFirmRecord(long kind, std::map<std::string, CString>& out) {
    CClassLoader loader;
    CIFirmForms2* forms = FirmForms(loader);
    if (!forms) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONINFORMATION);
        return 2;
    }
    sFirm record;
    if (forms->SelectFirm(&record, kind, nullptr, this) != 1) return 2;
    for (const sExtParam& p : record.ExtParams) {
        CString value = p.Value;
        if (m_ed == Edition::Cindravel) value.TrimRight(" ");
        out[p.ParamID.GetString()] = value;
    }
    // Blanks inside the code go as well, so "AAAA BB 22" becomes "AAAABB22".
    if (m_ed == Edition::Cindravel && kind == 4) out["SWIFT"].Remove(' ');
    // The SWIFT fields take capitals, so the values are put into them; CountryReg is left out
    // because it is read as a number.
    for (auto& [name, value] : out)
        if (name != "CountryReg") MakeUpperText(value);
    return 1;
}

void CSwiftFormView::AddFirmRecord(long kind, const std::vector<std::pair<const char*, CString>>& values) {
    CClassLoader loader;
    CIFirmForms2* forms = FirmForms(loader);
    if (!forms) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONINFORMATION);
        return;
    }
    sFirm record;
    record.DictType = kind;
    std::vector<sExtParam> initial;
    for (const auto& [name, value] : values) {
        sExtParam p;
        p.ParamID = name;
        p.Value = value;
        initial.push_back(p);
    }
    long result = 0;
    forms->NewFirmWithParams(&record, &initial, &result, this);
}

void CSwiftFormView::OnChooseBeneficiary() {
    CModuleResourceManage resources(ModuleInstance());
    std::map<std::string, CString> v;
    if (SelectFirmRecord(3, v) == 1) {
        if (m_ed == Edition::Dunstaval) {
            SetText(5900, v["Acc"]);
            SetText(5903, v["UNP"]);
            SetText(5905, v["KPP"]);
            SetText(5904, v["Name"]);
            SetText(5906, WithCity(v["Address"], v["City"]));
        } else {
            const CString name = v["Name"], mfo = v["MFO"];
            // Four cases: a code alone takes option A, a name alone the other option, both lead to
            // the question, and with neither the options stay as they are. The index operator
            // gives an empty text for a parameter the record lacks, so missing and empty are the
            // same here.
            bool codeOption = !mfo.IsEmpty() && name.IsEmpty();
            bool nameOption = mfo.IsEmpty() && !name.IsEmpty();
            if (!mfo.IsEmpty() && !name.IsEmpty()) {
                codeOption =
                    ::MessageBox(GetSafeHwnd(),
                                 "В выбранном значении получателя задан \"Код банка (БИК)\" и "
                                 "\"Наименование получателя\".\r\nКакую опцию следует установить (A или D) "
                                 "группы \"Бенефициар\"?\r\nВыберите:\t\r\nYes (да) - для установки опции "
                                 "\"A\"\t\r\nNo (нет) - для установки опции \"D\"",
                                 "Вопрос", MB_YESNO | MB_ICONQUESTION) == IDYES;
                nameOption = !codeOption;
            }
            if (codeOption) {
                SetCheck(5901, true);
                SetCheck(5902, false);
                SetText(5903, mfo);
            } else if (nameOption) {
                CString receiver = WithCity(name, v["City"]);
                if (!v["Address"].IsEmpty()) receiver += ", " + v["Address"];
                SetText(5904, receiver);
                SetCheck(5901, false);
                SetCheck(5902, true);
            }
            SetText(5900, v["Acc"]);
            SelectCountry(std::atol(v["CountryReg"]));
            // Called after the options and the code are set, because it shows or empties the code
            // field according to the option.
            UpdateOptions();
        }
        UpdateSwiftText59();
    }
    FocusNextControl();
}

void CSwiftFormView::OnSaveBeneficiary() {
    CModuleResourceManage resources(ModuleInstance());
    // Control 5903 is the bank code in Cindravel and the tax number in Dunstaval, so the same edit
    // is saved under different names.
    if (m_ed == Edition::Cindravel)
        AddFirmRecord(3, {{"Name", Text(5904)}, {"Acc", Text(5900)}, {"MFO", Text(5903)}});
    else
        AddFirmRecord(3, {{"Name", Text(5904)},
                          {"Address", Text(5906)},
                          {"Acc", Text(5900)},
                          {"UNP", Text(5903)},
                          {"KPP", Text(5905)}});
    FocusNextControl();
}

void CSwiftFormView::OnChooseBank57() {
    CModuleResourceManage resources(ModuleInstance());
    std::map<std::string, CString> v;
    if (SelectFirmRecord(4, v) != 1) return;
    const CString name = WithCity(v["BankName"], v["City"]);
    if (m_ed == Edition::Dunstaval) {
        SetText(5701, v["BIC"]);
        SetText(5706, name);
        SetText(5700, v["KorAccCBRF"]);
        FocusNextControl();
        return;
    }
    // The length of the BIC decides. Three characters are a bank number for the list of banks; a
    // longer code, or the SWIFT code, goes into 5704 and the list is cleared with -1. In the full
    // mode a three-character BIC wins over a SWIFT code in the same record.
    const CString bic = v["BIC"], swiftCode = v["SWIFT"];
    auto setOption = [&](bool a) {
        SetCheck(5701, a);
        SetCheck(5703, !a);
    };
    auto setName = [&] {
        // An empty name in the dictionary does not wipe out the one already on the form.
        if (!v["BankName"].IsEmpty()) SetText(5706, name);
    };
    if (m_isShort) {
        // The short mode keeps the option the form fixed.
        if (bic.GetLength() == 3) {
            SetBankBY57(std::atol(bic) % 1000);
            SetText(5704, "");
        } else if (bic.GetLength() >= 9) {
            SetBankBY57(-1);
            SetText(5704, bic);
        } else if (!swiftCode.IsEmpty()) {
            SetBankBY57(-1);
            SetText(5704, swiftCode);
        }
        SetText(5706, name);
    } else if (bic.GetLength() >= 4 && !swiftCode.IsEmpty()) {
        // Option A is taken without asking at bank 13, and at bank 1 while field 56 has neither a
        // name nor a code. Otherwise the user decides which of the two codes is meant.
        bool a = true;
        if (m_bank != 13 && !(m_bank == 1 && Text(5604).IsEmpty() && Text(5603).IsEmpty()))
            a = ::MessageBox(
                    GetSafeHwnd(),
                    "В выбранном значении банка получателя задан \"SWIFT код\" и \"BIC-код\".\r\nКакую "
                    "опцию следует установить (A или D) группы \"Банк бенефициара\"?\r\n\r\nВыберите:\t\r\n"
                    "Yes (да) - для установки опции \"A\" и \"SWIFT код\" \t\r\nNo (нет) - для установки "
                    "опции \"D\" и \"BIC-код\"",
                    "Вопрос", MB_YESNO | MB_ICONQUESTION) == IDYES;
        setOption(a);
        SetText(5704, a ? swiftCode : bic);
        SetBankBY57(-1);
        SetText(5706, name);
    } else if (bic.GetLength() == 3) {
        // Bank 13 is first switched to the list, the same choice as button 1047, and then the bank
        // is selected in it.
        if (m_bank == 13) OnField57Kind(0);
        SetBankBY57(std::atol(bic) % 1000);
        SetText(5704, "");
        setOption(false);
    } else if (!bic.IsEmpty() && swiftCode.IsEmpty()) {
        SetText(5704, bic);
        setOption(false);
        SetBankBY57(-1);
        setName();
    } else if (!swiftCode.IsEmpty()) {
        SetText(5704, swiftCode);
        setOption(true);
        SetBankBY57(-1);
        setName();
    } else {
        SetText(5704, "");
        setOption(false);
        SetBankBY57(-1);
        setName();
    }
    // Selecting an entry from code sends no CBN_SELCHANGE, so the handler for it is called by
    // hand.
    OnBankCodeSelChange();
    FocusNextControl();
}

void CSwiftFormView::OnSaveBank57() {
    CModuleResourceManage resources(ModuleInstance());
    if (m_ed == Edition::Dunstaval)
        AddFirmRecord(
            4, {{"BankName", Text(5706)}, {"BIC", Text(5701)}, {"Acc", ""}, {"KorAccCBRF", Text(5700)}});
    else if (BankBY57() > 0)
        AddFirmRecord(4, {{"BankName", Text(5706)}, {"BIC", Number(BankBY57())}});
    else
        AddFirmRecord(4, {{"BankName", Text(5706)}, {"SWIFT", Text(5704)}});
    FocusNextControl();
}

// The intermediary of field 56 from the firm dictionary's banks.
void CSwiftFormView::OnChooseBank56() {
    CModuleResourceManage resources(ModuleInstance());
    std::map<std::string, CString> v;
    if (SelectFirmRecord(4, v) == 1) {
        const CString name = WithCity(v["BankName"], v["City"]);
        const CString bic = v["BIC"], swiftCode = v["SWIFT"];
        auto setOption = [&](bool a) {
            SetCheck(5601, a);
            SetCheck(5602, !a);
        };
        if (m_isShort) {
            // The short mode asks nothing and prefers the SWIFT code; a record without either code
            // leaves 5603 untouched.
            if (!swiftCode.IsEmpty() || !bic.IsEmpty()) SetText(5603, swiftCode.IsEmpty() ? bic : swiftCode);
            SetText(5604, name);
        } else {
            if (!bic.IsEmpty() && !swiftCode.IsEmpty()) {
                bool a = true;
                if (m_bank != 13)
                    a = ::MessageBox(
                            GetSafeHwnd(),
                            "В выбранном значении корреспондента банка-бенефициара задан \"SWIFT код\" и "
                            "\"BIC-код\".\r\nКакую опцию следует установить (A или D) группы "
                            "\"Корреспондент банка-бенефициара\"?\r\n\r\nВыберите:\t\r\nYes (да) - для "
                            "установки опции \"A\" и \"SWIFT код\" \t\r\nNo (нет) - для установки опции "
                            "\"D\" и \"BIC-код\"",
                            "Вопрос", MB_YESNO | MB_ICONQUESTION) == IDYES;
                setOption(a);
                SetText(5603, a ? swiftCode : bic);
                SetText(5604, name);
            } else {
                // Here at most one code is present. A SWIFT code alone means option A; a BIC, or
                // no code at all, means D, and without a code 5603 is emptied.
                setOption(bic.IsEmpty() && !swiftCode.IsEmpty());
                SetText(5603, !bic.IsEmpty() ? bic : swiftCode);
                if (!v["BankName"].IsEmpty()) SetText(5604, name);
            }
        }
        CWnd* acc56 = GetDlgItem(5600);
        // The account goes to field 56 if its edit is visible and open, and otherwise to the
        // account of field 57.
        SetText(acc56 && acc56->IsWindowEnabled() && acc56->IsWindowVisible() ? 5600 : 5700, v["Acc"]);
        UpdateOptions();
        UpdateField56Dependants();
    }
    FocusNextControl();
}

void CSwiftFormView::OnSaveBank56() {
    CModuleResourceManage resources(ModuleInstance());
    AddFirmRecord(4, {{"BankName", Text(5604)}, {"Acc", Text(5700)}, {"SWIFT", Text(5603)}});
    FocusNextControl();
}

void CSwiftFormView::ApplyFormSettings() {
    if (CindravelSwitch("IsEdit50"))
        for (int id : {21100, 5006})
            if (CWnd* c = GetDlgItem(id)) {
                // A disabled edit and a read-only one are separate states, so both have to be
                // lifted before the user can type.
                c->EnableWindow(TRUE);
                c->SendMessage(EM_SETREADONLY, FALSE);
            }
    if (m_bank == 1) {
        // Bank 1 takes no separate address: the field is emptied before it is locked, and so it is
        // saved empty.
        SetText(5906, "");
        if (CWnd* c = GetDlgItem(5906)) c->EnableWindow(FALSE);
    }
    if (CWnd* c = GetDlgItem(3200)) c->EnableWindow(FALSE);
    // Bank 19 hides the payment term and locks the document date. This runs after loading, so the
    // date set here also replaces that of a stored transfer.
    if (m_bank == 19) {
        SetText(1022, "");
        for (int id : {1022, 1027})
            if (CWnd* c = GetDlgItem(id)) c->ShowWindow(SW_HIDE);
        Date today;
        today.ResetZeroTime();
        SetText(22001, DateToParamText(today));
        if (CWnd* c = GetDlgItem(22001)) c->EnableWindow(FALSE);
    }
}

// Bank 7 classifies the payment by its currency operation; its details
// replace the deal passport of the others.
void CSwiftFormView::OnAdditionalOperParams() {
    CDopParamsOperDlg dlg(m_ed, this);
    // An empty parameter becomes -1 and so stays apart from a stored 0.
    auto number = [this](const char* name) { return P(name).IsEmpty() ? -1L : std::atol(P(name)); };
    dlg.AccComm = P("AccComm");
    dlg.TypeOper = number("TypeOper");
    dlg.CO = P("CO").IsEmpty() ? -1 : std::atol(P("CO"));
    // The stored mark has the opposite sense: "0" means a refund, and an empty one does not. It is
    // turned round again after OK.
    dlg.Refund = P("PriznakPlt") == "0" ? 1 : 0;
    dlg.PCurr = number("PCurr");
    dlg.PDC = std::atol(P("PDC")) < 1 ? 112 : std::atol(P("PDC"));
    dlg.PTC = number("PTC");
    // Cindravel takes the beneficiary's country from the form; in Dunstaval it is fixed at 643. It
    // is passed on twice, as PCC and as KredCountryReg.
    const long country = m_ed == Edition::Cindravel ? Country() : 643;
    dlg.PCC = country > 0 ? country : -1;
    dlg.KodTNVED = P("KodTNVED");
    dlg.StatusOper = number("StatusOper");
    ReadDate(P("ZaimBeg"), dlg.ZaimBeg);
    ReadDate(P("ZaimEnd"), dlg.ZaimEnd);
    dlg.PercCh = P("PercCh") == "1" ? 1 : 0;
    CString perc = P("Perc");
    perc.Replace(",", ".");
    dlg.Perc = std::strtod(perc, nullptr);
    dlg.OperTimeCode = number("OperTimeCode");
    dlg.PSPNum3 = P("PSPNum3");
    dlg.PSPNoReg = P("PSPNoReg") == "1" ? 1 : 0;
    dlg.PltDetail2 = P("PltDetail2");
    dlg.LimitKodTNVED = DeclaredLength(m_ed, "KodTNVED");
    dlg.LimitPltDetail2 = DeclaredLength(m_ed, "PltDetail2");
    dlg.BankBY57 = BankBY57();
    dlg.KredCountryReg = country;
    dlg.PaymentAttribute = P("PrizOpl").IsEmpty() ? -1 : std::atol(P("PrizOpl"));
    if (dlg.DoModal() != IDOK) return;
    // Codes of 0 or less are stored as an empty text, not as "0" or "-1".
    auto code = [](long value) { return value > 0 ? Number(value) : CString(); };
    m_values["AccComm"] = dlg.AccComm;
    m_values["TypeOper"] = dlg.TypeOper >= 0 ? Number(dlg.TypeOper) : CString();
    CString co;
    // At least four digits, so 110 is stored as "0110". -1, the sign for no code, leaves the text
    // empty.
    if (dlg.CO >= 1) co.Format("%.4ld", dlg.CO);
    m_values["CO"] = co;
    m_values["PriznakPlt"] = dlg.Refund ? "0" : "1";
    m_values["PCurr"] = code(dlg.PCurr);
    m_values["PDC"] = code(dlg.PDC);
    m_values["PTC"] = code(dlg.PTC);
    m_values["PCC"] = code(dlg.PCC);
    m_values["KodTNVED"] = dlg.KodTNVED;
    m_values["StatusOper"] = code(dlg.StatusOper);
    m_values["ZaimBeg"] = DateToParamText(dlg.ZaimBeg);
    m_values["ZaimEnd"] = DateToParamText(dlg.ZaimEnd);
    m_values["PercCh"] = dlg.PercCh ? "1" : "0";
    // The rate counts only while its mark is set; otherwise it is stored empty whatever the dialog
    // holds.
    m_values["Perc"] = dlg.PercCh ? PercentText(dlg.Perc) : CString();
    m_values["OperTimeCode"] = Number(dlg.OperTimeCode);
    m_values["PSPNum3"] = dlg.PSPNum3;
    m_values["PSPNoReg"] = dlg.PSPNoReg ? "1" : "0";
    m_values["PltDetail2"] = dlg.PltDetail2;
    // The deal passport and its list are not bank 7's.
    for (const char* name : {"PN1", "PN2", "PSPDate", "PS_Sum", "PSPField2", "_Table", "AccCommCurr"})
        m_values[name].Empty();
}

void CSwiftFormView::OnAdditionalParams() {
    if (m_bank == 7) {
        OnAdditionalOperParams();
        return;
    }
    // The dialog works on copies: m_values is read into its fields before DoModal and written back
    // after OK, so Cancel changes nothing. The limits and IsShort belong to the first half too,
    // since OnInitDialog applies them.
    CDopParamsDlg dlg(m_ed, m_bank, this);
    dlg.IsShort = m_isShort;
    dlg.CO = P("CO");
    dlg.PN1 = P("PN1");
    dlg.PN2 = P("PN2");
    dlg.PSPNum3 = P("PSPNum3");
    dlg.PSPNoReg = P("PSPNoReg") == "1" ? 1 : 0;
    // The date is kept as six digits ("050321") and not in the form's own date format, so it goes
    // through its own pair of functions, here and after OK.
    dlg.PSPDate = PassportDateOf(P("PSPDate"));
    double sum = 0;
    ReadAmount(P("PS_Sum"), sum);
    dlg.PS_Sum = Money(sum);
    dlg.PCurr = std::atol(P("PCurr"));
    dlg.PDC = std::atol(P("PDC"));
    dlg.PTC = std::atol(P("PTC"));
    dlg.PCC = std::atol(P("PCC"));
    dlg.AccComm = P("AccComm");
    dlg.AccCommCurr = P("AccCommCurr").IsEmpty() ? -1 : std::atol(P("AccCommCurr"));
    dlg.KodTNVED = P("KodTNVED");
    dlg.PltDetail2 = P("PltDetail2");
    dlg.LimitCO = DeclaredLength(m_ed, "CO");
    dlg.LimitPN1 = DeclaredLength(m_ed, "PN1");
    dlg.LimitPN2 = DeclaredLength(m_ed, "PN2");
    dlg.LimitKodTNVED = DeclaredLength(m_ed, "KodTNVED");
    dlg.LimitPltDetail2 = DeclaredLength(m_ed, "PltDetail2");
    dlg.LimitPSPField2 = DeclaredLength(m_ed, "PSPField2");
    dlg.Table = P("_Table");
    dlg.PSPField2 = P("PSPField2");
    if (dlg.DoModal() != IDOK) return;
    auto code = [](long value) { return value > 0 ? Number(value) : CString(); };
    m_values["CO"] = dlg.CO;
    m_values["PN1"] = dlg.PN1;
    m_values["PN2"] = dlg.PN2;
    m_values["PSPNum3"] = dlg.PSPNum3;
    m_values["PSPNoReg"] = dlg.PSPNoReg ? "1" : "0";
    m_values["PSPDate"] = PassportDateText(dlg.PSPDate);
    // A zero sum is stored as an empty text and not as "0.00".
    m_values["PS_Sum"] =
        CompareAmounts(dlg.PS_Sum.ToDouble(), 0) == 0 ? CString() : AmountText(dlg.PS_Sum.ToDouble());
    m_values["PCurr"] = code(dlg.PCurr);
    m_values["PDC"] = code(dlg.PDC);
    m_values["PTC"] = code(dlg.PTC);
    m_values["PCC"] = code(dlg.PCC);
    m_values["AccComm"] = dlg.AccComm;
    m_values["AccCommCurr"] = code(dlg.AccCommCurr);
    m_values["KodTNVED"] = dlg.KodTNVED;
    m_values["PltDetail2"] = dlg.PltDetail2;
    m_values["_Table"] = dlg.Table;
    m_values["PSPField2"] = dlg.PSPField2;
}

void CSwiftFormView::OnAdditionalInfo() {
    // Bank 9 keeps its additional information in the transfer itself.
    if (m_bank == 9) {
        CAddInfoDlg dlg(this);
        ReadDate(Text(22001), dlg.PayDate);
        dlg.PayNumber = Text(22000);
        dlg.Text = P("AddInfo");
        dlg.TextLimit = DeclaredLength(m_ed, "AddInfo");
        if (dlg.DoModal() == IDOK) m_values["AddInfo"] = dlg.Text;
        return;
    }
    // The number and the date tie the message to the payment, so without both there is nothing to
    // link it to.
    const CString number = CString(Text(22000)).Trim(), date = CString(Text(22001)).Trim();
    if (number.IsEmpty() || date.IsEmpty()) {
        ::MessageBox(
            GetSafeHwnd(),
            "Для создания/редактирования дополнительного текстового сообщения должны быть заполнены дата и "
            "номер платежа.",
            "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::vector<std::pair<const char*, CString>> initial = {{"PPDate", date}, {"PPNum", number}};
    // Only a transfer that is already stored has an ID to hand over; a new or copied one gets its
    // link in CFrameDialog::AfterStore.
    if (m_frame->m_nMode == 1 && m_frame->m_pID && *m_frame->m_pID)
        initial.emplace_back("PPID", Number(*m_frame->m_pID));
    // The answer replaces the remembered id. Saving stores it with the transfer, and the link
    // itself is written after the transfer has been stored.
    m_refJolvaneID =
        linkedmsg::EditTextMessage(m_frame, kTextMessageType, m_refJolvaneID, nullptr, initial, true);
}

BOOL CSwiftFormView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (m_ed == Edition::Cindravel && header && header->code == TTN_NEEDTEXT) {
        auto* need = reinterpret_cast<NMTTDISPINFO*>(lParam);
        // With TTF_IDISHWND, idFrom is the button's window handle and not its number, so the
        // number is asked from the window.
        const int id = (need->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                                                     : static_cast<int>(header->idFrom);
        // szText is a buffer of set size inside the structure; snprintf cuts a longer text and
        // closes it with a zero.
        std::snprintf(need->szText, sizeof need->szText, "%s",
                      id == 1032 || id == 1133 ? "Выбор кода SWIFT" : "");
        if (result) *result = 0;
        return TRUE;
    }
    return CFormView::OnNotify(wParam, lParam, result);
}

BOOL CSwiftFormView::PreTranslateMessage(MSG* msg) {
    if (m_tips && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) m_tips->RelayEvent(msg);
    // Plus and minus go straight to the control, without the base class's keyboard handling.
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
    CWnd* focus = GetFocus();
    // Stays 0 when the focus is elsewhere or in a window inside a control, and then none of the
    // lists of fields below matches.
    const int id = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    const bool cin = m_ed == Edition::Cindravel;
    // Ctrl+R clears the radio button that has the focus, which a click cannot do. BM_SETCHECK
    // sends no notification, so a click is posted to make the form follow the change.
    if (msg->wParam == 'R' && (GetKeyState(VK_CONTROL) & 0x8000) && focus &&
        (focus->GetStyle() & 0x0F) == BS_AUTORADIOBUTTON) {
        ::SendMessage(focus->GetSafeHwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
        PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
        return TRUE;
    }
    if (msg->wParam != VK_RETURN) return CFormView::PreTranslateMessage(msg);
    // Ctrl+Enter (or Alt+Enter) stores the transfer from any field, as in the other forms.
    const bool store = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    if (!store && cin && m_bank == 13 && id == 5904) {
        focus->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\n"));
        return TRUE;
    }
    // From here Enter is decided in a set order: a long text passes the focus on, a button is
    // pressed, another multi-line edit swallows the key, and what is left stores the transfer.
    // Holding Ctrl or Alt goes straight to storing, so each test before it asks for !store.
    std::vector<int> longTexts = cin ? std::vector<int>{5604, 5706, 5904, 7000, 20100}
                                     : std::vector<int>{7000, 20100, 5706, 5904, 5906};
    if (cin && m_bank == 7) longTexts.push_back(1034);
    const std::vector<int> buttons =
        cin ? std::vector<int>{1003, 1004, 1005, 1006, 1007, 1008, 1011, 1012, 1125, 1178, 1040}
            : std::vector<int>{1003, 1004, 1005, 1006, 1012, 1125, 1178, 1040};
    auto has = [id](const std::vector<int>& ids) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    if (!store && has(longTexts)) {
        SendMessage(WM_NEXTDLGCTL, 0, 0);
        return TRUE;
    }
    if (!store && has(buttons)) {
        PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
        return TRUE;
    }
    // A multi-line field not listed (the read-only ones, field 72) keeps Enter.
    if (!store && focus && (focus->GetStyle() & ES_MULTILINE)) {
        char cls[32] = {};
        ::GetClassName(focus->GetSafeHwnd(), cls, sizeof cls);
        if (std::strcmp(cls, "Edit") == 0) return TRUE;
    }
    // Any other field stores the transfer as the OK button does.
    if (CWnd* ok = m_frame->GetDlgItem(IDOK); ok && LeaveForSave(ok)) {
        // Sent just when LeaveForSave has agreed. The key counts as handled either way, so it does
        // not reach the control as well.
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(ok->GetSafeHwnd()));
    }
    return TRUE;
}

LRESULT CSwiftFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        if (!info || info->iContextType != HELPINFO_WINDOW) return TRUE;
        const CString profile = orn::profile::FilePath();
        // CutLastPathPart takes a buffer it may write to, so the path is copied; + 1 includes the
        // closing zero.
        std::vector<char> path(profile.GetString(), profile.GetString() + profile.GetLength() + 1);
        CString file = payreq::CutLastPathPart(path.data());
        if (file.IsEmpty() || file[file.GetLength() - 1] != '\\') file += "\\";
        file += m_ed == Edition::Cindravel ? "048MARVO.chm" : "049MARVO.chm";
        return HtmlHelp(GetSafeHwnd(), file, HH_DISPLAY_TOPIC, 0) ? TRUE : FALSE;
    }
    return CFormView::WindowProc(message, wParam, lParam);
}

BOOL CSwiftFormView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Handlers that return TRUE end the message here; those without a return let it run on to the
    // base class. Shared numbers come first, then those of one edition, then the buttons common to
    // both.
    if (code == EN_CHANGE && (id == 5904 || id == 5906)) {
        UpdateSwiftText59();
        return TRUE;
    }
    if (code == EN_KILLFOCUS && id == 22001) OnDocDateKillFocus();
    // At bank 7 leaving the payment term has the same effect as leaving the document date.
    if (code == EN_KILLFOCUS && id == (m_ed == Edition::Cindravel ? 1013 : 1022) && m_bank == 7)
        OnDocDateKillFocus();
    if (code == BN_CLICKED && id >= 7100 && id <= 7102) {
        OnChargesClicked();
        return TRUE;
    }
    // The edition has to be tested, because 1007 is a radio button here and a dictionary button in
    // Cindravel. 1008 is likewise an edit in one and a button in the other.
    if (m_ed == Edition::Dunstaval && code == BN_CLICKED && (id == 1002 || id == 1007)) {
        UpdateResidentMode();
        return TRUE;
    }
    if (m_ed == Edition::Dunstaval && code == EN_KILLFOCUS && (id == 1008 || id == 1009))
        UpdatePurposeLimit();
    if (code == BN_CLICKED && id == 1040) {
        OnChoosePurpose();
        return TRUE;
    }
    if (m_ed == Edition::Cindravel) {
        if (code == EN_CHANGE && (id == 5603 || id == 5604)) UpdateField56Dependants();
        if (code == CBN_SELCHANGE && id == 21708) OnBankCodeSelChange();
        if (code == CBN_KILLFOCUS && id == 21708) OnBankCodeKillFocus();
        if (code == EN_KILLFOCUS && id == 5704) UpdateField72Language();
        if (code == CBN_SELCHANGE && id == 1053) OnPurposeLanguageChanged();
        if (code == CBN_KILLFOCUS && id == 3201) OnConvCurrencyKillFocus();
        if (code == EN_KILLFOCUS && id == 1034) OnLatinPurposeKillFocus();
        if (code == EN_CHANGE && id == 1034) OnPurposeLatChange();
        if (code == CBN_SELCHANGE && id == 1031) OnCountrySelChange();
        if (code == BN_CLICKED) {
            switch (id) {
            case 20301:
                OnUrgentClicked();
                return TRUE;
            case 1042:
            case 1043:
                SetCheck(20301, id == 1042);
                return TRUE;
            case 1047:
            case 1048:
                // 0 stands for the bank from the list, 1 for a typed SWIFT code.
                OnField57Kind(id == 1047 ? 0 : 1);
                return TRUE;
            case 1008:
                OnChooseBank56();
                return TRUE;
            case 1007:
                OnSaveBank56();
                return TRUE;
            case 1011:
                OnChoosePaymentCode();
                return TRUE;
            default:
                break;
            }
        }
    }
    if (m_ed == Edition::Dunstaval) {
        if (code == CBN_SELCHANGE && id == 2600) {
            // The status is read first, because whether the fields are open depends on it and
            // field 77B is then built from what is left in them.
            EnableBudgetFields();
            RebuildField77B();
            return TRUE;
        }
        if (code == CBN_SELCHANGE && id == 7707) {
            ShowPeriodControls();
            RebuildField77B();
            return TRUE;
        }
        if (code == CBN_SELCHANGE && id == 7709) {
            // Refilling clears the chosen number, so field 77B is built after it and not before.
            FillPeriodNumbers();
            RebuildField77B();
            return TRUE;
        }
        if ((code == CBN_SELCHANGE && (id == 7701 || id == 7710 || id == 7711)) ||
            (code == EN_KILLFOCUS &&
             (id == 7703 || id == 7705 || id == 7712 || id == 7715 || id == 7717 || id == 1030))) {
            RebuildField77B();
            return TRUE;
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case 1032:
            ChooseSwiftBank(5704, 5706, 5701);
            if (CWnd* c = GetDlgItem(5704)) c->SetFocus();
            return TRUE;
        case 1133:
            ChooseSwiftBank(5603, 5604, 5601);
            UpdateField56Dependants();
            if (CWnd* c = GetDlgItem(5603)) c->SetFocus();
            return TRUE;
        case 1023:
            ChooseRussianBank();
            return TRUE;
        case 4567: {
            // Bank 13's field 72 code may refuse the change: the box goes back.
            const bool on = Checked(4567);
            // The box has already changed itself by the time the click arrives, so on is the new
            // state and !on the former one. UpdateConversion comes last and works from whichever
            // state remained.
            if (!ApplyField72(Currency(), ComboData(3201), on, Checked(20301), Charges()))
                SetCheck(4567, !on);
            UpdateConversion();
            return TRUE;
        }
        case 1125:
            OnAdditionalInfo();
            return TRUE;
        case 1178:
            OnEntrepreneurPassport();
            return TRUE;
        case 1012:
            OnAdditionalParams();
            return TRUE;
        case 1004:
            OnChooseBeneficiary();
            return TRUE;
        case 1003:
            OnSaveBeneficiary();
            return TRUE;
        case 1006:
            OnChooseBank57();
            return TRUE;
        case 1005:
            OnSaveBank57();
            return TRUE;
        // The warning appears when the option has just been switched on and the money leaves in
        // euro (978), from a euro account or by conversion; bank 3 does not get it. It does not
        // stop the change.
        case 5602:
        case 5703:
            // Option D means nothing to a bank of the euro zone: a warning
            // that closes by itself after five seconds.
            if (m_ed == Edition::Cindravel && Checked(id) && m_bank != 3 &&
                (m_currency == 978 || (Checked(4567) && ComboData(3201) == 978)))
                StdCheckMessageBox(
                    this,
                    "Опция \"D\" в поле 56 либо 57 при платеже в Евро (EUR) не используется для "
                    "платежей в Еврозону.",
                    "Предупреждение", MB_OK | MB_ICONEXCLAMATION, nullptr, nullptr, 5000);
            UpdateOptions();
            return TRUE;
        case 5601:
        case 5701:
        case 5901:
        case 5902:
            UpdateOptions();
            return TRUE;
        default:
            break;
        }
    }
    return CFormView::OnCommand(wParam, lParam);
}

int CSwiftFormView::SaveAllQueryParam() {
    const bool cin = m_ed == Edition::Cindravel;
    double amount = 0, amConv = 0;
    // The comma operator shows the message and then returns -1. The amounts and dates are checked
    // before the first parameter is written, so a wrong format leaves the parameters as they were.
    if (!ReadTypedAmount(20300, amount)) return Refuse("Неверный формат суммы!", 20300), -1;
    if (!ReadTypedAmount(20311, amConv)) return Refuse("Неверный формат суммы конверсии!", 20311), -1;
    const int srokId = cin ? 1013 : 1022;
    // 0 stands for a field the edition lacks. Empty dates pass, since ReadDate accepts them.
    for (int id : {22001, 3200, srokId, cin ? 0 : 7712, cin ? 0 : 7717}) {
        if (!id) continue;
        Date d(0L);
        if (!ReadDate(Text(id), d)) return Refuse("Неверный формат даты!", id), -1;
    }
    const bool conv = Checked(4567);
    const long currency = ComboData(20303) > 0 ? ComboData(20303) : m_currency;
    // One number for the three buttons: 0 BEN, 1 OUR, 2 SHA, and -1 for none. The marks from "BEN"
    // to "E" below are all worked out from it, so they cannot contradict each other.
    const int charges = Checked(7101) ? 1 : Checked(7102) ? 2 : Checked(7100) ? 0 : -1;
    CString i32;
    // The letter code of the currency is stored only for a transfer without conversion; otherwise
    // I32 stays empty, as does M05.
    if (!conv) {
        sCurrISOCode iso;
        iso.Code = currency;
        iso.Select(-1);
        i32 = iso.ISO;
    }
    // The purpose: the first n characters in OrderOfPayment, the next m in
    // SenderInfo72 (bank 13 keeps field 72 in its own edit).
    CString purpose = Text(7000), info72;
    // Line breaks become blanks before the text is split, so the lengths are counted on what is
    // really stored.
    purpose.Replace("\r\n", " ");
    if (!(cin && m_bank == 13)) {
        const int n = DeclaredLength(m_ed, "OrderOfPayment"), m = DeclaredLength(m_ed, "SenderInfo72");
        if (n > 0) {
            // With lengths of 140 and 70, a purpose of 200 characters gives 140 and 60; anything
            // beyond 210 would be left out. Without a length for the first part the whole purpose
            // stays in it. The tail has to be taken before purpose is shortened.
            info72 = purpose.Mid(n);
            purpose = purpose.Left(n);
            if (m > 0) info72 = info72.Left(m);
        }
    } else {
        info72 = Text(1035);
    }
    const CString fiz = P("IsFiz") == "1" ? "1" : "0";
    // The last three digits of the own bank's code find its BIC; a bank that is not in the
    // dictionary gives an empty text and not a null pointer.
    const CString bic = CBankDict::GetBICbyCode(GetGlobalData()->MFO % 1000)
                            ? CBankDict::GetBICbyCode(GetGlobalData()->MFO % 1000)
                            : "";
    // Neither button checked gives an empty option. The second letter is a parameter because field
    // 59 uses "Z" where fields 56 and 57 use "D".
    auto option = [&](int a, int d, const char* letterD) {
        return Checked(a) ? CString("A") : Checked(d) ? CString(letterD) : CString();
    };
    // Names and values are collected here first and written in one loop near the end.
    std::vector<std::pair<const char*, CString>> out = {
        {"Number", CString(Text(22000)).Trim()},
        {"Date", CString(Text(22001)).Trim()},
    };
    if (!cin) {
        // Has to come first: it sets m_payerStatus, which is stored on the next line, and text
        // 7700, which is stored as Field77B further down.
        RebuildField77B();
        out.push_back({"CodeTypeOper26T", m_payerStatus});
    }
    out.insert(out.end(), {
                              {"IsQuick", Checked(20301) ? "1" : "0"},
                              {"005", AmountText(amount)},
                              {"026", Number(currency)},
                              {"DateVal", CString(Text(3200)).Trim()},
                              {"Conv", conv ? "1" : "0"},
                              {"AmConv", AmountText(amConv)},
                              {"CurrConv", Number(conv ? ComboData(3201) : 0)},
                              {"I32", i32},
                              {"M05", conv ? CString() : AmountText(amount)},
                              {"OPORO", Checked(1028) ? "1" : "0"},
                              {"OUROUR", Checked(1029) ? "1" : "0"},
                              {"BEN", charges == 0 ? "[X]" : "[ ]"},
                              {"OUR", charges == 1 ? "[X]" : "[ ]"},
                              {"SHA", charges == 2 ? "[X]" : "[ ]"},
                              {"X", charges == 1 ? "X" : ""},
                              {"Y", charges == 0 ? "X" : ""},
                              {"Z", charges == 2 ? "X" : ""},
                              {"E", charges == 1   ? "OUR"
                                    : charges == 0 ? "BEN"
                                    : charges == 2 ? "SHA"
                                                   : ""},
                              {"Acc", m_accountIban},
                          });
    if (!cin)
        out.insert(out.end(),
                   {{"INN", Text(5003)}, {"KPP", std::atol(Text(5005)) ? Text(5005) : CString("0")}});
    // The sender is stored without the document's block, which UpdatePayerKind adds again on the
    // next opening.
    out.insert(out.end(), {{"Sender", StripDocBlock(Text(5006), m_docBlock)},
                           {"UNNSend", Text(20200)},
                           {"AccKorr", P("AccKorr")},
                           {"MFO1", bic}});
    if (cin) {
        CString cbu = Text(1030);
        // A code that reads as 0 counts as not given.
        if (std::atol(cbu) == 0) cbu.Empty();
        // Some values depend on others: option 56 stays empty in the short mode when field 56 has
        // neither code nor name, BICRec is stored only with option A, and the English purpose only
        // for banks 1 and 7.
        out.insert(
            out.end(),
            {
                {"CorrAcc56", Text(5600)},
                {"CorrBIC56", Text(5603)},
                {"Name56", Text(5604)},
                {"Option56", m_isShort && Text(5603).IsEmpty() && Text(5604).IsEmpty()
                                 ? CString()
                                 : option(5601, 5602, "D")},
                {"Acc57", Text(5700)},
                {"BankBY57", Number(BankBY57() > 0 ? BankBY57() : 0)},
                {"BIC57", Text(5704)},
                {"Name57", Text(5706)},
                {"CBU2", cbu},
                {"BankName", Text(5706).Left(255)},
                {"Option57", option(5701, 5703, "D")},
                {"AccRec", Text(5900)},
                {"BICRec", Checked(5901) ? Text(5903) : CString()},
                {"Receiver", Text(5904)},
                {"KredCountryReg", Number(Country() > 0 ? Country() : 0)},
                {"KredCountryRegT", P("KredCountryRegT")},
                {"Option59", option(5901, 5902, "Z")},
                {"UNNRec", Text(1009)},
                {"OrderOfPayment", purpose},
                {"LangOrderOfPayment",
                 m_bank == 13 ? CString(SendDlgItemMessage(1053, CB_GETCURSEL) == 1 ? "1" : "0") : CString()},
                {"SenderInfo72", info72},
                {"AddInfo201", Text(20100)},
                {"FilialName", Text(5007)},
                {"NCode", Text(1010)},
                {"SrokPlt", CString(Text(1013)).Trim()},
                {"NaznTextLat", m_bank == 1 || m_bank == 7 ? Text(1034) : CString()},
            });
    } else {
        CString bankName = Text(5706);
        // The bank's BIC is added to its name for BankName, with a comma only where there is a
        // name.
        if (!Text(5701).IsEmpty()) {
            CString t;
            t.Format("%s код %s", (bankName + (bankName.IsEmpty() ? "" : ", ")).GetString(),
                     Text(5701).GetString());
            bankName = t;
        }
        // The account and name of the non-resident bank's client are stored only while that choice
        // is on, so texts left in the closed fields are not kept.
        const bool nr = Checked(1007);
        out.insert(out.end(), {
                                  {"IsBankBenNR", nr ? "1" : "0"},
                                  {"ReceiverNR", nr ? Text(1008) : CString()},
                                  {"AccRecNR", nr ? Text(1009) : CString()},
                                  {"BicRus57", Text(5701)},
                                  {"Acc57", Text(5700)},
                                  {"Name57", Text(5706)},
                                  {"BankName", bankName.Left(255)},
                                  {"AccRec", Text(5900)},
                                  {"INNRec", Text(5903)},
                                  {"KPPRec", Text(5905)},
                                  {"Receiver", Text(5904)},
                                  {"ReceiverAddr", Text(5906)},
                                  {"VO", Number(std::atol(Text(7001)))},
                                  {"SrokPlt", CString(Text(1022)).Trim()},
                                  {"OrderOfPayment", purpose},
                                  {"SenderInfo72", info72},
                                  {"AddInfo201", Text(20100)},
                                  {"Field77B", Text(7700)},
                                  {"FilialName", Text(5007)},
                              });
    }
    // What the currency-control dialogs edit stays as it was loaded.
    for (const char* name :
         {"CO", "PN1", "PN2", "PSPNum3", "PSPNoReg", "PS_Sum", "PSPDate", "PCurr", "PDC", "PTC", "PCC",
          "AccComm", "AccCommCurr", "PSPField2", "PltDetail2", "_Table", "Vid_tovara", "Desc_tovar"})
        out.push_back({name, P(name)});
    out.push_back({"PSPField", ""});
    out.push_back({"PltDetail", ""});
    // A copy must not carry on the credit payment id of the transfer it came from.
    if (cin && m_frame->m_nMode == 2) out.push_back({"CreditPlatID", ""});
    if (!cin && m_bank == 9) out.push_back({"UNNRec", Text(5903)});
    out.push_back({"KodTNVED", P("KodTNVED")});
    if (m_bank == 7)
        for (const char* name :
             {"TypeOper", "StatusOper", "ZaimBeg", "ZaimEnd", "PercCh", "Perc", "OperTimeCode", "PriznakPlt"})
            out.push_back({name, P(name)});
    // Bank 9 stores the additional text itself, the others the id of the linked message, with an
    // empty text for "no message".
    if (m_bank == 9)
        out.push_back({"AddInfo", P("AddInfo")});
    else
        out.push_back({"RefJolvaneID", m_refJolvaneID ? Number(m_refJolvaneID) : CString()});
    // Has to run before the document values are listed below, since it takes the user's edits from
    // the controls into m_values.
    if (fiz == "1") ReadPassport();
    CString passT;
    // At least two digits: type 3 is stored as "03".
    if (std::atol(P("PassT")) > 0) passT.Format("%02ld", std::atol(P("PassT")));
    out.insert(out.end(), {{"IsFiz", fiz},
                           {"PassT", passT},
                           {"PassN", P("PassN")},
                           {"PassDate", P("PassDate")},
                           {"PassDep", P("PassDep")},
                           {"PassIdent", P("PassIdent")},
                           {"NameAdr", fiz == "1" ? Text(1132) : CString()}});

    std::vector<CParam>& params = *m_frame->m_pParams;
    CString error;
    // Problems do not stop the loop; they gather in error and are shown together after the rate
    // has been checked too.
    for (const auto& [name, value] : out)
        SetParamValue(params, name, value, error);
    double rate = 0;
    // Without a conversion the rate is stored as 0, whatever the edit shows.
    if (conv) {
        CString c = Text(20312);
        c.Replace(",", ".");
        rate = std::strtod(c, nullptr);
    }
    CheckParamDouble(params, "Course", rate, error);
    if (!error.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), "Ошибки в структуре параметров:\r\n" + error, "Сохранение параметров",
                     MB_OK | MB_ICONERROR);
        return -1;
    }
    return 1;
}

// ------------------------------------------------------------------ the frame

CFrameDialog::CFrameDialog(Edition edition, int mode, std::vector<CParam>* params, Account* account, long* id,
                           long* status, CWnd* parent)
    : CStdFormDlg(edition == Edition::Cindravel ? IDD_CIN_FRAME : IDD_DUN_FRAME, mode, params, account, id,
                  status, parent),
      m_ed(edition) {}

CFrameDialog::~CFrameDialog() = default;

long CFrameDialog::GetQueryType() const {
    return QueryTypeOf(m_ed);
}

CString CFrameDialog::GetLayoutKey() const {
    return m_ed == Edition::Cindravel ? "DialogParameters\\CFrameDialog_CINDRAVELView"
                                      : "DialogParameters\\CFrameDialog_DUNSTAVALView";
}

BOOL CFrameDialog::OnInitDialog() {
    CModuleResourceManage resources(ModuleInstance());
    CStdFormDlg::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_TRANSFER)), FALSE);
    // At bank 1 a new or copied transfer needs this setting; a stored one still opens. EndDialog
    // may be called during initialisation: the dialog then closes without waiting for the user.
    if (BankNoByCode() == 1 && m_nMode != 1 && !IsAccCheckOn()) {
        ::MessageBox(GetSafeHwnd(), kEntrepreneurMarkMissing, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

void CFrameDialog::CreateForm() {
    CModuleResourceManage resources(ModuleInstance());
    // Two bank numbers are in play: this one steers the form's rules, while the one from
    // BankNoByCode picks the layout.
    const int bank = BankNoOfForm(m_ed);
    m_form = new CSwiftFormView(m_ed, this, FormLayoutOf(m_ed, BankNoByCode()), bank);
    if (!m_form->CreateIn(this)) {
        delete m_form;
        // A null m_form is the sign that there is no form; SaveForm, AfterStore and OnCancel test
        // for it.
        m_form = nullptr;
        return;
    }
    CRect window, client;
    GetWindowRect(&window);
    // The width follows the form while the height stays. The client area is measured again after
    // the frame has changed, because the form is then fitted to the new size.
    const int width = payreq::FrameWidthFor(*m_form);
    SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(&client);
    m_form->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() - kButtonsHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_form->SetFocus();
}

void CFrameDialog::AfterStore(const CLIENT_SQUERY::sQuery& query) {
    // Runs once the transfer is stored, for only then does query.ID name something the message can
    // be linked to. 0 means no message was made.
    const long messageId = m_form ? m_form->GetRefJolvaneID() : 0;
    if (!messageId) return;
    CString number, date;
    query.GetParam("Number", number);
    query.GetParam("Date", date);
    linkedmsg::ReportLink(
        linkedmsg::WriteLink(kTextMessageType, messageId, query.ID, number, date), messageId, this,
        m_ed == Edition::Cindravel ? "CCINDRAVELView::SetRefJolvaneID" : "CDUNSTAVALView::SetRefJolvaneID");
}

BOOL CFrameDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    constexpr UINT kHelpCommand = 57670;
    constexpr DWORD_PTR kTransferTopic = 35048;
    if (LOWORD(wParam) == kHelpCommand && m_ed == Edition::Cindravel) {
        const CWinApp* app = AfxGetApp();
        if (app && app->m_pszHelpFilePath && *app->m_pszHelpFilePath)
            HtmlHelp(GetSafeHwnd(), app->m_pszHelpFilePath, HH_HELP_CONTEXT, kTransferTopic);
        // The command counts as handled even when no help file is set.
        return TRUE;
    }
    return CStdFormDlg::OnCommand(wParam, lParam);
}

void CFrameDialog::OnCancel() {
    // The message made for a transfer that is never stored goes with it, as
    // does one made while a stored transfer was edited.
    if (m_form && m_form->GetRefJolvaneID() != m_form->GetOpenedRefJolvaneID())
        linkedmsg::DeleteLinkedMessage(m_form->GetRefJolvaneID(), this);
    // The base class closes the dialog, so the ids have to be compared before this call, while the
    // form is still there. Opened with message 12 and now holding 15, the form loses 15; if it
    // still holds 12, nothing is deleted.
    CStdFormDlg::OnCancel();
}

int CFrameDialog::SaveForm() {
    CModuleResourceManage resources(ModuleInstance());
    // 1 when the parameters were written, -1 when a check refused them, 0 when there is no form to
    // save.
    return m_form ? m_form->SaveAllQueryParam() : 0;
}

long CFrameDialog::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int*) {
    CModuleResourceManage resources(ModuleInstance());
    // The namespace has to be written out: inside the class the bare name means this method. The
    // entry point CheckQuery passes 1 as the last argument, the form 0.
    return swift::CheckQueryInternal(m_ed, query, parent, controlId, 0);
}

int RunTransferForm(Edition edition, int mode, std::vector<CParam>* params, Account* account, long* id,
                    long* status, CWnd* parent) {
    CFrameDialog frame(edition, mode, params, account, id, status, parent);
    const INT_PTR rc = frame.DoModal();
    // 1 after OK, -1 when the dialog could not be created, 2 for every other way of closing it.
    return rc == IDOK ? 1 : rc == -1 ? -1 : 2;
}

} // namespace swift
