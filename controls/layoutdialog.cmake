# The resizable dialog whose controls follow the size by modes.
target_sources(qalt_controls PRIVATE ${CMAKE_CURRENT_LIST_DIR}/layoutdialog.cpp)

qalt_add_qtest(layoutdialog_tests ${CMAKE_CURRENT_LIST_DIR}/tests/layoutdialog_test.cpp)
target_link_libraries(layoutdialog_tests PRIVATE qalt_controls)
