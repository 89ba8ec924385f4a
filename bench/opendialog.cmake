# The open-chromatogram dialog's rescan of a large folder, beside the bare passport reads of the
# same files. Needs the Qt model, so only with the GUI parts.
if(QALT_BUILD_GUI)
    add_executable(opendialog_bench opendialog_bench.cpp)
    target_link_libraries(opendialog_bench PRIVATE
        qalt_chromatogramlistmodel qalt_stgwriter benchmark::benchmark project_options)
endif()
