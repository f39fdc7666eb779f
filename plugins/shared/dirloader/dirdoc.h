// The document of a directory window whose list a worker reads: its frame,
// the rows, the title clicks' sort and whether the running read refreshes;
// the window does not close while the list is read.
#pragma once
#include <vector>

#include "dirloader.h"
#include "sortchain.h"

template <class Row> class CDirDoc : public CDocument {
public:
    CDirDoc() = default;
    explicit CDirDoc(CBaseChildFrame* frame) : m_frame(frame) {}
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override {
        if (!DirCloseAllowed(m_loader.IsLoading(), "Нельзя закрыть окно пока выполняется запрос к базе данных!"))
            return FALSE;
        return CDocument::CanCloseFrame(frame);
    }

    CBaseChildFrame* m_frame = nullptr;
    std::vector<Row> m_rows;
    CSortChain m_sort;
    bool m_refresh = false;
    CDirLoader<Row> m_loader;
};
