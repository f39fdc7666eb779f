#include "swiftdopparams.h"

#include <cstdio>
#include <cstdlib>

#include "controls/mirandel/pspnum.h"
#include "core/carbonel/iban.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"

namespace swift {

namespace {

constexpr WORD kNoControl = 0xFFFF;

int ModeButton(Edition edition, int mode) {
    if (mode == 2) return 1124;
    return edition == Edition::Cindravel ? 1033 + mode : 1024 + mode;
}

CString CodeText(long value) {
    CString t;
    if (value > 0) t.Format("%ld", value);
    return t;
}

} // namespace

orn::res::DialogTemplate DopParamsTemplate(Edition edition) {
    using orn::res::DialogItem;
    orn::res::DialogTemplate t{IDD_DOP_PARAMS, "Дополнительные параметры",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0, 360, 250};
    auto edit = [](UINT id, short x, short y, short cx, DWORD extra = 0) {
        return DialogItem{id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra, x, y, cx, 12};
    };
    auto label = [](const char* text, short x, short y, short cx) {
        return DialogItem{kNoControl, "Static", text, 0, x, y, cx, 8};
    };
    t.items = {
        label("код операции:", 7, 9, 60),
        edit(1076, 70, 7, 40, ES_NUMBER),
        {1077, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED, 115, 7, 15, 12},
        {kNoControl, "Button", "Дата и номер паспорта сделки", BS_GROUPBOX, 7, 24, 346, 62},
        {static_cast<UINT>(ModeButton(edition, 0)), "Button", "дата и номер:", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
         12, 36, 60, 10},
        label("дата:", 75, 37, 20),
        edit(1072, 97, 35, 50),
        label("номер:", 152, 37, 25),
        edit(1073, 180, 35, 60, ES_NUMBER),
        label("/", 243, 37, 5),
        edit(1074, 250, 35, 60, ES_NUMBER),
        {static_cast<UINT>(ModeButton(edition, 1)), "Button", "номер (новый формат):", WS_TABSTOP | BS_AUTORADIOBUTTON,
         12, 52, 90, 10},
        edit(21044, 105, 50, 90),
        {1124, "Button", "Регистрация сделки не требуется", WS_TABSTOP | BS_AUTORADIOBUTTON, 12, 68, 140, 10},
        label(edition == Edition::Cindravel ? "сумма по паспорту сделки" : "сумма по паспорту сделки:", 160, 69, 90),
        edit(1027, 255, 67, 90),
        label("код валюты оценки договора:", 7, 92, 130),
        edit(1078, 140, 90, 40, ES_NUMBER),
        label("код страны регистрации плательщика:", 7, 106, 130),
        edit(1079, 140, 104, 40, ES_NUMBER),
        label("код страны регистрации поставщика товаров, работ, услуг по договору:", 7, 120, 130),
        edit(1080, 140, 118, 40, ES_NUMBER),
        label("код страны регистрации бенефициара:", 7, 134, 130),
        edit(1081, 140, 132, 40, ES_NUMBER),
        label("код(ы) ТНВЭД (указываются через ','):", 7, 148, 130),
        edit(1038, 140, 146, 213),
        {21039, "Static", "Детали платежа (указываются вторые и последующие через ';'):", 0, 7, 162, 250, 8},
        edit(21037, 7, 172, 346),
        {21038, "Static", "Дата и номер паспорта сделки (указывается второй и последующий через ';'):", 0, 7, 188,
         250, 8, 0, true},
        {21036, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 7, 198, 346, 12, 0, true},
        label("Комиссию списать со счета №:", 7, 214, 110),
        edit(1082, 120, 212, 150),
        {1057, "Static", "Валюта:", 0, 275, 214, 30, 8, 0, true},
        {1056, "Edit", "", WS_TABSTOP | WS_BORDER | ES_NUMBER, 305, 212, 40, 12, 0, true},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 240, 230, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 303, 230, 50, 14},
    };
    return t;
}

CString PassportDateText(const Date& date) {
    CString t;
    if (date.ToLong() > 0)
        t.Format("%02d%02d%02d", static_cast<int>(date.GetDay()), static_cast<int>(date.GetMonth()),
                 static_cast<int>(date.GetYear() % 100));
    return t;
}

Date PassportDateOf(const CString& text) {
    if (text.GetLength() != 6 || text.SpanIncluding("0123456789") != text) return Date(0L);
    try {
        return Date(static_cast<unsigned char>(std::atoi(text.Left(2))), static_cast<unsigned char>(std::atoi(text.Mid(2, 2))),
                    2000 + std::atol(text.Mid(4, 2)));
    } catch (...) {
        return Date(0L);
    }
}

CDopParamsDlg::CDopParamsDlg(Edition edition, int bank, CWnd* parent)
    : CDialog(IDD_DOP_PARAMS, parent), m_ed(edition), m_bank(bank) {}

bool CDopParamsDlg::Refuse(const char* text, const char* caption, UINT icon, int focus) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | icon);
    if (CWnd* c = GetDlgItem(focus)) c->SetFocus();
    return false;
}

int CDopParamsDlg::ModeOf() const {
    for (int mode = 0; mode < 3; ++mode)
        if (IsDlgButtonChecked(ModeButton(m_ed, mode)) == BST_CHECKED) return mode;
    return 0;
}

void CDopParamsDlg::SetPassportMode(int mode) {
    for (int m = 0; m < 3; ++m)
        CheckDlgButton(ModeButton(m_ed, m), m == mode ? BST_CHECKED : BST_UNCHECKED);
    for (int id : {1072, 1073, 1074})
        if (CWnd* c = GetDlgItem(id)) {
            c->EnableWindow(mode == 0);
            if (mode != 0) c->SetWindowText("");
        }
    if (CWnd* c = GetDlgItem(21044)) {
        c->EnableWindow(mode == 1);
        if (mode != 1) c->SetWindowText("");
    }
}

BOOL CDopParamsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::pair<int, int> limits[] = {{1076, LimitCO}, {1073, LimitPN1}, {1074, LimitPN2},
                                          {1038, LimitKodTNVED}, {21037, LimitPltDetail2}};
    for (const auto& [id, n] : limits)
        SendDlgItemMessage(id, EM_LIMITTEXT, n > 0 ? n : 0);
    SetDlgItemText(1076, CO);
    SetDlgItemText(1072, PSPDate.ToLong() > 0 ? DateToParamText(PSPDate) : CString());
    SetDlgItemText(1073, PN1);
    SetDlgItemText(1074, PN2);
    SetDlgItemText(21044, PSPNum3);
    CString sum;
    if (PS_Sum.ToDouble() != 0) sum.Format("%.2lf", PS_Sum.ToDouble());
    SetDlgItemText(1027, sum);
    SetDlgItemText(1078, CodeText(PCurr));
    SetDlgItemText(1079, CodeText(PDC));
    SetDlgItemText(1080, CodeText(PTC));
    SetDlgItemText(1081, CodeText(PCC));
    SetDlgItemText(1038, KodTNVED);
    SetDlgItemText(21037, PltDetail2);
    SetDlgItemText(1082, AccComm);
    SetDlgItemText(1056, CodeText(AccCommCurr));
    if (IsShort)
        for (int id : {1076, 1077})
            if (CWnd* c = GetDlgItem(id)) c->EnableWindow(FALSE);
    const bool rub = m_bank == 17;
    for (int id : {1056, 1057})
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(rub ? SW_SHOW : SW_HIDE);
    if (!rub) AccCommCurr = -1;
    if (m_ed == Edition::Dunstaval && m_bank == 9) {
        SetDlgItemText(1038, "");
        if (CWnd* c = GetDlgItem(1038)) c->EnableWindow(FALSE);
    }
    int mode = PSPDate.ToLong() == 0 && !PSPNum3.IsEmpty() ? 1 : 0;
    if (PSPNoReg == 1) mode = 2;
    SetPassportMode(mode);
    return TRUE;
}

BOOL CDopParamsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
        for (int mode = 0; mode < 3; ++mode)
            if (static_cast<int>(id) == ModeButton(m_ed, mode)) {
                SetPassportMode(mode);
                return TRUE;
            }
    return CDialog::OnCommand(wParam, lParam);
}

void CDopParamsDlg::OnOK() {
    auto text = [this](int id) {
        CString t;
        GetDlgItemText(id, t);
        return t.Trim();
    };
    const CString account = text(1082);
    if (!account.IsEmpty() && !IBAN(account).IsValid(1)) {
        Refuse("Счет списания комиссии задан неверно либо указан неверный контрольный разряд", "Предупреждение",
               MB_ICONWARNING, 1082);
        return;
    }
    long accCurr = std::atol(text(1056));
    if (m_bank == 17 && !account.IsEmpty() && accCurr < 1) {
        Refuse(m_ed == Edition::Cindravel ? "Не заполнен код валюты счета для списания комиссии.\r\n"
                                          : "Не заполнен код валюты счета для списания комиссии\r\n",
               "Предупреждение", MB_ICONWARNING, 1056);
        return;
    }
    if (account.IsEmpty() || m_bank != 17) accCurr = -1;
    const int mode = ModeOf();
    Date date(0L);
    const CString dateText = text(1072);
    if (!dateText.IsEmpty()) {
        try {
            date = ParamTextToDate(Edition::Cindravel, dateText);
        } catch (...) {
            Refuse("Неверная дата паспорта сделки.", "Ошибка", MB_ICONERROR, 1072);
            return;
        }
    }
    const CString pn1 = text(1073), pn2 = text(1074);
    if (!pn1.IsEmpty() || !pn2.IsEmpty() || date.ToLong() > 0) {
        const char* tail = "\r\nДолжны быть заполнены все реквизиты паспорта сделки либо ни один из них.";
        if (pn1.IsEmpty() || pn1.GetLength() < LimitPN1) {
            Refuse(CString("Не заполнен 1 номер паспорта сделки.") + tail, "Ошибка", MB_ICONERROR, 1073);
            return;
        }
        if (pn2.IsEmpty() || pn2.GetLength() < LimitPN2) {
            Refuse(CString("Не заполнен 2 номер паспорта сделки.") + tail, "Ошибка", MB_ICONERROR, 1074);
            return;
        }
        if (date.ToLong() == 0) {
            Refuse(CString("Не заполнена дата паспорта сделки.") + tail, "Ошибка", MB_ICONERROR, 1072);
            return;
        }
    }
    // The number of the new format as the deal passport number knows it.
    PSPNum number;
    try {
        number = static_cast<const char*>(text(21044));
    } catch (CPSPNumException* e) {
        char reason[1024] = {};
        e->GetErrorMessage(reason, sizeof reason);
        e->Delete();
        Refuse(reason, "Ошибка", MB_ICONERROR, 21044);
        return;
    }
    double sum = 0;
    CString sumText = text(1027);
    sumText.Replace(",", ".");
    if (!sumText.IsEmpty()) {
        char* end = nullptr;
        sum = std::strtod(sumText, &end);
        if (*end || sum < 0) {
            Refuse("Неверный формат суммы по паспорту сделки.", "Ошибка", MB_ICONERROR, 1027);
            return;
        }
    }
    const CString co = text(1076);
    const long code = std::atol(co);
    if (pn1.IsEmpty() && pn2.IsEmpty() && date.ToLong() == 0 && number.IsEmpty() && !co.IsEmpty() && code >= 110 &&
        code <= 122 && mode != 2) {
        if (::MessageBox(GetSafeHwnd(),
                         "При заполненном поле \"Код операции\", по возможности должны быть заполнены\r\nвсе "
                         "реквизиты паспорта сделки.\r\nПродолжить сохранение без заполнения данных полей?",
                         "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES) {
            if (CWnd* c = GetDlgItem(1072)) c->SetFocus();
            return;
        }
    }
    CO = co;
    PSPDate = date;
    PN1 = pn1;
    PN2 = pn2;
    PSPNum3 = static_cast<const char*>(number);
    PS_Sum = Money(sum);
    PCurr = std::atol(text(1078));
    PDC = std::atol(text(1079));
    PTC = std::atol(text(1080));
    PCC = std::atol(text(1081));
    KodTNVED = text(1038);
    PltDetail2 = text(21037);
    AccComm = account;
    AccCommCurr = accCurr;
    PSPNoReg = mode == 2 ? 1 : 0;
    CDialog::OnOK();
}

} // namespace swift
