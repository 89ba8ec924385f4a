# The row pictures shared by the lists that show them.
target_sources(qalt_controls PRIVATE ${CMAKE_CURRENT_LIST_DIR}/rowimages.cpp)
