// Upgrade packages: folders "OrnUP..." of the upgrade folder, their kind and
// version read from the name, and whether one may be installed over the
// installed version.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

enum PackageKind : long { kUndefined = -1, kVersion = 0, kFullVersion = 1, kPatch = 2, kSpecial = 3 };

struct sUpgradePackage {
    CString name; // the folder's name as it lies
    long kind = kUndefined;
    long major = 0;  // 7777777 for a special package
    long minor = -1; // -1: not given
    long patch = -1;
    long number = 0;     // the version the package brings (Special: 0)
    long incomplete = 0; // its database part has run
};

// The installed version, one part (100 or less) or major, minor, patch.
struct InstalledVersion {
    long major = 0, minor = 0, patch = 0;
    explicit InstalledVersion(long upgradeVersion);
    CString Text(long upgradeVersion) const;
    long Number() const { return major * 10000 + minor * 100 + patch; }
};

// Kind and fields from the folder's name.
sUpgradePackage ParsePackageName(const CString& name);
// The name passes the test of its kind (the name upper-cased).
int IsValidPackageName(const CString& upperName);
// The version number the package brings.
long PackageNumber(const sUpgradePackage& p, const InstalledVersion& installed);
// The list text of the package.
CString PackageListText(const sUpgradePackage& p, const InstalledVersion& installed);

enum class Installability { Installable, Undefined, Older, Newer, Refused };
Installability CheckInstallable(const sUpgradePackage& p, bool anyIncomplete,
                                const InstalledVersion& installed);
