// The tables a questionnaire page holds in its frame controls: each with its
// parameter, some switched on and off by a "Да"/"Нет" answer (a table whose
// answer is not "Да" loses its rows and is locked), some with periods kept in
// parameters of their own; and the balance and income lines with their units.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/infolineswnd.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/questpage.h"

namespace quest {

// The page's tables, kept by the page (whose fields hold the answers).
class HostedTables {
public:
    explicit HostedTables(CFieldFormView& page) : m_page(page) {}

    struct Table {
        CTableWndBase* wnd;
        int frame;
        TableSlot slot;
        const char* answer;
        int yes, no;
        std::function<void(std::vector<CParam>&)> load, save;
        // What the table keeps in parameters of its own (its periods).
        std::function<void(std::vector<CParam>&, int mode)> loadMore;
        std::function<void(std::vector<CParam>&)> saveMore;
    };
    // Lists a table on its frame; an answer's field is listed on the page.
    template <class Wnd>
    Table& Host(Wnd*& wnd, std::unique_ptr<Wnd> table, int frame, const char* param,
                const char* answer = nullptr, int yes = 0, int no = 0, FieldKind kind = FieldKind::YesNo,
                int initial = -1);
    // The receipts, with their months in parameters of their own ("Да" is 1178).
    void HostTaking(CTakingWnd*& wnd, std::unique_ptr<CTakingWnd> table, int no,
                    FieldKind kind = FieldKind::YesNo);
    // Borrowed funds (variant 0) or guarantees (1), with their years in parameters of their own.
    void HostBorrowed(CBorrowedFundsWnd*& wnd, std::unique_ptr<CBorrowedFundsWnd> table, int variant,
                      int frame, const char* answer, int yes, int no, FieldKind kind = FieldKind::YesNo);
    // A window the page keeps for as long as the tables.
    void Keep(std::unique_ptr<CWnd> wnd) { m_wnds.push_back(std::move(wnd)); }

    // Places each table on its frame.
    void Create();
    // Reads the tables (edit and copy mode), then the answers' rules. A text
    // a table cannot read does not keep the others from theirs: the messages
    // come back (empty when every table was read), the text is kept as stored.
    CString Load();
    void Save();
    // Every table whose answer is not "Да" loses its rows and is locked.
    void SwitchRules();
    // A click on an answer's button: the rules. True when it was one.
    bool Clicked(int id);

private:
    CFieldFormView& m_page;
    std::vector<std::unique_ptr<CWnd>> m_wnds;
    std::deque<Table> m_tables;
};

template <class Wnd>
HostedTables::Table& HostedTables::Host(Wnd*& wnd, std::unique_ptr<Wnd> table, int frame, const char* param,
                                        const char* answer, int yes, int no, FieldKind kind, int initial) {
    wnd = table.get();
    m_wnds.push_back(std::move(table));
    m_tables.push_back(Table{wnd, frame, TableSlot{param}, answer, yes, no, {}, {}, {}, {}});
    Table& h = m_tables.back();
    Wnd* w = wnd;
    h.load = [w, &h](std::vector<CParam>& params) { LoadTable(*w, h.slot, params); };
    h.save = [w, &h](std::vector<CParam>& params) { SaveTable(*w, h.slot, params); };
    if (answer) m_page.AddField(answer, yes, kind, nullptr, initial);
    return h;
}

// Reads the table as LoadTable does, but a text it cannot read adds its
// message to `errors` (a line each) in place of stopping the page's loading.
template <class Wnd>
void LoadTableNoted(Wnd& table, TableSlot& slot, std::vector<CParam>& params, CString& errors) {
    try {
        LoadTable(table, slot, params);
    } catch (const CString& error) {
        if (!errors.IsEmpty()) errors += "\n";
        errors += error;
    }
}

// A help button of a page (a command of code 0 whose control the help table
// lists for the page's template): its pop-up. True when it was one.
bool PageHelpButton(CWnd& page, UINT templateId, WPARAM wParam);

// The balance and income lines a page holds (variant 0 the organisation's,
// 1 the entrepreneur's) with their dates, units and the flag that there are
// no data for this year.
struct InfoLinesBlock {
    std::unique_ptr<CInfoLinesWnd> assets, income;
    TableSlot assetsSlot{"_TableInfoAssets"}, incomeSlot{"_TableInfoIncome"};
    int variant = 0;
    int noData = 0;
    int units = 0; // 0 millions, 1 thousands of roubles (the radios' index)
    int incomeUnits = 0;

    // The tables (of one variant) on their frames 1191 and 1198.
    void Create(CWnd* page, std::unique_ptr<CInfoLinesWnd> assets, std::unique_ptr<CInfoLinesWnd> income);
    void Exchange(CDataExchange* pDX);
    // A new organisation's questionnaire in the first half year has no data
    // for this year yet; edit and copy read the stored lines. The messages of
    // the lines' texts that could not be read come back (as HostedTables::Load).
    CString Load(CQuestOwner& owner);
    void Save(CQuestOwner& owner);
    // The units radio clicked: the income's follow the balance's.
    void UnitsChosen();
    // The lines are filled in (the simplified taxation's questionnaire) or
    // locked with their amounts gone.
    void Enable(bool on);
};

} // namespace quest
