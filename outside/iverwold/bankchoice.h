// The choice dialog of the outside bank directories: the banks one a line,
// narrowed to those whose line holds what the user types (without case), OK
// or a double click taking the selected one. Compiled into each directory.
#pragma once
#include <vector>

#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace bankdir {

constexpr UINT IDC_FILTER = 1001, IDC_BANKS = 1002;

// The dialog's template under the module's own id and caption.
orn::res::DialogTemplate ChoiceTemplate(UINT id, const char* caption);

class CBankChoiceDlg : public CDialog {
public:
    // lines: one text for each bank, in the directory's order.
    CBankChoiceDlg(UINT templateId, const std::vector<CString>& lines, CWnd* parent);
    // The position in lines of the bank chosen with OK, -1 before.
    int Chosen() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void Refill();

    const std::vector<CString>& m_lines;
    int m_chosen = -1;
};

} // namespace bankdir
