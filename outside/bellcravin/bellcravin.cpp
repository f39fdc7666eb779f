#include "bellcravin.h"

#include <cmath>

#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"

namespace QN {

namespace {

// Task codes carry two decimals: 1366.01 and 1366.1 are two codes.
bool SameCode(double a, double b) {
    return std::llround(a * 100) == std::llround(b * 100);
}

const sDataField* ColumnNamed(const CDataRecord& record, const CString& name) {
    for (const sDataField* f : DataColumns(record.GetDescription()))
        if (f->name && name == f->name) return f;
    return nullptr;
}

} // namespace

CString ShownText(const CDataRecord& record, const sDataField& column) {
    char text[1024] = {};
    record.FieldText(column, text, sizeof text);
    if (column.style) {
        // The routine may fill the record's own copy of what it shows.
        CGXStyle style;
        column.style(style, const_cast<CDataRecord&>(record), text);
    }
    return text;
}

bool sFilterInfo::Matches(const CDataRecord& record) const {
    const sDataField* f = ColumnNamed(record, name);
    return f && ShownText(record, *f).CompareNoCase(value) == 0;
}

bool sFilterInfoEx::Matches(const CDataRecord& record) const {
    for (const sFilterInfo& c : conditions)
        if (!c.Matches(record)) return false;
    return true;
}

void sFilterInfoEx::Set(const sFilterInfo& info) {
    for (sFilterInfo& c : conditions)
        if (c.name == info.name) {
            c.value = info.value;
            return;
        }
    conditions.push_back(info);
}

void CMenuAccessor::Init(HINSTANCE module, UINT menu, MenuFilter filter, CWnd* view,
                         std::initializer_list<double> codes) {
    m_filter = filter;
    m_view = view;
    m_codes.clear();
    HMENU loaded = ::LoadMenu(module, MAKEINTRESOURCE(menu));
    if (!loaded) return;
    HMENU popup = ::GetSubMenu(loaded, 0);
    const int count = popup ? ::GetMenuItemCount(popup) : 0;
    auto code = codes.begin();
    for (int i = 0; i < count && code != codes.end() && *code != 0; ++i) {
        const UINT id = ::GetMenuItemID(popup, i);
        if (id == 0 || id == static_cast<UINT>(-1)) continue; // a separator or a pop-up
        m_codes.push_back({id, *code++});
    }
    ::DestroyMenu(loaded);
}

long CMenuAccessor::LoadRights(MarvoSql* sql) {
    m_tasks.clear();
    m_loaded = false;
    if (!sql) return -1;
    double task = m_task, code = 0;
    long held = 0;
    sql->SetProcCmd("GetTaksListForContextMenu");
    sql->SetParam("@Task", &task);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(&code);
            sql->Bind(&held);
            while (sql->Fetch())
                m_tasks.push_back({code, held != 0});
        }
    const long rc = sql->GetReturnValue();
    m_loaded = rc == 1;
    return rc;
}

BOOL CMenuAccessor::HasRight(UINT command) const {
    for (const auto& [id, code] : m_codes) {
        if (id != command) continue;
        if (code == -1) return TRUE;
        if (!m_loaded) return FALSE;
        for (const auto& [task, held] : m_tasks)
            if (SameCode(task, code)) return held ? TRUE : FALSE;
        return TRUE;
    }
    return TRUE;
}

BOOL CMenuAccessor::IsAllowed(UINT command) const {
    if (!HasRight(command)) return FALSE;
    return m_filter ? m_filter(command, m_view) : TRUE;
}

bool CMenuAccessor::Knows(UINT command) const {
    for (const auto& entry : m_codes)
        if (entry.first == command) return true;
    return false;
}

void CMenuAccessor::Apply(HMENU menu) const {
    const int count = menu ? ::GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == static_cast<UINT>(-1)) {
            Apply(::GetSubMenu(menu, i));
            continue;
        }
        if (id == 0 || !Knows(id)) continue;
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (IsAllowed(id) ? MF_ENABLED : MF_GRAYED));
    }
}

} // namespace QN
