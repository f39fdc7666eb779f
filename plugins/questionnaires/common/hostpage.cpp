/*
 * Moves the tables of a questionnaire page between their windows and the owner's parameters.
 * HostTaking and HostBorrowed list a table through Host and add callbacks for its periods. Create
 * then makes the windows of the listed tables, Load and Save run the callbacks in the order of
 * listing, and SwitchRules locks or frees tables by the answers. InfoLinesBlock handles its two
 * tables itself, and its Create must come first because it sets the tables and the variant the
 * other methods use. Failures travel as thrown CString messages, part of which the Load methods
 * collect into their result.
 */
#include "hostpage.h"

#include "core/carbonel/date.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "rowcells.h"

namespace quest {

void HostedTables::HostTaking(CTakingWnd*& wnd, std::unique_ptr<CTakingWnd> table, int no, FieldKind kind) {
    Table& h = Host(wnd, std::move(table), 1051, "_TableTaking", "HaveTaking", 1178, no, kind);
    // The callbacks outlive this call, so they capture a copy of the pointer and not the caller's
    // reference.
    CTakingWnd* taking = wnd;
    h.loadMore = [taking](std::vector<CParam>& params, int mode) {
        CString error;
        if (!taking->LoadMonthParams(params, mode, error)) throw error;
        if (taking->GetSafeHwnd()) taking->Redraw();
    };
    h.saveMore = [taking](std::vector<CParam>& params) {
        CString error;
        if (!taking->SaveMonthParams(params, error)) throw error;
    };
}

void HostedTables::HostBorrowed(CBorrowedFundsWnd*& wnd, std::unique_ptr<CBorrowedFundsWnd> made, int variant,
                                int frame, const char* answer, int yes, int no, FieldKind kind) {
    // The variant picks the parameter the rows are kept in; the years go through the callbacks
    // below.
    Table& h = Host(wnd, std::move(made), frame, variant == 0 ? "_TableBorrowedFunds" : "_TableGuarantFunds",
                    answer, yes, no, kind);
    CBorrowedFundsWnd* table = wnd;
    h.loadMore = [table](std::vector<CParam>& params, int mode) {
        CString error;
        if (!table->LoadYearParams(params, mode, error)) throw error;
        if (table->GetSafeHwnd()) table->Redraw();
    };
    h.saveMore = [table](std::vector<CParam>& params) {
        CString error;
        if (!table->SaveYearParams(params, error)) throw error;
    };
}

void HostedTables::Create() {
    for (Table& h : m_tables)
        h.wnd->Create(&m_page, static_cast<UINT>(h.frame));
}

CString HostedTables::Load() {
    CQuestOwner& owner = *m_page.Owner();
    std::vector<CParam>& params = owner.GetParams();
    CString errors;
    if (owner.ReadsParams())
        for (Table& h : m_tables) {
            // One try covers both steps of a table: when its rows fail, its periods are skipped
            // too, and the loop goes on with the next table.
            try {
                h.load(params);
                if (h.loadMore) h.loadMore(params, owner.GetMode());
            } catch (const CString& error) {
                if (!errors.IsEmpty()) errors += "\n";
                errors += error;
            }
        }
    // Runs even when no parameters are read, so a new questionnaire also starts with its tables
    // locked or open according to the answers.
    SwitchRules();
    return errors;
}

void HostedTables::Save() {
    std::vector<CParam>& params = m_page.Owner()->GetParams();
    // Nothing is caught here: a thrown message ends the loop, with the tables before it already
    // written to the parameters.
    for (Table& h : m_tables) {
        h.save(params);
        if (h.saveMore) h.saveMore(params);
    }
}

void HostedTables::SwitchRules() {
    // Brings the radio buttons' state into the page's fields first; without it Number would give
    // the answer from before the click.
    m_page.UpdateData(TRUE);
    for (Table& h : m_tables) {
        if (!h.answer) continue;
        // Index 0 is "Да". An answer not yet given (-1) counts as not "Да" and locks the table as
        // well.
        const bool on = m_page.Number(h.answer) == 0;
        if (!on) h.wnd->DeleteAllRows();
        h.wnd->EnableWindow(on);
        if (h.wnd->GetSafeHwnd()) h.wnd->Redraw();
    }
    m_page.UpdateData(FALSE);
}

bool HostedTables::Clicked(int id) {
    for (const Table& h : m_tables)
        if (h.answer && (id == h.yes || id == h.no)) {
            // One pass applies the rules to all the tables, so the first match is enough even if
            // several share an answer.
            SwitchRules();
            return true;
        }
    return false;
}

bool PageHelpButton(CWnd& page, UINT templateId, WPARAM wParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != 0 || GetHelpTopic(static_cast<int>(templateId), id) == 0) return false;
    ShowFieldHelp(&page, templateId, id);
    return true;
}

// ---------------------------------------------------------------- the balance and income lines

void InfoLinesBlock::Create(CWnd* page, std::unique_ptr<CInfoLinesWnd> a, std::unique_ptr<CInfoLinesWnd> i) {
    assets = std::move(a);
    income = std::move(i);
    // Load and Save choose the income's period parameters by this variant, taken from the balance
    // table; the income table has to be of the same one.
    variant = assets->Variant();
    assets->Create(page, 1191);
    income->Create(page, 1198);
}

void InfoLinesBlock::Exchange(CDataExchange* pDX) {
    DDX_Radio(pDX, 1493, units);
    DDX_Radio(pDX, 1494, incomeUnits);
}

// The organisation's income has dates of its own, the entrepreneur's a count
// of this year's months.
CString InfoLinesBlock::Load(CQuestOwner& owner) {
    std::vector<CParam>& params = owner.GetParams();
    CString error, errors;
    // January to June of a new organisation's questionnaire set the flag, July onwards leaves it
    // alone. A stored flag read below replaces this value.
    if (variant == 0 && owner.GetMode() == 0 && Date().GetMonth() <= 6) noData = 1;
    if (owner.ReadsParams()) {
        int stored = 0, flag = 0;
        // These calls return true on failure, so the chain stops at the first one that fails and
        // its message is thrown.
        if (GetParamInt(params, "InfAssMonType", stored, error) ||
            GetParamInt(params, "InfoAssetsNoData", flag, error) ||
            GetParamDate(params, "Date1Assets", assets->FirstDate(), error) ||
            GetParamDate(params, "Date2Assets", assets->SecondDate(), error))
            throw error;
        // The parameter holds the radio's index plus one: 1 gives 0 (millions), 2 gives 1
        // (thousands). A stored 0 is taken as thousands.
        units = incomeUnits = stored != 0 ? stored - 1 : 1;
        noData = flag;
        LoadTableNoted(*assets, assetsSlot, params, errors);
        if (variant == 0) {
            if (GetParamDate(params, "Date1Income", income->FirstDate(), error) ||
                GetParamDate(params, "Date2Income", income->SecondDate(), error))
                throw error;
        } else {
            int months = 0;
            if (GetParamInt(params, "CountMonthIncome", months, error)) throw error;
            income->SetMonthCount(months);
        }
        LoadTableNoted(*income, incomeSlot, params, errors);
    }
    // Done whether or not anything was read, so that both tables agree with the radio. They take
    // the units counted from 1, as the parameter does.
    assets->SetUnits(units + 1);
    income->SetUnits(units + 1);
    return errors;
}

void InfoLinesBlock::Save(CQuestOwner& owner) {
    std::vector<CParam>& params = owner.GetParams();
    CString error, text;
    if (SetParamInt(params, "InfAssMonType", units + 1, error) ||
        SetParamInt(params, "InfoAssetsNoData", noData, error) ||
        SetParamDate(params, "Date1Assets", assets->FirstDate(), error) ||
        SetParamDate(params, "Date2Assets", assets->SecondDate(), error))
        throw error;
    // A text that could not be read stays in the parameter as it was; writing the table here would
    // replace it with rows that do not hold its data.
    if (!assetsSlot.unreadable) {
        assets->Save(text);
        if (SetParamValue(params, "_TableInfoAssets", text, error)) throw error;
    }
    if (variant == 0) {
        if (SetParamDate(params, "Date1Income", income->FirstDate(), error) ||
            SetParamDate(params, "Date2Income", income->SecondDate(), error))
            throw error;
    } else if (SetParamInt(params, "CountMonthIncome", income->MonthCount(), error)) {
        throw error;
    }
    if (!incomeSlot.unreadable) {
        income->Save(text);
        if (SetParamValue(params, "_TableInfoIncome", text, error)) throw error;
    }
}

void InfoLinesBlock::Enable(bool on) {
    for (CInfoLinesWnd* table : {assets.get(), income.get()}) {
        if (!on) {
            // The lines themselves stay, with their numbers and captions. The totals are worked
            // out again from the emptied amounts, and switching back on does not restore what was
            // cleared.
            ClearInfoSums(table->Lines());
            table->CalcTotals();
        }
        table->EnableWindow(on);
        table->Redraw();
    }
}

void InfoLinesBlock::UnitsChosen() {
    // Works from the field and not from the control, so the page must have exchanged its data
    // after the click before calling this.
    incomeUnits = units;
    assets->SetUnits(units + 1);
    income->SetUnits(units + 1);
}

} // namespace quest
