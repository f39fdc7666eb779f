// The parameters of the application's addresses, for the pages that enter
// them and the check that writes their lines: the kit's.
#pragma once
#include "plugins/questionnaires/common/addressnames.h"

namespace faldoric {

using quest::kFactualAddress;
using quest::kLegalAddress;
using quest::kPersonAddresses;

} // namespace faldoric
