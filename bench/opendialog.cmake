# The open-chromatogram dialog on a large folder, beside the bare passport reads of the same
# files, and its folder tree on a deep folder. Needs the widgets, so only with the GUI parts.
if(QALT_BUILD_GUI)
    add_executable(opendialog_bench opendialog_bench.cpp offscreenmain.cpp)
    target_link_libraries(opendialog_bench PRIVATE
        qalt_opendialog qalt_stgwriter benchmark::benchmark project_options)
endif()
