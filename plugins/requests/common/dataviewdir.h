// The record-list directories of the family (DataView of Quintarel): the
// plain document with the close check, and the view that holds the two
// record lists, the list of dependent windows and the menu accessor whose
// rights come from the host's task codes. Each directory adds its record, its
// loading procedure, its dialog and its three commands.
#pragma once
#include <initializer_list>
#include <vector>

#include "outside/bellcravin/bellcravin.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/dataview.h"
#include "platform/win/afx.h"

// The context menu's value filter: the rows that show the current cell's
// text in its column, and all rows again.
constexpr UINT ID_DATAVIEW_FILTER = 17081, ID_DATAVIEW_FILTER_OFF = 17082;

class CDataViewDoc : public CDocument {
    DECLARE_DYNCREATE(CDataViewDoc)
public:
    CDataViewDoc() = default;
    explicit CDataViewDoc(CBaseChildFrame* frame) : m_frame(frame) {}
    void Serialize(CArchive&) override {}
    // The dependent windows are asked to close first; then no close while the list loads.
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    CBaseChildFrame* m_frame = nullptr;
};

class CDataDirView : public DataView {
    DECLARE_DYNAMIC(CDataDirView)
public:
    // task: the task whose codes give the commands' rights.
    explicit CDataDirView(double task) : m_access(task) {}

    CDataRecordList& GetRecords() override { return m_records; }
    CDataRecordList& GetShownRecords() override { return m_shown; }
    void OnLoadEnded(long result) override;
    // A directory's command runs only when the accessor allows it.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // The menu, the command filter and the access codes of the directory's
    // commands; the rights are read from MainConnection.
    void SetUpAccess(HINSTANCE module, UINT menu, QN::MenuFilter filter, std::initializer_list<double> codes);
    QN::CMenuAccessor& Access() { return m_access; }
    // Windows that must close before the directory does.
    std::vector<HWND> m_dependents;

protected:
    // The accessor's rights on the menu being opened.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnFilter();
    afx_msg void OnFilterOff();
    DECLARE_MESSAGE_MAP()

    QN::CMenuAccessor m_access;
    QN::sFilterInfoEx m_filterInfo;
    CDataRecordList m_records{true};
    CDataRecordList m_shown{false};
};

// The cell routine of the code columns: drawn centred.
CGXStyle& DataDirCodeCell(CGXStyle& style, CDataRecord& record, char* text);
// Whether the view holds records and its current row has one.
bool DataDirHasCurrent(CWnd* view);
// Opens a record-list directory for the host as OpenDirFrame does, with the plain document.
CBaseChildFrame* OpenDataViewDir(HINSTANCE module, UINT menu, const char* menuText, const char* title,
                                 CRuntimeClass* viewClass, UINT accelerators);
