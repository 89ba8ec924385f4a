# The two-line column header of the composition and results lists.
target_sources(qalt_controls PRIVATE ${CMAKE_CURRENT_LIST_DIR}/multilineheader.cpp)

qalt_add_qtest(multilineheader_tests ${CMAKE_CURRENT_LIST_DIR}/tests/multilineheader_test.cpp)
target_link_libraries(multilineheader_tests PRIVATE qalt_controls)
