/*
 * Converts a parameter list to nested "Param" texts and back. Both directions spell out the same
 * four field names, so a change to one must be made in the other.
 */
#include "banktext.h"

namespace guarantees {

std::vector<CParam> ParamsFromBankText(CTextExchange& text) {
    std::vector<CParam> params;
    CTextExchange block;
    for (int found = text.FindFirstBlock("Param", block); found; found = text.FindNextBlock(block)) {
        // Declared inside the loop so that a field missing from this block cannot keep the
        // previous block's value.
        CString caption, name, format, value;
        block.GetNeedField("Name", caption);
        block.GetNeedField("ID", name);
        block.GetNeedField("Type", format);
        block.GetNeedField("Value", value);
        params.emplace_back(caption, name, format, value);
    }
    return params;
}

void ParamsToBankText(const std::vector<CParam>& params, CTextExchange& text) {
    text.Clear();
    for (const CParam& p : params) {
        CTextExchange block;
        block.AddField("Name", p.Caption);
        block.AddField("ID", p.Name);
        block.AddField("Type", p.Format);
        block.AddField("Value", p.Value);
        text.AddField("Param", block.GetDataBuffer());
    }
}

} // namespace guarantees
