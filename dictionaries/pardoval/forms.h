// The record forms of the user dictionaries for document plug-ins and the
// dictionary windows: creating, changing and choosing records (sFirm), each
// operation one modal form answering 1 (OK) or 2 (Cancel).
#pragma once
#include <memory>
#include <vector>

#include "classloader.h"
#include "extparamgrid.h"
#include "firm.h"
#include "platform/win/afx.h"

namespace orn::res {
// A forward declaration is enough here, since the header names Table only by reference; a source
// that fills one must include resources.h itself.
struct Table;
}

// Abstract interface with run-time class information: IsKindOf works on it, but no object can be
// created from it. Callers reach the methods through the vtable, so inserting or reordering
// virtuals here shifts the slots for each module already built against this header.
class PARDOVAL_API CIStdFirmForms : public CObject {
    DECLARE_DYNAMIC(CIStdFirmForms)
public:
    virtual long NewFirm(sFirm* record, long* result, CWnd* parent) = 0;
    virtual long EditFirm(sFirm* record, long* result, CWnd* parent) = 0;
    virtual long SelectFirm(sFirm* record, long dictType, void* reserved, CWnd* parent) = 0;
};

// ClassInfo hands out this class under the name "CStdFirmForms". DECLARE_DYNCREATE lets the
// receiver create an object from the CRuntimeClass alone, which requires a constructor without
// arguments.
class PARDOVAL_API CStdFirmForms : public CIStdFirmForms {
    DECLARE_DYNCREATE(CStdFirmForms)
public:
    long NewFirm(sFirm* record, long* result, CWnd* parent) override;
    long EditFirm(sFirm* record, long* result, CWnd* parent) override;
    long SelectFirm(sFirm* record, long dictType, void* reserved, CWnd* parent) override;
};

// Extends the implementation, not the bare interface: NewFirm, EditFirm and SelectFirm come ready
// from CStdFirmForms, and a pointer to this class also serves where CIStdFirmForms is expected.
// The added virtual follows the inherited ones and so leaves their slots unchanged.
class PARDOVAL_API CIFirmForms2 : public CStdFirmForms {
    DECLARE_DYNAMIC(CIFirmForms2)
public:
    virtual long NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, long* result,
                                   CWnd* parent) = 0;
};

class PARDOVAL_API CFirmForms2 : public CIFirmForms2 {
    DECLARE_DYNCREATE(CFirmForms2)
public:
    long NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, long* result,
                           CWnd* parent) override;
};

// A separate root: despite the equal method names it shares only CObject with CIStdFirmForms, so a
// pointer to one can't be cast to the other. A caller has to ask the class table for the family it
// was written for.
class PARDOVAL_API CIStdFirmFormsEx : public CObject {
    DECLARE_DYNAMIC(CIStdFirmFormsEx)
public:
    virtual long NewFirm(sFirm* record, void* reserved, long* result, CWnd* parent, void* reserved2) = 0;
    virtual long EditFirm(sFirm* record, void* reserved, long* result, CWnd* parent, void* reserved2) = 0;
    virtual long SelectFirm(sFirm* record, const char* caption, long dictType, void* reserved, CWnd* parent,
                            const char* settings, const char* filter) = 0;
    virtual long NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, void* reserved,
                                   long* result, CWnd* parent, void* reserved2) = 0;
    virtual long SelectFirms(sFirm* record, const char* caption, long dictType, void* reserved, CWnd* parent,
                             const char* settings, const char* filter, std::vector<sFirm>* selected) = 0;
};

class PARDOVAL_API CStdFirmFormsEx : public CIStdFirmFormsEx {
    DECLARE_DYNCREATE(CStdFirmFormsEx)
public:
    long NewFirm(sFirm* record, void* reserved, long* result, CWnd* parent, void* reserved2) override;
    long EditFirm(sFirm* record, void* reserved, long* result, CWnd* parent, void* reserved2) override;
    long SelectFirm(sFirm* record, const char* caption, long dictType, void* reserved, CWnd* parent,
                    const char* settings, const char* filter) override;
    long NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, void* reserved, long* result,
                           CWnd* parent, void* reserved2) override;
    long SelectFirms(sFirm* record, const char* caption, long dictType, void* reserved, CWnd* parent,
                     const char* settings, const char* filter, std::vector<sFirm>* selected) override;
};

// The choice of a user dictionary (the analytic codes of type 562).
class CUserDictChoiceDlg : public CDialog {
public:
    CUserDictChoiceDlg(int code, CWnd* parent);
    BOOL OnInitDialog() override;
    int m_code;

protected:
    void OnOK() override;
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()
};

class CConstFirmMainPage;

// The grid of the record's parameters, edited in place in the record.
class CConstFirmExtParamGrid : public CExtParamGrid {
public:
    // Keeps a bare pointer and owns nothing: the record must not be null and must outlive the
    // grid.
    explicit CConstFirmExtParamGrid(sFirm* record) : m_record(record) {}
    // Gives the address of the vector inside the record, not a copy, so an edit in the grid
    // changes the record at once and there is no separate step to write it back.
    std::vector<sExtParam>* GetExtParams() override { return &m_record->ExtParams; }
    CString GetClassNameA() override { return "CConstFirmExtParamGrid"; }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    sFirm* m_record;
};

class CConstFirmMainPage : public CPropertyPage {
public:
    CConstFirmMainPage();
    ~CConstFirmMainPage() override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnQueryCancel() override;
    void SetFirmData(sFirm* record, std::vector<sExtParam>* initial, CWnd* parent);
    void GetFirmData(sFirm* record, long* result);
    // OK or Enter: true when the sheet may close.
    bool Store();
    // Dereferences m_grid without a check, so the grid must have been created before this is
    // called.
    CConstFirmExtParamGrid& Grid() { return *m_grid; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void TakeControls();

    sFirm m_record;
    sFirm m_opening;
    long m_dictType = 0;
    CWnd* m_parent = nullptr;
    int m_mode = 0;
    long m_lastResult = 1;
    std::unique_ptr<MarvoSql> m_sql;
    CClassLoader m_firmLoader;
    // Declared after m_record and m_opening and therefore destroyed before them; a grid built on
    // either record can't be left pointing at a dead one.
    std::unique_ptr<CConstFirmExtParamGrid> m_grid;
    int m_width = 0, m_height = 0;
};

// Holds its single page by value, so the page object and the record in it still exist after
// DoModal has returned and the windows are gone.
class CConstFirmSheet : public CPropertySheet {
public:
    CConstFirmSheet(const char* title, CWnd* parent);
    INT_PTR DoModal();
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void GetFirmData(sFirm* record, long* result) { m_page.GetFirmData(record, result); }
    void SetFirmData(sFirm* record, std::vector<sExtParam>* initial) {
        // The page receives the parent kept by the sheet, so m_parent must be set before the first
        // call.
        m_page.SetFirmData(record, initial, m_parent);
    }
    CConstFirmMainPage& Page() { return m_page; }

protected:
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CConstFirmMainPage m_page;
    CWnd* m_parent;
    CSize m_minimal;
    CSize m_last;   // the window's size, written back when it closes
    CRect m_client; // the client area seen last
    // True from construction on, because WM_SIZE already arrives while the window is being
    // created, before OnInitDialog has run.
    bool m_initialising = true;
};

// Runs while the global resource table in pardoval.cpp is being initialised, so it must not rely
// on dynamically initialised globals of other source files.
void AppendFormResources(orn::res::Table& table);
