# Loading a long chromatogram and scanning a folder's passports, each beside the bare read of the
# same streams through the compound-file layer.
add_executable(chromatogram_bench chromatogram_bench.cpp)
target_link_libraries(chromatogram_bench PRIVATE
    qalt_chromatogram qalt_storage qalt_stgwriter benchmark::benchmark project_options)

# LoadStg and ReadPassportFile on hostile files of about 64 MB.
add_executable(hostilefile_bench hostilefile_bench.cpp)
target_link_libraries(hostilefile_bench PRIVATE
    qalt_chromatogram qalt_storage qalt_stgwriter benchmark::benchmark project_options)
