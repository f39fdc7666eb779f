// The bank's answer to query 113 (its list of the client's pledge contracts
// and of the currency rates for a report date), laid out by the demo bank's
// own answer code (demobank/answers.h).
#pragma once
#include "demobank/answers.h"

namespace test {

using demobank::PledgeListItems;

} // namespace test
