// The table "Основные виды деятельности" (_TableMKA): the main kinds of
// activity with their weights in the proceeds and licences, and its row dialog.
#pragma once
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kMainActivityDialog = 142;

class CMainKindActivitiesWnd : public CTableWnd<sMainKindActivitiesRow> {
public:
    CMainKindActivitiesWnd();
};

// The same table with the licence's three columns under one heading over two
// title rows.
class CLicenceTitledActivitiesWnd : public CMainKindActivitiesWnd {
public:
    BOOL Create(CWnd* page, UINT id) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
};

// The row dialog: OK writes the row only when every value passed.
bool EditMainKindActivity(sMainKindActivitiesRow& row, int mode, CWnd* parent);
orn::res::DialogTemplate MainActivityDialogTemplate();

} // namespace quest
