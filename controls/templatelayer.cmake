# The dialog template layer, the resizable dialog with anchors, and the seams for message boxes
# and the desktop's opener.
target_sources(qalt_controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/templatelayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wrapatblanks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resizedialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messagebox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shellopen.cpp
)

qalt_add_qtest(templatelayer_tests ${CMAKE_CURRENT_LIST_DIR}/tests/templatelayer_test.cpp)
target_link_libraries(templatelayer_tests PRIVATE qalt_controls)
