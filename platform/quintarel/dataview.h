// DataView: the record-list view of the small directories. A directory hands
// it a record class that describes itself (its members, read from the loading
// procedure's columns in order, and its columns, shown in order), the loading
// procedure and its two record lists; the view loads the records on a worker
// of its own on a connection of its own, takes them over on its own thread,
// shows the records that pass its filter, and sorts by a title click.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "basegridview.h"

class MarvoSql;
class CDataRecord;

// Kinds of a described field.
enum : LONG { DATAFIELD_LONG = 3, DATAFIELD_TEXT = 5 };
// The flag word of a member entry and of a column entry.
constexpr LONG DATAFIELD_MEMBER = 0x88, DATAFIELD_COLUMN = 0x97;

// A column's cell routine: changes the style of the cell; it may write the
// cell's text (1024 characters) and the record. Answers the style it was given.
using DataCellStyle = CGXStyle& (*)(CGXStyle& style, CDataRecord& record, char* text);

// One entry of a record description; an entry with size 0 ends a list.
struct sDataField {
    LONG reserved;
    LONG type;   // DATAFIELD_LONG or DATAFIELD_TEXT
    LONG flags;  // DATAFIELD_MEMBER or DATAFIELD_COLUMN
    LONG size;   // bytes; a text's buffer with its terminator
    LONG offset; // in the record
    const char* caption;
    DataCellStyle style;
    const char* name;
};

// The entry of a record's member (offsetof of a class with virtual functions
// is what the compiler gives it; the files with descriptions allow it).
#define DATAVIEW_FIELD(Record, kind, flags, member, caption, style)                                          \
    sDataField {                                                                                             \
        0, kind, flags, static_cast<LONG>(sizeof(Record::member)),                                           \
            static_cast<LONG>(offsetof(Record, member)), caption, style, #member                             \
    }

// A record's description: its size, the class name, and the list of members
// followed by the list of columns, each ended by a zero entry.
struct sDataRecordDesc {
    LONG size;
    LONG reserved[3];
    const char* className;
    const sDataField* fields;
};

// The members (or the columns) of a description, in order.
std::vector<const sDataField*> DataMembers(const sDataRecordDesc& desc);
std::vector<const sDataField*> DataColumns(const sDataRecordDesc& desc);

// What the view asks of a record.
class CDataRecord {
public:
    virtual ~CDataRecord() = default;
    virtual const sDataRecordDesc& GetDescription() const = 0;
    // A new record with the class's defaults.
    virtual CDataRecord* CreateNew() const = 0;
    virtual CDataRecord* Clone() const = 0;

    // The text of a field (a long in decimal) into buffer of size bytes.
    void FieldText(const sDataField& field, char* buffer, size_t size) const;
    // Stores a text into a field: cut to the field's size, a long read in decimal.
    void SetFieldText(const sDataField& field, const char* text);
};

// A list of records. The list that owns its records deletes them with itself.
class CDataRecordList {
public:
    explicit CDataRecordList(bool owns) : m_owns(owns) {}
    ~CDataRecordList() { DeleteAll(); }
    CDataRecordList(const CDataRecordList&) = delete;
    CDataRecordList& operator=(const CDataRecordList&) = delete;

    CDataRecord* GetAt(size_t i) const { return i < m_items.size() ? m_items[i] : nullptr; }
    size_t GetCount() const { return m_items.size(); }
    void InsertAt(size_t i, CDataRecord* r);
    void Add(CDataRecord* r) { m_items.push_back(r); }
    void RemoveAt(size_t i);
    void Remove(CDataRecord* r);
    void RemoveAll() { m_items.clear(); }
    void DeleteAt(size_t i);
    void Delete(CDataRecord* r);
    void DeleteAll();
    int Find(const CDataRecord* r) const;

private:
    bool m_owns;
    std::vector<CDataRecord*> m_items;
};

class DataView : public CBaseGridView {
    DECLARE_DYNAMIC(DataView)
public:
    DataView();
    ~DataView() override;

    // ---- what a directory gives ----
    // The loaded records (owned) and the records shown.
    virtual CDataRecordList& GetRecords() = 0;
    virtual CDataRecordList& GetShownRecords() = 0;
    // A new default record of the directory.
    virtual CDataRecord* NewRecord() = 0;
    // Sets the loading procedure and its parameters on the connection the view hands over.
    virtual void SetLoadProc(MarvoSql& sql) = 0;
    // Told on the view's thread when a load has ended with the procedure's result.
    virtual void OnLoadEnded(long result) {}
    // Loads again.
    virtual void Reload() { LoadParallel(); }

    // ---- the view ----
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "DataView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void Refresh() override { Reload(); }
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // Starts loading on the view's worker; false while a load runs, which
    // then loads again once it has ended.
    bool LoadParallel();
    bool IsLoading() const { return m_loading.load(); }
    // The record of a grid row (null for a title row or none).
    CDataRecord* RecordOfRow(ROWCOL row);
    // The record of the current row, or null.
    CDataRecord* GetCurrentRecord();
    // The records of the selected rows (the current row when none is selected).
    std::vector<CDataRecord*> GetSelectedRecords();
    // The filter of the shown records (empty: every record) and the rebuild of the shown list.
    void SetFilter(std::function<bool(const CDataRecord&)> filter) { m_filter = std::move(filter); }
    bool IsFiltered() const { return static_cast<bool>(m_filter); }
    void Refilter();
    // The described column shown at grid column col (from 1), or null.
    const sDataField* ColumnAt(ROWCOL col);
    // Moves the current cell to the last shown row.
    void GoToLastRow();

protected:
    afx_msg void OnDestroy();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    void StatusText(const char* text);
    DECLARE_MESSAGE_MAP()

    std::function<bool(const CDataRecord&)> m_filter;
    std::vector<const sDataField*> m_columns;
    std::atomic<bool> m_loading{false};
    bool m_reloadAsked = false; // a load asked for while one ran
    std::mutex m_mutex;
    std::vector<CDataRecord*> m_read; // rows a worker has read, waiting for the view's thread
    std::thread m_worker;
    int m_sortColumn = 0; // the column sorted by, negative descending
};
