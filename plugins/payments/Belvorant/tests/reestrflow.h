// The register window as a user opens it from the host's task menu: the
// stored queries, the period dialog as the user fills it, the grid's columns.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "plugins/requests/tests/budgetflow.h"
#include "reestr.h"

namespace belvorant_test {

using budget_test::HostSession;

const char* const kRegister = "Реестр документов";
constexpr int kPeriodDialog = 129;

class ReestrFlow : public HostSession {
protected:
    long Store(long type, long state, std::vector<std::pair<const char*, const char*>> params,
               const char* created) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Err.Status = state;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Account = Account(3012, 12345678, 9); // the demo client's first account
        for (auto& [name, value] : params)
            q.AddParam(sInputParam(0, 0, name, value));
        EXPECT_EQ(1, q.Insert(nullptr, 1));
        Column("UPDATE OrnQuery SET DateTimeIn = '" + std::string(created) +
               "' WHERE ID = " + std::to_string(q.ID));
        return q.ID;
    }
    // "YYYY-MM-DD hh:mm:ss.000" of a day of the current month.
    static std::string ThisMonth(int day, const char* time) {
        const Date today;
        char text[40];
        std::snprintf(text, sizeof text, "%04ld-%02d-%02d %s.000", today.GetYear(), today.GetMonth(), day,
                      time);
        return text;
    }
    // The period dialog as the user fills it: the type, and the states
    // ticked in the list (none: the single-state choice, all states).
    void OnPeriod(const char* type, std::vector<long> ticked) {
        ui.onDialog(kPeriodDialog, [type, ticked](test::Dialog& d) {
            d.choose(1022, type);
            if (!ticked.empty()) {
                d.click(1018);
                auto* states = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(d.item(1019)));
                ASSERT_NE(nullptr, states);
                for (int i = 0; i < states->GetCount(); ++i) {
                    const long code = reinterpret_cast<sReestrStateItem*>(states->GetItemDataPtr(i))->Code;
                    states->SetCheck(i, std::find(ticked.begin(), ticked.end(), code) != ticked.end());
                }
            }
            d.click(IDOK);
        });
    }
    static std::vector<std::string> Col(CGXGridCore& grid, ROWCOL col) {
        std::vector<std::string> cells;
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r)
            cells.push_back(Cell(grid, r, col).GetString());
        return cells;
    }
    CReestrDoc* Doc(CBaseChildFrame* frame) { return static_cast<CReestrDoc*>(frame->GetActiveDocument()); }
};

} // namespace belvorant_test
