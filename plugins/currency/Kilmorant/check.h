// The check of the foreign-trade receipt document (query type 155): its
// rules after the account, and the values it brings to the document's
// current layout when the query passes.
#pragma once
#include "plugins/currency/common/ftframe.h"

namespace kilmorant {

constexpr long kQueryType = 155;

// The module's record of type 155 (captions of the parameters).
sQueryType& QueryTypeRecord();
HINSTANCE Instance();

class CKilmorantCheck : public ftrade::CForeignTradeCheck {
public:
    CKilmorantCheck();

protected:
    void OnParam(sInputParam& param) override;
    bool Rules(CLIENT_SQUERY::sQuery& query, CString& message, int& control) override;
    void LastSteps(CLIENT_SQUERY::sQuery& query) override;

private:
    bool m_denomination = false;
    bool m_regNumOff = false;
    long m_operType = -1, m_operCode = -1;
    CString m_regNum, m_vt1, m_valPost;
};

// CStdFormDlg::CheckQueryInternal of the plug-in.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page);

} // namespace kilmorant
