// The whole-document check. Until its rules are built every questionnaire passes.
#include "plugins/questionnaires/Ebrinthal/parts.h"

namespace ebrinthal {

int CheckQueryInternal(CLIENT_SQUERY::sQuery*, CWnd*, int*, int*, int) {
    return 1;
}

} // namespace ebrinthal
