/*
 * Shows the regular clients in a grid and lets the user pick, add, change, close and filter them.
 * CClientListDlg owns the grid CClientsWnd, whose Reload fills m_clients from the GetClients
 * procedure; the grid's commands open an edit dialog or close the chosen records and then reload.
 * The kind given to the list decides the layout: Order works on records of type 800 with
 * CClientDlg and a purpose record of type 803, the others on type 801 with CRegularClientDlg. The
 * dialog templates are built in code, so the list and both client dialogs switch to the module
 * that holds them before they open.
 */
#include "regularclients.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/ostrevan/showerror.h"
#include "dialogparts.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "paycommon.h"
#include "regularclient.h"
#include "platform/win/resources/resources.h"

namespace {

// Task numbers under which Delete loads and closes a client of type 800, its purpose, and a client
// of type 801. They must stay paired with the record types that RcType gives.
constexpr double kRcClientTask = 3800;
constexpr double kRcPurposeTask = 3803;
constexpr double kRcForeignClientTask = 3801;
// A result of Select that ReadRegularClient takes as "no purpose stored" and not as a failure.
constexpr long kRcNoPurpose = -1997;

constexpr DWORD kRcModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Found only while the plug-in holding this copy is the current resource
// module: other modules' dialogs of the same numbers (the journal's 3712) stay theirs.
const orn::res::Table g_regularClientsResources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate client{
        IDD_REGULAR_CLIENT, "Постоянный клиент", kRcModal, "MS Sans Serif", 8, 0, 0, 300, 170};
    // The order of the last four items matters: purpose label, purpose edit, OK, Cancel. The
    // payment request's copy below cuts out the purpose pair by its distance from the end, so a
    // new item belongs before them.
    client.items = {
        paydlg::Label(0xFFFF, "Наименование:", 5, 7, 60),
        paydlg::Edit(IDC_RC_NAME, 70, 5, 225, ES_UPPERCASE),
        paydlg::Label(0xFFFF, "Банк:", 5, 23, 60),
        paydlg::DropList(IDC_RC_BANK, 70, 21, 225),
        paydlg::Label(0xFFFF, "Счет:", 5, 39, 60),
        paydlg::Edit(IDC_RC_ACCOUNT, 70, 37, 100),
        paydlg::Label(0xFFFF, "УНП:", 5, 55, 60),
        paydlg::Edit(IDC_RC_UNN, 70, 53, 60),
        paydlg::Label(0xFFFF, "ЦБУ:", 140, 55, 20),
        paydlg::Edit(IDC_RC_CBU, 165, 53, 30),
        paydlg::Label(0xFFFF, "Назначение платежа:", 5, 71, 100),
        {IDC_RC_PURPOSE, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_UPPERCASE, 5,
         81, 290, 60},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 150, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 155, 150, 55, 14},
    };
    t.dialogs.push_back(client);
    orn::res::DialogTemplate list{IDD_REGULAR_CLIENTS,
                                  "Список постоянных клиентов",
                                  kRcModal | WS_THICKFRAME,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  400,
                                  220};
    list.items = {
        {IDC_RC_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 320, 210},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 335, 5, 60, 14},
        {IDC_RC_ADD, "Button", "Добавить", WS_TABSTOP | BS_PUSHBUTTON, 335, 30, 60, 14},
        {IDC_RC_CHANGE, "Button", "Изменить", WS_TABSTOP | BS_PUSHBUTTON, 335, 48, 60, 14},
        {IDC_RC_DELETE, "Button", "Удалить", WS_TABSTOP | BS_PUSHBUTTON, 335, 66, 60, 14},
        {IDC_RC_FILTER, "Button", "Фильтр", WS_TABSTOP | BS_PUSHBUTTON, 335, 90, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 335, 201, 60, 14},
    };
    t.dialogs.push_back(list);
    orn::res::DialogTemplate filter{
        IDD_REGULAR_CLIENTS_FILTER, "Фильтр", kRcModal, "MS Sans Serif", 8, 0, 0, 260, 90};
    filter.items = {
        paydlg::Label(0xFFFF, "Наименование:", 5, 7, 55),
        paydlg::Edit(IDC_RC_NAME, 65, 5, 190, ES_UPPERCASE),
        paydlg::Label(0xFFFF, "Банк:", 5, 23, 55),
        paydlg::DropList(IDC_RC_BANK, 65, 21, 190),
        paydlg::Label(0xFFFF, "Счет:", 5, 39, 55, true),
        paydlg::Edit(IDC_RC_ACCOUNT, 65, 37, 100, 0, true),
        paydlg::Label(0xFFFF, "УНП:", 5, 55, 55, true),
        paydlg::Edit(IDC_RC_UNN, 65, 53, 60, 0, true),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 72, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 135, 72, 55, 14},
    };
    t.dialogs.push_back(filter);
    orn::res::MenuTemplate menu{IDR_REGULAR_CLIENTS_MENU,
                                {{0,
                                  "",
                                  MF_POPUP,
                                  {{ID_RC_ADD, "Добавить\tIns", 0},
                                   {ID_RC_CHANGE, "Изменить\tF4", 0},
                                   {ID_RC_DELETE, "Удалить\tDel", 0}}}}};
    t.menus.push_back(menu);
    // The payment request's directory: no purpose, and the grid's own
    // commands in its menu.
    orn::res::DialogTemplate requestClient = client;
    requestClient.id = kRequestClients.clientDialog;
    requestClient.cx = 333;
    requestClient.cy = 100;
    // Counted from the end, items 4 and 3 are the purpose label and its edit; OK and Cancel stay
    // as the last two.
    requestClient.items.erase(requestClient.items.end() - 4, requestClient.items.end() - 2);
    // The copy is 100 units high instead of 170, so buttons left at 150 would lie outside the
    // dialog.
    for (auto& item : requestClient.items)
        if (item.id == IDOK || item.id == IDCANCEL) item.y = 80;
    t.dialogs.push_back(requestClient);
    orn::res::DialogTemplate requestList = list;
    requestList.id = kRequestClients.listDialog;
    requestList.cx = 379;
    requestList.cy = 204;
    t.dialogs.push_back(requestList);
    orn::res::MenuTemplate requestMenu{kRequestClients.menu,
                                       {{0,
                                         "Постоянные клиенты",
                                         MF_POPUP,
                                         {{ID_RC_ADD, "Добавить\tIns", 0},
                                          {ID_RC_CHANGE, "Редактировать\tF4", 0},
                                          {ID_RC_DELETE, "Удалить\tDel", 0},
                                          {0, "", MF_SEPARATOR},
                                          {17077, "Экспорт в файл", 0},
                                          {17079, "Быстрая печать", 0},
                                          {17075, "Формат ячеек", 0},
                                          {17074, "Оптимизация колонок", 0}}}}};
    t.menus.push_back(requestMenu);
    // Type 801: one client dialog for both layouts (the bank codes and the
    // correspondent's account are the currency order's only) and the menu of
    // the request's list under its own number.
    orn::res::DialogTemplate foreign{
        IDD_FOREIGN_CLIENT, "Постоянный клиент", kRcModal, "MS Sans Serif", 8, 0, 0, 320, 165};
    // The labels of the two bank codes and of the correspondent's account carry the field's id
    // plus 100, where the other labels have 0xFFFF. CRegularClientDlg::OnInitDialog relies on this
    // offset to hide a label together with its field.
    foreign.items = {
        paydlg::Label(0xFFFF, "Счет", 5, 7, 110),
        paydlg::Edit(IDC_FC_ACCOUNT, 120, 5, 195),
        paydlg::Label(0xFFFF, "Наименование", 5, 23, 110),
        paydlg::Edit(IDC_FC_NAME, 120, 21, 195),
        paydlg::Label(0xFFFF, "УНП", 5, 39, 110),
        paydlg::Edit(IDC_FC_UNP, 120, 37, 80),
        paydlg::Label(0xFFFF, "ИНН", 5, 55, 110),
        paydlg::Edit(IDC_FC_INN, 120, 53, 80),
        paydlg::Label(0xFFFF, "Банк получателя", 5, 71, 110),
        paydlg::Edit(IDC_FC_BANK, 120, 69, 195),
        paydlg::Label(IDC_FC_BANK_CODE + 100, "Код банка получателя", 5, 87, 110),
        paydlg::Edit(IDC_FC_BANK_CODE, 120, 85, 80),
        paydlg::Label(0xFFFF, "Корреспондент банка-получателя", 5, 103, 110),
        paydlg::Edit(IDC_FC_CORRESPONDENT, 120, 101, 195),
        paydlg::Label(IDC_FC_CORR_CODE + 100, "Код банка корреспондента", 5, 119, 110),
        paydlg::Edit(IDC_FC_CORR_CODE, 120, 117, 80),
        paydlg::Label(IDC_FC_CORR_ACCOUNT + 100, "Счет банка корреспондента", 5, 135, 110),
        paydlg::Edit(IDC_FC_CORR_ACCOUNT, 120, 133, 195),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 149, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 165, 149, 55, 14},
    };
    t.dialogs.push_back(foreign);
    orn::res::MenuTemplate foreignMenu = requestMenu;
    foreignMenu.id = IDD_FOREIGN_CLIENTS_MENU;
    t.menus.push_back(foreignMenu);
    return t;
}();
// Must stay below the table: objects of one source file are initialised in the order of their
// definitions, and the registrar needs a finished table.
const orn::res::Registrar g_regularClientsRegistrar(g_regularClientsResources, orn::res::Kind::Regular);

// Finds the module by the address of this file's own table, so each module that holds a copy of
// this code gets its own dialogs.
HINSTANCE RcModule() {
    return orn::res::ModuleOfTable(&g_regularClientsResources);
}

// Brings the result of strcmp, which may be any positive or negative number, down to 1, 0 or -1.
// The order is by byte value, without regard to language or case.
int RcCompareBytes(const CString& a, const CString& b) {
    const int rc = std::strcmp(a.GetString(), b.GetString()); // strcmp compares as unsigned char
    return (rc > 0) - (rc < 0);
}

// The record type behind a layout: Order has 800, the other layouts share 801 and differ in how
// ReadForeignClient and its counterparts lay out the contents.
LONG RcType(eClientLayout layout) {
    return layout == eClientLayout::Order ? 800 : 801;
}

// The columns of a type 801 list: title, width, centred, and the field of
// the record shown (kFcFieldCount for none).
struct sForeignColumn {
    const char* title;
    int width;
    bool centred;
    eForeignClientField field;
};
// The order is part of the logic: ForeignColumnCount shows the first three columns in one layout
// and all six in Currency. A column meant for both must therefore stand among the first three, and
// grid column n is entry n - 1.
const sForeignColumn kForeignColumns[] = {
    {"Наименование", 40, false, kFcName},           {"Счет", 15, false, kFcAccount},
    {"УНП", 10, true, kFcUNP},                      {"Код банка получателя", 10, true, kFcBankCode},
    {"Код банка корр-нта", 15, true, kFcCorrCode}, {"Счет банка корр-нта", 15, true, kFcCorrAccount},
};
ROWCOL ForeignColumnCount(eClientLayout layout) {
    return layout == eClientLayout::Currency ? 6 : 3;
}
// Unpacks the whole record for a single value, and does so again for each cell drawn and each
// comparison in Sort. The field must be below kFcFieldCount, because it indexes the array
// directly.
CString ForeignCell(const sChoiceAnalytic& client, eClientLayout layout, eForeignClientField field) {
    const sForeignClient c = ReadForeignClient(client, layout);
    // The pointers stand in the order of eForeignClientField, so a new field must be put in at the
    // same place here. They point into the local c, which is why the value is returned as a copy.
    const CString* values[kFcFieldCount] = {&c.Account, &c.Name, &c.UNP, &c.INN, &c.Bank,
                                            &c.Correspondent, &c.CorrCode, &c.CorrAccount, &c.BankCode};
    return *values[field];
}

CString RcAccountText(const Account& account) {
    char text[64] = {};
    account.ToStr(text, 0);
    return text;
}

} // namespace

// With "/301/190/5/" and n = 2 the loop finds the slashes at 0 and 4 and leaves pos at 5; the next
// slash is at 8, so the part is "190". Since the contents begin with a slash, part 0 is empty and
// the real parts count from 1.
CString RegularClientPart(const sChoiceAnalytic& client, int n) {
    // Part n lies between the n-th and the (n+1)-th "/"; a missing part is empty.
    const std::string text = client.Contents1;
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = text.find('/', pos);
        if (pos == std::string::npos) return CString();
        ++pos;
    }
    // A last part without a closing slash runs to the end of the text.
    const size_t end = text.find('/', pos);
    return CString(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos).c_str());
}

// Reverses the packing of the stored purpose. The separators must go before "~" is turned back, or
// the slashes of the text itself would be removed with them: "/act 5~7/" becomes "act 5~7" and
// then "act 5/7".
CString RegularClientPurpose(const sChoiceAnalytic& purpose) {
    std::string all = std::string(purpose.Contents1) + purpose.Contents2 + purpose.Contents3;
    all.erase(std::remove(all.begin(), all.end(), '/'), all.end());
    // A "/" of the text is stored as "~", which a payment text never holds.
    std::replace(all.begin(), all.end(), '~', '/');
    return CString(all.c_str());
}

// Reads the client and then its purpose under the same code, giving 1 or the failing result, which
// has already been shown to the user. When the client itself cannot be read, out is left
// untouched; when the purpose read fails, the client's own fields are already filled.
long ReadRegularClient(long code, sRegularClient& out, CWnd* owner) {
    // Without an owner the error box gets a null parent window.
    HWND ownerWnd = owner ? owner->GetSafeHwnd() : nullptr;
    sChoiceAnalytic client;
    client.AnalyticType = 800;
    client.AnalyticCode = code;
    long rc = client.Select(0, MainConnection);
    if (rc != 1) {
        ShowError(rc, nullptr, ownerWnd);
        return rc;
    }
    out.Code = code;
    out.Name = client.AnalyticName;
    out.BankCode = client.RelationAnCode1;
    out.Account = RegularClientPart(client, 1);
    out.UNN = RegularClientPart(client, 2);
    out.CBU = RegularClientPart(client, 3);
    // Emptied before the second read, so that a reused structure does not keep an earlier client's
    // purpose when this one has none.
    out.Purpose.Empty();
    sChoiceAnalytic purpose;
    purpose.AnalyticType = 803;
    purpose.AnalyticCode = code;
    rc = purpose.Select(0, MainConnection);
    if (rc == 1) {
        out.Purpose = RegularClientPurpose(purpose);
        return 1;
    }
    // A client stored without a purpose is still a client.
    if (rc == kRcNoPurpose || rc == -204) return 1;
    ShowError(rc, nullptr, ownerWnd);
    return rc;
}

// ---------------------------------------------------------------- one client

BEGIN_MESSAGE_MAP(CClientDlg, CDialog)
ON_EN_CHANGE(IDC_RC_NAME, OnNameChange)
ON_EN_CHANGE(IDC_RC_PURPOSE, OnPurposeChange)
END_MESSAGE_MAP()

CClientDlg::CClientDlg(CWnd* parent, sChoiceAnalytic* client, const sRegularClientsKind& kind)
    : CDialog(kind.clientDialog, parent), m_client(client), m_kind(kind), m_change(client && client->AnalyticCode > 0) {
    // A null client or one without a positive code means a new client: the fields keep their
    // initial values, and OnOK later creates a record. Otherwise m_client stays in use until OnOK,
    // so the caller's record must outlive the dialog.
    if (!m_change) return;
    m_strName = client->AnalyticName;
    m_nBank = client->RelationAnCode1;
    // A stored account that Account refuses must not stop the dialog from opening; it is shown as
    // a default one, which the user can replace.
    try {
        m_account = Account(RegularClientPart(*client, 1).GetString());
    } catch (...) {
        m_account = Account();
    }
    m_strUNN = RegularClientPart(*client, 2);
    m_strCBU = RegularClientPart(*client, 3);
}

INT_PTR CClientDlg::DoModal() {
    // The object must live through the modal loop, as the template is looked up in the current
    // resource module while the dialog is being created.
    CModuleResourceManage resources(RcModule());
    return CDialog::DoModal();
}

BOOL CClientDlg::OnInitDialog() {
    // Read before the base call, because CDialog::OnInitDialog runs DoDataExchange, which carries
    // m_strPurpose into the edit.
    if (m_change && m_kind.purpose) {
        sChoiceAnalytic purpose;
        purpose.AnalyticType = 803;
        purpose.AnalyticCode = m_client->AnalyticCode;
        if (purpose.Select(0, MainConnection) == 1) m_strPurpose = RegularClientPurpose(purpose);
    }
    CDialog::OnInitDialog();
    // The limits come after the base call, since the edits are attached to their windows by the
    // DDX_Control lines that run inside it.
    m_nameEdit.LimitText(200);
    // 590 is what the three stored pieces hold together: 248 + 248 + 94. A longer text would lose
    // its end when it is packed.
    if (m_kind.purpose) m_purposeEdit.LimitText(590);
    m_cbuEdit.LimitText(3);
    m_cbuEdit.SetZeroShow(0);
    return TRUE;
}

void CClientDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RC_NAME, m_nameEdit);
    DDX_Control(pDX, IDC_RC_BANK, m_bankCombo);
    DDX_Control(pDX, IDC_RC_ACCOUNT, m_accountEdit);
    DDX_Control(pDX, IDC_RC_UNN, m_unnEdit);
    DDX_Control(pDX, IDC_RC_CBU, m_cbuEdit);
    // The dialog of a kind without a purpose has no such control, and DDX_Control fails on a
    // missing one. The text exchange below is guarded for the same reason.
    if (m_kind.purpose) DDX_Control(pDX, IDC_RC_PURPOSE, m_purposeEdit);
    DDX_Text(pDX, IDC_RC_NAME, m_strName);
    DDX_AnalyticCode(pDX, IDC_RC_BANK, m_nBank);
    DDX_Account(pDX, IDC_RC_ACCOUNT, m_account);
    DDX_UNN(pDX, IDC_RC_UNN, m_strUNN);
    DDX_Text(pDX, IDC_RC_CBU, m_strCBU);
    if (m_kind.purpose) DDX_Text(pDX, IDC_RC_PURPOSE, m_strPurpose);
}

// Cleans the text of an edit while the user types. ValidateSymbols returns true when there is
// nothing to correct; otherwise the text it has changed is put back into the edit.
void CClientDlg::Correct(CEdit& edit) {
    // Putting the text back can raise EN_CHANGE again, so m_correcting stops the nested call. The
    // handle is checked because a change may be reported before DDX_Control has attached the edit.
    if (m_correcting || !edit.GetSafeHwnd()) return;
    CString text;
    edit.GetWindowText(text);
    if (ValidateSymbols(text, this)) return;
    // The corrected text goes back with the caret where it was.
    int start = 0, end = 0;
    // Taken before SetWindowText, which resets the selection.
    edit.GetSel(start, end);
    m_correcting = true;
    edit.SetWindowText(text);
    edit.SetSel(start, end);
    m_correcting = false;
}

void CClientDlg::OnNameChange() {
    Correct(m_nameEdit);
}
void CClientDlg::OnPurposeChange() {
    Correct(m_purposeEdit);
}

void CClientDlg::OnOK() {
    // A true result means that the key press was used to move on in the dialog, so nothing is
    // checked or stored yet.
    if (paydlg::EnterMovesOn(*this)) return;
    if (!UpdateData(TRUE)) return;
    CWaitCursor wait;
    // -1 stands for no bank; the record keeps that as 0.
    if (m_nBank == -1) m_nBank = 0;
    sRegularClient client;
    client.Code = m_change ? m_client->AnalyticCode : 0;
    client.Name = m_strName;
    client.BankCode = m_nBank;
    client.Account = RcAccountText(m_account);
    client.UNN = m_strUNN;
    client.CBU = m_strCBU;
    client.Purpose = m_strPurpose;
    // Client and purpose are written together or not at all.
    const long rc = StoreRegularClient(client, !m_change, m_kind.purpose);
    // On failure the dialog stays open with what was typed, and the caller's record is still
    // unchanged.
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    // The caller's record follows the stored one only after the store has succeeded. For a new
    // client m_client may be null, so it is not touched. Contents1 has to keep the layout that
    // StoreRegularClient writes and RegularClientPart reads: account, UNN, CBU.
    if (m_change) {
        m_client->AnalyticType = 800;
        std::snprintf(m_client->AnalyticName, sizeof m_client->AnalyticName, "%s", client.Name.GetString());
        m_client->RelationAnType1 = 3;
        m_client->RelationAnCode1 = client.BankCode;
        std::snprintf(m_client->Contents1, sizeof m_client->Contents1, "/%s/%s/%s/",
                      client.Account.GetString(), client.UNN.GetString(), client.CBU.GetString());
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- a client of 801

namespace {

// Indexed by eForeignClientField, like kForeignFieldIds below; the two arrays and the enum must
// keep one order, or a message would name one field and the focus would go to another.
const char* const kForeignFieldLabels[kFcFieldCount] = {
    "Счет", "Наименование", "УНП", "ИНН", "Банк получателя", "Корреспондент банка-получателя",
    "Код банка корреспондента", "Счет банка корреспондента", "Код банка получателя"};
const int kForeignFieldIds[kFcFieldCount] = {IDC_FC_ACCOUNT, IDC_FC_NAME, IDC_FC_UNP,
                                             IDC_FC_INN, IDC_FC_BANK, IDC_FC_CORRESPONDENT,
                                             IDC_FC_CORR_CODE, IDC_FC_CORR_ACCOUNT, IDC_FC_BANK_CODE};
constexpr int kFcNameLimit = 200;
constexpr int kFcInnLimit = 12;
// How many characters the Conversion layout lets the user type into the name, the bank and the
// correspondent.
constexpr int kFcConversionTyping = 105;

} // namespace

CRegularClientDlg::CRegularClientDlg(CWnd* parent, sChoiceAnalytic* client, const sRegularClientsKind& kind)
    : CDialog(kind.clientDialog, parent), m_client(client), m_kind(kind), m_change(client && client->AnalyticCode > 0) {
    // The same contents are read differently by layout, so the values must be read and later
    // stored with the layout of the same kind.
    if (m_change) m_values = ReadForeignClient(*client, kind.layout);
}

INT_PTR CRegularClientDlg::DoModal() {
    CModuleResourceManage resources(RcModule());
    return CDialog::DoModal();
}

BOOL CRegularClientDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    auto limit = [this](int id, int chars) {
        // A control that the template lacks is passed over.
        if (CWnd* w = GetDlgItem(id)) w->SendMessage(EM_LIMITTEXT, chars, 0);
    };
    // The record's name holds the account: 250 characters.
    limit(IDC_FC_ACCOUNT, sizeof m_client->AnalyticName - 1);
    if (m_kind.layout == eClientLayout::Conversion) {
        limit(IDC_FC_NAME, kFcConversionTyping);
        limit(IDC_FC_BANK, kFcConversionTyping);
        limit(IDC_FC_CORRESPONDENT, kFcConversionTyping);
        // The codes and the correspondent's account are the currency order's.
        for (int id : {IDC_FC_BANK_CODE, IDC_FC_CORR_CODE, IDC_FC_CORR_ACCOUNT})
            for (int shown : {id, id + 100})
                if (CWnd* w = GetDlgItem(shown)) {
                    // The inner loop runs for the field and for its label, whose id is greater by
                    // 100.
                    w->ShowWindow(SW_HIDE);
                    w->EnableWindow(FALSE);
                }
    }
    return TRUE;
}

void CRegularClientDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FC_UNP, m_unnEdit);
    DDX_Text(pDX, IDC_FC_ACCOUNT, m_values.Account);
    DDX_Text(pDX, IDC_FC_NAME, m_values.Name);
    DDX_UNN(pDX, IDC_FC_UNP, m_values.UNP);
    DDX_Text(pDX, IDC_FC_INN, m_values.INN);
    DDX_Text(pDX, IDC_FC_BANK, m_values.Bank);
    DDX_Text(pDX, IDC_FC_CORRESPONDENT, m_values.Correspondent);
    // Outside the currency layout these members are not exchanged and keep what ReadForeignClient
    // gave them, so hidden fields do not overwrite them.
    if (m_kind.layout == eClientLayout::Currency) {
        DDX_Text(pDX, IDC_FC_BANK_CODE, m_values.BankCode);
        DDX_Text(pDX, IDC_FC_CORR_CODE, m_values.CorrCode);
        DDX_Text(pDX, IDC_FC_CORR_ACCOUNT, m_values.CorrAccount);
    }
}

void CRegularClientDlg::OnOK() {
    if (paydlg::EnterMovesOn(*this)) return;
    if (!UpdateData(TRUE)) return;
    CWaitCursor wait;
    // What is too long for the dialog or for the record is named, and
    // nothing is stored cut.
    std::vector<eForeignClientField> unfit;
    // The limits are checked here on the values themselves, because the name is limited in typing
    // only for the Conversion layout and the INN not at all.
    if (m_values.Name.GetLength() > kFcNameLimit) unfit.push_back(kFcName);
    if (m_values.INN.GetLength() > kFcInnLimit) unfit.push_back(kFcINN);
    long code = m_change ? m_client->AnalyticCode : 0;
    long rc = 1;
    // StoreForeignClient is called only when the dialog's own limits are met; it may then add
    // fields that do not fit the record to the same list.
    if (unfit.empty()) {
        rc = StoreForeignClient(m_values, m_kind.layout, !m_change, code, &unfit);
    }
    // Looked at before rc, so that a refusal over length is told by the names of the fields and
    // not by a result number.
    if (!unfit.empty()) {
        // Sorted into the order of the enum, so that the focus goes to the first one in it: with
        // INN and Account reported, Account comes first. The indexes into the labels and ids are
        // the same values.
        std::sort(unfit.begin(), unfit.end());
        TellUnfitClientFields(GetSafeHwnd(), unfit, kForeignFieldLabels);
        if (CWnd* w = GetDlgItem(kForeignFieldIds[unfit.front()])) GotoDlgCtrl(w);
        return;
    }
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    // A changed record takes the new values only after they have been stored; the record of a new
    // client is left alone.
    if (m_change) LayForeignClient(m_values, m_kind.layout, *m_client);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the grid

const orn::rowcommands::Handlers<CClientsWnd> CClientsWnd::kRowCommands{
    {ID_RC_ADD, ID_RC_CHANGE, ID_RC_DELETE}, &CClientsWnd::Add, &CClientsWnd::Change, &CClientsWnd::Delete};

CClientsWnd::CClientsWnd(CClientListDlg* owner) : m_owner(owner) {
    // This is the menu of the Order list; the constructor of CClientListDlg replaces it with the
    // menu of its kind.
    SetIdMenu(IDR_REGULAR_CLIENTS_MENU);
}

char* CClientsWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Постоянные клиенты");
    return buffer;
}

ROWCOL CClientsWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_clients.size());
}

// Without an owner the grid works in the Order layout. The code for the other layouts can
// therefore use m_owner without a check, since such a layout can come only from an owner.
eClientLayout CClientsWnd::Layout() const {
    return m_owner ? m_owner->Kind().layout : eClientLayout::Order;
}

char* CClientsWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // The base class answers first for every cell; only the header texts of the known columns are
    // then replaced.
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (Layout() != eClientLayout::Order) {
        if (row == 0 && col >= 1 && col <= ForeignColumnCount(Layout()))
            std::strcpy(buffer, kForeignColumns[col - 1].title);
        return buffer;
    }
    static const char* const titles[] = {"Наименование", "Счет", "МФО", "УНП", "ЦБУ"};
    if (row == 0 && col >= 1 && col <= 5) std::strcpy(buffer, titles[col - 1]);
    return buffer;
}

// Grid row 0 is the header, so row n shows m_clients[n - 1]; other rows give null. The pointer
// holds until Reload or Sort changes the vector.
const sChoiceAnalytic* CClientsWnd::ClientAt(ROWCOL row) const {
    return row >= 1 && row <= m_clients.size() ? &m_clients[row - 1] : nullptr;
}

char* CClientsWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // Set first, so that a row without a client or an unknown column is shown empty.
    buffer[0] = 0;
    const sChoiceAnalytic* c = ClientAt(row);
    if (!c) return buffer;
    CString text;
    if (Layout() != eClientLayout::Order) {
        if (col < 1 || col > ForeignColumnCount(Layout())) return buffer;
        const sForeignColumn& column = kForeignColumns[col - 1];
        style.SetHorizontalAlignment(column.centred ? DT_CENTER : DT_LEFT);
        // The caller's buffer must hold at least 1024 bytes; a longer text is cut.
        std::snprintf(buffer, 1024, "%s", ForeignCell(*c, Layout(), column.field).GetString());
        return buffer;
    }
    switch (col) {
    case 1:
        text = c->AnalyticName;
        break;
    case 2:
        text = RegularClientPart(*c, 1);
        break;
    case 3:
        // The bank is shown by its code and not by a name.
        text.Format("%ld", static_cast<long>(c->RelationAnCode1));
        break;
    case 4:
        text = RegularClientPart(*c, 2);
        break;
    case 5:
        text = RegularClientPart(*c, 3);
        break;
    }
    std::snprintf(buffer, 1024, "%s", text.GetString());
    return buffer;
}

// Gives 0 when there is no current cell or it stands on no client. Callers test for 0 before they
// use row - 1 as an index.
ROWCOL CClientsWnd::CurrentRow() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || !ClientAt(row)) return 0;
    return row;
}

// Insert, Delete and F4 run the same methods as the menu and the buttons and do not reach the base
// grid; other keys go on to it.
void CClientsWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    ROWCOL row = 0, col = 0;
    // Without a current cell the grid takes no key.
    if (!GetCurrentCell(row, col)) return;
    switch (key) {
    case VK_INSERT:
        Add();
        return;
    case VK_DELETE:
        Delete();
        return;
    case VK_F4:
        Change();
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CClientsWnd::OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // Presses on several headers in a row build one order: column 4 and then column 2 give the
    // keys {4, 2}, sorted by column 4 and, where that is equal, by column 2. A second press on a
    // header already in the list changes nothing.
    if (row == 0 && col > 0) {
        if (std::find(m_sortKeys.begin(), m_sortKeys.end(), static_cast<int>(col)) == m_sortKeys.end()) {
            m_sortKeys.push_back(static_cast<int>(col));
            Sort();
            Redraw();
        }
    } else {
        // A press elsewhere: the next header press starts a new order.
        m_sortKeys.clear();
    }
    return CBaseGridWnd::OnStartSelection(row, col, flags, point);
}

BOOL CClientsWnd::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    // Goes through the dialog's own IDOK command, so a double click ends in OnOK just as the
    // button does.
    if (m_owner) m_owner->SendMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

// Sorts m_clients itself, so a row number taken before the call may mean another client after it.
void CClientsWnd::Sort() {
    const eClientLayout layout = Layout();
    // The first key that tells the two records apart decides. Records equal in the whole list of
    // keys give false both ways, as std::sort requires, and their order among themselves is not
    // fixed.
    auto compare = [this, layout](const sChoiceAnalytic& a, const sChoiceAnalytic& b) {
        for (int key : m_sortKeys) {
            int rc = 0;
            if (layout != eClientLayout::Order) {
                // Byte by byte, a key outside the columns equal.
                if (key >= 1 && static_cast<ROWCOL>(key) <= ForeignColumnCount(layout)) {
                    const eForeignClientField f = kForeignColumns[key - 1].field;
                    rc = RcCompareBytes(ForeignCell(a, layout, f), ForeignCell(b, layout, f));
                }
                if (rc != 0) return rc < 0;
                continue;
            }
            switch (key) {
            case 1:
                rc = RcCompareBytes(a.AnalyticName, b.AnalyticName);
                break;
            case 2:
                rc = RcCompareBytes(RegularClientPart(a, 1), RegularClientPart(b, 1));
                break;
            case 3:
                // Compares the codes as numbers, so 9 comes before 10, unlike the byte order of
                // the text columns. The two comparisons give -1, 0 or 1 without a subtraction that
                // could overflow.
                rc = (a.RelationAnCode1 > b.RelationAnCode1) - (a.RelationAnCode1 < b.RelationAnCode1);
                break;
            case 4:
                rc = RcCompareBytes(RegularClientPart(a, 2), RegularClientPart(b, 2));
                break;
            }
            if (rc != 0) return rc < 0;
        }
        return false;
    };
    std::sort(m_clients.begin(), m_clients.end(), compare);
}

// Reads the list anew from the server and filters it here, row by row. With keepCell the cell's
// position is kept, not its client: after an addition or a sort the same row may hold another one.
void CClientsWnd::Reload(bool keepCell) {
    ROWCOL row = 1, col = 1;
    if (keepCell) {
        ROWCOL r = 0, c = 0;
        if (GetCurrentCell(r, c)) row = r, col = c;
    }
    CWaitCursor wait;
    m_clients.clear();
    // The filter and each name are put through MakeUpperText, so that the case of the letters does
    // not matter.
    CString nameFilter = m_filter.AnalyticName;
    MakeUpperText(nameFilter);
    MarvoSql* sql = MainConnection;
    if (!sql) return;
    LONG type = RcType(Layout());
    sql->SetProcCmd("GetClients");
    sql->SetParam("@AnalyticType", &type);
    if (sql->Send()) {
        while (sql->Exec()) {
            // The procedure can return other results besides rows; these are passed over.
            if (sql->ResType != CS_ROW_RESULT) continue;
            sChoiceAnalytic c;
            c.AnalyticType = type;
            sql->Flush();
            // The calls to Bind name no columns, so their order must match the order of the
            // columns that GetClients returns.
            sql->Bind(&c.AnalyticCode);
            // Sizes with the terminator: an account of 250 characters comes whole.
            sql->Bind(c.AnalyticName, sizeof c.AnalyticName);
            sql->Bind(&c.RelationAnCode1);
            sql->Bind(c.Contents1, sizeof c.Contents1);
            // For type 800 just the first contents are read, so a record in this list is not
            // complete. Code that writes such a client back must load it from the store first, as
            // Delete does.
            if (type != 800) {
                sql->Bind(c.Contents2, sizeof c.Contents2);
                sql->Bind(c.Contents3, sizeof c.Contents3);
            }
            while (sql->Fetch()) {
                // An empty filter lets all names through; otherwise the filter text may stand
                // anywhere in the name.
                if (!nameFilter.IsEmpty()) {
                    CString name = c.AnalyticName;
                    MakeUpperText(name);
                    if (name.Find(nameFilter) < 0) continue;
                }
                // A bank code of 0 or below, as with no bank chosen, does not filter.
                if (m_filter.RelationAnCode1 > 0 && m_filter.RelationAnCode1 != c.RelationAnCode1) continue;
                if (type == 800) c.RelationAnType1 = 3;
                // The bound record is filled again by the next Fetch, so a copy goes into the
                // list.
                m_clients.push_back(c);
            }
        }
    }
    // Asked for after the results have been read through. On a failure the rows that did arrive
    // are still shown.
    const long rc = sql->GetReturnValue();
    if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    if (!m_sortKeys.empty()) Sort();
    // If the last rows are gone, the cell moves up to the new last one: row 7 of a list that now
    // has 6 becomes row 6. The test for row > 1 ends the loop at 1 when the list is empty.
    while (row > GetRowCount() && row > 1)
        --row;
    if (GetRowCount() > 0) {
        // Column 0 holds the row headers, so the first data column is taken instead.
        SetCurrentCell(row, col == 0 ? 1 : col);
        ScrollCellInView(row, col == 0 ? 1 : col);
    }
    Redraw();
}

// Neither dialog hands the new client back, so the list is read anew to show it.
void CClientsWnd::Add() {
    if (Layout() != eClientLayout::Order) {
        sChoiceAnalytic fresh;
        // The fresh record only puts the dialog into its adding mode; nothing is read from it
        // afterwards.
        CRegularClientDlg dlg(this, &fresh, m_owner->Kind());
        if (dlg.DoModal() == IDOK) Reload(true);
        return;
    }
    CClientDlg dlg(this, nullptr, m_owner ? m_owner->Kind() : kOrderClients);
    if (dlg.DoModal() == IDOK) Reload(true);
}

void CClientsWnd::Change() {
    const ROWCOL row = CurrentRow();
    if (!row) return;
    if (Layout() != eClientLayout::Order) {
        // The dialog works directly on the element of m_clients, so the vector must not change
        // while it is open; Reload comes after DoModal has returned.
        CRegularClientDlg dlg(this, &m_clients[row - 1], m_owner->Kind());
        if (dlg.DoModal() == IDOK) Reload(true);
        return;
    }
    CClientDlg dlg(this, &m_clients[row - 1], m_owner ? m_owner->Kind() : kOrderClients);
    if (dlg.DoModal() == IDOK) Reload(true);
}

// Works on the selected rows, not on the current cell. The records are closed one after another: a
// failure is shown and the loop goes on with the next client.
void CClientsWnd::Delete() {
    if (m_clients.empty()) return;
    CRowColArray rows;
    GetSelectedRows(rows);
    std::vector<ROWCOL> chosen;
    // Drops selected rows that stand for no client, such as the header, before they are counted in
    // the question or used as indexes.
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (ClientAt(rows[i])) chosen.push_back(rows[i]);
    if (chosen.empty()) return;
    CString question;
    if (chosen.size() == 1)
        question.Format("Вы действительно хотите удалить постоянного клиента %s?",
                        m_clients[chosen[0] - 1].AnalyticName);
    else
        question.Format("Вы действительно хотите удалить %ld постоянных клиентов?",
                        static_cast<long>(chosen.size()));
    if (::MessageBox(GetSafeHwnd(), question, "Подтвердите!", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    {
        CWaitCursor wait;
        for (ROWCOL row : chosen) {
            // Deleting closes the records: the list shows open clients only.
            sChoiceAnalytic client = m_clients[row - 1];
            const bool order = Layout() == eClientLayout::Order;
            const double task = order ? kRcClientTask : kRcForeignClientTask;
            client.AnalyticType = RcType(Layout());
            // The list holds just the fields that Reload bound, so the whole record is loaded
            // before it is written back with IsOpen at 0; otherwise Change would write blanks over
            // the rest.
            client.Select(task, MainConnection);
            client.IsOpen = 0;
            long rc = client.Change(task, MainConnection);
            if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
            // Only clients of type 800 have a purpose record to close along with them.
            if (!order) continue;
            sChoiceAnalytic purpose;
            purpose.AnalyticType = 803;
            purpose.AnalyticCode = client.AnalyticCode;
            // A missing purpose or one already closed is left alone and is not reported.
            if (purpose.Select(kRcPurposeTask, MainConnection) == 1 && purpose.IsOpen == 1) {
                purpose.IsOpen = 0;
                rc = purpose.Change(kRcPurposeTask, MainConnection);
                if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
            }
        }
    }
    // Read anew only after the loop, because the chosen row numbers hold as long as m_clients does
    // not change.
    Reload(true);
}

void CClientsWnd::Filter() {
    // m_filter is both the starting content of the dialog and its result. It stays with the grid,
    // so later reloads keep filtering by it.
    CClientFilterDlg dlg(this, &m_filter);
    if (dlg.DoModal() != IDOK) return;
    ROWCOL r = 0, c = 0;
    // A different set of clients follows, so the old position has no meaning and the list starts
    // again from the first row.
    if (GetCurrentCell(r, c)) SetCurrentCell(1, 1);
    Reload(false);
}

// ---------------------------------------------------------------- the list

CClientListDlg::CClientListDlg(long* code, CWnd* parent, const sRegularClientsKind& kind)
    : CDialog(kind.listDialog, parent), m_code(code), m_kind(kind), m_grid(this) {
    // Gives the grid the menu of this kind in place of the one set by its own constructor.
    m_grid.SetIdMenu(kind.menu);
}

INT_PTR CClientListDlg::DoModal() {
    CModuleResourceManage resources(RcModule());
    return CDialog::DoModal();
}

BOOL CClientListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.SubclassDlgItem(IDC_RC_GRID, this);
    m_grid.Initialize();
    if (m_kind.layout == eClientLayout::Order) {
        m_grid.m_nColCount = 5;
        m_grid.OnInitialUpdate();
        const int widths[] = {40, 15, 5, 10, 5};
        for (ROWCOL c = 1; c <= 5; ++c)
            m_grid.SetWidthColumn(c, widths[c - 1]);
    } else {
        // These lists are not filtered: the filter's bank is no field of theirs.
        if (CWnd* filter = GetDlgItem(IDC_RC_FILTER)) filter->ShowWindow(SW_HIDE);
        // The widths below index kForeignColumns with this count, so it must not exceed the
        // entries of that array.
        m_grid.m_nColCount = ForeignColumnCount(m_kind.layout);
        m_grid.OnInitialUpdate();
        for (ROWCOL c = 1; c <= m_grid.m_nColCount; ++c)
            m_grid.SetWidthColumn(c, kForeignColumns[c - 1].width);
    }
    m_grid.Reload(false);
    // m_code is input as well as output: the list opens on the client whose code it holds. Without
    // a pointer, or when the code is not in the list, the cell stays where Reload put it.
    const long code = m_code ? *m_code : -1;
    for (ROWCOL row = 1; row <= m_grid.GetRowCount(); ++row)
        if (m_grid.ClientAt(row)->AnalyticCode == code) {
            m_grid.SetCurrentCell(row, 1);
            m_grid.ScrollCellInView(row, 1);
        }
    m_grid.SetFocus();
    // FALSE tells Windows that the focus has been set here, so it does not move it to the first
    // control.
    return FALSE;
}

BOOL CClientListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // BN_CLICKED is 0, as is the high word of a menu command, so the control ids in the switch are
    // what picks out the buttons.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_RC_ADD:
            // The focus goes back to the grid first, so that the keyboard works on the list again
            // once the command is done.
            m_grid.SetFocus();
            m_grid.Add();
            return TRUE;
        case IDC_RC_CHANGE:
            m_grid.SetFocus();
            m_grid.Change();
            return TRUE;
        case IDC_RC_DELETE:
            m_grid.SetFocus();
            m_grid.Delete();
            return TRUE;
        case IDC_RC_FILTER:
            m_grid.Filter();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CClientListDlg::OnOK() {
    const ROWCOL row = m_grid.CurrentRow();
    // With no client under the cell, OK does nothing and the dialog stays open.
    if (!row) return;
    // Written only here, so a cancelled dialog leaves the caller's code as it was.
    if (m_code) *m_code = m_grid.ClientAt(row)->AnalyticCode;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the filter

CClientFilterDlg::CClientFilterDlg(CWnd* parent, sChoiceAnalytic* filter)
    : CDialog(IDD_REGULAR_CLIENTS_FILTER, parent), m_filter(filter) {
    // The fields start from the last filter, which must not be null: it is read here and written
    // in OnOK.
    m_strName = filter->AnalyticName;
    m_nBank = filter->RelationAnCode1;
    // As in CClientDlg, an account text that cannot be parsed, such as that of a filter not yet
    // set, gives a default account instead of an exception.
    try {
        m_account = Account(RegularClientPart(*filter, 1).GetString());
    } catch (...) {
        m_account = Account();
    }
    m_strUNN = RegularClientPart(*filter, 2);
}

BOOL CClientFilterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nameEdit.LimitText(200);
    return TRUE;
}

void CClientFilterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The ids are shared with the client dialog; this works because each dialog looks up its own
    // controls.
    DDX_Control(pDX, IDC_RC_NAME, m_nameEdit);
    DDX_Control(pDX, IDC_RC_BANK, m_bankCombo);
    DDX_Control(pDX, IDC_RC_ACCOUNT, m_accountEdit);
    DDX_Control(pDX, IDC_RC_UNN, m_unnEdit);
    DDX_Text(pDX, IDC_RC_NAME, m_strName);
    DDX_AnalyticCode(pDX, IDC_RC_BANK, m_nBank);
    DDX_Account(pDX, IDC_RC_ACCOUNT, m_account);
    DDX_UNN(pDX, IDC_RC_UNN, m_strUNN);
}

void CClientFilterDlg::OnOK() {
    if (paydlg::EnterMovesOn(*this)) return;
    if (!UpdateData(TRUE)) return;
    // The filter is written only after the input has passed its checks, so Cancel or a refused
    // value keeps the previous one.
    m_filter->AnalyticType = 800;
    std::snprintf(m_filter->AnalyticName, sizeof m_filter->AnalyticName, "%s", m_strName.GetString());
    m_filter->RelationAnType1 = 3;
    // May be a value that stands for no bank; Reload compares banks only when the code is above 0.
    m_filter->RelationAnCode1 = m_nBank;
    // Packed like a client's contents but with two parts, so that the constructor can read them
    // back with RegularClientPart the next time the dialog opens.
    std::snprintf(m_filter->Contents1, sizeof m_filter->Contents1, "/%s/%s/",
                  RcAccountText(m_account).GetString(), m_strUNN.GetString());
    EndDialog(IDOK);
}
