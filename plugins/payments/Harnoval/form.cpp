/*
 * Shows a register of payment requests as a form with a grid, lets the user change its list in
 * memory, and stores it on OK. Opening runs from the parameters to the members and on to the
 * controls; saving runs back from the controls through the parameters, the check and the store.
 * The grid keeps no rows of its own: it reads the form's list, so each change of the list needs a
 * Redraw, and it sends its commands to the form. The rouble form sits inside a frame that owns OK,
 * while the currency form is itself the modal dialog.
 */
#include "form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/moduleresource.h"
#include "outside/selwardin/selwardin.h"
#include "platform/win/path.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/classloader.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/querymng.h"
#include "pluginlib/waitcursor.h"
#include "resource.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The empty date, whose number is 0, becomes an empty text, since the buffer starts zeroed and is
// left alone.
CString DateText(const Date& d) {
    char buffer[64] = {};
    if (d.ToLong() != 0) d.ToStr(buffer, sizeof buffer, Date::GetFormat());
    return buffer;
}

// An empty text is the empty date; false for a text that is no date.
bool ReadDate(const CString& text, Date& out) {
    CString t = text;
    t.Trim();
    // The result is emptied before the text is parsed, so after a failure it no longer holds its
    // former value. A caller that wants to keep an old date reads into a local one and copies it
    // on success.
    out = Date(0L);
    if (t.IsEmpty()) return true;
    try {
        out = Date(t.GetString(), Date::GetFormat());
        return true;
    } catch (...) {
        return false;
    }
}

// Two decimals whatever the amount: 1500 is shown as 1500.00.
CString MoneyText(const Money& m) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", m.ToDouble());
    return buffer;
}

} // namespace

// ---------------------------------------------------------------- the grid

void CListReqWnd::Attach(CReestrForm* form) {
    // Set before anything else, because the callbacks for rows, titles and texts all look at
    // m_form. While it is null the grid reports its title rows alone.
    m_form = form;
    SubclassDlgItem(IDC_R_GRID, form);
    SetIdMenu(IDR_REESTR_MENU);
    const bool currency = form->GetKind().currency;
    // The currency register has one more column, the currency in column 4. Everything to its right
    // moves by one, so the executive document takes columns 5 and 6 instead of 4 and 5.
    m_nColCount = currency ? 7 : 6;
    m_bDoubleTitle = 1;
    OnInitialUpdate();
    const int widths6[] = {8, 10, 15, 8, 10, 8};
    const int widths7[] = {8, 10, 15, 15, 8, 10, 8};
    for (ROWCOL c = 1; c <= m_nColCount; ++c)
        SetWidthColumn(c, currency ? widths7[c - 1] : widths6[c - 1]);
    const ROWCOL doc = currency ? 5 : 4;
    SetDoubleTitleCol(doc, doc + 1, TRUE);
    // The dates whole in the screen's font, and the executive document's
    // joined title over its number and date.
    const std::vector<CString> dates{DateText(Date())};
    quintarel::FitColumnToTexts(*this, 2, dates);
    quintarel::FitColumnToTexts(*this, doc + 1, dates);
    const int joined = quintarel::TitleWidth(*this, 0, doc), both = GetColWidth(doc) + GetColWidth(doc + 1);
    // The whole shortfall goes to the first of the two columns: with a title of 120 and columns of
    // 60 and 40, the first grows by 20 to 80.
    if (both < joined) SetColWidth(doc, doc, GetColWidth(doc) + joined - both, nullptr, GX_INVALIDATE);
    // Row 2 is the first request. With an empty list GetRowCount gives 1, and the cell stays on
    // the lower title row.
    SetCurrentCell(std::min<ROWCOL>(2, GetRowCount()), 1);
    Redraw();
}

char* CListReqWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список платежных поручений");
    return buffer;
}

// The number of the last row, not a count of requests: rows 0 and 1 are titles and item i stands
// in row i + 2. Three requests give 4, so rows 2 to 4 are filled.
ROWCOL CListReqWnd::GetRowCount() {
    return m_form ? static_cast<ROWCOL>(m_form->List().size()) + 1 : 1;
}

char* CListReqWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // The base fills in its own title and style first, and the texts below overwrite it. Both
    // document columns carry the same text in row 0, where they are joined, and differ in row 1.
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (!m_form || col == 0) return buffer;
    const bool currency = m_form->GetKind().currency;
    static const char* const top6[] = {"", "Номер", "Дата", "Сумма", "Исполн. документ", "Исполн. документ", "ID"};
    static const char* const top7[] = {"",      "Номер", "Дата", "Сумма", "Валюта", "Исполн. документ",
                                       "Исполн. документ", "ID"};
    const ROWCOL doc = currency ? 5 : 4;
    if (row == 0 && col <= m_nColCount) std::strcpy(buffer, currency ? top7[col] : top6[col]);
    if (row == 1 && (col == doc || col == doc + 1)) std::strcpy(buffer, col == doc ? "Номер" : "Дата");
    return buffer;
}

char* CListReqWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // The test for row < 2 has to come first: the row number is unsigned, and row - 2 would wrap
    // to a huge value on the title rows.
    if (!m_form || row < 2 || row - 2 >= m_form->List().size()) return buffer;
    const sReqListItem& item = m_form->List()[row - 2];
    ROWCOL c = col;
    // The currency column is answered here, and the columns after it are moved back by one so that
    // both kinds share the switch. Column 7 of a currency register becomes case 6, the request's
    // ID.
    if (m_form->GetKind().currency) {
        if (col == 4) {
            std::snprintf(buffer, 1024, "%s", item.Curr);
            style.SetHorizontalAlignment(DT_CENTER);
            return buffer;
        }
        if (col > 4) c = col - 1;
    }
    switch (c) {
    case 1:
        std::snprintf(buffer, 1024, "%s", item.Number.GetString());
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", DateText(item.DateReq).GetString());
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    case 3:
        std::snprintf(buffer, 1024, "%s", MoneyText(item.Amount).GetString());
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", item.Text);
        style.SetHorizontalAlignment(DT_LEFT);
        break;
    case 5:
        std::snprintf(buffer, 1024, "%s", DateText(item.Date2).GetString());
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    case 6:
        std::snprintf(buffer, 1024, "%ld", item.ID);
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    default:
        break;
    }
    return buffer;
}

// The keys send the same commands as the popup menu, so both end in CReestrForm::OnCommand and
// meet its checks there. Insert alone fills the list for a period, Ctrl+Insert adds one request.
void CListReqWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (key) {
    case VK_TAB:
        // Posted rather than sent, so the focus moves after the grid has finished with this key.
        if (m_form) m_form->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    case VK_INSERT:
        if (m_form) m_form->SendMessage(WM_COMMAND, ctrl ? ID_REESTR_ADD : ID_REESTR_FILL, 0);
        return;
    case VK_DELETE:
        if (m_form) m_form->SendMessage(WM_COMMAND, ID_REESTR_DELETE, 0);
        return;
    default:
        CBaseGridWnd::OnKeyDown(key, repeat, flags);
    }
}

// The clicked row is not passed on: OnEdit takes the grid's current cell and does nothing when
// that is a title row.
BOOL CListReqWnd::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    if (m_form) m_form->SendMessage(WM_COMMAND, ID_REESTR_EDIT, 0);
    return TRUE;
}

BOOL CListReqWnd::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
    if (!m_form) return TRUE;
    // The clicked cell becomes the current one before the menu opens, because the commands act on
    // the current row. Column 0 is the row heading, so column 1 is used in its place.
    if (row >= 2) SetCurrentCell(row, std::max<ROWCOL>(col, 1));
    CModuleResourceManage resources(reestr::ResourceModule());
    CMenu menu;
    if (!menu.LoadMenu(IDR_REESTR_MENU)) return TRUE;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return TRUE;
    ROWCOL r = 0, c = 0;
    // Edit and delete need a request under the cursor and stay grey on the title rows. A read-only
    // form greys filling and adding, but leaves these two open.
    const bool onRow = GetCurrentCell(r, c) && r >= 2 && c != 0;
    popup->EnableMenuItem(ID_REESTR_EDIT, MF_BYCOMMAND | (onRow ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(ID_REESTR_DELETE, MF_BYCOMMAND | (onRow ? MF_ENABLED : MF_GRAYED));
    const UINT ro = m_form->IsReadOnly() ? MF_GRAYED : MF_ENABLED;
    popup->EnableMenuItem(ID_REESTR_FILL, MF_BYCOMMAND | ro);
    popup->EnableMenuItem(ID_REESTR_ADD, MF_BYCOMMAND | ro);
    CPoint screen = point;
    ClientToScreen(&screen);
    // With TPM_RETURNCMD the menu hands back the chosen command instead of sending it, so it is
    // routed here by its number. Zero means the menu was closed without a choice, and nothing is
    // sent.
    const UINT command = popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                               screen.x, screen.y, this);
    if (command >= 17074 && command <= 17079)
        SendMessage(WM_COMMAND, command, 0); // the grid base's own
    else if (command)
        m_form->SendMessage(WM_COMMAND, command, 0);
    return TRUE;
}

bool CListReqWnd::PrintText(const CString& title, const CString& text) {
    // A private file of our own for the job.
    std::string pattern = "/tmp/ornlistXXXXXX.txt";
    if (const char* tmp = std::getenv("TMPDIR")) pattern = std::string(tmp) + "/ornlistXXXXXX.txt";
    // The call creates the file and writes the chosen name into pattern, so every later use of
    // pattern means that very file. The 4 is the length of the ".txt" that follows the six
    // replaced letters.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return false;
    // The descriptor was needed just to create the file. The stream below opens it again by name,
    // and its block ends before the file is submitted, so the text is written out by then.
    close(fd);
    bool ok = false;
    {
        std::ofstream out(pattern, std::ios::binary | std::ios::trunc);
        out.write(text.GetString(), text.GetLength());
        ok = static_cast<bool>(out);
    }
    ok = ok && orn::print::SubmitFile("", orn::path::FromNative(pattern), title, true);
    // Removed whether or not the submission worked, so SubmitFile has to be done with the file by
    // the time it returns.
    std::remove(pattern.c_str());
    if (!ok)
        ::MessageBox(GetSafeHwnd(), "Не удалось отправить список на печать.", "Быстрая печать",
                     MB_OK | MB_ICONERROR);
    return ok;
}

// ---------------------------------------------------------------- the form

BEGIN_MESSAGE_MAP(CReestrForm, CDialog)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CReestrForm::CReestrForm(const reestr::Kind& kind, int mode, std::vector<CParam>* params, Account* account,
                         long* id, long* status, CWnd* parent)
    : CDialog(IDD_REESTR_FORM, parent), m_kind(kind), m_mode(mode), m_pParams(params), m_pAccount(account),
      m_pID(id), m_pStatus(status) {}

CReestrForm::~CReestrForm() = default;

// Fills the members with defaults from the passport and the global data, then in mode 1 replaces
// each one whose stored parameter can be read. A new register and a copy keep the defaults and
// start with an empty list.
void CReestrForm::LoadReestrParams() {
    const Passport* passport = GetPassport();
    const GlobalData* global = GetGlobalData();
    m_name = passport->NameFirma;
    m_unn = passport->UNN;
    m_bankCode = global->MFO;
    m_date = global->OperDate;
    m_number = reestr::GetNextReestrNumber(m_kind);
    m_acc.Empty();
    if (m_pAccount) {
        if (m_pAccount->GetBalance() != 0) {
            // A 13-digit account is shown by its IBAN, as the journal shows
            // it: the one of the register's currency (the national one for
            // roubles), or the account's own text where it has none.
            std::vector<CIBANFunc::sIBANAcc> ibans;
            const long national = GetGlobalData()->NatCurrency;
            // The comparison picks the kind of account: for roubles the entry whose currency
            // equals the national one, for a currency register the first whose currency differs.
            // An entry with an empty IBAN is passed over.
            if (CIBANFunc::GetIbanAccBy13Acc(*m_pAccount, ibans, MainConnection) == 1)
                for (const CIBANFunc::sIBANAcc& a : ibans)
                    if ((a.Value == national) != m_kind.currency && *a.IBAN) {
                        m_acc = a.IBAN;
                        break;
                    }
            if (m_acc.IsEmpty()) {
                char text[64] = {};
                m_pAccount->ToStr(text, 1);
                m_acc = text;
            }
        } else {
            char text[37] = {};
            long found = 0;
            IBAN::SelectIBAN(m_pAccount->GetClient(), text, sizeof text, found, MainConnection,
                             m_pAccount->GetKey());
            m_acc = text;
        }
    }
    CString listText;
    if (m_mode == 1 && m_pParams) {
        CString errors, error, value;
        // Run after every read: it adds the parameter's error to the common text and empties it,
        // so one message names all the faults and no error is counted twice.
        auto collect = [&] {
            if (!error.IsEmpty()) errors += error + "\n";
            error.Empty();
        };
        if (GetParamValue(*m_pParams, "Name", value, error) == 0) m_name = value;
        collect();
        if (GetParamValue(*m_pParams, "MFO1", value, error) == 0) {
            // The stored register holds its bank's BIC.
            const long code = CBankDict::GetCodebyBIC(value.GetString());
            // A text the bank dictionary does not know as a BIC gives code 0 and is then read as a
            // plain number. This covers the numeric code that SaveReestrParams writes for a
            // currency register.
            m_bankCode = code ? code : std::atol(value.GetString());
        }
        collect();
        long number = 0;
        if (GetParamLong(*m_pParams, "N_plt", number, error) == 0) m_number = number;
        collect();
        Date date(0L);
        if (GetParamDate(*m_pParams, "DatePlt", date, error) == 0) m_date = date;
        collect();
        if (GetParamValue(*m_pParams, "Acc", value, error) == 0) m_acc = value;
        collect();
        if (GetParamValue(*m_pParams, "UNN", value, error) == 0) m_unn = value;
        collect();
        // For an excluded status the stored list is not read at all and the form opens with an
        // empty one. A missing status counts as 16.
        if (!reestr::IsReqStatusExcluded(0, m_pStatus ? *m_pStatus : 16)) {
            GetParamValue(*m_pParams, "ListReq", listText, error);
            collect();
        }
        if (!errors.IsEmpty())
            ::MessageBox(m_kind.currency ? nullptr : GetSafeHwnd(), errors,
                         m_kind.currency ? "Ошибки в структуре параметров !" : "Ошибки в структуре параметров!",
                         MB_OK | MB_ICONERROR);
    }
    m_list.clear();
    // True when there was a text but not all of it could be read. The items that were understood
    // stay in m_list, and OnInitDialog warns the user. An empty text is a valid empty list and
    // gives no warning.
    m_partlyRead = !listText.IsEmpty() && !GetReqListFromStr(listText.GetString(), m_list);
    m_readOnly = false;
}

void CReestrForm::LoadControls() {
    CString number;
    number.Format("%ld", m_number);
    SetDlgItemText(IDC_R_NUMBER, number);
    SetDlgItemText(IDC_R_DATE, DateText(m_date));
    // An IBAN in groups of four, as the journal prints it.
    const IBAN iban(m_acc.GetString());
    char printable[IBAN::PrintSize] = {};
    // The grouping is for the eye alone. The field is not read back, so m_acc keeps the plain text
    // and that is what gets saved. An empty or native account, or one that cannot be formatted, is
    // shown as it stands.
    SetDlgItemText(IDC_R_ACC, !m_acc.IsEmpty() && !iban.IsNative() &&
                                      iban.Get(printable, sizeof printable, IBAN_PRINTABLE) && *printable
                                  ? CString(printable)
                                  : m_acc);
    SetDlgItemText(IDC_R_NAME, m_name);
    // An empty number is shown as "0", and SaveReestr takes both forms as "none given" and leaves
    // out the check.
    SetDlgItemText(IDC_R_UNN, m_unn.IsEmpty() ? CString("0") : m_unn);
    if (CWnd* bank = GetDlgItem(IDC_R_BANK)) {
        bank->SendMessage(CB_RESETCONTENT);
        const std::string name = CBankDict::GetNameByCode(m_bankCode, 0);
        const char* bic = CBankDict::GetBICbyCode(m_bankCode);
        CString text;
        text.Format("%s %s", bic ? bic : "", name.c_str());
        bank->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        bank->SendMessage(CB_SETCURSEL, 0);
    }
}

// Only the number and the date are taken from the form; name, account, UNN and bank keep their
// loaded values. A text that is no date leaves m_date as it was, while an emptied field clears it.
void CReestrForm::ReadControls() {
    CString text;
    GetDlgItemText(IDC_R_NUMBER, text);
    m_number = std::atol(text.GetString());
    GetDlgItemText(IDC_R_DATE, text);
    Date date(0L);
    if (ReadDate(text, date)) m_date = date;
}

BOOL CReestrForm::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_kind.currency) {
        static const char* const captions[] = {"Реестр платежных требований (валюта) -  добавление",
                                               "Реестр платежных требований (валюта) -  редактирование",
                                               "Реестр платежных требований (валюта) -  копия"};
        // The mode is the index of the caption: 0 adds, 1 edits, 2 copies. Any other value would
        // read past the array, so the window then keeps its own title.
        if (m_mode >= 0 && m_mode <= 2) SetWindowText(captions[m_mode]);
    }
    SetDlgItemText(IDC_R_STATUSLINE, "");
    if (m_pParams)
        for (const CParam& p : *m_pParams) {
            // Three parameters have a field whose length can be limited by their format. Any other
            // name gives 0 and is passed over, as is a format without a positive limit.
            const UINT id = !std::strcmp(p.Name, "Name")    ? IDC_R_NAME
                            : !std::strcmp(p.Name, "N_plt") ? IDC_R_NUMBER
                            : !std::strcmp(p.Name, "UNN")   ? IDC_R_UNN
                                                                 : 0;
            const int limit = GetParamFormatLimit(p.Format);
            if (id && limit > 0) SendDlgItemMessage(id, EM_LIMITTEXT, limit);
        }
    LoadReestrParams();
    LoadControls();
    if (m_partlyRead)
        ::MessageBox(GetSafeHwnd(),
                     m_kind.currency ? "Ошибка чтения данных - неверный формат списка платежных требований.\nЧасть "
                                       "записей была проигнорирована."
                                     : "Ошибка чтения данных - неверный формат списка платежных требований.\nЧасть "
                                       "записей была проигнорирована.\r\n",
                     "Внимание", MB_OK | (m_kind.currency ? MB_ICONEXCLAMATION : MB_ICONWARNING));
    // Attached after the parameters are loaded, because the grid takes its number of rows and its
    // first current cell from the list.
    m_grid.Attach(this);
    if (!m_kind.currency) {
        // Shown inside another document's window the form only edits what it lists.
        int depth = 0;
        // Counts the windows above the form. With a limit of 3, a form with two windows above it
        // can still be filled, and one with three is read-only. LoadReestrParams resets
        // m_readOnly, so this has to come after it.
        for (CWnd* w = GetParent(); w; w = w->GetParent())
            ++depth;
        const int limit = GetBankNoByName(GetPassport()->BankName) == 9 ? 5 : 3;
        if (depth >= limit) {
            m_readOnly = true;
            if (CWnd* b = GetDlgItem(IDC_R_ADD)) b->EnableWindow(FALSE);
            if (CWnd* b = GetDlgItem(IDC_R_FILL)) b->EnableWindow(FALSE);
        }
    }
    return TRUE;
}

// A menu command and the button with the same meaning share one handler, so the checks inside the
// handlers hold for both.
BOOL CReestrForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case ID_REESTR_FILL:
    case IDC_R_FILL:
        OnFill();
        return TRUE;
    case ID_REESTR_ADD:
    case IDC_R_ADD:
        OnAdd();
        return TRUE;
    case ID_REESTR_EDIT:
        OnEdit();
        return TRUE;
    case ID_REESTR_DELETE:
        OnDelete();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CReestrForm::OnOK() {
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    if (!m_kind.currency) {
        CWnd* focus = GetFocus();
        if (held) {
            // Ctrl+Enter in the form: the frame's OK.
            if (CWnd* frame = GetParent()) {
                // The focus moves to the frame's OK first because the message is posted. By the
                // time the frame handles it Ctrl may be up again, and with the focus still in a
                // field it would only move on to the next one.
                if (CWnd* ok = frame->GetDlgItem(IDOK)) ok->SetFocus();
                frame->PostMessage(WM_COMMAND, IDOK, 0);
            }
        } else if (focus && focus->GetSafeHwnd() == m_grid.GetSafeHwnd()) {
            OnEdit();
        } else {
            NextDlgCtrl(); // Enter acts as Tab
        }
        return;
    }
    CWnd* focus = GetFocus();
    if (!held && focus) {
        if (focus->GetSafeHwnd() == m_grid.GetSafeHwnd()) {
            OnEdit();
            return;
        }
        if (focus->GetDlgCtrlID() != IDOK) {
            NextDlgCtrl();
            return;
        }
    }
    // Reached with the focus on OK or with Ctrl or Alt held. A refused save returns 0 and leaves
    // the dialog open with what was entered.
    if (SaveReestr() == 1) EndDialog(IDOK);
}

BOOL CReestrForm::OnHelpInfo(HELPINFO* info) {
    if (!info || info->iContextType != HELPINFO_WINDOW) return TRUE;
    // The help file lies beside the application's profile.
    CString folder = orn::profile::FilePath();
    // All slashes are made alike so that one search finds the last of them: "a/b/c.ini" becomes
    // "a\b\c.ini" and the folder "a\b\". Without any slash the folder is empty and the bare file
    // name is used.
    folder.Replace('/', '\\');
    const int slash = folder.ReverseFind('\\');
    folder = slash >= 0 ? folder.Left(slash + 1) : CString();
    return HtmlHelp(GetSafeHwnd(), folder + "029MARVO.chm", HH_DISPLAY_TOPIC, 0) ? TRUE : FALSE;
}

// Writes the members into the caller's parameters and shows all errors in one message. It does not
// stop at the first error, so after a false result the parameters may already hold some of the new
// values.
bool CReestrForm::SaveReestrParams() {
    if (!m_pParams) return false;
    CString errors, error, listText;
    FormatReqList(m_list, listText);
    auto collect = [&] {
        if (!error.IsEmpty()) errors += error + "\n";
        error.Empty();
    };
    SetParamLong(*m_pParams, "N_plt", m_number, error);
    collect();
    char day[32] = {};
    if (m_date.ToLong() != 0) m_date.ToStr(day, sizeof day, static_cast<sDateFormat>(3));
    SetParamValue(*m_pParams, "DatePlt", day, error);
    collect();
    CString bank;
    // The currency register writes the bank's numeric code here, the rouble one its BIC.
    // LoadReestrParams accepts both.
    if (m_kind.currency) {
        bank.Format("%ld", m_bankCode);
    } else {
        const char* bic = CBankDict::GetBICbyCode(m_bankCode);
        bank = bic ? bic : "";
    }
    SetParamValue(*m_pParams, "MFO1", bank, error);
    collect();
    SetParamString(*m_pParams, "Name", m_name, error);
    collect();
    SetParamIBAN(*m_pParams, "Acc", IBAN(m_acc.GetString()), error);
    collect();
    SetParamString(*m_pParams, "UNN", m_unn, error);
    collect();
    SetParamValue(*m_pParams, "ListReq", listText, error);
    collect();
    // Taken from the same list as ListReq above, so the stored count and the stored list agree.
    SetParamLong(*m_pParams, "CountReq", static_cast<long>(m_list.size()), error);
    collect();
    if (errors.IsEmpty()) return true;
    ::MessageBox(GetSafeHwnd(), errors,
                 m_kind.currency ? "Ошибки в структуре параметров !" : "Ошибки в структуре параметров!",
                 MB_OK | MB_ICONERROR);
    return false;
}

// Saves in a fixed order: controls, UNN, parameters, check, store. Any refusal returns 0 before
// the store is reached, and the callers close their window just on 1.
int CReestrForm::SaveReestr() {
    ReadControls();
    if (m_unn != "0" && !m_unn.IsEmpty() && CheckUNN(m_unn.GetString(), nullptr) != 1) {
        ::MessageBox(GetSafeHwnd(), "Неверный УНП получателя.\nПроверьте паспорт организации", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return 0;
    }
    if (!SaveReestrParams()) return 0;
    sQuery query;
    query.QueryType = m_kind.type;
    query.Officer = GetGlobalData()->CurrOfficer;
    if (m_pAccount) query.Account = *m_pAccount;
    query.SetParams(*m_pParams);
    // The check knows the register it looks at, so its own members count as free.
    query.ID = m_mode == 1 && m_pID ? *m_pID : 0;
    if (reestr::CheckReestrQuery(m_kind, &query, this) != 1) return 0;
    // What the check set (the bank's BIC, the list in the national currency) is what is stored.
    std::vector<sReqListItem> list = m_list;
    CString checked;
    if (reestr::LastParam(query, "ListReq", checked)) GetReqListFromStr(checked.GetString(), list);
    if (reestr::StoreReestr(m_kind, query, m_mode, m_pID, m_pStatus, list, m_number, m_date, this) != 1) return 0;
    // Copied back after a successful store, so the caller's parameters show what was stored,
    // including values set by the check, and not what the form first wrote.
    for (const sInputParam& p : query.InputParams) {
        CString ignored;
        SetParamValue(*m_pParams, p.Name, p.Value, ignored);
    }
    // A saved new register is edited from now on.
    if (m_mode != 1) m_mode = 1;
    return 1;
}

void CReestrForm::OnFill() {
    if (m_readOnly) return;
    if (!m_list.empty() &&
        ::MessageBox(GetSafeHwnd(),
                     "Внимание, список требований заполнен. При выполнении данной операции он будет "
                     "очищен.\r\nПродолжить?",
                     "Предупреждение", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    CReqPeriodDialog period(this);
    if (period.DoModal() != IDOK) return;
    Date to = period.m_to;
    // The last day counts in full: an end of 01.12.2026 becomes 23:59:59 of that day, and a
    // request made that afternoon is still inside the period. An empty end stays empty.
    if (to.ToLong() != 0) to.Reset(to.GetDay(), to.GetMonth(), to.GetYear(), 23, 59, 59);
    // Former members stay linked until the register is saved: the save
    // releases those the new list leaves out, inside its transaction.
    std::vector<sReqListItem> list;
    {
        CWaitCursor wait;
        SetDlgItemText(IDC_R_STATUSLINE, "Ждите...");
        // The result is gathered in a separate list while the old one stays in place, and m_list
        // is replaced in one step afterwards. A register not yet saved passes 0 as its ID.
        reestr::FillReqListFromBase(m_kind, m_pAccount ? *m_pAccount : Account(), period.m_from, to,
                                    m_pID ? *m_pID : 0, list,
                                    [this](const CString& text) { SetDlgItemText(IDC_R_STATUSLINE, text); });
        SetDlgItemText(IDC_R_STATUSLINE, "");
    }
    m_list = std::move(list);
    // Takes the current cell off the requests, since the row it stood on may now show another one
    // or none. OnEdit then does nothing until the user picks a row.
    m_grid.SetCurrentCell(0, 0);
    m_grid.Redraw();
}

// Keeps the first item with each ID, in the same order, and tells whether anything was dropped: 7,
// 9, 7 becomes 7, 9 and gives true. A newly added request is last in the list, so it is the one
// that goes.
bool CReestrForm::RemoveDuplicateReqs() {
    std::vector<sReqListItem> kept;
    for (const sReqListItem& i : m_list)
        if (std::none_of(kept.begin(), kept.end(), [&](const sReqListItem& k) { return k.ID == i.ID; }))
            kept.push_back(i);
    const bool changed = kept.size() != m_list.size();
    m_list = std::move(kept);
    return changed;
}

void CReestrForm::WarnDuplicates() {
    if (!RemoveDuplicateReqs()) return;
    ::MessageBox(GetSafeHwnd(),
                 m_kind.currency ? "Было введено требование, которое уже присутствует в списке.\r\nДанное "
                                   "платежное требование удалено из реестра."
                                 : "Был введено требование, которое уже присутствует в списке.\r\nДанное "
                                   "платежное требование удалено из реестра.",
                 "Предупреждение", MB_OK | MB_ICONWARNING);
}

// The item joins the list just after OK in the row dialog, which refuses an ID of 0, so no row
// without a request gets in this way.
void CReestrForm::OnAdd() {
    if (m_readOnly) return;
    sReqListItem item;
    CEditReqDialog dlg(m_kind, item, 0, m_pAccount ? *m_pAccount : Account(), this);
    if (dlg.DoModal() != IDOK) return;
    m_list.push_back(item);
    WarnDuplicates();
    m_grid.Redraw();
}

void CReestrForm::OnEdit() {
    ROWCOL row = 0, col = 0;
    // The title rows, and a row beyond the list, are refused before the index is formed. The
    // dialog gets a reference into m_list, so the list must not grow or shrink while it is open.
    if (!m_grid.GetCurrentCell(row, col) || row < 2 || row - 2 >= m_list.size()) return;
    CEditReqDialog dlg(m_kind, m_list[row - 2], 1, m_pAccount ? *m_pAccount : Account(), this);
    if (dlg.DoModal() != IDOK) return;
    WarnDuplicates();
    m_grid.Redraw();
}

void CReestrForm::OnDelete() {
    CRowColArray rows;
    m_grid.GetSelectedRows(rows, FALSE, TRUE);
    std::vector<size_t> items;
    // Title rows can be part of a selection and are left out. What is kept are positions in
    // m_list, so row 2 becomes 0.
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (rows[i] >= 2 && rows[i] - 2 < m_list.size()) items.push_back(rows[i] - 2);
    if (items.empty()) return;
    CString text;
    if (items.size() == 1) {
        const sReqListItem& item = m_list[items[0]];
        text.Format("Вы действительно хотите удалить из реестра платежное требование № %s от %s?",
                    item.Number.GetString(), DateText(item.DateReq).GetString());
    } else {
        text.Format("Вы действительно хотите удалить из реестра %ld платежных требований?",
                    static_cast<long>(items.size()));
    }
    if (::MessageBox(GetSafeHwnd(), text, "Подтверждение", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // Only the list changes: the requests are released when the register is saved.
    std::sort(items.begin(), items.end());
    // A position listed twice would erase a second request that had moved into the place of the
    // first. Sorting beforehand is what lets unique find the repeats.
    items.erase(std::unique(items.begin(), items.end()), items.end());
    // Erased from the back, so the positions still waiting stay valid: for 1 and 3, item 3 goes
    // first and item 1 has not moved.
    for (size_t i = items.size(); i-- > 0;)
        m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(items[i]));
    // The selection and the current cell still refer to the old row numbers, so both are dropped
    // before the grid is drawn again.
    m_grid.ClearSelection();
    m_grid.SetCurrentCell(0, 0);
    m_grid.Redraw();
}

// ---------------------------------------------------------------- the frame

BEGIN_MESSAGE_MAP(CHarnovalFrame, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CHarnovalFrame::CHarnovalFrame(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                               CWnd* parent)
    : CStdFormDlg(IDD_REESTR_FRAME, mode, params, account, id, status, parent) {}

CHarnovalFrame::~CHarnovalFrame() = default;

// Creates the rouble form as a child that shares the frame's parameter, ID and status pointers,
// and leaves 45 pixels below it for the buttons. The client size is remembered last, as the base
// from which OnSize measures each change.
void CHarnovalFrame::CreateForm() {
    m_form = std::make_unique<CReestrForm>(reestr::kRouble, m_nMode, m_pParams, m_pAccount, m_pID, m_pStatus,
                                           this);
    m_form->Create(IDD_REESTR_FORM, this);
    CRect client;
    GetClientRect(&client);
    m_form->MoveWindow(0, 0, client.Width(), std::max(0, static_cast<int>(client.Height()) - 45));
    m_client = CSize(client.Width(), client.Height());
}

void CHarnovalFrame::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // A size message can arrive before CreateForm has run; there is no form to move then and no
    // earlier size to compare with.
    if (!m_form || !m_form->GetSafeHwnd() || m_client.cx == 0) return;
    const int dx = cx - static_cast<int>(m_client.cx), dy = cy - static_cast<int>(m_client.cy);
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* button = GetDlgItem(id)) {
            CRect r;
            button->GetWindowRect(&r);
            ScreenToClient(&r);
            // The buttons keep to the middle and to the bottom edge: a window 40 wider and 30
            // higher moves them 20 to the right and 30 down.
            button->MoveWindow(r.left + dx / 2, r.top + dy, r.Width(), r.Height());
        }
    m_form->MoveWindow(0, 0, cx, std::max(0, cy - 45));
    m_client = CSize(cx, cy);
}

void CHarnovalFrame::OnOK() {
    if (!m_form) return;
    // Enter in a field of the form moves on to the next one; in the grid it
    // edits the current row; with Ctrl or Alt held, or on the buttons, it saves.
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    CWnd* focus = GetFocus();
    // Tells a field of the form from the frame's own buttons. The frame's OK is no child of the
    // form, so with the focus there the code goes straight to saving.
    if (!held && focus && focus->GetSafeHwnd() != m_form->GetSafeHwnd() &&
        ::IsChild(m_form->GetSafeHwnd(), focus->GetSafeHwnd())) {
        const int id = focus->GetDlgCtrlID();
        if (id == IDC_R_GRID) {
            m_form->OnEdit();
            return;
        }
        if (id != IDC_R_ADD && id != IDC_R_FILL) {
            m_form->NextDlgCtrl();
            return;
        }
    }
    if (m_form->SaveReestr() == 1) EndDialog(IDOK);
}

// ---------------------------------------------------------------- the row dialog

CEditReqDialog::CEditReqDialog(const reestr::Kind& kind, sReqListItem& row, int mode, const Account& account,
                               CWnd* parent)
    : CDialog(IDD_REESTR_ROW, parent), m_kind(kind), m_row(row), m_value(row), m_mode(mode), m_account(account) {}

// Shows m_value, the dialog's working copy. The caller's row is not touched until OnOK, so Cancel
// leaves the register's list as it was.
void CEditReqDialog::Show() {
    CString id;
    id.Format("%ld", m_value.ID);
    SetDlgItemText(IDC_ROW_ID, id);
    SetDlgItemText(IDC_ROW_NUMBER, m_value.Number);
    SetDlgItemText(IDC_ROW_DATE, DateText(m_value.DateReq));
    SetDlgItemText(IDC_ROW_AMOUNT, MoneyText(m_value.Amount));
    SetDlgItemText(IDC_ROW_DOCNUM, m_value.Text);
    SetDlgItemText(IDC_ROW_DOCDATE, DateText(m_value.Date2));
}

BOOL CEditReqDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SendDlgItemMessage(IDC_ROW_NUMBER, EM_LIMITTEXT, 7);
    SendDlgItemMessage(IDC_ROW_DOCNUM, EM_LIMITTEXT, 20);
    SendDlgItemMessage(IDC_ROW_ID, EM_LIMITTEXT, 7);
    // The fields of a request come from a picked request only.
    for (int id : {IDC_ROW_ID, IDC_ROW_NUMBER, IDC_ROW_DATE, IDC_ROW_AMOUNT})
        SendDlgItemMessage(id, EM_SETREADONLY, TRUE);
    Show();
    return TRUE;
}

BOOL CEditReqDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The button also sends other notifications, and just a real click may open the selection.
    if (LOWORD(wParam) == IDC_ROW_SELECT && HIWORD(wParam) == BN_CLICKED) {
        OnSelectReqBut();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Lets the user pick a stored request and turns it into the row's values. Each failure shows its
// message and returns before m_value is changed, so the former choice stays in the dialog.
void CEditReqDialog::OnSelectReqBut() {
    CClassLoader loader;
    CIQueryMng* manager = nullptr;
    if (loader.LoadClass("CQueryMng", "Raventhal.dll") == 1) manager = AsQueryMng(loader.GetObject());
    if (!manager) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONWARNING);
        return;
    }
    manager->SetWnd(GetSafeHwnd());
    std::vector<long> chosen;
    if (manager->SelectQuery(m_kind.memberType, m_account, &chosen, nullptr) != IDOK) {
        // A result other than IDOK may simply mean that the user closed the window; a message
        // appears just when the manager gives an error text.
        const CString error = manager->GetErrorText();
        if (!error.IsEmpty()) ::MessageBox(GetSafeHwnd(), error, "Сообщение", MB_OK | MB_ICONWARNING);
        return;
    }
    if (chosen.empty()) return;
    sQuery request;
    request.ID = chosen.front();
    // A query loaded with type 0 counts as not found, just like a failed load.
    if (request.Load(MainConnection, 1) != 1 || request.QueryType == 0) {
        CString text;
        text.Format("Ошибка загрузки запроса с ID = %d.", static_cast<int>(chosen.front()));
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    sReqListItem item;
    long reestrId = 0;
    CString badType;
    if (!reestr::ItemFromRequest(m_kind, request, item, reestrId, &badType)) {
        CString text;
        text.Format("Ошибка при конвертации значения параметра запроса в тип: %s.", badType.GetString());
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // A request may be in one register at a time. The owner is loaded for its number and date in
    // the message; if that fails, the refusal still stands, with number 0 and an empty date.
    if (reestrId != 0) {
        sQuery owner;
        owner.ID = reestrId;
        long number = 0;
        Date date(0L);
        if (owner.Load(MainConnection, 1) == 1 && owner.QueryType != 0) {
            CString text;
            if (reestr::LastParam(owner, "N_plt", text)) number = std::atoi(text.GetString());
            if (reestr::LastParam(owner, "DatePlt", text)) ReadDate(text, date);
        }
        CString text;
        text.Format(m_kind.currency ? "Выбранное платежное требование уже находится в реестре № %d от %s."
                                    : "Выбранное платежное требование уже находиться в реестре № %d от %s.",
                    static_cast<int>(number), DateText(date).GetString());
        ::MessageBox(GetSafeHwnd(), text, "Сообщение", MB_OK | MB_ICONWARNING);
        return;
    }
    // The executive document belongs to the row and not to the request, so its number and date are
    // carried over before the new item replaces m_value. The currency is carried over too, and
    // OnOK sets it anew from the picked request.
    std::snprintf(item.Text, sizeof item.Text, "%s", m_value.Text);
    item.Date2 = m_value.Date2;
    std::memcpy(item.Curr, m_value.Curr, sizeof item.Curr);
    m_value = item;
    Show();
}

void CEditReqDialog::OnOK() {
    CWnd* focus = GetFocus();
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    // Enter in any field moves on to the next one; the row is accepted from the OK button or with
    // Ctrl or Alt held.
    if (!held && focus && focus->GetDlgCtrlID() != IDOK) {
        NextDlgCtrl();
        return;
    }
    CString text;
    GetDlgItemText(IDC_ROW_DOCNUM, text);
    std::snprintf(m_value.Text, sizeof m_value.Text, "%s", text.GetString());
    GetDlgItemText(IDC_ROW_DOCDATE, text);
    Date date(0L);
    if (ReadDate(text, date)) m_value.Date2 = date;
    // An ID of 0 means that no request has been picked. The dialog stays open and the focus goes
    // to the ID field.
    if (m_value.ID == 0) {
        if (CWnd* id = GetDlgItem(IDC_ROW_ID)) GotoDlgCtrl(id);
        ::MessageBox(GetSafeHwnd(),
                     "Идентификатор запроса не должен быть нулевым.\r\nВ реестр необходимо добавлять только "
                     "созданные платежные требования.",
                     "Сообщение", MB_OK | MB_ICONWARNING);
        return;
    }
    const CString letters = reestr::CurrencyLetters(m_value.Reserved);
    // When no letters are found for the currency, the row keeps those it had.
    if (!letters.IsEmpty()) std::snprintf(m_value.Curr, sizeof m_value.Curr, "%s", letters.GetString());
    // The one place where the caller's row is written, after all the checks have passed.
    m_row = m_value;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the period dialog

CReqPeriodDialog::CReqPeriodDialog(CWnd* parent) : CDialog(IDD_REESTR_PERIOD, parent) {
    // Ten days before the operational day; with no operational day the period has no start.
    const long day = GetGlobalData()->OperDate.ToLong();
    // Day 100 gives a start at day 90. Day 10 or less would reach zero or below, so the empty date
    // is used instead.
    m_from = day > 10 ? Date(day - 10) : Date(0L);
}

BOOL CReqPeriodDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_RP_FROM, DateText(m_from));
    SetDlgItemText(IDC_RP_TO, DateText(m_to));
    return TRUE;
}

void CReqPeriodDialog::OnOK() {
    CString text;
    GetDlgItemText(IDC_RP_FROM, text);
    Date from(0L), to(0L);
    // Both texts are read into local dates first, so a bad second date does not leave the period
    // half changed. A text that is no date keeps the dialog open, while an empty one is accepted
    // as an empty date.
    if (!ReadDate(text, from)) return;
    GetDlgItemText(IDC_RP_TO, text);
    if (!ReadDate(text, to)) return;
    m_from = from;
    m_to = to;
    EndDialog(IDOK);
}
