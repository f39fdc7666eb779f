// The windows the two acquiring applications (the points-of-sale one and the
// mobile terminal one) share: the key persons grid, the founders dialog, the
// form's defaults from the passport, and the host dialog with its form base
// (Enter walks the form, Ctrl+Enter or Alt+Enter stores).
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "acquiringcheck.h"
#include "cparam.h"
#include "core/carbonel/date.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "stdgridwnd_plugin.h"

class Account;

namespace acquiring {

// The passport's values both forms show.
struct PassportDefaults {
    CString clientName, clientAddress, unn, bankName, mfo;
    Date date{0L};
    long bankCode = 0;
};
PassportDefaults LoadPassportDefaults();
// Code 2 of the bank settings (analytic type 810, task 3810) when it is open, else "".
CString DefaultClientAccount();
// Text limits of the form's edits from the formats C(n) and N(n) of the
// parameter list (a format with a comma sets none).
struct LimitedEdit {
    const char* name;
    UINT id;
};
void SetTextLimits(CWnd* form, std::vector<CParam>& params, const LimitedEdit* edits, size_t count);

// A text of the form and the parameter it is read from.
struct FormText {
    const char* name;
    CString* value;
};
// What becomes of a text the parameters do not hold.
enum class MissingText { Emptied, Kept };
// Reads each text from the parameters in the list's order.
void ReadTexts(std::vector<CParam>& params, std::initializer_list<FormText> texts, MissingText missing,
               CString& errors);

// The twelve cells of the key persons and the two founders texts.
void ReadFaces(std::vector<CParam>& params, std::vector<sFaceRow>& rows, CString& phys, CString& ur,
               bool withFounderPost, CString& errors);
void WriteFaces(std::vector<CParam>& params, const std::vector<sFaceRow>& rows, const CString& phys,
                const CString& ur, bool withFounderPost, CString& errors);

// The founders dialog (template 132 of the plug-in, built by FoundersInfoTemplate).
class CFoundersInfoDlg : public CDialog {
public:
    CFoundersInfoDlg(const CString& phys, const CString& ur, CWnd* parent);
    CString m_phys, m_ur;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
orn::res::DialogTemplate FoundersInfoTemplate();

// The key persons grid: rows founder, head, chief accountant; columns full
// name, position, passport, address. Enter moves right through the cells and
// wraps; Tab leaves the grid.
struct FacesGridLayout {
    const char* registryName;
    const char* rowTitles[kFaceRows];
    const char* addressTitle;
    int positionLimit;  // the head's position (and, with editable ones, every position)
    bool greyPositions; // the founder's and the accountant's positions are never filled
    int titleWidth;     // the row-title column
};

class CFacesGrid : public orn::plug::CStdGridWnd {
public:
    explicit CFacesGrid(const FacesGridLayout& layout);
    ~CFacesGrid() override;
    void Attach(CWnd* form, UINT id, std::vector<sFaceRow>* rows);
    // Button "Основной учредитель и директор одно лицо".
    void CopyFounderToDirector();

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL CanEditCell(ROWCOL row, ROWCOL col) override;
    void StoreCell(ROWCOL row, ROWCOL col, const CString& text) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    sFaceRow* Row(ROWCOL row);
    bool Grey(ROWCOL row, ROWCOL col) const;
    FacesGridLayout m_layout;
    std::vector<sFaceRow>* m_rows = nullptr;
    CWnd* m_form = nullptr;
};

// Keys the grids of the forms share: Tab leaves the grid for the form's next
// control; Enter stores the cell and moves one to the right, wrapping to the
// next row and from the last row to the first. True when the key was taken.
bool GridKey(CGXGridCore& grid, CWnd* form, UINT key, ROWCOL lastCol, ROWCOL rows);

class CAcqHostDlg;

// The form base: the host's context, the key persons and founders texts, the
// buttons 1102 and 1096, Enter and the OK command handed to the host.
class CAcqForm : public CFormView {
public:
    CAcqForm(UINT templateId, CAcqHostDlg* host, const FacesGridLayout& faces);
    ~CAcqForm() override;
    BOOL Create(CWnd* parent);
    // The form into the host's parameter list: 1, or the errors were shown.
    virtual int SaveToParams() = 0;
    // Button 1096: the founders dialog.
    void OnFoundersInfo();

    std::vector<sFaceRow> m_faces;
    CString m_facesInfoPhys, m_facesInfoUr;

protected:
    virtual void InitForm() = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void AttachFacesGrid();
    // Shows "Недопустимые значения полей:" with the errors; 0 when there were any.
    int ReportSaveErrors(const CString& errors);
    // Once the form has a width, each change of it widens or narrows these controls as much.
    void WidenWithForm(std::vector<UINT> ids) { m_widened = std::move(ids); }
    afx_msg void OnSize(UINT type, int cx, int cy);

    CAcqHostDlg* m_pHost;
    std::unique_ptr<CFacesGrid> m_facesGrid;

private:
    std::vector<UINT> m_widened;
    int m_lastWidth = 0;
    DECLARE_MESSAGE_MAP()
};

// What differs between the hosts of the two applications.
struct HostSetup {
    long queryType;
    std::function<CAcqForm*(CAcqHostDlg*)> makeForm;
    std::function<int(CLIENT_SQUERY::sQuery*, CWnd*, int*)> check;
    // Shown after a passing check of a new or copied query (caption "Печать приложений"); none when null.
    const char* storeWarning = nullptr;
    // The small window icon of the host, a resource of the plug-in; none when 0.
    UINT icon = 0;
};

// The host dialog: the form above the OK and "Отмена" buttons, its size kept
// in "DialogParameters\Dravent\CStdFormDlg" (shared by both applications).
class CAcqHostDlg : public CStdFormDlg {
public:
    CAcqHostDlg(UINT templateId, HostSetup setup, int mode, std::vector<CParam>* params, Account* account,
                long id, long status, CWnd* parent);
    ~CAcqHostDlg() override;
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;
    CAcqForm* Form() const { return m_pForm; }

protected:
    long GetQueryType() const override { return m_setup.queryType; }
    CString GetLayoutKey() const override;
    void CreateForm() override;
    int SaveForm() override;
    void FocusControl(int controlId, int page) override;
    void LoadWindowSize() override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    HostSetup m_setup;
    long m_id, m_status;
    CAcqForm* m_pForm = nullptr;
    CSize m_client{0, 0};
    DECLARE_MESSAGE_MAP()
};

// Runs the host modally for an entry point (resources of the module switched
// by the caller); an exception becomes "Отмена".
int RunHost(UINT templateId, HostSetup setup, int mode, std::vector<CParam>* params, Account* account,
            long id, long status, CWnd* parent);

} // namespace acquiring
