#include "recordkeys.h"

#include <cstring>

int CompareRecordsByKeys(const sRecordKeys& first, const sRecordKeys& second, const std::vector<int>& keys) {
    for (int key : keys) {
        int rc = 0;
        switch (key) {
        case 1:
            rc = (first.Number1 > second.Number1) - (first.Number1 < second.Number1);
            break;
        case 2:
            rc = (first.Number2 > second.Number2) - (first.Number2 < second.Number2);
            break;
        case 3:
            rc = std::strcmp(first.Text1 ? first.Text1 : "", second.Text1 ? second.Text1 : "");
            break;
        case 4:
            rc = std::strcmp(first.Text2 ? first.Text2 : "", second.Text2 ? second.Text2 : "");
            break;
        default:
            continue;
        }
        if (rc != 0) return rc < 0 ? -1 : 1;
    }
    return 0;
}
