// Resource numbers of the analytic codes dictionary.
#pragma once
#include "platform/win/types.h"

HINSTANCE YrvolinInstance();

// The choice of codes.
constexpr UINT IDS_SELECT_TITLE = 1;
constexpr UINT IDD_ANALYTIC_SELECT = 3712;
constexpr UINT IDC_CHOICE_GRID = 14323;

// The types window.
constexpr UINT IDR_TYPES_MENU = 12143;
constexpr UINT IDR_TYPES_ACCEL = 12141;
constexpr UINT ID_TYPE_DELETE = 12771;
constexpr UINT ID_TYPE_FORMAT = 12772;
constexpr UINT ID_TYPE_ADD = 12773;
constexpr UINT ID_OPEN = 12774;
constexpr UINT ID_TYPE_CHANGE = 12783;

// The codes window.
constexpr UINT IDR_CODES_ACCEL = 12140;
constexpr UINT IDR_CODES_COUNTRIES = 102;
constexpr UINT IDR_CODES_COUNTRIES_CLOSED = 104;
constexpr UINT IDR_CODES_SUBSEGMENTS = 106;
constexpr UINT IDR_CODES_SUBSEGMENTS_CLOSED = 107;
constexpr UINT IDR_CODES = 12142;
constexpr UINT IDR_CODES_CLOSED = 12144;
constexpr UINT IDR_CODES_VIEW_910 = 12145;
constexpr UINT IDR_CODES_VIEW_910_CLOSED = 12146;
constexpr UINT IDR_CODES_VIEW_69X_CLOSED = 12147;
constexpr UINT IDR_CODES_VIEW_69X = 12148;
constexpr UINT IDR_CODES_VIEW_29X = 12150;
constexpr UINT IDR_CODES_VIEW_29X_CLOSED = 12152;
constexpr UINT ID_CODE_ADD = 12223;
constexpr UINT ID_CODE_CLOSE = 12012;
constexpr UINT ID_CODE_REOPEN = 12776;
constexpr UINT ID_SHOW_CLOSED = 12775;
constexpr UINT ID_SHOW_OPEN = 12777;
constexpr UINT ID_RATINGS = 32784;
constexpr UINT ID_CATEGORIES = 32786;

// Dialogs of a code and of a type.
constexpr UINT IDD_ANALYTIC_CODE = 12132;
constexpr UINT IDD_ANALYTIC_TYPE = 12133;
constexpr UINT IDD_APPLIC = 12134;
constexpr UINT IDD_CATEGORIES = 108;
constexpr UINT IDD_RATINGS = 103;

// The private message of a code window that goes.
constexpr UINT WM_CODE_WINDOW_GONE = 1801;
