// The bank's answer to a deal registration application as its mail carries
// it, laid out by the demo bank's own answer code (demobank/answers.h).
#pragma once
#include "demobank/answers.h"

namespace test {

using demobank::DealAnswerAttachments;
using demobank::DealArchiveValue;

} // namespace test
