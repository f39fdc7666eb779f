// Ids of the journal's tool windows and dialogs: templates, text colours,
// export and import settings, answer choices, the quick filter.
#pragma once

enum : unsigned {
    IDD_EXPIMP_SETTINGS = 1547, // "Настройка экспорта/импорта запросов"
    IDC_EI_EXP_IN = 1013,
    IDC_EI_EXP_OUT = 1014,
    IDC_EI_EXP_LIMIT = 1015,
    IDC_EI_EXP_CHARSET = 1016,
    IDC_EI_IMP_LIMIT = 1017,
    IDC_EI_IMP_CHARSET = 1018,
    IDC_EI_ONLY_CODE = 1019,
    IDC_EI_PERCENT_CHOICE = 1020,
    IDC_EI_PERCENT = 1021,
    IDC_EI_ALL_PARAMS = 1022,
    IDC_EI_EXP_CONV = 1024,
    IDC_EI_EXP_CONV_BROWSE = 1025,
    IDC_EI_IMP_CONV = 1026,
    IDC_EI_IMP_CONV_BROWSE = 1027,
    IDC_EI_UPPER = 1035,
    IDC_EI_OLD_FORMAT = 1036,
    IDC_EI_NEW_NAME = 1042,
    IDC_EI_DOUBLING = 1048,
    IDC_EI_IN_EMPTY = 1058,
    IDC_EI_DEL_FILE = 1059,
    IDC_EI_FOLDER_BROWSE = 1063,
    IDC_EI_ALL_FILES = 1062,
    IDC_EI_FOLDER = 1064,
    IDC_EI_NO_PASSPORT = 1065,

    IDD_ADD_TEMPLATE = 1552, // "Добавление шаблона"
    IDC_TEMPLATE_NAME = 1029,
    IDD_SELECT_TEMPLATE = 1553, // "Список шаблонов"
    IDC_TEMPLATE_GRID = 1027,
    IDC_TEMPLATE_RENAME = 1030,
    IDC_TEMPLATE_DELETE = 1031,

    IDD_ANSWERS = 1555,         // "Ответы на запрос": two choices
    IDD_ANSWERS_ACCOUNT = 1567, // "Ответы на запрос": three choices
    IDC_ANSWER_FIRST = 1045,

    IDR_TEXT_COLOURS = 1558, // the colour window's frame and context menu
    IDR_TEXT_COLOURS_ACCEL = 1561,
    ID_TC_CHANGE = 32795,
    ID_TC_DEFAULT = 32798,
    IDC_TC_BUTTON = 52514, // the push-button cell

    IDD_QUICK_FILTER = 1569,
    IDC_QF_EDIT = 1090,
    IDC_QF_COMBO = 1043,

    IDD_INOUT_PARAM = 1572, // "Просмотр параметра"
    IDC_IP_NAME = 1070,
    IDC_IP_CAPTION = 1071,
    IDC_IP_FORMAT = 1072,
    IDC_IP_VALUE = 1073,
    IDC_IP_VALUE_LABEL = 1074,
    IDC_IP_LINE = 1075,
    IDR_INOUT_MENU = 1573,
    ID_IP_SHOW = 2423,

    IDD_NEW_QUERY = 1539, // "Добавление нового запроса"
    IDC_NEWQ_LIST = 1012,
    IDC_NEWQ_ACCOUNT = 1004,
    IDC_NEWQ_ACCOUNT_LABEL = 1005,
    IDC_NEWQ_NO_ACCOUNTS = 1006, // why there is no account to choose
    IDI_NEWQ_NO_ACCOUNT = 1544,
    IDI_NEWQ_ROUBLE = 1542,
    IDI_NEWQ_CURRENCY = 1543,

    IDS_EXPORT_ONE = 3178,  // "query%02dId%d.txt"
    IDS_EXPORT_MANY = 3179, // "query%02d_count%d.txt"
    IDS_NO_IMPORT_DIR = 3187,
    IDS_IMPORT_DIR_DENIED = 3188,
};
