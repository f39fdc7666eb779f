// The administrator window, its tree of commands and the library's entry points.
#include "admintree.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "backup.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "keys.h"
#include "listwindow.h"
#include "passportsheet.h"
#include "platform/win/file.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "vantreelres.h"

namespace {

// Opens a window holding a tree of administrative commands and runs them. The view fills the tree
// on its initial update and files each leaf's command in the document under the leaf's tree
// handle. Enter or a double click on a leaf hands that handle to the document, which brings
// forward the window the leaf opened earlier or runs the command and remembers the new window.
// Closing the administrator window first closes the remembered ones, and one that refuses keeps it
// open.
constexpr DWORD kAdminWindowStyle = WS_CHILD | WS_OVERLAPPEDWINDOW;

// A window of another library opened by its export; the library stays loaded
// while the window it opened may still be there.
CBaseChildFrame* OpenForeignWindow(const char* module, const char* entry, bool twoArguments) {
    HMODULE library = ::LoadLibrary(module);
    if (!library) {
        CString text;
        text.Format("Не могу загрузить динамическую библиотеку %s", module);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    CBaseChildFrame* frame = nullptr;
    if (FARPROC fn = ::GetProcAddress(library, entry)) {
        // The flag must match the export's real parameter list, since the cast hides a mismatch
        // from the compiler. The export must hand back a CBaseChildFrame pointer as void*, because
        // it is cast straight back to that type.
        if (twoArguments)
            frame = static_cast<CBaseChildFrame*>(reinterpret_cast<void* (*)(long, long)>(fn)(0, 0));
        else
            frame = static_cast<CBaseChildFrame*>(reinterpret_cast<void* (*)()>(fn)());
    } else {
        CString text;
        text.Format("Не найдена функция %s в %s", entry, module);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    // On success the load count taken above is kept, as the frame's code lives in that library;
    // unloading it would leave the window without its procedures. Without a frame nothing needs it
    // any more.
    if (!frame) ::FreeLibrary(library);
    return frame;
}

// A command that shows only dialogs or messages and opens no window.
AdminCommand Shows(void (*run)()) {
    // The null result tells RunItem there is no window to remember, so the item runs afresh each
    // time it is chosen.
    return [run]() -> CBaseChildFrame* {
        run();
        return nullptr;
    };
}

} // namespace

// ---------------------------------------------------------------- the document

IMPLEMENT_DYNCREATE(CVantreelDocument, CDocument)

void CVantreelDocument::PurgeWindows() {
    // Windows do not report their closing to this list, so dead handles are dropped just before
    // the list is used.
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                   [](const auto& w) { return !::IsWindow(w.first); }),
                    m_windows.end());
}

void CVantreelDocument::RunItem(HTREEITEM item) {
    auto command =
        std::find_if(m_commands.begin(), m_commands.end(), [item](const auto& c) { return c.first == item; });
    // Add files nothing for an item without a command, so a branch ends here.
    if (command == m_commands.end() || !command->second) return;
    PurgeWindows();
    // One window per item: choosing "Роли" while its window is open brings that window forward and
    // loads nothing again.
    for (const auto& w : m_windows)
        if (w.second == item) {
            ::SendMessage(w.first, WM_CHILDACTIVATE, 0, 0);
            // The window model leaves the activation to the frame itself.
            if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(w.first)))
                child->MDIActivate();
            return;
        }
    // The command may be run again from inside; keep a copy.
    AdminCommand run = command->second;
    CBaseChildFrame* frame = nullptr;
    try {
        frame = run();
    } catch (const std::exception&) {
        // A command that throws counts as one that opened no window; the exception goes no further
        // into message handling.
        frame = nullptr;
    }
    if (frame && ::IsWindow(frame->GetSafeHwnd())) {
        // A command may run dialogs with their own message loop, so remembered windows can have
        // closed since the first purge.
        PurgeWindows();
        m_windows.emplace_back(frame->GetSafeHwnd(), item);
    }
}

BOOL CVantreelDocument::CanCloseFrame(CFrameWnd* frame) {
    PurgeWindows();
    // A copy is walked because closing a window runs its handlers at once, and a change to
    // m_windows meanwhile would invalidate the loop's iterators.
    for (const auto& w : std::vector<std::pair<HWND, HTREEITEM>>(m_windows)) {
        // A window still alive after WM_CLOSE has refused. With three windows and the second
        // refusing, the first is already gone, the second and third stay, and so does the
        // administrator window.
        if (::SendMessage(w.first, WM_CLOSE, 0, 0) != 0 || ::IsWindow(w.first)) return FALSE;
    }
    PurgeWindows();
    return CDocument::CanCloseFrame(frame);
}

// ---------------------------------------------------------------- the tree

BEGIN_MESSAGE_MAP(CAdminTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_RETURN, OnReturn)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
END_MESSAGE_MAP()

void CAdminTreeCtrl::OnReturn(NMHDR*, LRESULT* result) {
    *result = 1;
    HTREEITEM item = GetSelectedItem();
    if (!item || !m_doc) return;
    if (GetChildItem(item)) {
        Expand(item, TVE_TOGGLE);
        return;
    }
    m_doc->RunItem(item);
}

void CAdminTreeCtrl::OnDoubleClick(NMHDR*, LRESULT* result) {
    *result = 1;
    HTREEITEM item = GetSelectedItem();
    // A branch is left to the tree's own handling.
    if (!item || !m_doc || GetChildItem(item)) return;
    m_doc->RunItem(item);
}

IMPLEMENT_DYNCREATE(CVantreelView, CView)

BEGIN_MESSAGE_MAP(CVantreelView, CView)
ON_WM_SIZE()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

HTREEITEM CVantreelView::Add(HTREEITEM parent, const char* text, int image, AdminCommand command) {
    HTREEITEM item = m_tree.InsertItem(text, image, image, parent, TVI_LAST);
    // The handle is the key and the caption plays no part, so captions may change freely.
    if (command) Doc()->m_commands.emplace_back(item, std::move(command));
    return item;
}

void CVantreelView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                  client, this, IDC_ADMIN_TREE);
    m_tree.m_doc = Doc();
    m_images.Create(16, 16, ILC_MASK, 6, 4);
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);

    // Bank and crypto library are read once, here; the set of commands stays as built until the
    // window is opened again.
    const int bank = GetBankNo();
    const CString crypto = GetPassport() ? GetPassport()->CryptDLL : "";

    HTREEITEM root = Add(TVI_ROOT, "Настройки", 0);
    HTREEITEM firm = Add(root, "Организация", 1);
    HTREEITEM dicts = Add(root, "Справочники", 1);
    HTREEITEM service = Add(root, "Сервис", 1);

    Add(firm, "Паспорт", 3, []() -> CBaseChildFrame* {
        RunPassportSheet();
        return nullptr;
    });
    Add(firm, "Пользователи", 4, [] { return OpenForeignWindow("Wistromel.dll", "MainUsersEdit", false); });
    Add(firm, "Роли", 5, [] { return OpenForeignWindow("Wistromel.dll", "MainRolesEdit", false); });
    Add(firm, "Журнал подключений пользователей", 12,
        [] { return OpenForeignWindow("Wardemon.dll", "MainWardemon", true); });

    Add(dicts, "Задачи", 6, [] { return OpenTasksWindow(); });
    Add(dicts, "Меню", 7, [] { return OpenMenuEditor(); });
    Add(dicts, "Ошибки", 8, [] { return OpenErrorsWindow(); });

    // Bank 2 gets no such item. For bank 7 with Vespiran.dll only the caption differs; RunGenKeys
    // runs either way.
    if (bank != 2)
        Add(service,
            bank == 7 && crypto == "Vespiran.dll" ? "Создать запрос на сертификат"
                                                  : "Генерация ключей криптозащиты",
            9, Shows(RunGenKeys));
    Add(service, "Печать карточки открытого ключа", 9, Shows(RunKeyCard));
    Add(service, "Копирование ключей криптозащиты", 9, Shows(RunCopyKeys));
    if (PasswordChangeOffered()) Add(service, "Смена пароля", 9, Shows(RunPasswordChange));
    Add(service, "Удаление запросов", 11, []() -> CBaseChildFrame* {
        RunDeleteQueries();
        return nullptr;
    });
    Add(service, "Очистка архива запросов", 11, []() -> CBaseChildFrame* {
        RunClearArchive();
        return nullptr;
    });
    Add(service, "Восстановление случайно удаленных запросов", 11, []() -> CBaseChildFrame* {
        RunRestoreQueries();
        return nullptr;
    });
    Add(service, "Параметры криптозащиты", 9, Shows(RunCryptoSettings));
    // Passed without Shows, so the frame it returns is remembered like any other window.
    if (bank != 2) Add(service, "Менеджер сертификатов ГосСУОК", 9, OpenCertificateManager);
    if (CryptoOffersDeviceInit())
        Add(service, "Инициализация устройств хранения ключей", 9, Shows(RunInitDevices));
    Add(service, "Сеансы пользователей", 12, [] { return OpenSessionsWindow(); });
    Add(service, "Резервное копирование базы данных", 10, []() -> CBaseChildFrame* {
        RunDatabaseBackup();
        return nullptr;
    });

    // Expanding works only once the children exist, hence at the end. The three branches under the
    // root stay folded.
    m_tree.Expand(root, TVE_EXPAND);
    m_tree.SelectSetFirstVisible(firm);
}

void CVantreelView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    // A size message can arrive while the view is being created, before OnInitialUpdate has made
    // the tree.
    if (::IsWindow(m_tree.GetSafeHwnd())) m_tree.MoveWindow(0, 0, cx, cy);
}

void CVantreelView::OnSetFocus(CWnd*) {
    // The view passes the focus on, otherwise Enter would not reach the tree.
    if (::IsWindow(m_tree.GetSafeHwnd())) m_tree.SetFocus();
}

// ---------------------------------------------------------------- entry points

CBaseChildFrame* OpenAdministratorWindow() {
    CModuleResourceManage resources(VantreelInstance());
    auto* frame = new CBaseChildFrame(1, 0, "Администратор", VantreelInstance(), 0, "CVantreel");
    auto* doc = new CVantreelDocument;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CVantreelView);
    context.m_pCurrentDoc = doc;
    // Create builds the view from the context's runtime class and ties it to this document.
    if (!frame->Create(nullptr, "Администратор", kAdminWindowStyle, CFrameWnd::rectDefault, nullptr,
                       &context)) {
        delete doc;
        return nullptr;
    }
    // This triggers the view's OnInitialUpdate, which fills the tree and needs the document
    // already attached.
    frame->InitialUpdateFrame(nullptr, TRUE);
    return frame;
}

// C linkage keeps the name unmangled, so it can be looked up by name. Standard exceptions become
// null instead of crossing the library's boundary.
extern "C" __attribute__((visibility("default"))) void* Vantreel() {
    try {
        return OpenAdministratorWindow();
    } catch (const std::exception&) {
        return nullptr;
    }
}
