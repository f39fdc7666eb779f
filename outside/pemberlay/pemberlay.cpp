// The converter of older payment forms: it receives the query type and the
// query's parameters and may change them in place. This one changes nothing.
#include <vector>

struct sInputParam;

extern "C" __attribute__((visibility("default"))) int CorrectFields(long queryType, std::vector<sInputParam>& params) {
    (void)queryType;
    (void)params;
    return 1;
}
