// What the dictionaries' windows of records share: the frame opened as a child
// of the shell, the grid view's current row and context menu, and the sort
// keys collected from clicks on column titles.
#pragma once
#include <functional>
#include <vector>

#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"

class CGXGridView;

// Opens the child frame of the shell's main window with a view of viewClass
// over the document made for the frame, the module's resources current
// meanwhile. The frame carries the module's menu menuId and comes back where
// the user left it (its place is kept under kind). accelerators: a key table
// of the module, or 0. Null when the frame cannot be made (no main window).
CBaseChildFrame* OpenRecordFrame(HINSTANCE module, const char* title, CRuntimeClass* viewClass,
                                 const std::function<CDocument*(CBaseChildFrame*)>& makeDocument, UINT menuId,
                                 const char* kind, UINT accelerators = 0);

// A status text of the record window, from any thread.
void RecordStatus(CBaseChildFrame* frame, const char* text);

// The data row (from 0) of the view's current cell, or -1.
int CurrentRecordRow(CGXGridView& view);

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
