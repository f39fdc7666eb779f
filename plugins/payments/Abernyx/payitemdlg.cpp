#include "payitemdlg.h"

#include "core/tevrand/moduleresource.h"
#include "listpage.h"
#include "plugins/payments/common/dialogparts.h"
#include "plugins/payments/common/paycommon.h"
#include "platform/win/resources/resources.h"

namespace abernyx {

namespace {

orn::res::DialogTemplate PayItemTemplate() {
    orn::res::DialogTemplate t = paydlg::ModalTemplate(IDD_PAY_ITEM, "Создание платежа", 300, 262);
    // The personal account and the address share one place; one is hidden.
    t.items = {
        paydlg::Label(0xFFFF, "Сумма:", 5, 7, 110),
        paydlg::Edit(IDC_PI_AMOUNT, 120, 5, 80),
        paydlg::Label(0xFFFF, "Наименование/ФИО клиента:", 5, 23, 110),
        paydlg::Edit(IDC_PI_CLIENT, 120, 21, 175),
        paydlg::Label(IDC_PI_FACEACC_LABEL, "Лицевой счет:", 5, 39, 110),
        paydlg::Edit(IDC_PI_FACEACC, 120, 37, 100),
        paydlg::Label(IDC_PI_FIRST_LABEL, "Адрес клиента:", 5, 55, 110),
        paydlg::Edit(IDC_PI_ADDRESS, 120, 53, 175),
        paydlg::Label(1187, "Дополнительная информация:", 5, 71, 110),
        paydlg::Edit(IDC_PI_ADDINFO, 120, 69, 175),
        paydlg::Label(1188, "Номер оператора/подразделения:", 5, 87, 110),
        paydlg::Edit(IDC_PI_OPERATOR, 120, 85, 60),
        paydlg::Label(1189, "Дата платежа:", 5, 103, 110),
        paydlg::Edit(IDC_PI_PAYDATE, 120, 101, 60),
        paydlg::Label(1190, "Время платежа:", 5, 119, 110),
        paydlg::Edit(IDC_PI_PAYTIME, 120, 117, 60),
        paydlg::Label(1191, "Номер платежа:", 5, 135, 110),
        paydlg::Edit(IDC_PI_PAYNUM, 120, 133, 60),
        paydlg::Label(1192, "Тип документа:", 5, 151, 110),
        paydlg::DropList(IDC_PI_DOCTYPE, 120, 149, 175),
        paydlg::Label(1193, "Дата выдачи паспорта:", 5, 167, 110),
        paydlg::Edit(IDC_PI_DOCDATE, 120, 165, 60),
        paydlg::Label(1194, "Кем выдан паспорт:", 5, 183, 110),
        paydlg::Edit(IDC_PI_DOCORG, 120, 181, 175),
        paydlg::Label(1195, "Серия и номер паспорта:", 5, 199, 110),
        paydlg::Edit(IDC_PI_DOCSERIES, 120, 197, 80),
        paydlg::Label(1196, "Личный номер:", 5, 215, 110),
        paydlg::Edit(IDC_PI_DOCNUMBER, 120, 213, 100),
        paydlg::Label(1197, "Счет клиента:", 5, 231, 55),
        paydlg::Edit(IDC_PI_ACCOUNT, 60, 229, 100),
        paydlg::Label(IDC_PI_LAST_LABEL, "УНП клиента:", 170, 231, 50),
        paydlg::Edit(IDC_PI_UNN, 225, 229, 70),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 245, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 155, 245, 55, 14},
    };
    return t;
}

const orn::res::Table g_payItemResources = [] {
    orn::res::Table t;
    t.dialogs.push_back(PayItemTemplate());
    return t;
}();
const orn::res::Registrar g_payItemRegistrar(g_payItemResources, orn::res::Kind::Regular);

// The boxes of a register's own fields, hidden in a list.
const int kRegisterBoxes[] = {IDC_PI_ADDRESS, IDC_PI_ADDINFO,   IDC_PI_OPERATOR,  IDC_PI_PAYDATE,
                              IDC_PI_PAYTIME, IDC_PI_PAYNUM,    IDC_PI_DOCTYPE,   IDC_PI_DOCDATE,
                              IDC_PI_DOCORG,  IDC_PI_DOCSERIES, IDC_PI_DOCNUMBER, IDC_PI_ACCOUNT,
                              IDC_PI_UNN};
// Where Enter moves on as Tab does.
const int kEnterMovesOn[] = {IDC_PI_DOCTYPE,   IDC_PI_FACEACC, IDC_PI_UNN,      IDC_PI_DOCDATE,
                             IDC_PI_CLIENT,    IDC_PI_AMOUNT,  IDC_PI_DOCORG,   IDC_PI_DOCSERIES,
                             IDC_PI_DOCNUMBER, IDC_PI_ADDRESS, IDC_PI_OPERATOR, IDC_PI_ADDINFO,
                             IDC_PI_PAYDATE,   IDC_PI_PAYTIME, IDC_PI_PAYNUM,   IDC_PI_ACCOUNT};

// No date and, for a time, no time of day either (midnight of day 0).
bool PiIsEmptyDate(const Date& d) {
    return d.ToLong() == 0 && d.TimeToLong() == 0;
}

int RunPaymentItemDialog(CPlatReestr& page, sPayItem& row, bool edit) {
    CPaymentItemDlg dlg(page, edit ? &row : nullptr);
    const int rc = static_cast<int>(dlg.DoModal());
    if (rc == IDOK) row = dlg.Values();
    return rc;
}

// The page adds and changes its rows through this dialog from the start.
const bool g_payItemDialogRegistered = [] {
    RegisterPayItemDialog(&RunPaymentItemDialog);
    return true;
}();

} // namespace

CPaymentItemDlg::CPaymentItemDlg(CPlatReestr& page, const sPayItem* row)
    : CDialog(IDD_PAY_ITEM, &page), m_page(page), m_edit(row != nullptr), m_type(page.GetReestrSign()) {
    if (row) {
        m_v = *row;
    } else {
        m_v.Amount = Money(0.0);
        m_v.DocType = -1;
    }
}

INT_PTR CPaymentItemDlg::DoModal() {
    CModuleResourceManage resources(orn::res::ModuleOfTable(&g_payItemResources));
    return CDialog::DoModal();
}

void CPaymentItemDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PI_AMOUNT, m_amountEdit);
    DDX_Control(pDX, IDC_PI_CLIENT, m_clientEdit);
    DDX_Control(pDX, IDC_PI_FACEACC, m_faceAccEdit);
    DDX_Control(pDX, IDC_PI_ADDRESS, m_addressEdit);
    DDX_Control(pDX, IDC_PI_ADDINFO, m_addInfoEdit);
    DDX_Control(pDX, IDC_PI_OPERATOR, m_operatorEdit);
    DDX_Control(pDX, IDC_PI_PAYDATE, m_payDateEdit);
    DDX_Control(pDX, IDC_PI_PAYTIME, m_payTimeEdit);
    DDX_Control(pDX, IDC_PI_PAYNUM, m_payNumEdit);
    DDX_Control(pDX, IDC_PI_DOCTYPE, m_docTypeCombo);
    DDX_Control(pDX, IDC_PI_DOCDATE, m_docDateEdit);
    DDX_Control(pDX, IDC_PI_DOCORG, m_docOrgEdit);
    DDX_Control(pDX, IDC_PI_DOCSERIES, m_docSeriesEdit);
    DDX_Control(pDX, IDC_PI_DOCNUMBER, m_docNumberEdit);
    DDX_Control(pDX, IDC_PI_ACCOUNT, m_accountEdit);
    DDX_Control(pDX, IDC_PI_UNN, m_unnEdit);
    DDX_Money(pDX, IDC_PI_AMOUNT, m_v.Amount);
    DDX_Text(pDX, IDC_PI_CLIENT, m_v.Client);
    DDX_Text(pDX, IDC_PI_FACEACC, m_v.FaceAcc);
    DDX_Text(pDX, IDC_PI_ADDRESS, m_v.Address);
    DDX_Text(pDX, IDC_PI_ADDINFO, m_v.AddInfo);
    DDX_Text(pDX, IDC_PI_OPERATOR, m_v.Operator);
    DDX_Date(pDX, IDC_PI_PAYDATE, m_v.PayDate);
    DDX_Time(pDX, IDC_PI_PAYTIME, m_v.PayTime);
    DDX_Text(pDX, IDC_PI_PAYNUM, m_v.PayNum);
    DDX_AnalyticCode(pDX, IDC_PI_DOCTYPE, m_v.DocType);
    DDX_Date(pDX, IDC_PI_DOCDATE, m_v.DocDate);
    DDX_Text(pDX, IDC_PI_DOCORG, m_v.DocOrg);
    DDX_Text(pDX, IDC_PI_DOCSERIES, m_v.DocSeries);
    DDX_Text(pDX, IDC_PI_DOCNUMBER, m_v.DocNumber);
    DDX_Account(pDX, IDC_PI_ACCOUNT, m_v.Account);
    DDX_UNN(pDX, IDC_PI_UNN, m_v.UNN);
}

BOOL CPaymentItemDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_edit ? "Редактирование платежа" : "Добавление платежа");
    m_clientEdit.LimitText(70);
    m_faceAccEdit.LimitText(15);
    m_addressEdit.LimitText(70);
    m_addInfoEdit.LimitText(99);
    m_operatorEdit.LimitText(9);
    m_payNumEdit.LimitText(6);
    m_docOrgEdit.LimitText(99);
    m_docSeriesEdit.LimitText(10);
    m_docNumberEdit.LimitText(15);
    m_payTimeEdit.SetShowSecond(1);
    ApplyDocType();
    if (m_type == LIST_REGISTER) {
        for (int id : {IDC_PI_FACEACC, IDC_PI_FACEACC_LABEL})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    } else if (m_type == LIST_SALARY) {
        for (int id = IDC_PI_FIRST_LABEL; id <= IDC_PI_LAST_LABEL; ++id)
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
        for (int id : kRegisterBoxes)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        for (int id : {IDOK, IDCANCEL}) {
            CWnd* button = GetDlgItem(id);
            CRect r;
            button->GetWindowRect(&r);
            ScreenToClient(&r);
            button->MoveWindow(r.left, r.top - 300, r.Width(), r.Height());
        }
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - 300, SWP_NOMOVE | SWP_NOZORDER);
    }
    return TRUE;
}

void CPaymentItemDlg::ApplyDocType() {
    UpdateData(TRUE);
    const bool document = m_v.DocType > 0;
    for (int id : {IDC_PI_DOCDATE, IDC_PI_DOCORG, IDC_PI_DOCSERIES, IDC_PI_DOCNUMBER})
        GetDlgItem(id)->EnableWindow(document);
    if (!document) {
        m_v.DocDate = Date(0L);
        m_v.DocOrg.Empty();
        m_v.DocSeries.Empty();
        m_v.DocNumber.Empty();
    }
    UpdateData(FALSE);
}

BOOL CPaymentItemDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PI_DOCTYPE) {
        const UINT code = HIWORD(wParam);
        if (code == CBN_SELCHANGE) {
            ApplyDocType();
            return TRUE;
        }
        if (code == CBN_KILLFOCUS && m_docTypeCombo.GetCurSel() < 0) {
            m_v.DocType = -1;
            ApplyDocType();
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPaymentItemDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE; // Escape does not close it
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        const bool held = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
        CWnd* focus = CWnd::GetFocus();
        if (held) {
            GetDlgItem(IDOK)->SetFocus();
            return TRUE;
        }
        // The focus may be on a combo box's edit: its box is what counts.
        const int id =
            focus ? (focus->GetParent() == this ? focus->GetDlgCtrlID() : focus->GetParent()->GetDlgCtrlID())
                  : 0;
        if (id == IDOK || id == IDCANCEL) {
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            return TRUE;
        }
        for (int box : kEnterMovesOn)
            if (box == id) {
                NextDlgCtrl();
                return TRUE;
            }
    }
    return CDialog::PreTranslateMessage(msg);
}

bool CPaymentItemDlg::Refuse(const char* text, int focusId, const char* caption, UINT icon) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | icon);
    if (focusId)
        if (CWnd* c = GetDlgItem(focusId)) c->SetFocus();
    return false;
}

void CPaymentItemDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const bool noAmount = CompareAmounts(m_v.Amount.ToDouble(), 0.0) <= 0;
    if (m_type == LIST_REGISTER) {
        const struct {
            bool missing;
            const char* text;
            int focus;
        } required[] = {
            {noAmount, "Необходимо заполнить поле \"Сумма\".", IDC_PI_AMOUNT},
            {m_v.Client.IsEmpty(), "Необходимо заполнить поле \"Наименование/ФИО клиента\".", IDC_PI_CLIENT},
            {m_v.AddInfo.IsEmpty(), "Необходимо заполнить поле \"Дополнительная информация\".",
             IDC_PI_ADDINFO},
            {m_v.Operator.IsEmpty(), "Необходимо заполнить поле \"Номер оператора/подразделения\".",
             IDC_PI_OPERATOR},
            {PiIsEmptyDate(m_v.PayDate), "Необходимо заполнить поле \"Дата платежа\".", IDC_PI_PAYDATE},
            {PiIsEmptyDate(m_v.PayTime), "Необходимо заполнить поле \"Время платежа\".", IDC_PI_PAYTIME},
            {m_v.PayNum.IsEmpty(), "Необходимо заполнить поле \"Номер платежа\".", IDC_PI_PAYNUM},
        };
        for (const auto& r : required)
            if (r.missing) {
                Refuse(r.text, r.focus);
                return;
            }
        if (m_v.Address.GetLength() + m_v.Client.GetLength() > 70) {
            Refuse("Суммарная длина полей \"Наименование/ФИО клиента\" и \"Адрес клиента\" не должна "
                   "превышать 70 "
                   "символов!",
                   0);
            return;
        }
        const int accSign = m_page.GetAccSign();
        const bool hasUnn = !m_v.UNN.IsEmpty() && m_v.UNN != "0";
        if (accSign == 1) {
            if (m_v.Account == 0) {
                Refuse("Необходимо заполнить поле \"Счет клиента\".", IDC_PI_ACCOUNT);
                return;
            }
            if (!hasUnn) {
                Refuse("Необходимо заполнить поле \"УНП клиента\".", IDC_PI_UNN);
                return;
            }
        } else if (accSign == 0 && (m_v.Account != 0 || hasUnn)) {
            ::MessageBox(
                GetSafeHwnd(),
                "Не выбрана опция \"Признак счета\" (ReestrAccSign=0). Поля \"Счет клиента\" и \"УНП "
                "клиента\" не заполняются!",
                "Предупреждение", MB_OK | MB_ICONINFORMATION);
            m_v.Account = Account();
            m_v.UNN.Empty();
            UpdateData(FALSE);
        }
    } else if (m_type == LIST_SALARY) {
        if (noAmount) {
            Refuse("Необходимо заполнить поле \"Сумма\".", IDC_PI_AMOUNT);
            return;
        }
        if (m_v.Client.IsEmpty()) {
            Refuse("Необходимо заполнить поле \"Наименование/ФИО клиента\".", IDC_PI_CLIENT);
            return;
        }
        if (m_v.FaceAcc.IsEmpty()) {
            Refuse("Необходимо заполнить поле \"Лицевой счет\".", IDC_PI_FACEACC);
            return;
        }
    }
    // The list's stored text has no escape for its separator.
    const CString unstorable = m_v.FindUnstorableField();
    if (!unstorable.IsEmpty()) {
        CString text;
        text.Format("Поле \"%s\" содержит недопустимый символ '~'.", unstorable.GetString());
        Refuse(text, 0, "Ошибка", MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}

} // namespace abernyx
