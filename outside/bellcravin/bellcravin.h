// Bellcravin: what the record-list directories build on. QN::Record is the
// base of a directory's record (its description is DataView's); the filter
// infos keep the rows whose shown texts match; CMenuAccessor gives the
// directory's commands their rights from the host's task codes.
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/quintarel/dataview.h"
#include "platform/win/afx.h"

class MarvoSql;

namespace QN {

class Record : public CDataRecord {};

// The class's own operations of a record type T (default constructed with its
// defaults, copied whole).
template <class T> class RecordOf : public Record {
public:
    CDataRecord* CreateNew() const override { return new T(); }
    CDataRecord* Clone() const override { return new T(static_cast<const T&>(*this)); }
};

// The text a record shows in a described column, as the view draws it.
CString ShownText(const CDataRecord& record, const sDataField& column);

// One condition: the column named (by its member name) shows this text,
// compared without regard to case.
struct sFilterInfo {
    CString name;
    CString value;
    bool Matches(const CDataRecord& record) const;
};

// Every condition holds.
struct sFilterInfoEx {
    std::vector<sFilterInfo> conditions;
    bool Matches(const CDataRecord& record) const;
    bool IsEmpty() const { return conditions.empty(); }
    // Sets the condition of a column (replacing one it had).
    void Set(const sFilterInfo& info);
};

// Whether a directory's command may run now; besides the rights.
using MenuFilter = BOOL (*)(UINT command, CWnd* view);

class CMenuAccessor {
public:
    // The task whose codes GetTaksListForContextMenu lists.
    explicit CMenuAccessor(double task) : m_task(task) {}

    // The menu's first pop-up takes the access codes in the order of its
    // commands; a code of -1 needs no right and 0 ends the codes.
    void Init(HINSTANCE module, UINT menu, MenuFilter filter, CWnd* view,
              std::initializer_list<double> codes);
    // Reads the task list; answers the procedure's result. When it cannot be
    // read, every command that needs a right is refused.
    long LoadRights(MarvoSql* connection);
    // The right of the command's code: refused only when the task list
    // denies it (or could not be read).
    BOOL HasRight(UINT command) const;
    // The right and the directory's filter.
    BOOL IsAllowed(UINT command) const;
    // Whether the command is one of the directory's (it has an access code).
    bool Knows(UINT command) const;
    // Enables or greys the directory's commands in a menu.
    void Apply(HMENU menu) const;
    double GetTask() const { return m_task; }

private:
    double m_task;
    MenuFilter m_filter = nullptr;
    CWnd* m_view = nullptr;
    std::vector<std::pair<UINT, double>> m_codes; // command, access code
    std::vector<std::pair<double, bool>> m_tasks; // code, held
    bool m_loaded = false;
};

} // namespace QN
