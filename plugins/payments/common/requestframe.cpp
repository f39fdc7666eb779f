#include "requestframe.h"

namespace payreq {

CRequestFrame::CRequestFrame(UINT templateId, long queryType, const char* plugin, int mode,
                             std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
    : CStdFormDlg(templateId, mode, params, account, id, status, parent), m_queryType(queryType), m_plugin(plugin) {}

long CRequestFrame::GetQueryType() const {
    return m_queryType;
}

CString CRequestFrame::GetLayoutKey() const {
    return CString("DialogParameters\\") + m_plugin + "\\CStdFormDlg";
}

} // namespace payreq
