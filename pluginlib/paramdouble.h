// The rate writer of the payment and transfer plug-ins.
#pragma once
#include <vector>

#include "cparam.h"

class CString;

// The value as "%lf" without its trailing zeros, one digit kept after the
// point (2 gives "2.0", 0 "0.0"), written through SetParamValue with its
// checks: 0 written, 1 refused with the reason appended to error and the
// parameter left as it was.
int CheckParamDouble(std::vector<CParam>& params, const char* name, double value, CString& error);
