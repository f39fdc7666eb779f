/*
 * Fills, shows and saves the form of the card contract application; the members are the state
 * shared between the controls and the parameter list. InitForm loads the accounts, takes the
 * values from the passport or the parameters through InitInputParam and then lets account and
 * currency restrict the buttons. After that OnCommand routes the user's choices to handlers that
 * first read the controls into the members. SaveToParams reads them in the same way and writes
 * them to the parameters. Card kinds and linked limits apply to type 241.
 */
#include "contractform.h"

#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "linkedlimits.h"
#include "paramio.h"
#include "resource.h"

namespace {

// The position is the value of Val: 0 EUR, 1 USD, 2 national, 3 RUB. 1051 is out of sequence, so a
// button cannot be computed from 1033 for all four. OnAccountChanged loops over just the first
// three for type 241.
constexpr int kValButtons[4] = {1033, 1034, 1035, 1051};
constexpr int kKindButtons[6] = {1036, 1037, 1038, 1039, 1040, 1041};
const char* const kShortNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-?: ().,'\"+{}АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧЩШЭЮЯЫЪЬЙ";
const char* const kLatinNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789- ";

} // namespace

// The client's and the contact's parameters, read and written alike.
template <class Text, class Number>
void CContractForm::ClientFields(Text text, Number number) {
    // InitInputParam passes callables that fill the member by reference, SaveToParams ones that
    // read it, so a field added here is both loaded and saved. The account and the dates are left
    // to each caller.
    text("ClientShortName", m_shortName);
    text("ClientShortNameLat", m_latinName);
    number("Rezident", m_rezident);
    number("ShemaZach", m_scheme);
    number("Val", m_val);
    if (Old()) number("CardType", m_kind);
    text("UrAddress", m_address);
    text("FaceSerName", m_surname);
    text("FaceName", m_name);
    text("FaceSecName", m_secName);
    text("FaxNum", m_fax);
    text("PhoneWorkNum", m_work);
    text("PhoneMobile", m_mobile);
    text("Email", m_email);
    text("DogNum", m_dogNum);
}

CContractForm::CContractForm(orn::accountcert::CCertHost* host, long queryType)
    : CCardForm(queryType == 241 ? IDD_ISTRANE_FORM241 : IDD_ISTRANE_FORM253, host), m_type(queryType) {}

void CContractForm::DoDataExchange(CDataExchange* pDX) {
    CCardForm::DoDataExchange(pDX);
    DDX_Control(pDX, 1027, m_shortEdit);
    DDX_Control(pDX, 1028, m_latinEdit);
    DDX_Control(pDX, 1022, m_workEdit);
    DDX_Control(pDX, 1024, m_faxEdit);
    DDX_Control(pDX, 1023, m_mobileEdit);
    DDX_Control(pDX, 1026, m_dogDateEdit);
    DDX_Control(pDX, 1049, m_dateEdit);
    DDX_Text(pDX, 1025, m_dogNum);
    DDX_Date(pDX, 1026, m_dogDate);
    DDX_Text(pDX, 1027, m_shortName);
    DDX_Text(pDX, 1028, m_latinName);
    DDX_Text(pDX, 1044, m_address);
    DDX_Text(pDX, 1045, m_surname);
    DDX_Text(pDX, 1046, m_name);
    DDX_Text(pDX, 1047, m_secName);
    DDX_Text(pDX, 1022, m_work);
    DDX_Text(pDX, 1024, m_fax);
    DDX_Text(pDX, 1023, m_mobile);
    DDX_Text(pDX, 1048, m_email);
    DDX_Date(pDX, 1049, m_date);
    const auto group = [&](std::initializer_list<int> ids, long& value) {
        int i = 0;
        if (pDX->m_bSaveAndValidate) {
            // -1 means that no button is checked. The index advances even past a button the dialog
            // lacks, so the values keep their meaning: 1035 checked gives 2.
            value = -1;
            for (int id : ids) {
                if (GetDlgItem(id) && IsDlgButtonChecked(id)) value = i;
                ++i;
            }
        } else {
            for (int id : ids) {
                if (GetDlgItem(id)) CheckDlgButton(id, i == value ? BST_CHECKED : BST_UNCHECKED);
                ++i;
            }
        }
    };
    group({1029, 1030}, m_rezident);
    group({1031, 1032}, m_scheme);
    group({1033, 1034, 1035, 1051}, m_val);
    if (Old()) {
        group({1036, 1037, 1038, 1039, 1040, 1041}, m_kind);
        group({1042, 1043}, m_limits);
    }
}

void CContractForm::InitForm() {
    InitCardForm(orn::cards::CurrencyFilter::CardCurrencies, m_type);
    // The exchange attaches the edit members to their windows, which the symbol sets below need.
    UpdateData(FALSE);
    m_shortEdit.SetValidSymbols(kShortNameChars);
    m_latinEdit.SetValidSymbols(kLatinNameChars);
    SetDlgItemText(1035, orn::cards::NationalIso());
    SetTextLimits({{"UrAddress", 1044},
                   {"FaceSecName", 1047},
                   {"FaceName", 1046},
                   {"FaceSerName", 1045},
                   {"ClientShortNameLat", 1028},
                   {"ClientShortName", 1027},
                   {"FaxNum", 1024},
                   {"PhoneWorkNum", 1022},
                   {"PhoneMobile", 1023},
                   {"DogNum", 1025}});
    // The text limits must be in place by now, because InitInputParam reads them back to cut the
    // passport's name and address.
    InitInputParam();
    // The loaded values must be on screen before OnAccountChanged, which starts by reading the
    // controls and would otherwise replace them with the old contents.
    UpdateData(FALSE);
    // OnAccountChanged returns before the card kinds when no account is chosen, so they are set
    // here as well.
    if (Old()) ApplyCardKinds();
    OnAccountChanged();
    SetScrollSizes(MM_TEXT, GetTotalSize());
}

// Mode 0 starts from the client's passport, modes 1 and 2 from the parameters. Mode 1 reads the
// stored date, while 0 and 2 take the current day.
void CContractForm::InitInputParam() {
    const int mode = Mode();
    const Passport* passport = GetPassport();
    if (mode == 0) {
        const int limit = static_cast<int>(m_shortEdit.GetLimitText());
        m_shortName = passport->NameFirma;
        // With a limit of 5, a name of eight characters keeps its first five. Type 253 tells the
        // user about the cut, type 241 makes it silently.
        if (limit > 0 && m_shortName.GetLength() > limit) {
            m_shortName = m_shortName.Left(limit);
            if (!Old())
                m_pHost->MessageBox("Значение поля \"Краткое наименование клиента\" превышает допустое значение.\r\n"
                                    "Значение поля будет усечено до разрешенного значения!",
                                    "Внимание", MB_OK | MB_ICONEXCLAMATION);
        }
        m_address = passport->Adress;
        const int addressLimit = static_cast<int>(static_cast<CEdit*>(GetDlgItem(1044))->GetLimitText());
        if (addressLimit > 0) m_address = m_address.Left(addressLimit);
        // The kind that ApplyCardKinds falls back to for currency 0, the initial m_val.
        if (Old()) m_kind = 3;
    }
    if (mode == 0 || mode == 2) {
        const Date now;
        m_date = Date(now.GetDay(), now.GetMonth(), now.GetYear());
        m_limits = 0;
    }
    if (mode != 1 && mode != 2) return;
    CString failures, errors;
    std::vector<CParam>& params = Params();
    try {
        // The getters return nonzero on failure. Names are collected instead of stopping at the
        // first, so one unreadable parameter does not keep the others from loading.
        if (mode == 1 && GetParamDate(params, "003", m_date, errors)) failures += "003 ";
        IBAN account;
        long cardVal = -1;
        if (GetParamIBAN(params, "CardAcc", account, errors)) failures += "CardAcc ";
        if (GetParamLong(params, "CardVal", cardVal, errors)) failures += "CardVal ";
        const auto text = [&](const char* name, CString& value) {
            if (GetParamValue(params, name, value, errors)) failures += CString(name) + " ";
        };
        const auto number = [&](const char* name, long& value) {
            if (GetParamLong(params, name, value, errors)) failures += CString(name) + " ";
        };
        ClientFields(text, number);
        if (GetParamDate(params, "DogDate", m_dogDate, errors)) failures += "DogDate ";
        int found = -1;
        // Number and IsRub must both match. Without a match found stays -1, and the missing
        // account joins the list of failures.
        for (size_t i = 0; i < m_accounts.size() && found < 0; ++i)
            if (m_accounts[i].Iban == account && m_accounts[i].IsRub == cardVal) found = static_cast<int>(i);
        SelectAccount(found);
        if (found < 0) failures += "Параметр \"Счет\" (CardAcc) содержит значение не существующее в списке счетов.";
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CReqCorpCardDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CReqCorpCardDlg::_InitInputParam");
    }
    // Reached after a caught exception too, so the names gathered before it are still passed on.
    ShowInitFailures(failures);
}

void CContractForm::OnAccountChanged() {
    UpdateData(TRUE);
    const sAccountItem* item = Chosen();
    const int count = Old() ? 3 : 4;
    // Without an account each currency the form offers is open, and the current choice is kept.
    if (!item) {
        for (int i = 0; i < count; ++i)
            GetDlgItem(kValButtons[i])->EnableWindow(TRUE);
        return;
    }
    for (int i = 0; i < count; ++i) {
        GetDlgItem(kValButtons[i])->EnableWindow(FALSE);
        CheckDlgButton(kValButtons[i], BST_UNCHECKED);
    }
    int checked = -1;
    // A national-currency account fixes the currency at 2 and leaves that one button enabled.
    if (item->IsRub == 1) {
        m_val = 2;
        checked = 2;
        GetDlgItem(kValButtons[2])->EnableWindow(TRUE);
    } else if (GetGlobalData()->IbanMode == 1) {
        // Codes other than 643, 840 and 933 count as currency 0. An account with code 840 gives 1,
        // so 1034 alone is enabled and checked; in this mode the check refuses a currency that
        // differs from the account's.
        m_val = item->Curr == 643 ? 3 : item->Curr == 840 ? 1 : item->Curr == 933 ? 2 : 0;
        checked = static_cast<int>(m_val);
        GetDlgItem(kValButtons[m_val])->EnableWindow(TRUE);
    } else {
        if (m_val == 2) {
            m_val = 0;
            checked = 0;
        }
        for (int i = 0; i < count; ++i)
            if (i != 2) GetDlgItem(kValButtons[i])->EnableWindow(TRUE);
    }
    if (checked >= 0 && checked < count) CheckDlgButton(kValButtons[checked], BST_CHECKED);
    if (Old()) ApplyCardKinds();
}

void CContractForm::ApplyCardKinds() {
    if (!Old()) return;
    // Rows are the currency, columns the card kind. The table must match the ranges that Rules in
    // contractcheck.cpp accepts.
    static const bool enabled[3][6] = {{false, false, false, true, true, true},
                                       {true, true, true, false, false, false},
                                       {false, false, true, true, true, false}};
    static const long fallback[3] = {3, 0, 2};
    // Without a usable currency, such as -1 when no button is checked, the kind buttons stay as
    // they were.
    if (m_val < 0 || m_val > 2) return;
    for (int i = 0; i < 6; ++i)
        GetDlgItem(kKindButtons[i])->EnableWindow(enabled[m_val][i]);
    // An allowed kind is kept, another becomes the first allowed one of its row: currency 1 with
    // kind 4 changes to 0, currency 2 with kind 3 stays.
    if (m_kind < 0 || m_kind > 5 || !enabled[m_val][m_kind]) m_kind = fallback[m_val];
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(kKindButtons[i], i == m_kind ? BST_CHECKED : BST_UNCHECKED);
}

void CContractForm::OnCurrency(long val) {
    UpdateData(TRUE);
    if (Old()) {
        m_val = val;
        ApplyCardKinds();
        static const long defaults[3] = {3, 0, 2};
        // A click on a currency resets the kind even where ApplyCardKinds would keep it: from
        // currency 0 with kind 3 to currency 2 gives kind 2. The final UpdateData shows it.
        if (val >= 0 && val <= 2) m_kind = defaults[val];
    }
    UpdateData(FALSE);
}

void CContractForm::OnMakeLimits() {
    UpdateData(TRUE);
    // Button 1043 selects 243; any other state, even no button checked, gives 249. A zero result
    // leaves the form unchanged, so the user can try again.
    const long id = orn::cards::MakeLinkedLimits(this, m_limits == 1 ? 243 : 249);
    if (!id) return;
    m_linked = id;
    // Once the linked query exists, its choice and button are locked, so this form does not make a
    // second one.
    for (int control : {1042, 1043, 1050})
        GetDlgItem(control)->EnableWindow(FALSE);
}

BOOL CContractForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == 1002 && HIWORD(wParam) == CBN_SELCHANGE) {
        OnAccountChanged();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        // 1051 is not handled here: it goes to the base class, and its state is read at the next
        // UpdateData(TRUE).
        if (id == 1033 || id == 1034 || id == 1035) {
            OnCurrency(id - 1033);
            return TRUE;
        }
        if (id == 1050 && Old()) {
            OnMakeLimits();
            return TRUE;
        }
    }
    return CCardForm::OnCommand(wParam, lParam);
}

int CContractForm::SaveToParams() {
    CModuleResourceManage resources(istrane::ResourceModule());
    UpdateData(TRUE);
    std::vector<CParam>& params = Params();
    CString errors;
    try {
        // errors doubles as the stop flag: after the first failed write the later ones are
        // skipped, and FinishSave receives the text.
        const auto ok = [&] { return errors.IsEmpty(); };
        if (const sAccountItem* item = Chosen()) {
            SetParamIBAN(params, "CardAcc", item->Iban, errors);
            if (ok()) SetParamInt(params, "CardVal", static_cast<int>(item->IsRub), errors);
        } else {
            // Empty values replace an account left in the parameters from before; the check then
            // refuses the query, as CardAcc is not set.
            SetParamString(params, "CardAcc", "", errors);
            if (ok()) SetParamString(params, "CardVal", "", errors);
        }
        const auto text = [&](const char* name, const CString& value) {
            if (ok()) SetParamValue(params, name, value, errors);
        };
        const auto number = [&](const char* name, long value) {
            if (ok()) SetParamInt(params, name, static_cast<int>(value), errors);
        };
        ClientFields(text, number);
        if (ok()) SetParamDate(params, "DogDate", m_dogDate, errors);
        if (ok()) SetParamDate(params, "003", m_date, errors);
    } catch (...) {
        return 0;
    }
    return FinishSave(errors);
}
