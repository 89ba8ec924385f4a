# The main window's evaluation state without widgets: the recalculation driver and the text rows
# of the file, composition and results lists with the warning text. Plain C++, no Qt.
add_library(qalt_evaluation STATIC
    ${CMAKE_CURRENT_LIST_DIR}/calibcheckrows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compositionlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/evaluation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filelist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/listrows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/methodcriteria.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recalculation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resultslist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/uservalues.cpp
)
target_include_directories(qalt_evaluation PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qalt_evaluation PUBLIC project_options qalt_calc qalt_chromatogram qalt_platform)

qalt_add_gtest(evaluation_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/evaluation_criteria_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/evaluation_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/evaluation_lists_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/evaluation_recalculation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/evaluation_samples_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/evaluation_uservalues_test.cpp
)
target_link_libraries(evaluation_tests PRIVATE qalt_evaluation qalt_stgwriter)
