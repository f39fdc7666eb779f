/*
 * Lets a client consent to or refuse factoring on a register received from the bank, and stores
 * the answer as a query of its own. RunApproveForm settles the mode, gathers the register's data
 * and runs CApproveDialog; either decision button leads to Save, which writes the parameters and
 * calls Store. Store saves the consent, moves the register's query from status 30 to 12 and
 * replaces its answer line, all in one transaction. AskBeforeDelete and ReturnRegister serve the
 * way back, which puts the register at status 30 again.
 */
#include "approvedlg.h"

#include <algorithm>
#include <cstdlib>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/querytype.h"
#include "platform/win/profile.h"
#include "pluginlib/squery.h"

namespace rastowe {

namespace {

// These full sentences go into the answer line of the register's query. The consent's own AgreeP
// parameter holds just the short word, written in WriteParams.
const char* const kAgreeSentence =
    "Согласны с осуществлением факторинга в соответствии с настоящим акцептом реестра.";
const char* const kRefuseSentence =
    "Не согласны с осуществлением факторинга в соответствии с настоящим акцептом реестра.";

// Runs a bare SQL command on the main connection. Store uses it for its transaction and compares
// the result with 1, the code of success.
long Lang(const char* text) {
    MainConnection->SetLangCmd(text);
    return MainConnection->ExecProc();
}

// Serves both answer procedures, which take the same two parameters. For deletion the line is the
// bare name "AgreeP"; for insertion it is the name with its text, "AgreeP=...". The id is passed
// by address and lives until ExecProc has run.
long Answer(const char* procedure, long id, const char* line) {
    MarvoSql& sql = *MainConnection;
    sql.SetProcCmd(procedure);
    sql.SetParam("@ID", &id);
    sql.SetParam("@OutputParam", line);
    return sql.ExecProc();
}

void Warn(CWnd* wnd, const CString& text) {
    ::MessageBox(wnd ? wnd->GetSafeHwnd() : nullptr, text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
}

// A zero date gives an empty text, so a date that was never set shows as a blank field.
CString DateShown(const Date& date) {
    char text[32] = {};
    if (date.ToLong() != 0) date.ToStr(text, sizeof text, Date::GetFormat());
    return text;
}

} // namespace

const char* const kPlacement = "DialogParameters\\CApproveDialog";

BEGIN_MESSAGE_MAP(CApproveDialog, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CApproveDialog::CApproveDialog(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                               CWnd* parent, const sFactoringRegister& received)
    : CDialog(IDD_APPROVE, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
      m_status(status), m_register(received) {}

// Fills the register and the decision from a stored consent. The getters return true on failure;
// the names of unreadable parameters are collected so that one warning lists them together.
void CApproveDialog::ReadParams() {
    std::vector<CParam>& p = *m_params;
    CString error, failed;
    auto fail = [&](const char* name) { failed += CString(name) + " "; };
    // Numbers are read into locals and copied on success, so a failed read leaves the earlier
    // value in place.
    long number = 0;
    if (GetParamLong(p, "ReestrID", number, error))
        fail("ReestrID");
    else
        m_register.ReestrID = number;
    if (GetParamLong(p, "ReestrIDClient", number, error))
        fail("ReestrIDClient");
    else
        m_register.QueryID = number;
    if (GetParamValue(p, "BankKeySign", m_register.KeySign, error)) fail("BankKeySign");
    // The register's date as the bank wrote it ("05 марта 2017") is read too.
    if (GetParamDate(p, "003", m_register.RegisterDate, error)) {
        CString text;
        GetParamValue(p, "003", text, error);
        if (!ParseRegisterDate(text, m_register.RegisterDate)) {
            m_register.RegisterDate = Date(0L);
            return;
        }
    }
    if (GetParamValue(p, "Num", m_register.Number, error)) fail("Num");
    int count = 0;
    if (GetParamInt(p, "Count", count, error))
        fail("Count");
    else
        m_register.Count = count;
    if (GetParamValue(p, "FactNum", m_register.ContractNumber, error)) fail("FactNum");
    if (GetParamDate(p, "FactDate", m_register.ContractDate, error)) fail("FactDate");
    if (GetParamValue(p, "KredName", m_register.CreditorName, error)) fail("KredName");
    if (GetParamValue(p, "KredUNN", m_register.CreditorUnp, error)) fail("KredUNN");
    if (GetParamMoney(p, "ItogSumm", m_register.Total, error)) fail("ItogSumm");
    if (GetParamValue(p, "ItogSummPr", m_register.TotalText, error)) fail("ItogSummPr");
    int agree = 0;
    if (GetParamInt(p, "Agree", agree, error))
        fail("Agree");
    else
        m_decision = agree;
    if (GetParamValue(p, "AgreeP", m_agreeText, error)) fail("AgreeP");
    if (GetParamValue(p, "_Table", m_register.Table, error)) fail("_Table");
    if (!failed.IsEmpty()) Warn(this, "Ошибка при инициализации параметра(ов):" + failed);
}

BOOL CApproveDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The grid must be attached and initialised before ShowFields, which fills it from the
    // register's table.
    m_grid.SubclassDlgItem(IDC_AP_GRID, this);
    m_grid.Initialize();
    m_grid.OnInitialUpdate();
    m_grid.SetDoubleTitleCol(3, 4, TRUE);
    m_grid.SetDoubleTitleCol(5, 7, TRUE);
    // A register can be chosen only for a new consent, mode 0. In the other modes it is already
    // settled, so the button is hidden.
    if (m_mode != 0)
        if (CWnd* select = GetDlgItem(IDC_AP_SELECT)) select->ShowWindow(SW_HIDE);
    // Mode 1 opens a stored consent, so its data come from the parameters. Otherwise the register
    // passed to the constructor is shown as it is.
    if (m_mode == 1) {
        ReadParams();
        for (int id : {IDC_AP_AGREEP, IDC_AP_AGREEP_TAIL})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_SHOW);
        SetDlgItemText(IDC_AP_AGREEP, m_agreeText);
        // The shorter word of a consent closes up to the rest of the sentence.
        if (m_decision == 1) {
            if (CWnd* w = GetDlgItem(IDC_AP_AGREEP)) {
                CRect r;
                w->GetWindowRect(&r);
                ScreenToClient(&r);
                // The field loses 20 pixels on the right and the tail moves left by the same 20,
                // so the gap between the two parts stays as it was. Change both numbers together.
                w->SetWindowPos(nullptr, 0, 0, r.Width() - 20, r.Height(), SWP_NOMOVE | SWP_NOZORDER);
            }
            Move(IDC_AP_AGREEP_TAIL, -20, 0);
        }
    }
    ShowFields();
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The size from the template becomes the smallest one allowed. Both sizes must be taken before
    // SetWindowPos below, because that call sends WM_SIZE and OnSize moves the controls by the
    // difference from m_lastClient.
    m_minSize = CSize(window.Width(), window.Height());
    m_lastClient = CSize(client.Width(), client.Height());
    // The current size is the default, so with nothing saved the window is not resized. A saved
    // size below the minimum is raised to it: 300 with a minimum of 500 gives 500.
    const int cx = static_cast<int>(orn::profile::GetInt(kPlacement, "XSize", window.Width()));
    const int cy = static_cast<int>(orn::profile::GetInt(kPlacement, "YSize", window.Height()));
    if (cx > 0 && cy > 0 && (cx != window.Width() || cy != window.Height()))
        SetWindowPos(nullptr, 0, 0, std::max(cx, static_cast<int>(m_minSize.cx)),
                     std::max(cy, static_cast<int>(m_minSize.cy)),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Shifts a control without resizing it. GetWindowRect answers in screen coordinates while a child
// is placed in its parent's, hence the conversion; without it the control would jump by the
// dialog's own position. A control that is not there is passed over.
void CApproveDialog::Move(int id, int dx, int dy) {
    CWnd* w = GetDlgItem(id);
    if (!w) return;
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    w->SetWindowPos(nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CApproveDialog::PlaceButtons() {
    CRect client;
    GetClientRect(&client);
    CWnd* agree = GetDlgItem(IDC_AP_AGREE);
    CWnd* refuse = GetDlgItem(IDC_AP_REFUSE);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!agree || !refuse || !cancel) return;
    CRect r;
    refuse->GetWindowRect(&r);
    // The refusal button is centred and its width is used for all three, so they are taken to be
    // equally wide. With a client width of 800 and buttons of 100, refusal starts at 350, consent
    // at 225 and cancel at 475, leaving gaps of 25.
    const int w = r.Width(), h = r.Height(), middle = client.Width() / 2, top = client.Height() - 17 - h;
    refuse->SetWindowPos(nullptr, middle - w / 2, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    agree->SetWindowPos(nullptr, middle - w / 2 - 25 - w, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    cancel->SetWindowPos(nullptr, middle + w / 2 + 25, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CApproveDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE also arrives while the window is being created, before the grid is attached; there
    // is nothing to move then.
    if (m_lastClient.cx > 0 && m_grid.GetSafeHwnd()) {
        const int dx = cx - m_lastClient.cx, dy = cy - m_lastClient.cy;
        CRect r;
        m_grid.GetWindowRect(&r);
        m_grid.SetWindowPos(nullptr, 0, 0, std::max(0, static_cast<int>(r.Width()) + dx),
                            std::max(0, static_cast<int>(r.Height()) + dy), SWP_NOMOVE | SWP_NOZORDER);
        // The grid takes up the whole change in size. The total keeps to the lower right corner,
        // the sentence moves only up or down, and the buttons are centred afresh.
        Move(IDC_AP_TOTAL, dx, dy);
        Move(IDC_AP_TOTAL_LABEL, dx, dy);
        Move(IDC_AP_AGREEP, 0, dy);
        Move(IDC_AP_AGREEP_TAIL, 0, dy);
        PlaceButtons();
    }
    if (cx > 0 && cy > 0) m_lastClient = CSize(cx, cy);
    // The outer size is kept apart from the client size: OnDestroy saves it, and OnInitDialog
    // compares the saved value with the window's outer size.
    CRect window;
    GetWindowRect(&window);
    m_lastWindow = CSize(window.Width(), window.Height());
}

void CApproveDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Windows can ask for the limits before OnInitDialog has measured the template; its own limits
    // stand until then.
    if (info && m_minSize.cx > 0) {
        info->ptMinTrackSize.x = m_minSize.cx;
        info->ptMinTrackSize.y = m_minSize.cy;
    }
}

// Saves the size last seen by OnSize, which the next opening restores.
void CApproveDialog::OnDestroy() {
    if (m_lastWindow.cx > 0 && m_lastWindow.cy > 0) {
        orn::profile::WriteInt(kPlacement, "XSize", m_lastWindow.cx);
        orn::profile::WriteInt(kPlacement, "YSize", m_lastWindow.cy);
    }
    CDialog::OnDestroy();
}

// Puts the whole register on the form. It runs at opening and again after another register is
// chosen, so a new field has to be shown here to stay in step.
void CApproveDialog::ShowFields() {
    SetDlgItemText(IDC_AP_NUM, m_register.Number);
    SetDlgItemText(IDC_AP_DATE, DateShown(m_register.RegisterDate));
    SetDlgItemText(IDC_AP_FACTDATE, DateShown(m_register.ContractDate));
    SetDlgItemText(IDC_AP_FACTNUM, m_register.ContractNumber);
    SetDlgItemText(IDC_AP_KREDNAME, m_register.CreditorName);
    SetDlgItemText(IDC_AP_KREDUNN, m_register.CreditorUnp);
    char total[64] = {};
    SetDlgItemText(IDC_AP_TOTAL, m_register.Total.ToStr(total));
    m_grid.Fill(m_register.Table);
}

BOOL CApproveDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == IDC_AP_AGREE || id == IDC_AP_REFUSE)) {
        // 1 is consent and 2 is refusal, the same values that go into the Agree parameter. The
        // decision must be set before Save, which words its question by it.
        m_decision = id == IDC_AP_AGREE ? 1 : 2;
        Save();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_AP_SELECT) {
        CReestrSelDlg select(nullptr);
        if (select.DoModal() == IDOK) {
            // The chosen register replaces the old one as a whole, so no field of the earlier
            // choice survives. Cancelling the list keeps what was shown.
            m_register = select.m_result;
            ShowFields();
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The base class is not called, so Enter cannot close the dialog; an IDOK result comes from Save
// alone.
void CApproveDialog::OnOK() {
    // Enter chooses nothing: the decision is one of the two buttons.
    NextDlgCtrl();
}

// The setters return true on failure, and the chain stops at the first one, so the error shown
// belongs to that parameter and the later ones stay unwritten. This is harmless because Save
// passes a copy. Zero dates are written as empty strings.
bool CApproveDialog::WriteParams(std::vector<CParam>& p) {
    CString error;
    const bool failed =
        SetParamLong(p, "ReestrID", m_register.ReestrID, error) ||
        SetParamLong(p, "ReestrIDClient", m_register.QueryID, error) ||
        SetParamString(p, "BankKeySign", m_register.KeySign, error) ||
        (m_register.RegisterDate.ToLong() != 0 ? SetParamDate(p, "003", m_register.RegisterDate, error)
                                               : SetParamString(p, "003", "", error)) ||
        SetParamString(p, "Num", m_register.Number, error) ||
        SetParamInt(p, "Count", static_cast<int>(m_register.Count), error) ||
        SetParamString(p, "FactNum", m_register.ContractNumber, error) ||
        (m_register.ContractDate.ToLong() != 0 ? SetParamDate(p, "FactDate", m_register.ContractDate, error)
                                               : SetParamString(p, "FactDate", "", error)) ||
        SetParamString(p, "KredName", m_register.CreditorName, error) ||
        SetParamString(p, "KredUNN", m_register.CreditorUnp, error) ||
        SetParamMoney(p, "ItogSumm", m_register.Total, error) ||
        SetParamString(p, "ItogSummPr", m_register.TotalText, error) ||
        SetParamInt(p, "Agree", m_decision, error) ||
        SetParamString(p, "AgreeP", m_decision == 1 ? "Согласны" : "Не согласны", error) ||
        SetParamString(p, "_Table", m_register.Table, error);
    if (failed) Warn(this, error);
    return !failed;
}

long CApproveDialog::Store(const std::vector<CParam>& params) {
    CLIENT_SQUERY::sQuery consent;
    consent.Officer = GetGlobalData()->CurrOfficer;
    consent.QueryType = kConsentType;
    consent.Account = Account();
    consent.SetParams(params);
    // A result of 1 means success all through this method. If the transaction does not begin there
    // is nothing to roll back, so the code is returned at once.
    long rc = Lang("begin transaction RASTOWE_CONSENT");
    if (rc != 1) return rc;
    // A new consent, or one made straight from a received register, is inserted with status 16.
    if (m_mode == 0 || m_mode == 3) {
        consent.Err.Status = 16;
        rc = consent.Insert(MainConnection, 1);
    } else {
        consent.ID = m_id;
        // A consent at status 20 goes back to 16 when it is saved again; with another status it
        // keeps the one it had.
        consent.Err.Status = m_status == 20 ? 16 : m_status;
        rc = consent.Update(1, MainConnection, 1);
    }
    if (rc == 1) {
        CLIENT_SQUERY::sQuery reg;
        reg.ID = m_register.QueryID;
        rc = reg.Load(MainConnection, 1, 1, 1);
        // The register moves to 12 only from 30. When a consent is edited later, its register is
        // normally past 30 already, and rc stays 1 so the work goes on. A register that cannot be
        // loaded stops it.
        if (rc == 1 && reg.Err.Status == 30) {
            reg.Err.Status = 12;
            rc = reg.Update(0, MainConnection, 1);
        }
    }
    // The old answer line is removed before the new one is added, so a changed decision replaces
    // the earlier sentence instead of standing beside it.
    if (rc == 1) rc = Answer("OrnQueryAnswerDeleteByParam", m_register.QueryID, "AgreeP");
    if (rc == 1)
        rc = Answer("OrnQueryAnswerInsert", m_register.QueryID,
                    CString("AgreeP=") + (m_decision == 1 ? kAgreeSentence : kRefuseSentence));
    // A failure in any step undoes them all, so the consent and its register cannot disagree. The
    // code returned is that of the failed step, not of the rollback.
    if (rc != 1) {
        Lang("rollback transaction RASTOWE_CONSENT");
        return rc;
    }
    // The commit's own result is returned, so Save treats a failed commit as a failed save.
    return Lang("commit transaction RASTOWE_CONSENT");
}

void CApproveDialog::Save() {
    // Zero means that no register has been chosen. Store needs this number to find the query it
    // answers, so the user is stopped before the question.
    if (m_register.QueryID == 0) {
        Warn(this, "Необходимо выбрать реестр требований!");
        return;
    }
    CString question = m_decision == 1 ? "Установить согласие на факторинг по данному реестру?"
                                       : "Установить несогласие на факторинг по данному реестру?";
    question +=
        "\r\n(После сохранения запроса необходимо перевести его в статус \"Готов к отправке\" и совершить "
        "сеанс связи с банком)";
    if (::MessageBox(GetSafeHwnd(), question, "Предупреждение", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // The values go into a copy: a refused one leaves the journal's list as it was.
    std::vector<CParam> written = *m_params;
    if (!WriteParams(written)) return;
    const long rc = Store(written);
    // After a failure the dialog stays open with its data, and the caller's parameters are
    // untouched, so the user can try again or cancel.
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    *m_params = written;
    EndDialog(IDOK);
}

// Decides whether the form may open and in which mode, then returns the dialog's result. Every
// refusal is returned as IDCANCEL, as if the user had closed the form.
int RunApproveForm(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                   CWnd* parent) {
    if (!params) return IDCANCEL;
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    try {
        // Status 30 overrides the requested mode, so opening or copying a received register leads
        // to a new consent for it. This must come before the tests below, which depend on the
        // mode.
        if (status == 30) mode = 3;
        bool has003 = false;
        for (const CParam& p : *params)
            if (p.Name == "003") has003 = true;
        if (!has003 && mode != 3) {
            ::MessageBox(owner, "Данный запрос не может быть создан клиентом.", "Предупреждение",
                         MB_OK | MB_ICONEXCLAMATION);
            return IDCANCEL;
        }
        // A received register never gets here with mode 2, since it has been switched to 3 above.
        if (mode == 2) {
            ::MessageBox(owner, "Копия данного типа запроса не поддерживается.", "Предупреждение",
                         MB_OK | MB_ICONEXCLAMATION);
            return IDCANCEL;
        }
        sFactoringRegister received;
        if (mode == 3) {
            ::MessageBox(
                owner,
                "Вами получен акцепт реестра по факторингу. Необходимо выполнить его подтверждение.\r\n"
                "Для этого необходимо создать и отправить запрос 210 - \"Факторинг. Согласие на "
                "осуществление факторинга\".",
                "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
            // In mode 3 the id is that of the received register's query, not of a consent; the
            // consent itself is inserted as a new query.
            LoadReestrData(id, received);
            sQueryType type;
            type.QueryType = kConsentType;
            type.LoadParams(0, MainConnection, 1);
            // The consent type's parameters are added to the list before the dialog opens, so that
            // WriteParams finds entries to fill.
            for (const sQueryTypeParam& d : type.Params)
                params->emplace_back(d.NameParam, d.IdParam, d.Type);
        }
        CApproveDialog dlg(mode, params, account, id, status, parent, received);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    // Reached only after an exception has been reported; the other paths return from inside the
    // try block.
    return IDCANCEL;
}

// Answers 1 to go on and 0 to stop. A consent without a register's number has nothing to put back,
// so no question is asked.
int AskBeforeDelete(const CString& registerId, CWnd* parent) {
    if (registerId.IsEmpty()) return 1;
    CString text;
    text.Format(
        "Связанный запрос 110 (ID = %s) будет переведён в состояние \"Обработать\".\r\n\r\nПродолжить?",
        registerId.GetString());
    return ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Предупреждение",
                        MB_YESNO | MB_ICONEXCLAMATION) == IDYES
               ? 1
               : 0;
}

void ReturnRegister(const CString& registerId) {
    if (registerId.IsEmpty()) return;
    CLIENT_SQUERY::sQuery reg;
    reg.ID = std::strtol(registerId.GetString(), nullptr, 10);
    // The query is loaded first so that Update writes it back with only its status changed. If it
    // cannot be loaded, nothing is written.
    if (reg.Load(MainConnection, 1, 1, 1) != 1) return;
    // 30 is the status that RunApproveForm treats as a received register, so the client can answer
    // it again.
    reg.Err.Status = 30;
    reg.Update(0, MainConnection, 1);
}

} // namespace rastowe
