/*
 * Builds and runs the window in which a rouble payment order is entered, from dialog templates
 * assembled in memory to the stored record. A host dialog carries OK, Cancel and the scrolling
 * form, and in edition 9 also a second page with a list of payments. On opening, the form is
 * created, filled from the caller's parameter list and then given its recipient links. On saving,
 * the controls are checked and written back to that list, a query built from it is checked again,
 * and the query is stored in one transaction. Form and host work on the same parameter list, which
 * belongs to the caller, and many rules turn on the edition number found from the passport.
 */
#include "form.h"

#include "addparamsdlg.h"
#include "controls/plovent/dateedit.h"
#include "entrepreneur.h"
#include "listpage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "analyticchoice.h"
#include "classloader.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "database/errors.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/docnumber.h"
#include "plugins/payments/common/payrequest.h"
#include "paramio.h"
#include "pluginlib/stagepoint.h"
#include "passport.h"
#include "paycheck.h"
#include "paycheck_order.h"
#include "plugins/payments/common/ippassportdlg.h"
#include "dictionaries/pardoval/clientdict.h"
#include "plugins/payments/common/paramcheck.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/regularclient.h"
#include "plugins/payments/common/regularclients.h"
#include "plugins/payments/common/linkedmessage.h"
#include "querymng.h"
#include "querytype.h"
#include "resources.h"
#include "recipientlinks.h"
#include "taxlink.h"
#include "textfuncs.h"
#include "core/tevrand/moduleresource.h"
#include "squery.h"
#include "platform/win/controls/controls.h"
#include "platform/win/ini.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/messages.h"

namespace abernyx {

namespace {

// The controls of the form and the parameter each one holds.
struct Field {
    UINT id;
    const char* param;
};
// These controls are filled straight from one parameter each. The purpose (1023) is absent because
// it joins two parameters, and the payee bank because it is a choice in a list. InitInputParam
// skips a row whose parameter the caller's list lacks, so that control keeps what it has.
const Field kTextFields[] = {
    {1008, "N_plt"},   {1011, "DatePlt"},    {1003, "UNN"},     {1002, "Name"},   {1005, "MFO1"},
    {1006, "Acc"},     {1009, "004"},        {1013, "KorName"}, {1018, "UNNRec"}, {1016, "KorAcc"},
    {1015, "SrokPlt"}, {1030, "OchPlat"},    {1025, "Plat1"},   {1021, "UNN2"},   {1068, "NaznText2"},
    {1031, "BankNR"},  {1032, "NameBankNR"}, {1033, "AccNR"},
};

// Labels share the id 0xFFFF, so none of them can be looked up singly. A text that has to be
// hidden or changed later is made with Static and an id of its own.
orn::res::DialogItem Label(const char* text, short x, short y, short cx) {
    return {0xFFFF, "Static", text, 0, x, y, cx, 8};
}
orn::res::DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}

orn::res::DialogItem Static(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Static", text, 0, x, y, cx, 8, 0, hidden};
}
orn::res::DialogItem Check(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
}
orn::res::DialogItem Push(UINT id, const char* text, short x, short y, short cx, short cy = 10) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, cy};
}

// Template 3711 (full) and 146 (edition 2: no payment type, no 24/7 box, no
// tax certificate, no second payee UNP).
orn::res::DialogTemplate FormTemplate(UINT id, bool full) {
    orn::res::DialogTemplate t{id, "", DS_CONTROL | WS_CHILD, "MS Sans Serif", 8, 0, 0, 420, 300};
    t.items = {
        Label("№ пл. поручения:", 5, 7, 70),
        Edit(1008, 80, 5, 60),
        Label("Дата пл. поручения:", 150, 7, 75),
        Edit(1011, 230, 5, 60),
        {1043, "Button", "Срочно", WS_TABSTOP | BS_AUTOCHECKBOX, 300, 5, 50, 12},
        Label("УНП плат.", 5, 23, 70),
        Edit(1003, 80, 21, 60),
        Static(1047, "", 150, 23, 260),
        {1143, "Button", "Плательщик", BS_GROUPBOX, 5, 36, 410, 30},
        {1002, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 10, 47, 315,
         24},
        Label("Банк плательщика", 5, 71, 70),
        Edit(1004, 80, 69, 200, ES_READONLY),
        Label("Код банка", 285, 71, 40),
        Edit(1005, 330, 69, 80),
        Label("Дебет:", 5, 87, 70),
        Edit(1006, 80, 85, 200),
        Label("СУММА:", 285, 87, 40),
        Edit(1009, 330, 85, 80),
        {1052, "Button", "Получатель", BS_GROUPBOX, 5, 100, 410, 30},
        Static(1053, "", 70, 101, 150),
        Edit(1013, 10, 111, 300),
        Label("УНП получ.", 315, 113, 40),
        Edit(1018, 355, 111, 55),
        Static(1054, "Банк получателя", 5, 135, 70),
        {1012, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 80, 133, 330, 100},
        Label("Кредит:", 5, 151, 70),
        Edit(1016, 80, 149, 200),
        Static(1107, "Дата исполнения:", 285, 151, 64),
        Edit(1015, 350, 149, 60),
        Static(1066, "Очер. плат.:", 5, 167, 70),
        Edit(1030, 80, 165, 30),
        Static(1029, "Код платежа в бюджет:", 120, 167, 90),
        Edit(1025, 215, 165, 50),
        Static(1028, "УНП третьего лица:", 270, 167, 75),
        Edit(1021, 350, 165, 60),
        Label("Сумма оплаты прописью:", 5, 183, 90),
        Edit(1024, 100, 181, 310, ES_READONLY),
        Label("Назначение платежа", 5, 199, 90),
        {1023, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 5, 209,
         405, 36},
        Label("Доп. информация для получателя:", 5, 251, 130),
        Edit(1068, 140, 249, 270),
        Push(1178, "Паспортные данные ИП", 330, 47, 80),
        // Beside the purpose's label, clear of the purpose itself.
        Push(1126, "Дополнительная информация", 270, 197, 140),
        Push(3, "Дополнительно", 150, 197, 110),
        Push(1007, "Выбор ...", 230, 100, 80),
        Push(1014, "Внести в список", 315, 100, 95),
    };
    // A second payee UNP for a non-resident's 1702 account (edition 17).
    if (full)
        t.items.push_back({1092, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED, 355, 111,
                           55, 12, 0, true});
    // The edition 2 template has none of these controls, nor the second payee UNP above, so code
    // that looks them up has to expect a null window there.
    if (full) {
        // The tax payment certificate the order settles.
        t.items.push_back(Static(1108, "Справка об уплате налогов (ID):", 110, 272, 120));
        t.items.push_back(Edit(1109, 235, 270, 60, ES_READONLY));
        t.items.push_back(Push(1110, "Выбрать...", 300, 270, 50, 12));
        t.items.push_back(Push(1111, "Очистить", 355, 270, 50, 12));
        t.items.push_back(
            {1207, "Button", "Обработка в режиме 24/7", WS_TABSTOP | BS_AUTOCHECKBOX, 5, 270, 120, 12});
    }
    // The payer block grows by the address line.
    for (orn::res::DialogItem& item : t.items)
        if (item.y >= 66) item.y = static_cast<short>(item.y + 20);
    for (orn::res::DialogItem& item : t.items)
        if (item.id == 1143) item.cy = 50;
    // Added after the shift above, so these coordinates are final. The payer bank row has moved
    // from y 71 to 91, and the payer frame now reaches from 36 to 86, which leaves y 72 free for
    // the address. Pushed before the shift, this row would land at 92, on the bank row.
    t.items.push_back(Static(IDC_PAYER_ADDRESS_LABEL, "Адрес плательщика:", 10, 74, 74));
    t.items.push_back(Edit(1132, 85, 72, 325));
    // The non-resident payee: hidden until the payee's account or bank says so.
    t.items.push_back({1048, "Button", "Получатель ( НЕРЕЗИДЕНТ )", BS_GROUPBOX, 5, 305, 410, 44, 0, true});
    t.items.push_back(Static(1049, "Код банка:", 10, 316, 40, true));
    t.items.push_back({1031, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 55, 314, 80, 12, 0, true});
    t.items.push_back(Static(1050, "Наименование банка:", 140, 316, 70, true));
    t.items.push_back(
        {1032, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 215, 314, 195, 12, 0, true});
    t.items.push_back(Static(1051, "Счет получателя:", 10, 332, 60, true));
    t.items.push_back({1033, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 75, 330, 335, 12, 0, true});
    // VAT and the phrases put into the additional information.
    t.items.push_back(Label("Ставка НДС:", 5, 355, 45));
    t.items.push_back({1091, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 55, 353, 80, 100});
    t.items.push_back(Label("Сумма НДС:", 140, 355, 45));
    t.items.push_back(Edit(1093, 190, 353, 60, ES_READONLY));
    t.items.push_back({0xFFFF, "Button", "Вставить в назначение платежа", BS_GROUPBOX, 255, 345, 160, 36});
    t.items.push_back(Push(1104, "Код платежа", 260, 355, 70, 12));
    t.items.push_back(Push(1097, "НДС", 335, 355, 30, 12));
    t.items.push_back(Check(1094, "Ставка НДС", 5, 369, 70));
    t.items.push_back(Check(1095, "Сумма НДС", 80, 369, 70));
    t.items.push_back(Check(1096, "Всего с НДС", 155, 369, 80));
    // The salary month, for payment queue "04" only.
    t.items.push_back(Static(1099, "Месяц выплаты з/платы:", 5, 387, 90, true));
    t.items.push_back(
        {1098, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 100, 385, 150, 100, 0, true});
    // The height grows from 300 to 400 to take in the rows added below, the last of which starts
    // at 385. What the host window cannot show is reached by scrolling.
    t.cy = 400;
    return t;
}

// Built once, while the module's statics are initialised. The registrar below takes this table, so
// it has to stay after it: statics of one source are initialised in the order they are written.
const orn::res::Table g_formResources = [] {
    orn::res::Table t;
    t.dialogs.push_back(FormTemplate(IDD_FORM, true));
    // Each helper adds to the template pushed last, so these calls must follow their own push_back
    // directly. The recipient link items go into the full template only, while the chooser items
    // go into both.
    CRecipientLinks::AddTemplateItems(t.dialogs.back());
    CRubPlatDialog::AddChooserItems(t.dialogs.back());
    CRubPlatDialog::AddEditionItems(t.dialogs.back());
    t.dialogs.push_back(FormTemplate(IDD_FORM_EDITION2, false));
    CRubPlatDialog::AddChooserItems(t.dialogs.back());
    orn::res::DialogTemplate host{IDD_HOST,
                                  "",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  430,
                                  340};
    // The tab control starts hidden. OnInitDialog shows it only where HasListPage says there is a
    // second page.
    host.items = {
        {IDC_TAB, WC_TABCONTROL, "", WS_TABSTOP, 2, 2, 426, 305, 0, true},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 318, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 220, 318, 60, 14},
        {IDC_STATUS, "Static", "", 0, 5, 320, 140, 8},
    };
    t.dialogs.push_back(host);
    orn::res::Image icon;
    icon.id = IDI_ORDER;
    icon.width = icon.height = 32;
    t.icons.push_back(icon);
    return t;
}();
const orn::res::Registrar g_formRegistrar(g_formResources, orn::res::Kind::Extension);

CParam* FindParam(std::vector<CParam>& params, const char* name) {
    return FindParamByShortName(params, name);
}

// A missing list, a missing parameter and an empty value all come back as the empty string, so
// callers cannot tell them apart. A flag compared with "1" is therefore off in all three cases.
CString ParamText(std::vector<CParam>* params, const char* name) {
    if (!params) return CString();
    CParam* p = FindParam(*params, name);
    return p ? CString(p->Value) : CString();
}

// The number a new order gets: the last one of its type plus one.
CString NextOrderNumber() {
    return NextDocNumber(MainConnection, kQueryType).c_str();
}

} // namespace

// ------------------------------------------------------------------ the form

CRubPlatDialog::CRubPlatDialog(CStdFormDlg* host)
    : CFormView(GetFormTemplateId()), m_host(host), m_add(std::make_unique<sAddParams>()) {
    // A field taking the focus comes into sight, seven scroll lines inside the edge.
    SetFocusScrollMargin(7);
}

namespace {
// The order is that of the check boxes 1094, 1095 and 1096 and of m_insertVat: index i belongs to
// control 1094 + i. A key moved here would give one box the state of another.
const char* const kVatBoxKeys[] = {"bInsertNDS", "bInsertAmountNDS", "bInsertTotalNDS"};

// The organisation's ID is part of the section name, so organisations that use the same profile
// keep separate settings.
CString FormProfileSection() {
    return CString("DialogParameters\\") + GetPassport()->ID + "\\CRubPlatDialog";
}
} // namespace

CRubPlatDialog::~CRubPlatDialog() {
    // The VAT phrase boxes come back as the user left them.
    for (int i = 0; i < 3; ++i)
        orn::profile::WriteInt(FormProfileSection(), kVatBoxKeys[i], m_insertVat[i]);
}

long CRubPlatDialog::ReadFormVersion() {
    return static_cast<long>(
        GetPrivateProfileInt("OPTIONS", "Version", 1, GetProgramFolder() + "/INI/Abernyx.ini"));
}

// Runs in the constructor's initialiser list, before the members have values, so it finds the
// edition from the passport and not from m_edition, which InitInputParam sets later.
UINT CRubPlatDialog::GetFormTemplateId() {
    return GetBankNoByName(GetPassport()->BankName) == 2 ? IDD_FORM_EDITION2 : IDD_FORM;
}

CString CRubPlatDialog::Text(int id) const {
    CString t;
    GetDlgItemText(id, t);
    return t;
}

// Typed "12,50" becomes "12.50" and gives 12.5. Since an unreadable text gives 0 just as an empty
// field does, CheckForm refuses both with the same message about the amount.
double CRubPlatDialog::TypedAmount() const {
    // The amount field takes a comma for the point; what cannot be read is 0.
    CString text = Text(1009);
    text.Replace(",", ".");
    try {
        return text.IsEmpty() ? 0.0 : Money(text.GetString()).ToDouble();
    } catch (...) {
        return 0.0;
    }
}

// Always gives 0, so a check can show its message and stop in one return statement. A focusId of 0
// leaves the focus where it is.
int CRubPlatDialog::Refuse(const char* text, int focusId) {
    ::MessageBox(GetSafeHwnd(), text, "Сообщение", MB_OK | MB_ICONWARNING);
    if (focusId)
        if (CWnd* c = GetDlgItem(focusId)) c->SetFocus();
    return 0;
}

// Fills the form in an order that matters. The lists and text fields come first, then the steps
// that read those controls back, then the defaults of a new order or a copy, and at the end the
// values that follow from the rest, such as the amount in words and the VAT sum.
void CRubPlatDialog::InitInputParam() {
    // The date field is taken over once, before its text is set further down; the test of
    // m_dateEdit keeps a second call from taking it over again.
    if (!m_dateEdit && GetDlgItem(1011)) {
        m_dateEdit = std::make_unique<DateEdit>();
        m_dateEdit->SubclassDlgItem(1011, this);
    }
    std::vector<CParam>* params = m_host->m_pParams;
    const int mode = m_host->m_nMode;
    // Kept for the whole life of the form: CheckTextLayout takes its line widths from these rules,
    // and the host asks the same template whether it is ready before it saves.
    m_template = std::make_unique<CPayCheckTemplate>(kQueryType);
    m_template->Load(0, 0);
    m_edition = GetBankNoByName(GetPassport()->BankName);
    m_ownerName = GetPassport()->NameFirma;
    m_ownerAddress = GetPassport()->Adress;
    // A stored order keeps its payment queue whatever the payee.
    m_queueBudgetDefault = m_queueOtherDefault = mode == QUERY_MODE_EDIT || mode == QUERY_MODE_COPY;
    FillCodeLists();
    // The payee bank list: every bank of the dictionary, by its code.
    CWnd* banks = GetDlgItem(1012);
    payreq::FillBankLists(*this, {1012});
    for (const Field& f : kTextFields)
        if (params && FindParam(*params, f.param)) SetDlgItemText(f.id, ParamText(params, f.param));
    // The purpose is stored in two parameters but edited in one field, so the parts are joined
    // without a separator. CheckTextLayout likewise treats the line widths of both as one run.
    CString purpose = ParamText(params, "NaznText") + ParamText(params, "NaznText1");
    SetDlgItemText(1023, purpose);
    CheckDlgButton(1043, ParamText(params, "IsQuick") == "1");
    // Minus one means that no code is known yet. UpdateNaznCode works one out when the user
    // changes what it depends on, and CheckFormRules puts in a default if it is still negative
    // when the order is saved.
    const CString naznCode = ParamText(params, "NaznCode").Trim();
    m_naznCode = naznCode.IsEmpty() ? -1 : std::atol(naznCode);
    // The entrepreneur payer: as stored, or for a new order as the organisation's settings say.
    char setting9[256] = {};
    // An order being edited goes by its stored mark alone, so a later change of setting 9 does not
    // turn an old order into an entrepreneur's. New orders and copies take the mark from either
    // source.
    m_isFiz = ParamText(params, "IsFiz") == "1" ||
              ((mode == QUERY_MODE_NEW || mode == QUERY_MODE_COPY) &&
               GetBankSetting(9, setting9, MainConnection) == 1 && std::atol(setting9) == 1);
    m_passType = ParamText(params, "PassT").IsEmpty() ? -1 : std::atol(ParamText(params, "PassT"));
    m_passNumber = ParamText(params, "PassN");
    m_passDepartment = ParamText(params, "PassDep");
    m_passIdent = ParamText(params, "PassIdent");
    try {
        const CString issued = ParamText(params, "PassDate");
        // The date is held as a number, with 0 for none. A stored text that cannot be read also
        // becomes 0, so a bad date does not keep the form from opening.
        m_passIssued = issued.IsEmpty() ? 0 : Date(issued.GetString(), DATE_DDMMYYYY).ToLong();
    } catch (...) {
        m_passIssued = 0;
    }
    // A copy is a new payment, so it does not take over the certificate of its source, nor the
    // text message two lines below.
    m_refPayTaxID = mode == QUERY_MODE_COPY ? CString() : ParamText(params, "RefPayTaxID");
    SetDlgItemText(1109, m_refPayTaxID);
    m_refJolvaneID = mode == QUERY_MODE_COPY ? 0 : std::atol(ParamText(params, "RefJolvaneID"));
    CheckDlgButton(1207, ParamText(params, "Processing247") == "1");
    ReadAdditionalParams();
    ReadCarriedParams();
    if (mode == QUERY_MODE_NEW || mode == QUERY_MODE_COPY) {
        CString name = GetPassport()->NameFirma;
        // The payer name of a new order or a copy comes from the passport, so a copy does not
        // repeat the name stored with its source. The UNP a few lines below is replaced for a new
        // order only.
        MakeUpperText(name);
        SetDlgItemText(1002, name);
        const char* bic = CBankDict::GetBICbyCode(GetGlobalData()->MFO);
        SetDlgItemText(1005, bic ? bic : "");
        if (mode == QUERY_MODE_NEW) SetDlgItemText(1003, GetPassport()->UNN);
        SetDlgItemText(1008, NextOrderNumber());
        char date[Date::StrSize] = {};
        Date oper = GetGlobalData()->OperDate;
        // An operation date of 0 means that none is set; today's date stands in for it.
        if (oper.ToLong() == 0) SetCurrentDate(oper);
        SetDlgItemText(1011, oper.ToStr(date, DATE_DDMMYYYY));
        // A new order starts with queue "22" whatever the list holds. A copy keeps the queue of
        // its source and gets "22" only when ReadCarriedParams has left the field empty.
        if (Text(1030).IsEmpty() || mode == QUERY_MODE_NEW) SetDlgItemText(1030, "22");
    }
    // The whole parameter list goes into the query when the order is saved, so the links of the
    // source order are erased from it, not just left out of the form. Names are compared after
    // their first dot, since the list may hold them with a prefix.
    if (mode == QUERY_MODE_COPY && params)
        for (const char* gone : {"CreditPlatID", "RefPayTaxID", "RefSalaryID", "RefJolvaneID"})
            std::erase_if(*params, [gone](const CParam& p) {
                const char* n = std::strchr(p.Name, '.');
                return std::strcmp(n ? n + 1 : p.Name.GetString(), gone) == 0;
            });
    ApplyInputParamRules();
    if (const sBankAnalytic* bank = CBankDict::GetAnalytic(Text(1005).GetString()))
        SetDlgItemText(1004, bank->AnalyticName);
    CString payeeBic = ParamText(params, "MFO2");
    long payeeCode = CBankDict::GetCodebyBIC(payeeBic.GetString());
    int count = static_cast<int>(banks->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i)
        if (banks->SendMessage(CB_GETITEMDATA, i) == payeeCode) banks->SendMessage(CB_SETCURSEL, i);
    // The entrepreneur's identity document in the payer name.
    if (m_isFiz) {
        // In editions 8 and 14 the identity document depends on the amount, so
        // ApplyEntrepreneurPassport decides. In the others an entrepreneur's document always goes
        // into the payer name.
        const int edition = GetBankNoByName(GetPassport()->BankName);
        if (edition == 8 || edition == 14)
            ApplyEntrepreneurPassport(0);
        else
            SetDlgItemText(1002, AppendPassportBlock(Text(1002), m_docBlock, m_passType, m_passNumber,
                                                     Date(m_passIssued), m_passDepartment, m_passIdent));
    }
    ShowPayerKind();
    SetRecipientUNP(ParamText(params, "UNNRec"));
    UpdateAddClientButton();
    // Selecting a bank with CB_SETCURSEL sends no CBN_SELCHANGE, so what follows from the choice
    // has to be called here by hand.
    OnPayeeBankChange();
    UpdateBudgetLayout();
    // No field has lost the focus yet while the form is being filled, so the amount in words is
    // set here and not by the amount field's own handler.
    SetDlgItemText(1024, AmountInWords(TypedAmount()));
    // Editions whose bank sets the execution date itself.
    if (m_edition == 12 || m_edition == 19 || m_edition == 20 || m_edition == 1 || m_edition == 15) {
        ShowControl(1107, false);
        ShowControl(1015, false);
        // Edition 15 hides the execution date too but keeps the stored value; in the other four
        // the field is emptied.
        if (m_edition != 15) SetDlgItemText(1015, "");
    }
    OnQueueChange();
    for (int i = 0; i < 3; ++i) {
        // The default is 1, so all three VAT phrase boxes are ticked until the user has changed
        // them once. The destructor writes these same values back.
        m_insertVat[i] = static_cast<int>(orn::profile::GetInt(FormProfileSection(), kVatBoxKeys[i], 1));
        CheckDlgButton(1094 + i, m_insertVat[i] ? BST_CHECKED : BST_UNCHECKED);
    }
    orn::profile::WriteInt(FormProfileSection(), "IsNotAskSrokPlt", 0);
    CalcVatSum();
    if (m_edition == 17 && !IsSetting12On() && !IsSetting9On()) ShowIdNumberFields(true);
}

void CRubPlatDialog::ShowControl(int id, bool show) {
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Fills the VAT rate and salary month lists. Each entry carries its dictionary code as item data,
// and later code finds entries by that code, never by position or name. CB_ADDSTRING returns the
// place the entry got, and the code is attached at that place.
void CRubPlatDialog::FillCodeLists() {
    CWnd* rates = GetDlgItem(1091);
    if (rates) {
        rates->SendMessage(CB_RESETCONTENT);
        const LRESULT none = rates->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Без НДС"));
        // The entry without VAT has the code -2, since -1 already stands for nothing chosen in
        // ReadCarriedParams. A stored "-2" therefore finds this entry again, while an empty value
        // selects none.
        rates->SendMessage(CB_SETITEMDATA, none, -2);
        std::vector<sAnalytic> list;
        LoadAnalyticNames(list, 24, nullptr, 1);
        for (const sAnalytic& rate : list) {
            const LRESULT at = rates->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rate.Name));
            rates->SendMessage(CB_SETITEMDATA, at, rate.AnalyticCode);
        }
    }
    if (CWnd* months = GetDlgItem(1098)) {
        months->SendMessage(CB_RESETCONTENT);
        std::vector<sAnalytic> list;
        LoadAnalyticNames(list, 920, nullptr, 1);
        for (const sAnalytic& month : list) {
            const LRESULT at = months->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(month.Name));
            months->SendMessage(CB_SETITEMDATA, at, month.AnalyticCode);
        }
    }
}

namespace {

// The old choice is cleared first, so a code that is not in the list leaves the box empty and not
// on its previous entry. If two entries carry the same code, the first one is taken.
void SelectItemByData(CWnd* box, long data) {
    if (!box) return;
    box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    for (LRESULT i = 0, n = box->SendMessage(CB_GETCOUNT); i < n; ++i)
        if (box->SendMessage(CB_GETITEMDATA, i) == data) {
            box->SendMessage(CB_SETCURSEL, i);
            return;
        }
}

} // namespace

// Reads the values that need more than a copy into a control. It looks at the queue (1030) and the
// additional information (1068), so the plain text fields have to be filled before it is called.
// For a new order the queue it sees is the passed one, not yet the default "22".
void CRubPlatDialog::ReadCarriedParams() {
    std::vector<CParam>* params = m_host->m_pParams;
    const int mode = m_host->m_nMode;
    m_codeR = ParamText(params, "CodeR");
    m_fszn = ParamText(params, "FSZN");
    m_overDraft = std::atol(ParamText(params, "OverDraft"));
    // The non-resident's bank code holds capital Latin letters and digits only.
    SetDlgItemText(1031, StripToLatinUpperDigits(ParamText(params, "BankNR")));
    // A queue shorter than two characters is dropped: "4" empties the field, "04" stays.
    // InitInputParam then gives a copy with an empty queue the default "22", while an edited order
    // keeps the field empty for the user to fill.
    if (Text(1030).Trim().GetLength() < 2) SetDlgItemText(1030, "");
    const CString month = ParamText(params, "MonthZP").Trim();
    // The month counts only with queue "04". With any other queue, or with no month stored, it is
    // -1, and the list box then shows no choice.
    m_monthZP = Text(1030).Trim() == "04" && !month.IsEmpty() ? std::atol(month) : -1;
    SelectItemByData(GetDlgItem(1098), m_monthZP);
    // The payer address: the organisation's, or the entrepreneur's as stored.
    CString address = GetPassport()->Adress;
    // Only an edited entrepreneur's order shows its stored address; edition 9 and everyone else
    // show the address of the passport.
    if (mode == QUERY_MODE_EDIT && m_isFiz && m_edition != 9) address = ParamText(params, "NameAdr");
    // Editions 8 and 14 leave the address line alone. There ApplyEntrepreneurPassport puts the
    // address behind the payer name once the amount reaches its limit.
    if (m_edition != 8 && m_edition != 14) {
        MakeUpperText(address);
        SetDlgItemText(1132, address);
    }
    if (m_edition == 17 && !IsSetting12On() && !IsSetting9On()) {
        m_payerIdNumber = ParamText(params, "PayerIDNumber");
        m_benIdNumber = ParamText(params, "BenIDNumber");
        if (GetDlgItem(21060)) SetDlgItemText(21060, m_payerIdNumber);
        if (GetDlgItem(21062)) SetDlgItemText(21062, m_benIdNumber);
    }
    // "rate,phrase,phrase": a phrase is kept only while the additional information still holds it.
    const CString vat = ParamText(params, "TypeAcc");
    // The part before the first comma is the code of the VAT entry, the rest is the phrases. A
    // value with no comma is the code alone, and an empty code selects nothing.
    const int comma = vat.Find(',');
    CString rate = comma >= 0 ? vat.Left(comma) : vat;
    rate.Trim();
    SelectItemByData(GetDlgItem(1091), rate.IsEmpty() ? -1 : std::atol(rate));
    if (comma >= 0) {
        const char* const keys[] = {"СТАВКА НДС", "СУММА НДС", "ВСЕГО С НДС", "БЕЗ НДС"};
        const CString info = Text(1068);
        CString rest = vat.Mid(comma + 1);
        while (!rest.IsEmpty()) {
            const int next = rest.Find(',');
            // Each phrase keeps the comma that follows it, because the additional information
            // holds it that way and the search below needs an exact match. From "A,B" come "A,"
            // and "B"; from "A,B," also "A," and "B", since the comma that ends the whole value
            // belongs to no phrase.
            CString item = next >= 0 ? rest.Left(next + 1) : rest;
            rest = next >= 0 ? rest.Mid(next + 1) : CString();
            if (next >= 0 && rest.IsEmpty()) item = item.Left(item.GetLength() - 1);
            // The place in m_vatPhrases is that of the key found in the phrase. A place already
            // taken is not overwritten, so of two phrases with the same key the first stays.
            for (int k = 0; k < 4; ++k)
                if (item.Find(keys[k]) >= 0 && m_vatPhrases[k].IsEmpty()) {
                    if (info.Find(item) >= 0) m_vatPhrases[k] = item;
                    break;
                }
        }
    }
}

// Checks the controls and then writes them to the caller's parameter list; 1 lets the save go on,
// 0 means the user has been told. With Run in Kestlewin.ini set to anything but 1 the business
// rules are skipped, and only the format errors of WriteInstructionFields can stop the order. A
// missing file or key counts as 1.
int CRubPlatDialog::CheckForm() {
    std::vector<CParam>& params = *m_host->m_pParams;
    if (GetPrivateProfileInt("Options", "Run", 1, GetProgramFolder() + "/Kestlewin.ini") == 1) {
        IBAN payer(Text(1006).GetString());
        // The account is tested from the plainest cause to the finest: empty, then its own form
        // and check digits, then the match with the chosen bank. Each message thus names the first
        // thing to put right. The payee account goes through the same three steps.
        if (payer.IsEmpty()) return Refuse("Счет по дебету (отправителя) не заполнен", 0);
        if (!payer.IsValid(1))
            return Refuse("Счет по дебету (отправителя) задан неверно либо неверный контрольный разряд", 0);
        // The account's bank part names the bank the order says.
        const long payerCode = CBankDict::GetCodebyBIC(Text(1005).Trim().GetString());
        const char* payerBic = payerCode > 0 ? CBankDict::GetBICbyCode(payerCode) : nullptr;
        // When the dictionary does not know the bank there is no BIC to compare with, and the
        // match between account and bank is skipped.
        if (payerBic && !payer.IsValid(1, payerBic))
            return Refuse("Счет по дебету (отправителя) не соответствует выбранному банку", 0);
        const double amount = TypedAmount();
        // Zero is no payment, and no payment is negative.
        if (!IsPayableAmount(amount)) return Refuse("Необходимо заполнить поле Сумма.", 1009);
        IBAN payee(Text(1016).GetString());
        if (payee.IsEmpty()) return Refuse("Счет по кредиту (получателя) не заполнен", 1016);
        if (!payee.IsValid(1))
            return Refuse("Счет по кредиту (получателя) задан неверно либо неверный контрольный разряд",
                          1016);
        // With no bank chosen the code is 0 and the match below is skipped. The missing bank is
        // refused further down, with a message of its own.
        const LRESULT payeeSel = SendDlgItemMessage(1012, CB_GETCURSEL);
        const long payeeCode =
            payeeSel >= 0 ? static_cast<long>(SendDlgItemMessage(1012, CB_GETITEMDATA, payeeSel)) : 0;
        const char* payeeBic = payeeCode > 0 ? CBankDict::GetBICbyCode(payeeCode) : nullptr;
        if (payeeBic && !payee.IsValid(1, payeeBic))
            return Refuse("Счет по кредиту (получателя) не соответствует выбранному банку", 1016);
        CString name = Text(1013);
        name.Trim();
        if (name.IsEmpty()) return Refuse("Не задано наименование получателя", 1013);
        if (SendDlgItemMessage(1012, CB_GETCURSEL) < 0) return Refuse("Не выбран банк получателя", 1012);
        CString purpose = Text(1023);
        purpose.Trim();
        if (purpose.IsEmpty()) return Refuse("Не заполнено назначение платежа", 1023);
        if (!CheckTextLayout("NaznText", 1023) || !CheckTextLayout("NaznText2", 1068)) return 0;
        if (!CheckFormRules(amount, payee)) return 0;
    }
    // The values into the parameter list, each checked against its format.
    CString errors;
    // The format errors are gathered into one text and shown together, so the user does not meet
    // them one at a time.
    WriteInstructionFields(params, errors);
    if (!errors.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), errors, "Ошибки в структуре параметров !", MB_OK | MB_ICONERROR);
        return 0;
    }
    return 1;
}

// Checks a text against the line widths that the template's rules give. The text is cut into
// pieces of those widths, and a piece is refused if it starts with "-" or ":", if it is blank, or,
// for one line, if it holds a slash. When the template or a needed rule is missing there is
// nothing to check against, and the text passes.
int CRubPlatDialog::CheckTextLayout(const char* field, int controlId) {
    if (!m_template) return 1;
    auto rule = [&](const char* name) -> const sPayCheckRule* {
        for (const sPayCheckRule& r : m_template->Rules)
            if (r.Name == name) return &r;
        return nullptr;
    };
    std::vector<long> lengths;
    size_t k = 0;
    if (std::strcmp(field, "NaznText") == 0) {
        const sPayCheckRule* first = rule("NaznText");
        const sPayCheckRule* second = rule("NaznText1");
        if (!first || !second) return 1;
        lengths.assign(first->Numbers, first->Numbers + first->NumberCount);
        // The number of lines that belong to NaznText, so that the slash rule below can tell where
        // NaznText1 begins. For any other field it stays 0.
        k = lengths.size();
        lengths.insert(lengths.end(), second->Numbers, second->Numbers + second->NumberCount);
    } else {
        const sPayCheckRule* r = rule(field);
        if (!r) return 1;
        lengths.assign(r->Numbers, r->Numbers + r->NumberCount);
    }
    CString text = Text(controlId);
    text.Replace("\r\n", " ");
    // The offending character (or line) is selected for the user.
    auto refuse = [&](int from, int to) {
        if (CWnd* c = GetDlgItem(controlId)) {
            c->SetFocus();
            c->SendMessage(EM_SETSEL, from, to);
            c->SendMessage(EM_SCROLLCARET);
        }
        return 0;
    };
    int at = 0;
    for (size_t line = 0; line < lengths.size() && at < text.GetLength(); ++line) {
        const int length = static_cast<int>(lengths[line]);
        // A width of zero or less describes no line. Skipping it keeps the position where it is
        // and ensures that the piece cut below has at least one character, which piece[0] relies
        // on.
        if (length <= 0) continue;
        // With widths of 35 and a text of 50 characters, the first piece is characters 0 to 34 and
        // the second, shorter one is 35 to 49. Widths left over after the text ends are not looked
        // at.
        CString piece = text.Mid(at, length);
        // The length is taken before the blank test because Trim changes the piece itself; the
        // selection shown to the user has to cover the blanks too.
        const int shown = piece.GetLength();
        if (piece[0] == '-' || piece[0] == ':') return refuse(at, at + 1);
        if (piece.Trim().IsEmpty()) return refuse(at, at + shown);
        // This is the third line of NaznText1, or the third line of the field when only one rule
        // is used. With three lines in NaznText, k is 3 and the line meant has index 5. A slash
        // anywhere in it is refused, not only at its start.
        if (line == k + 2) {
            const int slash = text.Mid(at, length).Find('/');
            if (slash >= 0) return refuse(at + slash, at + slash + 1);
        }
        at += length;
    }
    return 1;
}

// Applies the rules that depend on the edition, the dictionaries and the payee account. It takes
// the amount and account that CheckForm has already parsed, so both judge the same values. Rules
// run in order and the first that fails ends the check with 0.
int CRubPlatDialog::CheckFormRules(double amount, const IBAN& payee) {
    const int edition = GetBankNoByName(GetPassport()->BankName);
    auto error = [&](const char* text, int focusId) {
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        if (focusId)
            if (CWnd* c = GetDlgItem(focusId)) c->SetFocus();
        return 0;
    };
    // Edition 3 pays on the day of the order: the execution date follows it.
    if (edition == 3 && Text(1015).Trim() != Text(1011).Trim()) {
        // The date is put right but the save still stops, so the user sees the changed date first.
        // The two dates agree at the next OK, and the check goes on.
        SetDlgItemText(1015, Text(1011).Trim());
        ::MessageBox(GetSafeHwnd(), "Дата исполнения должна быть равна дате пл. поручения и будет заменена",
                     "Сообщение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (!CheckUrgentRules(amount, payee)) return 0;
    // Where IsDenomination says no, only whole amounts are payable: 12.5 differs from its ceiling
    // 13 and is refused, 12 equals its own and passes.
    if (!IsDenomination(MainConnection) && amount != std::ceil(amount))
        return Refuse("Введенная сумма должна быть без дробной части.", 1009);
    // Record 3 of analytic type 571 switches the queue check off: when it is found and open, any
    // queue is accepted, even an empty one. A missing or closed record leaves the check on.
    sChoiceAnalytic anyQueue;
    anyQueue.AnalyticType = 571;
    anyQueue.AnalyticCode = 3;
    bool found = false;
    anyQueue.Select(0, MainConnection, &found);
    if (!(found && anyQueue.IsOpen == 1)) {
        const CString queue = Text(1030).Trim();
        // The length is tested before the lookup because the lookup goes by number: "4" and "04"
        // both become 4, and only the second is allowed.
        if (queue.GetLength() != 2) {
            CString t;
            t.Format("Длина значения поля \"Очередность платежа\" не соответствует ограничению в 2 "
                     "символа.\r\nЗначение должно быть в диапазоне %s-%s.",
                     "01", "50");
            return Refuse(t, 1030);
        }
        std::vector<sAnalytic> queues;
        LoadAnalyticNames(queues, 900, nullptr, 1);
        if (!FindRecordByCode(queues, std::atol(queue))) {
            CString t;
            t.Format("Параметр \"Очередность платежа\" заполнен неверно.\r\nУказанное значение не найдено в "
                     "справочнике %d.",
                     900);
            return error(t, 1030);
        }
    }
    if (!CheckBudgetCode(payee)) return 0;
    // An empty UNP field is the UNP "0": none given.
    CString payerUnp = Text(1003).Trim(), payeeUnp = Text(1018).Trim();
    if (payerUnp.IsEmpty()) payerUnp = "0";
    if (payeeUnp.IsEmpty()) payeeUnp = "0";
    if (payerUnp != "0" && CheckUNN(payerUnp, MainConnection) != 1)
        return error("Неверный УНП плательщика", 1003);
    if (payeeUnp != "0" && CheckUNN(payeeUnp, MainConnection) != 1)
        return error("Неверный УНП получателя", 1018);
    const LRESULT sel = SendDlgItemMessage(1012, CB_GETCURSEL);
    const long payeeCode = sel >= 0 ? static_cast<long>(SendDlgItemMessage(1012, CB_GETITEMDATA, sel)) : 0;
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    // A payee is a non-resident by balance account 1702 or 1722, or by a bank code that ends in
    // 111. CheckUrgentRules and EditAdditionalParams make the same test, so a change here has to
    // be made there too, or the form would treat one payee in two ways.
    const bool resident = !(balance == 1702 || balance == 1722 || payeeCode % 1000 == 111);
    if (payeeUnp == "0") {
        bool required = false;
        if (resident && edition == 9)
            required = (balance >= 2100 && balance <= 2199) || (balance >= 2300 && balance <= 2399) ||
                       balance == 3012 || balance == 3013;
        if (resident && edition == 8) {
            // In edition 8 the list names the accounts that may go without a UNP, so any other
            // account needs one. The list of edition 1 below works the other way round. Balance
            // 3012 without a UNP is refused in editions 1, 8 and 9, while 3014 passes in all
            // three.
            const long free[] = {3014, 3104, 3114, 3124, 3134, 3154, 3164, 3174, 3404, 3414, 3424, 3023};
            required = std::find(std::begin(free), std::end(free), balance) == std::end(free);
        }
        if (resident && edition == 1) {
            const long needed[] = {3600, 3602, 3603, 3630, 3632, 3640, 3641,
                                   3642, 3011, 3012, 3013, 3015, 3021};
            required = std::find(std::begin(needed), std::end(needed), balance) != std::end(needed);
        }
        if (required)
            return error(
                "При данном балансовом счете по кредиту необходимо обязательно ввести УНП получателя.", 1018);
        if (edition == 13 && Text(1030).Trim() == "13")
            return error("При данной очередности платежа необходимо ввести УНП получателя.", 1018);
    }
    // The third person's UNP, where the form shows it.
    if (CWnd* third = GetDlgItem(1021); third && third->IsWindowVisible()) {
        // The field is judged only while it is visible, so a value left in it while hidden does
        // not block the save with an error the user cannot see.
        const CString unp = Text(1021).Trim();
        if (!unp.IsEmpty() && unp != "0" && CheckUNN(unp, MainConnection) != 1)
            return error("Неверное УНП 2.", 1021);
    }
    // A code still unset at this point gets its default by the kind of the owner's bank: 509 for
    // kind 2, otherwise 0. A code of 0 counts as set and is not touched.
    if (m_naznCode < 0) m_naznCode = GetOwnerBankKind() == 2 ? 509 : 0;
    const CString number = Text(1008).Trim();
    // SpanIncluding gives the leading run of zeros, which equals the whole number only if there is
    // nothing else in it: "000" is refused, while "010" gives "0" and passes. An empty number is
    // not judged here.
    if (!number.IsEmpty() && number.SpanIncluding("0") == number)
        return error("Номер платежной инструкции не может состоять целиком из символов 0!", 0);
    if (edition == 15) {
        // The country is chosen in the additional parameters dialog and not on the form, so the
        // message has no control to send the focus to.
        if (m_add->BeneficiaryCountry == -1)
            return error("Необходимо указать страну регистрации бенефициара!", 0);
        if (std::atol(payeeUnp) == 0) return error("Необходимо указать УНП получателя!", 1018);
    }
    return 1;
}

// Only payments to budget accounts of kind 1 or 2 need a payment code; for the rest the check
// passes at once. The code must then be known to CheckBudgetPayCode.
int CRubPlatDialog::CheckBudgetCode(const IBAN& payee) {
    const int kind = payee.IsEmpty() ? 0 : GetBudgetAccountKind(payee);
    if (kind != 1 && kind != 2) return 1;
    auto refuse = [&](const char* text) {
        if (text) ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        if (CWnd* c = GetDlgItem(1025); c && c->IsWindowEnabled()) c->SetFocus();
        return 0;
    };
    CString code = Text(1025).Trim();
    // An empty field or "0" falls back on the code that came with the order in CodeR. Only if that
    // is missing too is the payment refused for having no code.
    if (code.IsEmpty() || code == "0") code = CString(m_codeR).Trim();
    if (code.IsEmpty() || code == "0") return refuse("В налоговом платеже не указан код платежа в бюджет!");
    const long rc = CheckBudgetPayCode(std::atol(code));
    if (rc == -10)
        return refuse("Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!\n\nДля справки выберите пункт меню "
                      "\"Задачи\\Справочники\\Коды платежей в бюджет\"");
    // Any result other than 1 and -10 stops the save without a message from here; the focus still
    // goes to the code field if that is enabled.
    if (rc != 1) return refuse(nullptr);
    return 1;
}

namespace {

// A payment between two offices of one bank.
bool FormInternalPayment(long senderCode, long payeeCode) {
    // Codes are compared by their last three digits, which two offices of one bank share. The test
    // for a positive sender keeps an unknown sender and an unchosen payee bank, both 0, from
    // passing as one bank.
    return senderCode > 0 && senderCode % 1000 == payeeCode % 1000;
}

} // namespace

long CRubPlatDialog::PayeeBankCode() const {
    const LRESULT sel = SendDlgItemMessage(1012, CB_GETCURSEL);
    return sel >= 0 ? static_cast<long>(SendDlgItemMessage(1012, CB_GETITEMDATA, sel)) : 0;
}

// Reads the urgent box and the payee bank from the form as they stand, so it has to be called
// after they have changed, not before.
void CRubPlatDialog::UpdateNaznCode(double amount, const IBAN& payee) {
    m_naznCode = CalcNaznCode(IsDlgButtonChecked(1043) == BST_CHECKED, amount, payee, PayeeBankCode() % 1000,
                              GetOwnerBankKind());
}

// Decides whether the urgent mark fits the payee bank, and offers to set or clear it where it does
// not. 1 lets the save go on, perhaps with the mark just changed; 0 stops it. A resident payee is
// settled in the first part, and the rest is for non-residents.
int CRubPlatDialog::CheckUrgentRules(double amount, const IBAN& payee) {
    const int edition = GetBankNoByName(GetPassport()->BankName);
    const long kind = GetOwnerBankKind();
    const long payeeCode = PayeeBankCode();
    const long senderCode = CBankDict::GetCodebyBIC(Text(1005).Trim().GetString()) % 1000;
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    const bool resident = !(balance == 1702 || balance == 1722 || payeeCode % 1000 == 111);
    const bool urgent = IsDlgButtonChecked(1043) == BST_CHECKED;
    // OK sets or clears the flag as the question says; Cancel leaves the form to the user.
    auto ask = [&](const char* text, bool setFlag) {
        if (::MessageBox(GetSafeHwnd(), text, "Сообщение", MB_OKCANCEL | MB_ICONWARNING) != IDOK) return 0;
        CheckDlgButton(1043, setFlag ? BST_CHECKED : BST_UNCHECKED);
        UpdateNaznCode(amount, payee);
        return 1;
    };
    const char* const clearForNonResident =
        "При платежах на банк-нерезидент и платеж является внутренним или на филиал,\nнеобходимо снять "
        "отметку \"Срочно\".\nСнять отметку?";
    if (resident) {
        // For a resident only a set mark can be wrong, and only when the payee's bank does not
        // take part in the system.
        if (!urgent || IsBankInBis(payeeCode)) return 1;
        if (kind != 2)
            return ask("Банк по кредиту не является участником BISS - не должно быть отметки \"Срочно\" "
                       "(признак платежа BIS)!\n\nСнять отметку \"Cрочно\"?",
                       false);
        // In a bank of kind 2 the mark may stay for a payment from bank 742 to another of its own
        // offices. Any other sender or payee is asked to clear it.
        if (senderCode != 742 || !FormInternalPayment(742, payeeCode))
            return ask("Банк по кредиту не является участником BIS - не должно быть отметки \"Срочно\" "
                       "(признак платежа BIS)!\n\nСнять отметку \"Cрочно\"?",
                       false);
        return 1;
    }
    auto error = [&](const char* text, int focusId) {
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        if (CWnd* c = GetDlgItem(focusId)) c->SetFocus();
        return 0;
    };
    // Edition 3 pays a non-resident's 1702 account without the foreign details.
    if (!(edition == 3 && balance == 1702)) {
        if (Text(1031).Trim().IsEmpty())
            return error("В платежах на нерезидента необходимо заполнить поле 'Код банка получателя'!", 1031);
        if (Text(1033).Trim().IsEmpty())
            return error("В платежах на нерезидента необходимо заполнить поле 'Счет получателя'!", 1033);
    }
    const bool internal = FormInternalPayment(senderCode, payeeCode);
    // The foreign details above are required for every kind of owner bank, but kind 1 has no rule
    // about the mark, so its check ends here.
    if (kind == 1) return 1;
    // Kind 2 is asked to clear the mark on an internal payment, except when the sender is bank
    // 742.
    if (kind == 2) return urgent && internal && senderCode != 742 ? ask(clearForNonResident, false) : 1;
    // For the remaining kinds a small payment to another bank must be urgent. With a limit of
    // 1000, an unmarked payment of 500 brings the question, while one of exactly 1000 does not,
    // because only amounts below the limit count.
    if (!urgent && CompareAmounts(amount, GetPassport()->ExtrBISLimit) < 0 && !internal)
        return ask("При платежах на банк-нерезидент, если сумма меньше суммы крупного платежа, необходимо "
                   "поставить отметку \"Срочно\" (признак платежа BIS)!\n\nПоставить отметку \"Cрочно\"?",
                   true);
    if (urgent && internal) return ask(clearForNonResident, false);
    return 1;
}

// The field 1109 is read-only and merely shows the number; m_refPayTaxID is what counts. So the
// member is changed first and then shown, here and when the certificate is cleared.
void CRubPlatDialog::ChooseTaxCertificate() {
    CModuleResourceManage resources(Instance());
    SelectTaxCertificate(this, Text(1006).Trim(), Text(1011).Trim(), m_refPayTaxID);
    SetDlgItemText(1109, m_refPayTaxID);
}

void CRubPlatDialog::ClearTaxCertificate() {
    m_refPayTaxID.Empty();
    SetDlgItemText(1109, m_refPayTaxID);
}

namespace {
constexpr long kTextMessageType = 190;
}

// The message refers to its order by number and date, so both must be filled before it can be
// written. The id that comes back is kept in m_refJolvaneID, and the link to the order is made
// only when Store saves the order.
void CRubPlatDialog::EditTextMessage() {
    const CString number = Text(1008).Trim(), date = Text(1011).Trim();
    if (number.IsEmpty() || date.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(),
                     "Для создания/редактирования дополнительного текстового сообщения должны быть заполнены "
                     "дата и номер платежа.",
                     "Предупреждение", MB_OK | MB_ICONWARNING);
        return;
    }
    std::vector<std::pair<const char*, CString>> initial = {{"PPDate", date}, {"PPNum", number}};
    // Only an order that has been stored has an id to pass on. For a new one the id is 0 and the
    // message starts with date and number alone.
    if (m_host->m_pID && *m_host->m_pID) {
        CString id;
        id.Format("%ld", *m_host->m_pID);
        initial.emplace_back("PPID", id);
    }
    m_refJolvaneID =
        linkedmsg::EditTextMessage(this, kTextMessageType, m_refJolvaneID, m_host->m_pAccount, initial);
}

// Writes the link and shows nothing, because Store calls it inside its transaction.
// ReportRefJolvaneID tells the user afterwards, so that no message box holds the transaction open.
CRubPlatDialog::LinkResult CRubPlatDialog::WriteRefJolvaneID(const CLIENT_SQUERY::sQuery& order,
                                                             long messageId) {
    CString number, date;
    order.GetParam("N_plt", number);
    order.GetParam("DatePlt", date);
    return linkedmsg::WriteLink(kTextMessageType, messageId, order.ID, number, date);
}

void CRubPlatDialog::ReportRefJolvaneID(const LinkResult& result, long messageId, CWnd* parent) {
    linkedmsg::ReportLink(result, messageId, parent, "CRubPlatDialog::SetRefJolvaneID");
}

// Writes and reports in one go, for use where no transaction is open.
void CRubPlatDialog::SetRefJolvaneID(const CLIENT_SQUERY::sQuery& order, long messageId, CWnd* parent) {
    ReportRefJolvaneID(WriteRefJolvaneID(order, messageId), messageId, parent);
}

namespace {

// The place of a code is the value of sAddParams::Charges (0, 1, 2), so the order must not change.
const char* const kChargeCodes[] = {"OUR", "BEN", "SHA"};

// A code parameter: -1 when empty.
long ParamCode(std::vector<CParam>* params, const char* name) {
    const CString v = ParamText(params, name);
    return v.IsEmpty() ? -1 : std::atol(v);
}

// The firm dictionary's regular clients, when the module offers them.
CIClientBYRDict* AsClientDict(CObject* object) {
    // The base classes are walked and compared by name. If none fits, the result is null and the
    // callers turn to the built-in client list.
    if (!object) return nullptr;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIClientBYRDict") == 0)
            return static_cast<CIClientBYRDict*>(object);
    return nullptr;
}

// Fills a fixed field of a structure: a text that is too long is cut, and the ending zero is
// always written.
void CopyText(char* target, size_t size, const CString& text) {
    std::snprintf(target, size, "%s", text.GetString());
}

} // namespace

void CRubPlatDialog::ReadAdditionalParams() {
    std::vector<CParam>* params = m_host->m_pParams;
    sAddParams& a = *m_add;
    // With no "E" parameter, or one that is none of the three codes, the payer bears the charges
    // (OUR). This differs from the structure's own starting value of 2.
    a.Charges = 0;
    for (long i = 0; i < 3; ++i)
        if (ParamText(params, "E") == kChargeCodes[i]) a.Charges = i;
    a.CommissionAccount = IBAN(ParamText(params, "AccComm").GetString());
    a.AdditionalAccount = IBAN(ParamText(params, "AddAcc").GetString());
    a.NoRegistration = std::atol(ParamText(params, "PSPNoReg"));
    // The deal date is kept as "ddmmyy", the year within 2000.
    CString date = ParamText(params, "PSPDate");
    date.TrimLeft();
    // "150324" is read as day 15, month 3, year 2000 + 24. A text of any other length is passed
    // over without an error, and six characters that make no date give the empty date.
    try {
        if (date.GetLength() == 6)
            a.DealDate =
                Date(static_cast<unsigned char>(std::atoi(date.Left(2))),
                     static_cast<unsigned char>(std::atoi(date.Mid(2, 2))), 2000 + std::atol(date.Mid(4, 2)));
    } catch (...) {
        a.DealDate = Date(0L);
    }
    a.Number1 = ParamText(params, "PN1");
    a.Number2 = ParamText(params, "PN2");
    try {
        a.NewNumber = ParamText(params, "PSPNum3").GetString();
    } catch (CPSPNumException* e) {
        // This exception is thrown as a pointer, so it has to be deleted here.
        e->Delete();
    }
    try {
        const CString sum = ParamText(params, "PS_Sum");
        a.DealSum = sum.IsEmpty() ? Money(0.0) : Money(sum.GetString());
    } catch (...) {
        a.DealSum = Money(0.0);
    }
    a.DealCurrency = ParamCode(params, "PSPCurr");
    a.OperationCode = ParamText(params, "CO");
    a.ContractCurrency = ParamCode(params, "PCurr");
    a.PayerCountry = ParamCode(params, "PDC");
    a.SupplierCountry = ParamCode(params, "PTC");
    a.BeneficiaryCountry = ParamCode(params, "PCC");
    a.GoodsCodes = ParamText(params, "KodTNVED");
    a.CorrAccount = ParamText(params, "Corr2Acc");
    a.CorrBankCode = ParamText(params, "Corr2BankCode");
    a.CorrBankName = ParamText(params, "Corr2BankName");
}

void CRubPlatDialog::EditAdditionalParams() {
    // A resident payee outside balance accounts 3021 and 3819 has no deal data:
    // the dialog opens locked, the charges on the payer.
    const IBAN payee(Text(1016).GetString());
    const LRESULT sel = SendDlgItemMessage(1012, CB_GETCURSEL);
    const long payeeCode = sel >= 0 ? static_cast<long>(SendDlgItemMessage(1012, CB_GETITEMDATA, sel)) : 0;
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    const bool nonResident = balance == 1702 || balance == 1722 || payeeCode % 1000 == 111;
    CAddParamsDlg dlg(this, !nonResident && balance != 3021 && balance != 3819);
    dlg.m_v = *m_add;
    dlg.m_nOwnerBankKind = GetOwnerBankKind();
    std::vector<CParam>& params = *m_host->m_pParams;
    // The longest value each parameter's format allows, or 0 when the list has no such parameter,
    // which the dialog takes as no length given.
    auto length = [&](const char* name) {
        const CParam* p = FindParam(params, name);
        return p ? static_cast<int>(GetParamMaxLength(p->Format)) : 0;
    };
    dlg.m_nCodeLength = length("CO");
    dlg.m_nNumber1Length = length("PN1");
    dlg.m_nNumber2Length = length("PN2");
    // The dialog works on a copy of the parameters, so Cancel leaves those of the order untouched.
    if (dlg.DoModal() == IDOK) *m_add = dlg.m_v;
}

// A regular client needs a name, a bank and an account; the button is enabled only while all three
// are there.
void CRubPlatDialog::UpdateAddClientButton() {
    if (CWnd* add = GetDlgItem(1014))
        add->EnableWindow(!Text(1013).Trim().IsEmpty() && SendDlgItemMessage(1012, CB_GETCURSEL) >= 0 &&
                          !Text(1016).Trim().IsEmpty());
}

// Puts a whole payee into the form, either chosen from the dictionary or from the built-in list.
// It does not draw the consequences of the change: AfterClientChosen has to follow it.
void CRubPlatDialog::SetPayee(const CString& name, long bankCode, const CString& account, const CString& unp,
                              const CString& purpose) {
    CString payee = name;
    ValidateSymbols(payee, this);
    SetDlgItemText(1013, payee);
    CWnd* banks = GetDlgItem(1012);
    const int count = static_cast<int>(banks->SendMessage(CB_GETCOUNT));
    // The choice is cleared first, so a client whose bank is not in the list leaves no bank
    // selected, and not the bank of the payee before.
    banks->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    for (int i = 0; i < count; ++i)
        if (banks->SendMessage(CB_GETITEMDATA, i) == bankCode) banks->SendMessage(CB_SETCURSEL, i);
    SetDlgItemText(1016, account);
    SetRecipientUNP(unp.IsEmpty() ? CString("0") : unp);
    SetDlgItemText(1023, purpose);
}

// Brings the rest of the form into line after SetPayee. Setting the bank from code raises no
// change notice, so OnPayeeBankChange is called here. The texts SetPayee wrote did raise theirs,
// which may have enabled the add button, so it is disabled only now.
void CRubPlatDialog::AfterClientChosen(int specialBefore) {
    UpdateNaznCode(TypedAmount(), IBAN(Text(1016).Trim().GetString()));
    // Deal data a payee of another kind cannot carry go with the commission account.
    if (UpdateSpecialRecipientFlag() != specialBefore) m_add->CommissionAccount = IBAN();
    UpdateBudgetLayout();
    if (m_links) m_links->CheckLocalBudgetAccount();
    OnPayeeBankChange();
    // The payee is a known client now.
    if (CWnd* add = GetDlgItem(1014)) add->EnableWindow(FALSE);
}

void CRubPlatDialog::ChooseRegularClient() {
    // Taken before the payee is replaced, because AfterClientChosen compares it with the flag of
    // the new payee to decide whether the commission account may stay.
    const int specialBefore = UpdateSpecialRecipientFlag();
    bool chosen = false;
    CClassLoader loader;
    CIClientBYRDict* dict =
        loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? AsClientDict(loader.GetObject()) : nullptr;
    if (dict) {
        sClientBYR client{};
        client.size = kClientBYRSize;
        if (dict->SelectClientBYR(&client, this, MainConnection, nullptr) == 1) {
            // The purpose is cut to what its two parameters hold.
            std::vector<CParam>& params = *m_host->m_pParams;
            // The room is the sum of what both purpose parameters hold: with 100 and 50 characters
            // it is 150. If neither gives a length it stays 0, and the purpose is not cut.
            long room = 0;
            for (const char* name : {"NaznText", "NaznText1"})
                if (const CParam* p = FindParam(params, name)) room += GetParamMaxLength(p->Format);
            // The individual's prefix stays at the head.
            CString purpose = Text(1023).Left(m_links ? m_links->PrefixLength() : 0) + client.purpose;
            // The cut comes after the prefix has been joined on, so it takes characters from the
            // end of the client's purpose and leaves the prefix whole as long as it fits.
            if (room > 0 && purpose.GetLength() > room) purpose = purpose.Left(room);
            SetPayee(client.name, client.bankCode, client.account, client.unp, purpose);
            chosen = true;
        }
    } else {
        // Minus one means that no client was picked; OK alone is not enough to go on.
        long code = -1;
        CClientListDlg list(&code, this);
        sRegularClient client;
        if (list.DoModal() == IDOK && code != -1 && ReadRegularClient(code, client, this) == 1) {
            SetPayee(client.Name, client.BankCode, client.Account, client.UNN, client.Purpose);
            chosen = true;
        }
    }
    if (chosen) AfterClientChosen(specialBefore);
    NextDlgCtrl();
}

// Stores the payee on the form as a regular client, through the firm dictionary if its module can
// be loaded and otherwise in the built-in list. The user is asked first. Every way out, refusal
// included, moves the focus to the next control.
void CRubPlatDialog::AddRegularClient() {
    const CString name = Text(1013).Trim();
    CString question;
    question.Format("Вы действительно хотите добавить в список постоянных клиентов получателя \"%s\" ?",
                    name.GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        NextDlgCtrl();
        return;
    }
    const LRESULT sel = SendDlgItemMessage(1012, CB_GETCURSEL);
    const long bankCode = sel >= 0 ? static_cast<long>(SendDlgItemMessage(1012, CB_GETITEMDATA, sel)) : 0;
    const CString account = Text(1016).Trim(), unp = Text(1018).Trim();
    CString purpose = Text(1023);
    // The client's purpose is kept as one line, so line breaks become blanks.
    purpose.Replace("\r\n", " ");
    CClassLoader loader;
    CIClientBYRDict* dict =
        loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? AsClientDict(loader.GetObject()) : nullptr;
    long rc = 0;
    const char* done = nullptr;
    orn::StagePoint("client");
    if (dict) {
        sClientBYR client{};
        client.size = kClientBYRSize;
        CopyText(client.name, sizeof client.name, name);
        client.bankCode = bankCode;
        CopyText(client.account, sizeof client.account, account);
        CopyText(client.unp, sizeof client.unp, unp);
        CopyText(client.purpose, sizeof client.purpose, purpose);
        rc = dict->AddClientBYR(&client, MainConnection, 0);
        done = "Новый получатель успешно добавлен в список.";
    } else {
        sRegularClient client;
        client.Name = name;
        client.BankCode = bankCode;
        client.Account = account;
        client.UNN = unp;
        // The built-in list takes at most 590 characters of purpose; a longer one is cut without a
        // message.
        client.Purpose = purpose.Left(590);
        // The client and its purpose are stored together or not at all.
        rc = StoreRegularClient(client, true);
        done = "Новый получатель успешно добавлен в список !";
    }
    // Only 1 is success, for both ways of storing. The button is then disabled, so a second click
    // cannot add the same client again; a change of the name or the account lets
    // UpdateAddClientButton enable it.
    if (rc == 1) {
        if (CWnd* add = GetDlgItem(1014)) add->EnableWindow(FALSE);
        ::MessageBox(GetSafeHwnd(), done, "Сообщение", MB_OK | MB_ICONINFORMATION);
    } else {
        ShowError(rc, nullptr, GetSafeHwnd());
    }
    NextDlgCtrl();
}

// In editions 8 and 14 an entrepreneur's order carries the identity document only from a certain
// amount up. Above it the missing data are filled in from the settings and put into the payer
// name; below it they are removed again. Other editions and other payers are left as they are.
void CRubPlatDialog::ApplyEntrepreneurPassport(int flag) {
    const int edition = GetBankNoByName(GetPassport()->BankName);
    if ((edition != 8 && edition != 14) || !m_isFiz) return;
    auto setting = [](int code) {
        char text[256] = {};
        GetBankSetting(code, text, MainConnection);
        return CString(text);
    };
    const double amount = TypedAmount();
    // The limit is 100 times this price: with a base of 40, an amount of 4000 carries the document
    // and 3999.99 does not. A price of 0 sets no limit to reach, so the order then goes without
    // the document.
    const double base = GetChoiceAnalytic(1518, 1, 0, MainConnection).Price;
    CWnd* button = GetDlgItem(1178);
    if (amount != 0 && base != 0 && CompareAmounts(amount, 100 * base) >= 0) {
        CString name = GetPassport()->NameFirma;
        m_docBlock.Empty(); // a name of the passport's own, no block of the form's in it
        // Only what is empty is filled from the settings here and below, so data stored with the
        // order or typed by the user stay.
        if (m_passType == -1) m_passType = std::atol(setting(16));
        if (m_passNumber.IsEmpty()) m_passNumber = setting(17);
        if (m_passIssued == 0) {
            try {
                const CString issued = setting(18);
                if (!issued.IsEmpty()) m_passIssued = Date(issued.GetString(), DATE_DDMMYYYY).ToLong();
            } catch (...) {
                m_passIssued = 0;
            }
        }
        if (m_passDepartment.IsEmpty()) {
            m_passDepartment = setting(11);
            const CParam* dep = FindParam(*m_host->m_pParams, "PassDep");
            const long limit = dep ? GetParamMaxLength(dep->Format) : 0;
            if (limit > 0) m_passDepartment = m_passDepartment.Left(limit);
            MakeUpperText(m_passDepartment);
        }
        // With flag 1, edition 14 leaves an empty personal number empty; in all other cases
        // setting 19 fills it.
        if (m_passIdent.IsEmpty() && !(edition == 14 && flag == 1)) m_passIdent = setting(19);
        if (std::strlen(GetPassport()->Adress) > 1) {
            name += CString(" ") + GetPassport()->Adress;
            const CParam* limitParam = FindParam(*m_host->m_pParams, "Name");
            // The name with the address is cut to what the Name parameter holds; 0 means that no
            // length is known and nothing is cut. The passport block is added after the cut and
            // loses nothing by it.
            const long limit = limitParam ? GetParamMaxLength(limitParam->Format) : 0;
            if (limit > 0) name = name.Left(limit);
            MakeUpperText(name);
        }
        SetDlgItemText(1002, AppendPassportBlock(name, m_docBlock, m_passType, m_passNumber,
                                                 Date(m_passIssued), m_passDepartment, m_passIdent));
        if (button) button->EnableWindow(TRUE);
    } else {
        // Below the limit the payment carries no identity document.
        m_passType = -1;
        // The data are really cleared, not just left out of the name. If the amount rises above
        // the limit again, they come from the settings, not from what had been typed.
        m_passNumber.Empty();
        m_passIssued = 0;
        m_passDepartment.Empty();
        m_passIdent.Empty();
        CString name = GetPassport()->NameFirma;
        MakeUpperText(name);
        m_docBlock.Empty();
        SetDlgItemText(1002, name);
        if (button) button->EnableWindow(FALSE);
    }
}

void CRubPlatDialog::EditEntrepreneurPassport() {
    CIPPassportDlg dlg(m_passType, m_passNumber, Date(m_passIssued), m_passDepartment, m_passIdent, this);
    if (dlg.DoModal() != IDOK) return;
    m_passType = dlg.m_nType;
    m_passNumber = dlg.m_strNumber;
    m_passIssued = dlg.m_dIssued.ToLong();
    m_passDepartment = dlg.m_strDepartment;
    m_passIdent = dlg.m_strIdent;
    // The name is read back with the earlier block still in it; m_docBlock goes along to tell
    // which part of the name that block is.
    SetDlgItemText(1002, AppendPassportBlock(Text(1002), m_docBlock, m_passType, m_passNumber,
                                             Date(m_passIssued), m_passDepartment, m_passIdent));
}

// Spreads the notices of all controls over the form's handlers. The tests are independent of each
// other, so one notice may do several things: a change in 1013 both checks its text and updates
// the add button. These notices then go on to the base class, while the buttons in the switch end
// with TRUE.
BOOL CRubPlatDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Enter and Escape as the form's dialog keys give them.
    if (id == IDOK && code == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL && code == BN_CLICKED) return TRUE;
    // The set-up code is asked before the handlers below; what it takes for itself does not reach
    // them.
    if (OnSetupCommand(id, code)) return TRUE;
    if (code == EN_KILLFOCUS && id == 1009) OnAmountKillFocus();
    if (code == EN_KILLFOCUS && id == 1016) OnPayeeAccountKillFocus();
    if (code == EN_KILLFOCUS && id == 1011) OnDateKillFocus();
    if (code == EN_CHANGE && id == 1008) OnNumberChange();
    if (code == EN_CHANGE && (id == 1013 || id == 1023 || id == 1068))
        ValidateControlText(static_cast<int>(id));
    if (code == EN_CHANGE && (id == 1032 || id == 1033))
        if (CWnd* c = GetDlgItem(static_cast<int>(id)); c && c->IsWindowVisible())
            ValidateControlText(static_cast<int>(id));
    if (code == EN_CHANGE && (id == 1013 || id == 1016)) UpdateAddClientButton();
    if (code == EN_CHANGE && id == 1030) OnQueueChange();
    if (code == CBN_SELCHANGE && id == 1012) OnPayeeBankChange();
    if (code == CBN_SETFOCUS && id == 1012) UpdateSpecialRecipientFlag();
    if (code == CBN_KILLFOCUS && id == 1012) ApplyAdditionalParamRule();
    if (code == CBN_SELCHANGE && id == 1091) CalcVatSum();
    if (code == BN_CLICKED && id == 1043) UpdateNaznCode(TypedAmount(), IBAN(Text(1016).Trim().GetString()));
    if (code == BN_CLICKED && id >= 1094 && id <= 1096)
        m_insertVat[id - 1094] = IsDlgButtonChecked(id) ? 1 : 0;
    if (HIWORD(wParam) == BN_CLICKED) switch (LOWORD(wParam)) {
        case 3:
            EditAdditionalParams();
            return TRUE;
        case 1007:
            ChooseRegularClient();
            return TRUE;
        case 1014:
            AddRegularClient();
            return TRUE;
        case 1178:
            EditEntrepreneurPassport();
            return TRUE;
        case 1110:
            ChooseTaxCertificate();
            return TRUE;
        case 1111:
            ClearTaxCertificate();
            return TRUE;
        case 1126:
            EditTextMessage();
            return TRUE;
        case 1097:
            OnVatPhrases();
            return TRUE;
        case 1104:
            InsertPaymentCode();
            return TRUE;
        }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CRubPlatDialog::PreTranslateMessage(MSG* msg) {
    // Returning FALSE lets these two characters go on to the focused control without the base
    // class handling them first.
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
    // Escape stays here: the host dialog would take it as Cancel and throw away
    // what was typed without a question. Cancel and the close box cancel.
    if (msg->wParam == VK_ESCAPE) return TRUE;
    if (msg->wParam != VK_RETURN) return CFormView::PreTranslateMessage(msg);
    // The key counts as used even if the field refuses to be left, so a refused save does not also
    // move the focus on.
    if ((GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) {
        if (LeaveForSave(m_host->GetDlgItem(IDOK))) m_host->Accept();
        return TRUE;
    }
    CWnd* focus = GetFocus();
    // The id is 0 unless the focus is on a direct child of the form, so Enter in an inner part of
    // a control matches none of the cases below.
    const int id = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    // Enter on one of these buttons presses it; on a button that is not listed it goes on to the
    // base class. A new button that should answer to Enter has to be added here. The click is
    // posted, so it runs after this message has been dealt with.
    static const int kEnterButtons[] = {3,    1007, 1014, 1063, 1069, 1097, 1103,
                                        1104, 1110, 1111, 1126, 1128, 1178};
    for (int button : kEnterButtons)
        if (id == button) {
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
    // These two text fields get no line break from Enter, although 1023 is made with
    // ES_WANTRETURN: the key moves on to the next control as elsewhere in the form.
    if (id == 1023 || id == 1068) {
        NextDlgCtrl();
        return TRUE;
    }
    return CFormView::PreTranslateMessage(msg);
}

void CRubPlatDialog::OnOK() {
    // Enter moves on through the fields; with Ctrl or Alt held it saves.
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    if (!held)
        NextDlgCtrl();
    else if (LeaveForSave(m_host->GetDlgItem(IDOK)))
        m_host->Accept();
}

// With both arguments 0 the message moves the focus to the next control that has a tab stop.
void CRubPlatDialog::NextDlgCtrl() {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

// ------------------------------------------------------------------ the host

BEGIN_MESSAGE_MAP(CStdFormDlg, CDialog)
ON_MESSAGE(WM_PAYORDER_FORM, OnFormQuery)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

namespace {

// Where the host keeps its size, and the fixed measures it is fitted with.
const char kHostSizeSection[] = "DialogParameters\\Abernyx\\CStdFormDlg";
constexpr int kHostMinHeight = 475;
constexpr int kScrollBarWidth = 16, kScrollThumbHeight = 16, kSizingFrameWidth = 4;

// GetWindowRect gives screen coordinates while MoveWindow wants those of the parent, hence the
// conversion. A child that does not exist is passed over.
void MoveChildBy(CWnd* parent, int id, int dx, int dy, int dw, int dh) {
    CWnd* child = parent->GetDlgItem(id);
    if (!child) return;
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    child->MoveWindow(r.left + dx, r.top + dy, r.Width() + dw, r.Height() + dh);
}

} // namespace

// Moves the children by the change since the last size, not to computed places. When the client
// area goes from 600 to 640 wide, OK and Cancel move 20 to the right each and so stay centred,
// while the tab control grows by the full 40.
void CStdFormDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_clientWidth == 0 && m_clientHeight == 0) {
        // The first size only sets where the changes are counted from.
        m_clientWidth = cx, m_clientHeight = cy;
        return;
    }
    const int dx = cx - m_clientWidth, dy = cy - m_clientHeight;
    MoveChildBy(this, IDOK, dx / 2, dy, 0, 0);
    MoveChildBy(this, IDCANCEL, dx / 2, dy, 0, 0);
    MoveChildBy(this, IDC_TAB, 0, 0, dx, dy);
    MoveChildBy(this, IDC_STATUS, 0, dy, 0, 0);
    // With two pages the tab control decides where they go. A single page grows with the dialog,
    // but only once its window exists, since sizes also arrive while the dialog is being built.
    if (m_list)
        FitPages();
    else if (m_form && m_form->GetSafeHwnd())
        MoveChildBy(this, IDC_FORM_PAGE, 0, 0, dx, dy);
    // Stored after the children have moved, as the base for the next change; earlier, the
    // differences above would be 0.
    m_clientWidth = cx, m_clientHeight = cy;
    CRect window;
    GetWindowRect(&window);
    m_width = window.Width(), m_height = window.Height();
}

int CStdFormDlg::WholeFormHeight() {
    // What the dialog has around the form's visible part, plus the whole form
    // and room for a horizontal scroll bar, which a desktop's wider fonts may need.
    CRect window, page;
    GetWindowRect(&window);
    m_form->GetClientRect(&page);
    // A window 475 high that shows 380 of a form 600 high gives 475 - 380 + 600 + 16 = 711.
    int height =
        window.Height() - page.Height() + static_cast<int>(m_form->GetTotalSize().cy) + kScrollBarWidth;
    CRect work;
    if (::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0))
        height = std::min(height, static_cast<int>(work.Height()));
    // The lower bound is applied last, so it holds even where the work area is smaller than that.
    return std::max(height, kHostMinHeight);
}

// m_minWidth is 0 until OnInitDialog has measured the form, and until then the system's own limits
// stand. The measuring needs a window, so these messages do arrive earlier.
void CStdFormDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    if (info && m_minWidth > 0) {
        info->ptMinTrackSize.x = m_minWidth;
        info->ptMinTrackSize.y = m_minHeight;
    }
}

LRESULT CStdFormDlg::OnFormQuery(WPARAM wParam, LPARAM) {
    // wParam holds the address of a number in the sender's memory, or 0 when the sender wants only
    // the answer.
    if (int* underForm = reinterpret_cast<int*>(wParam)) *underForm = 1;
    return 1;
}

// Keeps the caller's pointers without copying what they point to, so all of it must outlive the
// dialog. The form is made here, but its window only in OnInitDialog, because that needs the
// host's window as parent.
CStdFormDlg::CStdFormDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                         CWnd* parent)
    : CDialog(IDD_HOST, parent), m_nMode(mode), m_pParams(params), m_pAccount(account), m_pID(id),
      m_pStatus(status), m_form(std::make_unique<CRubPlatDialog>(this)) {}

CStdFormDlg::~CStdFormDlg() {
    // Both are 0 if the dialog closed before it got its size, and the size kept from last time is
    // then not overwritten.
    if (m_width > 0 && m_height > 0) {
        orn::profile::WriteInt(kHostSizeSection, "XSize", m_width);
        orn::profile::WriteInt(kHostSizeSection, "YSize", m_height);
    }
}

bool CStdFormDlg::HasListPage() {
    return GetBankNo() == 9;
}

// Page 0 is the form, page 1 the list. TCM_SETCURSEL sends no TCN_SELCHANGE, so the windows are
// shown and hidden here. Without a list page the call does nothing.
void CStdFormDlg::SelectPage(int page) {
    if (!m_list) return;
    SendDlgItemMessage(IDC_TAB, TCM_SETCURSEL, page);
    m_form->ShowWindow(page == 1 ? SW_HIDE : SW_SHOW);
    m_list->ShowWindow(page == 1 ? SW_SHOW : SW_HIDE);
}

BOOL CStdFormDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_TAB && header->code == TCN_SELCHANGE) {
        SelectPage(static_cast<int>(SendDlgItemMessage(IDC_TAB, TCM_GETCURSEL)));
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CStdFormDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Only new orders and copies are turned away; an existing order can still be opened. The
    // return comes before the form's window is created, so nothing is filled or measured for a
    // dialog that is closing.
    if (GetBankNoByCode(GetPassport()->MFO % 1000) == 1 &&
        (m_nMode == QUERY_MODE_NEW || m_nMode == QUERY_MODE_COPY) && !IsAccCheckOn()) {
        ::MessageBox(GetSafeHwnd(), kEntrepreneurMarkMissing, "Предупреждение", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The form is sized to the client area once the dialog has its own size; on
    // the tabs of edition 9 the tab control frames it, elsewhere its own border.
    m_form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | (HasListPage() ? 0 : WS_BORDER),
                   CRect(0, 0, 0, 0), this, IDC_FORM_PAGE);
    sQueryType type;
    type.QueryType = kQueryType;
    type.Load(MainConnection);
    const char* suffix = m_nMode == QUERY_MODE_NEW    ? " - добавление"
                         : m_nMode == QUERY_MODE_EDIT ? " - редактирование"
                         : m_nMode == QUERY_MODE_COPY ? " - копия"
                                                      : "";
    SetWindowText(CString(type.Name) + suffix);
    // These steps depend on each other: the links are attached to a form that has already been
    // filled, and FinishSetUp runs once they are there. While InitInputParam sets texts their
    // change notices already arrive, and m_links is still null then, which is why other methods
    // test it.
    m_form->SetLimits();
    m_form->InitInputParam();
    m_form->m_links = std::make_unique<CRecipientLinks>(*m_form, *this);
    m_form->m_links->Attach();
    m_form->FinishSetUp();
    if (HasListPage()) {
        // Edition 9 attaches a list of payments on a second page.
        CWnd* tab = GetDlgItem(IDC_TAB);
        tab->ShowWindow(SW_SHOW);
        const char* names[] = {" Основная форма", " Приложение"};
        for (int i = 0; i < 2; ++i) {
            TCITEM item;
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(names[i]);
            tab->SendMessage(TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
        }
        // From here on a non-null m_list is what tells the other methods that there are two pages.
        // The list is created without WS_VISIBLE, and SelectPage then shows the form.
        m_list = std::make_unique<CPlatReestr>(this);
        m_list->Create(nullptr, nullptr, WS_CHILD, CRect(0, 20, 0, 20), this, IDD_LIST_PAGE);
        SelectPage(0);
    }
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_ORDER)), FALSE);
    // As wide as the form's whole width with room for a scroll bar (the width
    // the user left is not kept); as high as the user left it, or, the first
    // time, as high as the whole form within the screen's work area.
    CRect window;
    // A form 700 wide gives 700 + 16 + 16 + 2 * 4 = 740. The same value becomes the smallest width
    // below, so the form cannot be narrowed until it needs sideways scrolling.
    const int width = static_cast<int>(m_form->GetTotalSize().cx) + kScrollBarWidth + kScrollThumbHeight +
                      2 * kSizingFrameWidth;
    m_minWidth = width;
    m_minHeight = kHostMinHeight;
    // The dialog is first given its smallest height and the page is fitted to it, because
    // WholeFormHeight on the next line but one measures the real window and page. Only then is the
    // final height set, and the page is fitted once more.
    SetWindowPos(nullptr, 0, 0, width, kHostMinHeight, SWP_NOMOVE | SWP_NOZORDER);
    FitPages();
    const int height = static_cast<int>(orn::profile::GetInt(kHostSizeSection, "YSize", WholeFormHeight()));
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(&window);
    m_width = window.Width(), m_height = window.Height();
    FitPages();
    if (CWnd* first = m_form->GetDlgItem(1008)) first->SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; TRUE would make it move the
    // focus to its own first control.
    return FALSE;
}

// Enter in a field of the host arrives here as OK. Unless the focus is on the OK button, or Ctrl
// or Alt is held, it only moves on to the next field, so a stray Enter does not save a half-filled
// order.
void CStdFormDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd() && !held) {
        m_form->NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(ok)) return;
    Accept();
}

// Carries out the save, each step going ahead only if the one before succeeded: template and form,
// list page, the check of the finished query, the external check, and the transaction in Store.
// The dialog closes only at the end, so after any refusal the user is still in the form with all
// values in place.
void CStdFormDlg::Accept() {
    // Edition 9 checks two pages: the user sees that it is saving.
    if (m_list) {
        SetDlgItemText(IDC_STATUS, "Идёт сохранение...");
        SelectPage(0);
    }
    // Without its check template the order cannot be checked, so it is not stored.
    if ((m_form->Template() && m_form->Template()->CheckReady(this) != 1) || m_form->CheckForm() != 1) {
        SetDlgItemText(IDC_STATUS, "");
        return;
    }
    if (m_list) {
        // The list page is brought to the front before it is saved, so if it refuses, the user is
        // left on the page to be corrected.
        SelectPage(1);
        if (m_list->SaveToParams() != 1) {
            SetDlgItemText(IDC_STATUS, "");
            return;
        }
        SelectPage(0);
    }
    // Built only now, because the form and the list page have just written their values into the
    // parameter list that it takes.
    CLIENT_SQUERY::sQuery query;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.QueryType = kQueryType;
    if (m_pAccount) query.Account = *m_pAccount;
    if (m_pParams) query.SetParams(*m_pParams);
    // Only an edited order has an id already; for a new one or a copy it is not set, and Store
    // takes over the id after the insert.
    if (m_nMode == QUERY_MODE_EDIT && m_pID) query.ID = *m_pID;
    long focusControl = -1, focusPage = -1;
    const long checked = CheckQueryInternal(&query, this, focusControl, focusPage, kQueryType, 0);
    SetDlgItemText(IDC_STATUS, "");
    if (checked != 1) {
        // The check says which page and control are wrong. Page 1 counts only if there is a list;
        // anything else leads to the form. That page is shown before the focus is set, since a
        // control on a hidden page cannot take it.
        CWnd* page = m_form.get();
        if (m_list && focusPage == 1) page = m_list.get();
        if (m_list) SelectPage(page == m_list.get() ? 1 : 0);
        if (CWnd* c = page->GetDlgItem(static_cast<int>(focusControl)))
            if (c->IsWindowEnabled() && c->IsWindowVisible()) c->SetFocus();
        return;
    }
    if (RunExternalCheck(query, this) != 1) return;
    // The additional message learns the order it goes with as the order is stored.
    if (Store(query) != 1) return;
    // What the check completed goes back to the caller's list too.
    if (m_pParams)
        for (CParam& p : *m_pParams) {
            const char* n = std::strchr(p.Name, '.');
            CString v;
            query.GetParam(n ? n + 1 : p.Name.GetString(), v);
            p.Value = v;
        }
    EndDialog(IDOK);
}

long CStdFormDlg::RunExternalCheck(CLIENT_SQUERY::sQuery& query, CWnd* owner) {
    return RunParamCheckLibrary(kQueryType, query, owner);
}

// Stores the order, lets the database check it and links the text message to it, all in one
// transaction, so that either everything is kept or nothing. 1 means done; any other value means
// the user has been told and the dialog stays open. The caller's id and status are written only
// after the commit.
long CStdFormDlg::Store(CLIENT_SQUERY::sQuery& query) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    auto lang = [sql](const char* text) {
        sql->SetLangCmd(text);
        return sql->ExecProc();
    };
    const long messageId = m_form->GetRefJolvaneID();
    if (m_nMode != QUERY_MODE_NEW && m_nMode != QUERY_MODE_COPY && m_nMode != QUERY_MODE_EDIT) {
        // Nothing of the order is stored in this mode; the message is still told.
        CRubPlatDialog::SetRefJolvaneID(query, messageId, this);
        return 1;
    }
    // If the transaction cannot be opened, nothing has been written, so there is nothing to roll
    // back.
    long rc = lang("begin transaction ABERNYX_STORE");
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return rc;
    }
    orn::StagePoint("storing");
    if (m_nMode == QUERY_MODE_EDIT) {
        // An edited order keeps the status the caller gave, or 16 if none was given; status 20
        // also goes back to 16. New orders and copies always start with 16.
        query.Err.Status = m_pStatus ? *m_pStatus : 16;
        if (query.Err.Status == 20) query.Err.Status = 16;
        rc = query.Update(1, nullptr, 1);
    } else {
        query.Err.Status = 16;
        rc = query.Insert(nullptr, 1);
    }
    orn::StagePoint("stored");
    // The bank's database judges the stored order; what it refuses is not kept.
    if (rc == 1 && GetPrivateProfileInt("Options", "Run", 1, GetProgramFolder() + "/Kestlewin.ini") == 1)
        rc = CLIENT_SQUERY::CheckPlt(query);
    orn::StagePoint("checked");
    // The message learns its order in the same transaction: an order is never
    // kept while its message still waits to be told. A message that is gone
    // does not hold the order back (the user is told once it is stored).
    CRubPlatDialog::LinkResult link;
    if (rc == 1) {
        link = CRubPlatDialog::WriteRefJolvaneID(query, messageId);
        // A failed link brings its own error code, and an exception becomes 0. Neither is 1, so
        // both lead into the rollback below and take the stored order with them. Other outcomes
        // keep the order.
        if (link.kind == CRubPlatDialog::LinkResult::Failed) rc = link.rc;
        if (link.kind == CRubPlatDialog::LinkResult::Exception) rc = 0;
    }
    orn::StagePoint("linked");
    if (rc != 1) {
        lang("rollback transaction ABERNYX_STORE");
        // The rollback removed the inserted row, so its id must not stay in the query. An edited
        // order existed before and keeps its id.
        if (m_nMode != QUERY_MODE_EDIT) query.ID = 0;
        if (link.kind == CRubPlatDialog::LinkResult::Failed ||
            link.kind == CRubPlatDialog::LinkResult::Exception)
            CRubPlatDialog::ReportRefJolvaneID(link, messageId, this);
        else
            ShowError(rc, nullptr, GetSafeHwnd());
        return rc;
    }
    rc = lang("commit transaction ABERNYX_STORE");
    if (rc != 1) {
        // Stored or not, nobody knows: the order stored again is looked for first.
        if (rc == orn::db::kCommitUnknown && m_nMode != QUERY_MODE_EDIT) query.CommitUnknown();
        if (m_nMode != QUERY_MODE_EDIT) query.ID = 0;
        ShowError(rc, nullptr, GetSafeHwnd());
        return rc;
    }
    orn::StagePoint("committed");
    // Written only once the order is certain to be stored, so a failed save leaves the caller with
    // the old id and status.
    if (m_pID) *m_pID = query.ID;
    if (m_pStatus) *m_pStatus = query.Err.Status;
    CRubPlatDialog::ReportRefJolvaneID(link, messageId, this);
    return 1;
}

} // namespace abernyx

int RunPaymentOrderForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                        CWnd* parent) {
    // The dialog lives only within this call, which is why it can work with the caller's pointers.
    // Cancel gives 2, the same value NewEditQuery returns for missing arguments or an exception,
    // so its caller sees one answer for everything that was not saved.
    abernyx::CStdFormDlg dlg(mode, params, account, id, status, parent);
    return dlg.DoModal() == IDOK ? 1 : 2;
}
