// The journal's test world: a temporary installation whose database is the
// main connection, the process records as the host fills them, the scripted
// UI, and helpers that store queries and run SQL.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/marvosql/marvosql.h"
#include "squery.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "platform/win/afx.h"

namespace jt {

// The signatures list as shown: "caption|number|state" a line, and the text
// colour that the dialog's custom draw gives each line.
struct SignLines {
    std::vector<std::string> text;
    std::vector<COLORREF> colours;
};
inline SignLines ReadSignList(test::Dialog& d, UINT listId) {
    SignLines out;
    auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(d.item(static_cast<int>(listId))));
    EXPECT_NE(nullptr, list);
    if (!list) return out;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        out.text.push_back(std::string(list->GetItemText(i, 1)) + "|" + std::string(list->GetItemText(i, 2)) +
                           "|" + std::string(list->GetItemText(i, 3)));
        NMLVCUSTOMDRAW draw;
        draw.nmcd.hdr.hwndFrom = list->m_hWnd;
        draw.nmcd.hdr.idFrom = listId;
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
        ::SendMessage(d.hwnd(), WM_NOTIFY, listId, reinterpret_cast<LPARAM>(&draw));
        out.colours.push_back(draw.clrText);
    }
    return out;
}

class JournalTest : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database();

    // Runs SQL text; answers the return value.
    long Exec(const std::string& text) {
        sql.SetLangCmd(text.c_str());
        return sql.ExecProc();
    }
    // Sets the stored parameter of a query whose name ends so, or removes it
    // (value null); answers the return value.
    long SetStored(long id, const char* nameEnd, const char* value) {
        const std::string name = std::string("%") + nameEnd;
        sql.SetLangCmd(value
                           ? "UPDATE OrnQueryInputParam SET Value = @Value WHERE QueryID = @ID AND NameParam "
                             "LIKE @Name"
                           : "DELETE FROM OrnQueryInputParam WHERE QueryID = @ID AND NameParam LIKE @Name");
        if (value) sql.SetParam("@Value", value);
        sql.SetParam("@ID", &id);
        sql.SetParam("@Name", name.c_str());
        return sql.ExecProc();
    }
    // Adds a line to a query's answers, after its earlier lines; answers the return value.
    long AddAnswer(long id, const char* line) {
        sql.SetLangCmd("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (@ID, "
                       "(SELECT count(*) + 1 FROM OrnQueryAnswer WHERE QueryID = @Query), @Line)");
        sql.SetParam("@ID", &id);
        sql.SetParam("@Query", &id);
        sql.SetParam("@Line", line);
        return sql.ExecProc();
    }
    // Stores a query of a type with parameters "name=value", state and officer
    // (the workstation's user's by default); answers its ID.
    long Store(long type, std::vector<std::pair<const char*, const char*>> params, long state = 16,
               long officer = test::Installation::current()->officer(), const char* created = nullptr) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Err.Status = state;
        q.Officer = officer;
        for (auto& [name, value] : params)
            q.AddParam(sInputParam(0, 0, name, value));
        EXPECT_EQ(1, q.Insert(&sql, 1));
        if (created)
            Exec("UPDATE OrnQuery SET DateTimeIn = '" + std::string(created) +
                 "' WHERE ID = " + std::to_string(q.ID));
        return q.ID;
    }
    // Pumps the main thread's messages until no loader runs.
    static void WaitLoaded();
};

} // namespace jt
