# Fuzz targets of the chromatogram readers. Each runs for a short while as a CTest test (label
# "fuzz"), starting from seeds that the chromatogram writer makes at build time: every layout the
# readers accept, the broken variants and the sample set.
set(chromatogram_fuzz_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
foreach(lib qalt_platform qalt_storage qalt_chromatogram)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${chromatogram_fuzz_flags})
    target_link_options(${lib} INTERFACE -fsanitize=address,undefined)
endforeach()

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
# arguments go to libFuzzer. An input that takes longer than a few seconds is a stall: -timeout
# makes it a failure of the run, with the input saved.
function(qalt_add_chromatogram_fuzzer name seeds)
    add_executable(${name} ${name}.cpp)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${chromatogram_fuzz_flags})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE qalt_chromatogram qalt_stgwriter)
    add_dependencies(${name} stg_fuzz_seed_files)
    add_dependencies(fuzz_all ${name})
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${name}
        COMMAND ${name} -seed=1 -max_total_time=25 -rss_limit_mb=2048 -timeout=5 ${ARGN} ${corpus}
            ${stg_seed_dir}/${seeds})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;TZ=UTC")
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
