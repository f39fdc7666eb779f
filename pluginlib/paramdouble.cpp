/*
 * Forwards to SetParamDouble, so both names write a rate identically.
 */
#include "paramdouble.h"

#include "paramio.h"

int CheckParamDouble(std::vector<CParam>& params, const char* name, double value, CString& error) {
    return SetParamDouble(params, name, value, error);
}
