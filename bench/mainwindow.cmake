# One refresh of the main window with the ten sample chromatograms loaded, against the headless
# refresh in the same run.
if(QALT_BUILD_GUI)
    add_executable(mainwindow_bench ${CMAKE_CURRENT_SOURCE_DIR}/mainwindow_bench.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/offscreenmain.cpp)
    target_compile_definitions(mainwindow_bench PRIVATE QALT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_libraries(mainwindow_bench PRIVATE qalt_mainwindow benchmark::benchmark
        project_options)
endif()
