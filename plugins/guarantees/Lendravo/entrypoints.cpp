// Lendravo: the customs guarantee application (query type 166). The journal
// calls its form and check; the bank's side edits an application as a text.
#include "customcheck.h"
#include "customview.h"
#include "pluginlib/entrypoints.h"
#include "resource.h"

namespace {

guarantees::CGuarantyView* MakeView(guarantees::CGuarantyDlg* dlg) {
    return new lendravo::CQnGuarantyCustomView(dlg);
}

long Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int, int) {
    int spare = -1;
    return lendravo::CheckQueryInternal(query, parent, control, &spare);
}

const guarantees::GuarantyPlugin kPlugin = {
    lendravo::kQueryType,     1000,     1001, 1002, "QnGuarantyCustomView",
    lendravo::ResourceModule, MakeView, Check};

} // namespace

ORN_GUARANTY_ENTRY_POINTS(kPlugin)
