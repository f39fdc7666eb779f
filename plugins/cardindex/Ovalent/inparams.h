// The subscribed query's input parameters: one row per parameter definition
// of the subscribed type, the text "*name=value..." of the used rows kept in
// the subscription's "DopParam", and the grid CInParamQueryWnd that shows and
// edits the rows.
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/cstring.h"

class sQueryType;

namespace ovalent {

struct sInParamRow {
    CString Caption; // up to 255 characters
    CString Name;    // up to 49
    CString Format;  // up to 49: C(n), N13, N(n,m), N(n), D, B, A(n)
    CString Value;   // up to 255, in stored form
    long Used = 0;
};

// The used rows in row order as "*name=value"; empty without used rows.
CString BuildDopParam(const std::vector<sInParamRow>& rows);
// Each row found in the text as "*name=" is used with the text up to the
// next "*"; any other row is not used and empty.
void ParseDopParam(const CString& text, std::vector<sInParamRow>& rows);
// The number between "(" and ")" of a format (before a ","), 0 when none.
long FormatNumber(const CString& format);

// The analytic values of the types named by "A(n)" formats.
struct sAnalyticList {
    long type = 0;
    std::vector<sAnalytic> values;
};

class CInParamQueryWnd : public CBaseGridWnd {
public:
    // Binds the grid to control 1008 of the form.
    void Init(CWnd* form, std::vector<sInParamRow>* rows, const std::vector<sAnalyticList>* analytics);
    void SetRows(std::vector<sInParamRow>* rows) { m_rows = rows; }
    void ToggleUsed(ROWCOL row);

    CString GetClassNameA() override { return "CInParamQueryWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt = gxOverride,
                          int type = 0) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

    // The value the edit of a row's value cell leaves (the cell's text in).
    void StoreValue(sInParamRow& row, const CString& text) const;

private:
    sInParamRow* Row(ROWCOL row);
    const std::vector<sAnalytic>* Values(long type) const;

    std::vector<sInParamRow>* m_rows = nullptr;
    const std::vector<sAnalyticList>* m_analytics = nullptr;
    int m_bankNo = 0;
};

// Rebuilds the rows from the type's definitions (none for a null type) and
// loads the analytic lists its "A(n)" formats name, then reads dopParam into
// them. A failure empties the rows and is told.
void BuildInParamRows(sQueryType* type, const CString& dopParam, std::vector<sInParamRow>& rows,
                      std::vector<sAnalyticList>& analytics);

} // namespace ovalent
