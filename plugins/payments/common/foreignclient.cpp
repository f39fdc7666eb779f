/*
 * Keeps a foreign client as a dictionary record, laid out in one of two ways, and reads it back.
 * LayForeignClient writes the fields and at once rereads them through ReadForeignClient to find
 * those that were cut, so both must change together. StoreForeignClient makes this check before it
 * writes to the database or takes a new code, and the list of unfit fields it passes out is what
 * TellUnfitClientFields shows.
 */
#include "foreignclient.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/contentsfield.h"

namespace {

constexpr double kForeignClientTask = 3801;
constexpr LONG kFcType = 801;
constexpr long kFcNoSuchCode = -501;

// A "/" in a value is kept as "~", which the reader turns back.
std::string FcStored(const CString& value) {
    // The slash separates the fields of a contents text, so one inside a value would shift the
    // fields after it.
    std::string text = value.GetString();
    std::replace(text.begin(), text.end(), '/', '~');
    return text;
}

// What a value reads back as when stored whole.
std::string FcReadBack(const CString& value) {
    // A "~" that was typed reads back as "/" too. "A~B" is therefore expected as "A/B" and isn't
    // reported as cut.
    std::string text = value.GetString();
    std::replace(text.begin(), text.end(), '~', '/');
    return text;
}

std::string FcTrimEnd(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Field n of one contents text alone.
CString FcTextPart(const char* text, int n) {
    // In a record of its own the text's fields count from 1, with the other contents texts taking
    // no part.
    sChoiceAnalytic one;
    std::snprintf(one.Contents1, sizeof one.Contents1, "%s", text);
    char buffer[sChoiceAnalytic::kContentsPartSize] = {};
    return one.GetContentsPart(n, buffer);
}

CString FcJoinedPart(const sChoiceAnalytic& record, int n) {
    // The work is done on a copy, so the caller's record stays unchanged.
    sChoiceAnalytic copy = record;
    char buffer[sChoiceAnalytic::kContentsPartSize] = {};
    return copy.GetContentsPart(n, buffer);
}

const CString& FcField(const sForeignClient& c, eForeignClientField f) {
    switch (f) {
    case kFcAccount:
        return c.Account;
    case kFcName:
        return c.Name;
    case kFcUNP:
        return c.UNP;
    case kFcINN:
        return c.INN;
    case kFcBank:
        return c.Bank;
    case kFcCorrespondent:
        return c.Correspondent;
    case kFcCorrCode:
        return c.CorrCode;
    case kFcCorrAccount:
        return c.CorrAccount;
    // kFcBankCode is answered here, and the default also makes sure that a valid reference is
    // returned for any value.
    default:
        return c.BankCode;
    }
}

} // namespace

std::vector<eForeignClientField> LayForeignClient(const sForeignClient& c, eClientLayout layout,
                                                  sChoiceAnalytic& record) {
    record.AnalyticType = kFcType;
    // snprintf shortens a text that is too long instead of overrunning the array; the comparison
    // further down notices the loss.
    std::snprintf(record.AnalyticName, sizeof record.AnalyticName, "%s", c.Account.GetString());
    if (layout == eClientLayout::Conversion) {
        // Name "A/B", UNP "1" and an empty INN give "/A~B/1//". The empty field keeps its place
        // between two slashes.
        std::snprintf(record.Contents1, sizeof record.Contents1, "/%s/%s/%s/", FcStored(c.Name).c_str(),
                      FcStored(c.UNP).c_str(), FcStored(c.INN).c_str());
        std::snprintf(record.Contents2, sizeof record.Contents2, "/%s/", FcStored(c.Bank).c_str());
        std::snprintf(record.Contents3, sizeof record.Contents3, "/%s/", FcStored(c.Correspondent).c_str());
    } else {
        // Positions 1 to 8 must match the part numbers in ReadForeignClient. The account is absent
        // because it is kept in AnalyticName.
        const eForeignClientField order[] = {kFcName,          kFcUNP,      kFcINN,         kFcBank,
                                             kFcCorrespondent, kFcCorrCode, kFcCorrAccount, kFcBankCode};
        for (int n = 1; n <= 8; ++n)
            SetContentsField(record, n, FcField(c, order[n - 1]).GetString());
    }
    // Whatever the record would give back other than typed has been cut.
    const sForeignClient back = ReadForeignClient(record, layout);
    std::vector<eForeignClientField> unfit;
    // The Conversion layout has no place for CorrCode, CorrAccount and BankCode, so the check ends
    // at the correspondent. The loop relies on the enumerators being consecutive.
    const int last = layout == eClientLayout::Conversion ? kFcCorrespondent : kFcBankCode;
    for (int f = kFcAccount; f <= last; ++f) {
        const auto field = static_cast<eForeignClientField>(f);
        // The account is stored without the exchange of slashes, so it is compared exactly as
        // typed.
        const std::string wanted =
            f == kFcAccount ? std::string(c.Account.GetString()) : FcReadBack(FcField(c, field));
        // Blanks at the end carry nothing and the reader drops them.
        if (FcTrimEnd(wanted) != FcTrimEnd(FcField(back, field).GetString())) unfit.push_back(field);
    }
    return unfit;
}

sForeignClient ReadForeignClient(const sChoiceAnalytic& record, eClientLayout layout) {
    sForeignClient c;
    c.Account = record.AnalyticName;
    if (layout == eClientLayout::Conversion) {
        c.Name = FcTextPart(record.Contents1, 1);
        c.UNP = FcTextPart(record.Contents1, 2);
        c.INN = FcTextPart(record.Contents1, 3);
        c.Bank = FcTextPart(record.Contents2, 1);
        c.Correspondent = FcTextPart(record.Contents3, 1);
        return c;
    }
    c.Name = FcJoinedPart(record, 1);
    c.UNP = FcJoinedPart(record, 2);
    c.INN = FcJoinedPart(record, 3);
    c.Bank = FcJoinedPart(record, 4);
    c.Correspondent = FcJoinedPart(record, 5);
    c.CorrCode = FcJoinedPart(record, 6);
    c.CorrAccount = FcJoinedPart(record, 7);
    c.BankCode = FcJoinedPart(record, 8);
    return c;
}

long StoreForeignClient(const sForeignClient& client, eClientLayout layout, bool create, long& code,
                        std::vector<eForeignClientField>* unfit) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    sChoiceAnalytic record;
    record.AnalyticType = kFcType;
    if (!create) {
        // Loading the stored record first lets Change receive the members that LayForeignClient
        // doesn't set as they were. Type and code are assigned again afterwards, so the loaded
        // values can't replace them.
        record.AnalyticCode = code;
        bool found = false;
        const long rc = record.Select(kForeignClientTask, sql, &found);
        if (rc != 1 || !found) return rc != 1 ? rc : kFcNoSuchCode;
        record.AnalyticType = kFcType;
        record.AnalyticCode = code;
    }
    // The fit is known before a code is taken: a refused client costs none.
    const std::vector<eForeignClientField> cut = LayForeignClient(client, layout, record);
    if (!cut.empty()) {
        if (unfit) *unfit = cut;
        return kForeignClientDoesNotFit;
    }
    if (!create) return record.Change(kForeignClientTask, sql);
    const long newCode = record.GetAnCodeRet(sql);
    // A code of 0 is answered as kFcNoSuchCode, which keeps it apart from the 0 returned when
    // there is no connection.
    if (newCode <= 0) return newCode == 0 ? kFcNoSuchCode : newCode;
    record.AnalyticCode = newCode;
    const long rc = record.Add(kForeignClientTask, sql);
    // The caller's code changes only once the record has been added; a failed Add leaves it as it
    // was.
    if (rc == 1) code = newCode;
    return rc;
}

void TellUnfitClientFields(HWND owner, const std::vector<eForeignClientField>& unfit,
                           const char* const (&labels)[kFcFieldCount]) {
    CString names;
    // Labels are indexed by the enumerator's value, so the caller's array must follow the enum's
    // order. Two unfit fields come out as two quoted labels with a comma between them.
    for (eForeignClientField f : unfit)
        names += (names.IsEmpty() ? "\"" : ", \"") + CString(labels[f]) + "\"";
    CString text;
    text.Format("Не помещается в запись постоянного клиента: %s.\r\nСократите текст, клиент не сохранен.",
                names.GetString());
    ::MessageBox(owner, text, "Ошибка", MB_OK | MB_ICONERROR);
}
