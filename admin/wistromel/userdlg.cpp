/*
 * Adds or edits one user in a dialog and stores him through stored procedures on the shared
 * MainConnection. OnInitDialog takes an edited user from his tree node and shows the members with
 * ToControls; ComposeName and ProposeKeyName read the fields back with FromControls before they
 * work out a name. The GosSUOK and external-certificate boxes decide where the key name comes
 * from. OnOK checks the fields, stores the user and then calls RegisterKey, and a return before
 * EndDialog leaves the dialog open. The certificate rows are read over a separate connection,
 * opened and shut for each reading.
 */
#include "userdlg.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "logindlg.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/charset.h"
#include "pluginlib/passport.h"
#include "wistromel.h"

namespace {

// Store's answer when the database has no login of the name given; OnOK then offers to create the
// login and stores again.
constexpr long kNoLogin = -1119;
constexpr long kKeyRegistered = -205;

// The registrations of a user's key the dialog offers: the signature right
// the server then lets his key sign with.
const struct {
    // A row's position is also its position in the combo box, so FromControls can turn the
    // selection back into a right: position 3 gives 12. Row 0 must stay the one that registers
    // nothing.
    long right;
    const char* text;
} kSignRights[] = {
    {0, "Не регистрировать"}, {1, "Первая подпись"}, {2, "Вторая подпись"}, {12, "Первая и вторая подписи"}};

// The right the key's registration gives now (0: the key is not registered):
// its trusted registration, else the one that waits for trust.
long RegisteredRight(const CString& key) {
    if (key.IsEmpty()) return 0;
    MarvoSql own;
    if (!own.CreateConnect()) return 0;
    long id = 0, unused = 0, right = 0, state = 0, trusted = 0, waiting = 0;
    char openKey[256] = {}, text[256] = {};
    own.SetProcCmd("OrnSUOK_CERTS_SELECT");
    own.SetParam("@ID", &id);
    if (own.Send())
        while (own.Exec()) {
            if (own.ResType != CS_ROW_RESULT) continue;
            own.Flush();
            // Bound in the column order LoadCertificates uses too: key, two owners, serial number,
            // right, state. The owners and the serial number are not needed here, so they share
            // one buffer.
            own.Bind(&unused), own.Bind(openKey, 250), own.Bind(text, 250), own.Bind(text, 250);
            own.Bind(text, 250), own.Bind(&right), own.Bind(&state);
            while (own.Fetch()) {
                // Rows in state 1 do not count. State 0 sets the trusted right and other states
                // the waiting one, and a later row of the same kind replaces an earlier one.
                if (key != openKey || state == 1) continue;
                (state == 0 ? trusted : waiting) = right;
            }
        }
    own.ShutConnection();
    // With right 1 waiting and right 12 trusted the answer is 12; with the waiting row alone it is
    // 1.
    return trusted ? trusted : waiting;
}

bool OnlyOf(const char* text, const char* allowed) {
    return FindCharNotInSet(text, allowed) == 0;
}

// Takes a copy, so OnOK can test a field without its surrounding spaces while the member keeps the
// text as typed.
CString Trimmed(CString text) {
    text.Trim();
    return text;
}

} // namespace

bool IsValidLogin(const char* login) {
    static const char kAllowed[] = "1234567890qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM";
    // The first character is tested apart because digits are allowed further on: "ivan2" passes,
    // "2ivan" does not. A null or empty login is refused before its first character is looked up.
    if (!login || !*login || std::strchr("1234567890", login[0])) return false;
    return OnlyOf(login, kAllowed);
}

// A null text is refused. The space belongs to the allowed set, which OnOK relies on when the
// patronymic is a single space.
bool IsValidNamePart(const char* text) {
    static const char kAllowed[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzАБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧЩШЭЮЯЫЪЬЙ"
        "абвгдеёжзиклмнопрстуфхцчщшэюяыъьй- ";
    return text && OnlyOf(text, kAllowed);
}

CString ComposeUserName(CString post, CString surname, CString first, CString patronymic) {
    post.Trim(), surname.Trim(), first.Trim();
    // A patronymic of exactly one space stands for a user without one, so it must not be trimmed
    // to empty, which OnOK refuses. It adds no initial to the name.
    if (patronymic != " ") patronymic.Trim();
    CString name;
    if (!post.IsEmpty()) name += post + " ";
    if (!surname.IsEmpty()) name += surname + " ";
    if (!first.IsEmpty()) name += first.Left(1) + ". ";
    if (patronymic != " " && !patronymic.IsEmpty()) name += patronymic.Left(1) + ".";
    // Each part brings its own separator, so a missing last part leaves a space at the end.
    // "Clerk", "Orlov", "Anna", "Petrovna" give "Clerk Orlov A. P."; with a patronymic of one
    // space the result is "Clerk Orlov A." once the end is trimmed.
    name.TrimRight();
    return name;
}

namespace {

// The name of another user (not the officer `code`) whose key has the name
// given, empty when no other user's has.
CString KeyNameHolder(const CString& key, long code) {
    // Stays empty too when there is no connection or the query can't be sent, and OnOK then asks
    // nothing.
    CString holder;
    if (key.IsEmpty() || !MainConnection) return holder;
    long all = -1;
    MainConnection->SetProcCmd("OfficersSelect");
    MainConnection->SetParam("@Officer", &all);
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            long officer = 0;
            char name[256] = {}, kind[256] = {}, login[256] = {}, keyName[256] = {};
            MainConnection->Flush();
            MainConnection->Bind(&officer);
            MainConnection->Bind(name, 255);
            MainConnection->Bind(kind, 255);
            MainConnection->Bind(login, 255);
            MainConnection->Bind(keyName, 255);
            // Reads on to the last row although the first match is kept. The names are compared
            // without regard to case, and the row of the officer being stored is passed over, so
            // keeping his own key name raises no question.
            while (MainConnection->Fetch())
                if (officer != code && holder.IsEmpty() && key.CompareNoCase(keyName) == 0) holder = name;
        }
    return holder;
}

} // namespace

CString ProposedKeyName(const char* systemName, long code) {
    CString key;
    // An office that has not named its system yet gets no proposal.
    if (!systemName || !systemName[0]) return key;
    key.Format("%s-%ld", systemName, code);
    // The key field takes 10 characters. "ABC" with code 7 gives "ABC-7", while "ABCDEFGH" with
    // code 123 gives "ABCDEFGH-123", cut to "ABCDEFGH-1".
    return key.Left(10);
}

BEGIN_MESSAGE_MAP(CUserDialog, CDialog)
ON_EN_KILLFOCUS(IDC_USER_POST, OnNamePartLeft)
ON_EN_KILLFOCUS(IDC_USER_FIRST, OnNamePartLeft)
ON_EN_KILLFOCUS(IDC_USER_SURNAME, OnNamePartLeft)
ON_EN_KILLFOCUS(IDC_USER_PATRONYMIC, OnNamePartLeft)
ON_EN_KILLFOCUS(IDC_USER_CODE, OnCodeLeft)
ON_BN_CLICKED(IDC_USER_EXTCERT, OnExternalClicked)
ON_BN_CLICKED(IDC_USER_GOSSUOK, OnGosSuokClicked)
ON_BN_CLICKED(IDC_USER_REGISTER, OnRegister)
END_MESSAGE_MAP()

UINT CUserDialog::ChooseTemplate() {
    // Worked out once per process. The constructor calls this twice, for the base class and for
    // m_template, and both must agree, as Extended() decides from m_template which controls are
    // read and written.
    static const UINT chosen = GetBankNoByName(GetPassport()->BankName) == 2 ? IDD_USER_EXT : IDD_USER;
    return chosen;
}

// The node is kept as a pointer and not owned: OnInitDialog reads it and OnOK writes the edited
// values back, so it must outlive the dialog. It may be null, and then nothing is copied either
// way.
CUserDialog::CUserDialog(long mode, sUserTreeNode* node, CWnd* parent)
    : CDialog(ChooseTemplate(), parent), m_template(ChooseTemplate()), m_mode(mode), m_node(node) {
    // The GosSUOK switch: the bank setting 15 of analytic type 810 (0 without it).
    if (MainConnection) {
        sChoiceAnalytic setting;
        setting.AnalyticType = 810;
        setting.AnalyticCode = 15;
        bool found = false;
        // A name that isn't a number reads as 0. ApplyGosSuok shows the personal number for the
        // value 1 alone.
        if (setting.Select(0, MainConnection, &found) == 1 && found)
            m_gosSwitch = std::atol(setting.AnalyticName);
    }
}

void CUserDialog::ToControls() {
    SetDlgItemText(IDC_USER_NAME, m_name);
    SetDlgItemText(IDC_USER_LOGIN, m_login);
    SetDlgItemText(IDC_USER_KEY, m_key);
    CString number;
    number.Format("%ld", m_code);
    // Code 0 means that none is given yet, so the field is left blank; FromControls reads a blank
    // field back as 0.
    SetDlgItemText(IDC_USER_CODE, m_code ? number : CString());
    number.Format("%ld", m_days);
    SetDlgItemText(IDC_USER_DAYS, number);
    CheckDlgButton(IDC_USER_GOSSUOK, m_gosSuok ? BST_CHECKED : BST_UNCHECKED);
    if (Extended()) {
        SetDlgItemText(IDC_USER_POST, m_post);
        SetDlgItemText(IDC_USER_SURNAME, m_surname);
        SetDlgItemText(IDC_USER_FIRST, m_first);
        SetDlgItemText(IDC_USER_PATRONYMIC, m_patronymic);
        CheckDlgButton(IDC_USER_EXTCERT, m_external ? BST_CHECKED : BST_UNCHECKED);
    } else {
        SetDlgItemText(IDC_USER_PERSONAL, m_personal);
    }
}

void CUserDialog::FromControls() {
    CString text;
    GetDlgItemText(IDC_USER_NAME, m_name);
    GetDlgItemText(IDC_USER_LOGIN, m_login);
    GetDlgItemText(IDC_USER_KEY, m_key);
    // The edit limit set in OnInitDialog holds back typing, not text set by the program, so a
    // longer key put there by ToControls is cut here.
    m_key = m_key.Left(10);
    GetDlgItemText(IDC_USER_CODE, text);
    m_code = std::atol(text);
    GetDlgItemText(IDC_USER_DAYS, text);
    m_days = std::atol(text);
    m_gosSuok = IsDlgButtonChecked(IDC_USER_GOSSUOK) == BST_CHECKED ? 1 : 0;
    if (auto* rights = static_cast<CComboBox*>(GetDlgItem(IDC_USER_SIGNRIGHT))) {
        const int at = rights->GetCurSel();
        // A combo box with nothing selected answers -1, which becomes 0 here, the same as the
        // first row: no registration.
        m_signRight = at > 0 && at < static_cast<int>(std::size(kSignRights)) ? kSignRights[at].right : 0;
    }
    if (Extended()) {
        GetDlgItemText(IDC_USER_POST, m_post);
        GetDlgItemText(IDC_USER_SURNAME, m_surname);
        GetDlgItemText(IDC_USER_FIRST, m_first);
        GetDlgItemText(IDC_USER_PATRONYMIC, m_patronymic);
        m_external = IsDlgButtonChecked(IDC_USER_EXTCERT) == BST_CHECKED ? 1 : 0;
    } else {
        GetDlgItemText(IDC_USER_PERSONAL, m_personal);
    }
}

BOOL CUserDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Filled before the ToControls calls below, because resetting a combo box also clears the text
    // in its edit part.
    if (!Extended()) LoadCertificates();
    const struct {
        int id;
        UINT limit;
    } limits[] = {{IDC_USER_NAME, 80},  {IDC_USER_POST, 40},       {IDC_USER_SURNAME, 30},
                  {IDC_USER_FIRST, 80}, {IDC_USER_PATRONYMIC, 80}, {IDC_USER_CODE, 3},
                  {IDC_USER_DAYS, 3},   {IDC_USER_LOGIN, 30},      {IDC_USER_KEY, 10}};
    // The list covers both layouts, so a control that the current template lacks is passed over. A
    // code of 3 characters lets the user type up to 999.
    for (const auto& l : limits)
        if (CWnd* edit = GetDlgItem(l.id)) edit->SendMessage(EM_LIMITTEXT, l.limit, 0);
    // A combo box needs its own message for the limit. The 14 characters match what Store sends as
    // the serial number.
    if (CWnd* personal = GetDlgItem(IDC_USER_PERSONAL)) personal->SendMessage(CB_LIMITTEXT, 14, 0);
    if (auto* rights = static_cast<CComboBox*>(GetDlgItem(IDC_USER_SIGNRIGHT))) {
        // The strings must stay in table order, since the selected position is used as an index
        // into kSignRights.
        for (const auto& r : kSignRights)
            rights->AddString(r.text);
        rights->SetCurSel(0);
    }
    if (m_mode == 2 && m_node) {
        m_code = m_node->id;
        m_name = m_node->name.c_str();
        m_login = m_node->login.c_str();
        m_key = m_node->keyName.c_str();
        if (Extended()) {
            m_post = m_node->post.c_str();
            m_first = m_node->firstName.c_str();
            m_surname = m_node->surname.c_str();
            m_patronymic = m_node->patronymic.c_str();
            m_external = m_node->extCertificate ? 1 : 0;
        }
        // Values other than 1 count as off, among them the -1 that the user list starts from
        // before a row is read.
        m_gosSuok = m_node->gosSuok == 1 ? 1 : 0;
        m_personal = m_node->personalNumber.c_str();
    }
    CWnd* focus = nullptr;
    if (m_mode != 2) {
        SetWindowText("Добавление пользователя");
        m_key = CString(GetPassport()->ID).Left(30);
        // The controls must hold the members before ApplyExternalCertificate runs: it may reach
        // FromControls through ProposeKeyName, which would otherwise overwrite the members with
        // blank fields.
        ToControls();
        if (Extended()) {
            focus = GetDlgItem(IDC_USER_POST);
            ApplyExternalCertificate();
        }
    } else {
        SetWindowText("Редактирование пользователя");
        // The code tells the update which officer to change, and Store sends the login only when
        // it adds a user, so neither can be edited here.
        GetDlgItem(IDC_USER_CODE)->EnableWindow(FALSE);
        GetDlgItem(IDC_USER_LOGIN)->EnableWindow(FALSE);
        long officer = m_code, days = 0;
        MainConnection->SetProcCmd("PasswordDaysSelect");
        MainConnection->SetParam("@Officer", &officer);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(&days);
                while (MainConnection->Fetch())
                    m_days = days;
            }
        // The key's registration as it stands.
        m_registeredRight = m_signRight = RegisteredRight(m_key);
        // A right that isn't in the table leaves the first row selected, which FromControls reads
        // back as 0, and RegisterKey then leaves the registration alone.
        if (auto* rights = static_cast<CComboBox*>(GetDlgItem(IDC_USER_SIGNRIGHT)))
            for (size_t i = 0; i < std::size(kSignRights); ++i)
                if (kSignRights[i].right == m_signRight) rights->SetCurSel(static_cast<int>(i));
        ToControls();
        if (Extended()) {
            if (CWnd* name = GetDlgItem(IDC_USER_NAME)) name->SendMessage(EM_SETREADONLY, TRUE, 0);
            focus = GetDlgItem(IDC_USER_POST);
            // A stored user with a display name but no patronymic is treated as holding an
            // external certificate. Otherwise ApplyExternalCertificate would empty his key field
            // and put a proposed name in its place.
            if (!m_name.IsEmpty() && !m_external && m_patronymic.IsEmpty()) {
                m_external = 1;
                CheckDlgButton(IDC_USER_EXTCERT, BST_CHECKED);
            }
            ApplyExternalCertificate();
        }
    }
    // Shows the members once more after the steps above may have changed the key. ApplyGosSuok has
    // to follow, as it reads the check box set here and may replace the key shown.
    ToControls();
    ApplyGosSuok();
    if (focus) {
        focus->SetFocus();
        // FALSE tells the dialog manager that the focus is already set; with TRUE it would move it
        // to the first control.
        return FALSE;
    }
    return TRUE;
}

void CUserDialog::OnNamePartLeft() {
    if (Extended()) ComposeName();
}

void CUserDialog::OnCodeLeft() {
    ProposeKeyName();
}

void CUserDialog::OnExternalClicked() {
    ApplyExternalCertificate();
}

void CUserDialog::OnGosSuokClicked() {
    ApplyGosSuok();
}

void CUserDialog::ComposeName() {
    FromControls();
    // Clearing the name here lets it go blank when no part is filled in; otherwise the check below
    // would keep the earlier name.
    if (Trimmed(m_post).IsEmpty()) m_name.Empty();
    const CString composed = ComposeUserName(m_post, m_surname, m_first, m_patronymic);
    if (!composed.IsEmpty()) m_name = composed;
    SetDlgItemText(IDC_USER_NAME, m_name);
}

void CUserDialog::ProposeKeyName() {
    if (!Extended()) return;
    FromControls();
    // The proposal needs a name and a code, and it replaces whatever stands in the key field. The
    // key of an external certificate is typed by hand, so it is left alone.
    if (m_name.IsEmpty() || m_code == 0 || m_external) return;
    m_key = ProposedKeyName(GetPassport()->ID, m_code);
    SetDlgItemText(IDC_USER_KEY, m_key);
}

void CUserDialog::ApplyExternalCertificate() {
    // GosSUOK takes precedence: ApplyGosSuok has then fixed the key name and locked its field.
    if (IsDlgButtonChecked(IDC_USER_GOSSUOK) == BST_CHECKED) return;
    CWnd* key = GetDlgItem(IDC_USER_KEY);
    if (!key) return;
    if (IsDlgButtonChecked(IDC_USER_EXTCERT) == BST_CHECKED) {
        key->EnableWindow(TRUE);
        return;
    }
    // Without an external certificate the key name isn't typed: the field is emptied and locked,
    // and refilled if ProposeKeyName finds a name and a code.
    m_key.Empty();
    SetDlgItemText(IDC_USER_KEY, "");
    key->EnableWindow(FALSE);
    ProposeKeyName();
}

void CUserDialog::ApplyGosSuok() {
    const bool on = IsDlgButtonChecked(IDC_USER_GOSSUOK) == BST_CHECKED;
    const bool showPersonal = on && m_gosSwitch == 1;
    if (CWnd* key = GetDlgItem(IDC_USER_KEY)) key->EnableWindow(on ? FALSE : TRUE);
    // A GosSUOK subscriber's certificate is registered by its personal number.
    if (CWnd* rights = GetDlgItem(IDC_USER_SIGNRIGHT)) rights->EnableWindow(on ? FALSE : TRUE);
    for (int id : {IDC_USER_PERSONAL_LABEL, IDC_USER_PERSONAL, IDC_USER_REGISTER})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(showPersonal ? SW_SHOW : SW_HIDE);
    // Both the member and the control are cleared. OnOK reads the fields again, so a number left
    // in the hidden control would still reach Store.
    if (!showPersonal) {
        m_personal.Empty();
        SetDlgItemText(IDC_USER_PERSONAL, "");
    }
    if (on) {
        m_key = "GOSSUOK";
        SetDlgItemText(IDC_USER_KEY, m_key);
    }
}

void CUserDialog::LoadCertificates() {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_USER_PERSONAL));
    if (!combo) return;
    combo->ResetContent();
    m_serials.clear();
    MarvoSql own;
    if (!own.CreateConnect()) return;
    long id = 0, unused = 0, state = 0;
    char key[256] = {}, owner1[256] = {}, owner2[256] = {}, serial[256] = {};
    own.SetProcCmd("OrnSUOK_CERTS_SELECT");
    own.SetParam("@ID", &id);
    if (own.Send())
        while (own.Exec()) {
            if (own.ResType != CS_ROW_RESULT) continue;
            own.Flush();
            own.Bind(&unused), own.Bind(key, 250), own.Bind(owner1, 250), own.Bind(owner2, 250);
            own.Bind(serial, 250), own.Bind(&unused), own.Bind(&state);
            while (own.Fetch()) {
                if (state == 1) continue;
                CString item;
                // A row counts as registered when both owner columns have text; otherwise the
                // serial number isn't shown in the list either.
                if (owner1[0] && owner2[0])
                    item.Format("%s - Владелец: %s %s", serial, owner1, owner2);
                else
                    item = "[не зарегистрирован]";
                const int at = combo->AddString(item);
                combo->SetItemData(at, m_serials.size());
                m_serials.push_back(serial);
            }
        }
    // A failed list stays as far as it was read; its text is not shown.
    own.ShutConnection();
}

void CUserDialog::OnRegister() {
    HMODULE module = nullptr;
    CString error;
    auto add = reinterpret_cast<int (*)(HWND)>(
        LoadModuleFunction(module, "Nolvastre.dll", "NolvastreAdd", FALSE, error));
    if (!add) {
        ::MessageBox(GetSafeHwnd(), error, "Внимание", MB_OK | MB_ICONWARNING);
        return;
    }
    // The call must come before FreeLibrary, after which the function pointer is no longer valid.
    // A nonzero answer means the certificate list has to be read again.
    if (add(GetSafeHwnd())) LoadCertificates();
    FreeLibrary(module);
    // Reading the list again clears the combo box's text, so the members are shown anew.
    ToControls();
}

void CUserDialog::Warn(int id, const char* text) {
    ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONWARNING);
    // The focus is set after the box has closed, so it ends on the field at fault. The method
    // answers nothing, which lets OnOK warn and leave in one statement.
    if (CWnd* field = GetDlgItem(id)) field->SetFocus();
}

// Answers the procedure's return value and shows no error itself: 1 is success, and OnOK tells
// kNoLogin apart from other failures.
long CUserDialog::Store() {
    long officer = m_code, ext = m_external, gos = m_gosSuok;
    const CString serial = m_personal.Left(14);
    MainConnection->SetProcCmd(m_mode == 1 ? "OfficersInsert" : "OfficersUpdate");
    MainConnection->SetParam("@Officer", &officer);
    MainConnection->SetParam("@Name", m_name.GetString());
    if (m_mode == 1) MainConnection->SetParam("@LoginName", m_login.GetString());
    MainConnection->SetParam("@KeyName", m_key.GetString());
    MainConnection->SetParam("@FirstName", m_first.GetString());
    MainConnection->SetParam("@SecondName", m_surname.GetString());
    MainConnection->SetParam("@Patronymic", m_patronymic.GetString());
    MainConnection->SetParam("@Post", m_post.GetString());
    MainConnection->SetParam("@IsExtCertificate", &ext);
    MainConnection->SetParam("@ISGOSSUOK", &gos);
    MainConnection->SetParam("@SERIALNUMBER", serial.GetString());
    return MainConnection->ExecProc();
}

// The user's key registered, trusted, with the right chosen; the user is
// stored whatever becomes of it, and a refusal is said.
bool CUserDialog::RegisterKey() {
    // The registration the editor showed and left as it was is not made again.
    if (m_signRight == 0 || m_gosSuok || m_signRight == m_registeredRight) return true;
    long right = m_signRight;
    MainConnection->SetProcCmd("OrnSUOK_CERTS_INSERT");
    MainConnection->SetParam("@OPENKEYID", m_key.GetString());
    MainConnection->SetParam("@OWNER1", m_name.GetString());
    MainConnection->SetParam("@OWNER2", m_login.GetString());
    MainConnection->SetParam("@SERIALNUMBER", "");
    MainConnection->SetParam("@SIGNRIGHT", &right);
    const long rc = MainConnection->ExecProc();
    // A key that already has a registration gets a warning of its own instead of the server's
    // error text.
    if (rc == kKeyRegistered) {
        ::MessageBox(GetSafeHwnd(), "Ключ \"" + m_key + "\" уже зарегистрирован: его регистрация не изменена",
                     "Предупреждение", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (rc != 1) {
        ShowError(rc, MainConnection, GetSafeHwnd());
        return false;
    }
    return true;
}

// The days are stored by login name, not by officer code. A failure is shown here, so callers test
// for 1 and show nothing more.
long CUserDialog::StoreDays() {
    Date today;
    long days = m_days;
    MainConnection->SetProcCmd("PasswordDaysUpdate");
    MainConnection->SetParam("@LoginName", m_login.GetString());
    MainConnection->SetParam("@DateChange", &today);
    MainConnection->SetParam("@Days", &days);
    const long rc = MainConnection->ExecProc();
    if (rc != 1) ShowError(rc, MainConnection, GetSafeHwnd());
    return rc;
}

void CUserDialog::OnOK() {
    CModuleResourceManage resources(WistromelInstance());
    // Pressing Enter can confirm the dialog while the focus is still in a name field, before
    // OnNamePartLeft has run. The name is composed here first, and FromControls then reads it back
    // from its field.
    if (Extended()) ComposeName();
    FromControls();
    if (!Extended()) {
        if (m_name.IsEmpty()) return Warn(IDC_USER_NAME, "Не заполнено поле \"Имя\"");
    } else {
        const CString surname = Trimmed(m_surname), first = Trimmed(m_first);
        if (Trimmed(m_post).IsEmpty()) return Warn(IDC_USER_POST, "Не заполнено поле \"Должность\"");
        if (surname.GetLength() <= 2) return Warn(IDC_USER_SURNAME, "Не заполнено поле \"Фамилия\"");
        if (!IsValidNamePart(surname))
            return Warn(IDC_USER_SURNAME,
                        "Неверный формат поля \"Фамилия\"\r\nДопускаются только русские и английские буквы");
        if (first.IsEmpty()) return Warn(IDC_USER_FIRST, "Не заполнено поле \"Имя\"");
        // At least three characters are asked for, so an initial such as "A." isn't taken for a
        // full first name.
        if (first.GetLength() <= 2) return Warn(IDC_USER_FIRST, "Поле \"Имя\" должно заполняться полностью");
        if (!IsValidNamePart(first))
            return Warn(IDC_USER_FIRST,
                        "Неверный формат поля \"Имя\"\r\nДопускаются только русские и английские буквы");
        // The single space is kept as it is; trimmed, it would fail the next check as an unfilled
        // field.
        const CString patronymic = m_patronymic == " " ? m_patronymic : Trimmed(m_patronymic);
        if (patronymic.IsEmpty()) return Warn(IDC_USER_PATRONYMIC, "Не заполнено поле \"Отчество\"");
        if (patronymic != " " && patronymic.GetLength() < 3)
            return Warn(IDC_USER_PATRONYMIC, "Поле \"Отчество\" должно заполняться полностью");
        if (!IsValidNamePart(patronymic))
            return Warn(IDC_USER_PATRONYMIC,
                        "Неверный формат поля \"Отчество\"\r\nДопускаются только русские и английские буквы");
    }
    if (m_code <= 0)
        return Warn(IDC_USER_CODE,
                    "Не задано значение в поле \"Код\".\r\nУкажите уникальное значение больше 0.");
    if (m_login.IsEmpty()) return Warn(IDC_USER_LOGIN, "Не заполнено поле \"Имя входа на сервере\"");
    if (m_key.IsEmpty()) {
        char text[1024] = {};
        LoadString(WistromelInstance(), IDS_USER_NO_KEY, text, sizeof text);
        ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONWARNING);
        // The suggestion goes into the field only. It reaches m_key when the user confirms again,
        // so he can see and change it first.
        SetDlgItemText(IDC_USER_KEY, GetPassport()->ID);
        if (CWnd* key = GetDlgItem(IDC_USER_KEY)) key->SetFocus();
        return;
    }
    // A key name another user holds: the two would sign with one key, and
    // the bank could not tell their signatures apart.
    if (const CString holder = KeyNameHolder(m_key, m_code); !holder.IsEmpty()) {
        const CString ask = "Имя ключа \"" + m_key + "\" уже задано пользователю \"" + holder +
                            "\".\r\nДва пользователя будут подписывать одним ключом, и банк не отличит "
                            "подпись одного из них от подписи другого.\r\n\r\nОставить это имя ключа?";
        // Nothing has been stored at this point, so a refusal returns to the key field with the
        // database unchanged.
        if (::MessageBox(GetSafeHwnd(), ask, "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES) {
            if (CWnd* key = GetDlgItem(IDC_USER_KEY)) key->SetFocus();
            return;
        }
    }
    if (m_mode == 1) {
        // Checked when adding alone, since the login of an existing user can't be changed here.
        if (!IsValidLogin(m_login)) {
            ::MessageBox(GetSafeHwnd(), "В поле \"Имя входа на сервере\" имеются запрещенные символы!",
                         "Ошибка", MB_OK | MB_ICONERROR);
            return;
        }
        long rc = Store();
        if (rc == kNoLogin) {
            const CString ask = "В базе данных отсутствует пользователь \"" + m_login + "\"\n\nСоздать его?";
            if (::MessageBox(GetSafeHwnd(), ask, "Добавление пользователя", MB_YESNO | MB_ICONQUESTION) !=
                IDYES)
                return;
            CLoginPasswordDlg loginDlg(CLoginPasswordDlg::kAdd, m_login, 0, nullptr);
            if (loginDlg.DoModal() != IDOK) return;
            // The first attempt stored no user because his login was missing, so the whole store
            // is repeated now that the login dialog has ended with OK.
            rc = Store();
            if (rc != 1) {
                // The login made for a user that was not stored goes again:
                // a login of no officer is nobody's to log on with.
                ShowError(rc, MainConnection, GetSafeHwnd());
                MainConnection->SetProcCmd("DropLogin");
                MainConnection->SetParam("@login_name", m_login.GetString());
                MainConnection->ExecProc();
                return;
            }
            if (StoreDays() != 1) return;
        } else if (rc != 1) {
            return ShowError(rc, MainConnection, GetSafeHwnd());
        }
    } else {
        const long rc = Store();
        if (rc != 1) return ShowError(rc, MainConnection, GetSafeHwnd());
        if (StoreDays() != 1) return;
        // The tree node changes after both stores have succeeded, so a cancelled or failed edit
        // leaves the tree as it was.
        if (m_node) {
            m_node->id = m_code;
            m_node->name = m_name.GetString();
            m_node->login = m_login.GetString();
            m_node->keyName = m_key.GetString();
            if (Extended()) {
                m_node->post = m_post.GetString();
                m_node->firstName = m_first.GetString();
                m_node->surname = m_surname.GetString();
                m_node->patronymic = m_patronymic.GetString();
                m_node->extCertificate = m_external;
            }
        }
    }
    // Comes last and its answer isn't used, so a refused registration doesn't hold the dialog open
    // for a user already stored.
    RegisterKey();
    EndDialog(IDOK);
}
