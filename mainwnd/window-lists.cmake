# The main window's lists: table models over the evaluation's text rows, and the column widths
# the composition list keeps in the per-user profile.
if(QALT_BUILD_GUI)
    add_library(qalt_mainwindow_lists STATIC
        ${CMAKE_CURRENT_LIST_DIR}/window/columnwidths.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/compositionlistmodel.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/filelistmodel.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/listrowsmodel.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/resultslistmodel.cpp
    )
    target_include_directories(qalt_mainwindow_lists PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(qalt_mainwindow_lists PUBLIC
        project_options qalt_evaluation qalt_controls qalt_templates Qt6::Widgets)

    qalt_add_qtest(mainwindow_lists_tests
        ${CMAKE_CURRENT_LIST_DIR}/window/tests/listmodels_test.cpp)
    target_link_libraries(mainwindow_lists_tests PRIVATE qalt_mainwindow_lists)

    qalt_add_gtest(columnwidths_tests ${CMAKE_CURRENT_LIST_DIR}/window/tests/columnwidths_test.cpp)
    target_link_libraries(columnwidths_tests PRIVATE qalt_mainwindow_lists)
endif()
