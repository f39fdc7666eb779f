// Dialog data exchange: values move between controls and members in
// DoDataExchange; a failed check (Fail) shows nothing by itself, puts the focus
// back on the control and ends the exchange, so the dialog stays open.
#pragma once
#include "platform/win/mfc/wnd.h"

class COleDateTime;

class CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate);
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_idLastControl = nullptr; // the control the last DDX touched
    BOOL m_bEditLastControl = FALSE;

    HWND PrepareCtrl(int idc);
    HWND PrepareEditCtrl(int idc);
    // Puts the focus on the last control (selecting an edit's text) and ends the exchange.
    [[noreturn]] void Fail();
};

namespace orn::ddx {
// Sent to a control when a saving exchange takes it up: a control that checks
// its finished text answers kRefused after telling the user why, and the
// exchange fails there (the form stays open on the control, its text kept).
constexpr UINT kCheckBeforeSave = 0x0FF2;
constexpr LRESULT kRefused = 0x4F524E;
} // namespace orn::ddx

// ---- text ----
void DDX_Text(CDataExchange* pDX, int idc, CString& value);
void DDX_Text(CDataExchange* pDX, int idc, int& value);
void DDX_Text(CDataExchange* pDX, int idc, UINT& value);
void DDX_Text(CDataExchange* pDX, int idc, long& value);
void DDX_Text(CDataExchange* pDX, int idc, BYTE& value);
void DDX_Text(CDataExchange* pDX, int idc, short& value);
void DDX_Text(CDataExchange* pDX, int idc, float& value);
void DDX_Text(CDataExchange* pDX, int idc, double& value);
void DDX_Text(CDataExchange* pDX, int idc, LPTSTR value, int maxLen);

// ---- buttons and lists ----
void DDX_Check(CDataExchange* pDX, int idc, int& value);
void DDX_Radio(CDataExchange* pDX, int idc, int& value);
void DDX_CBIndex(CDataExchange* pDX, int idc, int& index);
void DDX_CBString(CDataExchange* pDX, int idc, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int idc, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int idc, int& index);
void DDX_LBString(CDataExchange* pDX, int idc, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int idc, CString& value);
void DDX_Scroll(CDataExchange* pDX, int idc, int& value);
void DDX_Slider(CDataExchange* pDX, int idc, int& value);
// Attaches the object to the control once (subclassing it).
void DDX_Control(CDataExchange* pDX, int idc, CWnd& control);
void DDX_DateTimeCtrl(CDataExchange* pDX, int idc, SYSTEMTIME& value);

// ---- validation: each checks the value the last DDX read ----
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);

// The class library's prompts of the standard exchange (message boxes through the driver).
#define AFX_IDP_PARSE_INT "Введите целое число."
#define AFX_IDP_PARSE_REAL "Введите число."
#define AFX_IDP_PARSE_UINT "Введите положительное целое число."
#define AFX_IDP_PARSE_RADIO_BUTTON "Выберите одну из кнопок."
#define AFX_IDP_PARSE_INT_RANGE "Введите целое число от %s до %s."
#define AFX_IDP_PARSE_REAL_RANGE "Введите число от %s до %s."
#define AFX_IDP_PARSE_STRING_SIZE "Введите не более %d символов."
