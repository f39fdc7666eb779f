// The payment order form's set-up around its values: the edits limited by
// the parameters' formats, what the parameter list says by mode, bank
// edition and owner bank beyond the fields themselves, and what each edition
// hides, locks or asks once the form is filled.
#include "form.h"

#include "addparamsdlg.h"
#include "formsetup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "entrepreneur.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "paramio.h"
#include "passport.h"
#include "plugins/payments/common/firmhelpers.h"
#include "plugins/payments/common/paycommon.h"
#include "resources.h"
#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

namespace abernyx {

namespace {

// The value of the parameter of that name after its group prefix; empty when
// the list has none.
CString SetupValue(std::vector<CParam>& params, const char* name) {
    const CParam* p = FindParamByShortName(params, name);
    return p ? CString(p->Value) : CString();
}

// The characters a format allows: C(n) and N(n) or N(n,m); a bare form such
// as "N13" gives none.
long SetupFormatLimit(const CParam& p) {
    const char* format = p.Format.GetString();
    if (*format != 'C' && *format != 'N') return 0;
    return GetParamMaxLength(format);
}

void SetupLimit(CWnd& form, int id, long n) {
    if (CWnd* edit = form.GetDlgItem(id)) edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(n));
}

void SetupEnable(CWnd& form, int id, bool enable) {
    if (CWnd* c = form.GetDlgItem(id)) c->EnableWindow(enable);
}

bool SetupDateReadable(const CString& text) {
    if (CString(text).Trim().IsEmpty()) return true;
    try {
        Date(CString(text).Trim().GetString(), DATE_DDMMYYYY);
        return true;
    } catch (...) {
        return false;
    }
}

bool SetupAmountReadable(const CString& text) {
    CString t = CString(text).Trim();
    if (t.IsEmpty()) return true;
    t.Replace(",", ".");
    try {
        Money(t.GetString());
        return true;
    } catch (...) {
        return false;
    }
}

// The parameters the form reads of a stored order (edit, or copy) that the
// list lacks or that cannot be read, each followed by a blank.
CString SetupUnreadParams(std::vector<CParam>& params, int mode, int edition, bool isFiz) {
    const bool edit = mode == QUERY_MODE_EDIT;
    if (!edit && mode != QUERY_MODE_COPY) return CString();
    std::vector<const char*> names;
    if (edit) {
        names = {"Name",         "MFO1",  "N_plt", "DatePlt", "SrokPlt",  "Acc",     "RefSalaryID",
                 "RefJolvaneID", "IsFiz", "PassT", "PassN",   "PassDate", "PassDep", "PassIdent"};
        if (isFiz && edition != 9) names.push_back("NameAdr");
    }
    const int bankNo = GetBankNo();
    if (bankNo == 8 || IsBankNoInSet(bankNo)) names.push_back("ISO");
    for (const char* name :
         {"UNN",        "004",    "MFO2",    "KorName",  "KorAcc",  "NaznText", "NaznText1",
          "NaznText2",  "UNNRec", "UNN2",    "Plat1",    "OchPlat", "IsQuick",  "BankNR",
          "NameBankNR", "AccNR",  "AddAcc",  "CodeR",    "FSZN",    "E",        "CO",
          "PN1",        "PN2",    "PSPNum3", "PSPNoReg", "PSPDate", "PS_Sum",   "PSPCurr",
          "PCurr",      "PDC",    "PTC",     "PCC",      "AccComm", "TypeAcc",  "KodTNVED"})
        names.push_back(name);
    if (SetupValue(params, "OchPlat").Trim() == "04") names.push_back("MonthZP");
    // A copy's links were dropped on purpose.
    if (edit) names.push_back("RefPayTaxID");
    if (edition == 15)
        for (const char* name : {"Corr2Acc", "Corr2BankCode", "Corr2BankName", "OverDraft"})
            names.push_back(name);
    if (edition == 7)
        for (const char* name : {"PaymentType", "FioFL", "AccFL"})
            names.push_back(name);
    if (edition == 17 && !IsSetting12On() && !IsSetting9On())
        for (const char* name : {"PayerIDNumber", "BenIDNumber"})
            names.push_back(name);
    if (edition == 1) names.push_back("Processing247");
    CString unread;
    for (const char* name : names)
        if (!FindParamByShortName(params, name)) unread.AppendFormat("%s ", name);
    if (edit)
        for (const char* name : {"DatePlt", "SrokPlt", "PassDate"})
            if (!SetupDateReadable(SetupValue(params, name))) unread.AppendFormat("%s ", name);
    for (const char* name : {"004", "PS_Sum"})
        if (!SetupAmountReadable(SetupValue(params, name))) unread.AppendFormat("%s ", name);
    return unread;
}

} // namespace

int GetBalanceSetting24(const IBAN& account, CString& text) {
    const long balance = account.IsEmpty() ? 0 : account.GetBalance();
    if (balance != 3121 && balance != 3122 && balance != 3123 && balance != 3125) return 1;
    char setting[256] = {};
    GetBankSetting(24, setting, MainConnection);
    if (std::strlen(setting) >= 8) {
        text = setting;
        return 2;
    }
    text.Empty();
    return 3;
}

long LoadAccountOwner(const Account& account, sAccountOwner& owner) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    // A national account is asked for by its three numbers; an account in
    // IBAN form (no balance account) by its client ID and currency, whose
    // rows carry the client code fourth and the IBAN tenth.
    const bool national = account.GetBalance() != 0;
    LONG balance = account.GetBalance(), client = account.GetClient(), key = account.GetKey();
    LONG byb = national ? 1 : -1;
    sql->SetProcCmd("OrnAccountSelect");
    sql->SetParam("@AccBalance", &balance);
    sql->SetParam("@AccClient", &client);
    sql->SetParam("@AccKey", &key);
    sql->SetParam("@IsBYB", &byb);
    if (!sql->Send()) return sql->GetReturnValue();
    bool first = true;
    while (sql->Exec())
        if (sql->ResType == CS_ROW_RESULT) {
            LONG numbers[3] = {}, clientCode = 0, flag = 0, currency = 0;
            char iban[51] = {}, text1[51] = {}, text2[64] = {}, text3[256] = {}, text4[256] = {};
            sql->Flush();
            for (LONG& n : numbers)
                sql->Bind(&n);
            sql->Bind(&clientCode);
            if (national) {
                sql->Bind(iban, 50);
                sql->Bind(text1, 50);
                sql->Bind(text2, 63);
                sql->Bind(text3, 255);
                sql->Bind(&flag);
            } else {
                sql->Bind(text4, 255);
                sql->Bind(text2, 63);
                sql->Bind(text1, 50);
                sql->Bind(text3, 255);
                sql->Bind(&flag);
                sql->Bind(iban, 50);
                sql->Bind(&currency);
            }
            // The account's first row (the national currency comes first).
            while (sql->Fetch())
                if (first) {
                    owner.ClientCode = clientCode;
                    owner.Iban = iban;
                    first = false;
                }
        }
    return sql->GetReturnValue();
}

long LoadPayerData(sAccountOwner& owner) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    std::string name, unn, address;
    const long rc = LoadPayerRequisites(*sql, owner.ClientCode, *GetPassport(), name, unn, address);
    owner.Name = name.c_str();
    owner.UNN = unn.c_str();
    owner.Address = address.c_str();
    return rc;
}

void CRubPlatDialog::AddEditionItems(orn::res::DialogTemplate& t) {
    // Hidden until edition 17 shows them (ShowIdNumberFields), or edition 15 its box.
    const short y = t.cy;
    auto item = [](UINT id, const char* cls, const char* text, DWORD style, short x, short top, short cx,
                   short cy) { return orn::res::DialogItem{id, cls, text, style, x, top, cx, cy, 0, true}; };
    t.items.push_back(item(21061, "Static", "Идентификационный номер плательщика:", 0, 5, y + 2, 140, 8));
    t.items.push_back(item(21060, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 150, y, 150, 12));
    t.items.push_back(item(21064, "Static", "Идентификационный номер получателя:", 0, 5, y + 18, 140, 8));
    t.items.push_back(item(21062, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 150, y + 16, 150, 12));
    t.items.push_back(
        item(1131, "Button", "В счет овердрафта", WS_TABSTOP | BS_AUTOCHECKBOX, 5, y + 32, 120, 12));
    t.cy = static_cast<short>(y + 48);
}

void CRubPlatDialog::sSetupDeleter::operator()(sSetup* setup) const {
    delete setup;
}

CRubPlatDialog::sSetup& CRubPlatDialog::Setup() {
    if (!m_setup) m_setup.reset(new sSetup);
    return *m_setup;
}

void CRubPlatDialog::SetLimits() {
    if (!m_host->m_pParams) return;
    const int edition = GetBankNoByName(GetPassport()->BankName);
    const UINT form = GetFormTemplateId();
    const bool withIndividual = form == IDD_FORM || form == 3716;
    static const struct {
        const char* name;
        int id;
    } kEdits[] = {{"Name", 1002},       {"MFO1", 1005},    {"UNN", 1003},     {"KorName", 1013},
                  {"UNN2", 1021},       {"Plat1", 1025},   {"OchPlat", 1030}, {"BankNR", 1031},
                  {"NameBankNR", 1032}, {"AccNR", 1033},   {"UNNRec", 1018},  {"NaznText2", 1068},
                  {"N_plt", 1008},      {"SrokPlt", 1015}, {"NameAdr", 1132}};
    long purpose = 0;
    for (const CParam& p : *m_host->m_pParams) {
        const long n = SetupFormatLimit(p);
        if (n <= 0) continue;
        const char* dot = std::strchr(p.Name, '.');
        const char* name = dot ? dot + 1 : p.Name.GetString();
        for (const auto& e : kEdits)
            if (std::strcmp(name, e.name) == 0) SetupLimit(*this, e.id, n);
        if (std::strcmp(name, "UNNRec") == 0 && edition == 17) SetupLimit(*this, 1092, n);
        if (std::strcmp(name, "NaznText") == 0 || std::strcmp(name, "NaznText1") == 0) purpose += n;
        if (withIndividual && std::strcmp(name, "FioFL") == 0) SetupLimit(*this, 1119, n);
        if (withIndividual && std::strcmp(name, "AccFL") == 0) SetupLimit(*this, 1120, n);
        if (std::strcmp(name, "PayerIDNumber") == 0) SetupLimit(*this, 21060, n);
        if (std::strcmp(name, "BenIDNumber") == 0) SetupLimit(*this, 21062, n);
    }
    // The purpose is one field for its two parameters.
    if (purpose > 0) SetupLimit(*this, 1023, purpose);
}

void CRubPlatDialog::ApplyInputParamRules() {
    if (!m_host->m_pParams) return;
    std::vector<CParam>& params = *m_host->m_pParams;
    const int mode = m_host->m_nMode;
    const long ownerKind = GetOwnerBankKind();
    // Named before "DopParam" of a copy goes.
    const CString unread = SetupUnreadParams(params, mode, m_edition, m_isFiz != 0);

    // The account's owner names the payer of a new order; without the
    // account, the organisation's passport does.
    sAccountOwner& owner = Setup().owner;
    owner = sAccountOwner();
    if (m_host->m_pAccount && *m_host->m_pAccount != 0) {
        const long rc = LoadAccountOwner(*m_host->m_pAccount, owner);
        if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    }
    const long rc = LoadPayerData(owner);
    if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    if (!owner.Name.IsEmpty()) m_ownerName = owner.Name;
    if (!owner.Address.IsEmpty()) m_ownerAddress = owner.Address;
    if (mode == QUERY_MODE_NEW || mode == QUERY_MODE_COPY) {
        CString name = m_ownerName;
        MakeUpperText(name);
        SetDlgItemText(1002, name);
        if (!owner.Iban.IsEmpty()) SetDlgItemText(1006, owner.Iban);
        if (mode == QUERY_MODE_NEW) SetDlgItemText(1003, owner.UNN);
        // The execution date is the bank's to set: the operational date where
        // the owner bank says so, the order's date in edition 3; else none,
        // also on a copy (the old one would have passed).
        SetDlgItemText(1015, ownerKind == 2 || m_edition == 3 ? Text(1011) : CString());
        if (m_isFiz) TakeEntrepreneurFromSettings();
    }
    if (mode == QUERY_MODE_EDIT || mode == QUERY_MODE_COPY) {
        // The amount of an order in another currency than the national one
        // is not taken over once the denomination is in force (an order that
        // names no currency keeps its amount).
        const int bankNo = GetBankNo();
        const CString iso = SetupValue(params, "ISO").Trim();
        if ((bankNo == 8 || IsBankNoInSet(bankNo)) && !iso.IsEmpty() && IsDenomination(MainConnection) &&
            std::atol(iso) != static_cast<long>(GetGlobalData()->NatCurrency))
            SetDlgItemText(1009, "0.00");
        // A queue of one character is no queue.
        const CString queue = SetupValue(params, "OchPlat").Trim();
        SetDlgItemText(1030, queue.GetLength() < 2 ? CString() : queue);
        // The deal's sum and currency are the owner bank's of kind 2 only; a
        // commission account in the old national form is no longer taken.
        if (ownerKind != 2) {
            m_add->DealSum = Money(0.0);
            m_add->DealCurrency = -1;
        }
        if (!m_add->CommissionAccount.IsEmpty() && m_add->CommissionAccount.IsNative())
            m_add->CommissionAccount = IBAN();
    }
    if (mode == QUERY_MODE_COPY) {
        // "DopParam" names what of the purpose the list put in: edition 2's
        // copy starts after it.
        const CString dop = SetupValue(params, "DopParam");
        const int eq = dop.Find('=');
        const long cut = eq >= 0 ? std::atol(dop.Mid(eq + 1)) : 0;
        if (m_edition == 2 && cut > 0) SetDlgItemText(1023, Text(1023).Mid(static_cast<int>(cut)));
        std::erase_if(params, [](const CParam& p) {
            const char* dot = std::strchr(p.Name, '.');
            return std::strcmp(dot ? dot + 1 : p.Name.GetString(), "DopParam") == 0;
        });
        // A budget payee of a copy is paid on the copy's date.
        const IBAN payee(Text(1016).Trim().GetString());
        const int budget = payee.IsEmpty() ? 0 : GetBudgetAccountKind(payee);
        if (budget == 1 || budget == 2) SetDlgItemText(1015, Text(1011));
    }
    // The 24/7 mode is edition 1's only.
    if (m_edition != 1 && GetDlgItem(1207)) CheckDlgButton(1207, BST_UNCHECKED);
    if (!unread.IsEmpty())
        ::MessageBox(GetSafeHwnd(), CString("Ошибка при инициализации параметра(ов):") + unread,
                     "Предупреждение", MB_OK | MB_ICONWARNING);
}

void CRubPlatDialog::TakeEntrepreneurFromSettings() {
    std::vector<CParam>& params = *m_host->m_pParams;
    auto limitOf = [&](const char* name) {
        const CParam* p = FindParamByShortName(params, name);
        return p ? GetParamMaxLength(p->Format) : 0;
    };
    // The name leaves room for the identity document's block.
    if (m_edition != 8 && m_edition != 14) {
        const int limit = m_edition == 9 ? 69 : 70;
        SetDlgItemText(1002, Text(1002).Left(limit));
        SetupLimit(*this, 1002, limit);
    }
    const long addressLimit = limitOf("NameAdr");
    if (m_edition != 9 && addressLimit > 0 && GetDlgItem(1132))
        SetDlgItemText(1132, Text(1132).Left(static_cast<int>(addressLimit)));
    auto setting = [](long code) {
        char text[256] = {};
        GetBankSetting(code, text, MainConnection);
        return CString(text);
    };
    const CString type = setting(16).Trim();
    m_passType = type.IsEmpty() ? -1 : std::atol(type);
    m_passNumber = setting(17);
    m_passIssued = 0;
    try {
        const CString issued = setting(18).Trim();
        if (!issued.IsEmpty()) m_passIssued = Date(issued.GetString(), DATE_DDMMYYYY).ToLong();
    } catch (...) {
        m_passIssued = 0;
    }
    m_passDepartment = setting(11);
    const long departmentLimit = limitOf("PassDep");
    if (departmentLimit > 0) m_passDepartment = m_passDepartment.Left(static_cast<int>(departmentLimit));
    MakeUpperText(m_passDepartment);
    m_passIdent = setting(19);
}

void CRubPlatDialog::FinishSetUp() {
    const int mode = m_host->m_nMode;
    const long ownerKind = GetOwnerBankKind();
    const UINT form = GetFormTemplateId();
    sSetup& setup = Setup();

    // The payer bank's name in capitals, as the order names it.
    CString bankName = Text(1004);
    MakeUpperText(bankName);
    SetDlgItemText(1004, bankName);
    // The bank sets the execution date where it follows the order's date.
    if (ownerKind == 2 || m_edition == 3) SetupEnable(*this, 1015, false);
    if (m_edition == 1)
        if (CWnd* box = GetDlgItem(1207)) {
            LOGFONT font{};
            if (CFont* current = GetFont()) current->GetLogFont(&font);
            font.lfWeight = FW_BOLD;
            setup.boldFont.DeleteObject();
            if (setup.boldFont.CreateFontIndirect(&font)) box->SetFont(&setup.boldFont);
        }
    // Edition 15 pays against the overdraft when the user says so.
    if (m_edition == 15 && GetDlgItem(1131)) {
        ShowControl(1131, true);
        CheckDlgButton(1131, m_overDraft == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    // The individual recipient is edition 7's only.
    if (m_edition != 7) {
        if (form != IDD_FORM_EDITION2) SetupEnable(*this, 1117, false);
        if (form == IDD_FORM || form == 3716)
            for (int id : {1119, 1120, 1128})
                SetupEnable(*this, id, false);
        ShowControl(1126, false);
    }
    // A wrong UNP in the organisation's passport is told once; the form still opens.
    CString unp = Text(1003).Trim();
    if (!unp.IsEmpty() && unp != "0" && (unp == "000000000" || CheckUNN(unp, MainConnection) != 1))
        ::MessageBox(GetSafeHwnd(), "В паспорте организации неверное значение УНП!", "Ошибка",
                     MB_OK | MB_ICONERROR);
    // An order of a salary list keeps what the list decided (edition 1).
    const long salaryList = m_host->m_pParams ? std::atol(SetupValue(*m_host->m_pParams, "RefSalaryID")) : 0;
    if (m_edition == 1 && salaryList != 0 && mode != QUERY_MODE_COPY) {
        ::MessageBox(GetSafeHwnd(), LoadModuleString(IDS_ATTACHED_TO_LIST), "Предупреждение",
                     MB_OK | MB_ICONINFORMATION);
        for (int id : {1008, 1011, 1009, 1016})
            SetupEnable(*this, id, false);
    }
    // Edition 7: the payer UNP of accounts 3121 to 3125 is the bank's setting 24.
    if (m_edition == 7) {
        CString setting;
        const int answer = GetBalanceSetting24(IBAN(Text(1006).Trim().GetString()), setting);
        if (answer == 1 && mode != QUERY_MODE_EDIT) SetDlgItemText(1003, setup.owner.UNN);
        if (answer == 2 && mode != QUERY_MODE_EDIT) SetDlgItemText(1003, setting);
        if (answer == 3) {
            if (mode == QUERY_MODE_NEW || mode == QUERY_MODE_COPY) SetDlgItemText(1003, "");
            SetupEnable(*this, 1003, true);
            SendDlgItemMessage(1003, EM_SETREADONLY, FALSE);
        }
    }
    SetUpChoosers();
}

void CRubPlatDialog::UpdateTaxCertificateControls(bool nonResident) {
    if (m_edition == 2) return;
    const IBAN payee(Text(1016).Trim().GetString());
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    const long salaryList = m_host->m_pParams ? std::atol(SetupValue(*m_host->m_pParams, "RefSalaryID")) : 0;
    const bool show =
        m_edition == 7 && !nonResident && (balance == 3812 || balance == 3819) && salaryList == 0;
    for (int id : {1108, 1109, 1110, 1111})
        ShowControl(id, show);
}

void CStdFormDlg::FitPages() {
    if (!m_form || !m_form->GetSafeHwnd()) return;
    CRect area;
    if (m_list && m_list->GetSafeHwnd()) {
        // Edition 9: both pages in the display area of the tabs.
        CWnd* tab = GetDlgItem(IDC_TAB);
        if (!tab) return;
        tab->GetWindowRect(&area);
        ScreenToClient(&area);
        tab->SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&area)));
        m_list->MoveWindow(area.left, area.top, area.Width(), area.Height());
    } else {
        // The form over the client area, above the buttons' strip.
        GetClientRect(&area);
        area.bottom = std::max<LONG>(area.top, area.bottom - 45);
    }
    m_form->MoveWindow(area.left, area.top, area.Width(), area.Height());
}

} // namespace abernyx
