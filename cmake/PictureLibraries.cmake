# The libraries of the picture modules, and the modules themselves:
# picture_modules(RASTER VECTOR ROOT) builds image/pictures/ of ROOT into
# RASTER (dudivizi-pictures.so: PNG, JPEG, GIF, TIFF, WebP, PNM) and VECTOR
# (dudivizi-vector.so: SVG, PDF), so that a raster picture does not load the
# vector libraries.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
find_package(TIFF REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(RASTER_LIBS REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
pkg_check_modules(VECTOR_LIBS REQUIRED IMPORTED_TARGET librsvg-2.0 poppler-glib cairo)

function(picture_modules raster vector root)
  set(dir ${root}/image/pictures)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(REMOVE_ITEM sources ${dir}/vector_page.cpp)
  # The signatures are the program's table, which tells a picture without a
  # name by them.
  add_library(${raster} MODULE ${sources} ${root}/image/picture_signature.cpp)
  target_link_libraries(${raster} PRIVATE PNG::PNG JPEG::JPEG GIF::GIF TIFF::TIFF PkgConfig::RASTER_LIBS)
  set_target_properties(${raster} PROPERTIES PREFIX "" OUTPUT_NAME dudivizi-pictures)
  add_library(${vector} MODULE ${dir}/vector_page.cpp ${dir}/reader_support.cpp ${root}/image/picture_signature.cpp)
  target_link_libraries(${vector} PRIVATE PkgConfig::VECTOR_LIBS)
  set_target_properties(${vector} PROPERTIES PREFIX "" OUTPUT_NAME dudivizi-vector)
  target_include_directories(${raster} PRIVATE ${root})
  target_include_directories(${vector} PRIVATE ${root})
endfunction()
