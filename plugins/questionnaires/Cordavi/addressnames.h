// The parameters of the questionnaire's addresses, for the pages that enter
// them, the check that reads them and the print that writes their lines: the
// kit's, which the guarantor questionnaire shares.
#pragma once
#include "plugins/questionnaires/common/addressnames.h"

namespace cordavi {

using quest::kEntrepreneurAddresses;
using quest::kFactualAddress;
using quest::kLegalAddress;
using quest::kPersonAddresses;

} // namespace cordavi
