# The main window (Qt Widgets): the dialog over the evaluation state, its data exchange, the
# clipboard export, and the files it finds beside the program.
if(QALT_BUILD_GUI)
    add_library(qalt_mainwindow STATIC
        ${CMAKE_CURRENT_LIST_DIR}/window/clipboardexport.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/maindlg.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/maindlg_close.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/maindlg_columns.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/maindlg_setup.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/numbertext.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window/programfiles.cpp
    )
    target_include_directories(qalt_mainwindow PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(qalt_mainwindow PUBLIC
        project_options qalt_mainwindow_lists qalt_report_evaluation qalt_evaluation
        qalt_controls qalt_templates Qt6::Widgets
        qalt_opendialog qalt_componentnamesdialog qalt_settingsdlg qalt_calibcheck qalt_about)
endif()

if(QALT_BUILD_GUI)
    foreach(test maindlg_layout maindlg_input maindlg_data maindlg_dialogs)
        qalt_add_qtest(${test}_tests ${CMAKE_CURRENT_LIST_DIR}/window/tests/${test}_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/window/tests/maindlg_fixture.h)
        target_link_libraries(${test}_tests PRIVATE qalt_mainwindow)
    endforeach()
endif()
