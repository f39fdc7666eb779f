// CShowListSign: the signatures a query needs and those it has, signers and
// signing groups in signing order, green when signed, red when missing. The
// journal and the plug-ins show the same dialog under numbers of their own.
#pragma once
#include <vector>

#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/squery.h"

struct sSignRow {
    virtual ~sSignRow() = default;
    long Signer = 0;
    char Name[250] = {};
    char Group[250] = {};
    long Present = 0;
    long Order = 0;
    long GroupNo = 0;
    long Signed = 0;
    long Earlier = 0; // 1: signed only before the text was written (column 7)
};

// The numbers of the dialog, its list and its three icons (a signer, a group,
// nothing to sign) in the module that shows it.
struct sSignListIds {
    UINT Dialog = 0;
    UINT List = 0;
    UINT PersonIcon = 0;
    UINT GroupIcon = 0;
    UINT NoneIcon = 0;
};

// The dialog's template and its icons under the module's numbers, for the
// module's resource table.
orn::res::DialogTemplate SignListTemplate(const sSignListIds& ids);
std::vector<orn::res::Image> SignListIcons(const sSignListIds& ids);

// The caller makes the module that holds the resources current while the
// dialog runs.
class CShowListSign : public CDialog {
public:
    CShowListSign(const CLIENT_SQUERY::sQuery& query, CWnd* parent, const sSignListIds& ids);
    ~CShowListSign() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The lines as read and grouped; the signed state is set once the list is filled.
    const std::vector<sSignRow>& Lines() const { return m_Lines; }
    // The text colour of a list item.
    COLORREF ItemColour(int item) const;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnCustomDraw(NMHDR* header, LRESULT* result);

private:
    void LoadLines();
    void FillList();
    sSignListIds m_Ids;
    CLIENT_SQUERY::sQuery m_Query;
    CListCtrl m_List;
    CImageList m_Images;
    std::vector<sSignRow> m_Lines;
    int m_Widths[4] = {-1, -1, -1, -1};
};
