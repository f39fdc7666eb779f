/*
 * Turns a package folder's name into a kind and version numbers and decides whether that package
 * may go over the installed version. ParsePackageName upper-cases the name, has it checked and
 * then cuts out two-digit fields; the other functions work on the resulting structure together
 * with an InstalledVersion. Versions are compared as major * 10000 + minor * 100 + patch, so
 * 10.03.05 is 100305. The functions keep no state between calls.
 */
#include "packages.h"

#include <cctype>
#include <cstdlib>

namespace {

bool Digits(const CString& text, int from, int count) {
    if (text.GetLength() < from + count) return false;
    for (int i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

long Field(const CString& text, int from) {
    return std::atol(text.Mid(from, 2).GetString());
}

// AA, AABB, or AABBCC and more: the forms of a version after the prefix.
bool VersionForm(const CString& rest) {
    const int n = rest.GetLength();
    // "10", "1003" and "100305" pass, "100" and "10030" do not. From six characters on only the
    // first six must be digits, so a suffix may follow.
    return (n == 2 && Digits(rest, 0, 2)) || (n == 4 && Digits(rest, 0, 4)) || (n >= 6 && Digits(rest, 0, 6));
}

} // namespace

InstalledVersion::InstalledVersion(long v) {
    // A small number is a version of one part: 5 means major 5, while 100305 splits into 10, 3 and
    // 5.
    if (v <= 100) {
        major = v % 100;
    } else {
        major = v / 10000;
        minor = (v / 100) % 100;
        patch = v % 100;
    }
}

// Needs the same number the object was built from: it picks the short or the long form, while the
// digits come from the fields.
CString InstalledVersion::Text(long v) const {
    CString text;
    if (v <= 100)
        text.Format("%02ld", major);
    else
        text.Format("%02ld.%02ld.%02ld", major, minor, patch);
    return text;
}

int IsValidPackageName(const CString& upper) {
    if (upper.Left(6) == "ORNUPS") return 1;
    if (upper.Left(6) == "ORNUPV") return VersionForm(upper.Mid(6)) ? 1 : 0;
    if (upper.Left(6) == "ORNUPQ") return Digits(upper, 6, 2) ? 1 : 0;
    // Comes last because the bare prefix also begins the three longer ones.
    if (upper.Left(5) == "ORNUP") return VersionForm(upper.Mid(5)) ? 1 : 0;
    return 0;
}

sUpgradePackage ParsePackageName(const CString& name) {
    sUpgradePackage p;
    p.name = name;
    CString upper = name;
    upper.MakeUpper();
    // A rejected name keeps kUndefined and its spelling, so it can still be listed.
    if (!IsValidPackageName(upper)) return p;
    if (upper.Left(6) == "ORNUPS") {
        p.kind = kSpecial;
        p.major = 7777777;
    } else if (upper.Left(6) == "ORNUPV") {
        const CString rest = upper.Mid(6);
        p.kind = kFullVersion;
        p.minor = 0;
        p.major = Field(rest, 0);
        if (rest.GetLength() >= 4) p.minor = Field(rest, 2);
        if (rest.GetLength() >= 6) p.patch = Field(rest, 4);
    } else if (upper.Left(6) == "ORNUPQ") {
        p.kind = kPatch;
        p.patch = Field(upper, 6);
    } else {
        const CString rest = upper.Mid(5);
        p.kind = kVersion;
        p.major = Field(rest, 0);
        p.minor = rest.GetLength() >= 4 ? Field(rest, 2) : 0;
        p.patch = rest.GetLength() >= 6 ? Field(rest, 4) : 0;
    }
    return p;
}

long PackageNumber(const sUpgradePackage& p, const InstalledVersion& installed) {
    switch (p.kind) {
    case kVersion:
    case kFullVersion:
        return p.major * 10000 + (p.minor > 0 ? p.minor : 0) * 100 + (p.patch > 0 ? p.patch : 0);
    case kPatch:
        // A patch name holds only its own number; "OrnUPQ06" over 10.03.05 brings 100306.
        return installed.major * 10000 + installed.minor * 100 + p.patch;
    default:
        return 0;
    }
}

CString PackageListText(const sUpgradePackage& p, const InstalledVersion& installed) {
    CString text;
    const char* name = p.name.GetString();
    switch (p.kind) {
    case kVersion:
    case kFullVersion:
        text.Format(" %s  -  обновление до версии %02ld.%02ld.%02ld", name, p.major,
                    p.minor > 0 ? p.minor : 0L, p.patch > 0 ? p.patch : 0L);
        break;
    case kPatch:
        text.Format(" %s  -  обновление до версии %02ld.%02ld.%02ld", name, installed.major, installed.minor,
                    p.patch);
        break;
    case kSpecial:
        text.Format(" %s  -  специальное обновление", name);
        break;
    default:
        text.Format(" %s  -  формат не определен", name);
        break;
    }
    if (p.incomplete) text += "  (незавершенное)";
    return text.Left(255);
}

Installability CheckInstallable(const sUpgradePackage& p, bool anyIncomplete, const InstalledVersion& c) {
    using I = Installability;
    // A package whose database part has run may be finished whatever its version.
    if (anyIncomplete && p.incomplete) return I::Installable;
    const long A = p.major, B = p.minor, C = p.patch;
    switch (p.kind) {
    case kVersion:
        if (A < c.major) return I::Older;
        if (A == c.major) {
            if (B < c.minor) return I::Older;
            if (B == c.minor) return C >= c.patch ? I::Installable : I::Older;
            return I::Installable;
        }
        // Over 10.03.05 this kind takes any later 10.x or 11.x, and 10.03.05 again; 12 is too new.
        return A == c.major + 1 ? I::Installable : I::Newer;
    case kFullVersion: {
        // A full version must be exactly one step ahead, as in IsNextVersion: 10.03.06, 10.04 or
        // 11 over 10.03.05.
        if ((C > 0 && A == c.major && B == c.minor && C == c.patch + 1) ||
            (C <= 0 && B > 0 && A > 0 && A == c.major && B == c.minor + 1) ||
            (C <= 0 && B == 0 && A > 0 && A == c.major + 1))
            return I::Installable;
        const long value = A * 10000 + (B > 0 ? B : 0) * 100 + (C > 0 ? C : 0);
        return value < c.Number() ? I::Older : I::Newer;
    }
    case kPatch:
        if (0 < C && C <= c.patch) return I::Older;
        // With patch 5 installed, 6 is accepted and 7 refused; while some package is unfinished,
        // no new patch is accepted.
        if (!anyIncomplete && (C == c.patch + 1 || C == 0)) return I::Installable;
        return I::Refused;
    case kSpecial:
        return I::Installable;
    default:
        return I::Undefined;
    }
}
