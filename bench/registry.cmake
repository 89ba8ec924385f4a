# The registry reads of the program's start-up, from a registry file at the size limit and from a
# per-user file of 3,000 keys.
add_executable(registry_bench ${CMAKE_CURRENT_SOURCE_DIR}/registry_bench.cpp)
target_compile_definitions(registry_bench PRIVATE QALT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(registry_bench PRIVATE qalt_evaluation benchmark::benchmark
    benchmark::benchmark_main project_options)
