// What sets one message plug-in apart from its siblings: the bank sends each
// of the four types in the same shape, and the plug-in names its own.
#pragma once
#include <string>

#include "platform/win/types.h"

namespace orn::msgs {

struct MessageType {
    long queryType;
    // The field whose value the notice shows.
    const char* messageField;
    // "_AttachFile2" carries an archive that is kept as "<ID>.zip" in "Docs".
    bool keepsArchive;
    // The application a message belongs to is a letter of credit (36, 38)
    // rather than a guarantee application or amendment (164 to 169).
    bool letterOfCredit;
    // The opening block's check: the field names are not tested, the
    // parameters are at most 250 characters, one message for every fault.
    bool plainBlock;
    // The exchange log's line when the application named is not found ("%d": its ID).
    const char* notFoundLine;
    // The notices: "%s" the message text and, unless asksToShow, "%s" the
    // attachment note.
    const char* linkedNotice;
    const char* plainNotice;
    // The notice of a message without application asks whether to show it.
    bool asksToShow;
    // The print dialog's choice of the message; null: the type has no print class.
    const char* messageChoice;
    const char* exchangeDescription;
    const char* printDescription;
};

// The type of a message on a bank guarantee (its application or amendment)
// whose archive is kept: the guarantee notices, with the query type named
// where they name it.
class GuaranteeMessageType {
public:
    GuaranteeMessageType(long queryType, const char* messageField);
    GuaranteeMessageType(const GuaranteeMessageType&) = delete;
    GuaranteeMessageType& operator=(const GuaranteeMessageType&) = delete;
    const MessageType& Type() const { return m_type; }

private:
    std::string m_plainNotice, m_exchangeDescription, m_printDescription;
    MessageType m_type;
};

// The plug-in's own type, defined by each plug-in.
const MessageType& ThisMessageType();

// Whether an application of this query type may take the message.
bool TakesLink(const MessageType& type, long applicationType);

// The resource module of the plug-in.
HINSTANCE Instance();

// Resource identifiers of the family.
enum : int {
    IDD_CHOOSEDOC = 129,
    IDC_CHOOSE_MESSAGE = 1000,
    IDC_CHOOSE_FILE = 1001,
    IDS_NOT_BY_CLIENT = 1,
};

} // namespace orn::msgs
