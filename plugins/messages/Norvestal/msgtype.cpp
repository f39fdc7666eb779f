// Norvestal: the bank's messages on a guarantee (query type 170).
#include "plugins/messages/common/msgtype.h"

namespace orn::msgs {

const MessageType& ThisMessageType() {
    static const GuaranteeMessageType type(170, "Header");
    return type.Type();
}

} // namespace orn::msgs
