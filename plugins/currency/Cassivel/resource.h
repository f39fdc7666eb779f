// Cassivel's resources: the application form, the goods dialogs, the
// documents grid's menu and the add buttons' picture.
#pragma once
#include "platform/win/types.h"

#define IDD_BUYOUT 1008
#define IDD_TNVED 2000
#define IDD_GOODSNAME 2001
#define IDR_TARGETGRID_MENU 129
#define IDB_ADD_FIRM 1059

#define ID_TARGET_CLEAR 32771
#define ID_TARGET_ADD 32772
#define ID_TARGET_DELETE 32773

#define IDC_TNVED_GRID 1043
#define IDC_GOODS_CODE 1085
#define IDC_GOODS_NAME 1086

namespace cassivel {
// The module of the resources (for CModuleResourceManage).
HINSTANCE ResourceModule();
} // namespace cassivel
