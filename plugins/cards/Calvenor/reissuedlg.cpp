/*
 * Runs the dialog for entering and editing the card reissue application, moving data between the
 * parameter list, the members and the controls. OnInitDialog loads the accounts and RBS numbers,
 * InitInputParam copies stored parameters into members, and DoDataExchange carries members to
 * controls and back; SaveForm makes the return trip into the list. The two check boxes, 1031 and
 * 1033, and the chosen account have no member and are read from their controls. Handlers that
 * change members first call UpdateData(TRUE), so that the closing UpdateData(FALSE) does not wipe
 * what the user has typed.
 */
#include "reissuedlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "checkmsg.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/strtokex.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "reissuecheck.h"
#include "resource.h"
#include "smallcontrols.h"

namespace {

// The same set that the record check accepts for NameSurnameLat. Keep the two equal, or the field
// will let in characters that the check then refuses.
const char* const kLatinChars = "QWERTYUIOPASDFGHJKLZXCVBNM'- ";
const char* const kDigitsAndCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The high bit of GetKeyState tells that the key is down; the low bit is only the toggle state and
// is masked off.
bool Held(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

} // namespace

// The base class receives the addresses of m_id and m_status before these members are initialised,
// so its constructor may keep the pointers but must not read through them. The middle contract
// part starts as "-C-" and stays so unless a stored record or a picked card replaces it.
CReissueDlg::CReissueDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                         CWnd* parent)
    : CStdFormDlg(IDD_CALVENOR_FORM, mode, params, account, &m_id, &m_status, parent), m_id(id), m_status(status) {
    m_contract[1] = "-C-";
}

long CReissueDlg::GetQueryType() const {
    return calvenor::kQueryType;
}

// Applies the same rules as the exported CheckQuery, but hands the failing control back to the
// dialog. The form has no pages, so page is set to -1.
long CReissueDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) {
    int spare = -1;
    if (page) *page = -1;
    return calvenor::CheckQueryInternal(query, parent, controlId, &spare, calvenor::kQueryType, nullptr);
}

void CReissueDlg::DoDataExchange(CDataExchange* pDX) {
    CStdFormDlg::DoDataExchange(pDX);
    const struct {
        int id;
        CWnd* control;
    } controls[] = {{1002, &m_accountCombo}, {1007, &m_surnameEdit},    {1027, &m_nameEdit},
                    {1028, &m_secNameEdit},  {1016, &m_latinEdit},      {1017, &m_passportEdit},
                    {1020, &m_ownNumEdit},   {1018, &m_passportDateEdit}, {1032, &m_birthEdit},
                    {1026, &m_dogDateEdit},  {1022, &m_workEdit},       {1023, &m_mobileEdit},
                    {1034, &m_smsEdit}};
    // Controls are attached before the texts are exchanged, so the edit classes are already in
    // place when the first values arrive.
    for (const auto& c : controls)
        DDX_Control(pDX, c.id, *c.control);
    const std::pair<int, CString*> texts[] = {
        {1000, &m_client},   {1001, &m_unp},      {1003, &m_contract[0]}, {1004, &m_contract[1]},
        {1005, &m_contract[2]}, {1006, &m_rbs},   {1007, &m_surname},     {1027, &m_name},
        {1028, &m_secName},  {1024, &m_nationality}, {1016, &m_latin},   {1017, &m_passport},
        {1019, &m_whom},     {1020, &m_ownNum},   {1022, &m_work},        {1023, &m_mobile},
        {1034, &m_smsTel},   {1025, &m_dogNum}};
    for (const auto& [id, value] : texts)
        DDX_Text(pDX, id, *value);
    DDX_Date(pDX, 1018, m_passportDate);
    DDX_Date(pDX, 1032, m_birth);
    DDX_Date(pDX, 1026, m_dogDate);
    // Maps a set of radio buttons to a zero-based index, with -1 for none. If 1049 is checked in
    // the reason group, m_reason becomes 2. In the other direction each button is set or cleared
    // on its own, so -1, or an index outside the group, leaves the group blank.
    const auto group = [&](std::initializer_list<int> ids, long& value) {
        int i = 0;
        if (pDX->m_bSaveAndValidate) {
            value = -1;
            for (int id : ids) {
                if (IsDlgButtonChecked(id)) value = i;
                ++i;
            }
        } else {
            for (int id : ids)
                CheckDlgButton(id, i++ == value ? BST_CHECKED : BST_UNCHECKED);
        }
    };
    group({1047, 1048, 1049, 1050}, m_reason);
    group({1051, 1052}, m_term);
    group({1053, 1054}, m_pin);
    group({1029, 1030}, m_rezident);
    // The ids are listed one by one because 1041, which lies between them, is the hint button and
    // not part of the group.
    group({1039, 1040, 1042}, m_smsInOut);
}

// The order matters. Controls must be attached before their symbols and limits are set, the
// account list must be filled before InitInputParam looks for the stored account in it, and the
// second UpdateData(FALSE) shows what InitInputParam read. The SMS controls come last because
// their state follows check box 1033, which InitInputParam may have just set.
BOOL CReissueDlg::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    UpdateData(FALSE);
    const std::pair<const char*, int> limits[] = {
        {"ClientName", 1000}, {"UNN", 1001},          {"ContractNum1", 1003},   {"ContractNum2", 1004},
        {"ContractNum3", 1005}, {"FaceSerName", 1007}, {"FaceName", 1027},      {"FaceSecName", 1028},
        {"NameSurnameLat", 1016}, {"PassportSerNum", 1017}, {"PassportWhome", 1019}, {"OwnNum", 1020},
        {"PhoneWorkNum", 1022}, {"PhoneMobile", 1023}, {"DogNum", 1025},        {"Nationality", 1024},
        {"RBSNum", 1006}};
    for (const CParam& p : *m_pParams) {
        // Only C and N formats give a text limit here; N13 and formats with a comma are left out,
        // so those fields keep their default length.
        if (p.Format.IsEmpty() || (p.Format[0] != 'C' && p.Format[0] != 'N') || p.Format == "N13" ||
            p.Format.Find(',') >= 0)
            continue;
        const int limit = GetParamFormatLimit(p.Format);
        for (const auto& [name, id] : limits)
            if (limit > 0 && p.ShortName() == name) {
                CWnd* control = GetDlgItem(id);
                // 1006 is a combo box and takes its own limit message; the other ids in the table
                // are sent the edit control's one.
                control->SendMessage(id == 1006 ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
            }
    }
    static_cast<CButton*>(GetDlgItem(1021))->SetBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(IDB_CALVENOR_PICK)));
    static_cast<CButton*>(GetDlgItem(1041))->SetBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(IDB_CALVENOR_HINT)));
    for (CRestrStrEdit* e : {&m_surnameEdit, &m_nameEdit, &m_secNameEdit})
        e->SetValidSymbols(orn::cards::kRussianLetters);
    m_latinEdit.SetValidSymbols(kLatinChars);
    m_passportEdit.SetValidSymbols(kDigitsAndCapitals);
    m_ownNumEdit.SetValidSymbols(kDigitsAndCapitals);
    if (m_accounts.Load(orn::cards::CurrencyFilter::Any) == 1) orn::cards::FillAccountCombo(m_accountCombo, m_accounts);
    FillRbsNumbers();
    InitInputParam();
    UpdateData(FALSE);
    EnableSmsControls(IsDlgButtonChecked(1033) != 0);
    return TRUE;
}

// The combo's item data is an index into m_accounts, so the order of the visible list does not
// matter. The bounds test also covers the error value of GetItemData, which becomes a huge size_t.
// Null means that no account is chosen, and callers must handle it.
const sAccountItem* CReissueDlg::Chosen() const {
    const int sel = m_accountCombo.GetCurSel();
    if (sel < 0) return nullptr;
    const size_t i = static_cast<size_t>(m_accountCombo.GetItemData(sel));
    return i < m_accounts.size() ? &m_accounts[i] : nullptr;
}

// Offers each RBS number once, however many register records carry it. The item data is the index
// in m_rbsList, taken right after the push: the first number gets 0, the second 1. If the register
// does not load, the list stays empty.
void CReissueDlg::FillRbsNumbers() {
    std::vector<sFirm> records;
    if (!orn::cards::LoadCardRegisterShown(this, records)) return;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(1006));
    for (const sFirm& f : records)
        for (const sExtParam& p : f.ExtParams) {
            if (p.ParamID != "RBSNum" || std::find(m_rbsList.begin(), m_rbsList.end(), p.Value) != m_rbsList.end())
                continue;
            m_rbsList.push_back(p.Value);
            combo->SetItemData(combo->AddString(p.Value), m_rbsList.size() - 1);
        }
}

// The holder's particulars and his contract, read and written in this order
// after the card's terms.
template <class Text, class Number, class DateOf>
void CReissueDlg::HolderFields(Text&& text, Number&& number, DateOf&& date) {
    text("Nationality", m_nationality);
    text("NameSurnameLat", m_latin);
    text("PassportSerNum", m_passport);
    date("PassportDate", m_passportDate);
    text("PassportWhome", m_whom);
    text("OwnNum", m_ownNum);
    text("PhoneWorkCode", m_phoneWorkCode);
    text("PhoneWorkNum", m_work);
    text("PhoneMobile", m_mobile);
    text("DogNum", m_dogNum);
    date("DogDate", m_dogDate);
    number("Rezident", m_rezident);
    date("BirthDate", m_birth);
}

// Modes 0 and 2 get defaults, modes 1 and 2 read the stored parameters, so mode 2 does both and
// the stored account replaces the preselected one. Reading does not stop at a bad parameter: its
// name is added to failures, the rest is still loaded, and a single warning at the end lists the
// names.
void CReissueDlg::InitInputParam() {
    std::vector<CParam>& params = *m_pParams;
    const Passport* passport = GetPassport();
    m_client = passport->NameFirma;
    m_unp = passport->UNN;
    if (m_nMode == 0 || m_nMode == 2) {
        if (!FindParamByShortName(params, "_AppFace1")) {
            sChoiceAnalytic head;
            head.AnalyticType = 810;
            head.AnalyticCode = 1;
            // The stored title is used only if the row was read and is open; otherwise "Директор"
            // is put in. A parameter already in the list is left alone.
            const bool read = head.Select(0, MainConnection) == 1 && head.IsOpen == 1;
            params.emplace_back("Должность руководителя", "_AppFace1", "C(50)",
                                read ? CString(head.AnalyticName) : CString("Директор"));
        }
        if (m_accounts.size() == 1) m_accountCombo.SetCurSel(0);
    }
    if (m_nMode != 1 && m_nMode != 2) return;
    CString failures, errors;
    try {
        IBAN account;
        if (GetParamIBAN(params, "CardAcc", account, errors)) failures += "CardAcc ";
        const int index = m_accounts.Find(account);
        // The selection is dropped first, so a stored account that is not in the client's list
        // leaves the combo blank instead of showing another account.
        m_accountCombo.SetCurSel(-1);
        for (int i = 0; i < m_accountCombo.GetCount(); ++i)
            if (static_cast<int>(m_accountCombo.GetItemData(i)) == index) m_accountCombo.SetCurSel(i);
        // The search avoids naming CardAcc twice when its value could not be read and so was not
        // found either.
        if (index < 0 && failures.Find("CardAcc ") < 0) failures += "CardAcc ";
        const auto text = [&](const char* name, CString& value) {
            if (GetParamValue(params, name, value, errors)) failures += CString(name) + " ";
        };
        const auto number = [&](const char* name, long& value) {
            if (GetParamLong(params, name, value, errors)) failures += CString(name) + " ";
        };
        const auto date = [&](const char* name, Date& value) {
            if (GetParamDate(params, name, value, errors)) failures += CString(name) + " ";
        };
        CString typeName;
        // A value left at 0 becomes -1 after the subtraction below, meaning no button checked; a
        // stored 3 becomes index 2, the third button. The -1 that the check writes to SMSInOut
        // becomes -2, which matches no button either.
        long quick = 0, sms = 0, reason = 0, term = 0, pin = 0, smsInOut = 0;
        text("ContractNum1", m_contract[0]);
        text("ContractNum2", m_contract[1]);
        text("ContractNum3", m_contract[2]);
        text("RBSNum", m_rbs);
        text("FaceSerName", m_surname);
        text("FaceName", m_name);
        text("FaceSecName", m_secName);
        text("CardTypeName", typeName);
        number("IsQuick", quick);
        number("Reason", reason);
        number("CardSrok", term);
        number("PIN", pin);
        HolderFields(text, number, date);
        number("SendSMS", sms);
        text("SMSTel", m_smsTel);
        number("SMSInOut", smsInOut);
        // The radio groups are stored as their number from 1.
        m_reason = reason - 1, m_term = term - 1, m_pin = pin - 1, m_smsInOut = smsInOut - 1;
        CheckDlgButton(1031, quick == 1);
        CheckDlgButton(1033, sms == 1);
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CReqCorpCardDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CReqCorpCardDlg::_InitInputParam");
    }
    if (!failures.IsEmpty())
        MessageBox("Ошибка при инициализации параметра(ов):" + failures, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
}

void CReissueDlg::EnableSmsControls(bool on) {
    for (int id : {1034, 1039, 1040, 1042})
        GetDlgItem(id)->EnableWindow(on);
}

// Turning SMS off clears the phone and the kind of message, so no stale values stay behind in the
// disabled controls. This agrees with the record check, which forces SMSInOut to -1 when SendSMS
// is 0.
void CReissueDlg::OnSendSms() {
    UpdateData(TRUE);
    const bool on = IsDlgButtonChecked(1033) != 0;
    EnableSmsControls(on);
    if (!on) {
        m_smsTel.Empty();
        m_smsInOut = -1;
    }
    UpdateData(FALSE);
}

// Fills the contract, RBS number and holder's name from a picked card. An account has to be chosen
// first, because the card's currency is compared with it. The comparison comes before the first
// member is changed, so a cancelled or mismatched pick leaves the form as it was.
void CReissueDlg::OnSelectCard() {
    UpdateData(TRUE);
    const sAccountItem* item = Chosen();
    if (!item) {
        MessageBox("Необходимо выбрать карт-счет", "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(1002));
        return;
    }
    sFirm record;
    if (!m_picker.Pick(this, "", nullptr, nullptr, record)) {
        NextDlgCtrl();
        return;
    }
    const CString contract = orn::cards::FirmValue(record, "ContractNum");
    const long currency = std::atol(orn::cards::FirmValue(record, "Cur").GetString());
    // Both 974 and 933 count as national. An account with IsRub 1 and a card with currency 840
    // disagree and are refused; text that is not a number becomes 0 and counts as foreign.
    const bool national = currency == 974 || currency == 933;
    if ((item->IsRub == 1) != national) {
        CString text;
        text.Format("Выбранный номер контракта '%s' и валюта %d не соответствуют выбранному счету (рубли/валюта)",
                    contract.GetString(), static_cast<int>(currency));
        MessageBox(text, "Ошибка", MB_OK | MB_ICONSTOP);
        return;
    }
    orn::cards::SplitContract(contract, m_contract);
    m_rbs = orn::cards::FirmValue(record, "RBSNum");
    CString* names[3] = {&m_surname, &m_name, &m_secName};
    // Emptied first because the split may yield fewer than three words. With two words the surname
    // and name are set and the patronymic stays blank, not the previous holder's; a fourth word is
    // ignored.
    for (CString* n : names)
        n->Empty();
    CStrTokEx words(" ");
    // The tokenizer takes a writable buffer, hence the local copy, which must outlive the loop
    // that reads the words.
    std::string fio = orn::cards::FirmValue(record, "FIO").GetString();
    char* word = words.GetFirstString(fio.data());
    for (CString* n : names) {
        if (!word) break;
        *n = word;
        word = words.GetNextString();
    }
    UpdateData(FALSE);
    // The picked values are locked so that they keep matching the card. Disabled controls still
    // take part in UpdateData, so SaveForm stores them as usual.
    for (int id : {1003, 1004, 1005, 1006})
        GetDlgItem(id)->EnableWindow(FALSE);
    NextDlgCtrl();
}

// Handled clicks end here with TRUE; other commands go on to the base class.
BOOL CReissueDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case 1021:
            OnSelectCard();
            return TRUE;
        case 1033:
            OnSendSms();
            return TRUE;
        case 1041:
            ShowTextPopup(GetDlgItem(1041), "При отсутствии отчества проставляется \"тире\".");
            return TRUE;
        default:
            break;
        }
    }
    return CStdFormDlg::OnCommand(wParam, lParam);
}

// A click can move the mark within a radio group but not remove it, so this key is the way back to
// no choice. The group is then read as -1 and saved as -1.
BOOL CReissueDlg::PreTranslateMessage(MSG* msg) {
    // Ctrl+R on a radio button clears it.
    if (msg->message == WM_KEYDOWN && msg->wParam == 'R' && Held(VK_CONTROL)) {
        HWND focus = ::GetFocus();
        // The low four bits of a button's style hold its type, so they are compared as a number,
        // not tested as flags.
        if (focus && (::GetWindowLong(focus, GWL_STYLE) & 0x0F) == BS_AUTORADIOBUTTON) {
            ::SendMessage(focus, BM_SETCHECK, BST_UNCHECKED, 0);
            return TRUE;
        }
    }
    return CStdFormDlg::PreTranslateMessage(msg);
}

// Returns 1 when the list is written and 0 when it is not. After the first error the ok() test
// holds back further text, number and date writes, so the message shows that error, while
// parameters written earlier keep their new values. An exception ends in 0 without a message from
// this method.
int CReissueDlg::SaveForm() {
    CModuleResourceManage resources(calvenor::ResourceModule());
    UpdateData(TRUE);
    std::vector<CParam>& params = *m_pParams;
    CString errors;
    try {
        const auto ok = [&] { return errors.IsEmpty(); };
        const auto text = [&](const char* name, const CString& value) {
            if (ok()) SetParamString(params, name, value, errors);
        };
        const auto number = [&](const char* name, long value) {
            if (ok()) SetParamInt(params, name, static_cast<int>(value), errors);
        };
        const auto date = [&](const char* name, const Date& value) {
            if (ok()) SetParamDate(params, name, value, errors);
        };
        // Undoes the shift made on loading: index 2 is stored as 3, and no choice stays -1 instead
        // of turning into 0.
        const auto radio = [](long index) { return index < 0 ? -1L : index + 1; };
        text("ClientName", m_client);
        text("UNN", m_unp);
        if (const sAccountItem* item = Chosen())
            SetParamIBAN(params, "CardAcc", item->Iban, errors);
        else if (ok())
            SetParamString(params, "CardAcc", "", errors);
        text("ContractNum1", m_contract[0]);
        text("ContractNum2", m_contract[1]);
        text("ContractNum3", m_contract[2]);
        text("RBSNum", m_rbs);
        number("IsQuick", IsDlgButtonChecked(1031) ? 1 : 0);
        text("FaceSerName", m_surname);
        text("FaceName", m_name);
        text("FaceSecName", m_secName);
        number("Reason", radio(m_reason));
        number("CardSrok", radio(m_term));
        number("PIN", radio(m_pin));
        HolderFields(text, number, date);
        number("SendSMS", IsDlgButtonChecked(1033) ? 1 : 0);
        text("SMSTel", m_smsTel);
        if (ok()) {
            // A parameter list without SMSInOut is passed over.
            CString ignored;
            // Its error goes to a separate string, so a failure here neither shows a message nor
            // makes the save fail.
            SetParamInt(params, "SMSInOut", static_cast<int>(radio(m_smsInOut)), ignored);
        }
    } catch (...) {
        return 0;
    }
    if (!errors.IsEmpty()) {
        MessageBox(errors, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Entries without a name are dropped only after a successful save; remove_if keeps the order
    // of the rest.
    params.erase(std::remove_if(params.begin(), params.end(), [](const CParam& p) { return p.Name.IsEmpty(); }),
                 params.end());
    return 1;
}
