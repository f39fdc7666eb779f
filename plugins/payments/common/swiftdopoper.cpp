/*
 * Runs the dialog in which the user enters the currency operation details of a transfer. The
 * public members are the state: Read copies the controls into them, Write puts them back, and the
 * handlers in between change members and enable or disable controls. Choosing a type fills the
 * list of operation codes, and choosing a code applies OperNeedsOf, which decides the groups of
 * fields that are open, cleared or required. OnOK checks the same needs before it closes the
 * dialog. Since Read writes to the members while the dialog is still open, a caller may use them
 * only after OK.
 */
#include "swiftdopoper.h"

#include <cstdio>
#include <cstdlib>

#include "dialogparts.h"
#include "analyticchoice.h"
#include "controls/mirandel/pspnum.h"
#include "controls/plovent/dictcombo.h"
#include "core/carbonel/iban.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"
#include "swiftcheckparts.h"

namespace swift {

namespace {

// The id given to group boxes and labels that no code has to reach; the label 21039 has its own id
// because it is enabled and disabled.
constexpr WORD kNoOperControl = 0xFFFF;
// The radio buttons take the ids 1058 to 1067 in a row, so TypeOper is the button's id minus 1058.
// The next id, 1068, is already the list of codes.
constexpr int kFirstOperType = 1058, kOperTypes = 10;
// These are compared with the item data of the country lists; OperSelectValue can show them only
// if the list holds an item with that code.
constexpr long kOperPayerCountry = 112, kOperRussia = 643;

// Both ends belong to the range.
bool InRange(long code, long from, long to) {
    return code >= from && code <= to;
}

// A typed date "DD.MM.YYYY"; the empty date for an empty text or one that is
// no date (ok then false).
Date OperTypedDate(const CString& typed, bool* ok = nullptr) {
    if (ok) *ok = true;
    const CString t = CString(typed).Trim();
    if (t.IsEmpty()) return Date(0L);
    try {
        const Date d = ParamTextToDate(Edition::Cindravel, t);
        // Exactly ten characters are asked for, so "1.2.2024" with its eight is refused whatever
        // the parser makes of it, while "01.02.2024" may pass.
        if (d.ToLong() > 0 && t.GetLength() == 10) return d;
    } catch (...) {
    }
    // Reached both when the parser threw and when its result was turned down, so a caller sees one
    // kind of failure and no exception.
    if (ok) *ok = false;
    return Date(0L);
}

// The chosen item's data, or -1 for a missing control, one without a window, no selection or data
// that is not positive. Callers can therefore test for "none" with < 0 or < 1 alike.
long OperComboValue(CComboBox* combo) {
    if (!combo || !combo->GetSafeHwnd()) return -1;
    const int sel = combo->GetCurSel();
    const long value = sel < 0 ? -1 : static_cast<long>(combo->GetItemData(sel));
    return value > 0 ? value : -1;
}

// Selects by item data, not by text. A value that is not in the list clears the selection, so the
// next Read turns that member into -1; the list must be filled before this is called.
void OperSelectValue(CComboBox* combo, long value) {
    if (!combo || !combo->GetSafeHwnd()) return;
    const int count = combo->GetCount();
    for (int i = 0; i < count; ++i)
        if (static_cast<long>(combo->GetItemData(i)) == value && value > 0) {
            combo->SetCurSel(i);
            return;
        }
    combo->SetCurSel(-1);
}

} // namespace

// The branches are tried in order and the first match wins; a code that matches none keeps Open
// for the three groups. The three flags after the chain depend on the code alone. dates and status
// matter only where capital is not No: 7200 needs the status but no dates, 6821 the dates but no
// status, 6700 both.
sOperNeeds OperNeedsOf(long code, long type) {
    sOperNeeds n;
    if (code == 110 || InRange(code, 111, 114) || code == 120 || InRange(code, 122, 124) || code == 130) {
        n.details = Need::Yes, n.capital = Need::No, n.registration = Need::Yes;
    } else if (InRange(code, 4112, 7424)) {
        // Tested before the type, so 4312 listed under type 8 still asks for the capital movement.
        // 7511 under the same type lies past 7424 and falls to the next branch, where capital is
        // No.
        n.details = Need::Yes, n.capital = Need::Yes, n.registration = Need::No;
    } else if (code == 481 || type == 1 || type == 2 || type == 5 || type == 8) {
        n.details = Need::Yes, n.capital = Need::No, n.registration = Need::No;
    } else if (code == 9100) {
        n.details = Need::No, n.capital = Need::No, n.registration = Need::No;
    }
    n.dates = !(InRange(code, 4112, 5424) || InRange(code, 7111, 7511));
    n.status = !(InRange(code, 6812, 6814) || InRange(code, 6821, 6824));
    n.refund = !InRange(code, 4112, 7511);
    return n;
}

orn::res::DialogTemplate DopParamsOperTemplate(Edition) {
    using orn::res::DialogItem;
    orn::res::DialogTemplate t{IDD_DOP_PARAMS_OPER,
                               "Дополнительные параметры",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               380,
                               300};
    auto edit = [](UINT id, short x, short y, short cx, DWORD extra = 0) {
        const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
        return DialogItem{id, "Edit", "", style, x, y, cx, 12};
    };
    auto label = [](const char* text, short x, short y, short cx, UINT id = kNoOperControl) {
        return DialogItem{id, "Static", text, 0, x, y, cx, 8};
    };
    // The height of 100 is that of the dropped list, not of the closed box, which is why it may
    // overlap the rows below.
    auto combo = [](UINT id, short x, short y, short cx, DWORD extra = 0) {
        const DWORD style = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | extra;
        return DialogItem{id, "ComboBox", "", style, x, y, cx, 100};
    };
    auto check = [](UINT id, const char* text, short x, short y, short cx) {
        return DialogItem{id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
    };
    // The position in this table is the value of TypeOper and the case number in
    // FillOperationCodes, so the order of the names can't change alone.
    static const char* const kTypeNames[kOperTypes] = {"товары",
                                                       "работы, услуги",
                                                       "аренда",
                                                       "займы, кредиты",
                                                       "лизинг",
                                                       "доходы, проценты",
                                                       "операции с недвижимостью",
                                                       "операции с ценными бумагами",
                                                       "прочие",
                                                       "нейтральные операции (платеж резиденту)"};
    t.items.push_back({kNoOperControl, "Button", "Код операции", BS_GROUPBOX, 5, 3, 370, 78});
    // Two columns: button 3 stands at x = 10 + 180 = 190 and y = 13 + 11 = 24. WS_GROUP on the
    // first button, and again on the combo box after the last, bounds the group in which the
    // automatic radio buttons clear each other.
    for (int i = 0; i < kOperTypes; ++i)
        t.items.push_back({static_cast<UINT>(kFirstOperType + i), "Button", kTypeNames[i],
                           static_cast<DWORD>(WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0)),
                           static_cast<short>(10 + (i % 2) * 180), static_cast<short>(13 + (i / 2) * 11), 175,
                           10});
    t.items.insert(
        t.items.end(),
        {
            {1068, "ComboBox", "", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL, 10, 66, 250, 100},
            check(1069, "Возврат денежных средств", 265, 67, 105),
            label("код валюты оценки договора:", 7, 88, 140),
            combo(1078, 150, 86, 225),
            label("код страны регистрации плательщика:", 7, 102, 140),
            combo(1079, 150, 100, 225),
            label("код страны регистрации поставщика:", 7, 116, 140),
            combo(1080, 150, 114, 225),
            label("код страны регистрации бенефициара:", 7, 130, 140),
            combo(1081, 150, 128, 225, WS_DISABLED),
            label("код(ы) ТНВЭД (указываются через ','):", 7, 144, 140),
            edit(1038, 150, 142, 225),
            label("Статус проведения валютной операции:", 7, 160, 140),
            combo(1070, 150, 158, 225),
            label("Дата получения займа, кредита:", 7, 174, 140),
            edit(1045, 150, 172, 60),
            label("Дата окончания договора:", 215, 174, 95),
            edit(1071, 315, 172, 60),
            check(1072, "Размер процентной ставки, %:", 7, 188, 140),
            edit(1073, 150, 186, 60),
            label("Срок привлечения займа, кредита:", 7, 202, 140),
            combo(1075, 150, 200, 225, WS_DISABLED),
            label("Регистрационный номер сделки:", 7, 218, 140),
            edit(21044, 150, 216, 90),
            check(1076, "Регистрация сделки не требуется", 245, 217, 130),
            check(21035, "Платеж содержит более чем одни детали платежа", 7, 232, 250),
            label("Детали платежа (указываются вторые и последующие через ';'):", 7, 244, 300, 21039),
            edit(21037, 7, 254, 368),
            label("Комиссию списать со счета №:", 7, 272, 110),
            edit(1082, 120, 270, 150),
            {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 275, 284, 48, 14},
            {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 327, 284, 48, 14},
        });
    return t;
}

CDopParamsOperDlg::CDopParamsOperDlg(Edition edition, CWnd* parent)
    : CDialog(IDD_DOP_PARAMS_OPER, parent), m_ed(edition) {}

CDopParamsOperDlg::~CDopParamsOperDlg() = default;

// Changes only whether the control can be used; its contents and the member behind it stay, so
// callers clear those themselves.
void CDopParamsOperDlg::Enable(int id, bool on) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
}

// Shows the reason, then puts the focus on the control to be corrected. The result is false on
// each call, and OnOK discards it with a cast to leave in one statement.
bool CDopParamsOperDlg::Refuse(const char* text, int focus) {
    ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONWARNING);
    if (CWnd* c = GetDlgItem(focus)) c->SetFocus();
    return false;
}

// The controls into the values; false when a typed date is no date.
bool CDopParamsOperDlg::Read() {
    auto text = [this](int id) {
        CString t;
        GetDlgItemText(id, t);
        return t.Trim();
    };
    AccComm = text(1082);
    // Reset first, so that TypeOper is -1 when no button is checked instead of keeping its earlier
    // value.
    TypeOper = -1;
    for (int i = 0; i < kOperTypes; ++i)
        if (IsDlgButtonChecked(kFirstOperType + i) == BST_CHECKED) TypeOper = i;
    CO = OperComboValue(static_cast<CComboBox*>(GetDlgItem(1068)));
    Refund = IsDlgButtonChecked(1069) == BST_CHECKED ? 1 : 0;
    PCurr = OperComboValue(m_currency.get());
    PDC = OperComboValue(m_countries[0].get());
    PTC = OperComboValue(m_countries[1].get());
    PCC = OperComboValue(m_countries[2].get());
    KodTNVED = text(1038);
    StatusOper = OperComboValue(static_cast<CComboBox*>(GetDlgItem(1070)));
    bool okBeg = true, okEnd = true;
    ZaimBeg = OperTypedDate(text(1045), &okBeg);
    ZaimEnd = OperTypedDate(text(1071), &okEnd);
    PercCh = IsDlgButtonChecked(1072) == BST_CHECKED ? 1 : 0;
    // strtod expects a point in the default C locale, so "7,5" is turned into "7.5"; otherwise it
    // would stop at the comma and give 7. With the box unchecked the rate is 0 whatever the text
    // says.
    CString rate = text(1073);
    rate.Replace(",", ".");
    Perc = PercCh ? std::strtod(rate, nullptr) : 0;
    OperTimeCode = OperComboValue(m_term.get());
    PSPNum3 = text(21044);
    PSPNoReg = IsDlgButtonChecked(1076) == BST_CHECKED ? 1 : 0;
    m_multi = IsDlgButtonChecked(21035) == BST_CHECKED;
    PltDetail2 = text(21037);
    return okBeg && okEnd;
}

// The reverse of Read. It overwrites what the controls show, so a handler that changes members
// calls Read first, or what the user has just entered would be lost. It doesn't touch which
// controls are enabled.
void CDopParamsOperDlg::Write() {
    SetDlgItemText(1082, AccComm);
    for (int i = 0; i < kOperTypes; ++i)
        CheckDlgButton(kFirstOperType + i, i == TypeOper ? BST_CHECKED : BST_UNCHECKED);
    // Without a type the group is still reached with Tab.
    if (TypeOper < 0)
        if (CWnd* first = GetDlgItem(kFirstOperType)) first->ModifyStyle(0, WS_TABSTOP);
    OperSelectValue(static_cast<CComboBox*>(GetDlgItem(1068)), CO);
    CheckDlgButton(1069, Refund ? BST_CHECKED : BST_UNCHECKED);
    OperSelectValue(m_currency.get(), PCurr);
    OperSelectValue(m_countries[0].get(), PDC);
    OperSelectValue(m_countries[1].get(), PTC);
    OperSelectValue(m_countries[2].get(), PCC);
    SetDlgItemText(1038, KodTNVED);
    OperSelectValue(static_cast<CComboBox*>(GetDlgItem(1070)), StatusOper);
    SetDlgItemText(1045, DateToParamText(ZaimBeg));
    SetDlgItemText(1071, DateToParamText(ZaimEnd));
    CheckDlgButton(1072, PercCh ? BST_CHECKED : BST_UNCHECKED);
    CString rate;
    // Four decimals, so 7.5 comes back as "7.5000"; without the interest box the field is left
    // empty rather than showing a zero.
    if (PercCh) rate.Format("%.4f", Perc);
    SetDlgItemText(1073, rate);
    OperSelectValue(m_term.get(), OperTimeCode);
    SetDlgItemText(21044, PSPNum3);
    CheckDlgButton(1076, PSPNoReg ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(21035, m_multi ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(21037, PltDetail2);
}

// Rebuilds the list from m_codes, which is loaded once, without another query. ResetContent also
// drops the selection, so callers have to select a code again through Write.
void CDopParamsOperDlg::FillOperationCodes(long type) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(1068));
    if (!combo) return;
    combo->ResetContent();
    for (const sChoiceAnalytic& c : m_codes) {
        const long code = c.AnalyticCode, group = c.RelationAnCode3;
        bool listed = false;
        switch (type) {
        case 0:
            listed = group == 1 || code == 481;
            break;
        case 1:
            listed = group == 2 && code != 460 && code != 461 && code != 462;
            break;
        case 2:
            listed = code == 460 || code == 461 || code == 462 || code == 481;
            break;
        case 3:
            listed = InRange(code, 6611, 6724);
            break;
        case 4:
            listed = InRange(code, 6821, 6824);
            break;
        case 5:
            listed = group == 3 && code != 1100;
            break;
        case 6:
            listed = InRange(code, 4212, 4224);
            break;
        case 7:
            listed = group == 7;
            break;
        case 8:
            listed = code == 494 || code == 1100 || code == 1704 || code == 4312 || code == 4314 ||
                     code == 4324 || code == 8400 || InRange(code, 1714, 4124) || InRange(code, 6812, 6814) ||
                     InRange(code, 7111, 7511);
            break;
        case 9:
            listed = code == 9100;
            break;
        default:
            // With no type chosen the list holds just the code the dialog was opened with, so that
            // Write can still select and show it.
            listed = code == CO;
            break;
        }
        if (!listed) continue;
        CString item;
        // Pads the code to four digits: 110 is shown as "0110". The number itself is kept in the
        // item data, where OperComboValue finds it.
        item.Format("%.4ld - %s", code, c.AnalyticName);
        const int at = combo->AddString(item);
        combo->SetItemData(at, static_cast<DWORD_PTR>(code));
    }
}

// Turning the rate off also clears the member and the text, so no rate stays behind in a disabled
// field.
void CDopParamsOperDlg::EnableRate(bool on) {
    if (!on) {
        Perc = 0;
        SetDlgItemText(1073, "");
    }
    Enable(1073, on);
}

// Applies the needs of the chosen code: takes the controls into the members, clears the members of
// groups the code has no use for, sets which controls are enabled, and writes all of it back. Open
// is handled like Yes here; the two differ only in OnOK.
void CDopParamsOperDlg::UpdateByOperationCode() {
    Read();
    const sOperNeeds n = OperNeedsOf(CO, TypeOper);
    if (!n.refund) Refund = 0;
    Enable(1069, n.refund);
    const bool details = n.details != Need::No;
    for (int id : {1078, 1079, 1080, 1038})
        Enable(id, details);
    if (details) {
        // The payer's country is only a default and keeps a choice already made, while the
        // beneficiary's country is set anew each time: its list is disabled, so the user can't
        // have chosen it.
        if (PDC < 1) PDC = kOperPayerCountry;
        PCC = m_ed == Edition::Dunstaval ? kOperRussia : (KredCountryReg > 0 ? KredCountryReg : -1);
    } else {
        PCurr = PDC = PTC = PCC = -1;
        KodTNVED.Empty();
    }
    auto noLoan = [this] {
        ZaimBeg = Date(0L);
        ZaimEnd = Date(0L);
        Perc = 0;
        PercCh = 0;
        OperTimeCode = -1;
    };
    // The whole group is opened first and then narrowed by dates and status. For 4212 the status
    // stays open while the dates, the interest box and the rate are closed again and cleared.
    if (n.capital != Need::No) {
        for (int id : {1070, 1045, 1071, 1072})
            Enable(id, true);
        EnableRate(PercCh != 0);
        if (!n.dates) {
            for (int id : {1045, 1071, 1072, 1073})
                Enable(id, false);
            noLoan();
        }
        if (!n.status) {
            Enable(1070, false);
            StatusOper = -1;
        }
    } else {
        for (int id : {1070, 1045, 1071, 1072, 1073})
            Enable(id, false);
        StatusOper = -1;
        noLoan();
    }
    if (n.registration != Need::No) {
        Enable(1076, true);
        // A registration number and "not required" exclude each other, and the check box wins.
        if (PSPNoReg) PSPNum3.Empty();
        Enable(21044, !PSPNoReg);
    } else {
        Enable(21044, false);
        Enable(1076, false);
        PSPNum3.Empty();
        PSPNoReg = 0;
    }
    // Must come before UpdateDetailsCheck, which begins with Read: without it the old contents of
    // the controls would replace the members just changed.
    Write();
    UpdateDetailsCheck();
}

// Further payment details are allowed only beside at least one of the contract currency and the
// three countries. For 9100 the four are -1, so the box is cleared and disabled and the text goes
// with it.
void CDopParamsOperDlg::UpdateDetailsCheck() {
    Read();
    if (PCurr < 1 && PCC < 1 && PDC < 1 && PTC < 1) {
        Enable(21035, false);
        // The box itself has to be cleared before the call below, because UpdateMultiDetails reads
        // m_multi from it again.
        CheckDlgButton(21035, BST_UNCHECKED);
        m_multi = false;
        UpdateMultiDetails();
    } else {
        Enable(21035, true);
    }
}

void CDopParamsOperDlg::UpdateMultiDetails() {
    Read();
    Enable(21039, m_multi);
    Enable(21037, m_multi);
    if (!m_multi) {
        SetDlgItemText(21037, "");
        PltDetail2.Empty();
    }
}

void CDopParamsOperDlg::OnNoRegClicked() {
    Read();
    if (PSPNoReg) {
        PSPNum3.Empty();
        SetDlgItemText(21044, "");
    }
    Enable(21044, !PSPNoReg);
}

// The term is derived, not chosen: its list is disabled and follows the two dates. A missing date,
// or a start after the end, gives -1 and leaves the list without a selection.
void CDopParamsOperDlg::OnLoanDatesChanged() {
    Read();
    OperTimeCode = GetOperTimeCode(ZaimBeg, ZaimEnd);
    Write();
}

BOOL CDopParamsOperDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Zero restores the edit's default limit. The message restrains typing only; a longer text set
    // by Write is not cut.
    SendDlgItemMessage(1038, EM_LIMITTEXT, LimitKodTNVED > 0 ? LimitKodTNVED : 0);
    SendDlgItemMessage(21037, EM_LIMITTEXT, LimitPltDetail2 > 0 ? LimitPltDetail2 : 0);
    m_currency = std::make_unique<CurrComboBox>();
    // The list controls exist only once the dialog window does, so they are attached here and not
    // in the constructor. If attaching fails, the object has no window and OperComboValue gives -1
    // for it.
    if (m_currency->SubclassDlgItem(1078, this)) m_currency->Reload();
    for (int i = 0; i < 3; ++i) {
        m_countries[i] = std::make_unique<AnalyticComboBox>(18);
        if (m_countries[i]->SubclassDlgItem(1079 + i, this)) m_countries[i]->Reload();
    }
    m_term = std::make_unique<AnalyticComboBox>(1004);
    if (m_term->SubclassDlgItem(1075, this)) m_term->Reload();
    LoadChoiceAnalytics(m_codes, 212, MainConnection, 1);
    // There is no member for this box among the inputs, so its state is derived from whether
    // further details were passed in.
    m_multi = !PltDetail2.IsEmpty();
    // Needs m_codes loaded, and CO still as the caller set it, since without a type only that code
    // is listed.
    FillOperationCodes(TypeOper);
    static const struct {
        const char* text;
        long data;
    } kStatuses[] = {{"1 - без разрешения НБРБ", 1},
                     {"2 - с разрешения НБРБ", 2},
                     {"3 - уведомление", 3},
                     {"4 - свободный", 4}};
    for (const auto& s : kStatuses) {
        const LRESULT at = SendDlgItemMessage(1070, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.text));
        SendDlgItemMessage(1070, CB_SETITEMDATA, at, s.data);
    }
    // The first Write comes after the lists are filled, as a value can be selected only if its
    // item exists. No Read may run before it, or the blank controls would wipe the caller's
    // values.
    Write();
    EnableRate(PercCh != 0);
    UpdateDetailsCheck();
    OnNoRegClicked();
    UpdateMultiDetails();
    // Comes last because the code's needs overrule the calls above: OnNoRegClicked may enable the
    // registration number, and this disables it again for a code that takes none.
    UpdateByOperationCode();
    return TRUE;
}

BOOL CDopParamsOperDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && id >= kFirstOperType && id < kFirstOperType + kOperTypes) {
        // Kept from before Read, which overwrites TypeOper. A second click on the same type then
        // changes nothing, while a new type refills the list and drops the code, which belonged to
        // the old one.
        const long before = TypeOper;
        Read();
        if (TypeOper != before) {
            FillOperationCodes(TypeOper);
            CO = -1;
            Write();
        }
        return TRUE;
    }
    if (code == BN_CLICKED && id == 21035) {
        UpdateMultiDetails();
        return TRUE;
    }
    if (code == BN_CLICKED && id == 1076) {
        OnNoRegClicked();
        return TRUE;
    }
    if (code == BN_CLICKED && id == 1072) {
        Read();
        EnableRate(PercCh != 0);
        return TRUE;
    }
    if (code == BN_CLICKED && id == 1069) {
        Read();
        // Only a warning: the refund stays checked and OnOK doesn't test the combination.
        if (Refund && PaymentAttribute == 0)
            ::MessageBox(GetSafeHwnd(),
                         "Внимание! При создании назначения платежа был выбран признак оплаты "
                         "\"0-Предоплата\".\r\nПри возврате денежных средств признак оплаты - 1.",
                         "Предупреждение", MB_OK | MB_ICONWARNING);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == 1068) {
        UpdateByOperationCode();
        return TRUE;
    }
    // Unlike the clicks above, the loss of focus is also passed on to the base class.
    if (code == CBN_KILLFOCUS && id >= 1078 && id <= 1081) UpdateDetailsCheck();
    if (code == EN_KILLFOCUS && (id == 1045 || id == 1071)) OnLoanDatesChanged();
    return CDialog::OnCommand(wParam, lParam);
}

void CDopParamsOperDlg::OnOK() {
    // Enter moves on; OK on its button, or with Ctrl or Alt held.
    if (paydlg::EnterMovesOn(*this)) return;
    if (!Read()) {
        ::MessageBox(GetSafeHwnd(), "Неверный формат даты!", "Предупреждение", MB_OK | MB_ICONWARNING);
        return;
    }
    // The required fields are checked for Dunstaval whatever the bank, and for other editions only
    // when BankBY57 is at most 1, which includes its default of -1. Otherwise only the date format
    // and the registration number below are checked.
    if (m_ed == Edition::Dunstaval || BankBY57 <= 1) {
        if (AccComm.IsEmpty()) return (void)Refuse("Не задан счет списания комиссии", 1082);
        if (!IBAN(AccComm).IsValid(1))
            return (void)Refuse(
                "Счет списания комиссии задан неверно либо указан неверный контрольный разряд", 1082);
        if (TypeOper < 0) return (void)Refuse("Не выбран тип операции", kFirstOperType);
        if (CO < 0) return (void)Refuse("Не выбран код операции", 1068);
        const sOperNeeds n = OperNeedsOf(CO, TypeOper);
        // Only Yes makes a field required; Open lets it stay empty. The beneficiary's country is
        // not asked for, because the user could not fill its disabled list.
        if (n.details == Need::Yes) {
            if (PCurr < 1) return (void)Refuse("Не выбран код валюты оценки договора", 1078);
            if (PDC < 1) return (void)Refuse("Не выбран код страны регистрации плательщика", 1079);
            if (PTC < 1) return (void)Refuse("Не выбран код страны регистрации поставщика", 1080);
        }
        // For 6821 the status is skipped and both dates are required; for 7200 it is the other way
        // round.
        if (n.capital == Need::Yes) {
            if (n.status && StatusOper < 1)
                return (void)Refuse("Не выбран статус проведения валютной операции", 1070);
            if (n.dates && ZaimBeg.ToLong() == 0)
                return (void)Refuse("Не задана дата получения суммы займа, кредита", 1045);
            if (n.dates && ZaimEnd.ToLong() == 0)
                return (void)Refuse("Не задана дата окончания договора займа, кредита", 1071);
        }
        if (n.registration == Need::Yes && !PSPNoReg && PSPNum3.IsEmpty())
            return (void)Refuse(
                "Не задан регистрационный номер сделки либо\r\nне выбран пункт \"Регистрация сделки не "
                "требуется\"",
                21044);
    }
    // The registration number as the deal passport number knows it.
    try {
        // The object is built only for the check its constructor makes, which reports a bad number
        // by throwing. This runs even when the block above was skipped.
        PSPNum number(static_cast<const char*>(PSPNum3));
        (void)number;
    } catch (CPSPNumException* e) {
        // The reason is copied out before Delete frees the exception, as the message box needs the
        // text afterwards.
        char reason[1024] = {};
        e->GetErrorMessage(reason, sizeof reason);
        e->Delete();
        Refuse(reason, 21044);
        return;
    }
    CDialog::OnOK();
}

} // namespace swift
