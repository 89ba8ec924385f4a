# One refresh of the main window's evaluation with the ten sample chromatograms loaded.
add_executable(evaluation_bench ${CMAKE_CURRENT_SOURCE_DIR}/evaluation_bench.cpp)
target_compile_definitions(evaluation_bench PRIVATE QALT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(evaluation_bench PRIVATE qalt_evaluation benchmark::benchmark project_options)
