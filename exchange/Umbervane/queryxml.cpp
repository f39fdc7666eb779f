// Statement queries as XML files: the header as attributes, the input
// parameters as elements, the answers grouped into one element per document
// (and, in the register variant, the register rows grouped under "Reestr").
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/markup.h"
#include "docview/docshowarray.h"
#include "exports.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "docview/queryprint/answershow.h"
#include "pluginlib/typelists.h"
#include "querytext.h"

// Fills the eight code names by which BuildOutput recognises the parts of an answer. The order is
// fixed: start, end, date, number, currency, account, debit, credit. The account kind is read from
// the type record in the database, and kind 2 switches to the currency names, so such a statement
// ends its documents at "I3" and takes its amounts from "DebQ" and "CreQ".
void GetStatementKeyNames(CString slots[8], const CLIENT_SQUERY::sQuery& query) {
    sQueryType type;
    type.QueryType = query.QueryType;
    type.Load(MainConnection);
    const bool foreign = type.AccountKind == 2;
    // Slots 0 and 2 are both "DocDate": the code that opens a document also carries its date. Slot
    // 4 is an empty text unless the kind is 2, so users of the slot must test it before writing an
    // attribute by that name.
    const char* names[8] = {"DocDate",
                            foreign ? "I3" : "DB",
                            "DocDate",
                            "Num",
                            foreign ? "I2" : "",
                            "Acc",
                            foreign ? "DebQ" : "Db",
                            foreign ? "CreQ" : "Credit"};
    for (int i = 0; i < 8; ++i)
        slots[i] = names[i];
}

namespace {

bool StartsWithPunctOrDigit(const CString& code) {
    if (code.IsEmpty()) return false;
    const unsigned char c = static_cast<unsigned char>(code[0]);
    // The cast keeps bytes above 0x7F from reaching ispunct as negative values, which would be
    // undefined behaviour. The 0x80 limit keeps the answer for Cyrillic letters independent of the
    // locale.
    return c < 0x80 && (std::ispunct(c) || std::isdigit(c));
}

// Codes that cannot or must not be element names.
bool IsUnwrittenCode(const CString& code) {
    // XML reserves names beginning with "xml" in whatever case, hence the upper-cased head.
    // "ER_SEND" is compared exactly as written.
    CString head = code.Left(3);
    head.MakeUpper();
    return code.Find(' ') >= 0 || head == "XML" || code == "ER_SEND";
}

// The code as an element name: a character no name may hold ("/", "+",
// "(", a colon...) becomes "_", so that one odd code of the bank does not
// spoil the whole file.
CString ElementName(const CString& code) {
    // The replacement is one for one, so the length stays: "A/B" becomes "A_B" and "Код(2)"
    // becomes "Код_2_". A leading digit, dot or hyphen passes through unchanged, though no XML
    // name may begin with one, so callers deal with it before calling.
    CString name = code;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool letter = c >= 0xC0 || c == 0xA8 || c == 0xB8; // the Cyrillic letters of code page 1251
        const bool fits = c < 0x80 ? std::isalnum(c) || c == '_' || c == '-' || c == '.' : letter;
        if (!fits) name.SetAt(i, '_');
    }
    return name.IsEmpty() ? CString("_") : name;
}

CString Trimmed(const CString& text) {
    CString v = text;
    v.Trim();
    return v;
}

// Moves the main position to the last element of the current level, so that
// the next element is added at the end.
void ToLastElement(CMarkup& xml) {
    // The reset makes the search start before the first element of the level. The loop then stops
    // with the position on the element found last.
    xml.ResetMainPos();
    while (xml.FindElem()) {
    }
}

// The "Reestr" element of the current level, added empty when absent; it
// becomes the main position.
void FindOrAddRegister(CMarkup& xml) {
    xml.ResetMainPos();
    if (xml.FindElem("Reestr")) return;
    ToLastElement(xml);
    xml.x_AddElem("Reestr", "", false, false);
}

// Filled by position from the array of GetStatementKeyNames, so the order of the members must
// follow the order of the slots there.
struct Slots {
    CString start, end, date, number, currency, account, debit, credit; // the key slots 0 to 7 in order
};

// Turns the flat list of answer items into nested elements in one pass. Items before the first
// document go straight under the current element, a start code opens a DOC, and the end code
// closes it so that the totals land beside the documents. inDocument and rowOpen record how deep
// the position is, and each is cleared together with the OutOfElem that leaves its level.
void BuildOutput(CMarkup& xml, const CDocShowArray& items, const Slots& s, bool registers) {
    int documents = 0;
    bool ended = false, inDocument = false, rowOpen = false;
    const INT_PTR count = items.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        CString code = items.GetAt(i).strCode;
        const CString value = Trimmed(items.GetAt(i).strValue);
        if (IsUnwrittenCode(code) || code == "-01" || code == "-02" || code == "101") continue;
        // These codes become attributes of DOC through the scan further down, so they are not
        // repeated as elements. The date is missing from the test because it shares its code with
        // the start of a document. The debit code "Db" and the end code "DB" differ only in case,
        // so the comparison has to stay case-sensitive.
        if (code == s.number || code == s.account || code == s.debit || code == s.credit ||
            code == s.currency)
            continue;
        // The prefix must come before the renaming: "1st" becomes "P_1st", a valid name. The key
        // codes consist of letters and pass both steps unchanged, so the comparisons below still
        // match.
        if (StartsWithPunctOrDigit(code)) code = "P_" + code;
        code = ElementName(code);
        // The end code counts once, and only after a document has been opened; at other times it
        // is an ordinary item. The register is left before the document because it is nested
        // inside it.
        if (code == s.end && documents > 0 && !ended) {
            if (rowOpen) xml.OutOfElem(), rowOpen = false;
            if (inDocument) xml.OutOfElem(), inDocument = false;
            ended = true;
        }
        if (code == s.start) {
            if (rowOpen) xml.OutOfElem(), rowOpen = false;
            if (inDocument) xml.OutOfElem(), inDocument = false;
            ++documents;
            CString number, date, account, currency, debit, credit;
            // Looks ahead for the attributes, since the amounts may stand well after the start
            // code. It begins at the start item itself to pick up the date, and stops at the next
            // start or end. For "DocDate=10.03.2026, Num=12, Db=100.50, DocDate=..." it gives
            // number 12, debit 100.50 and an empty credit. A repeated code keeps its last value.
            for (INT_PTR j = i; j < count; ++j) {
                const CString& c = items.GetAt(j).strCode;
                if (j > i && (c == s.start || c == s.end)) break;
                const CString v = Trimmed(items.GetAt(j).strValue);
                if (c == s.number) number = v;
                if (c == s.date) date = v;
                if (c == s.account) account = v;
                if (!s.currency.IsEmpty() && c == s.currency) currency = v;
                if (c == s.debit) debit = v;
                if (c == s.credit) credit = v;
            }
            ToLastElement(xml);
            xml.x_AddElem("DOC", "", false, false);
            xml.SetAttrib(s.number, number);
            xml.SetAttrib(s.date, date);
            xml.SetAttrib(s.account, account);
            if (!s.currency.IsEmpty()) xml.SetAttrib(s.currency, currency);
            xml.SetAttrib(s.debit, debit);
            xml.SetAttrib(s.credit, credit);
            xml.IntoElem();
            inDocument = true;
        } else if (registers && (code == "VRegNum" || code == "VRegDate")) {
            // The register's number and date become attributes of "Reestr" rather than elements.
            // The position is then moved back to the end of the level for the items that follow.
            FindOrAddRegister(xml);
            xml.SetAttrib(code, value);
            ToLastElement(xml);
        } else if (registers && code == "VRegLineNum") {
            // The first line number steps into "Reestr". Later ones find the position already
            // there and add another row beside the previous one.
            if (!rowOpen) {
                FindOrAddRegister(xml);
                xml.IntoElem();
            }
            ToLastElement(xml);
            xml.x_AddElem("ReestrRow", "", false, false);
            // The last argument adds the element as a child, so the position stays on the row.
            // Later items of the row are added below it in the same way.
            xml.x_AddElem(code, value, false, true);
            rowOpen = true;
        } else if (rowOpen) {
            xml.x_AddElem(code, value, false, true);
        } else {
            ToLastElement(xml);
            xml.x_AddElem(code, value, false, false);
        }
        // Leaves the register when the next item begins a document or the totals, testing the
        // names of both account kinds. Items skipped at the top of the loop do not reach this
        // check, so the start and end branches also close an open row.
        if (rowOpen && i + 1 < count) {
            const CString& next = items.GetAt(i + 1).strCode;
            if (next == "DocDate" || next == "DB" || next == "I3") {
                xml.OutOfElem();
                rowOpen = false;
            }
        }
    }
    // An answer may stop inside a document. Closing what is still open returns the position to the
    // level the caller had entered, which its own OutOfElem calls count on.
    if (rowOpen) xml.OutOfElem();
    if (inDocument) xml.OutOfElem();
}

// Writes one file per statement query and returns 1, or 0 at the first failure. Files committed
// before the failure stay in place. The folder text is joined to the name as it is, so it must end
// with a separator. A null or empty ID list writes nothing and returns 1.
int ExportQueries(const char* folderText, CDWordArray* ids, CString* error, bool registers) {
    auto fail = [&](const CString& text) {
        if (error) *error = text;
        return 0;
    };
    try {
        std::vector<sQueryType> types;
        LoadQueryTypeList(types, MainConnection);
        for (INT_PTR i = 0; ids && i < ids->GetSize(); ++i) {
            const long id = static_cast<long>(ids->GetAt(i));
            CString text;
            CLIENT_SQUERY::sQuery query;
            if (!LoadExportQuery(id, query)) {
                text.Format("Ошибка при загрузке запроса %d", static_cast<int>(id));
                return fail(text);
            }
            // Other query types are passed over without an error, before their type is looked up,
            // so a mixed list of IDs is accepted.
            if (query.QueryType != 3 && query.QueryType != 5) continue;
            sQueryType type;
            if (!FindExportType(query, types, type)) {
                text.Format("Ошибка при загрузке параметров запроса %d", static_cast<int>(id));
                return fail(text);
            }
            CString dateText;
            query.GetParam("Date", dateText);
            Date date(0L);
            date = dateText.GetString();
            char iban[IBAN::TextSize + 1] = {};
            query.IBAN.Get(iban, sizeof iban, IBAN_STORED);
            CString path;
            // For the date 10.03.2026 the name ends in "_100326.xml". It holds no query ID, so a
            // later statement of the same account and date replaces the file of the earlier one.
            path.Format("%s%s_%02d%02d%02d.xml", folderText ? folderText : "", iban, date.GetDay(),
                        date.GetMonth(), static_cast<int>(date.GetYear() % 100));
            // Made anew beside its name and put under it whole: the folder
            // may be shared with the accounting program, and so with others.
            orn::privacy::NewFile file(orn::path::Native(path).GetString(), orn::privacy::NewFile::kAsUmask);
            if (!file.IsOpen()) {
                text.Format("Ошибка при создании файла %s", path.GetString());
                return fail(text);
            }
            CMarkup xml;
            xml.SetDoc("<?xml version = '1.0' encoding = 'windows-1251'?>\r\n");
            xml.x_AddElem("ROOT", "", false, false);
            xml.IntoElem();
            xml.x_AddElem("QUERY", "", false, false);
            CString number;
            number.Format("%d", static_cast<int>(query.QueryType));
            xml.SetAttrib("TYPE", number);
            xml.SetAttrib("ACCOUNT", QueryAccountText(query, type));
            xml.SetAttrib("NAME", query.TypeName);
            xml.IntoElem();
            xml.x_AddElem("INPUT", "", false, false);
            xml.IntoElem();
            CDocShowArray input;
            input.SetSize(0);
            FillDocShowInputParams(query, &input, 1);
            for (INT_PTR k = 0; k < input.GetSize(); ++k) {
                const sItemDocShow& item = input.GetAt(k);
                // Parameters whose code starts with a digit or punctuation, such as "026", are
                // left out here, while BuildOutput keeps such codes under the "P_" prefix.
                if (IsUnwrittenCode(item.strCode) || StartsWithPunctOrDigit(item.strCode)) continue;
                xml.x_AddElem(ElementName(item.strCode), Trimmed(item.strValue), false, false);
            }
            xml.OutOfElem();
            xml.x_AddElem("OUTPUT", "", false, false);
            xml.IntoElem();
            CDocShowArray answers;
            answers.SetSize(0);
            FillDocShowAnswers(query, &answers, 0, &type, nullptr);
            CString keys[8];
            GetStatementKeyNames(keys, query);
            const Slots slots{keys[0], keys[1], keys[2], keys[3], keys[4], keys[5], keys[6], keys[7]};
            BuildOutput(xml, answers, slots, registers);
            // Leaves OUTPUT, QUERY and ROOT in turn.
            xml.OutOfElem();
            xml.OutOfElem();
            xml.OutOfElem();
            // Tested before anything is written, so a malformed document does not reach Commit.
            if (!xml.IsWellFormed()) return fail("Неверный формат экспортируемых данных.");
            const CString& doc = xml.GetDoc();
            if (!file.Write(doc.GetString(), static_cast<size_t>(doc.GetLength())) || !file.Commit()) {
                text.Format("Ошибка при создании файла %s", path.GetString());
                return fail(text);
            }
        }
        return 1;
    } catch (...) {
        // An exception ends the run with 0 and leaves the caller's error text as it was.
        return 0;
    }
}

} // namespace

int ExportQueriesXml(const char* folder, CDWordArray* ids, CString* error) {
    return ExportQueries(folder, ids, error, false);
}

// The same export with the register items of a document gathered into rows; without the flag they
// are written as plain elements.
int ExportQueriesXmlRegisters(const char* folder, CDWordArray* ids, CString* error) {
    return ExportQueries(folder, ids, error, true);
}
