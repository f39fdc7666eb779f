// Tesmordan: the older mail module (CCMail). The journal knows it by its name
// in the host's task table (function code 6) and then tells the user to remove
// a deleted query's letter from that mailbox by hand. Its mail program does not
// exist on this system: the module's mail command says so.
#pragma once

// The host's mail command of the older module: reports that the older mail
// is not available here and answers 0.
extern "C" __attribute__((visibility("default"))) long Tesmordan();
