# One full evaluation of the calculation core, as the main window's refresh runs it.
add_executable(calc_bench
    ${CMAKE_CURRENT_SOURCE_DIR}/calc_bench.cpp
    ${CMAKE_SOURCE_DIR}/calc/tests/testcomponenttable.cpp
)
target_link_libraries(calc_bench PRIVATE project_options qalt_calc benchmark::benchmark
    benchmark::benchmark_main)
