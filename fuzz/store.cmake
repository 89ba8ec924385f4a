# Fuzz targets of the program's own stored files: the registry file parser and the component
# constants file reader with the look-up by alias. Each runs for a short while as a CTest test
# (label "fuzz"), starting from seeds written here: well-formed registry texts and the shipped
# constants file.
qalt_fuzz_instrument(qalt_platform qalt_calc)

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

qalt_add_fuzzer(fuzz_parse_registry SEEDS ${store_seed_dir}/registry LIBS qalt_platform)
qalt_add_fuzzer(fuzz_load_csv SEEDS ${store_seed_dir}/constants LIBS qalt_calc)
