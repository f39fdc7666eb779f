// What the dictionaries' windows of records share: the frame opened as a child
// of the shell, the grid view's current row and context menu, and the sort
// keys collected from clicks on column titles.
#pragma once
#include <functional>
#include <vector>

#include "platform/win/afx.h"

class CGXGridView;

// Opens the frame with a view of viewClass over the document made for the
// frame, the module's resources current meanwhile; a child of the shell's main
// window when there is one. accelerators: a key table of the module, or 0.
// Null when the frame cannot be made.
CFrameWnd* OpenRecordFrame(HINSTANCE module, const char* title, CRuntimeClass* viewClass,
                           const std::function<CDocument*(CFrameWnd*)>& makeDocument, UINT accelerators = 0);

// The data row (from 0) of the view's current cell, or -1.
int CurrentRecordRow(CGXGridView& view);

// The menu at a point of the view's client area, its commands going to owner.
void TrackRecordMenu(CGXGridView& view, UINT menuId, CPoint point, CWnd* owner);

// Sort keys from clicks on column titles: the first title click after any
// other click starts a new list, and each title adds its column once.
class CTitleSortKeys {
public:
    // Answers whether the column (1 to columns) was added, so the rows are to be sorted again.
    bool TitleClick(int column, int columns);
    void OtherClick() { m_collecting = false; }
    const std::vector<int>& Keys() const { return m_keys; }

private:
    std::vector<int> m_keys;
    bool m_collecting = false;
};
