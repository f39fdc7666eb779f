/*
 * Fills combo boxes from database lookups and ties their selection to dialog fields. A Reload
 * clears its control and, for most lists, adds an optional leading entry before rows are read
 * through ForEachRow or a routine looked up by name fills the list. Item data carries the link
 * back: a code for analytics, currencies, document types and officers, a position in m_vItems for
 * banks, a plain row number for accounts. The DDX functions load a list on the first exchange
 * towards the dialog, then select in it or read from it. Bank and officer rows sit in static lists
 * shared by their controls, and the last class adds a search field laid over the combo itself.
 */
#include "dictcombo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "choiceanalytic.h"
#include "globaldata.h"
#include "platform/marvosql/marvosqlex.h"
#include "showerror.h"

namespace {

const char kNoneItem[] = "  --- Нет ---";
const char kAllItem[] = "  --- Все ---";

// Mode 1 adds the "none" entry and mode 2 the "all" entry, both with item data 0; with another
// mode the list gets no leading entry.
void AddFirstItem(CComboBox& combo, int mode) {
    if (mode != 1 && mode != 2) return;
    const int index = combo.AddString(mode == 1 ? kNoneItem : kAllItem);
    combo.SetItemData(index, 0);
}

// AddString answers with a negative index when the item could not be added, so the data is set
// only on an item that exists.
void AddItem(CComboBox& combo, const char* text, long data) {
    const int index = combo.AddString(text);
    if (index >= 0) combo.SetItemData(index, static_cast<DWORD_PTR>(data));
}

// Every row result of a sent command, each row given to the reader after
// the binder bound its columns.
template <class Bind, class Row> void ForEachRow(MarvoSql& sql, Bind bind, Row row) {
    // When Send fails the readers are not called and the caller gets no sign of it: the list
    // simply keeps what it had before.
    if (!sql.Send()) return;
    while (sql.Exec()) {
        // A command can return several results; those that carry no rows are passed over and the
        // loop goes on to the next one.
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        // Binding is repeated for each row result. The fetched values land in the caller's
        // variables, which the row reader then picks up, so those variables must outlive this call
        // and anything to be kept has to be copied in the reader.
        bind();
        while (sql.Fetch())
            row();
    }
}

// Gives an empty string when nothing is selected.
CString SelectedText(CComboBox& combo) {
    CString text;
    const int sel = combo.GetCurSel();
    if (sel >= 0) combo.GetLBText(sel, text);
    return text;
}

} // namespace

// ------------------------------------------------------------------ AccComboBox

IMPLEMENT_DYNCREATE(AccComboBox, XComboBox)
BEGIN_MESSAGE_MAP(AccComboBox, XComboBox)
END_MESSAGE_MAP()

AccComboBox::AccComboBox() = default;
AccComboBox::~AccComboBox() = default;

// Switches the set of accounts; the query runs only if the mode differs from the one loaded.
void AccComboBox::Reset(CRubCurMode mode) {
    m_Mode = mode;
    Reload();
}

void AccComboBox::Reload() {
    // Leaves before ResetContent, so a repeated call for the same mode keeps both the items and
    // the user's selection.
    if (m_nLoadedMode == m_Mode) return;
    ResetContent();
    MarvoSqlSwitch sql;
    if (sql.ConnectForLookUp()) {
        // Declared ahead of the switch because SetParam gets its address and the command is sent
        // only later, in ForEachRow.
        long value = 0;
        // The mode picks the procedure and at most one parameter. Mode 7, for example, calls
        // GetBYBCashAccounts with @AllowedType 87, while mode 9 calls the same procedure with
        // @OnlyFullAccess 1 and no type.
        switch (m_Mode) {
        case 0:
            sql.SetProcCmd("GetBYBCashAccounts");
            break;
        case 1:
            sql.SetProcCmd("GetCURCashAccounts");
            break;
        case 2:
            sql.SetProcCmd("GetBYBCashAccounts"), value = 2, sql.SetParam("@AllowedType", &value);
            break;
        case 3:
            sql.SetProcCmd("GetCURCashAccounts"), value = 2, sql.SetParam("@AllowedType", &value);
            break;
        case 7:
            sql.SetProcCmd("GetBYBCashAccounts"), value = 87, sql.SetParam("@AllowedType", &value);
            break;
        case 8:
            sql.SetProcCmd("GetCURCashAccounts"), value = 1, sql.SetParam("@AllowedType", &value);
            break;
        case 9:
            sql.SetProcCmd("GetBYBCashAccounts"), value = 1, sql.SetParam("@OnlyFullAccess", &value);
            break;
        default:
            break; // no procedure: the list stays empty
        }
        // The item data is just a running row number, 0, 1, 2 and so on; the account itself is
        // carried by the item text, which DDX_AccCash turns back into an Account.
        long balance = 0, client = 0, key = 0, row = 0;
        ForEachRow(
            sql, [&] { sql.Bind(&balance), sql.Bind(&client), sql.Bind(&key); },
            [&] {
                char text[Account::StrSize + 1] = {};
                // Written with the same ToStr arguments as in DDX_AccCash, which finds an account
                // by comparing these texts. Change one and the other must follow.
                Account(balance, client, key).ToStr(text, 0);
                AddItem(*this, text, row++);
            });
    }
    if (GetCount() > 0) SetCurSel(0);
    m_nLoadedMode = m_Mode;
}

// Saving converts the text of the selected item into the account; loading writes the account as
// text and looks for an item that starts with it.
void DDX_AccCash(CDataExchange* pDX, int id, Account& value) {
    HWND hwnd = pDX->PrepareCtrl(id);
    auto* combo = dynamic_cast<AccComboBox*>(CWnd::FromHandlePermanent(hwnd));
    if (!combo) return;
    if (pDX->m_bSaveAndValidate) {
        // No selection (an empty list) saves the empty account.
        value = SelectedText(*combo).Left(127).GetString();
        return;
    }
    char text[Account::StrSize + 1] = {};
    value.ToStr(text, 0);
    // The first load fills the list here; a list already filled for its mode through Reset is left
    // as it is, since Reload compares modes.
    if (!combo->m_bLoaded) {
        combo->Reload();
        combo->m_bLoaded = 1;
    }
    // Only the first characters of an item are compared, as many as the account text has, so an
    // item with more text behind the account still matches. The first match wins.
    const int length = static_cast<int>(std::strlen(text));
    int found = -1;
    for (int i = 0; i < combo->GetCount() && found < 0; ++i) {
        CString item;
        combo->GetLBText(i, item);
        if (item.Left(length) == text) found = i;
    }
    // With no match found is -1, which clears the selection, including the first item that Reload
    // preselects.
    combo->SetCurSel(found);
}

// ------------------------------------------------------------------ AnalyticComboBox

IMPLEMENT_DYNCREATE(AnalyticComboBox, XComboBox)
BEGIN_MESSAGE_MAP(AnalyticComboBox, XComboBox)
END_MESSAGE_MAP()

AnalyticComboBox::AnalyticComboBox() = default;
AnalyticComboBox::AnalyticComboBox(int analyticType) : m_nAnalyticType(analyticType) {}
AnalyticComboBox::~AnalyticComboBox() = default;

// Appends to the list without clearing it, so the callers empty it and add their leading entry
// first. If the looked-up routine exists it does the whole filling; otherwise the codes are read
// here.
void AnalyticComboBox::FillCodes() {
    if (auto load =
            reinterpret_cast<PFN_LoadAnalyticToCombo>(orn::outside::SudrevanExport("LoadAnalyticToCombo"))) {
        load(m_nAnalyticType, this);
        return;
    }
    std::vector<sAnalytic> codes;
    MarvoSqlSwitch sql;
    // Without a connection the vector stays empty and no code items are added.
    if (sql.ConnectForLookUp()) LoadAnalytic32(codes, m_nAnalyticType, &sql);
    for (const sAnalytic& code : codes) {
        char text[600];
        // Code 12 named "Rent" becomes " 12 - Rent" with item data 12. A text longer than the
        // buffer is cut, the data is not affected.
        std::snprintf(text, sizeof text, " %ld - %s", static_cast<long>(code.AnalyticCode), code.Name);
        AddItem(*this, text, code.AnalyticCode);
    }
}

void AnalyticComboBox::Reload() {
    CWaitCursor wait;
    ResetContent();
    AddFirstItem(*this, m_nFirstItem);
    // Type 0 means no analytic is chosen: the list then holds at most its leading entry.
    if (m_nAnalyticType != 0) FillCodes();
}

IMPLEMENT_DYNCREATE(AnalyticComboBoxEx, AnalyticComboBox)
BEGIN_MESSAGE_MAP(AnalyticComboBoxEx, AnalyticComboBox)
END_MESSAGE_MAP()

AnalyticComboBoxEx::AnalyticComboBoxEx() = default;
AnalyticComboBoxEx::~AnalyticComboBoxEx() = default;

// Differs from the base in two ways: the leading entry carries m_lAllData instead of 0 and is
// added for any nonzero m_nFirstItem, and FillCodes is called for type 0 as well.
void AnalyticComboBoxEx::Reload() {
    CWaitCursor wait;
    ResetContent();
    // The all-items entry is written with Latin letters, as the forms know it.
    if (m_nFirstItem != 0) AddItem(*this, "  --- Bce --- ", m_lAllData);
    FillCodes();
}

IMPLEMENT_DYNCREATE(AnTuneComboBox, AnalyticComboBox)
BEGIN_MESSAGE_MAP(AnTuneComboBox, AnalyticComboBox)
END_MESSAGE_MAP()

AnTuneComboBox::AnTuneComboBox() = default;
AnTuneComboBox::~AnTuneComboBox() = default;

// Brings the list back to its leading entry alone; both tuning methods do this before loading, so
// results of an earlier tuning do not pile up.
void AnTuneComboBox::Restart() {
    ResetContent();
    AddFirstItem(*this, m_nFirstItem);
}

// Keeps the text and relation in the object, then refills the list. There is no query of its own
// to fall back on: if the routine is not found, only the leading entry remains. A null text is
// stored as an empty one.
void AnTuneComboBox::SetTuneRelation(const char* text, long relation) {
    // Texts longer than the fields are cut to them.
    std::snprintf(m_szTune1, sizeof m_szTune1, "%s", text ? text : "");
    m_lRelation = relation;
    CWaitCursor wait;
    Restart();
    if (auto load = reinterpret_cast<PFN_LoadAnalyticToComboByRelation>(
            orn::outside::SudrevanExport("LoadAnalyticToComboByRelation")))
        load(m_nAnalyticType, this, m_szTune1, m_lRelation);
}

// Works like SetTuneRelation, but selects by two texts, each stored before the list is refilled.
void AnTuneComboBox::SetTuneAsString(const char* text1, const char* text2) {
    std::snprintf(m_szTune1, sizeof m_szTune1, "%s", text1 ? text1 : "");
    std::snprintf(m_szTune2, sizeof m_szTune2, "%s", text2 ? text2 : "");
    CWaitCursor wait;
    Restart();
    if (auto load = reinterpret_cast<PFN_LoadAnalyticToComboByProperty>(
            orn::outside::SudrevanExport("LoadAnalyticToComboByProperty")))
        load(m_nAnalyticType, this, m_szTune1, m_szTune2);
}

void AnTuneComboBox::MakeTune() {
    if (m_lRelation == 0) {
        // A copy is needed because the setter prints its argument into m_szTune1; handing it that
        // same buffer would make snprintf read and write overlapping memory, which is undefined.
        const std::string text = m_szTune1;
        SetTuneRelation(text.c_str(), 0);
    } else {
        const std::string a = m_szTune1, b = m_szTune2;
        SetTuneAsString(a.c_str(), b.c_str());
    }
}

// ------------------------------------------------------------------ BankComboBox

IMPLEMENT_DYNCREATE(BankComboBox, XComboBox)
BEGIN_MESSAGE_MAP(BankComboBox, XComboBox)
END_MESSAGE_MAP()

std::vector<BankComboBox::sBankItem> BankComboBox::m_vBankInfo;
// Guards m_vBankInfo, which all bank lists share. The m_vItems of a control is its own and is used
// without the lock.
std::mutex BankComboBox::m_crBankInfo;

BankComboBox::BankComboBox() = default;
BankComboBox::BankComboBox(long isOpen, long useCode) : m_lIsOpen(isOpen), m_lUseCode(useCode) {}
BankComboBox::~BankComboBox() = default;

// Takes the lock itself and releases it on return. std::mutex is not recursive, so this must not
// be called by code that already holds it.
bool BankComboBox::IsEmptyGlobalDataList() {
    std::lock_guard<std::mutex> lock(m_crBankInfo);
    return m_vBankInfo.empty();
}

// Replaces the shared bank list. The lock is held for the whole query, so other threads wait
// rather than see a half-filled list; controls already filled keep their own copies until their
// next Reload.
void BankComboBox::ForceLoad(long isOpen, long code) {
    std::lock_guard<std::mutex> lock(m_crBankInfo);
    m_vBankInfo.clear();
    MarvoSql sql;
    // The list has been cleared by now, so after a failed connection it stays empty and the next
    // Reload tries to load again.
    if (!sql.ConnectForLookUp()) return;
    sql.SetProcCmd("OrnSelBankRefCombo");
    sql.SetParam("@is_open", &isOpen);
    sql.SetParam("@code", &code);
    sBankItem item;
    sChoiceAnalytic contents;
    ForEachRow(
        sql,
        [&] {
            sql.Bind(&item.code);
            // One byte less than the array is offered, which leaves room for the terminating zero.
            sql.Bind(item.Name, sizeof item.Name - 1);
            sql.Bind(&contents.IsOpen);
            sql.Bind(contents.Contents1, sizeof contents.Contents1 - 1);
            sql.Bind(contents.Contents2, sizeof contents.Contents2 - 1);
            sql.Bind(contents.Contents3, sizeof contents.Contents3 - 1);
        },
        [&] {
            sBankItem bank;
            bank.code = item.code;
            std::memcpy(bank.Name, item.Name, sizeof bank.Name);
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            // The BIC has no column of its own here: it is taken as part 7 of the contents
            // gathered from the bound columns, and cut to 51 characters.
            contents.GetContentsPart(7, part, sizeof part);
            std::snprintf(bank.BIC, sizeof bank.BIC, "%.51s", part);
            m_vBankInfo.push_back(bank);
            // Clears this row's contents so that they cannot show up in the next bank's BIC.
            // Assigning in place keeps the bound addresses valid.
            contents = sChoiceAnalytic();
        });
    const long rc = sql.GetReturnValue();
    // The procedure reports success as 1; any other value is shown to the user, while the rows
    // already read stay in the list.
    if (rc != 1) ShowError(sql, rc);
}

void BankComboBox::Reload() {
    ResetContent();
    m_vItems.clear();
    CWaitCursor wait;
    // A shared list that already has rows is used as it stands, whatever m_lIsOpen and m_lUseCode
    // this control holds; they matter only for the load that fills it. The lock is taken
    // afterwards, since both calls lock for themselves.
    if (IsEmptyGlobalDataList()) ForceLoad(m_lIsOpen, m_lUseCode);
    if (m_nFirstItem == 1 || m_nFirstItem == 2) {
        AddFirstItem(*this, m_nFirstItem);
        // An empty bank stands in for the leading entry, so that positions and item data agree:
        // with the entry the first bank has data 1, without it 0.
        m_vItems.emplace_back();
    }
    std::lock_guard<std::mutex> lock(m_crBankInfo);
    for (const sBankItem& bank : m_vBankInfo) {
        m_vItems.push_back(bank);
        // A name near its longest does not fit with code and BIC: the text is cut.
        char text[312];
        std::snprintf(text, sizeof text, " %ld (%s) %s", bank.code, bank.BIC, bank.Name);
        AddItem(*this, text, static_cast<long>(m_vItems.size() - 1));
    }
}

// Goes through the item data and not the list position, so the result holds even if the combo
// shows its items in another order. No selection or an index out of range gives a default item.
BankComboBox::sBankItem BankComboBox::GetBankItem() {
    const int sel = GetCurSel();
    const long index = sel >= 0 ? static_cast<long>(GetItemData(sel)) : -1;
    if (index < 0 || index >= static_cast<long>(m_vItems.size())) return sBankItem();
    return m_vItems[static_cast<size_t>(index)];
}

// Only one key is compared: a code of 0 or more, else a non-empty BIC, else a non-empty name, the
// last two ignoring case. The first match wins and its position in m_vItems is returned, or -1.
int BankComboBox::SetBankItem(long code, const char* bic, const char* name) {
    int found = -1;
    for (size_t i = 0; i < m_vItems.size() && found < 0; ++i) {
        const sBankItem& item = m_vItems[i];
        if (code >= 0) {
            if (item.code == code) found = static_cast<int>(i);
        } else if (bic && *bic) {
            if (CString(item.BIC).CompareNoCase(bic) == 0) found = static_cast<int>(i);
        } else if (name && *name) {
            if (CString(item.Name).CompareNoCase(name) == 0) found = static_cast<int>(i);
        }
    }
    // What is passed on is the position in m_vItems, because that is what Reload stored as item
    // data, not the bank code.
    SetSelData(found);
    return found;
}

long BankComboBox::GetBankCode() {
    return GetBankItem().code;
}
CString BankComboBox::GetBankBic() {
    return GetBankItem().BIC;
}
CString BankComboBox::GetBankName() {
    return GetBankItem().Name;
}
// Turns the position into 1 or 0; the comparison is with 0 because position 0 is a valid find. A
// negative code finds nothing, as both texts are empty.
int BankComboBox::SetBankCode(long code) {
    return SetBankItem(code, "", "") >= 0;
}
// The code -1 switches the code comparison off, so the BIC decides; an empty BIC matches nothing.
int BankComboBox::SetBankBic(const CString& bic) {
    return SetBankItem(-1, bic, "") >= 0;
}
int BankComboBox::SetBankName(const CString& name) {
    return SetBankItem(-1, "", name) >= 0;
}

namespace {
// The bank list of the exchange, loaded once; null when anything is missing.
BankComboBox* BankListOf(CDataExchange* pDX, int id) {
    // Looks for the control before PrepareCtrl, which in MFC throws when the control does not
    // exist. Here a missing one gives null, and the callers then leave their value untouched.
    if (!pDX || !pDX->m_pDlgWnd || !pDX->m_pDlgWnd->GetSafeHwnd()) return nullptr;
    HWND hwnd = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), id);
    if (!hwnd) return nullptr;
    pDX->PrepareCtrl(id);
    auto* list = dynamic_cast<BankComboBox*>(CWnd::FromHandlePermanent(hwnd));
    // Filling happens only on the way to the dialog and once per control; a save reads whatever
    // the list holds and starts no query.
    if (list && !pDX->m_bSaveAndValidate && !list->m_bLoaded) {
        list->Reload();
        list->m_bLoaded = 1;
    }
    return list;
}
} // namespace

void DDX_BankCode(CDataExchange* pDX, int id, long& value) {
    BankComboBox* list = BankListOf(pDX, id);
    if (!list) return;
    if (pDX->m_bSaveAndValidate)
        value = list->GetBankCode();
    else
        list->SetBankCode(value);
}

void DDX_BankBic(CDataExchange* pDX, int id, CString& value) {
    BankComboBox* list = BankListOf(pDX, id);
    if (!list) return;
    if (pDX->m_bSaveAndValidate)
        value = list->GetBankBic();
    else
        list->SetBankBic(value);
}

void DDX_BankName(CDataExchange* pDX, int id, CString& value) {
    BankComboBox* list = BankListOf(pDX, id);
    if (!list) return;
    if (pDX->m_bSaveAndValidate)
        value = list->GetBankName();
    else
        list->SetBankName(value);
}

// ------------------------------------------------------------------ currencies

namespace {
// "CurrensiSelect" rows as items " ISO  ( code )  - short name".
void FillCurrencies(CComboBox& combo, MarvoSql& sql) {
    // Price, quantity and the long name are not shown. They are bound to take up their columns,
    // since Bind is given no column number and the short name comes after them.
    long code = 0;
    char iso[11] = {}, name[101] = {}, shortName[46] = {};
    double price = 0, quantity = 0;
    ForEachRow(
        sql,
        [&] {
            sql.Bind(&code), sql.Bind(iso, 10), sql.Bind(&price), sql.Bind(&quantity);
            sql.Bind(name, 100), sql.Bind(shortName, 45);
        },
        [&] {
            char text[200];
            // Code 840 with "USD" and "dollar" gives " USD  ( 840 )  - dollar" and item data 840.
            // The bound lengths, 10 and 45, keep the text well within the buffer.
            std::snprintf(text, sizeof text, " %s  ( %ld )  - %s", iso, code, shortName);
            AddItem(combo, text, code);
        });
}
} // namespace

IMPLEMENT_DYNCREATE(CurrComboBox, XComboBox)
BEGIN_MESSAGE_MAP(CurrComboBox, XComboBox)
END_MESSAGE_MAP()

CurrComboBox::CurrComboBox() = default;
CurrComboBox::~CurrComboBox() = default;

void CurrComboBox::Reload() {
    ResetContent();
    AddFirstItem(*this, m_nFirstItem);
    CWaitCursor wait;
    MarvoSqlSwitch sql;
    if (!sql.ConnectForLookUp()) return;
    sql.SetProcCmd("CurrensiSelect");
    FillCurrencies(*this, sql);
}

IMPLEMENT_DYNCREATE(CurrFilterComboBox, XComboBox)
BEGIN_MESSAGE_MAP(CurrFilterComboBox, XComboBox)
END_MESSAGE_MAP()

CurrFilterComboBox::CurrFilterComboBox() = default;
CurrFilterComboBox::~CurrFilterComboBox() = default;

// Asks for the currencies of m_Account over the shared main connection; without that connection
// only the leading entry remains.
void CurrFilterComboBox::Reload() {
    ResetContent();
    AddFirstItem(*this, m_nFirstItem);
    CWaitCursor wait;
    if (MainConnection) {
        MarvoSql& sql = *MainConnection;
        // Held in locals because SetParam takes addresses; they live until FillCurrencies has sent
        // the command and read its rows.
        long balance = m_Account.GetBalance(), client = m_Account.GetClient(), key = m_Account.GetKey();
        sql.SetProcCmd("CurrensiSelect");
        sql.SetParam("@AccBalance", &balance);
        sql.SetParam("@AccClient", &client);
        sql.SetParam("@AccKey", &key);
        FillCurrencies(*this, sql);
    }
    // Remembered so that DDX_CurrFilterCode can tell whether the filter account has changed since
    // this load.
    m_LoadedAccount = m_Account;
}

// Reloads at once, even for the account already loaded.
void CurrFilterComboBox::TuneForAccount(const Account& account) {
    SetAccount(account);
    Reload();
    m_LoadedAccount = account;
}

void DDX_CurrFilterCode(CDataExchange* pDX, int id, long& value) {
    HWND hwnd = pDX->PrepareCtrl(id);
    auto* list = dynamic_cast<CurrFilterComboBox*>(CWnd::FromHandlePermanent(hwnd));
    if (!list) return;
    if (pDX->m_bSaveAndValidate) {
        value = list->GetSelectionData();
        return;
    }
    // Loads on first use and again whenever the filter account is no longer the one the items were
    // read for.
    if (!list->m_bLoaded || list->GetFilterAccount() != list->GetLoadedAccount()) {
        list->Reload();
        list->m_bLoaded = 1;
    }
    // Has to follow the reload, which empties the list and with it the selection.
    list->SetSelData(value);
}

// ------------------------------------------------------------------ DocTypeComboBox

IMPLEMENT_DYNCREATE(DocTypeComboBox, XComboBox)
BEGIN_MESSAGE_MAP(DocTypeComboBox, XComboBox)
END_MESSAGE_MAP()

DocTypeComboBox::DocTypeComboBox() = default;
DocTypeComboBox::~DocTypeComboBox() = default;

// The strnlen bounds stop at the field size, so a field filled to its last byte without a
// terminator is not read past its end. The call needs its leading :: because this method hides the
// free function of the same name.
void DocTypeComboBox::AddItem(const sDocTypeItem& item) {
    const std::string text = " ( " +
                             std::string(item.ShortCode, strnlen(item.ShortCode, sizeof item.ShortCode)) +
                             " )  " + std::string(item.Name, strnlen(item.Name, sizeof item.Name));
    ::AddItem(*this, text.c_str(), item.DocType);
}

void DocTypeComboBox::Reload() {
    ResetContent();
    // Cache and list are emptied together, so without a main connection both stay empty.
    m_vCache.clear();
    if (!MainConnection) return;
    MarvoSql& sql = *MainConnection;
    sql.SetProcCmd("DocTypesSelectForTrans");
    sDocTypeItem row;
    ForEachRow(
        sql,
        [&] {
            sql.Bind(&row.Id), sql.Bind(row.Name, 95), sql.Bind(&row.DocType), sql.Bind(row.ShortCode, 19);
        },
        [&] {
            // The cache keeps every row read, so TuneForOperType can narrow the list and widen it
            // again without a new query.
            m_vCache.push_back(row);
            AddItem(row);
        });
}

// Rebuilds the list from the cache with the types IsValidFormInfo accepts for the operation.
// Reload must have run before, otherwise there is nothing to choose from.
void DocTypeComboBox::TuneForOperType(long operType) {
    // Read before ResetContent, which drops the selection; it is asked for again once the items
    // are back.
    const long selected = GetSelectionData();
    ResetContent();
    for (const sDocTypeItem& item : m_vCache)
        if (IsValidFormInfo(operType, item.DocType)) AddItem(item);
    SetSelData(selected);
}

// ------------------------------------------------------------------ COfficerComboBox

IMPLEMENT_DYNCREATE(COfficerComboBox, XComboBox)
BEGIN_MESSAGE_MAP(COfficerComboBox, XComboBox)
END_MESSAGE_MAP()

std::vector<COfficerCBRec> COfficerComboBox::GOfficersList;

COfficerComboBox::COfficerComboBox() = default;
COfficerComboBox::~COfficerComboBox() = default;

long COfficerComboBox::InitOfficersList() {
    return InitOfficersList(m_nPrizn);
}

// Refills the shared officer list and returns the procedure's return value, or 0 when there is no
// connection. Combos already filled do not change until their own Reload.
long COfficerComboBox::InitOfficersList(long prizn) {
    CWaitCursor wait;
    GOfficersList.clear();
    MarvoSqlSwitch sql;
    if (!sql.ConnectForLookUp()) return 0;
    sql.SetProcCmd("OfficersList");
    sql.SetParam("@Prizn", &prizn);
    COfficerCBRec rec;
    ForEachRow(
        sql, [&] { sql.Bind(&rec.Code), sql.Bind(rec.Name, sizeof rec.Name - 1); },
        [&] { GOfficersList.push_back(rec); });
    return sql.GetReturnValue();
}

void COfficerComboBox::Reload() {
    ResetContent();
    if (m_nFirstItem != 0) AddItem(*this, "  --- все ---", 0);
    // Officers are queried only while the shared list is empty; a filled one is reused without
    // looking at m_nPrizn, so another value needs a call to InitOfficersList first.
    if (GOfficersList.empty()) InitOfficersList(m_nPrizn);
    for (const COfficerCBRec& rec : GOfficersList) {
        char text[300];
        std::snprintf(text, sizeof text, " %ld - %s", rec.Code, rec.Name);
        AddItem(*this, text, rec.Code);
    }
}

// ------------------------------------------------------------------ CFindComboBox

IMPLEMENT_DYNCREATE(CFindComboBox, XComboBox)
BEGIN_MESSAGE_MAP(CFindComboBox, XComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CFindComboBox::CFindComboBox() {
    // Created once and kept as a member, because OnCtlColor hands out its handle and Windows
    // paints with it after the handler has returned.
    m_brSilver.CreateSolidBrush(RGB(192, 192, 192));
}
CFindComboBox::~CFindComboBox() = default;

BOOL CFindComboBox::OnSelchange() {
    (void)SelectedText(*this);
    return FALSE; // the dialog hears of it too
}

HBRUSH CFindComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HBRUSH brush = XComboBox::OnCtlColor(dc, wnd, ctlColor);
    // The search edit is a child of this combo, so its colour request arrives here. Handles are
    // compared, as the CWnd passed in may be a different object for the same window.
    if (m_pEdit && wnd && wnd->GetSafeHwnd() == m_pEdit->GetSafeHwnd()) {
        dc->SetTextColor(RGB(0, 0, 255));
        // Same grey as the brush, so the ground behind the letters does not stand out from the
        // rest of the field.
        dc->SetBkColor(RGB(192, 192, 192));
        return static_cast<HBRUSH>(m_brSilver.GetSafeHandle());
    }
    return brush;
}

void CFindComboBox::MoveString(int from, int to) {
    CString text;
    GetLBText(from, text);
    const DWORD_PTR data = GetItemData(from);
    // InsertString places the item exactly at the index, even in a sorted combo. It copies the
    // text only, so the item data is set again afterwards.
    const int at = InsertString(to, text);
    SetItemData(at, data);
    // The copy goes in before the original is removed, which may shift the original. Moving 5 to 2
    // pushes it to 6, so 6 is deleted; moving 2 to 5 leaves it at 2.
    DeleteString(to <= from ? from + 1 : from);
}

// Lays an edit over the combo's client area, inside a margin of two border widths, and starts it
// with the previous search text.
void CFindComboBox::StartSearch() {
    CRect rc;
    GetClientRect(&rc);
    const int bx = GetSystemMetrics(SM_CXBORDER) * 2, by = GetSystemMetrics(SM_CYBORDER) * 2;
    rc.DeflateRect(bx, by);
    m_pEdit = std::make_unique<CEdit>();
    m_pEdit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rc, this, 1);
    m_pEdit->SetFont(GetFont());
    m_pEdit->SetWindowText(m_strSearch);
    m_pEdit->SetFocus();
    m_bSearch = 1;
}

// Can be called with no search running, as Escape does: then only the flag is cleared.
void CFindComboBox::EndSearch() {
    if (m_pEdit) {
        if (m_pEdit->GetSafeHwnd()) m_pEdit->DestroyWindow();
        m_pEdit.reset();
    }
    m_bSearch = 0;
}

// Gathers the items containing the text, ignoring case, at the top of the list in their existing
// order. It uses m_pEdit unchecked, so the caller must make sure a search is open.
void CFindComboBox::ApplySearch() {
    m_pEdit->GetWindowText(m_strSearch);
    CString pattern = m_strSearch;
    pattern.MakeUpper();
    if (!pattern.IsEmpty()) {
        int top = 0;
        for (int i = 0; i < GetCount(); ++i) {
            CString text;
            GetLBText(i, text);
            text.MakeUpper();
            if (text.Find(pattern) < 0) continue;
            // With matches at 1 and 3, item 1 moves to 0, then item 3 to 1. A move shifts only the
            // items between top and i, so those still to be examined keep their index.
            if (i != top) MoveString(i, top);
            ++top;
        }
        if (top > 0) {
            SetCurSel(0);
            // SetCurSel sends no CBN_SELCHANGE by itself, hence the separate notification. With no
            // match the order and selection stay as they were, and the list still drops down.
            NotifySelChange();
        }
    }
    CRect rc;
    GetWindowRect(&rc);
    SetCursorPos(rc.left, rc.bottom);
    // The edit goes away before the combo takes the focus and opens its list; its text was already
    // read at the start.
    EndSearch();
    SetFocus();
    ShowDropDown(TRUE);
}

// Sees key presses before they are dispatched, also those meant for the search edit. Returning
// TRUE swallows the key; a break lets it go on to the usual handling.
BOOL CFindComboBox::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        switch (msg->wParam) {
        case 'F':
            // Ctrl+F opens the search or closes it without applying; a plain F goes on as ordinary
            // typing.
            if (!ctrl) break;
            if (m_bSearch)
                EndSearch();
            else
                StartSearch();
            return TRUE;
        case VK_BACK:
            if (!m_bSearch) break;
            if (!m_strSearch.IsEmpty()) m_strSearch = m_strSearch.Left(m_strSearch.GetLength() - 1);
            if (m_pEdit) m_pEdit->SetWindowText(m_strSearch);
            return TRUE;
        case VK_DELETE:
            if (!m_bSearch) break;
            m_strSearch.Empty();
            if (m_pEdit) m_pEdit->SetWindowText(m_strSearch);
            break;
        case VK_ESCAPE:
            // Escape is not swallowed, so besides ending the search it still reaches the usual
            // handling.
            EndSearch();
            break;
        case VK_RETURN:
            // Enter applies the search and is swallowed only while one is open, so that it does
            // not also press the dialog's default button.
            if (m_bSearch && m_pEdit) {
                ApplySearch();
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    return XComboBox::PreTranslateMessage(msg);
}
