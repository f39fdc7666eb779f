// The journal's columns: their identifiers, the order the user dragged them
// into, and that order kept in the profile between openings.
#include <algorithm>

#include "queryview.h"
#include "platform/win/profile.h"

namespace {

constexpr int kColumnsOrderMax = 32767;

template <class T> void ColumnsMove(std::vector<T>& list, size_t from, size_t to) {
    T value = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(to, list.size())), value);
}

} // namespace

BOOL CQueryView::OnSelDragColsDrop(ROWCOL first, ROWCOL last, ROWCOL drop) {
    if (first == 0 || last == 0 || last < first || (drop >= first && drop <= last + 1)) return 0;
    if (last > m_Kinds.size()) return 0;
    const size_t count = last - first + 1;
    for (size_t k = 0; k < count; ++k) {
        // Right of the block: its first entry goes before the drop column each
        // time; left of it: each entry in turn after the ones moved already.
        const size_t from = drop > last ? first - 1 : first - 1 + k;
        const size_t to = drop > last ? drop - 2 : drop - 1 + k;
        ColumnsMove(m_Kinds, from, to);
        ColumnsMove(m_IDs, from, to);
    }
    if (GetSafeHwnd()) Redraw();
    return 1;
}

void CQueryView::GetPositionColumnFromRegistry() {
    const CString saved =
        orn::profile::GetString(quintarel::LayoutSection(GetClassNameA()), "ColumnsPosition", "");
    if (saved.IsEmpty()) return;
    bool signatures = false;
    size_t k = 0;
    int start = 0;
    while (start >= 0 && start < saved.GetLength()) {
        const CString name = saved.Tokenize(", ", start);
        if (name.IsEmpty()) break;
        signatures = signatures || name == "@ECP";
        const auto it = std::find(m_IDs.begin(), m_IDs.end(), name);
        if (it == m_IDs.end()) continue;
        const size_t at = static_cast<size_t>(it - m_IDs.begin());
        ColumnsMove(m_Kinds, at, k);
        ColumnsMove(m_IDs, at, k);
        ++k;
    }
    // An order kept before the signatures column existed shows it third.
    if (!signatures) {
        const auto it = std::find(m_Kinds.begin(), m_Kinds.end(), 2L);
        if (it != m_Kinds.end()) {
            const size_t at = static_cast<size_t>(it - m_Kinds.begin());
            ColumnsMove(m_Kinds, at, 2);
            ColumnsMove(m_IDs, at, 2);
        }
    }
}

void CQueryView::SetPositionColumn() {
    CString order;
    for (const auto& id : m_IDs)
        if (order.GetLength() + id.GetLength() + 2 <= kColumnsOrderMax) order += id + ", ";
    orn::profile::WriteString(quintarel::LayoutSection(GetClassNameA()), "ColumnsPosition", order);
}
