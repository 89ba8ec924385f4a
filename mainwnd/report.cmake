# The HTML report: the XML document writer, the report document, its transformation with the
# stylesheet shipped beside the program, and the report file in the temporary folder. No Qt.
find_package(LibXml2 REQUIRED)
find_package(LibXslt REQUIRED)

add_library(qalt_report STATIC
    ${CMAKE_CURRENT_LIST_DIR}/xmldocwriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reportdocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reporttransform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reportfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/htmlreport.cpp
)
target_include_directories(qalt_report PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qalt_report
    PUBLIC project_options LibXml2::LibXml2 LibXslt::LibXslt
    PRIVATE LibXslt::LibExslt qalt_platform)

qalt_add_gtest(report_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/report_xmldocwriter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/report_document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/report_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/report_html_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/report_xpath.cpp
)
target_link_libraries(report_tests PRIVATE qalt_report)

# The report of the main window's evaluation state.
add_library(qalt_report_evaluation STATIC ${CMAKE_CURRENT_LIST_DIR}/reportcollect.cpp)
target_link_libraries(qalt_report_evaluation PUBLIC qalt_report qalt_evaluation qalt_calc)

qalt_add_gtest(report_collect_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/report_collect_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/report_xpath.cpp
)
target_link_libraries(report_collect_tests PRIVATE qalt_report_evaluation)
