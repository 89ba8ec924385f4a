# The folder tree: folders read from disk only when expanded.
target_sources(qalt_controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/folderlisting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/foldertree.cpp
)

qalt_add_qtest(foldertree_tests ${CMAKE_CURRENT_LIST_DIR}/tests/foldertree_test.cpp)
target_link_libraries(foldertree_tests PRIVATE qalt_controls)
