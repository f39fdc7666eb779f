// The dialogs of the dictionary: a code of a type, built at run time from the
// type's description, and a type itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analyticwindows.h"
#include "applic.h"
#include "platform/win/afx.h"

// One extra field of a code: its name, the first letter of its format, its
// width (the format's number plus 3) and its value.
struct sCodeField {
    CString Caption;
    CString Value;
    char Kind = 'C';
    int Size = 10;
};

class CAnalyticCodeDlg : public CDialog {
public:
    CAnalyticCodeDlg(std::vector<sAnalyticType>* types, const sAnalyticType& type, const sChoiceAnalytic* row,
                     double task, CWnd* parent);
    ~CAnalyticCodeDlg() override;
    void SetRights910(int first, int second) {
        m_right910a = first;
        m_right910b = second;
    }
    BOOL OnInitDialog() override;
    const sChoiceAnalytic& Record() const { return m_record; }

    // The ids of the inputs: the code, the name, then one per row.
    static constexpr UINT kFirstId = 1500;

protected:
    void OnOK() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void BuildFields();
    CWnd* AddControl(const char* cls, const char* text, DWORD style, UINT id, int x, int y, int cx, int cy,
                     DWORD exStyle = 0);
    bool SaveControls();
    CString Text(UINT id);

    int m_mode = 0; // 0 add, 1 change
    sAnalyticType m_type;
    std::vector<sAnalyticType>* m_types;
    sChoiceAnalytic m_record;
    double m_task;
    int m_right910a = -1, m_right910b = -1;
    std::vector<sCodeField> m_fields;
    std::vector<std::vector<sAnalytic>> m_relationCodes;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    UINT m_bicId = 0, m_unitId = 0, m_quantityId = 0, m_priceId = 0;
    std::vector<UINT> m_relationIds;
    std::vector<int> m_relationSlot;
};

class CAnalyticTypeDlg : public CDialog {
public:
    CAnalyticTypeDlg(CWnd* parent, const sAnalyticType* type);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnOK() override;

private:
    int m_mode;
    sAnalyticType m_type;
    CApplicWnd m_grid;
    long m_number = 0;
    CString m_name;
    int m_quantity = 0;
    long m_relations[5] = {};
};
