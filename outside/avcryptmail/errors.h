// The provider's texts for its result codes (CP1251); null for a code it does not know.
#pragma once
#include "avcryptmail.h"

namespace avcm {
const char* ErrorText(AVCM_RESULT code);
} // namespace avcm
