# The core: everything the program does but its main and its modules, with
# the language and the flags every build of it uses (the program and its
# tests, the fuzz targets). Included right after project().

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

# The resized conversion's result depends on the order of its floating-point
# additions: no contraction into fused multiply-adds, no fast-math.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

# Address and undefined-behaviour sanitizers that stop at the first report,
# and the library's subscript checks as well: a write past a row of the dot
# matrix stays inside the application object, where the address sanitizer
# sees no boundary.
set(DUDIVIZI_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
set(DUDIVIZI_SANITIZER_COMPILE_OPTIONS ${DUDIVIZI_SANITIZER_FLAGS} -D_GLIBCXX_ASSERTIONS)

# dudivizi_document_library(<name> <source root>): the document layer and the
# platform under it as a static library, all that the proof tool needs; its
# headers are included by their path from the source root.
function(dudivizi_document_library name root)
  file(GLOB sources CONFIGURE_DEPENDS ${root}/document/*.cpp ${root}/platform/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  # The platform loads the window and the other modules itself.
  target_link_libraries(${name} PUBLIC ${CMAKE_DL_LIBS})
endfunction()

# dudivizi_core_library(<name> <source root> <document library>): the core,
# everything the program does but its main and its modules, as a static
# library over the document library.
function(dudivizi_core_library name root document)
  file(GLOB sources CONFIGURE_DEPENDS
    ${root}/app/*.cpp ${root}/image/*.cpp ${root}/editor/*.cpp ${root}/devices/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/app/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${document})
endfunction()
