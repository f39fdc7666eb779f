# The form template of the text message linked to a transfer (type 191),
# which the journal's parameter form shows in place of a plug-in. Both
# transfer plug-ins take it; it is copied once into the resources.
include_guard(GLOBAL)
configure_file(${CMAKE_CURRENT_LIST_DIR}/TextMessage.rc ${ORN_RES_DIR}/TextMessage.rc COPYONLY)
