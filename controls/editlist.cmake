# The editable list: in-place editing of its cells and sorting by a column header click.
target_sources(qalt_controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/editlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editlistsort.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cellcompare.cpp
)

qalt_add_qtest(editlist_tests ${CMAKE_CURRENT_LIST_DIR}/tests/editlist_test.cpp)
target_link_libraries(editlist_tests PRIVATE qalt_controls)
qalt_add_qtest(editlistsort_tests ${CMAKE_CURRENT_LIST_DIR}/tests/editlistsort_test.cpp)
target_link_libraries(editlistsort_tests PRIVATE qalt_controls)
