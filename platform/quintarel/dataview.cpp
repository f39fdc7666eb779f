/*
 * Shows records read by a database procedure as a grid. A worker thread binds the result to a
 * prototype record, clones it for each row and leaves the clones in m_read under a mutex; a posted
 * message then has OnLoaded move them into the full list on the window's thread. Refilter rebuilds
 * the shown list from the full one, and the grid's row numbers refer to the shown list. Both lists
 * hold the same record pointers, so the shown list must be emptied before the full list frees its
 * records. The m_loading flag admits one load at a time, and a request made meanwhile is
 * remembered for OnLoaded.
 */
#include "dataview.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "basechildframe.h"
#include "platform/marvosql/marvosql.h"

namespace {

// The worker's rows are ready; WPARAM is the procedure's result.
const UINT kLoadedMessage = WM_USER + 0x3a7;

// The description holds two runs of fields in one array, each ended by an entry of size 0: first
// the members, then the columns. With A, B, end, B, end the members are A and B and the column is
// B. The pointers lead into that array, which must therefore outlive the list.
std::vector<const sDataField*> FieldList(const sDataRecordDesc& desc, bool columns) {
    std::vector<const sDataField*> list;
    const sDataField* f = desc.fields;
    if (!f) return list;
    if (columns) {
        while (f->size != 0)
            ++f;
        // Steps over the entry that ends the members, onto the first column.
        ++f;
    }
    for (; f->size != 0; ++f)
        list.push_back(f);
    return list;
}

// Compares two records by a column: longs as numbers, texts byte by byte.
int CompareByColumn(const CDataRecord& a, const CDataRecord& b, const sDataField& column) {
    const char* pa = reinterpret_cast<const char*>(&a) + column.offset;
    const char* pb = reinterpret_cast<const char*>(&b) + column.offset;
    if (column.type == DATAFIELD_LONG) {
        const LONG la = *reinterpret_cast<const LONG*>(pa), lb = *reinterpret_cast<const LONG*>(pb);
        // Compared rather than subtracted, since the difference of two distant values could
        // overflow.
        return la < lb ? -1 : la > lb ? 1 : 0;
    }
    // Stops at the terminator or at the field's size. As texts "10" comes before "9"; as longs 9
    // comes before 10.
    return std::strncmp(pa, pb, static_cast<size_t>(column.size));
}

} // namespace

std::vector<const sDataField*> DataMembers(const sDataRecordDesc& desc) {
    return FieldList(desc, false);
}

std::vector<const sDataField*> DataColumns(const sDataRecordDesc& desc) {
    return FieldList(desc, true);
}

// ---------------------------------------------------------------- records

void CDataRecord::FieldText(const sDataField& field, char* buffer, size_t size) const {
    // Reading is bounded by the field's size, so a text filling its field without a terminator is
    // still read correctly; the result is cut to the buffer.
    if (!buffer || size == 0) return;
    const char* at = reinterpret_cast<const char*>(this) + field.offset;
    if (field.type == DATAFIELD_LONG)
        std::snprintf(buffer, size, "%ld", static_cast<long>(*reinterpret_cast<const LONG*>(at)));
    else
        std::snprintf(buffer, size, "%.*s", static_cast<int>(strnlen(at, static_cast<size_t>(field.size))),
                      at);
}

// Null text stores 0 or an empty string. A long takes the leading number, so "12a" gives 12 and
// "a" gives 0; a text is cut to size - 1 characters and terminated.
void CDataRecord::SetFieldText(const sDataField& field, const char* text) {
    char* at = reinterpret_cast<char*>(this) + field.offset;
    if (field.type == DATAFIELD_LONG)
        *reinterpret_cast<LONG*>(at) = static_cast<LONG>(std::strtol(text ? text : "", nullptr, 10));
    else
        std::snprintf(at, static_cast<size_t>(field.size), "%s", text ? text : "");
}

// An index past the end appends.
void CDataRecordList::InsertAt(size_t i, CDataRecord* r) {
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(i, m_items.size())), r);
}

void CDataRecordList::RemoveAt(size_t i) {
    if (i < m_items.size()) m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
}

// Takes out every occurrence of the pointer without freeing the record.
void CDataRecordList::Remove(CDataRecord* r) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), r), m_items.end());
}

void CDataRecordList::DeleteAt(size_t i) {
    if (i >= m_items.size()) return;
    CDataRecord* r = m_items[i];
    RemoveAt(i);
    // Only an owning list frees the record; another list still holding the pointer must drop it
    // separately.
    if (m_owns) delete r;
}

void CDataRecordList::Delete(CDataRecord* r) {
    Remove(r);
    if (m_owns) delete r;
}

void CDataRecordList::DeleteAll() {
    if (m_owns)
        for (CDataRecord* r : m_items)
            delete r;
    m_items.clear();
}

int CDataRecordList::Find(const CDataRecord* r) const {
    auto it = std::find(m_items.begin(), m_items.end(), r);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNAMIC(DataView, CBaseGridView)

BEGIN_MESSAGE_MAP(DataView, CBaseGridView)
ON_WM_DESTROY()
ON_MESSAGE(kLoadedMessage, OnLoaded)
END_MESSAGE_MAP()

DataView::DataView() = default;

// A thread object destroyed while still joinable would end the program. Rows that OnLoaded did not
// collect are still owned by m_read and are freed here.
DataView::~DataView() {
    if (m_worker.joinable()) m_worker.join();
    for (CDataRecord* r : m_read)
        delete r;
}

void DataView::OnInitialUpdate() {
    std::unique_ptr<CDataRecord> proto(NewRecord());
    // The column pointers are kept after the prototype is gone, so the description's field array
    // must not live inside the record.
    if (proto) m_columns = DataColumns(proto->GetDescription());
    m_nColCount = static_cast<ROWCOL>(m_columns.size());
    CBaseGridView::OnInitialUpdate();
}

void DataView::OnDestroy() {
    // The worker calls the directory for its procedure: it ends before the view does.
    if (m_worker.joinable()) m_worker.join();
    CBaseGridView::OnDestroy();
}

char* DataView::GetTitleWnd(char* buffer) {
    buffer[0] = 0;
    if (CFrameWnd* frame = GetParentFrame()) {
        CString title;
        frame->GetWindowText(title);
        std::snprintf(buffer, 1024, "%s", title.GetString());
    }
    return buffer;
}

const sDataField* DataView::ColumnAt(ROWCOL col) {
    // Column 0 holds the row numbers, so grid column 1 is m_columns[0]; with three columns, 1 to 3
    // are valid and others give null.
    return col >= 1 && col <= m_columns.size() ? m_columns[col - 1] : nullptr;
}

CDataRecord* DataView::RecordOfRow(ROWCOL row) {
    if (row < 1) return nullptr;
    return GetShownRecords().GetAt(row - 1);
}

CDataRecord* DataView::GetCurrentRecord() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return nullptr;
    return RecordOfRow(row);
}

std::vector<CDataRecord*> DataView::GetSelectedRecords() {
    CRowColArray rows;
    GetSelectedRows(rows);
    std::vector<CDataRecord*> records;
    // Keeps the order of the selected rows and lists a record once even if its row comes up twice.
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (CDataRecord* r = RecordOfRow(rows[i]))
            if (std::find(records.begin(), records.end(), r) == records.end()) records.push_back(r);
    return records;
}

ROWCOL DataView::GetRowCount() {
    return static_cast<ROWCOL>(GetShownRecords().GetCount());
}

char* DataView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    if (row == 0)
        if (const sDataField* f = ColumnAt(col))
            std::snprintf(buffer, 1024, "%s", f->caption ? f->caption : "");
    return buffer;
}

char* DataView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    CDataRecord* r = RecordOfRow(row);
    const sDataField* f = ColumnAt(col);
    if (!r || !f) return buffer;
    r->FieldText(*f, buffer, 1024);
    if (f->style) f->style(style, *r, buffer);
    return buffer;
}

BOOL DataView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    const sDataField* f = row == 0 ? ColumnAt(col) : nullptr;
    if (f && !IsLoading()) {
        // A second click on the same title turns the order round.
        const int column = static_cast<int>(col);
        // The sign carries the direction: clicks on title 3 give 3, then -3, then 3 again; title 2
        // after that gives 2, ascending.
        m_sortColumn = m_sortColumn == column ? -column : column;
        const bool descending = m_sortColumn < 0;
        CDataRecordList& all = GetRecords();
        std::vector<CDataRecord*> items;
        for (size_t i = 0; i < all.GetCount(); ++i)
            items.push_back(all.GetAt(i));
        // Equal records keep their previous order in both directions, so sorting by one column and
        // then another leaves the first order within ties.
        std::stable_sort(items.begin(), items.end(), [f, descending](CDataRecord* a, CDataRecord* b) {
            const int c = CompareByColumn(*a, *b, *f);
            return descending ? c > 0 : c < 0;
        });
        // The records are only taken out, not freed: the same pointers go back in their new order.
        all.RemoveAll();
        for (CDataRecord* r : items)
            all.Add(r);
        Refilter();
    }
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

void DataView::Refilter() {
    CDataRecordList& all = GetRecords();
    CDataRecordList& shown = GetShownRecords();
    shown.RemoveAll();
    for (size_t i = 0; i < all.GetCount(); ++i)
        if (!m_filter || m_filter(*all.GetAt(i))) shown.Add(all.GetAt(i));
    // The lists may be rebuilt before the window exists; then there is nothing to redraw.
    if (m_hWnd) Redraw();
}

void DataView::GoToLastRow() {
    const ROWCOL rows = GetRowCount();
    if (rows > 0) SetCurrentCell(rows, GetColCount() > 0 ? GetColCount() : 1);
}

void DataView::StatusText(const char* text) {
    if (auto* frame = dynamic_cast<CBaseChildFrame*>(GetParentFrame())) frame->SetStatusText(text);
}

bool DataView::LoadParallel() {
    bool idle = false;
    if (!m_loading.compare_exchange_strong(idle, true)) {
        // Asked while a load runs: it runs once that one's rows are in, never
        // dropped with the old rows left as its answer.
        m_reloadAsked = true;
        return false;
    }
    m_reloadAsked = false;
    if (m_worker.joinable()) m_worker.join(); // the last worker has posted its rows: it is only ending
    std::shared_ptr<CDataRecord> proto(NewRecord());
    if (!proto) {
        m_loading = false;
        return false;
    }
    BeginWait1();
    StatusText("Загрузка данных, ждите...");
    // The handle is taken here, before the thread starts, and the worker posts to it.
    const HWND window = GetSafeHwnd();
    m_worker = std::thread([this, window, proto] {
        std::vector<CDataRecord*> rows;
        // Stays -1 when the connection fails.
        long rc = -1;
        try {
            MarvoSql sql;
            if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
                SetLoadProc(sql);
                const std::vector<const sDataField*> members = DataMembers(proto->GetDescription());
                char* base = reinterpret_cast<char*>(proto.get());
                if (sql.Send())
                    while (sql.Exec()) {
                        if (sql.ResType != CS_ROW_RESULT) continue;
                        sql.Flush();
                        // Bind takes no column number, so the members must be described in the
                        // order of the procedure's result columns.
                        for (const sDataField* m : members) {
                            if (m->type == DATAFIELD_LONG)
                                sql.Bind(reinterpret_cast<int*>(base + m->offset));
                            else
                                sql.Bind(base + m->offset, static_cast<int>(m->size) - 1);
                        }
                        // Each fetch overwrites the same prototype, hence a clone for each row.
                        while (sql.Fetch())
                            rows.push_back(proto->Clone());
                    }
                rc = sql.GetReturnValue();
                sql.ShutConnection();
            }
        } catch (...) {
            rc = -1;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (CDataRecord* r : m_read)
                delete r;
            m_read = std::move(rows);
        }
        // If the message cannot be posted, OnLoaded will not run to clear the flag, so it is
        // cleared here.
        if (!::PostMessage(window, kLoadedMessage, static_cast<WPARAM>(rc), 0)) m_loading = false;
    });
    return true;
}

LRESULT DataView::OnLoaded(WPARAM rc, LPARAM) {
    std::vector<CDataRecord*> rows;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        rows.swap(m_read);
    }
    CDataRecordList& all = GetRecords();
    // The shown list goes first, because DeleteAll may free the records it points to.
    GetShownRecords().RemoveAll();
    all.DeleteAll();
    for (CDataRecord* r : rows)
        all.Add(r);
    // The new rows stand in the order they were read, so the next click on any title sorts
    // ascending.
    m_sortColumn = 0;
    Refilter();
    // Must be cleared before Reload, or LoadParallel would take this load as still running and
    // merely note the request again.
    m_loading = false;
    // A reload asked for meanwhile reads now; the view stays waiting for it.
    if (m_reloadAsked) {
        m_reloadAsked = false;
        Reload();
        // When the new load has started, its own OnLoaded finishes the wait, and OnLoadEnded is
        // not called for this one.
        if (IsLoading()) return 0;
    }
    StatusText("Загрузка данных завершена...");
    EndWait1();
    OnLoadEnded(static_cast<long>(rc));
    return 0;
}
