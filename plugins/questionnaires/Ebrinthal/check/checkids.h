// The check's strings in the plug-in's string table.
#pragma once

#define IDS_PARAM_NOT_SET 1
#define IDS_BYR 29
#define IDS_BYN 30
