// "Сведения о поступлениях на счета" of the overdraft application: a bank a
// record on three lines, the month's total and its two parts (from the
// loan-debt accounts, from the deposit account) over the six months of the
// reporting period. The months, typed into the first month's title, are
// those of the questionnaires' receipts table.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/resources/resources.h"
#include "plugins/questionnaires/common/partners.h"

namespace faldoric {

constexpr UINT kTakingDialog = 149;

struct sTakingRow {
    char BankName[256] = {};
    long BankCode = -1;
    char Label1[10] = "Всего";
    char Label2[80] = "В т.ч. поступления со счетов по учету кредитной задолженности предприятия";
    char Label3[74] = "В т.ч. поступления с вкладного (депозитного) счета предприятия";
    double Loan[6] = {};
    double Deposit[6] = {};
    double Total[6] = {};
};
using TakingRows = std::vector<std::unique_ptr<sTakingRow>>;

// Appends the records of the text: false with the message at the first
// value that cannot be read (the records before it stay); a record left
// open at the end of the text is a format error.
bool ReadTakingText(TakingRows& rows, const char* text, const quest::TableParam& param, CString& error);
// The text of the records; false with the key of a value that holds the
// cell separator.
bool WriteTakingText(const TakingRows& rows, CString& text, CString* badKey = nullptr);

class CTakingWnd : public quest::CTakingWnd {
public:
    CTakingWnd();
    BOOL Create(CWnd* page, UINT id) override;
    CString GetClassNameA() override { return "CTakingWnd"; }
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL IsValidRowForButton(ROWCOL row) override;
    // Every line of a record holds it; the add row none.
    BOOL IsDataRecordExist(ROWCOL row) override;
    eRowAct UpdateButtonActions(ROWCOL row, ROWCOL col) override;
    void OnDel() override;

    // The page's load and save of the table's parameter.
    bool Load(const char* text, const quest::TableParam& param, CString& error);
    bool Save(CString& text, CString* badKey = nullptr) const {
        return WriteTakingText(m_records, text, badKey);
    }
    const TakingRows& Records() const { return m_records; }
    // Three grid lines a record.
    size_t RowCount() const override { return m_records.size() * 3; }
    void DeleteAllRows() override { m_records.clear(); }

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override;
    bool EditRow(size_t index) override;
    void RemoveRows(std::vector<size_t> indexes) override;

private:
    // The record of a grid row, -1 for none.
    int RecordOf(ROWCOL row);
    TakingRows m_records;
};

// The row dialog: OK writes the record only with a bank and a total given.
bool EditTakingRecord(sTakingRow& row, int mode, CWnd* parent, const Date (&months)[6]);
orn::res::DialogTemplate TakingDialogTemplate();

} // namespace faldoric
