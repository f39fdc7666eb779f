// Ids of the journal module's resources: dialogs, controls, menus, strings.
#pragma once

enum : unsigned {
    IDR_QUERY_MENU = 1534,  // "Запрос"
    IDR_QUERY_ACCEL = 1535, // the journal's keys
    IDI_HOST = 17129,       // the host's icon

    IDD_TYPE_SELECT = 1529, // "Выбор запроса"
    IDC_TYPE_LIST = 1001,
    IDI_QUERY_TYPE = 1530,
    IDD_PARAM_FORM = 1536, // the empty dialog of the parameter form
    IDC_PARAM_FIELD = 1111,
    IDD_PERIOD = 1541, // "Параметры просмотра запросов"
    IDC_PERIOD_FROM = 1011,
    IDC_PERIOD_TO = 1012,
    IDD_ACCOUNT = 1562, // "Счет запроса"
    IDC_ACCOUNT_COMBO = 1004,
    IDD_FILTER_SERVICE = 1551,
    IDD_FILTER_PARAMS = 1550,
    IDC_F_ID = 1009,
    IDC_F_TYPE = 1010,
    IDC_F_DATEIN1 = 1011,
    IDC_F_DATEIN2 = 1012,
    IDC_F_DATESEND1 = 1013,
    IDC_F_DATESEND2 = 1014,
    IDC_F_DATEANS1 = 1017,
    IDC_F_DATEANS2 = 1018,
    IDC_F_ACCOUNT = 1004,
    IDC_F_OFFICER = 1020,
    IDC_F_STATE = 1022,
    IDC_F_COND_GRID = 1027,
    IDC_F_CLEAR = 1068,

    // Commands of the journal view.
    ID_Q_ADD = 2420,
    ID_Q_DEL = 2421,
    ID_Q_PRINT = 2422,
    ID_Q_EDIT = 3178,
    ID_Q_COPY = 3179,
    ID_Q_COPY_ACC = 32792,
    ID_Q_ENABLE_SEND = 32780,
    ID_Q_DISABLE_SEND = 32781,
    ID_Q_FREE_AWAITING = 32806, // an order that may be at the bank freed to go again
    ID_Q_FILTER = 32782,
    ID_Q_QUICK_FILTER = 32800,
    ID_Q_EXPORT = 32784,
    ID_Q_IMPORT = 32783,
    ID_Q_EXPIMP_SETTINGS = 32785,
    ID_Q_PRINT_LIST = 32786,
    ID_Q_ADD_TEMPLATE = 32787,
    ID_Q_FROM_TEMPLATE = 32788,
    ID_Q_SUM_SELECTED = 32789,
    ID_Q_SIGNS = 32791,
    ID_Q_INOUT_PARAMS = 104,
    ID_Q_TEXT_COLOURS = 32795,
    ID_Q_REFRESH = 17080,

    // Strings.
    IDS_NO_TYPE = 3180,
    IDS_NO_ENTRY = 3181,
    IDS_NO_MODULE = 3182,
};

// Messages of the journal.
enum : unsigned {
    WM_QUERY_REFRESH = 0x2607,   // the mail module after an exchange
    WM_QUERY_ROWS_READ = 0x2608, // to the journal's frame: the loader has the first screen's rows
    WM_JOURNAL_CLOSED = 1801,    // to the main window: a journal view went away
};
