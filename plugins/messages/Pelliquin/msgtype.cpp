// Pelliquin: the terms of a bank guarantee that the bank sends (query type 178).
#include "plugins/messages/common/msgtype.h"

namespace orn::msgs {

const MessageType& ThisMessageType() {
    static const GuaranteeMessageType type(178, "Mess");
    return type.Type();
}

} // namespace orn::msgs
