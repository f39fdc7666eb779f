// The operation code dialog: a four-level tree of the codes of analytic
// types 209 to 212 and an edit of the chosen code.
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/afx.h"

namespace orn::res {
struct Table;
}

class COperCodeDlg : public CDialog {
public:
    COperCodeDlg(long code, CWnd* parent);
    BOOL OnInitDialog() override;
    long Code() const { return m_code; }

    struct Node {
        long code = 0;
        long parent = 0;
        CString name;
        HTREEITEM item = nullptr;
    };

protected:
    void OnOK() override;
    afx_msg void OnSelChanged(NMHDR* nm, LRESULT* result);
    afx_msg void OnEditKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    // Selects the first leaf of the code; false when no leaf has it.
    bool SelectLeaf(long code);

    long m_code;
    std::vector<Node> m_levels[4];
    CImageList m_images;
};

void AppendOperCodeResources(orn::res::Table& table);
