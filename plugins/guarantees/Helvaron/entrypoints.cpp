// Helvaron: the general guarantee application (query type 164). The journal
// calls its form and check; the bank's side edits an application as a text.
#include "allcheck.h"
#include "allview.h"
#include "pluginlib/entrypoints.h"
#include "resource.h"

namespace {

guarantees::CGuarantyView* MakeView(guarantees::CGuarantyDlg* dlg) {
    return new helvaron::CQnGuarantyAllView(dlg);
}

const guarantees::GuarantyPlugin kPlugin = {
    helvaron::kQueryType,        1156, 1141, 1000, "QnGuarantyAllView", helvaron::ResourceModule, MakeView,
    helvaron::CheckQueryInternal};

} // namespace

ORN_GUARANTY_ENTRY_POINTS(kPlugin)
