// Parameter-check templates of the payment documents: the rules of one query
// type and template version read from "Kestlewin.ini" (the reader is the one
// of CPayCheckTemplate), and the checks that walk them: presence and
// structure, the value kinds, the instruction text layout. The check library,
// the instruction builder and the plug-ins that check payments hold one.
//
// Messages go into the caller's buffer of kMessageSize characters and are cut
// to fit. A template and the caption cache are not safe for two threads at
// once: the modules that hold them serialise their calls.
#pragma once
#include <string_view>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "paycheck.h"
#include "squery.h"
#include "platform/win/cstring.h"

class Date;
class sQueryType;

// A small hash of a parameter's name (FNV-1a, its high half folded into the
// low one), for tables of names that take its low bits.
inline size_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ^ (h >> 16);
}

// As strcmp(text, literal) == 0, the first characters compared first: the
// names a check looks for mostly differ there.
inline bool SameText(const char* text, const char* literal) {
    return text[0] == literal[0] && std::strcmp(text, literal) == 0;
}

// A value "???" (up to its first zero): unknown, taken for absent by the
// checks, which empty it.
inline bool IsUnknownValue(const CString& value) {
    const char* v = value.GetString();
    return v[0] == '?' && v[1] == '?' && v[2] == '?' && v[3] == 0;
}

// A message's part made on its first use and then kept: most documents pass
// and need none.
template <class Make> class LazyText {
public:
    explicit LazyText(Make make) : m_make(make) {}
    const char* operator()() {
        if (!m_made) m_text = m_make();
        m_made = true;
        return m_text.GetString();
    }

private:
    Make m_make;
    CString m_text;
    bool m_made = false;
};

// One entry of a template. Extra is the entry's field label (the ninth token).
using sKestlewinParam = sPayCheckRule;

class CKestlewinTemplate : public CPayCheckTemplate {
public:
    static constexpr int kMessageSize = 1024;

    // Where versions above 3 are read from.
    enum Files { SingleFile, FilePerVersion };

    // When the template is read: at once with mode 1, version 1 and no
    // suffix, or not until the first Load, for a holder that loads it before
    // every use.
    enum Loading { LoadNow, LoadLater };

    explicit CKestlewinTemplate(long queryType, Files files = SingleFile, Loading loading = LoadNow);
    // Empties the caption cache as well.
    ~CKestlewinTemplate() override;

    // The value of the first entry of that name (case counts), or empty.
    CString GetValue(const char* name) const;
    // The first entry of that name, or null.
    sKestlewinParam* Find(const char* name);
    const sKestlewinParam* Find(const char* name) const;

    // Matches the document's parameters to the entries, adjusts the template
    // to what the document says about itself and tests every entry. Values
    // "???" count as absent and are emptied in params whatever the answer.
    long CheckStructure(std::vector<sInputParam>& params, char* message);
    long CheckStructureV1(std::vector<sInputParam>& params, char* message);
    long CheckStructureV2(std::vector<sInputParam>& params, char* message);
    long CheckStructureV4(std::vector<sInputParam>& params, char* message);

    // Adjustments of the loaded template, until its next load.
    void RequireBankFields();
    void FixUnnLength();
    void SetCorrBankRules(long isMFO2, long isCorrBank);
    void SetConversionRules(long conv);

    // Value checks after CheckStructure; 1 or a negative code with a message.
    long CheckStrings(char* message);
    long CheckTextLines(char* message);
    long CheckNumbers(char* message);
    long CheckPaymentCodes(char* message);
    long CheckDates(char* message);

    // The layout of an instruction text of template version 2; 1 or -11.
    long CheckInstructionText(const char* text, char* message);

    // The query-type record of a type with its parameter definitions, read
    // once through a connection of its own; never null.
    static const sQueryType* GetQueryTypeCached(long queryType);
    // The caption of the record's first definition of that name (the name
    // after the group's point), or empty.
    static CString GetParamCaption(const sQueryType* type, const char* name);

    // "Платежное поручение" (9, 62) or "Платежное требование" (29, 229).
    static const char* KindCaption(long queryType);

    // Character sets of payment texts (code page 1251).
    static bool IsAllowedText(char ch);
    static bool IsRussianLower(char ch);
    static bool IsSmallLetter(char ch);

    // The texts of the check library's string table (1 to 10), by number;
    // empty for any other number.
    static const char* KestlewinString(unsigned id);

    // A text written into a message buffer of kMessageSize, cut to fit.
    static void PutMessage(char* message, const CString& text);

    // Reads a value as day, month and four-digit year, each separated by one
    // character (DATE_DDMMYYYY with '.'); false when it is no date. The last
    // text read on the thread is answered again without reading it: the
    // orders of a batch carry the same dates.
    static bool ReadPaymentDate(const CString& value, Date& date);

private:
    // The values of the rules of those names as found (empty when none),
    // kept in the rules, which stay as they are while the structure is checked.
    struct Noted {
        const CString *KorAcc, *MFO2, *AccBankNR, *BankKorNR, *BankNR;
        long IsMFO2 = -1, IsCorrBank = -1, Conv = 0, IsFiz = 0;
    };
    // What Match reads of a rule's name: its hash in the index of the
    // parameters and what the structure check notes of its value.
    struct NameNote {
        uint32_t hash;
        unsigned char role;
    };
    static NameNote NoteOf(const sKestlewinParam& entry);
    Noted Match(std::vector<sInputParam>& params);
    void NaturalPersonRules(long accLength);
    void KorAccRule();
    long TestEntries(char* message);
    long TestOrder(char* message);
    CString StructureSuffix() const;
    CString TypeCaption(const sKestlewinParam& entry) const;
    // The suffix of the value checks: the layout filled with the kind caption
    // and the number, empty when either is empty or the type is not listed.
    CString ValueSuffix(const char* layout, std::initializer_list<long> types) const;

    // The notes of the held section's rules, worked out once a section
    // (SectionCount) while the rules are as held, and the rules that carry
    // a role.
    std::vector<NameNote> m_notes;
    std::vector<unsigned> m_roled;
    unsigned m_notesOf = 0;
    // The parameters' names of the last document matched to the held rules
    // (each with its zero) and which rule took which of them, in the order
    // of the rules: a document of the same names is matched the same way.
    std::string m_layout;
    std::vector<std::pair<unsigned, unsigned>> m_pairs;
    unsigned m_layoutOf = 0;
};
