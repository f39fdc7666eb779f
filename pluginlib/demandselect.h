// The selection dialog of received payment demands: its set-up (data
// exchange of the period, the initial state, destruction). The plug-in that
// shows the dialog derives from it and gives the list: its grid (made inside
// the dialog when it opens), the loading of the demands of a period and the
// grid's redraw after each loading.
#pragma once
#include <memory>

#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "platform/win/afx.h"

class CSelectEstravonDlg : public CDialog {
public:
    enum { IDD = 131 };
    enum {
        IDC_PERIOD = 1010, // "За период"
        IDC_TODAY = 1011,  // "За сегодня"
        IDC_DATE_FROM = 1012,
        IDC_DATE_TO = 1013,
        IDC_GRID = 1014,
    };

    // account: the value passed on to the list loading (borrowed, may be null).
    explicit CSelectEstravonDlg(const Account* account, CWnd* parent = nullptr, UINT templateId = IDD);
    ~CSelectEstravonDlg() override;

    // Reads the demands of the period into the list; 0 when one of the
    // three is missing.
    virtual int LoadDocList(Date* start, Date* end, const Account* account) = 0;

    Date m_DateFrom{0L};
    Date m_DateTo{0L};
    const Account* m_pAccount = nullptr;

protected:
    // Makes the list grid inside the dialog; it is kept in m_pGrid.
    virtual void CreateGrid() = 0;
    // The grid's operation after every loading of the list (called with 2, 1).
    virtual void RedrawGrid(UINT flags, BOOL createHint) = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Sets the period to the operational day, 00:00:00 to 23:59:59.
    void SetToday();

    // Declared before the date edits, so that the edits go first, then the grid.
    std::unique_ptr<CWnd> m_pGrid;
    DateEdit m_DateFromEdit;
    DateEdit m_DateToEdit;
};
