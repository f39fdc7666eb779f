/*
 * Keeps the module's edition record, with its defaults until SetEdition replaces it.
 */
#include "edition.h"

namespace {
JournalEdition g_edition;
} // namespace

const JournalEdition& Edition() {
    return g_edition;
}

void SetEdition(const JournalEdition& edition) {
    g_edition = edition;
}
