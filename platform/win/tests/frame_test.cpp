/*
 * Drives frames, views and documents the way a user does, by commands, keys, closing and
 * scrolling, and reads counters in small derived classes to see which object took a command. A
 * resource table registered while globals are initialised supplies the menus, accelerators,
 * strings and dialog template that are looked up by id. The MdiApp fixture gives a test its
 * application and main window; child frames get their view class and document through a
 * CCreateContext and must then be sent through InitialUpdateFrame. Frames, views and documents are
 * allocated with new and go with their windows, so a pointer to one must not be used once its
 * window has closed.
 */
#include <gtest/gtest.h>

#include "platform/win/mfc/app.h"
#include "platform/win/mfc/ctrls.h"
#include "platform/win/mfc/ddx.h"
#include "platform/win/mfc/doctemplate.h"
#include "platform/win/mfc/framebars.h"
#include "platform/win/mfc/view.h"
#include "platform/win/resources/resources.h"

namespace {

// The commands run on from 32801 to 32806. ID_NOHANDLER_CMD stands in no message map here, which
// is what gets its menu item grayed.
enum : UINT {
    ID_DOC_CMD = 32801,
    ID_BOTH_CMD,
    ID_CHILD_CMD,
    ID_MAIN_CMD,
    ID_DISABLED_CMD,
    ID_NOHANDLER_CMD,
    IDR_SDI = 7300,
    IDR_JOURNAL = 7400,
    IDD_FORM = 7500,
};

// A static made on the first call, so the registrar's initialiser finds it complete.
const orn::res::Table& FrameTable() {
    static const orn::res::Table t = [] {
        orn::res::Table t;
        t.menus.push_back({IDR_SDI,
                           {{0,
                             "&Файл",
                             MF_POPUP,
                             {{ID_CHILD_CMD, "&Сохранить\tCtrl+S", 0, {}},
                              {ID_NOHANDLER_CMD, "Без обработчика", 0, {}},
                              {ID_DISABLED_CMD, "Запрещено", 0, {}}}}}});
        t.accelerators.push_back({IDR_SDI, {{FVIRTKEY | FCONTROL, 'S', ID_CHILD_CMD}}});
        t.accelerators.push_back({IDR_JOURNAL, {{FVIRTKEY, VK_F5, ID_DOC_CMD}}});
        // The parts are split at the line breaks: the first is the frame's title, the second the
        // document's name. IDR_JOURNAL leaves the first empty, and its second is the base of the
        // numbered titles.
        t.strings[IDR_SDI] = "Редактор\nДокумент";
        t.strings[IDR_JOURNAL] = "\nЖурнал\nЖурнал";
        // Becomes the text of the status bar pane that has this id.
        t.strings[ID_INDICATOR_CAPS] = "CAP";
        orn::res::DialogTemplate form;
        form.id = IDD_FORM;
        form.style = WS_CHILD;
        form.cx = 200;
        form.cy = 100;
        // Both fields are tab stops and Tab follows the order of the items, from 1001 to 1002.
        form.items = {{1001, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 80, 12},
                      {1002, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 30, 80, 12}};
        t.dialogs.push_back(form);
        return t;
    }();
    return t;
}
orn::res::Registrar g_frameTable(FrameTable());

class TDoc : public CDocument {
    DECLARE_DYNCREATE(TDoc)
public:
    // Documents built less documents destroyed; 0 after a test shows that closing the windows
    // deleted them.
    static int alive;
    TDoc() { ++alive; }
    ~TDoc() override { --alive; }
    int docCmds = 0, bothCmds = 0, disabledRuns = 0;
    BOOL refuseClose = FALSE;
    BOOL CanCloseFrame(CFrameWnd* frame) override {
        // The base class is asked only when the test does not refuse, so the usual closing rules
        // still hold.
        return refuseClose ? FALSE : CDocument::CanCloseFrame(frame);
    }
    void OnDocCmd() { ++docCmds; }
    void OnBoth() { ++bothCmds; }
    void OnDisabled() { ++disabledRuns; }
    // Consulted both when a menu opens and when the command itself arrives, so OnDisabled does not
    // run even for a WM_COMMAND sent straight to the main window.
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
int TDoc::alive = 0;
// Lets a document template create the class from its RUNTIME_CLASS, for which the default
// constructor is needed.
IMPLEMENT_DYNCREATE(TDoc, CDocument)
BEGIN_MESSAGE_MAP(TDoc, CDocument)
ON_COMMAND(ID_DOC_CMD, OnDocCmd)
ON_COMMAND(ID_BOTH_CMD, OnBoth)
ON_COMMAND(ID_DISABLED_CMD, OnDisabled)
ON_UPDATE_COMMAND_UI(ID_DISABLED_CMD, OnUpdateDisabled)
END_MESSAGE_MAP()

class TView : public CView {
    DECLARE_DYNCREATE(TView)
public:
    // updates counts the call made by the initial update too, so a view that has heard of no
    // change stands at 1.
    int initialUpdates = 0, updates = 0, bothCmds = 0;
    void OnDraw(CDC* dc) override { dc->TextOut(0, 0, CString("вид")); }
    void OnInitialUpdate() override {
        ++initialUpdates;
        // The base class makes the first OnUpdate call from here; without it the counts of updates
        // would be one lower.
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
    void OnBoth() { ++bothCmds; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TView, CView)
BEGIN_MESSAGE_MAP(TView, CView)
ON_COMMAND(ID_BOTH_CMD, OnBoth)
END_MESSAGE_MAP()

class TChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(TChild)
public:
    int childCmds = 0;
    void OnChildCmd() { ++childCmds; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(TChild, CMDIChildWnd)
ON_COMMAND(ID_CHILD_CMD, OnChildCmd)
END_MESSAGE_MAP()

class TMain : public CMDIFrameWnd {
    DECLARE_DYNCREATE(TMain)
public:
    int mainCmds = 0;
    void OnMainCmd() { ++mainCmds; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TMain, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(TMain, CMDIFrameWnd)
ON_COMMAND(ID_MAIN_CMD, OnMainCmd)
END_MESSAGE_MAP()

class TSdiFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TSdiFrame)
public:
    // Raised by the menu item and by Ctrl+S alike, as both carry ID_CHILD_CMD.
    int saves = 0;
    void OnSave() { ++saves; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TSdiFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(TSdiFrame, CFrameWnd)
ON_COMMAND(ID_CHILD_CMD, OnSave)
END_MESSAGE_MAP()

// An application with its multiple-document main window.
class MdiApp : public ::testing::Test {
protected:
    CWinApp app{"Тест"};
    TMain* main = nullptr;

    void SetUp() override {
        // Allocated with new because a frame window deletes its object when the window is
        // destroyed.
        main = new TMain;
        ASSERT_TRUE(main->Create(nullptr, "Клиент", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        // OpenChild passes no parent, and the child frame then takes the application's main
        // window, so this has to be set before a child is opened.
        app.m_pMainWnd = main;
        main->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        if (::IsWindow(main->m_hWnd)) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        EXPECT_EQ(0, TDoc::alive); // every document went with its windows
    }
    // A journal window as the entry points make it: frame, document, window with the view.
    TChild* OpenChild(TDoc* doc, LPCTSTR title = "Журнал") {
        auto* child = new TChild;
        // Create reads the context to make the view inside the frame and attach it to the
        // document.
        CCreateContext ctx;
        ctx.m_pNewViewClass = RUNTIME_CLASS(TView);
        ctx.m_pCurrentDoc = doc;
        EXPECT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CFrameWnd::rectDefault, nullptr, &ctx));
        // Sends the views their initial update and makes the child active; before this the view's
        // counters are still 0.
        child->InitialUpdateFrame(doc, TRUE);
        return child;
    }
    // The cast holds for frames whose view is a TView, as OpenChild makes them; other views need a
    // cast of their own.
    static TView* ViewOf(CFrameWnd* f) { return static_cast<TView*>(f->GetActiveView()); }
};

// The main window hands a command to its active child, where the view is asked first, then its
// document, then the child frame; what none of them takes comes back to the main window.
TEST_F(MdiApp, CommandsGoThroughViewDocumentAndFrames) {
    auto* doc = new TDoc;
    TChild* child = OpenChild(doc);
    TView* view = ViewOf(child);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(doc, view->GetDocument());
    EXPECT_EQ(1, view->initialUpdates);
    EXPECT_EQ(child, main->MDIGetActive());
    EXPECT_EQ(doc, main->GetActiveDocument());
    EXPECT_EQ(CString("Журнал"), [&] {
        CString t;
        child->GetWindowText(t);
        return t;
    }());

    // Commands arrive at the main window, as from its menu.
    for (UINT id : {ID_DOC_CMD, ID_BOTH_CMD, ID_CHILD_CMD, ID_MAIN_CMD, ID_DISABLED_CMD, ID_NOHANDLER_CMD})
        main->SendMessage(WM_COMMAND, id, 0);
    // The commands were sent, not posted, so the counters can be read without pumping.
    EXPECT_EQ(1, doc->docCmds);
    EXPECT_EQ(1, view->bothCmds); // the view comes before its document
    EXPECT_EQ(0, doc->bothCmds);
    EXPECT_EQ(1, child->childCmds);
    EXPECT_EQ(1, main->mainCmds);
    EXPECT_EQ(0, doc->disabledRuns); // its update handler disabled it
}

TEST_F(MdiApp, ChildAcceleratorsRouteThroughTheMainWindow) {
    auto* doc = new TDoc;
    TChild* child = OpenChild(doc);
    // The table is loaded into the child, not the main window, so F5 works only if the main
    // window's key handling asks its active child.
    ASSERT_TRUE(child->LoadAccelTable(IDR_JOURNAL));
    ViewOf(child)->SetFocus();
    orn::wnd::KeyDown(VK_F5);
    orn::wnd::KeyUp(VK_F5);
    orn::wnd::PumpPending();
    EXPECT_EQ(1, doc->docCmds);
}

// A key pressed and let go with the keys held, and what it posted delivered.
void Press(UINT vk, std::initializer_list<UINT> held = {}) {
    for (UINT h : held)
        orn::wnd::SetKeyDown(h, true);
    orn::wnd::KeyDown(vk);
    orn::wnd::KeyUp(vk);
    // The releases are queued behind the key. As the key state follows the input while it is read,
    // the held keys still count as down when the key is handled.
    for (UINT h : held)
        orn::wnd::SetKeyDown(h, false);
    orn::wnd::PumpPending();
}

// Escape closes the active task window as Ctrl+F4 does, unless the control
// with the focus takes it (a field), or a key held with it asks for more.
TEST_F(MdiApp, EscapeClosesTheActiveTaskWindowUnlessAFieldHasTheFocus) {
    // Each window has its own document, so closing one takes its document along and leaves the
    // other's alone.
    TChild* first = OpenChild(new TDoc, "Первый");
    TChild* second = OpenChild(new TDoc, "Второй");
    ASSERT_EQ(second, main->MDIGetActive());
    // A field of the window keeps Escape for itself.
    CEdit field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 80, 20), ViewOf(second), 1));
    field.SetFocus();
    Press(VK_ESCAPE);
    EXPECT_EQ(second, main->MDIGetActive());
    // The focus leaves the field first, so that Shift alone is what keeps the window open on the
    // next press.
    ViewOf(second)->SetFocus();
    Press(VK_ESCAPE, {VK_SHIFT});
    EXPECT_EQ(second, main->MDIGetActive());
    // field is a local object on the view's window, so its own window is destroyed before Escape
    // closes the one around it.
    field.DestroyWindow();
    Press(VK_ESCAPE);
    EXPECT_EQ(first, main->MDIGetActive());
    Press(VK_ESCAPE);
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

// Another window of the program (the mail exchange's) opens over the journals
// and closes: the keys go back to the journal that was active, and the keys
// of the child windows move between them and close them.
TEST_F(MdiApp, AfterAnotherWindowClosesTheActiveChildHasTheKeys) {
    auto* firstDoc = new TDoc;
    auto* secondDoc = new TDoc;
    TChild* first = OpenChild(firstDoc, "Первый");
    TChild* second = OpenChild(secondDoc, "Второй");
    ASSERT_TRUE(first->LoadAccelTable(IDR_JOURNAL));
    ASSERT_TRUE(second->LoadAccelTable(IDR_JOURNAL));
    ASSERT_EQ(second, main->MDIGetActive());

    // The second pass acts as a modal window does, keeping its owner disabled while it is open.
    for (bool disablesOwner : {false, true}) {
        SCOPED_TRACE(disablesOwner ? "modal" : "modeless");
        CWnd other;
        ASSERT_TRUE(other.CreateEx(0, nullptr, "Почта", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                   CRect(0, 0, 300, 200), main, 0));
        if (disablesOwner) main->EnableWindow(FALSE);
        other.SetFocus();
        ASSERT_EQ(other.m_hWnd, ::GetActiveWindow());
        // Must come before DestroyWindow: a disabled window cannot be activated, and the
        // activation would not return to the main window.
        if (disablesOwner) main->EnableWindow(TRUE);
        other.DestroyWindow();
        EXPECT_EQ(main->m_hWnd, ::GetActiveWindow());
        EXPECT_EQ(ViewOf(second)->m_hWnd, ::GetFocus());
        // The counter runs on through both passes, going from 0 to 1 and then from 1 to 2, so each
        // compares with its own start.
        const int before = secondDoc->docCmds;
        Press(VK_F5);
        EXPECT_EQ(before + 1, secondDoc->docCmds);
    }
    // The same when the main window itself is given the keyboard.
    main->SetFocus();
    EXPECT_EQ(ViewOf(second)->m_hWnd, ::GetFocus());

    // With two children, the next and the previous one are the same window, so either direction
    // leads to the other child.
    Press(VK_F6, {VK_CONTROL});
    EXPECT_EQ(first, main->MDIGetActive());
    EXPECT_EQ(ViewOf(first)->m_hWnd, ::GetFocus());
    Press(VK_F6, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(second, main->MDIGetActive());
    Press(VK_F6); // without Ctrl nothing moves
    EXPECT_EQ(second, main->MDIGetActive());
    // Ctrl+Tab as Ctrl+F6; the window it activates comes to the top.
    const HWND workspace = main->m_hWndMDIClient;
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(first, main->MDIGetActive());
    // GW_CHILD gives the topmost child of the workspace, so this checks the stacking order as well
    // as the activation.
    EXPECT_EQ(first->m_hWnd, ::GetWindow(workspace, GW_CHILD));
    Press(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(second, main->MDIGetActive());
    EXPECT_EQ(second->m_hWnd, ::GetWindow(workspace, GW_CHILD));

    const HWND firstWnd = first->m_hWnd;
    // Closes second, and its object goes with the window; from here on only first and its document
    // may be used.
    Press(VK_F4, {VK_CONTROL});
    ASSERT_NE(nullptr, main->MDIGetActive());
    EXPECT_EQ(firstWnd, main->MDIGetActive()->m_hWnd);
    EXPECT_EQ(ViewOf(first)->m_hWnd, ::GetFocus());
    Press(VK_F5);
    EXPECT_EQ(1, firstDoc->docCmds);
    Press(VK_F4, {VK_CONTROL});
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

// Two frames show one document, which must outlive the first closing and go with the second.
TEST_F(MdiApp, ClosingTheLastFrameDeletesTheDocumentUnlessItRefuses) {
    auto* doc = new TDoc;
    TChild* first = OpenChild(doc, "Первое");
    TChild* second = OpenChild(doc, "Второе");
    EXPECT_EQ(second, main->MDIGetActive());
    // GetNextView moves pos on and sets it to null after the last view, which ends the loop.
    POSITION pos = doc->GetFirstViewPosition();
    int views = 0;
    while (pos)
        views += doc->GetNextView(pos) ? 1 : 0;
    EXPECT_EQ(2, views);

    // Every view but the sender hears of a change.
    doc->UpdateAllViews(ViewOf(first));
    EXPECT_EQ(1, ViewOf(first)->updates); // only its initial update
    // One from its initial update and one from the call above.
    EXPECT_EQ(2, ViewOf(second)->updates);

    doc->refuseClose = TRUE;
    second->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(second->m_hWnd));
    doc->refuseClose = FALSE;
    // Taken while both frames stand, to be compared with the window that becomes active once
    // second is gone.
    HWND firstWnd = first->m_hWnd;
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(1, TDoc::alive); // another frame still shows it
    ASSERT_NE(nullptr, main->MDIGetActive());
    EXPECT_EQ(firstWnd, main->MDIGetActive()->m_hWnd); // the other child took over
    first->SendMessage(WM_CLOSE);
    EXPECT_EQ(0, TDoc::alive);
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

// The template creates the document, frame and view itself from their runtime classes; a null path
// asks for a new, untitled document.
TEST_F(MdiApp, TemplateMakesNumberedDocumentsInChildFrames) {
    CMultiDocTemplate tpl(IDR_JOURNAL, RUNTIME_CLASS(TDoc), RUNTIME_CLASS(TChild), RUNTIME_CLASS(TView));
    CDocument* a = tpl.OpenDocumentFile(nullptr);
    CDocument* b = tpl.OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // The title is the name from the resource string with a running number: "Журнал" and 1, then
    // 2.
    EXPECT_EQ(CString("Журнал1"), a->GetTitle());
    EXPECT_EQ(CString("Журнал2"), b->GetTitle());
    EXPECT_EQ(&tpl, a->GetDocTemplate());
    CMDIChildWnd* active = main->MDIGetActive();
    ASSERT_NE(nullptr, active);
    EXPECT_EQ(b, active->GetActiveDocument());
    CString title;
    active->GetWindowText(title);
    EXPECT_EQ(CString("Журнал2"), title);
    // The document's command reaches it through the active child.
    main->SendMessage(WM_COMMAND, ID_DOC_CMD, 0);
    EXPECT_EQ(1, static_cast<TDoc*>(b)->docCmds);
    // The template is a local and ends before TearDown, while its documents point back to it, so
    // they have to be closed here.
    tpl.CloseAllDocuments(FALSE);
    EXPECT_EQ(nullptr, tpl.GetFirstDocPosition());
}

// A single-document frame makes its own application, as it does not use the fixture, and must undo
// its own global settings at the end.
TEST(FrameSdi, MenuCommandsReachTheFrameAndUpdateHandlersGrayItems) {
    CWinApp app("Тест");
    auto* doc = new TDoc;
    auto* frame = new TSdiFrame;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(TView);
    ctx.m_pCurrentDoc = doc;
    // The one id finds the frame's menu, accelerators and title string. FWS_ADDTOTITLE puts the
    // document's title in front, so "Отчет" and "Редактор" give "Отчет - Редактор".
    ASSERT_TRUE(frame->LoadFrame(IDR_SDI, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &ctx));
    app.m_pMainWnd = frame;
    doc->SetTitle("Отчет");
    frame->InitialUpdateFrame(doc, TRUE);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(CString("Отчет - Редактор"), title);

    HMENU menu = frame->GetMenuHandle();
    ASSERT_TRUE(::IsMenu(menu));
    CMenu* file = CMenu::FromHandle(::GetSubMenu(menu, 0));
    // Captured by reference, so one chooser serves both picks below.
    UINT wanted = 0;
    orn::menu::SetPopupChooser([&](HMENU m, HWND, POINT, UINT) {
        // The user sees the items as the update handlers left them.
        EXPECT_TRUE(::GetMenuState(m, ID_NOHANDLER_CMD, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(::GetMenuState(m, ID_DISABLED_CMD, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(::GetMenuState(m, ID_CHILD_CMD, MF_BYCOMMAND) & MF_GRAYED);
        return wanted;
    });
    wanted = ID_CHILD_CMD;
    EXPECT_TRUE(file->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, frame));
    wanted = ID_DISABLED_CMD;
    // The call succeeds although the item is disabled; that nothing came of it shows in the
    // counters after the pump.
    EXPECT_TRUE(file->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, frame));
    orn::wnd::PumpPending();
    EXPECT_EQ(1, frame->saves);
    EXPECT_EQ(0, doc->disabledRuns);

    // Ctrl+S from the view's focus: the frame's accelerator.
    frame->GetActiveView()->SetFocus();
    orn::wnd::SetKeyDown(VK_CONTROL, true);
    orn::wnd::KeyDown('S');
    orn::wnd::KeyUp('S');
    orn::wnd::SetKeyDown(VK_CONTROL, false);
    orn::wnd::PumpPending();
    // One from the menu and one from the accelerator.
    EXPECT_EQ(2, frame->saves);

    // The chooser refers to a local of this test and must be gone before the test returns.
    orn::menu::SetPopupChooser(nullptr);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(0, TDoc::alive);
    EXPECT_EQ(nullptr, app.m_pMainWnd); // no pointer to the deleted frame is left
}

TEST_F(MdiApp, StatusBarCarriesTheMessageLineBelowTheClientWindow) {
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(main));
    // The separator makes pane 0 the one for messages; the other pane takes its text from the
    // string with its id.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    EXPECT_TRUE(bar.SetIndicators(indicators, 2));
    EXPECT_EQ(CString("CAP"), bar.GetPaneText(1));
    EXPECT_EQ(1, bar.CommandToIndex(ID_INDICATOR_CAPS));

    // A child frame's message goes to its top frame's status line.
    auto* doc = new TDoc;
    TChild* child = OpenChild(doc);
    child->SetMessageText("Найдено 25 записей...");
    EXPECT_EQ(CString("Найдено 25 записей..."), bar.GetPaneText(0));

    CRect client, barRect, mdiRect;
    main->GetClientRect(&client);
    bar.GetWindowRect(&barRect);
    // GetWindowRect answers in screen coordinates; both rectangles are brought into the main
    // window's client area so their edges can be compared.
    main->ScreenToClient(&barRect);
    ::GetWindowRect(main->m_hWndMDIClient, &mdiRect);
    main->ScreenToClient(&mdiRect);
    EXPECT_EQ(client.bottom, barRect.bottom);
    EXPECT_EQ(barRect.top, mdiRect.bottom); // the client window ends where the bar begins

    bar.UpdateWindow();
    // Marks the whole bar for painting, so the next UpdateWindow draws all of it and the recording
    // holds the message.
    bar.Invalidate();
    bar.UpdateWindow();
    const orn::gdi::Recording pic = orn::gdi::Picture(bar.m_hWnd);
    EXPECT_NE(nullptr, pic.FindText("Найдено 25 записей...")) << pic.Describe();
    // bar is a local and ends before TearDown destroys its parent, so its window goes first.
    bar.DestroyWindow();
}

// A form view on a dialog template, with its data exchange.
class TForm : public CFormView {
    DECLARE_DYNCREATE(TForm)
public:
    TForm() : CFormView(IDD_FORM) {}
    CString m_name = "Иванов";
    CString m_city;
    // Serves both directions: UpdateData(FALSE) writes the members to the fields, UpdateData(TRUE)
    // reads the fields back.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1001, m_name);
        DDX_Text(pDX, 1002, m_city);
    }
};
IMPLEMENT_DYNCREATE(TForm, CFormView)

TEST_F(MdiApp, FormViewShowsItsDataAndMovesWithTab) {
    auto* doc = new TDoc;
    auto* child = new TChild;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(TForm);
    ctx.m_pCurrentDoc = doc;
    ASSERT_TRUE(child->Create(nullptr, "Форма", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, main, &ctx));
    child->InitialUpdateFrame(doc, TRUE);
    auto* form = dynamic_cast<TForm*>(child->GetActiveView());
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(doc, form->GetDocument());
    CString text;
    form->GetDlgItemText(1001, text);
    EXPECT_EQ(CString("Иванов"), text); // written at the initial update

    form->GetDlgItem(1001)->SetFocus();
    orn::wnd::KeyDown(VK_TAB);
    orn::wnd::KeyUp(VK_TAB);
    orn::wnd::PumpPending();
    EXPECT_EQ(form->GetDlgItem(1002)->m_hWnd, ::GetFocus());

    // Changes just the field; m_city stays empty until UpdateData(TRUE) copies the text.
    form->SetDlgItemText(1002, "Минск");
    EXPECT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(CString("Минск"), form->m_city);
}

TEST_F(MdiApp, FormViewLivesAlsoAsAPlainChildOfAnotherWindow) {
    // As a form that a host dialog places on itself: no frame, no document.
    auto* form = new TForm;
    ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 200), main, 5000));
    EXPECT_EQ(nullptr, form->GetDocument());
    // The search goes up the parents to the nearest frame, here the main window itself.
    EXPECT_EQ(main, form->GetParentFrame());
    EXPECT_EQ(5000, form->GetDlgCtrlID());
    CRect r;
    form->GetWindowRect(&r);
    main->ScreenToClient(&r);
    // The rectangle given to Create decides the size, not the one of the dialog template.
    EXPECT_EQ(CRect(10, 10, 300, 200), r);
    form->m_name = "Сидоров";
    EXPECT_TRUE(form->UpdateData(FALSE));
    CString text;
    form->GetDlgItemText(1001, text);
    EXPECT_EQ(CString("Сидоров"), text);
    form->DestroyWindow(); // a view deletes itself with its window
}

class TScroll : public CScrollView {
    DECLARE_DYNCREATE(TScroll)
public:
    void OnInitialUpdate() override {
        // Set before the base class runs, so the range is known at the first update. In MM_TEXT a
        // unit is a pixel.
        SetScrollSizes(MM_TEXT, CSize(300, 2000));
        CScrollView::OnInitialUpdate();
    }
    void OnDraw(CDC* dc) override { dc->TextOut(0, 500, CString("строка")); }
};
IMPLEMENT_DYNCREATE(TScroll, CScrollView)

TEST_F(MdiApp, ScrollViewKeepsItsPositionInRangeAndDrawsShifted) {
    auto* doc = new TDoc;
    auto* child = new TChild;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(TScroll);
    ctx.m_pCurrentDoc = doc;
    ASSERT_TRUE(child->Create(nullptr, "Прокрутка", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 400, 300), main, &ctx));
    child->InitialUpdateFrame(doc, TRUE);
    auto* view = static_cast<TScroll*>(child->GetActiveView());
    CRect client;
    view->GetClientRect(&client);
    ASSERT_GT(client.Height(), 0);

    view->ScrollToPosition(CPoint(0, 480));
    EXPECT_EQ(CPoint(0, 480), view->GetScrollPosition());
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); // a line is a hundredth of the total
    // A line is 2000 / 100 = 20, so 480 becomes 500.
    EXPECT_EQ(CPoint(0, 500), view->GetScrollPosition());
    view->ScrollToPosition(CPoint(50, 5000));
    // The width of 300 fits the window, so x has no range and stays 0; y stops where the last part
    // of the 2000 fills the client area.
    EXPECT_EQ(CPoint(0, 2000 - client.Height()), view->GetScrollPosition()); // within the range
    view->ScrollToPosition(CPoint(0, 490));

    view->Invalidate();
    view->UpdateWindow();
    const orn::gdi::Recording pic = orn::gdi::Picture(view->m_hWnd);
    const orn::gdi::Operation* line = pic.FindText("строка");
    ASSERT_NE(nullptr, line) << pic.Describe();
    // Drawn at 500 with the view scrolled to 490, the text lands 10 below the top edge.
    EXPECT_EQ(CPoint(0, 10), CPoint(line->origin));
}

} // namespace
