// What the amendment plug-ins' tests share: the journal of every query with
// New choosing a type from its list, the last query printed to a file, the
// module's check on a record, and a query the bank returned edited (status
// 71) with its answer rows.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "journal/resource.h"
#include "journal/toolresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"

namespace jt::guarantees {

class AmendWindow : public requests::PluginWindow {
protected:
    // The journal of every query, opened as the task does.
    void OpenJournal() {
        auto run = reinterpret_cast<CFrameWnd* (*)(CWnd*, BOOL)>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, run);
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // New, the type's line chosen; fill runs on the form's dialog.
    void NewFromJournal(const char* item, std::function<void(test::Dialog&)> fill) {
        ui.onDialog(IDD_NEW_QUERY, [item](test::Dialog& d) {
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
            int found = -1;
            for (int i = 0; i < list->GetItemCount(); ++i)
                if (list->GetItemText(i, 0) == item) found = i;
            ASSERT_NE(-1, found) << Cp1251ToUtf8(item);
            list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            d.click(IDOK);
        });
        ui.onDialog(129, std::move(fill));
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
    }
    // The journal's first row printed through the print list: the file's text.
    std::string PrintFirstRow() {
        session.installation().installForms();
        view()->SetCurrentCell(1, 1);
        view()->SelectRange(CGXRange().SetRows(1, 1));
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
        frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
        std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The journal's window with the module's check; messages answered OK.
    void SetUpModule(const char* name) {
        JournalWindow::SetUp();
        check = CheckOf(name);
        ASSERT_NE(nullptr, check);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        // The bank's countries the beneficiary is chosen from.
        for (const char* row : {"(0, 18, 112, 1, 'Беларусь')", "(0, 18, 643, 1, 'Россия')"}) {
            MainConnection->SetLangCmd((std::string("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, "
                                                    "IsOpen, AnalyticName) VALUES ") +
                                        row)
                                           .c_str());
            ASSERT_EQ(1, MainConnection->ExecProc());
        }
    }
    // Runs the check with the messages cleared first.
    long Run(CLIENT_SQUERY::sQuery& q) {
        ui.clearMessages();
        return check(&q, nullptr);
    }
    // The first message as shown (code page 1251), and as the log reads it.
    std::string Raw() { return ui.messages().empty() ? "" : ui.messages()[0].text.GetString(); }
    std::string Message() { return Cp1251ToUtf8(Raw()); }

    // The record stored as the bank returned it edited, with its answer rows.
    static long StoreBankEdited(const CLIENT_SQUERY::sQuery& made, const std::vector<const char*>& answers) {
        CLIENT_SQUERY::sQuery q = made;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 71;
        if (q.Insert(MainConnection, 1) != 1) return 0;
        for (const char* line : answers) {
            long id = q.ID;
            MainConnection->SetProcCmd("OrnQueryAnswerInsert");
            MainConnection->SetParam("ID", &id);
            MainConnection->SetParam("@OutputParam", line);
            if (MainConnection->ExecProc() != 1) return 0;
        }
        return q.ID;
    }
    // The parameter list the journal hands a form for a stored query.
    static std::vector<CParam> ListOf(const CLIENT_SQUERY::sQuery& q) {
        std::vector<CParam> params;
        for (const sInputParam& p : q.InputParams)
            params.emplace_back(CString(), p.Name, CString(), p.Value);
        return params;
    }

    PFN_CHECKQUERY check = nullptr;
};

} // namespace jt::guarantees
