// Isterwick: the guarantee application for the carriers' association БАМАП
// (query type 165). The journal calls its form and check; the bank's side
// edits an application as a text.
#include "bamapcheck.h"
#include "bamapview.h"
#include "pluginlib/entrypoints.h"
#include "resource.h"

namespace {

guarantees::CGuarantyView* MakeView(guarantees::CGuarantyDlg* dlg) {
    return new isterwick::CQnGuarantyBAMAPView(dlg);
}

long Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int, int) {
    int spare = -1;
    return isterwick::CheckQueryInternal(query, parent, control, &spare);
}

const guarantees::GuarantyPlugin kPlugin = {
    isterwick::kQueryType,     1156,     1141, 1000, "QnGuarantyBAMAPView",
    isterwick::ResourceModule, MakeView, Check};

} // namespace

ORN_GUARANTY_ENTRY_POINTS(kPlugin)
