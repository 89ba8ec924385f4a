# Fuzz targets of the program's own stored files: the registry file parser and the component
# constants file reader with the look-up by alias. Each runs for a short while as a CTest test
# (label "fuzz"), starting from seeds written here: well-formed registry texts and the shipped
# constants file.
set(store_fuzz_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
foreach(lib qalt_platform qalt_calc)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${store_fuzz_flags})
    target_link_options(${lib} INTERFACE -fsanitize=address,undefined)
endforeach()

set(store_seed_dir ${CMAKE_CURRENT_BINARY_DIR}/store_seeds)
file(MAKE_DIRECTORY ${store_seed_dir}/registry ${store_seed_dir}/constants)
file(WRITE ${store_seed_dir}/registry/settings.reg
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n"
    "\"UName0\"=\"Метан\"\n\"UserName1\"=dword:00000003\n\"Odd\"=hex(1):41,00,42\n"
    "@=hex:\n\"Quote \\\" and \\\\\"=\"a\\\\b\"\n\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Zandrix]\n\"uname0\"=\"CH4\"\n"
    "[hkey_current_user\\Software]\n"
    "[HKEY_CURRENT_USER\\Software\\Zandrix\\QALT57\\RGS730]\n\"UNAME0\"=dword:00000001\n")
file(WRITE ${store_seed_dir}/registry/crlf.reg
    "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\a\\b]\r\n"
    "\"x\"=hex(7):00,01\r\n")
configure_file(${CMAKE_SOURCE_DIR}/res/qalt57data.csv ${store_seed_dir}/constants/qalt57data.csv
    COPYONLY)

# name: target and test name; seeds: the seed folder (under store_seeds/) it starts from.
function(qalt_add_store_fuzzer name seeds)
    add_executable(${name} ${name}.cpp)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${store_fuzz_flags})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARGN})
    add_dependencies(fuzz_all ${name})
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${name}
        COMMAND ${name} -seed=1 -max_total_time=25 -rss_limit_mb=2048 -timeout=5 ${corpus}
            ${store_seed_dir}/${seeds})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;TZ=UTC")
endfunction()

qalt_add_store_fuzzer(fuzz_parse_registry registry qalt_platform)
qalt_add_store_fuzzer(fuzz_load_csv constants qalt_calc)
