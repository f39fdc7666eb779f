// The IBAN migration's entry points, the wizard sheet, the pages' common
// part and the first three steps: information, the archive and the
// connection with the backup.
#include "wizard.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "brisendelres.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/exceptions.h"
#include "platform/win/path.h"
#include "platform/win/window/sysmenu.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/passport.h"

namespace fs = std::filesystem;

// extern "C" keeps the entry points' names unmangled and default visibility exports them even from
// a module built with hidden symbols, so a host can find them by plain name.
#define BRISENDEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A window message in the WM_USER range, private to the sheet. The sheet's message map binds it to
// OnExchangeEnd, so whatever posts it must use this same number.
constexpr UINT kExchangeEnded = 0x4595;
// One name serves three uses: the search in the program folder, the check of a path the user
// enters, and the target name when the archive is moved after the hand-over.
const char* const kArchiveName = "OrnIBANUpgrade.rar";

// The text points at a string literal, so rows are returned by value and nobody has to free them.
struct StatusRow {
    COLORREF color;
    const char* text;
};

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 128, 0), kOrange = RGB(215, 110, 0),
               kNavy = RGB(0, 0, 128), kBlack = RGB(0, 0, 0);

// Maps a status code to its line of text and colour for all the pages. Codes 2, 4 and 5 are set by
// the archive page, 6 to 8 by the connection page. A number without a case, such as 3 or 19, gives
// an empty black line.
StatusRow StatusOf(int code) {
    switch (code) {
    case 1:
        // Only the colour is used for code 1: GetStatusText returns the page's composed text
        // instead of this empty one.
        return {kRed, ""};
    case 2:
        return {kRed,
                "Файл обновления не найден. Попробуйте указать файл обновления вручную (формат имени файла "
                "должен соответствовать виду OrnIBANUpgrade.rar)"};
    case 4:
        return {kGreen, "Файл обновления найден. Для продолжения установки нажмите кнопку \"Далее\""};
    case 5:
        return {kRed, "Файл обновления НЕ соответствует заданному формату"};
    case 6:
        return {kRed,
                "ВЫ НЕ ОБЛАДАЕТЕ ДОСТАТОЧНЫМИ ПРАВАМИ для установки обновления (у Вас нет прав DBA, т. е. "
                "роли \"Системный администратор\"). Обратитесь к системному администратору для установки "
                "обновления!"};
    case 7:
        return {kRed,
                "Дальнейшая установка обновления невозможна, т.к. в текущий момент к системе подключено "
                "более одного пользователя. Убедитесь что к системе никто не подключен (нажмите кнопку "
                "\"Обновить\") и повторите попытку."};
    case 8:
        return {kGreen,
                "Подключение к системе установлено корректно. Для продолжения установки нажмите кнопку "
                "\"Далее\""};
    case 9:
        return {kRed, "Таблица соответствия счетов не заполнена! Для продолжения установки обновления Вам "
                      "необходимо получить данные для таблицы (см. инструкцию указанную выше)"};
    case 10:
        return {kGreen, "Таблица соответствия заполнена. Для продолжения установки нажмите кнопку \"Далее\""};
    case 11:
        return {kGreen,
                "Для текущей конфигурации системы наличие данных в таблице соответствия счетов является не "
                "обязательным. Для продолжения установки нажмите кнопку \"Далее\""};
    case 12:
        return {
            kOrange,
            "Внимание! В системе заведены счета которые отсутствуют в таблице соответствия и после установки "
            "обновления данные счета будут закрыты. Для получения актуальной информации о счетах рекомендуем "
            "Вам "
            "обновить данные в таблице соответствия (см. инструкцию указанную выше).\r\nДля продолжения "
            "установки нажмите кнопку \"Далее\""};
    case 13:
        return {kGreen, "Программа готова к установке обновления. Для начала установки нажмите кнопку "
                        "\"Установить\""};
    case 14:
        return {kRed, "Ошибка проверки архива! Для повторной попытки установки обновления нажмите кнопку "
                      "\"Установить\""};
    case 15:
        return {kRed,
                "Архив обновления поврежден! Дальнейшая установка обновления невозможна, обратитесь в банк"};
    case 16:
        return {kRed,
                "Ошибка разархивации обновления! Для повторной попытки установки обновления нажмите кнопку "
                "\"Установить\""};
    case 17:
        return {kRed, "В данном обновлении нет изменений базы данных. Нажмите кнопку \"Готово\" для закрытия "
                      "приложения и завершения обновления ..."};
    case 18:
        return {kGreen,
                "Обновление базы данных проведено успешно. Для продолжения обновления необходимо закрыть "
                "приложение (кнопка \"Готово\")."};
    case 21:
        return {kNavy, "Выполняется прием/отправка сообщений ..."};
    case 22:
        return {kNavy, "Прием/отправка сообщений завершен(а)"};
    // Code 0, the value a page starts with, ends here, so the status line stays blank until a step
    // sets a code.
    default:
        return {kBlack, ""};
    }
}

// Returns null when there is no main window. A message box accepts that as "no owner", but a
// posted message would go to the thread's queue instead, so the callers that post test the handle
// first.
HWND MainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

// No separator is added here, unlike in the paths built from ProgramFolder(): the result lies
// inside the upgrade folder only if GetUpgradeDir() ends with one.
CString GetUnpackFolder() {
    return CString(GetUpgradeDir()) + "OrnIBANUpgrade";
}

// ------------------------------------------------------------------ page base

BEGIN_MESSAGE_MAP(CUpgradePageBase, CPropertyPage)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CUpgradePageBase::CUpgradePageBase(UINT templateId, const char* title)
    : CPropertyPage(templateId), m_kind(orn::tools::ReadDatabaseKind()), m_title(title) {}

// Every bitmap the page loads is listed in m_bitmaps, since a static or a button does not delete
// an image it was given.
CUpgradePageBase::~CUpgradePageBase() {
    for (HBITMAP b : m_bitmaps)
        ::DeleteObject(b);
}

// Recolours the freshly loaded bitmap in place and returns that same handle, or null if the
// resource is missing. Only exact matches change: a pixel of (254, 254, 254) stays as it is when
// white is replaced.
HBITMAP CUpgradePageBase::ShowHeaderBitmap(UINT id, COLORREF from, COLORREF to) {
    HBITMAP source = ::LoadBitmap(BrisendelModule(), MAKEINTRESOURCE(id));
    if (!source) return nullptr;
    BITMAP info{};
    ::GetObject(source, sizeof info, &info);
    // The memory context is made compatible with the page's, so that pixels are read and written
    // in the screen's format.
    CClientDC pageDc(this);
    CDC copy;
    copy.CreateCompatibleDC(&pageDc);
    // While selected here the bitmap is what SetPixel writes to. The former object goes back
    // before the context is destroyed, because a bitmap still selected into a context cannot be
    // used elsewhere or deleted.
    HGDIOBJ old = ::SelectObject(copy.GetSafeHdc(), source);
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            if (copy.GetPixel(x, y) == from) copy.SetPixel(x, y, to);
    ::SelectObject(copy.GetSafeHdc(), old);
    // From here the page owns the handle, so callers must not delete it.
    m_bitmaps.push_back(source);
    return source;
}

void CUpgradePageBase::PutBitmap(UINT control, UINT bitmap) {
    CWnd* item = GetDlgItem(control);
    // Leaving before the load means that no bitmap is created for a control the page does not
    // have.
    if (!item) return;
    // White becomes the dialog's face colour, so the picture's background blends with the page
    // under any colour scheme.
    HBITMAP picture = ShowHeaderBitmap(bitmap, RGB(255, 255, 255), GetSysColor(COLOR_3DFACE));
    // The whole type field is cleared before SS_BITMAP is set, because the type is a number and
    // not a set of flags. A static accepts STM_SETIMAGE with a bitmap only when it has this type.
    item->ModifyStyle(SS_TYPEMASK, SS_BITMAP | SS_CENTERIMAGE);
    item->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

// The cast is unchecked. It holds because the pages are members of CUpgradeSheet and are added to
// it in its constructor; a page put into another kind of sheet would break it.
CUpgradeSheet* CUpgradePageBase::Sheet() const {
    return static_cast<CUpgradeSheet*>(GetSheet());
}

CString CUpgradePageBase::GetStatusText() const {
    return m_status == 1 ? m_composed : CString(StatusOf(m_status).text);
}

COLORREF CUpgradePageBase::GetStatusColor() const {
    return StatusOf(m_status).color;
}

// The code is stored before the text is shown, because the repaint that follows takes its colour
// from m_status through OnCtlColor.
void CUpgradePageBase::SetStatus(int code) {
    m_status = code;
    ShowStatus();
}

void CUpgradePageBase::SetFailure(const CString& text) {
    // The text must be in place first: SetStatus shows it at once by way of GetStatusText.
    m_composed = text;
    SetStatus(1);
}

void CUpgradePageBase::ShowStatus() {
    // Before the window exists only the code is kept; OnInitDialog calls this again to show it.
    if (m_hWnd) SetDlgItemText(IDC_IBAN_STATUS, GetStatusText());
}

BOOL CUpgradePageBase::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_IBAN_TITLE, m_title);
    // Height 16, weight 700 (bold), default character set. The font is a member because the
    // control keeps only its handle, so it must outlive the control's use of it.
    m_titleFont.CreateFont(16, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0, "MS Sans Serif");
    if (CWnd* title = GetDlgItem(IDC_IBAN_TITLE)) title->SetFont(&m_titleFont);
    // Each step's header picture and the icons of its owner-drawn buttons.
    static const std::pair<UINT, UINT> headers[] = {{IDD_IBAN_INFO, 134},
                                                    {IDD_IBAN_ARCHIVE, 136},
                                                    {IDD_IBAN_CONNECTION, 140},
                                                    {IDD_IBAN_MAPPING, 144},
                                                    {IDD_IBAN_INSTALL, 145}};
    // The page was built from a numeric template id, so the template name "pointer" is that number
    // itself and must be compared as an integer, never read as a string.
    for (const auto& [page, bitmap] : headers)
        if (reinterpret_cast<ULONG_PTR>(m_lpszTemplateName) == page) PutBitmap(IDC_IBAN_HEADER, bitmap);
    static const std::pair<UINT, UINT> icons[] = {
        {IDC_IBAN_REFRESH, 141}, {IDC_IBAN_BACKUP, 149}, {IDC_IBAN_REQUEST, 143}, {IDC_IBAN_CONTACT, 142}};
    // One table covers all the pages: GetDlgItem returns null for a button that is on another
    // step, and the entry is skipped.
    for (const auto& [button, icon] : icons)
        if (CWnd* item = GetDlgItem(button))
            // A numbered icon's handle is its number in the resource tables.
            item->SendMessage(WM_SETICON, ICON_SMALL, static_cast<LPARAM>(icon));
    if (CWnd* browse = GetDlgItem(IDC_IBAN_BROWSE))
        if (HBITMAP folder = ::LoadBitmap(BrisendelModule(), MAKEINTRESOURCE(139))) {
            // The button does not take ownership of the picture, so it is listed for the
            // destructor.
            m_bitmaps.push_back(folder);
            browse->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(folder));
        }
    ShowStatus();
    return TRUE;
}

// The owner-drawn buttons: face, edge, the text word-wrapped beside a 24 by
// 24 icon, both shifted while pressed.
void CUpgradePageBase::OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
    if (dis && dis->CtlType == ODT_BUTTON) {
        CDC* dc = CDC::FromHandle(dis->hDC);
        CString text;
        ::CWnd::FromHandle(dis->hwndItem)->GetWindowText(text);
        // Reads back the small icon OnInitDialog stored on the button; a button without one is
        // drawn with text only.
        const auto icon = reinterpret_cast<HICON>(::SendMessage(dis->hwndItem, WM_GETICON, ICON_SMALL, 0));
        const CRect item(dis->rcItem);
        CRect textRect(item);
        // Leaves room for the icon: a margin of 6 and a width of 24 make 30.
        textRect.left += 30;
        CRect measured(textRect);
        // DT_CALCRECT draws nothing. It only fits the rectangle to the wrapped text, and the size
        // is needed for centring because DT_VCENTER does not work with several lines.
        dc->DrawText(text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        const bool pressed = (dis->itemState & ODS_SELECTED) != 0;
        // Centres the text in the space right of the icon. For a button of 150 by 40 and a text of
        // 80 by 26, left is 30 + (120 - 80) / 2 = 50 and top is (40 - 26) / 2 = 7.
        CRect placed(CPoint(textRect.left + (textRect.Width() - measured.Width()) / 2,
                            item.top + (item.Height() - measured.Height()) / 2),
                     measured.Size());
        ::FillRect(dis->hDC, &item, GetSysColorBrush(COLOR_3DFACE));
        CRect edge(item);
        ::DrawEdge(dis->hDC, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        if (pressed) placed.OffsetRect(2, 2);
        // The context belongs to the button being drawn, so its background mode and text colour
        // are saved here and put back after the text.
        const int mode = dc->SetBkMode(TRANSPARENT);
        const COLORREF colour =
            dc->SetTextColor(GetSysColor((dis->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        dc->DrawText(text, -1, &placed, DT_WORDBREAK | DT_CENTER);
        dc->SetTextColor(colour);
        dc->SetBkMode(mode);
        // The icon is centred by its height of 24: in a button 40 high it starts at 8, or at 9
        // while pressed.
        if (icon) {
            CModuleResourceManage resources(BrisendelModule());
            ::DrawIconEx(dis->hDC, item.left + (pressed ? 8 : 6),
                         item.top + (item.Height() - 24) / 2 + (pressed ? 1 : 0), icon, 24, 24, 0, nullptr,
                         0);
        }
        // Comes last, because the focus rectangle is drawn by inverting what is already there, and
        // filling the face would wipe it out.
        if (dis->itemState & ODS_FOCUS) {
            CRect focus(item);
            focus.DeflateRect(4, 4);
            ::DrawFocusRect(dis->hDC, &focus);
        }
    }
    CPropertyPage::OnDrawItem(id, dis);
}

BOOL CUpgradePageBase::OnQueryCancel() {
    // No is the default button, so pressing Enter by habit does not cancel the wizard. Any answer
    // other than No lets it close.
    return ::MessageBox(MainWindow(), LoadText(1), "Подтверждение отмены",
                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDNO;
}

HBRUSH CUpgradePageBase::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
    // The base class goes first: it sets its own default colours in the context, which would
    // otherwise replace those chosen below.
    HBRUSH brush = CPropertyPage::OnCtlColor(dc, wnd, kind);
    if (wnd && wnd->GetDlgCtrlID() == IDC_IBAN_STATUS) {
        dc->SetTextColor(GetStatusColor());
        dc->SetBkMode(TRANSPARENT);
    } else if (wnd && wnd->GetDlgCtrlID() == IDC_IBAN_WARNING) {
        dc->SetTextColor(kRed);
        dc->SetBkMode(TRANSPARENT);
    }
    return brush;
}

// ------------------------------------------------------------------ step 1

CUpgradePage1_Info::CUpgradePage1_Info()
    : CUpgradePageBase(IDD_IBAN_INFO, "Шаг 1 из 5: Подготовка к обновлению") {}

BOOL CUpgradePage1_Info::OnSetActive() {
    const BOOL shown = CUpgradePageBase::OnSetActive();
    // The first step has nothing to go back to. The wizard buttons and the Close item belong to
    // the sheet and keep their last state, so each activation sets them anew.
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    if (CWnd* cancel = GetSheet()->GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE), cancel->ShowWindow(SW_SHOW);
    Sheet()->EnableClose(true);
    return shown;
}

// ------------------------------------------------------------------ step 2

BEGIN_MESSAGE_MAP(CUpgradePage2_CheckUpg, CUpgradePageBase)
ON_EN_CHANGE(IDC_IBAN_ARCHIVE_PATH, OnPathChange)
ON_BN_CLICKED(IDC_IBAN_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CUpgradePage2_CheckUpg::CUpgradePage2_CheckUpg()
    : CUpgradePageBase(IDD_IBAN_ARCHIVE, "Шаг 2 из 5: Проверка наличия обновления") {}

// Returns the archive's absolute path in the program's own notation, or an empty string if it is
// not there. The disk is asked with the native form of the name, and the answer is converted back.
CString CUpgradePage2_CheckUpg::LocateArchive(const CString& path) {
    const CString name = path.IsEmpty() ? orn::path::ProgramFolder() + "\\" + kArchiveName : path;
    std::error_code ec;
    const std::string native = orn::path::NativeString(name);
    // A folder of that name does not count. With the error_code overload an unreachable path also
    // gives false instead of an exception.
    if (!fs::is_regular_file(native, ec)) return {};
    return orn::path::FromNative(fs::absolute(native, ec).string());
}

CString CUpgradePage2_CheckUpg::ArchivePath() const {
    CString path;
    // Before the page has been opened there is no edit field to read, and the path is empty.
    if (m_hWnd) GetDlgItemText(IDC_IBAN_ARCHIVE_PATH, path);
    return path;
}

BOOL CUpgradePage2_CheckUpg::OnSetActive() {
    const BOOL shown = CUpgradePageBase::OnSetActive();
    // Each return to this step searches the program folder again, and the result replaces a path
    // chosen earlier.
    const CString found = LocateArchive("");
    SetDlgItemText(IDC_IBAN_ARCHIVE_PATH, found); // its change handler sets the status
    // Taken from the search itself, so the status does not depend on the change handler having
    // run.
    SetStatus(found.IsEmpty() ? 2 : 4);
    Follow();
    if (CWnd* cancel = GetSheet()->GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE), cancel->ShowWindow(SW_SHOW);
    Sheet()->EnableClose(true);
    return shown;
}

// Reads m_status, so it must come after SetStatus. Only code 4, archive found, opens the way
// forward.
void CUpgradePage2_CheckUpg::Follow() {
    GetSheet()->SetWizardButtons(m_status == 4 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

// The name must be the archive's own, in a full path of this system ("/...")
// or of a drive ("X:\..."): a relative path or a share is refused.
void CUpgradePage2_CheckUpg::OnPathChange() {
    const CString text = ArchivePath();
    int code;
    if (text.IsEmpty()) {
        code = 2;
    } else {
        // Without a separator cut is -1, so folder is empty and Mid(0) takes the whole text as the
        // file name. For "C:\Upd\OrnIBANUpgrade.rar" cut is 6 and folder is "C:\Upd".
        const int cut = std::max(text.ReverseFind('\\'), text.ReverseFind('/'));
        const CString folder = cut >= 0 ? text.Left(cut) : CString();
        const CString file = text.Mid(cut + 1);
        // The length is tested before the characters are indexed. "\\server\..." begins with
        // neither form, and "D:name" lacks the backslash after the colon, so both fail.
        const bool rooted =
            text.Left(1) == "/" || (text.GetLength() > 2 && text[1] == ':' && text[2] == '\\');
        // The form is checked before the disk is touched, so a half-typed path gets code 5, not 2.
        // An archive directly under "/" is refused too, as its folder part is empty; directly
        // under "C:\" the folder is "C:" and it passes.
        if (!rooted || folder.IsEmpty() || file.CompareNoCase(kArchiveName) != 0)
            code = 5;
        else
            code = LocateArchive(text).IsEmpty() ? 2 : 4;
    }
    SetStatus(code);
    Follow();
}

void CUpgradePage2_CheckUpg::OnBrowse() {
    CWinApp* app = AfxGetApp();
    // The folder must end with a separator because the archive name is appended to it directly.
    // Both the default and the value saved below do.
    CString folder = app ? app->GetProfileString("Brisendel\\CUpgradePage2_CheckUpg", "UpgradePath",
                                                 orn::path::ProgramFolder() + "\\")
                         : orn::path::ProgramFolder() + "\\";
    CString filter;
    filter.Format("Файл обновления IBAN (%s)|%s||", kArchiveName, kArchiveName);
    CFileDialog dialog(TRUE, kArchiveName, folder + kArchiveName, OFN_HIDEREADONLY, filter, this);
    dialog.m_ofn.lpstrTitle = "Выбор файла обновления";
    // Cancelling changes neither the field nor the remembered folder.
    if (dialog.DoModal() != IDOK) return;
    const CString chosen = dialog.GetPathName();
    // The chosen path gets no special treatment: the field's change handler checks it like a typed
    // one.
    SetDlgItemText(IDC_IBAN_ARCHIVE_PATH, chosen);
    // The colon counts as an end of the folder as well, for a name such as "D:file". Left(cut + 1)
    // keeps the separator the next call relies on.
    const int cut =
        std::max(chosen.ReverseFind('\\'), std::max(chosen.ReverseFind('/'), chosen.ReverseFind(':')));
    if (app && cut >= 0)
        app->WriteProfileString("Brisendel\\CUpgradePage2_CheckUpg", "UpgradePath", chosen.Left(cut + 1));
}

// ------------------------------------------------------------------ step 3

BEGIN_MESSAGE_MAP(CUpgradePage3_CheckConn, CUpgradePageBase)
ON_BN_CLICKED(IDC_IBAN_REFRESH, OnRefresh)
ON_BN_CLICKED(IDC_IBAN_BACKUP, OnBackup)
END_MESSAGE_MAP()

CUpgradePage3_CheckConn::CUpgradePage3_CheckConn()
    : CUpgradePageBase(IDD_IBAN_CONNECTION, "Шаг 3 из 5: Проверка подключения") {}

BOOL CUpgradePage3_CheckConn::OnInitDialog() {
    CUpgradePageBase::OnInitDialog();
    m_warningFont.CreateFont(16, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0, "MS Sans Serif");
    if (CWnd* warning = GetDlgItem(IDC_IBAN_WARNING)) warning->SetFont(&m_warningFont);
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_IBAN_USERS));
    CRect r;
    list->GetClientRect(&r);
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    const char* columns[] = {"Пользователь", "IP - адрес", "Имя в сети"};
    // The columns are created once, here; RefreshUsers replaces only the rows. A list 300 wide
    // gets three columns of 100.
    for (int i = 0; i < 3; ++i)
        list->InsertColumn(i, columns[i], LVCFMT_LEFT, r.Width() / 3);
    return TRUE;
}

BOOL CUpgradePage3_CheckConn::OnSetActive() {
    const BOOL shown = CUpgradePageBase::OnSetActive();
    if (CWnd* cancel = GetSheet()->GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE), cancel->ShowWindow(SW_SHOW);
    Sheet()->EnableClose(true);
    // Run at every activation, so users who connected while another step was open are counted. It
    // also sets the status and the wizard buttons.
    RefreshUsers();
    return shown;
}

BOOL CUpgradePage3_CheckConn::OnQueryCancel() {
    // The user has already agreed to close in OnBackup, so the cancel question is not asked a
    // second time.
    return Sheet()->m_closingForBackup ? TRUE : CUpgradePageBase::OnQueryCancel();
}

// Reads the connected users anew, fills the list and derives the status from them. The backup
// check calls it as well, so the page shows the state that check was based on.
void CUpgradePage3_CheckConn::RefreshUsers() {
    orn::tools::LoadConnectedUsers(m_users);
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_IBAN_USERS));
    list->DeleteAllItems();
    for (size_t i = 0; i < m_users.size(); ++i) {
        // InsertItem returns the row actually used, and the other two columns are written to that
        // row.
        const int row = list->InsertItem(static_cast<int>(i), m_users[i].UserName);
        list->SetItemText(row, 1, m_users[i].Address);
        list->SetItemText(row, 2, m_users[i].HostName);
    }
    // Missing DBA rights outrank the number of users, because refreshing cannot cure them. With
    // the rights, one user gives 8 and two give 7; only 8 enables Next.
    int code = 8;
    if (!orn::tools::IsDbaUser())
        code = 6;
    else if (m_users.size() >= 2)
        code = 7;
    SetStatus(code);
    GetSheet()->SetWizardButtons(code == 8 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

void CUpgradePage3_CheckConn::OnRefresh() {
    RefreshUsers();
}

// Repeats until fewer than two users are listed or the user gives up. Only the count matters here,
// not the DBA rights.
bool CUpgradePage3_CheckConn::CheckSingleUser() {
    for (;;) {
        RefreshUsers();
        if (m_users.size() < 2) return true;
        CString question;
        // The string resource is the format and must take exactly one int. The cast is needed
        // because a variadic call passes the value as it is, and size_t may be wider.
        question.Format(LoadText(2), static_cast<int>(m_users.size()));
        if (::MessageBox(MainWindow(), question, "Подтвердите", MB_RETRYCANCEL | MB_ICONQUESTION) != IDRETRY)
            return false;
    }
}

void CUpgradePage3_CheckConn::OnBackup() {
    if (!CheckSingleUser()) return;
    if (::MessageBox(MainWindow(), orn::tools::BackupNotice() + "\r\n\r\nПродолжить ?", "Подтвердите",
                     MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Set before anything can close the sheet: OnQueryCancel reads it to skip its question, and
    // OrnIBANUpgrade to return 1 instead of 0 after a cancel.
    Sheet()->m_closingForBackup = 1;
    // A result of 0 leads to closing the main window. The command is posted, not sent, so this
    // handler returns before the closing starts.
    if (!orn::tools::StartBackupProgram(MainWindow()))
        if (HWND main = MainWindow()) ::PostMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// ------------------------------------------------------------------ sheet

BEGIN_MESSAGE_MAP(CUpgradeSheet, CPropertySheet)
ON_WM_SHOWWINDOW()
ON_MESSAGE(kExchangeEnded, OnExchangeEnd)
END_MESSAGE_MAP()

CUpgradeSheet::CUpgradeSheet(const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {
    // The order of the calls is the order of the steps. AddPage keeps only pointers, which is why
    // the pages are members that live as long as the sheet.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    AddPage(&m_page5);
    SetWizardMode();
}

BOOL CUpgradeSheet::OnInitDialog() {
    // The buttons and the tab control adjusted below exist only after the base class has run.
    const BOOL result = CPropertySheet::OnInitDialog();
    CModuleResourceManage resources(BrisendelModule());
    // A wizard has no tabs: the sheet's hidden tab control would stand out
    // past the pages, which are as wide as the sheet.
    if (CWnd* tabs = GetDlgItem(AFX_IDC_TAB_CONTROL)) tabs->MoveWindow(0, 0, 0, 0);
    if (CWnd* help = GetDlgItem(IDHELP)) help->ShowWindow(SW_HIDE);
    SetDlgItemText(IDCANCEL, "Отмена");
    SetDlgItemText(ID_WIZNEXT, "Далее");
    SetDlgItemText(ID_WIZBACK, "Назад");
    // On the last step the Finish button starts the installation, hence its caption.
    SetDlgItemText(ID_WIZFINISH, "Установить");
    // Start mode 1 goes straight to the installation step, so the checks that the earlier pages
    // make when activated are not run first.
    if (m_startMode == 1) SetActivePage(&m_page5);
    return result;
}

// The wizard stays on screen while it runs: a request to hide it is dropped.
void CUpgradeSheet::OnShowWindow(BOOL show, UINT status) {
    if (show) CPropertySheet::OnShowWindow(show, status);
}

void CUpgradeSheet::EnableClose(bool enable) {
    // With FALSE the call returns this window's own copy of the system menu, so other windows keep
    // their Close item.
    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
        ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

LRESULT CUpgradeSheet::OnExchangeEnd(WPARAM, LPARAM) {
    // The message arrives at the sheet's window, so page 4 learns of the end of the exchange even
    // when another step is on screen.
    return m_page4.OnExchangeEnd();
}

// ------------------------------------------------------------------ entry points

BRISENDEL_EXPORT int OrnIBANUpgrade(int startMode) {
    // No exception may leave through the C interface: the handlers below report it and the
    // function returns 0.
    try {
        CModuleResourceManage resources(BrisendelModule());
        CUpgradeSheet sheet("Переход ПО \"Ортана\" на счета в формате IBAN", nullptr, 0);
        // Must be set before DoModal, since OnInitDialog reads it to choose the first page.
        sheet.m_startMode = startMode;
        const INT_PTR result = sheet.DoModal();
        // Covers a sheet that could not be shown as well as a cancelled one. Closing for the
        // backup counts as 1, any other cancel as 0.
        if (result <= 0 || result == IDCANCEL) return sheet.m_closingForBackup ? 1 : 0;
        // The wizard was finished but left nothing to hand over, so the unpack folder is not used.
        if (!sheet.m_coreUpdateReady) return 1;
        // Result 0 is passed on as 0. Result 2 also moves the archive, and any other value simply
        // gives 1.
        const int handedOver = orn::tools::HandOverToVostrelin(sheet.m_unpackFolder);
        if (handedOver == 0) return 0;
        if (handedOver == 2) {
            // The archive of the program folder moves to the upgrade folder, so
            // that the next start does not offer it again.
            const std::string from =
                orn::path::NativeString(orn::path::ProgramFolder() + "\\" + kArchiveName);
            // Errors of the file operations land here instead of being thrown, so they do not
            // change the return value of 1.
            std::error_code ec;
            fs::create_directories(orn::path::NativeString(GetUpgradeDir()), ec);
            // Copying and then removing also works when the two folders are on different volumes,
            // where a rename fails. An archive left from an earlier run is overwritten.
            fs::copy_file(from, orn::path::NativeString(CString(GetUpgradeDir()) + kArchiveName),
                          fs::copy_options::overwrite_existing, ec);
            fs::remove(from, ec);
        }
        return 1;
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "OrnIBANUpgrade");
    } catch (...) {
        orn::checkmsg::ReportUnknown("OrnIBANUpgrade");
    }
    return 0;
}

// Stops a user without DBA rights when an archive is waiting in the program folder. Otherwise the
// wizard runs, even with no archive there: its second step then reports that and lets the user
// point to one.
BRISENDEL_EXPORT int OrnCheckAndInstUpgradeIBAN() {
    try {
        const CString archive = orn::path::ProgramFolder() + "\\" + kArchiveName;
        std::error_code ec;
        // The file is tested first, so the rights are queried only when there is something to
        // install.
        if (fs::is_regular_file(orn::path::NativeString(archive), ec) && !orn::tools::IsDbaUser()) {
            ::MessageBox(
                MainWindow(),
                "Обнаружено обновление системы Ортана.\nУстановка обновления ОБЯЗАТЕЛЬНА!!!\n\nВЫ НЕ "
                "ОБЛАДАЕТЕ ДОСТАТОЧНЫМИ ПРАВАМИ для установки обновления\n(у Вас нет прав DBA, т. е. роли "
                "\"Системный администратор\").\n\nПрограмма ЗАВЕРШИТ РАБОТУ.\nОбратитесь к системному "
                "администратору для установки обновления!",
                "Сообщение", MB_OK | MB_ICONERROR);
            // Posted, so the function can still return 1 to its caller before the main window
            // closes.
            if (HWND main = MainWindow()) ::PostMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 1;
        }
        return OrnIBANUpgrade(0);
    } catch (CException* e) {
        // Concerns only the checks above, because OrnIBANUpgrade catches and reports its own
        // exceptions.
        orn::checkmsg::ReportException(e, "OrnCheckAndInstUpgradeIBAN");
    } catch (...) {
        orn::checkmsg::ReportUnknown("OrnCheckAndInstUpgradeIBAN");
    }
    return 0;
}
