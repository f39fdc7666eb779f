// What the checks of the two acquiring applications share, apart from any
// window: the key persons' parameters, the kinds of activity, the
// founders-count rule, the query's values and the refusal's box.
#pragma once
#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace acquiring {

constexpr int kRefused = -11;

// Controls both forms have under the same ids.
enum : UINT {
    IDC_FACES_GRID = 1100,
    IDC_COPY_FOUNDER = 1102,
    IDC_FOUNDERS_INFO = 1096,
    IDD_FOUNDERS_INFO = 132,
    IDC_FOUNDERS_PHYS = 1097,
    IDC_FOUNDERS_UR = 1100,
};

// One key person: full name, position, address, passport.
struct sFaceRow {
    CString FIO, Post, Addr, Pasp;
};
// The main founder, the head (director) and the chief accountant.
enum { kFounder = 0, kDirector = 1, kAccountant = 2, kFaceRows = 3 };

// The parameters of one row of key persons.
struct FaceParams {
    const char *fio, *post, *pasp, *addr;
};
extern const FaceParams kFaceParams[kFaceRows];

// Kinds of activity: the check box of bit 1 << i and its text.
struct Activity {
    UINT box;
    const char* text;
};
extern const Activity kActivities[8];
// The texts of the set bits in rising order, joined by ", ".
CString ActivityPrint(long bits);

// The founders-count rule: more than one founder needs one of the texts on
// the other founders. Empty when it holds, else the refusal's text.
CString FoundersCountRefusal(const CString& numFounders, const CString& phys, const CString& ur,
                             const sQueryType& type);

// The value of the query's first parameter of exactly that name ("" when none).
CString QueryValue(const CLIENT_SQUERY::sQuery& query, const char* name);
sInputParam* FindQueryParam(CLIENT_SQUERY::sQuery& query, const char* name);

// A check's one refusal: the box (caption "Проверка параметров", warning
// icon, owned by the owner when given) and the control to focus.
class CheckReport {
public:
    CheckReport(long queryType, CWnd* owner, int* control);
    // "Параметр "caption" (name) не задан либо выбрано некорректное значение."
    int NotSet(const char* name, int control);
    int Refuse(const CString& text, int control);
    const sQueryType& Type() const { return m_type; }

private:
    sQueryType m_type;
    CWnd* m_owner;
    int* m_control;
};

// An amount the application may not give: the stored zero "0.00", or a
// figure below zero (an amount, a share or a turnover is never negative).
bool ZeroOrBelowAmount(const CString& value);

// A bank code of fewer than four characters is the bank's number: its BIC.
CString BankCodeToBic(const CString& mfo);

} // namespace acquiring
