// "Финансовая деятельность": the forecast of the applicant's financial
// indicators for six periods, the first the last actual one chosen in the
// title, the rest following it. Its rows are the indicators of the legal
// entity's list (variant 0, with the detail lines 2.4.N a user adds below
// "2.4.1.") or the entrepreneur's (variant 1); the totals are computed.
#pragma once
#include <vector>

#include "pluginlib/cparam.h"
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kFinActivitiesDialog = 156;

struct sFinActivitiesRow {
    ORN_ROW_RECORD(sFinActivitiesRow);
    int Number = 0; // N of a row 2.4.N, else 0
    char Name[256] = {};
    char Value[6][20] = {}; // whole numbers as "%.0f", empty until set
    int Editable = 0;       // the user types its values
    int Added = 0;          // a detail line the user added
};

// The texts of the built-in rows: mode 0 "_TableFinAct" of a legal entity,
// 1 of an entrepreneur, 2 "_TableFinAct2" (the added lines; keys ending in 2).
const TableSpec<sFinActivitiesRow>& FinActivitiesSpec(int mode);
// Reads the text of the mode into rows: the built-in rows take the values
// of the text's rows in their order (merged by name where rows already hold
// them); the added lines are appended. A text with more rows than the list
// has is refused.
bool ReadFinActivities(Rows<sFinActivitiesRow>& rows, const char* text, const TableParam& param,
                       CString& error, int mode);
// The built-in rows of a variant, fresh.
Rows<sFinActivitiesRow> BuiltInFinRows(int variant);
// "IV 2016" -> "I 2017"...; "2016" -> "2017"...: the titles after the first.
void FollowingPeriods(const CString& first, CString (&titles)[6]);
// The choices of the actual period on a day: the two quarters before it, its
// year and the one before ("IV 2016\nIII 2016\n2016\n2015" on 15.03.2017).
CString PeriodChoices(const Date& today);

class CFinActivitiesWnd : public CTableWndBase {
public:
    explicit CFinActivitiesWnd(int variant);
    ~CFinActivitiesWnd() override;
    BOOL Create(CWnd* page, UINT id) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    BOOL IsValidPosForButton(ROWCOL row, ROWCOL col) override;
    eRowAct GetActionForNotActiveRowButton(ROWCOL row) override;
    void OnAdd() override;
    void OnEdit() override;
    void OnDel() override;
    bool CanEditTitle(ROWCOL row, ROWCOL col) override { return row == 1 && col == 2; }
    void StoreTitle(ROWCOL row, ROWCOL col, const CString& text) override;

    size_t RowCount() const override { return m_rows.size(); }
    void DeleteAllRows() override { m_rows.clear(); }
    Rows<sFinActivitiesRow>& GetRows() { return m_rows; }
    int Variant() const { return m_variant; }
    const CString& Title(int i) const { return m_titles[i]; }
    // The actual period chosen: the forecast periods follow it.
    void SetPeriod(const CString& first);
    // Mode 0 the built-in rows, 1 the added lines (variant 0).
    CString Text(int mode) const;
    // Places the add row below the last added line.
    void PlaceAddRow();
    void Recalculate();
    // Copies the parsed row into every row of its name.
    static void MergeRow(Rows<sFinActivitiesRow>& rows, const sFinActivitiesRow& parsed);
    bool SaveYearParams(std::vector<CParam>& params, CString& error) const;
    bool LoadYearParams(std::vector<CParam>& params, CString& error);
    void SetUnits(int units) { m_units = units; }

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override;
    bool EditRow(size_t index) override;
    void RemoveRows(std::vector<size_t> indexes) override;

private:
    // The index after which the lines are added: the last added one, or "2.4.1.".
    size_t InsertionIndex() const;
    bool PeriodsChosen();
    int m_variant;
    int m_units = 1;
    Rows<sFinActivitiesRow> m_rows;
    CString m_titles[6];
    CString m_choices;
};

bool EditFinActivity(sFinActivitiesRow& row, int mode, CWnd* parent, const CString (&titles)[6]);
orn::res::DialogTemplate FinActivitiesDialogTemplate();

} // namespace quest
