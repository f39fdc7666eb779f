// Nolvastre: the certificates of the state key system. It keeps the clients'
// registered certificates (key identifier, owner, personal number, signature
// right) in the database, shows them in a window of the host, registers a new
// one through a dialog, and confirms that a key belongs to the officer who is
// about to sign with it.
#include <cstdio>
#include <exception>

#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace {

constexpr UINT IDD_REGISTER = 100;
// These numbers tie the dialog's controls below to the fields that CRegisterDlg reads; the two
// must agree.
constexpr UINT IDC_KEY = 1000, IDC_OWNER1 = 1001, IDC_OWNER2 = 1002, IDC_SERIAL = 1003, IDC_RIGHT = 1004;
constexpr UINT IDC_CERTS = 1005;
constexpr const char* kTitle = "Менеджер сертификатов ГосСУОК";

// Built once, when the module is loaded, by a function called on the spot.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    orn::res::DialogTemplate d{IDD_REGISTER,
                               "Регистрация сертификата ГосСУОК",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               260,
                               120};
    // Each item ends with its left, top, width and height. The edits stand 17 units apart (5, 22,
    // 39, 56, 73) with their labels 2 lower. One more row would run from 90 to 102 and meet the
    // buttons at 100, so these and the dialog's height of 120 would have to move with it.
    d.items = {
        {0xFFFF, "Static", "Идентификатор ключа", 0, 5, 7, 80, 8},
        {IDC_KEY, "Edit", "", edit, 90, 5, 165, 12},
        {0xFFFF, "Static", "Фамилия владельца", 0, 5, 24, 80, 8},
        {IDC_OWNER1, "Edit", "", edit, 90, 22, 165, 12},
        {0xFFFF, "Static", "Имя владельца", 0, 5, 41, 80, 8},
        {IDC_OWNER2, "Edit", "", edit, 90, 39, 165, 12},
        {0xFFFF, "Static", "Личный номер", 0, 5, 58, 80, 8},
        {IDC_SERIAL, "Edit", "", edit | ES_UPPERCASE, 90, 56, 165, 12},
        {0xFFFF, "Static", "Право подписи", 0, 5, 75, 80, 8},
        {IDC_RIGHT, "Edit", "", edit | ES_NUMBER, 90, 73, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 100, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 195, 100, 60, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();
// Must stay below g_resources: objects of one file are built in the order they are defined, and
// the registrar needs the finished table.
const orn::res::Registrar g_registrar(g_resources);

// Looks the module up by the address of the very table registered above.
HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// Reads a field without the blanks around it, so one filled with spaces counts as empty.
void Trimmed(CWnd* dlg, UINT id, CString& text) {
    dlg->GetDlgItemText(id, text);
    text.Trim();
}

class CRegisterDlg : public CDialog {
public:
    explicit CRegisterDlg(CWnd* parent) : CDialog(IDD_REGISTER, parent) {}

protected:
    // Replaces the standard OnOK without calling it, so the dialog closes with IDOK only after the
    // procedure answered 1. After any refusal it stays open with what was typed, and NolvastreAdd
    // can take IDOK as proof that a certificate was registered.
    void OnOK() override {
        CString key, owner1, owner2, serial, right;
        Trimmed(this, IDC_KEY, key);
        Trimmed(this, IDC_OWNER1, owner1);
        Trimmed(this, IDC_OWNER2, owner2);
        Trimmed(this, IDC_SERIAL, serial);
        Trimmed(this, IDC_RIGHT, right);
        // The entries refer to the local strings above and are checked in this order, so with both
        // fields empty the key is reported first. The owner's names and the right may be left
        // blank.
        const struct {
            const CString& value;
            UINT id;
            const char* text;
        } required[] = {{key, IDC_KEY, "Не заполнено поле \"Идентификатор ключа\""},
                        {serial, IDC_SERIAL, "Не заполнено поле \"Личный номер\""}};
        for (const auto& r : required)
            if (r.value.IsEmpty()) {
                ::MessageBox(GetSafeHwnd(), r.text, "Внимание", MB_OK | MB_ICONWARNING);
                // Puts the user into the field that the message named.
                GetDlgItem(r.id)->SetFocus();
                return;
            }
        if (!MainConnection) return;
        // A blank field gives 0, and that is the right which is then registered.
        long signRight = std::atol(right);
        MainConnection->SetProcCmd("OrnSUOK_CERTS_INSERT");
        MainConnection->SetParam("@OPENKEYID", key.GetString());
        MainConnection->SetParam("@OWNER1", owner1.GetString());
        MainConnection->SetParam("@OWNER2", owner2.GetString());
        MainConnection->SetParam("@SERIALNUMBER", serial.GetString());
        MainConnection->SetParam("@SIGNRIGHT", &signRight);
        const long rc = MainConnection->ExecProc();
        if (rc != 1) {
            CString text;
            text.Format("Ошибка выполнения процедуры \"%s\": %ld.", "OrnSUOK_CERTS_INSERT", rc);
            ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
            return;
        }
        EndDialog(IDOK);
    }
};

// The certificate manager window: the registered certificates, one a line.
class CNolvastreDocument : public CDocument {
    DECLARE_DYNCREATE(CNolvastreDocument)
public:
    // The document has no content of its own: the view reads the certificates from the database
    // itself.
    void Serialize(CArchive&) override {}
};
IMPLEMENT_DYNCREATE(CNolvastreDocument, CDocument)

class CNolvastreView : public CView {
    // The frame creates the view from its runtime class, which Nolvastre puts into the creation
    // context, so the class must support dynamic creation.
    DECLARE_DYNCREATE(CNolvastreView)
public:
    // CView demands this method, but the list box covers the whole client area and draws itself.
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override {
        CView::OnInitialUpdate();
        CRect client;
        GetClientRect(&client);
        // The list box must exist before Load fills it. LBS_NOINTEGRALHEIGHT lets it keep the
        // exact height of the client area instead of shrinking to whole lines. Without a sorting
        // style the lines stay in the order in which the procedure returns them.
        m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, client, this, IDC_CERTS);
        Load();
    }
    void Load() {
        // Emptied before the connection is checked, so a repeated Load doubles no lines and one
        // without a connection shows an empty list.
        m_list.ResetContent();
        if (!MainConnection) return;
        LONG id = 0, right = 0, state = 0;
        char key[251] = {}, owner1[251] = {}, owner2[251] = {}, serial[251] = {};
        long all = 0;
        MainConnection->SetProcCmd("OrnSUOK_CERTS_SELECT");
        MainConnection->SetParam("@ID", &all);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                // Bind names no column, so the calls must follow the order of the procedure's
                // columns.
                MainConnection->Bind(&id);
                MainConnection->Bind(key, 250);
                MainConnection->Bind(owner1, 250);
                MainConnection->Bind(owner2, 250);
                MainConnection->Bind(serial, 250);
                MainConnection->Bind(&right);
                MainConnection->Bind(&state);
                while (MainConnection->Fetch()) {
                    CString line;
                    // Number A1, owner X Y, key K7, right 3 and state 1 give "A1 - Владелец: X Y
                    // (ключ K7, право 3) - отозван". A state other than 1 or 2 adds nothing at the
                    // end.
                    line.Format("%s - Владелец: %s %s (ключ %s, право %ld)%s", serial, owner1, owner2, key,
                                static_cast<long>(right),
                                state == 1   ? " - отозван"
                                : state == 2 ? " - не подтвержден администратором"
                                             : "");
                    m_list.AddString(line);
                }
            }
        MainConnection->GetReturnValue();
    }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy) {
        CView::OnSize(type, cx, cy);
        // The first size messages arrive while the view is being created, before OnInitialUpdate
        // has made the list; there is no window to move yet.
        if (::IsWindow(m_list.GetSafeHwnd())) m_list.MoveWindow(0, 0, cx, cy);
    }
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_list;
};
IMPLEMENT_DYNCREATE(CNolvastreView, CView)
BEGIN_MESSAGE_MAP(CNolvastreView, CView)
ON_WM_SIZE()
END_MESSAGE_MAP()

// One text of the officer's record, as OfficersSelect gives them.
struct Officer {
    // The starting values all lead to a refusal in NolvastreCheckOfficerKey, so an officer who
    // could not be read passes no check.
    bool found = false;
    long suok = 0;
    CString serial;
};

// Reads one officer; found stays false without a connection, when the command could not be sent,
// or when no row has this number.
Officer ReadOfficer(long id) {
    Officer o;
    if (!MainConnection) return o;
    LONG officer = 0, prizn = 0, ext = 0, suok = 0;
    char name[251] = {}, login[251] = {}, keyName[251] = {}, first[251] = {}, second[251] = {},
         patronymic[251] = {}, post[251] = {}, serial[251] = {};
    MainConnection->SetProcCmd("OfficersSelect");
    MainConnection->SetParam("@Officer", &id);
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            // Only the officer's number, suok and serial are used later. The columns between them
            // are bound all the same, because values are matched to variables by position.
            MainConnection->Bind(&officer), MainConnection->Bind(name, 250), MainConnection->Bind(&prizn);
            MainConnection->Bind(login, 250), MainConnection->Bind(keyName, 250),
                MainConnection->Bind(first, 250);
            MainConnection->Bind(second, 250), MainConnection->Bind(patronymic, 250),
                MainConnection->Bind(post, 250);
            MainConnection->Bind(&ext), MainConnection->Bind(&suok), MainConnection->Bind(serial, 250);
            // A row counts only when its own officer number is the one asked for, whatever else
            // the procedure returns.
            while (MainConnection->Fetch())
                if (officer == id) {
                    o.found = true;
                    o.suok = suok;
                    o.serial = serial;
                }
        }
    MainConnection->GetReturnValue();
    return o;
}

// Whether a certificate of the key that an administrator trusts (not one
// waiting for him, not a revoked one) is registered for the personal number.
bool KeyRegisteredFor(const CString& key, const CString& serial) {
    // Without a connection the key counts as not registered, so the check refuses.
    if (!MainConnection) return false;
    LONG id = 0, right = 0;
    char keyId[251] = {}, owner1[251] = {}, owner2[251] = {}, number[251] = {};
    MainConnection->SetProcCmd("OrnSUOK_CERTS_SELECTBYKEY");
    MainConnection->SetParam("@OPENKEYID", key.GetString());
    bool found = false;
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            MainConnection->Bind(&id), MainConnection->Bind(keyId, 250), MainConnection->Bind(owner1, 250);
            MainConnection->Bind(owner2, 250), MainConnection->Bind(number, 250),
                MainConnection->Bind(&right);
            // One matching row is enough, and the case of letters does not matter: "ab12" matches
            // "AB12". The remaining rows are still read to the end.
            while (MainConnection->Fetch())
                if (serial.CompareNoCase(number) == 0) found = true;
        }
    MainConnection->GetReturnValue();
    return found;
}

} // namespace

extern "C" {

// The certificate manager window as a child frame of the host, or null.
__attribute__((visibility("default"))) void* Nolvastre(long, long) {
    try {
        CModuleResourceManage resources(Instance());
        auto* frame = new CBaseChildFrame(1, 0, kTitle, Instance(), 0, "CNolvastre");
        auto* doc = new CNolvastreDocument;
        CCreateContext context;
        // The frame makes the view from this class and joins it to the document given on the next
        // line.
        context.m_pNewViewClass = RUNTIME_CLASS(CNolvastreView);
        context.m_pCurrentDoc = doc;
        if (!frame->Create(nullptr, kTitle, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CFrameWnd::rectDefault, nullptr, &context)) {
            delete doc;
            return nullptr;
        }
        // Leads to the view's OnInitialUpdate, where the list is created and filled; without it
        // the window would stay empty.
        frame->InitialUpdateFrame(doc, TRUE);
        return frame;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Registers a user's certificate through a dialog over the window; non-zero
// when one was registered.
__attribute__((visibility("default"))) int NolvastreAdd(HWND window) {
    try {
        // Declared before the dialog, so it is still there for as long as the dialog exists.
        CModuleResourceManage resources(Instance());
        CRegisterDlg dlg(CWnd::FromHandle(window));
        return dlg.DoModal() == IDOK ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Confirms that the key belongs to the officer: the officer is a subscriber
// of the state key system whose personal number is the key owner's, and the
// key's certificate is registered for that number. 0 refuses, with the reason
// in error.
__attribute__((visibility("default"))) int NolvastreCheckOfficerKey(int, long* officer,
                                                                    const CString* surname,
                                                                    const CString* name, const CString* ident,
                                                                    const CString* key, CString* error) {
    try {
        // Lets each check below refuse in one statement: it stores the reason if the caller wants
        // one and answers 0.
        auto refuse = [error](const CString& text) {
            if (error) *error = text;
            return 0;
        };
        // The surname and name may be null, as they serve only the text of a message; the other
        // three are needed for the check itself.
        if (!officer || !ident || !key) return refuse("Не заданы данные владельца ключа");
        // The checks run from here in a fixed order and the first to fail gives the reason. With
        // no connection the officer counts as not found.
        const Officer o = ReadOfficer(*officer);
        if (!o.found) {
            CString text;
            text.Format("Пользователь %ld не найден", *officer);
            return refuse(text);
        }
        CString number = *ident;
        number.Trim();
        // Refusing an empty serial here means that an empty ident cannot match an officer who has
        // no number.
        if (o.suok != 1 || o.serial.IsEmpty()) return refuse("Пользователь не является абонентом ГосСУОК");
        // An ident of " ab1 " is trimmed to "ab1" and agrees with an officer's serial "AB1"; the
        // search for the certificate then uses the trimmed number.
        if (number.IsEmpty() || o.serial.CompareNoCase(number) != 0) {
            CString text;
            text.Format("Ключ %s (%s %s) не принадлежит текущему пользователю", key->GetString(),
                        surname ? surname->GetString() : "", name ? name->GetString() : "");
            return refuse(text);
        }
        if (!KeyRegisteredFor(*key, number)) {
            CString text;
            text.Format("Сертификат ключа %s не зарегистрирован", key->GetString());
            return refuse(text);
        }
        // Clears a reason left in the caller's string by an earlier refusal.
        if (error) error->Empty();
        return 1;
    } catch (const std::exception&) {
        // An exception becomes a refusal, so a check that broke off does not confirm the key.
        if (error) *error = "Ошибка проверки ключа";
        return 0;
    }
}

} // extern "C"
