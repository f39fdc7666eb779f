// An application as the bank's side passes it to a guarantee plug-in: a text
// of "Param" blocks, each with the fields "Name" (caption), "ID" (name),
// "Type" (format) and "Value". The blocks are nested texts, never addresses
// in memory: a text the plug-in gets cannot make it read or free anything.
#pragma once
#include <vector>

#include "core/tevrand/textexchange.h"
#include "pluginlib/cparam.h"

namespace guarantees {

// The parameter list of the text's blocks, in their order; a field a block
// lacks is empty.
std::vector<CParam> ParamsFromBankText(CTextExchange& text);
// Replaces the text by one block a parameter, in the list's order.
void ParamsToBankText(const std::vector<CParam>& params, CTextExchange& text);

} // namespace guarantees
