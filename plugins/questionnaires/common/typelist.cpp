/*
 * Fills a combo box with the type names whose code lies in the hundred of its mode, reading them
 * afresh on its own connection at each reload and keeping the code as item data.
 */
#include "typelist.h"

#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosqlex.h"

IMPLEMENT_DYNCREATE(CTypeLocalityCombo, XComboBox)

namespace {

bool g_bareNames = false;

} // namespace

void SetLocalityTypeNamesBare(bool bare) {
    g_bareNames = bare;
}

CTypeLocalityCombo::CTypeLocalityCombo() = default;
CTypeLocalityCombo::~CTypeLocalityCombo() = default;

void CTypeLocalityCombo::Reload() {
    ResetContent();
    CWaitCursor wait;
    MarvoSqlSwitch sql;
    if (!sql.CreateConnect()) return;
    std::vector<sAnalytic> types;
    ReadAnalyticNames(sql, 89, types);
    // Integer division picks the block: with kStreets 905 / 100 is 9 and stays, 712 / 100 is 7 and
    // is skipped.
    const long hundred = m_Mode == kLocalities ? 7 : m_Mode == kStreets ? 9 : -1;
    for (const sAnalytic& t : types) {
        if (t.AnalyticCode / 100 != hundred) continue;
        CString item = t.Name;
        if (!g_bareNames) item.Format("(%ld) - %s", static_cast<long>(t.AnalyticCode), t.Name);
        const int index = AddString(item);
        SetItemData(index, static_cast<DWORD_PTR>(t.AnalyticCode));
    }
}

void DDX_TypeCode(CDataExchange* pDX, int id, int& code) {
    long value = code;
    DDX_XCode(pDX, id, value);
    code = static_cast<int>(value);
}
