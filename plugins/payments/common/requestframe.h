// The editor frame both request plug-ins put their form in: the request
// type and the plug-in's name given once, the size kept under
// "DialogParameters\<plug-in>\CStdFormDlg".
#pragma once
#include <vector>

#include "formdlg.h"

namespace payreq {

class CRequestFrame : public CStdFormDlg {
protected:
    CRequestFrame(UINT templateId, long queryType, const char* plugin, int mode, std::vector<CParam>* params,
                  Account* account, long* id, long* status, CWnd* parent);

    long GetQueryType() const override;
    CString GetLayoutKey() const override;

private:
    long m_queryType;
    const char* m_plugin;
};

// The frame run modally: 1 after OK, 2 after Cancel.
template <class Frame>
int RunFrame(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent) {
    Frame frame(mode, params, account, id, status, parent);
    return frame.DoModal() == IDOK ? 1 : 2;
}

} // namespace payreq
