// The leased vehicles of a carriers' association application: the record,
// the dialog that enters one, and the grid that lists at most five of them
// from the form's list.
#pragma once
#include <vector>

#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "pluginlib/rowcommands.h"

namespace isterwick {

struct sTransport {
    CString Model;
    long Year = 0;
    CString StateN;
    CString ChassisN;
};

constexpr size_t kMaxVehicles = 5;

// The dialog's check of the typed texts: the message and the field to focus,
// or an empty message when they pass.
struct TransportFault {
    const char* message = nullptr;
    int control = 0;
};
TransportFault CheckTransport(const CString& model, const CString& year, const CString& stateN,
                              const CString& chassisN);

class CTransportDlg : public CDialog {
public:
    CTransportDlg(sTransport& record, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    sTransport& m_record;
    CString m_model, m_year, m_stateN, m_chassisN;
};

// Context menu commands.
enum : UINT { kCmdAddVehicle = 32771, kCmdEditVehicle = 32772, kCmdDeleteVehicle = 32773 };

class CTransportGrid : public orn::rowcommands::CRowMenuGrid<CTransportGrid, CBaseGridWnd> {
public:
    static const orn::rowcommands::Handlers<CTransportGrid> kRowCommands;

    explicit CTransportGrid(std::vector<sTransport>& list) : m_list(list) {}
    // Takes the form's control 1028 over as the grid.
    void Create(CWnd* form, UINT controlId);

    CString GetClassNameA() override { return "CTransportGrid"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    bool GetCurrentIndex(int& index);
    void OnAdd();
    void OnEdit();
    void OnDel();

private:
    void ShowMenu(CPoint screen) override;
    void Colour(CGXStyle& style);
    std::vector<sTransport>& m_list;
    CWnd* m_pForm = nullptr;
};

} // namespace isterwick
