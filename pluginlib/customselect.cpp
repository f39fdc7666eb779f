#include "customselect.h"

IMPLEMENT_DYNAMIC(CICustomSelectVal, CObject)
IMPLEMENT_DYNAMIC(CICustomSelectVal2, CICustomSelectVal)
IMPLEMENT_DYNAMIC(CIDtPayCodes, CObject)
