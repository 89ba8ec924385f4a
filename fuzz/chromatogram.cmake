# Fuzz targets of the chromatogram readers. Each runs for a short while as a CTest test (label
# "fuzz"), starting from seeds that the chromatogram writer makes at build time: every layout the
# readers accept, the broken variants and the sample set.
qalt_fuzz_instrument(qalt_platform qalt_storage qalt_chromatogram)

add_executable(stg_fuzz_seeds stg_fuzz_seeds.cpp)
target_link_libraries(stg_fuzz_seeds PRIVATE qalt_stgwriter)
set(stg_seed_dir ${CMAKE_CURRENT_BINARY_DIR}/stg_seeds)
add_custom_command(OUTPUT ${stg_seed_dir}/stamp
    COMMAND stg_fuzz_seeds ${stg_seed_dir} ${CMAKE_SOURCE_DIR}/samples
    COMMAND ${CMAKE_COMMAND} -E touch ${stg_seed_dir}/stamp
    DEPENDS stg_fuzz_seeds
    COMMENT "Writing the chromatogram fuzz seeds")
add_custom_target(stg_fuzz_seed_files ALL DEPENDS ${stg_seed_dir}/stamp)

# name: target and test name; seeds: the seed folder (under stg_seeds/) it starts from; further
# arguments go to libFuzzer.
function(qalt_add_chromatogram_fuzzer name seeds)
    qalt_add_fuzzer(${name} SEEDS ${stg_seed_dir}/${seeds}
        LIBS qalt_chromatogram qalt_stgwriter ARGS ${ARGN})
    add_dependencies(${name} stg_fuzz_seed_files)
endfunction()

qalt_add_chromatogram_fuzzer(fuzz_read_table_stream table)
qalt_add_chromatogram_fuzzer(fuzz_load_passport passport)
# libgsf itself leaks a directory entry inside gsf_infile_msole_new on some broken directories;
# telling those leaks from ours needs slow unwinding at every allocation, a sixth of the speed.
# The file-level targets therefore look for memory errors and crashes only; the stream readers
# above keep leak detection.
qalt_add_chromatogram_fuzzer(fuzz_load_stg file -detect_leaks=0)
qalt_add_chromatogram_fuzzer(fuzz_read_passport_file file -detect_leaks=0)
# libFuzzer's -detect_leaks=0 covers its per-input check only; LeakSanitizer's own check at exit
# would still report libgsf's leaks, so it is off for these two as well.
set_tests_properties(fuzz_load_stg fuzz_read_passport_file PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;TZ=UTC")
