// CShowListSign: the signatures a query needs and those it has, signers and
// signing groups in signing order, green when signed, red when missing.
#pragma once
#include <memory>
#include <vector>

#include "squery.h"
#include "platform/win/afx.h"

struct sSignRow {
    virtual ~sSignRow() = default;
    long Signer = 0;
    char Name[250] = {};
    char Group[250] = {};
    long Present = 0;
    long Order = 0;
    long GroupNo = 0;
    long Signed = 0;
};

class CShowListSign : public CDialog {
public:
    CShowListSign(const CLIENT_SQUERY::sQuery& query, CWnd* parent);
    ~CShowListSign() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The lines as read and grouped; the signed state is set once the list is filled.
    const std::vector<sSignRow>& Lines() const { return m_Lines; }
    // The text colour of a list item.
    COLORREF ItemColour(int item) const;

protected:
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void LoadLines();
    void FillList();
    CLIENT_SQUERY::sQuery m_Query;
    CListCtrl m_List;
    CImageList m_Images;
    std::vector<sSignRow> m_Lines;
    int m_Widths[4] = {-1, -1, -1, -1};
};
