/*
 * Puts a journal window's own tab into the ribbon of the host's main window and ties it to the
 * window's life. OnCreate asks the main window for its command bars by message, registers the
 * icons and lets BuildTab insert the tab and fill its groups; OnMDIActivate then shows or hides
 * the tab, and OnClose takes it out. The control pointers are null until BuildTab has made them
 * and again once OnClose has removed the tab, so code that may run at those times has to test
 * them. The two date pickers are windows the frame itself destroys.
 */
#include "ribbonframe.h"

#include <memory>

#include "core/carbonel/iban.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "dialogs.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "ribbonresource.h"

IMPLEMENT_DYNCREATE(CXTPControlEditEx, CXTPControlEdit)
IMPLEMENT_DYNCREATE(CRibbonChildFrame, CQueryChildFrame)

CXTPControl* CXTPControlEditEx::Clone(BOOL recursive) {
    // The copy is created through the run-time class, so it is again a CXTPControlEditEx and not
    // the plain edit control. CreateObject can return null, which goes back to the caller.
    auto* copy = static_cast<CXTPControl*>(RUNTIME_CLASS(CXTPControlEditEx)->CreateObject());
    if (copy) copy->Copy(this, recursive);
    return copy;
}

// MFC greys a command for which it finds no handler. The empty OnFilterControl is that handler for
// the filter commands; the active view is asked before the frame, so a handler of the view still
// comes first.
BEGIN_MESSAGE_MAP(CRibbonChildFrame, CQueryChildFrame)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_MESSAGE(WM_RIBBON_STATUS_TEXT, OnRibbonStatusText)
// The filter controls stay enabled whatever view stands before the frame.
ON_COMMAND(ID_RIBBON_FILTER_ID, OnFilterControl)
ON_COMMAND(ID_RIBBON_FILTER_ACC, OnFilterControl)
ON_COMMAND(ID_RIBBON_FILTER_STATE, OnFilterControl)
ON_COMMAND(ID_RIBBON_DATE1, OnFilterControl)
ON_COMMAND(ID_RIBBON_DATE2, OnFilterControl)
ON_COMMAND(ID_RIBBON_FILTER_SPARE, OnFilterControl)
END_MESSAGE_MAP()

// The frame keeps only the status-bar flag and the title: it has no menu.
CRibbonChildFrame::CRibbonChildFrame(long statusBar, const CString& title)
    : CQueryChildFrame(1, 0, title, nullptr, 0, ""), m_statusBar(statusBar) {}

// The pickers are children of the main window, so they would not go with this frame's window. This
// catches the ways out that bypass OnClose, such as a creation that fails after a picker was made.
CRibbonChildFrame::~CRibbonChildFrame() {
    if (m_date1.m_hWnd) m_date1.DestroyWindow();
    if (m_date2.m_hWnd) m_date2.DestroyWindow();
}

BOOL CRibbonChildFrame::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect,
                               CMDIFrameWnd* parent, CCreateContext* context) {
    return CQueryChildFrame::Create(className, title, style | WS_MAXIMIZE, rect, parent, context);
}

CWnd* CRibbonChildFrame::MainWindow() const {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->m_pMainWnd : nullptr;
}

int CRibbonChildFrame::OnCreate(LPCREATESTRUCT cs) {
    cs->style |= WS_MAXIMIZE;
    // The call goes straight to CBaseChildFrame, passing over CQueryChildFrame. A result of -1,
    // here and below, makes the creation of the window fail.
    if (CBaseChildFrame::OnCreate(cs) == -1) return -1;
    CWnd* main = MainWindow();
    if (!main) return -1;
    // The host writes the pointer through the address in wParam. SendMessage returns only after
    // that, and if nobody answers, the member keeps its initial null, which the next test catches.
    main->SendMessage(WM_GET_COMMAND_BARS, reinterpret_cast<WPARAM>(&m_commandBars));
    // Without the host's command bars there is no ribbon to add the tab to.
    if (!m_commandBars) return -1;
    m_frameHook.EnableOffice2007Frame(this, m_commandBars->GetPaintManager());
    // Two indicators are needed because SetTotalsText writes to pane 1. Without the flag, a status
    // bar the base class has made is taken away again.
    if (m_statusBar) {
        static const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
        if (!m_status.m_hWnd || !m_status.SetIndicators(panes, 2)) return -1;
    } else if (m_status.m_hWnd) {
        m_status.DestroyWindow();
    }
    CXTPImageManager* images = m_commandBars->GetImageManager();
    {
        // SetIcons takes one id for each picture of the strip, by position, so the count must fit
        // the strip's width in the resource table: 14 ids of 16 pixels for a strip of 16 * 14
        // here.
        UINT colours[14];
        for (UINT& c : colours)
            c = ID_Q_TEXT_COLOURS;
        images->SetIcons(IDB_RIBBON_COLOURS, colours, 14, CSize(16, 16));
        const UINT clipboard[] = {32807, ID_RIBBON_CUT, ID_RIBBON_COPY, 32807};
        images->SetIcons(IDB_RIBBON_CLIPBOARD, clipboard, 4, CSize(16, 16));
        UINT large[19];
        for (UINT& c : large)
            c = 32807;
        // Only the first of the 19 large pictures goes to a named command; positions 1 to 18 keep
        // the filler id.
        large[0] = ID_RIBBON_PASTE;
        images->SetIcons(IDB_RIBBON_LARGE, large, 19, CSize(32, 32));
        const UINT format[] = {ID_RIBBON_CELL_FORMAT, ID_RIBBON_COLUMNS, ID_RIBBON_HEADERS, ID_Q_REFRESH,
                               ID_RIBBON_OPTIMIZE};
        images->SetIcons(IDB_RIBBON_FORMAT, format, 5, CSize(16, 16));
    }
    return BuildTab() ? 0 : -1;
}

namespace {

// A null tooltip or description is not set at all. An empty caption, as the clipboard buttons
// have, leaves the tooltip to name the command.
CXTPControl* AddButton(CXTPRibbonGroup* group, UINT id, const char* caption, const char* tooltip = nullptr,
                       const char* description = nullptr) {
    CXTPControl* c = group->Add(xtpControlButton, static_cast<int>(id));
    if (tooltip) c->SetTooltip(tooltip);
    if (description) c->SetDescription(description);
    c->SetCaption(caption);
    return c;
}

} // namespace

// Returns false without a main window, without a ribbon or when a date picker cannot be created,
// and OnCreate then fails. Groups and controls are added in the order in which they are to stand.
bool CRibbonChildFrame::BuildTab() {
    CWnd* main = MainWindow();
    CXTPRibbonBar* ribbon = nullptr;
    if (main) main->SendMessage(WM_GET_RIBBON_BAR, reinterpret_cast<WPARAM>(&ribbon));
    if (!ribbon) return false;
    CString caption;
    GetWindowText(caption);
    // The caption is the window text, so the frame must have its title by now. The window handle
    // passed along differs from frame to frame, even where two captions are the same.
    m_tab = ribbon->InsertTab(ribbon->GetTabCount(), caption, reinterpret_cast<DWORD_PTR>(m_hWnd));
    // The main window shows the ribbon once it has a tab.
    if (auto* frame = dynamic_cast<CFrameWnd*>(main)) frame->RecalcLayout();

    CXTPRibbonGroup* mail = m_tab->AddGroup("Почта");
    CXTPRibbonGroup* clipboard = m_tab->AddGroup("Буфер обмена");
    CXTPRibbonGroup* filter = m_tab->AddGroup("Фильтр");
    CXTPRibbonGroup* documents = m_tab->AddGroup("Документы");
    CXTPRibbonGroup* format = m_tab->AddGroup("Формат");
    CXTPRibbonGroup* exchange = m_tab->AddGroup("Экспорт импорт");
    m_tab->Select();
    CXTPRibbonGroup* sending = m_tab->AddGroup("Отправка");
    for (CXTPRibbonGroup* g : {mail, clipboard, documents, format, exchange, sending})
        g->SetControlsCentering(TRUE);
    filter->SetControlsGrouping(TRUE);
    filter->ShowOptionButton(TRUE);
    // The small option button of the filter group gets the command of the full filter, so it runs
    // through the usual command routing.
    filter->GetControlGroupOption()->SetID(ID_Q_FILTER);

    CXTPControl* post = mail->Add(xtpControlButton, ID_RIBBON_MAIL);
    post->SetPrompt("Почта");
    post->SetTooltip("Почта");
    AddButton(clipboard, ID_RIBBON_PASTE, "", "Вставить");
    AddButton(clipboard, ID_RIBBON_CUT, "", "Вырезать");
    AddButton(clipboard, ID_RIBBON_COPY, "", "Копировать");

    CString label;
    label.LoadString(IDS_RIBBON_ID_LABEL);
    CXTPControl* id = filter->Add(xtpControlLabel, IDS_RIBBON_ID_LABEL);
    // The literal stands in when the string resource cannot be loaded. Setting the id to 0
    // afterwards leaves the label without a command number.
    id->SetCaption(label.IsEmpty() ? "ID" : label.GetString());
    id->SetBeginGroup(TRUE);
    id->SetID(0);
    // The group takes over the new control; the frame never deletes it and only forgets the
    // pointer in OnClose.
    m_filterId = static_cast<CXTPControlEditEx*>(filter->Add(new CXTPControlEditEx, ID_RIBBON_FILTER_ID));
    m_filterId->SetWidth(60);
    for (int which = 1; which <= 2; ++which) {
        CXTDateTimeCtrl& picker = GetDate(which);
        const UINT command = which == 1 ? ID_RIBBON_DATE1 : ID_RIBBON_DATE2;
        // The picker's window must exist before the custom control is wrapped round it. It bears
        // the command number as its child id, by which the view's DTN_DATETIMECHANGE entries tell
        // the two pickers apart.
        if (!picker.Create(0x50810002, CRect(0, 0, 105, 22), main, command)) return false;
        CXTPControl* date = filter->Add(CXTPControlCustom::CreateControlCustom(&picker), static_cast<int>(command));
        // The period's two dates stand together in a column of their own, not under the number's caption.
        if (which == 1) date->SetBeginGroup(TRUE);
    }
    m_filterAcc = static_cast<CXTPControlComboBox*>(filter->Add(xtpControlComboBox, ID_RIBBON_FILTER_ACC));
    m_filterAcc->SetBeginGroup(TRUE);
    m_filterAcc->SetWidth(140);
    // The list drops down wider than the field, since an entry holds the account, its currency and
    // its name.
    m_filterAcc->SetDropDownWidth(450);
    m_filterState =
        static_cast<CXTPControlComboBox*>(filter->Add(xtpControlComboBox, ID_RIBBON_FILTER_STATE));
    m_filterState->SetWidth(140);
    // Both fill methods use their combo box without a test, so they may run only after the boxes
    // have been added.
    FillAccounts();
    FillStates();

    AddButton(documents, ID_Q_ADD, "Новый запрос", "Новый запрос", "Новый запрос");
    AddButton(documents, ID_RIBBON_COPY_QUERY, "Копия");
    AddButton(documents, ID_RIBBON_EDIT, "Редактировать");
    AddButton(documents, ID_Q_DEL, "Удалить");
    AddButton(format, ID_RIBBON_CELL_FORMAT, "Формат ячеек", "Формат ячеек");
    AddButton(format, ID_RIBBON_COLUMNS, "Настройка колонок");
    AddButton(format, ID_RIBBON_HEADERS, "Колонтитулы");
    AddButton(format, ID_Q_REFRESH, "Обновить");
    AddButton(format, ID_RIBBON_OPTIMIZE, "Оптимизация таблицы");
    AddButton(exchange, ID_Q_EXPORT, "Экспорт", "Экспорт");
    AddButton(exchange, ID_Q_IMPORT, "Импорт");
    AddButton(exchange, ID_Q_EXPIMP_SETTINGS, "Настройка");
    AddButton(sending, ID_Q_ENABLE_SEND, "Разрешить", "Разрешить", "Разрешить");
    AddButton(sending, ID_Q_DISABLE_SEND, "Запретить");
    AddButton(sending, ID_Q_SIGNS, "Подписи ЭЦП");
    // A control is placed as it is added, before its caption is set: the
    // last one added is placed once more with its caption.
    m_tab->Layout();
    return true;
}

// With IbanMode 1 the account is followed by its currency code, as in "X (EUR) Name"; in any other
// mode by the word for roubles or foreign currency, as in "X - валюта Name".
CString RibbonAccountText(const sAccListRec& r) {
    char iban[80] = {};
    IBAN(r.AccText).Get(iban, sizeof iban, 1);
    CString text;
    if (GetGlobalData()->IbanMode == 1)
        text.Format("%s (%s)", iban, CCurrencyDictionary::GetISO(r.Curr));
    else
        text.Format("%s - %s", iban, r.IsRub ? "рубли" : "валюта");
    return text + " " + r.Name;
}

// The account choice stands for the document's own account list, entry n + 1
// for its entry n: the entries are made from that list, so that the choice
// filters by the account shown in any mode. A window without such a list
// shows the accounts read the same way; choosing one there filters nothing.
void CRibbonChildFrame::FillAccounts() {
    // Item data 0 is kept for "all accounts", which is why the entries count from 1: list entry 2
    // gets data 3, and OnChangeFilterAcc takes 1 off again. OnUpdateFilterAcc selects by position,
    // so the box must also keep the list's order.
    m_filterAcc->ResetContent();
    m_filterAcc->AddString(" - все счета - ");
    m_filterAcc->SetItemData(0, 0);
    std::vector<sAccListRec> own;
    const std::vector<sAccListRec>* list = &own;
    if (m_pDocument && !m_pDocument->m_Accounts.empty()) {
        list = &m_pDocument->m_Accounts;
    } else {
        ReadAccountList(own);
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const int at = m_filterAcc->AddString(RibbonAccountText((*list)[i]));
        m_filterAcc->SetItemData(at, static_cast<DWORD_PTR>(i + 1));
    }
    m_filterAcc->SetCurSel(0);
}

// Fills the box with the names the procedure returns and puts each state's code in the item data,
// where the view looks for it. Without a connection, or when Send fails, only the "all states"
// entry remains.
void CRibbonChildFrame::FillStates() {
    m_filterState->ResetContent();
    m_filterState->AddString(" - все статусы - ");
    m_filterState->SetItemData(0, 0);
    MarvoSql* sql = MainConnection;
    long type = 550;
    long code = 0;
    char name[257] = {};
    if (sql) {
        sql->SetProcCmd("GetAnalyticName");
        sql->SetParam("@AnalyticType", &type);
        if (sql->Send())
            while (sql->Exec()) {
                if (sql->ResType != CS_ROW_RESULT) continue;
                sql->Flush();
                // The binds follow the column order, code before name. The buffer is one byte
                // longer than the length bound, which leaves room for the terminating zero.
                sql->Bind(&code), sql->Bind(name, 256);
                while (sql->Fetch()) {
                    const int at = m_filterState->AddString(name);
                    m_filterState->SetItemData(at, static_cast<DWORD_PTR>(code));
                }
            }
    }
    m_filterState->SetCurSel(0);
}

void CRibbonChildFrame::OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd) {
    CQueryChildFrame::OnMDIActivate(activate, activateWnd, deactivateWnd);
    // Activation messages can come before the tab exists or after OnClose has dropped it.
    if (!m_tab) return;
    if (activate) {
        m_tab->SetVisible(TRUE);
        m_tab->Select();
    } else {
        // Each journal window has a tab of its own; hiding it here keeps the tabs of inactive
        // journals out of the ribbon.
        m_tab->SetVisible(FALSE);
    }
}

void CRibbonChildFrame::OnClose() {
    if (CWnd* main = MainWindow(); main && m_tab) {
        CXTPRibbonBar* ribbon = nullptr;
        main->SendMessage(WM_GET_RIBBON_BAR, reinterpret_cast<WPARAM>(&ribbon));
        if (ribbon) {
            // The index is read first because RemoveTab needs it after the pointer has been
            // cleared.
            const int index = m_tab->GetIndex();
            // The closing may yet be refused: the tab goes only once the frame may go.
            if (!m_pDocument || m_pDocument->CanCloseFrame(this)) {
                // The pointers are cleared before the tab is removed, so that a message arriving
                // during the removal finds null and not a control that is going away.
                m_tab = nullptr;
                m_filterId = nullptr;
                m_filterAcc = nullptr;
                m_filterState = nullptr;
                // The pickers leave the page before it goes: the frame owns them.
                if (m_date1.m_hWnd) m_date1.DestroyWindow();
                if (m_date2.m_hWnd) m_date2.DestroyWindow();
                ribbon->RemoveTab(index);
                if (auto* frame = dynamic_cast<CFrameWnd*>(main)) frame->RecalcLayout();
            } else {
                return;
            }
        }
    }
    CQueryChildFrame::OnClose();
}

// A null text clears the pane. A caller on another thread must not hold a lock the frame's thread
// may be waiting for, or neither would go on.
void CRibbonChildFrame::SetStatusText(const char* text) {
    if (!m_hWnd) return;
    // The text reaches the bar on the frame's own thread; the caller waits for it.
    ::SendMessage(m_hWnd, WM_RIBBON_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

LRESULT CRibbonChildFrame::OnRibbonStatusText(WPARAM, LPARAM text) {
    // The base method is named on purpose: this class's own SetStatusText would send the same
    // message again, without end.
    if (m_statusBar && m_status.m_hWnd) CBaseChildFrame::SetStatusText(reinterpret_cast<const char*>(text));
    return 0;
}

void CRibbonChildFrame::SetTotalsText(const CString& text) {
    if (m_statusBar && m_status.m_hWnd && m_status.GetCount() > 1) m_status.SetPaneText(1, text);
}

// Without a status bar or a second pane the result is an empty string, the same as for an empty
// pane.
CString CRibbonChildFrame::GetTotalsText() const {
    return m_status.m_hWnd && m_status.GetCount() > 1 ? m_status.GetPaneText(1) : CString();
}
