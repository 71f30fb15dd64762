# Unity batches: the sources of each folder compiled a few at a time as one file, so that the headers they share are
# parsed, and the inline and template code they share is generated, once per batch instead of once per file. Every
# folder is cut into batches of at most `size` sources, of even sizes. Sources matching the optional regular
# expression SKIP are compiled one by one.
function(corvamere_unity_batches target size)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SKIP" "")
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(arg_SKIP)
    set(alone ${srcs})
    list(FILTER alone INCLUDE REGEX "${arg_SKIP}")
    list(FILTER srcs EXCLUDE REGEX "${arg_SKIP}")
    set_source_files_properties(${alone} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  set(folders "")
  foreach(src IN LISTS srcs)
    get_filename_component(folder "${src}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" id)
    list(APPEND folders "${id}")
    list(APPEND "in_${id}" "${src}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(batch 0)
  foreach(id IN LISTS folders)
    list(LENGTH "in_${id}" count)
    math(EXPR parts "(${count} + ${size} - 1) / ${size}")
    set(index 0)
    foreach(src IN LISTS "in_${id}")
      math(EXPR part "${batch} + ${index} * ${parts} / ${count}")
      set_property(SOURCE "${src}" PROPERTY UNITY_GROUP "batch${part}")
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR batch "${batch} + ${parts}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes a batch's later files for headers, and warns that their classes derive from types of the batch's own
  # anonymous namespace, as the fixtures of test files do.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# One static library per source folder; sources are picked up by glob so that
# adding a class needs no edit here.
function(corvamere_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(NOT srcs)
    # Not written yet: stands in for the library so that dependants still link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  # The story's locations and hidden-object scenes name their flags, objects and layers alike in every scene.
  corvamere_unity_batches(${name} 8 SKIP "/game/(content|hidden_object)/")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  if(SANITIZE)
    # The engine's libraries hold the tests' hot paths (drawing, decoding, scene updates), which run several times
    # slower unoptimised under the sanitizers. The story library takes -Og: it compiles as fast as unoptimised code
    # and runs its tests a tenth faster, where -O1 would cost a third more compile time for little more.
    if(name STREQUAL "game")
      target_compile_options(${name} PRIVATE -Og)
    else()
      target_compile_options(${name} PRIVATE -O1)
    endif()
  endif()
endfunction()

# The ctest entries of a test program, made when it is linked (cmake/TestChunks.cmake): its cases a few to a
# process, the suites matching ALONE one case to a process, in the order the CHAINS file gives. PREFIX goes before
# every name.
function(corvamere_test_chunks name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;ALONE;CHAINS" "")
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_chunks.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DOUTPUT=${listing}
            "-DPREFIX=${arg_PREFIX}" "-DALONE=${arg_ALONE}" "-DCHAINS=${arg_CHAINS}" -P ${PROJECT_SOURCE_DIR}/cmake/TestChunks.cmake
    BYPRODUCTS ${listing} VERBATIM)
  # A changed lister links the program again, and so lists it again.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/TestChunks.cmake ${arg_CHAINS})
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${listing})
endfunction()

# A test executable per folder below tests/, linked with the libraries named; the suites matching ALONE run one
# case per process, chained as the CHAINS file says. Its files are compiled in unity batches; test files whose
# names would clash in a batch keep them in a namespace named after the file.
function(corvamere_tests name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "ALONE;CHAINS" "")
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  corvamere_unity_batches(${name} 8)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/TestHeaders.h>)
  corvamere_test_chunks(${name} ALONE "${arg_ALONE}" CHAINS "${arg_CHAINS}")
endfunction()
