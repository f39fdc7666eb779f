// The set-up of the payment-demand selection dialog, opened as a user sees it.
#include "demandselect.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ostrevan/globaldata.h"
#include "scripted_ui.h"
#include "testing/installation.h"

namespace {

// Builds the dialog's form in code. The table is a local static, made on the first call, so it is
// complete before the registrar below is constructed and outlives it.
const orn::res::Table& Forms() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate d;
        d.id = CSelectEstravonDlg::IDD;
        d.caption = "Выберите расчетный документ";
        d.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        d.cx = 300;
        d.cy = 200;
        // Both date fields start disabled, in keeping with "За сегодня" being the choice the
        // dialog opens on.
        const DWORD date = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_DISABLED;
        d.items = {
            {1010, "Button", "За период", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP, 5, 5, 60,
             10},
            {1011, "Button", "За сегодня", WS_VISIBLE | BS_AUTORADIOBUTTON, 5, 18, 60, 10},
            {1012, "Edit", "", date, 80, 5, 60, 12},
            {1013, "Edit", "", date, 150, 5, 60, 12},
            {1014, "Static", "Grid", WS_VISIBLE | WS_BORDER, 5, 35, 280, 120},
            {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 170, 50, 14},
            {IDCANCEL, "Button", "Отмена", WS_VISIBLE | WS_TABSTOP, 60, 170, 50, 14},
        };
        t.dialogs.push_back(d);
        return t;
    }();
    return table;
}
// Constructed at program start, before any test opens the dialog.
const orn::res::Registrar g_forms(Forms());

// What the plug-in adds: a grid window and the loading, recorded.
class Picker : public CSelectEstravonDlg {
public:
    using CSelectEstravonDlg::CSelectEstravonDlg;

    // One call of LoadDocList: the dates are copied, as the call gives only pointers to them,
    // while the account stays a pointer so that the test can compare its identity.
    struct Load {
        Date from, to;
        const Account* account;
        bool gridExisted;
    };
    std::vector<Load> loads;
    std::vector<std::pair<UINT, BOOL>> redraws; // (flags, hint), and when
    std::vector<size_t> redrawAfterLoads;

    int LoadDocList(Date* start, Date* end, const Account* account) override {
        // A call with a null argument is not recorded, so an entry in loads also proves that the
        // dialog passed both dates and the account.
        if (!start || !end || !account) return 0;
        loads.push_back({*start, *end, account, m_pGrid && m_pGrid->GetSafeHwnd()});
        return 1;
    }

protected:
    void CreateGrid() override {
        m_pGrid = std::make_unique<CWnd>();
        m_pGrid->SubclassDlgItem(IDC_GRID, this);
    }
    void RedrawGrid(UINT flags, BOOL hint) override {
        redraws.emplace_back(flags, hint);
        // The number of loads so far gives the order of events: 1 means that the redraw followed
        // the first load, 0 that it came too early.
        redrawAfterLoads.push_back(loads.size());
    }
};

TEST(DemandSelection, OpensOnTheOperationalDayWithTodayChecked) {
    test::Installation inst;
    test::ScriptedUi ui;
    // The global data is shared by the whole program, so a copy is kept and put back after the
    // dialog closes.
    GlobalData global = *GetGlobalData();
    GlobalData saved = global;
    global.OperDate = Date(15, 3, 2026);
    SetGlobalData(global);

    Account account(3012, 12345678, 9);
    Picker picker(&account);
    // Set before DoModal, which does not return until the dialog is closed; the handler checks the
    // opened dialog and then closes it with Cancel.
    ui.onDialog(CSelectEstravonDlg::IDD, [&](test::Dialog& d) {
        EXPECT_EQ(BST_CHECKED, d.checked(1011));
        EXPECT_EQ(BST_UNCHECKED, d.checked(1010));
        EXPECT_NE(-1, d.text(1012).Find("15")) << "the start date is shown";
        EXPECT_EQ(d.text(1012).Left(10), d.text(1013).Left(10));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, picker.DoModal());
    // Restored before the ASSERT lines, since a failed ASSERT leaves the test at once and the
    // changed day would stay for later tests.
    SetGlobalData(saved);

    ASSERT_EQ(1u, picker.loads.size());
    const auto& load = picker.loads[0];
    EXPECT_TRUE(load.gridExisted) << "the grid is made before the list loads";
    EXPECT_EQ(&account, load.account);
    EXPECT_EQ(15, load.from.GetDay());
    EXPECT_EQ(3, load.from.GetMonth());
    EXPECT_EQ(2026, load.from.GetYear());
    EXPECT_EQ(0, load.from.GetHour());
    EXPECT_EQ(0, load.from.GetSecond());
    // The two ends agree in ToLong though their hours differ, so ToLong tells only the day. The
    // period runs from 00:00:00 to 23:59:59 of 15 March 2026, and documents of any hour fall
    // within it.
    EXPECT_EQ(load.from.ToLong(), load.to.ToLong());
    EXPECT_EQ(23, load.to.GetHour());
    EXPECT_EQ(59, load.to.GetMinute());
    EXPECT_EQ(59, load.to.GetSecond());
    ASSERT_EQ(1u, picker.redraws.size());
    EXPECT_EQ((std::pair<UINT, BOOL>{2, 1}), picker.redraws[0]);
    EXPECT_EQ(1u, picker.redrawAfterLoads[0]) << "redrawn after the loading";
}

} // namespace
