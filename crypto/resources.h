// The crypto service's own resources: the options dialog, its strings and picture.
#pragma once
#include "core/tevrand/moduleresource.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

enum : UINT {
    kOptionsDialog = 7107,
    kOptionsBitmap = 12130,
    kLogFile = 1000,
    kReqFolder = 1002,
    kCertFolder = 1003,
    kImportRequest = 1004,
    kExportCert = 1005,
    kImportCert = 1006,
    kGenerateRequest = 1007,
    kBrowseLog = 1008,
    kCryptoPath = 1009,
    kCa = 1010,
    kKeyId = 1011,
    kBrowseReq = 1012,
    kBrowseCert = 1013,
    kLocalLog = 1014,
    kLocalReq = 1015,
    kLocalCert = 1016,
    kLocalCa = 1017,
    kBrowsePath = 1018,
    kLocalPath = 1019,
    kLocalLogin = 1020,
    kCurrentKey = 1021,
    kUsbKey = 1022,
    kKeyPasswordDialog = 7108,
    kKeyPasswordText = 1030,
    kKeyPasswordEdit = 1031,
};

// The service's module (its resource table's).
HINSTANCE ServiceModule();
CString LoadServiceString(UINT id);

// Makes the service's module the current resource module for a scope.
class CModuleResourceSwitch : public CModuleResourceManage {
public:
    CModuleResourceSwitch() : CModuleResourceManage(ServiceModule()) {}
};
