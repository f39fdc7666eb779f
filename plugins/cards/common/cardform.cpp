/*
 * Fills a card request form from the passport, the account list and the stored parameters, writes
 * the choices back, and gives a check its way of reporting failures. InitCardForm has to run
 * before accounts are read, selected or saved, because it attaches the combo and fills it from
 * m_accounts. The savers gather refusals in one errors text, and FinishSave turns that text into 0
 * or 1. In a check, a failed rule ends in Fail, which sets the control to focus and yields -11,
 * while RecordParams finds the record's values by name.
 */
#include "cardform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "cardregister.h"
#include "certgrid.h"
#include "paramio.h"
#include "platform/win/ui/driver.h"

namespace orn::cards {

// ---- the form

const char* const CCardForm::kAccountNotListed =
    "Параметр \"CardAcc\" (Карт-счет) содержит значение не существующее в списке счетов.";

CCardForm::CCardForm(UINT templateId, orn::accountcert::CCertHost* host) : CCertForm(templateId, host) {
    m_bCtrlRClearsRadio = true;
}

void CCardForm::InitCardForm(CurrencyFilter filter, long queryType) {
    m_clientEdit.SubclassDlgItem(1000, this);
    m_unpEdit.SubclassDlgItem(1001, this);
    m_accountCombo.SubclassDlgItem(1002, this);
    const Passport* passport = GetPassport();
    m_client = passport->NameFirma;
    m_unp = passport->UNN;
    m_clientEdit.SetWindowText(m_client);
    m_unpEdit.SetWindowText(m_unp);
    // With any other result nothing is filled in here; with no entry selected, Chosen gives null
    // and SaveAccount writes an empty text.
    if (m_accounts.Load(filter, queryType) == 1) FillAccountCombo(m_accountCombo, m_accounts);
}

void CCardForm::SetTextLimits(std::initializer_list<std::pair<const char*, int>> edits) {
    for (const CParam& p : Params()) {
        if (p.Format.IsEmpty() || (p.Format[0] != 'C' && p.Format[0] != 'N') || p.Format == "N13" ||
            p.Format.Find(',') >= 0)
            continue;
        const int limit = GetParamFormatLimit(p.Format);
        // EM_LIMITTEXT with 0 would lift the limit to the control's maximum instead of forbidding
        // input, and a negative number would turn into a huge WPARAM.
        if (limit <= 0) continue;
        const CString name = p.ShortName();
        for (const auto& [param, id] : edits)
            if (name == param)
                if (CWnd* edit = GetDlgItem(id)) edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    }
}

const sAccountItem* CCardForm::Chosen() const {
    const int i = SelectedAccount();
    // The index comes from the combo's item data, so it is checked against the list before use; -1
    // for no selection ends as null too.
    return i >= 0 && static_cast<size_t>(i) < m_accounts.size() ? &m_accounts[static_cast<size_t>(i)] : nullptr;
}

int CCardForm::SelectedAccount() const {
    // Without an attached window GetCurSel cannot be asked, so a form whose combo is not yet
    // subclassed counts as having no selection.
    if (!m_accountCombo.GetSafeHwnd()) return -1;
    const int sel = m_accountCombo.GetCurSel();
    return sel < 0 ? -1 : static_cast<int>(m_accountCombo.GetItemData(sel));
}

void CCardForm::SelectAccount(int index) {
    // Matches the item data, not the position: if the entry at position 0 carries index 2,
    // SelectAccount(2) selects position 0. An index that no entry carries, such as -1 for an
    // unlisted account, clears the selection.
    for (int i = 0; i < m_accountCombo.GetCount(); ++i)
        if (static_cast<int>(m_accountCombo.GetItemData(i)) == index) {
            m_accountCombo.SetCurSel(i);
            return;
        }
    m_accountCombo.SetCurSel(-1);
}

bool CCardForm::ReadStoredAccount(CString& failures, bool messageToFailures) {
    CString errors;
    IBAN account;
    // A true result means the read failed. Only the parameter name is reported, the text in errors
    // is dropped, and the lookup still runs, so failures can end up with both the name and the
    // not-listed message.
    if (GetParamIBAN(Params(), "CardAcc", account, errors)) failures += "CardAcc ";
    const int index = m_accounts.Find(account);
    SelectAccount(index);
    if (index < 0 && messageToFailures) failures += kAccountNotListed;
    return index >= 0;
}

void CCardForm::ShowInitFailures(const CString& failures) {
    if (!failures.IsEmpty())
        MessageBox("Ошибка при инициализации параметра(ов):" + failures, "Предупреждение",
                   MB_OK | MB_ICONEXCLAMATION);
}

void CCardForm::SaveAccount(CString& errors) {
    if (const sAccountItem* item = Chosen())
        SetParamIBAN(Params(), "CardAcc", item->Iban, errors);
    else
        SetParamString(Params(), "CardAcc", "", errors);
}

bool CCardForm::ConfirmShownRows(CString& fault, const char* what) {
    if (fault.IsEmpty()) return true;
    const CString question =
        fault + "\r\n" + what +
        " прочитан не полностью.\r\nСохранить только показанные строки? Остальные строки "
        "будут потеряны.";
    // The second button is the default, so a hasty Enter answers No and the rows that were not
    // read are not given up.
    if (MessageBox(question, "Предупреждение", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return false;
    // Clearing the caller's text is what makes the question appear only once: the next call
    // returns true at the top.
    fault.Empty();
    return true;
}

int CCardForm::FinishSave(const CString& errors) {
    // On a refusal the parameter list keeps its nameless entries, since they are dropped only on
    // the way to 1.
    if (!errors.IsEmpty()) {
        MessageBox(errors, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    std::vector<CParam>& params = Params();
    // The named entries keep their order but may move, so pointers and references into Params()
    // taken earlier must not be used afterwards.
    params.erase(std::remove_if(params.begin(), params.end(), [](const CParam& p) { return p.Name.IsEmpty(); }),
                 params.end());
    return 1;
}

void CCardForm::ContractFromCache(const char* section, bool defaultMiddle) {
    LoadCachedContract(section, m_contract);
    if (defaultMiddle && m_contract[1].IsEmpty()) m_contract[1] = "-C-";
}

void CCardForm::ReadContract(CString& failures) {
    CString errors;
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format("ContractNum%d", i + 1);
        // Reading goes on after a failure, so one pass can report several parts, for example
        // "ContractNum1 ContractNum3 ".
        if (GetParamValue(Params(), name, m_contract[i], errors)) failures += name + " ";
    }
}

void CCardForm::SaveContract(CString& errors) {
    // Stops at the first refusal and writes nothing if errors already holds text. When the second
    // part is refused, the first is already stored and the third is left untouched.
    for (int i = 0; i < 3 && errors.IsEmpty(); ++i) {
        CString name;
        name.Format("ContractNum%d", i + 1);
        SetParamString(Params(), name, m_contract[i], errors);
    }
}

int CCardForm::FinishSave(const CString& errors, const char* cacheSection) {
    if (errors.IsEmpty()) SaveCachedContract(cacheSection, m_contract);
    return FinishSave(errors);
}

void CCardForm::ContractExchange(CDataExchange* pDX) {
    for (int i = 0; i < 3; ++i)
        DDX_Text(pDX, 1003 + i, m_contract[i]);
}

// ---- the check

CardCheck::CardCheck(long queryType, CWnd* parent, int* control, const char* notSetPattern)
    : m_type(TypeRecord(queryType)), m_parent(parent), m_control(control), m_notSet(notSetPattern) {}

long CardCheck::NotSet(const char* name, int control, const char* extra, const CString& after) {
    // extra becomes part of the format string, so a percent sign in it is interpreted, whereas
    // after is joined to the finished text and stays literal. A pattern with two %s simply leaves
    // the third argument unused.
    const CString pattern = m_notSet + extra;
    CString text;
    text.Format(pattern, Caption(name).GetString(), name, "отсутствует");
    return Fail(text + after, control);
}

long CardCheck::Fail(const CString& message, int control) {
    // The control is set even when the message is empty, so a rule can fail without a box and
    // still direct the focus.
    if (m_control) *m_control = control;
    if (!message.IsEmpty()) orn::checkmsg::Show(m_parent, message);
    return -11;
}

long CardCheck::ContractWithoutTilde(const CString (&parts)[3], const char* prefix, int firstControl) {
    for (int i = 0; i < 3; ++i) {
        // With the default arguments, parts "123", "4~6", "789" pass at i = 0 and fail at i = 1,
        // naming ContractNum2 and control 1004.
        if (parts[i].Find('~') < 0) continue;
        CString name, text;
        name.Format("%s%d", prefix, i + 1);
        text.Format("Параметр \"%s\" (%s) содержит недопустимый символ '~'.", Caption(name).GetString(),
                    name.GetString());
        return Fail(text, firstControl + i);
    }
    return 1;
}

bool CardCheck::Defined(const char* name) const {
    for (const sQueryTypeParam& p : m_type.Params)
        if (!std::strcmp(p.IdParam, name)) return true;
    return false;
}

sInputParam* RecordParams::Find(const char* name) {
    // The pointer leads into the record's own list, so writing through it changes the record, and
    // it holds only while InputParams is not resized. The first of several equal names is taken.
    for (sInputParam& p : m_query.InputParams)
        if (!std::strcmp(p.Name, name)) return &p;
    return nullptr;
}

CString RecordParams::Text(const char* name) {
    // A missing parameter and an empty one look the same here; use Find to tell them apart.
    const sInputParam* p = Find(name);
    return p ? p->Value : CString();
}

long RecordParams::Number(const char* name, long missing) {
    const sInputParam* p = Find(name);
    if (!p || p->Value.IsEmpty()) return missing;
    // atol reads leading digits only: "12abc" gives 12, and "abc" gives 0 rather than the missing
    // value.
    return std::atol(p->Value.GetString());
}

Date RecordParams::DateOf(const char* name) {
    const sInputParam* p = Find(name);
    if (!p || p->Value.IsEmpty()) return Date(0L);
    try {
        return Date(p->Value.GetString(), Date::Format);
    } catch (...) {
        return Date(0L);
    }
}

void RecordParams::Set(const char* name, const char* value) {
    if (sInputParam* p = Find(name)) p->Value = value;
}

bool NoPositiveAmount(double amount) {
    // Compared as printed to the cent, so that 0.004 counts as zero; the
    // negation also holds a value that is no number.
    return !(std::round(amount * 100.0) >= 1.0);
}

bool CCardForm::GridButton(orn::accountcert::CCertTableGrid& grid, int id) {
    switch (id) {
    case 1093:
        grid.OnAdd();
        return true;
    case 1094:
        grid.OnEdit();
        return true;
    case 1095:
        grid.OnDelete();
        return true;
    default:
        return false;
    }
}

} // namespace orn::cards
