# qw_component_module(<ModuleName> [<static domain libraries>...]): builds
# the component module of the current source folder. Its sources (every
# *.cpp below the folder except *_test.cpp) become an object library, the
# module <ModuleName>.so in build/lib (listed in the global property
# QW_MODULES), and one test program <folder>_tests from the *_test.cpp
# files, linked with the same objects so tests reach the classes directly.
# The domain libraries (cms) are compiled into the module.
function(qw_component_module name)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_src ${_all})
  list(FILTER _src EXCLUDE REGEX "_test\\.cpp$")
  set(_tests ${_all})
  list(FILTER _tests INCLUDE REGEX "_test\\.cpp$")
  add_library(${name}_obj OBJECT ${_src})
  target_link_libraries(${name}_obj PUBLIC qwhost ${ARGN})
  set_target_properties(${name}_obj PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  add_library(${name} MODULE $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name} PRIVATE qwhost ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
  set_property(GLOBAL APPEND PROPERTY QW_MODULES ${name})
  if(_tests AND QWCMS_WITH_TESTS)
    get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    add_executable(${_folder}_tests ${_tests} $<TARGET_OBJECTS:${name}_obj>)
    target_link_libraries(${_folder}_tests PRIVATE qwhost ${ARGN} qwtestsupport GTest::gtest GTest::gtest_main)
    add_dependencies(${_folder}_tests ${name})
    gtest_discover_tests(${_folder}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                         ENVIRONMENT "QWCMS_SOURCE_DIR=${CMAKE_SOURCE_DIR};QWCMS_BUILD_DIR=${CMAKE_BINARY_DIR}")
  endif()
endfunction()
