/*
 * Fills the session records over the main connection, returning FillSessionRecords' code
 * unchanged.
 */
#include "globalinit.h"

#include "pluginlib/sessionstart.h"
#include "platform/marvosql/marvosql.h"

long InitGlobalData() {
    return FillSessionRecords(MainConnection);
}
