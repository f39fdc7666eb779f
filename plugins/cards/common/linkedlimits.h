// A limits query linked to a card application: a new query of the card
// limits (243, individual) or of the standard limits (249) made through the
// journal's query manager, which opens the type's form.
#pragma once

class CWnd;

namespace orn::cards {

// The manager's New for a record of the type with no account and no
// parameters. The new query's ID, or 0 when none was stored; a failure to
// load the journal or of the manager is shown.
long MakeLinkedLimits(CWnd* owner, long queryType);

} // namespace orn::cards
