// Column types of configurable grids (registers of documents, lists of
// dictionary records). A grid describes each column with a sGridColDesc and
// takes the column's behaviour from a column type: the text a cell shows for
// its raw value, the cell's style in the grid kit, and the order of two rows
// when the user sorts by the column. Grid modules create the types by class
// name through the class broker (Tevrand's "ClassInfo"), so that other
// modules can add types of their own.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/object.h"

class CGXStyle;
class MarvoSql;
class CIStdGridCollumn;

// A column's description, nine values in the order the constructor takes them.
struct sGridColDesc {
    int m_nType = 0;      // column kind, set by the grid module (6: a check column...)
    int m_nCol = 0;       // column number in the grid
    CString m_strField;   // the key by which a row finds the column's value ("@@Code")
    CString m_strCaption; // the column header
    int m_nAlign = 0;     // 0 none, 1 centred, 2 right-aligned
    int m_nValue1 = 0;    // values of the grid module
    int m_nValue2 = 0;
    CString m_strFormat;     // display format (analytic and date columns)
    int m_nAnalyticType = 0; // analytic type (analytic column)

    sGridColDesc() = default;
    sGridColDesc(int type, int col, const char* field, const char* caption, int align, int value1, int value2,
                 const char* format, int analyticType);
    sGridColDesc(const sGridColDesc&) = default;
    sGridColDesc& operator=(const sGridColDesc&) = default;
    virtual ~sGridColDesc();
};

// A row of a grid: hands out the raw text of a column's value. Its first
// virtual operation is that look-up.
class CIStdGridRow {
public:
    virtual CString GetDataValue(CIStdGridCollumn* column) = 0;

protected:
    ~CIStdGridRow() = default;
};

class CIStdGridCollumn : public CObject {
    DECLARE_DYNAMIC(CIStdGridCollumn)
public:
    // Keeps a copy of the descriptor and the value (for the analytic column,
    // the database connection of its look-ups; 0 is the main connection).
    virtual void Init(const sGridColDesc& desc, long value) = 0;
    // The descriptor's field name.
    virtual CString GetName() = 0;
    // The text to show for the row's raw value.
    virtual CString GetValue(CIStdGridRow* row) = 0;
    // Adjusts the style of the column's cells.
    virtual void SetStyle(CGXStyle& style) = 0;
    virtual sGridColDesc GetColDesc() = 0;
    // Below 0, 0 or above 0 as the first row sorts before, with or after the second.
    virtual int Compare(CIStdGridRow* first, CIStdGridRow* second) = 0;

    // Init with a connection (or nullptr for the main one), as the grid modules hold it.
    void Init(const sGridColDesc& desc, MarvoSql* connection) {
        Init(desc, static_cast<long>(reinterpret_cast<intptr_t>(connection)));
    }
};

// What every column type of this library shares: the kept descriptor and
// value, the name, the descriptor's copy and the alignment of the cells.
class CStdColBase : public CIStdGridCollumn {
    DECLARE_DYNAMIC(CStdColBase)
public:
    using CIStdGridCollumn::Init;
    void Init(const sGridColDesc& desc, long value) override;
    CString GetName() override;
    sGridColDesc GetColDesc() override;
    void SetStyle(CGXStyle& style) override;

protected:
    // The raw text of the row's value (empty for a null row).
    CString Raw(CIStdGridRow* row);

    sGridColDesc m_Desc;
    long m_lValue = 0;
};

class CStdColStringType : public CStdColBase {
    DECLARE_DYNCREATE(CStdColStringType)
public:
    CString GetValue(CIStdGridRow* row) override;
    int Compare(CIStdGridRow* first, CIStdGridRow* second) override;
};

class CStdColAnalyticType : public CStdColBase {
    DECLARE_DYNCREATE(CStdColAnalyticType)
public:
    CStdColAnalyticType();
    ~CStdColAnalyticType() override;
    using CIStdGridCollumn::Init;
    void Init(const sGridColDesc& desc, long value) override;
    CString GetValue(CIStdGridRow* row) override;
    int Compare(CIStdGridRow* first, CIStdGridRow* second) override;

    // The name of a code of the column's analytic type (empty when the code is
    // not found), through the cache that all analytic columns share.
    CString GetAnalyticName(long code);
    // Whether the shared cache holds anything (it is freed with the last column).
    static bool IsCacheEmpty();

private:
    char m_szCustomFormat[16] = {};
};

class CStdColDateType : public CStdColBase {
    DECLARE_DYNCREATE(CStdColDateType)
public:
    CString GetValue(CIStdGridRow* row) override;
    int Compare(CIStdGridRow* first, CIStdGridRow* second) override;
};

class CStdColMoneyType : public CStdColBase {
    DECLARE_DYNCREATE(CStdColMoneyType)
public:
    CString GetValue(CIStdGridRow* row) override;
    int Compare(CIStdGridRow* first, CIStdGridRow* second) override;
};

class CStdColBitmapType : public CStdColBase {
    DECLARE_DYNCREATE(CStdColBitmapType)
public:
    CString GetValue(CIStdGridRow* row) override;
    void SetStyle(CGXStyle& style) override;
    int Compare(CIStdGridRow* first, CIStdGridRow* second) override;
};

class CStdColCheckType : public CStdColBase {
    DECLARE_DYNCREATE(CStdColCheckType)
public:
    CString GetValue(CIStdGridRow* row) override;
    void SetStyle(CGXStyle& style) override;
    int Compare(CIStdGridRow* first, CIStdGridRow* second) override;
};
