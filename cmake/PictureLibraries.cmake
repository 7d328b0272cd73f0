# The libraries of the picture module, as one imported target set, and the
# module itself: picture_module(TARGET ROOT) builds image/pictures/ of ROOT
# into TARGET, named dudivizi-pictures.so.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
find_package(TIFF REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PICTURE_LIBS REQUIRED IMPORTED_TARGET libwebp librsvg-2.0 poppler-glib cairo)

function(picture_module target root)
  file(GLOB sources CONFIGURE_DEPENDS ${root}/image/pictures/*.cpp)
  add_library(${target} MODULE ${sources})
  target_include_directories(${target} PRIVATE ${root})
  target_link_libraries(${target} PRIVATE PNG::PNG JPEG::JPEG GIF::GIF TIFF::TIFF PkgConfig::PICTURE_LIBS)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME dudivizi-pictures)
endfunction()
