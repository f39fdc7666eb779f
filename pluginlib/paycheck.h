// Payment check templates: the rules of one payment kind and template version,
// read from "Kestlewin.ini" (versions up to 3) or "Kestlewin_%03d_%d.ini"
// (versions 4 and above) in the program folder, one rule per parameter; the
// "Run" switch of the database-side payment check; and the two checks that the
// database runs on a query (CheckPlt of a stored query, CheckInputParam of the
// parameters before the query is stored).
#pragma once
#include <string>
#include <vector>

#include "squery.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CWnd;

// Value kinds of a rule, as the template words name them.
enum {
    PAYCHECK_COMMON = 0,
    PAYCHECK_STRING = 1,
    PAYCHECK_DIGIT = 2,
    PAYCHECK_EXTSTRING = 3,
    PAYCHECK_DATETIME = 4,
    PAYCHECK_NDIGIT = 5,
    PAYCHECK_DIGIT2 = 6,
    PAYCHECK_STRLAT = 7,
    PAYCHECK_STRLATD = 8,
    PAYCHECK_NDIGIT5 = 9,
};

// One rule of a template: what one parameter of the payment must look like.
struct sPayCheckRule {
    static constexpr int kMaxNumbers = 100;

    CString Name;        // the parameter's name (after the point of the identifier)
    CString Group;       // the group (before the point), empty without one
    CString Extra;       // the ninth token, kept as it is
    CString FoundValue;  // working field of a check: the value found in the query
    long FoundCount = 0; // working field: how many parameters carry the name
    long Kind = PAYCHECK_COMMON;
    long Length = 0;
    long FixedLength = 0;
    long Mandatory = 0;
    long MayBeEmpty = 0;
    long Order = 0;       // group count * 1000 (+ 500 when ungrouped after a group) + position
    long FoundIndex = -1; // working field: position of the found parameter, -1 none
    long NumberCount = 0; // how many of Numbers the rule has (beside the fields a check reads)
    CString Caption;
    long Numbers[kMaxNumbers] = {};
};

class CPayCheckTemplate {
public:
    // Loads at once with mode 1, version 1 and no caller text.
    explicit CPayCheckTemplate(long queryType);
    CPayCheckTemplate(const CPayCheckTemplate&) = delete;
    CPayCheckTemplate& operator=(const CPayCheckTemplate&) = delete;
    virtual ~CPayCheckTemplate() = default;

    // Reads the template of the type and version into the rules. A load of the
    // version already held gives back the rules parsed from the held section
    // without reading the file; "Run" is read every time. A template that cannot be read leaves
    // the rules as they were (empty after a version change) and is remembered
    // as an error (see IsMissing, CheckReady).
    void Load(long mode, long version, const char* callerText = nullptr);

    // The section name of a type and version ("Plt", "Plt:Ver.2"...); empty
    // for a type that has no template.
    static CString SectionName(long queryType, long version);
    // Parses one "key=value" line of a section into a rule; false when the
    // line gives no name or no positive length.
    static bool ParseLine(const char* line, sPayCheckRule& rule);

    // True when the type has a template but its file or section could not be
    // read at the last load; then nothing can be checked by template.
    bool IsMissing() const { return !m_error.IsEmpty(); }
    const CString& GetLoadError() const { return m_error; }
    // 1 when the payment can be checked by this template; otherwise shows the
    // reason over the owner ("Ошибка", stop icon) and answers 0, so that the
    // form keeps the document instead of storing it unchecked.
    int CheckReady(CWnd* owner) const;

    // For a template its holder keeps to itself, whose rules are written by
    // the checks of CKestlewinTemplate alone: they change only the working
    // fields (FoundValue, FoundCount, FoundIndex) and the flags Kind, Length,
    // FixedLength, Mandatory and MayBeEmpty, so a load of the held section
    // gives back only those. A held template is loaded for every payment.
    void ChecksAloneWriteRules() { m_checksAlone = true; }
    // Counts the sections parsed into this object: what is worked out of the
    // rules of one count holds while the rules are as loaded.
    unsigned SectionCount() const { return m_sectionCount; }
    // Whether the rules are the held section's, in its order, as a load of a
    // template written by its checks alone leaves them.
    bool RulesAsHeld() const { return m_checksAlone && m_sectionHeld && Rules.size() == m_parsed.size(); }

    std::vector<sPayCheckRule> Rules;
    long QueryType = 0;
    long Version = 1;
    long Mode = 0;
    long Run = 1;
    char FileName[264] = {};
    CString CallerText;

protected:
    // singleFile: every version is read from "Kestlewin.ini" (the variant the
    // check library and the instruction builder read), not from a file per
    // type and version above 3. loadNow: loaded at once with mode 1 and
    // version 1, else nothing is read until the first Load.
    CPayCheckTemplate(long queryType, bool singleFile, bool loadNow = true);

private:
    // A parsed rule in short: its fields' values, its texts in m_texts and
    // its widths in m_numbers. A load compares the rules with these, which lie
    // together, and copies a field from m_parsed only where it differs.
    struct Parsed {
        long Length;
        long Order;
        unsigned TextAt;
        unsigned NumbersAt;
        unsigned NameLength, GroupLength, ExtraLength, CaptionLength;
        signed char Kind, FixedLength, Mandatory, MayBeEmpty; // as a rule is parsed: small
        unsigned char NumberCount;
    };
    void Number(sPayCheckRule& rule);
    void Shorten();
    void GiveBack(sPayCheckRule& rule, size_t index) const;
    void GiveBackFlags(sPayCheckRule& rule, size_t index) const;
    bool m_singleFile = false;
    bool m_checksAlone = false;
    unsigned m_sectionCount = 0;

    std::vector<sPayCheckRule> m_parsed; // the held section's rules as parsed
    std::vector<Parsed> m_short;         // the same in short
    std::string m_texts;
    std::vector<long> m_numbers;
    bool m_sectionHeld = false;
    CString m_group;
    long m_groupCount = 0;
    long m_position = 1;
    CString m_error;
};

// "Run" of the section "Options" of "Kestlewin.ini" in the program folder
// (1 when the file or the key is missing): whether CheckPlt runs after a
// payment is stored.
long GetPayCheckRun();

// Whether the template that the type's form checks by can be read (the rouble
// order's "Plt" of Kestlewin.ini, the requests' sections of Kestlewin.ini): 1
// when it can or the type's form checks by none; else 0 with the reason.
long PayFormTemplateReady(long queryType, CString* reason);

namespace CLIENT_SQUERY {

// The database's payment check of a stored query ("CheckPlt" with @ID on
// MainConnection): 1 when the payment passed, else the procedure's result.
// A payment whose form's template cannot be read is refused first
// (orn::db::kCheckTemplateMissing, the reason in the log).
long CheckPlt(const sQuery& query);

// The database's check of a query's parameters before it is stored, on
// MainConnection: the scratch rows are emptied, every parameter is stored
// there in pieces, and "CheckInputParam" judges them with the debit account
// and the query type. 1, or the first other result. A payment whose form's
// template cannot be read is refused first (kCheckTemplateMissing, the reason
// in the query's error text and in the log), so no path stores it unchecked.
long CheckInputParam(sQuery& query);

} // namespace CLIENT_SQUERY
