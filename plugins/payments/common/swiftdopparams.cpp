/*
 * Runs a modal dialog that edits the deal passport and currency details of one transfer. The
 * caller fills the public fields, DoModal leads to OnInitDialog, which copies them into the
 * controls, and OnOK checks the controls and copies them back. Three radio buttons give the
 * passport mode (0 date and two-part number, 1 new format, 2 no registration), and check box 21035
 * opens the part for further passports and details. Which controls are open is worked out again
 * from the mode, the box and the typed values whenever one of them changes.
 */
#include "swiftdopparams.h"

#include <cstdio>
#include <cstdlib>

#include "dialogparts.h"
#include "analyticselect.h"
#include "classloader.h"
#include "controls/mirandel/pspnum.h"
#include "controls/plovent/dictcombo.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "swiftpassports.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"

namespace swift {

namespace {

// Shared by the labels and the group box, which no code here looks up by number.
constexpr WORD kNoControl = 0xFFFF;

// The template, SetPassportMode, ModeOf and OnCommand all take the button numbers from here, so
// the two editions cannot drift apart. Modes 0 and 1 are 1033 and 1034 in Cindravel, 1024 and 1025
// otherwise; mode 2 is 1124 in both.
int ModeButton(Edition edition, int mode) {
    if (mode == 2) return 1124;
    return edition == Edition::Cindravel ? 1033 + mode : 1024 + mode;
}

// Answers 0 for a combo that was not made, has no window or has no selection, so callers treat
// anything below 1 as "not chosen".
long CodeOf(CComboBox* combo) {
    if (!combo || !combo->GetSafeHwnd() || combo->GetCurSel() < 0) return 0;
    return static_cast<long>(combo->GetItemData(combo->GetCurSel()));
}

// A code of 0 or less is not searched for. When nothing matches, the first entry is taken if its
// data is 0 ("none"), otherwise the selection is cleared, so an unknown code looks the same as no
// code.
void SelectCode(CComboBox* combo, long code) {
    if (!combo || !combo->GetSafeHwnd()) return;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (code > 0 && static_cast<long>(combo->GetItemData(i)) == code) {
            combo->SetCurSel(i);
            return;
        }
    combo->SetCurSel(combo->GetCount() > 0 && combo->GetItemData(0) == 0 ? 0 : -1);
}

} // namespace

// The edition changes the numbers of the first two mode buttons and one caption; the rest is
// common to both.
orn::res::DialogTemplate DopParamsTemplate(Edition edition) {
    using orn::res::DialogItem;
    orn::res::DialogTemplate t{IDD_DOP_PARAMS, "Дополнительные параметры",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0, 360, 294};
    auto edit = [](UINT id, short x, short y, short cx, DWORD extra = 0) {
        const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
        return DialogItem{id, "Edit", "", style, x, y, cx, 12};
    };
    auto label = [](const char* text, short x, short y, short cx) {
        return DialogItem{kNoControl, "Static", text, 0, x, y, cx, 8};
    };
    // The height of 100 is that of the dropped-down list; the closed box gets its height from the
    // font.
    auto combo = [](UINT id, short x, short y, short cx) {
        return DialogItem{id, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, x, y, cx, 100};
    };
    // WS_GROUP on the first mode button and on neither of the other two makes the three one radio
    // group. The list with its caption (1015, 1029) takes the same area as the readable text with
    // its caption (21036, 21038).
    t.items = {
        label("код операции:", 7, 9, 60),
        edit(1076, 70, 7, 40, ES_NUMBER),
        {1077, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON, 115, 7, 15, 12},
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
        combo(1078, 140, 90, 213),
        label("код страны регистрации плательщика:", 7, 106, 130),
        combo(1079, 140, 104, 213),
        label("код страны регистрации поставщика товаров, работ, услуг по договору:", 7, 120, 130),
        combo(1080, 140, 118, 213),
        label("код страны регистрации бенефициара:", 7, 134, 130),
        combo(1081, 140, 132, 213),
        label("код(ы) ТНВЭД (указываются через ','):", 7, 148, 130),
        edit(1038, 140, 146, 213),
        {21035, "Button", "Платеж содержит более одного паспорта сделки либо деталей платежа",
         WS_TABSTOP | BS_AUTOCHECKBOX, 7, 162, 300, 10},
        {21039, "Static", "Детали платежа (указываются вторые и последующие через ';'):", 0, 7, 174, 250, 8},
        edit(21037, 7, 184, 346),
        {21038, "Static", "Дата и номер паспорта сделки (указывается второй и последующий через ';'):", 0, 7, 200,
         250, 8, 0, true},
        {21036, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 7, 210, 346, 12, 0, true},
        {1029, "Static", "Список дополнительных паспортов сделок", 0, 7, 200, 160, 8},
        {1016, "Button", "Добавить в список", WS_TABSTOP | BS_PUSHBUTTON, 283, 198, 70, 12},
        {1015, "GXWND", "", WS_BORDER | WS_TABSTOP, 7, 212, 346, 40},
        label("Комиссию списать со счета №:", 7, 260, 110),
        edit(1082, 120, 258, 150),
        {1057, "Static", "Валюта:", 0, 275, 260, 30, 8, 0, true},
        {1056, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 305, 258, 48, 100, 0, true},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 240, 276, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 303, 276, 50, 14},
    };
    return t;
}

// 5 March 2021 becomes "050321". The century is dropped here and PassportDateOf puts 2000 back, so
// the years 2000 to 2099 survive the round trip.
CString PassportDateText(const Date& date) {
    CString t;
    if (date.ToLong() > 0)
        t.Format("%02d%02d%02d", static_cast<int>(date.GetDay()), static_cast<int>(date.GetMonth()),
                 static_cast<int>(date.GetYear() % 100));
    return t;
}

Date PassportDateOf(const CString& text) {
    // Exactly six digits are required before the text is taken apart, so atoi below meets nothing
    // but digits: "050321" gives day 5, month 3 and 2000 + 21. A Date constructor that throws
    // leads to the empty date as well.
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

// Defined here and not in the header because the unique_ptr members point to classes the header
// only declares, and deleting them needs the whole types.
CDopParamsDlg::~CDopParamsDlg() = default;

void CDopParamsDlg::Enable(int id, bool on) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
}

// The focus moves after the message is closed, so the user lands in the field the message is
// about. The answer is false in every case.
bool CDopParamsDlg::Refuse(const char* text, const char* caption, UINT icon, int focus) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | icon);
    if (CWnd* c = GetDlgItem(focus)) c->SetFocus();
    return false;
}

// The mode is not stored: the buttons themselves hold it. With none of them checked the answer is
// 0, the date and two-part number.
int CDopParamsDlg::ModeOf() const {
    for (int mode = 0; mode < 3; ++mode)
        if (IsDlgButtonChecked(ModeButton(m_ed, mode)) == BST_CHECKED) return mode;
    return 0;
}

// Closing a field also empties it, so OnOK cannot pick up an old two-part number next to one of
// the new format. Mode 1 empties 1072 to 1074 and keeps 21044, mode 0 does the reverse, mode 2
// empties both groups.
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
    // A deal that needs no registration has no further passports either.
    if (m_grid) m_grid->EnableWindow(mode != 2);
    // The rows are dropped at once; going back from mode 2 to another mode does not bring them
    // back.
    if (mode == 2) {
        Rows.clear();
        if (m_grid) m_grid->Refresh();
    }
}

// The date stands for the whole two-part passport; 1073 and 1074 are not looked at. In mode 2 the
// answer is false, because SetPassportMode has emptied both fields read here.
bool CDopParamsDlg::HasPassport() {
    CString date, number;
    GetDlgItemText(1072, date);
    GetDlgItemText(21044, number);
    return !date.Trim().IsEmpty() || !number.Trim().IsEmpty();
}

// Operation code, contract currency or one of the three countries is enough. The commodity codes
// and the commission account do not count.
bool CDopParamsDlg::HasDetails() {
    CString code;
    GetDlgItemText(1076, code);
    return !code.Trim().IsEmpty() || CodeOf(m_currencies[0].get()) >= 1 || CodeOf(m_countries[0].get()) >= 1 ||
           CodeOf(m_countries[1].get()) >= 1 || CodeOf(m_countries[2].get()) >= 1;
}

// Further passports and payment details are given only for a payment that
// carries more than one.
void CDopParamsDlg::UpdateMultiState() {
    const bool multi = IsDlgButtonChecked(21035) == BST_CHECKED;
    // The two halves open separately: the list of passports needs a first passport, the further
    // details need some first detail. A payment with only an operation code opens 21039 and 21037
    // and leaves the list closed.
    if (multi) {
        const bool passport = HasPassport();
        for (int id : {21038, 21036, 1029, 1016})
            Enable(id, passport);
        if (m_grid) m_grid->EnableWindow(passport && ModeOf() != 2);
        if (passport) {
            Enable(1027, true);
            PS_Sum = Money(0.0);
        }
        Enable(21039, HasDetails());
        Enable(21037, HasDetails());
        return;
    }
    // With the box off, the further passports and details are not just closed but emptied, in the
    // controls and in the fields. Rows is left alone; OnOK passes over it while the box is off.
    for (int id : {21038, 21036, 1029, 21039, 21037, 1016, 1027})
        Enable(id, false);
    if (m_grid) m_grid->EnableWindow(FALSE);
    SetDlgItemText(21036, "");
    SetDlgItemText(21037, "");
    PSPField2.Empty();
    PltDetail2.Empty();
    PS_Sum = Money(0.0);
}

void CDopParamsDlg::UpdateMultiCheck() {
    // With neither a passport nor details there is nothing to have more of, so the box is cleared
    // and locked. It has to be cleared before UpdateMultiState runs, since that method reads the
    // box.
    if (!HasPassport() && !HasDetails()) {
        CheckDlgButton(21035, BST_UNCHECKED);
        UpdateMultiState();
        Enable(21035, false);
        return;
    }
    Enable(21035, true);
    UpdateMultiState();
}

// The operation code from the dictionary of currency operation codes.
void CDopParamsDlg::OnChooseOperationCode() {
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONSTOP);
        return;
    }
    bool chosen = false;
    if (auto* select = loader.Get<CIAnalyticSelectVal>()) {
        sAnalytic code;
        if (select->SelectValue(212, &code, this, MainConnection, 0)) {
            CString text;
            // Padded to four digits, so code 110 is shown as "0110". OnOK compares the number and
            // not the text, so the leading zero does not matter there.
            text.Format("%04ld", static_cast<long>(code.AnalyticCode));
            SetDlgItemText(1076, text);
            chosen = true;
        }
    }
    if (m_ed == Edition::Cindravel || !chosen) UpdateMultiCheck();
    NextDlgCtrl();
}

// The order counts. The combos are filled before SelectCode searches them, Rows is read before the
// grid gets it, and the texts are set before SetPassportMode, which empties the fields of the
// modes not chosen.
BOOL CDopParamsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::pair<int, int> limits[] = {{1076, LimitCO},         {1073, LimitPN1},        {1074, LimitPN2},
                                          {1038, LimitKodTNVED},   {21037, LimitPltDetail2}, {21036, LimitPSPField2}};
    for (const auto& [id, n] : limits)
        SendDlgItemMessage(id, EM_LIMITTEXT, n > 0 ? n : 0);
    // The currencies and countries from their dictionaries, "none" first.
    for (int i = 0; i < 2; ++i) {
        m_currencies[i] = std::make_unique<CurrComboBox>();
        m_currencies[i]->m_nFirstItem = 1;
        if (m_currencies[i]->SubclassDlgItem(i == 0 ? 1078 : 1056, this)) m_currencies[i]->Reload();
    }
    for (int i = 0; i < 3; ++i) {
        m_countries[i] = std::make_unique<AnalyticComboBox>(18);
        m_countries[i]->m_nFirstItem = 1;
        if (m_countries[i]->SubclassDlgItem(1079 + i, this)) m_countries[i]->Reload();
    }
    if (IsShort)
        for (int id : {1076, 1077})
            Enable(id, false);
    // The box has no stored value of its own: it is on when either text of the further passports
    // or details is filled.
    const bool multi = !PSPField2.IsEmpty() || !PltDetail2.IsEmpty();
    CheckDlgButton(21035, multi ? BST_CHECKED : BST_UNCHECKED);
    Enable(1027, multi);
    // The further passports from their table text; one that does not read
    // gives an empty list.
    CString error;
    if (!dopparam::ReadTable(Table, Rows, error)) Rows.clear();
    m_grid = std::make_unique<CDopParamsGridWnd>(m_ed, Rows);
    m_grid->InitGrid(this, LimitPN1, LimitPN2);
    // A number of the new format without a date means mode 1, everything else mode 0; the "no
    // registration" mark then overrides both.
    int mode = PSPDate.ToLong() == 0 && !PSPNum3.IsEmpty() ? 1 : 0;
    if (PSPNoReg == 1) mode = 2;
    // This bank gives no commodity codes in Dunstaval: the field is emptied as well as locked, so
    // OnOK returns it empty.
    if (m_ed == Edition::Dunstaval && m_bank == 9) {
        KodTNVED.Empty();
        Enable(1038, false);
    }
    SetDlgItemText(1076, CO);
    SetDlgItemText(1072, PSPDate.ToLong() > 0 ? DateToParamText(PSPDate) : CString());
    SetDlgItemText(1073, PN1);
    SetDlgItemText(1074, PN2);
    SetDlgItemText(21044, PSPNum3);
    SelectCode(m_currencies[0].get(), PCurr);
    SelectCode(m_countries[0].get(), PDC);
    SelectCode(m_countries[1].get(), PTC);
    SelectCode(m_countries[2].get(), PCC);
    SetDlgItemText(1038, KodTNVED);
    SetDlgItemText(21037, PltDetail2);
    SetDlgItemText(21036, PSPField2);
    SetDlgItemText(1082, AccComm);
    SelectCode(m_currencies[1].get(), AccCommCurr);
    SetPassportMode(mode);
    UpdateMultiState();
    UpdateMultiCheck();
    // The commission account has a currency of its own only at bank 17; elsewhere its combo is
    // hidden and the value is -1, the same value OnOK writes.
    const bool rub = m_bank == 17;
    for (int id : {1056, 1057})
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(rub ? SW_SHOW : SW_HIDE);
    if (!rub) AccCommCurr = -1;
    CString sum;
    if (PS_Sum.ToDouble() != 0) sum.Format("%.2lf", PS_Sum.ToDouble());
    SetDlgItemText(1027, sum);
    return TRUE;
}

BOOL CDopParamsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED)
        for (int mode = 0; mode < 3; ++mode)
            if (static_cast<int>(id) == ModeButton(m_ed, mode)) {
                SetPassportMode(mode);
                return TRUE;
            }
    if (code == BN_CLICKED && id == 1077) {
        OnChooseOperationCode();
        return TRUE;
    }
    if (code == BN_CLICKED && id == 21035) {
        UpdateMultiState();
        return TRUE;
    }
    if (code == BN_CLICKED && id == 1016) {
        if (m_grid) m_grid->OnAdd();
        return TRUE;
    }
    // These are the fields that HasPassport and HasDetails read, 1078 to 1081 being the contract
    // currency and the three countries. There is no return here, so the base class gets the
    // message too.
    if ((code == EN_KILLFOCUS && (id == 1072 || id == 1076 || id == 21044)) ||
        (code == CBN_KILLFOCUS && id >= 1078 && id <= 1081))
        UpdateMultiCheck();
    return CDialog::OnCommand(wParam, lParam);
}

void CDopParamsDlg::OnOK() {
    // Enter moves on; OK on its button, or with Ctrl or Alt held.
    if (paydlg::EnterMovesOn(*this)) return;
    auto text = [this](int id) {
        CString t;
        GetDlgItemText(id, t);
        return t.Trim();
    };
    const CString account = text(1082);
    // An empty account is accepted; the IBAN test applies to a typed one.
    if (!account.IsEmpty() && !IBAN(account).IsValid(1)) {
        Refuse("Счет списания комиссии задан неверно либо указан неверный контрольный разряд", "Предупреждение",
               MB_ICONWARNING, 1082);
        return;
    }
    long accCurr = CodeOf(m_currencies[1].get());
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
    // The old-style passport is all or nothing: one filled part makes the other two required. Both
    // numbers need their full declared length; with a declared length of 0 a non-empty text is
    // enough.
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
        // The assignment checks the number and throws a pointer to the exception. Its text has to
        // be copied into the buffer before Delete frees the object.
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
    // A decimal comma is accepted: "12,5" becomes 12.5. strtod stops at the first character it
    // cannot use, so "12a" leaves *end at 'a' and is refused, as is a negative sum.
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
    // Codes 110 to 122 without a passport in either format lead to a question and not to a
    // refusal, and "no registration" skips it. "0115" is read as 115 and so falls into the range.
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
    PCurr = CodeOf(m_currencies[0].get());
    PDC = CodeOf(m_countries[0].get());
    PTC = CodeOf(m_countries[1].get());
    PCC = CodeOf(m_countries[2].get());
    KodTNVED = text(1038);
    PltDetail2 = text(21037);
    AccComm = account;
    AccCommCurr = accCurr;
    PSPNoReg = mode == 2 ? 1 : 0;
    // The further passports: only for a payment of more than one, with a
    // deal that is registered.
    const bool multi = IsDlgButtonChecked(21035) == BST_CHECKED;
    bool anyShown = false;
    // Rows also holds deleted ones, which are only marked. A list with none shown counts as empty,
    // and Table and PSPField2 then stay empty.
    for (const sDopParamRow& r : Rows)
        anyShown = anyShown || r.State == sDopParamRow::Shown;
    Table.Empty();
    PSPField2.Empty();
    if (multi && anyShown && !PSPNoReg) {
        CString error;
        if (!dopparam::WriteTable(Rows, Table, error)) {
            Refuse(error, "Ошибка", MB_ICONERROR, 1015);
            return;
        }
        PSPField2 = dopparam::ReadableList(Rows);
    }
    if (!multi) PltDetail2.Empty();
    CDialog::OnOK();
}

} // namespace swift
