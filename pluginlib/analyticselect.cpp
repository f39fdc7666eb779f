#include "analyticselect.h"

IMPLEMENT_DYNAMIC(CIAnalyticSelectVal, CObject)
