// A journal window opened as the host opens it: the main window, the journal
// module loaded by name, a journal of one type with its rows loaded, and
// readers of its cells.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "../childframe.h"
#include "../querydoc.h"
#include "../queryview.h"
#include "../toolresource.h"
#include "../viewtools.h"
#include "core/ostrevan/globaldata.h"
#include "journal_fixture.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

namespace jt {

using PFN_RUNQUERY = CFrameWnd* (*)(sQueryType, CWnd*, BOOL, BOOL);

class JournalWindow : public JournalTest {
protected:
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    HMODULE module = nullptr;
    CQueryChildFrame* frame = nullptr;
    std::optional<std::string> keptTmpDir;

    void SetUp() override {
        // What the journal writes into the temporary folder (its print file) stays in the test's own.
        if (const char* kept = std::getenv("TMPDIR")) keptTmpDir = kept;
        const std::string tmp = orn::path::NativeString(session.installation().path("tmp"));
        std::filesystem::create_directories(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        module = LoadLibrary("Raventhal.dll");
        ASSERT_NE(nullptr, module);
        // Each test's journals are a new process's: its types decide what the menus offer.
        CQueryView::ForgetProcessChoices();
        // The follow's turns come as a test gives them, not after a rest.
        CQueryDocument::FollowRest() = 0;
    }
    void TearDown() override {
        WaitLoaded();
        CQueryDocument::FollowRest() = 4;
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (module) FreeLibrary(module);
        if (keptTmpDir)
            setenv("TMPDIR", keptTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // Opens the journal of a type through the export, the period not asked, and waits for its rows.
    void Open(long type) {
        frame = nullptr;
        auto run = reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(module, "RunQuery"));
        ASSERT_NE(nullptr, run);
        sQueryType t;
        t.QueryType = type;
        ASSERT_EQ(1, t.Load(&sql));
        // The journal lists from the operational date back: the stored queries are older.
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(run(t, main, FALSE, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // Opens the window of all queries, as the host's task does, and waits for its rows.
    void OpenAll() {
        frame = nullptr;
        auto run = reinterpret_cast<CFrameWnd* (*)(CWnd*, BOOL)>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, run);
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // "Добавление нового запроса" answered with the type whose item reads
    // `item` (or begins with it, when `prefix`).
    void ChooseNewType(const char* item, bool prefix = false) {
        ui.onDialog(IDD_NEW_QUERY, [item, prefix](test::Dialog& d) {
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
            int found = -1;
            for (int i = 0; i < list->GetItemCount(); ++i) {
                const CString text = list->GetItemText(i, 0);
                if (prefix ? text.Find(item) == 0 : text == item) found = i;
            }
            ASSERT_NE(-1, found);
            list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            d.click(IDOK);
        });
    }
    // Whether the journal shows the query, its reads ended.
    bool Lists(long id) {
        return !doc()->IsLoading() && !doc()->QuietLoad() && view()->RowOfQuery(id, 0) != 0;
    }
    CQueryDocument* doc() { return frame->m_pDocument; }
    CQueryView* view() { return doc()->m_pView; }
    // The text of a data cell.
    std::string Cell(ROWCOL row, ROWCOL col) {
        CGXStyle style;
        char buffer[1024] = {};
        view()->GetString(row, col, buffer, style);
        return buffer;
    }
    ROWCOL ColumnOf(long kind) {
        for (ROWCOL c = 1; c <= view()->GetColCount(); ++c)
            if (view()->GetColumnID(c) == kind) return c;
        return 0;
    }
    std::vector<std::string> Column(long kind) {
        std::vector<std::string> out;
        for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
            out.push_back(Cell(r, ColumnOf(kind)));
        return out;
    }
    static SignLines ReadSignList(test::Dialog& d) { return jt::ReadSignList(d, IDC_SIGN_LIST); }
};

} // namespace jt
