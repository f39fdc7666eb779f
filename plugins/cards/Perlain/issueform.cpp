/*
 * Runs the card issue form: it loads a query's parameters into members and buttons, keeps
 * dependent controls in step and writes everything back. The account fixes or narrows the
 * currency, the currency limits the card kinds, and the gold kind fixes the term, so
 * OnAccountChanged calls ApplyKinds, which calls ApplyTerm. Texts, dates, kind, term and residency
 * are shown through UpdateData, while the currency buttons and check boxes are set by hand.
 * HolderFields lists the shared parameters once for both directions.
 */
#include "issueform.h"

#include "core/ostrevan/globaldata.h"
#include "linkedlimits.h"
#include "paramio.h"
#include "resource.h"
#include "smallcontrols.h"

namespace {

// The currency buttons by Val (EUR, USD, national, RUB), the card kinds by
// position, the terms by SrokNew.
constexpr int kValButtons[4] = {1033, 1034, 1035, 1042};
// m_kind holds a position in this list; CardKindPosition and CardKindCode translate from and to
// the stored CardType. DoDataExchange and ApplyKinds repeat the ids in the same order, so they
// must change together.
constexpr int kKindButtons[4] = {1036, 1024, 1048, 1039};
constexpr int kTermButtons[3] = {1015, 1016, 1030};
// The SMS number and the three destination boxes, usable only while 1028 is checked.
constexpr int kSmsControls[4] = {1029, 1044, 1045, 1053};
const char* const kLatinTyped = "QWERTYUIOPASDFGHJKLZXCVBNM'-. ";
const char* const kDigitsAndCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

} // namespace

// The holder's and the contract's parameters, read and written alike.
template <class Text, class Date> void CIssueForm::HolderFields(Text text, Date date) {
    // text and date are callables, so Date inside this template is the type of a callable and not
    // the date class. Loading passes lambdas that fill the members, saving passes lambdas that
    // store them. The order also decides which failing parameter is met first.
    text("FaceSerName", m_surname);
    text("FaceName", m_name);
    text("FaceSecName", m_secName);
    date("BirthDate", m_birth);
    text("NameSurnameLat", m_nameLat);
    text("PassportSerNum", m_passportSerNum);
    date("PassportDate", m_passportDate);
    text("PassportWhome", m_passportWhome);
    text("OwnNum", m_ownNum);
    // The code is not exchanged with a control; it is carried from loading to saving so that an
    // edited query keeps it.
    text("PhoneWorkCode", m_phoneWorkCode);
    text("PhoneWorkNum", m_phoneWork);
    text("PhoneMobile", m_phoneMobile);
    text("MotherSurname", m_mother);
    text("DogNum", m_dogNum);
    date("DogDate", m_dogDate);
}

CIssueForm::CIssueForm(orn::accountcert::CCertHost* host) : CCardForm(IDD_PERLAIN_FORM, host) {}

void CIssueForm::DoDataExchange(CDataExchange* pDX) {
    CCardForm::DoDataExchange(pDX);
    const struct {
        int id;
        CWnd* control;
    } controls[] = {{1003, &m_contractEdits[0]}, {1004, &m_contractEdits[1]}, {1005, &m_contractEdits[2]},
                    {1006, &m_surnameEdit},      {1007, &m_nameEdit},         {1008, &m_secNameEdit},
                    {1010, &m_latEdit},          {1009, &m_birthEdit},        {1013, &m_passportEdit},
                    {1019, &m_whomEdit},         {1018, &m_passportDateEdit}, {1012, &m_ownNumEdit},
                    {1022, &m_workEdit},         {1023, &m_mobileEdit},       {1014, &m_motherEdit},
                    {1029, &m_smsEdit},          {1025, &m_dogNumEdit},       {1026, &m_dogDateEdit},
                    {1049, &m_dateEdit}};
    // DDX_Control subclasses each window on the first exchange, so the member edits are attached
    // before any value is moved.
    for (const auto& c : controls)
        DDX_Control(pDX, c.id, *c.control);
    for (int i = 0; i < 3; ++i)
        DDX_Text(pDX, 1003 + i, m_contract[i]);
    DDX_Text(pDX, 1006, m_surname);
    DDX_Text(pDX, 1007, m_name);
    DDX_Text(pDX, 1008, m_secName);
    DDX_Text(pDX, 1010, m_nameLat);
    DDX_Date(pDX, 1009, m_birth);
    DDX_Text(pDX, 1013, m_passportSerNum);
    DDX_Text(pDX, 1019, m_passportWhome);
    DDX_Date(pDX, 1018, m_passportDate);
    DDX_Text(pDX, 1012, m_ownNum);
    DDX_Text(pDX, 1022, m_phoneWork);
    DDX_Text(pDX, 1023, m_phoneMobile);
    DDX_Text(pDX, 1014, m_mother);
    DDX_Text(pDX, 1029, m_smsTel);
    DDX_Text(pDX, 1025, m_dogNum);
    DDX_Date(pDX, 1026, m_dogDate);
    DDX_Date(pDX, 1049, m_date);
    // With no button checked, kind, term and residency become -1, whereas m_val keeps its previous
    // value.
    if (pDX->m_bSaveAndValidate) {
        m_kind = CheckedOf({1036, 1024, 1048, 1039});
        m_srok = CheckedOf({1015, 1016, 1030});
        m_rezident = CheckedOf({1017, 1020});
        for (int v = 0; v < 4; ++v)
            if (IsDlgButtonChecked(kValButtons[v])) m_val = v;
    } else {
        // The currency buttons are not set here; callers that change m_val show it themselves with
        // CheckOne.
        CheckOne({1036, 1024, 1048, 1039}, m_kind);
        CheckOne({1015, 1016, 1030}, m_srok);
        CheckOne({1017, 1020}, m_rezident);
    }
}

BEGIN_MESSAGE_MAP(CIssueForm::RussianNameEdit, CRestrStrEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CIssueForm::RussianNameEdit::OnRefusedSymbol(unsigned int) {
    m_hint.m_nFlags = CHintWnd::kRight;
    m_hint.ShowHint(this, "Фамилия, имя и отчество вводятся русскими буквами; "
                          "латинскими буквами - в поле \"Имя и Фамилия латинскими буквами\".");
}

// The base class alone decides; an accepted letter merely takes away the hint that a refused one
// brought up.
int CIssueForm::RussianNameEdit::IsValidSymbol(unsigned int ch) {
    const int valid = CRestrStrEdit::IsValidSymbol(ch);
    if (valid) m_hint.HideHint();
    return valid;
}

void CIssueForm::RussianNameEdit::OnKillFocus(CWnd* newWnd) {
    // The hint must not stay on screen once the field has lost the focus.
    m_hint.HideHint();
    CRestrStrEdit::OnKillFocus(newWnd);
}

// The steps depend on their order. The first UpdateData attaches the edits before they get their
// symbol sets. InitInputParam then fills the members and the second UpdateData shows them; only
// after that may ApplyKinds run, because it takes the kind from the buttons and not from m_kind.
// OnAccountChanged follows, so a chosen account overrules the stored currency.
void CIssueForm::InitForm() {
    InitCardForm(orn::cards::CurrencyFilter::CardCurrencies);
    UpdateData(FALSE);
    for (CRestrStrEdit* e : {&m_surnameEdit, &m_nameEdit, &m_secNameEdit})
        e->SetValidSymbols(orn::cards::kRussianLetters);
    m_latEdit.SetValidSymbols(kLatinTyped);
    m_passportEdit.SetValidSymbols(kDigitsAndCapitals);
    m_ownNumEdit.SetValidSymbols(kDigitsAndCapitals);
    for (int id : {1021, 1047, 1050})
        if (auto* button = static_cast<CButton*>(GetDlgItem(id)))
            button->SetBitmap(reinterpret_cast<HBITMAP>(
                static_cast<UINT_PTR>(id == 1021 ? IDB_PERLAIN_PICK : IDB_PERLAIN_HINT)));
    SetDlgItemText(1035, orn::cards::NationalIso());
    // The limits group stays out of sight.
    for (int id : {1055, 1056, 1057, 1058})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    CheckDlgButton(1055, BST_CHECKED);
    SetTextLimits({{"ContractNum1", 1003},
                   {"ContractNum2", 1004},
                   {"ContractNum3", 1005},
                   {"FaceSerName", 1006},
                   {"FaceName", 1007},
                   {"FaceSecName", 1008},
                   {"NameSurnameLat", 1010},
                   {"PassportSerNum", 1013},
                   {"PassportWhome", 1019},
                   {"OwnNum", 1012},
                   {"PhoneWorkNum", 1022},
                   {"PhoneMobile", 1023},
                   {"MotherSurname", 1014},
                   {"DogNum", 1025}});
    InitInputParam();
    UpdateData(FALSE);
    CheckOne({1033, 1034, 1035, 1042}, static_cast<int>(m_val));
    ApplyKinds();
    ApplyTerm();
    // Passing false keeps a loaded number and its boxes even when SMS is off; a click on 1028
    // would clear them.
    ApplySms(false);
    OnAccountChanged();
    SetScrollSizes(MM_TEXT, GetTotalSize());
}

void CIssueForm::InitInputParam() {
    const int mode = Mode();
    const Date now;
    const Date today(now.GetDay(), now.GetMonth(), now.GetYear());
    // A single listed account is chosen outright; with several the choice is left to the user.
    if (mode == 0) {
        if (m_accounts.size() == 1) SelectAccount(0);
        m_contract[1] = "-C-";
    }
    // Mode 1 takes the stored date below, while a query opened in mode 0 or 2 starts with today's.
    if (mode == 0 || mode == 2) m_date = today;
    if (mode != 1 && mode != 2) return;
    CString failures, errors;
    std::vector<CParam>& params = Params();
    // Reading goes on after a parameter that fails. Its name is added to failures, and
    // ShowInitFailures gets them all together at the end.
    try {
        if (mode == 1 && GetParamDate(params, "003", m_date, errors)) failures += "003 ";
        ReadStoredAccount(failures, false);
        // Noted as soon as the account has been read, but reported after the parameter names.
        const bool listed = SelectedAccount() >= 0;
        const auto text = [&](const char* name, CString& value) {
            if (GetParamValue(params, name, value, errors)) failures += CString(name) + " ";
        };
        const auto number = [&](const char* name, long& value) {
            if (GetParamLong(params, name, value, errors)) failures += CString(name) + " ";
        };
        const auto date = [&](const char* name, Date& value) {
            if (GetParamDate(params, name, value, errors)) failures += CString(name) + " ";
        };
        long quick = 0, kind = 0, srok = 0, rezident = 0, sms = 0, in = 0, out = 0, all = 0;
        text("ContractNum1", m_contract[0]);
        text("ContractNum2", m_contract[1]);
        text("ContractNum3", m_contract[2]);
        number("IsQuick", quick);
        number("Val", m_val);
        number("CardType", kind);
        number("SrokNew", srok);
        HolderFields(text, date);
        number("Rezident", rezident);
        number("SendSMS", sms);
        text("SMSTel", m_smsTel);
        number("IsInBLR", in);
        number("IsOutBLR", out);
        number("IsAll", all);
        if (!listed) failures += kAccountNotListed;
        // An unknown kind falls back to position 0. Term and residency are not corrected: a value
        // without a button leaves its group unchecked, is read back as -1 on saving, and the check
        // refuses that.
        m_kind = std::max(0, orn::cards::CardKindPosition(kind));
        m_srok = static_cast<int>(srok);
        m_rezident = static_cast<int>(rezident);
        // Keeps m_val a valid index, since OnAccountChanged looks up kValButtons with it.
        if (m_val < 0 || m_val > 3) m_val = 0;
        // These boxes have no members behind them; saving asks the buttons again.
        CheckDlgButton(1027, quick == 1);
        CheckDlgButton(1028, sms == 1);
        CheckDlgButton(1044, in == 1);
        CheckDlgButton(1045, out == 1);
        CheckDlgButton(1053, all == 1);
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CReqCorpCardDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CReqCorpCardDlg::_InitInputParam");
    }
    ShowInitFailures(failures);
}

// A position outside the list clears every button. With 1015, 1016, 1030 and position 2, only 1030
// ends up checked.
void CIssueForm::CheckOne(std::initializer_list<int> ids, int checked) {
    int i = 0;
    for (int id : ids)
        CheckDlgButton(id, i++ == checked ? BST_CHECKED : BST_UNCHECKED);
}

// The reverse of CheckOne: the position of the first checked button, or -1 if there is none.
int CIssueForm::CheckedOf(std::initializer_list<int> ids) const {
    int i = 0;
    for (int id : ids) {
        if (IsDlgButtonChecked(id)) return i;
        ++i;
    }
    return -1;
}

void CIssueForm::OnAccountChanged() {
    const sAccountItem* item = Chosen();
    // Without an account any currency may be chosen, and m_val and the card kinds stay as they
    // are.
    if (!item) {
        for (int id : kValButtons)
            GetDlgItem(id)->EnableWindow(TRUE);
        return;
    }
    // All four are disabled and cleared first, so the branches below only have to enable what the
    // account allows.
    for (int id : kValButtons) {
        GetDlgItem(id)->EnableWindow(FALSE);
        CheckDlgButton(id, BST_UNCHECKED);
    }
    if (item->IsRub == 1) {
        m_val = 2;
        GetDlgItem(kValButtons[2])->EnableWindow(TRUE);
    } else if (GetGlobalData()->IbanMode == 1) {
        // An IBAN account fixes the currency, so one button stays enabled. 643, 840 and 933 take
        // the position ValOfCurrency gives them; any other code, 978 included, ends at 0, the EUR
        // button.
        m_val = std::max(0, orn::cards::ValOfCurrency(item->Curr == 933 ? 933 : item->Curr));
        if (item->Curr != 643 && item->Curr != 840 && item->Curr != 933) m_val = 0;
        GetDlgItem(kValButtons[m_val])->EnableWindow(TRUE);
    } else {
        // Outside IBAN mode a foreign account leaves the three foreign currencies open. A leftover
        // national 2 moves to 0, while 1 or 3 stays chosen.
        if (m_val == 2) m_val = 0;
        for (int v : {0, 1, 3})
            GetDlgItem(kValButtons[v])->EnableWindow(TRUE);
    }
    CheckDlgButton(kValButtons[m_val], BST_CHECKED);
    ApplyKinds();
}

void CIssueForm::SetVal(long val) {
    // The new currency may rule out the kind now checked, hence the second step.
    m_val = val;
    ApplyKinds();
}

void CIssueForm::ApplyKinds() {
    // Taken from the buttons because a click on a kind does not update m_kind. Nothing checked
    // counts as position 0.
    m_kind = std::max(0, CheckedOf({1036, 1024, 1048, 1039}));
    const orn::cards::KindsOffered offered = orn::cards::CardKindsForCurrency(m_val, m_kind);
    for (int i = 0; i < 4; ++i)
        GetDlgItem(kKindButtons[i])->EnableWindow(offered.enabled[i]);
    // The position that comes back may differ from the one passed in, so both the member and the
    // buttons follow it before the term is settled.
    m_kind = offered.position;
    CheckOne({1036, 1024, 1048, 1039}, m_kind);
    ApplyTerm();
}

// The gold kind comes with term position 2, as the check demands SrokNew 2 for kind 7. Leaving
// gold enables the term buttons again but keeps the term that was set.
void CIssueForm::ApplyTerm() {
    const bool gold = IsDlgButtonChecked(1048) != 0;
    if (gold) CheckOne({1015, 1016, 1030}, 2);
    for (int id : kTermButtons)
        GetDlgItem(id)->EnableWindow(!gold);
}

void CIssueForm::ApplySms(bool clear) {
    const bool on = IsDlgButtonChecked(1028) != 0;
    for (int id : kSmsControls)
        GetDlgItem(id)->EnableWindow(on);
    // Clearing matters because the check refuses a number or a destination while SMS is off, and
    // the user could not empty the disabled controls.
    if (!on && clear) {
        SetDlgItemText(1029, "");
        for (int id : {1044, 1045, 1053})
            CheckDlgButton(id, BST_UNCHECKED);
    }
}

void CIssueForm::MoveFocusOn() {
    // With both arguments 0 the focus goes to the next control that has a tab stop.
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CIssueForm::OnPickContract() {
    // Typed values must reach the members first, or the UpdateData(FALSE) further down would put
    // the old ones back.
    UpdateData(TRUE);
    sFirm record;
    // The contracts of the card account's currency.
    CString filter;
    // For an 840 account the filter is Cur=840~; without an account or a currency code the picker
    // gets null.
    if (const sAccountItem* item = Chosen(); item && item->Curr > 0) filter.Format("Cur=%ld~", item->Curr);
    if (!m_picker.Pick(this, "ContractNum_Cur", "Номера контракта и валюты", "ContractNum,Cur", record,
                       filter.IsEmpty() ? nullptr : filter.GetString())) {
        MoveFocusOn();
        return;
    }
    const CString contract = orn::cards::FirmValue(record, "ContractNum");
    const long currency = std::atol(orn::cards::FirmValue(record, "Cur").GetString());
    if (const sAccountItem* item = Chosen()) {
        // 974 and 933 both count as national. A 933 contract for an account whose IsRub is 0 is
        // refused, as is an 840 contract for one whose IsRub is 1, before the contract parts or
        // the currency change.
        const bool national = currency == 974 || currency == 933;
        if ((item->IsRub == 1) != national) {
            CString text;
            text.Format("Выбранный номер контракта %s и валюта %d не соответствуют валюте карт-счета.",
                        contract.GetString(), static_cast<int>(currency));
            MessageBox(text, "Ошибка", MB_OK | MB_ICONSTOP);
            return;
        }
    }
    orn::cards::SplitContract(contract, m_contract);
    // A currency without a position leaves m_val as it was.
    if (const int val = orn::cards::ValOfCurrency(currency); val >= 0) m_val = val;
    CheckOne({1033, 1034, 1035, 1042}, static_cast<int>(m_val));
    ApplyKinds();
    UpdateData(FALSE);
    // A picked contract is locked together with its currency. Choosing an account afterwards
    // enables currency buttons again through OnAccountChanged, but not the contract edits.
    for (int id : {1003, 1004, 1005})
        GetDlgItem(id)->EnableWindow(FALSE);
    for (int id : kValButtons)
        GetDlgItem(id)->EnableWindow(FALSE);
    MoveFocusOn();
}

// Returns TRUE for what it handles itself; any other command goes on to the base class.
BOOL CIssueForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == 1002 && code == CBN_SELCHANGE) {
        OnAccountChanged();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case 1021:
            OnPickContract();
            return TRUE;
        case 1033:
        case 1034:
        case 1035:
        case 1042:
            // Turns the button into its position in kValButtons, so 1042 becomes 3.
            SetVal(id == 1033 ? 0 : id == 1034 ? 1 : id == 1035 ? 2 : 3);
            return TRUE;
        case 1036:
        case 1024:
        case 1048:
        case 1039:
            // Only the term depends on the kind, so nothing else is refreshed; m_kind catches up
            // at the next ApplyKinds or exchange.
            ApplyTerm();
            return TRUE;
        case 1028:
            ApplySms(true);
            return TRUE;
        case 1057:
            // The hidden limits command: a linked application of the standard or the individual limits.
            orn::cards::MakeLinkedLimits(this, IsDlgButtonChecked(1056) ? 243 : 249);
            return TRUE;
        case 1047:
            ShowTextPopup(GetDlgItem(id), "При отсутствии отчества проставляется \"тире\".");
            return TRUE;
        case 1050:
            ShowTextPopup(GetDlgItem(id), "Visa Business Gold выпускается\r\nруководителям юридического "
                                          "лица,\r\nсрок действия карточки 3 года.");
            return TRUE;
        default:
            break;
        }
    }
    return CCardForm::OnCommand(wParam, lParam);
}

bool CIssueForm::ClicksOnEnter(int id) const {
    return id == 1021;
}

// Writes in a fixed order and stops at the first error: once errors holds text, the remaining
// steps are skipped and FinishSave receives that error. What was written before it stays in the
// parameters.
int CIssueForm::SaveToParams() {
    UpdateData(TRUE);
    std::vector<CParam>& params = Params();
    CString errors;
    try {
        const auto ok = [&] { return errors.IsEmpty(); };
        SaveAccount(errors);
        for (int i = 0; i < 3 && ok(); ++i) {
            CString name;
            name.Format("ContractNum%d", i + 1);
            SetParamString(params, name, m_contract[i], errors);
        }
        // The kind is stored as its code and not as the position held in m_kind, the reverse of
        // what InitInputParam does.
        const struct {
            const char* name;
            long value;
        } numbers1[] = {{"IsQuick", IsDlgButtonChecked(1027) ? 1 : 0},
                        {"Val", m_val},
                        {"CardType", orn::cards::CardKindCode(m_kind)},
                        {"SrokNew", m_srok}};
        for (const auto& n : numbers1)
            if (ok()) SetParamLong(params, n.name, n.value, errors);
        const auto text = [&](const char* name, const CString& value) {
            if (ok()) SetParamString(params, name, value, errors);
        };
        const auto date = [&](const char* name, const Date& value) {
            if (ok()) SetParamDate(params, name, value, errors);
        };
        const auto number = [&](const char* name, long value) {
            if (ok()) SetParamLong(params, name, value, errors);
        };
        // The same list as in loading, here with lambdas that test ok() before each write.
        HolderFields(text, date);
        date("003", m_date);
        number("Rezident", m_rezident);
        number("SendSMS", IsDlgButtonChecked(1028) ? 1 : 0);
        text("SMSTel", m_smsTel);
        number("IsInBLR", IsDlgButtonChecked(1044) ? 1 : 0);
        number("IsOutBLR", IsDlgButtonChecked(1045) ? 1 : 0);
        number("IsAll", IsDlgButtonChecked(1053) ? 1 : 0);
    } catch (...) {
        // An exception gives 0 and bypasses FinishSave, so no message comes from here.
        return 0;
    }
    return FinishSave(errors);
}
