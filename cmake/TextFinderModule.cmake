# The text-finding module: text_finder_module(TARGET ROOT) builds image/text/
# of ROOT against Tesseract into TARGET (dudivizi-text.so), which the program
# loads only when a run asks for the printed text of a picture.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEXT_LIBS REQUIRED IMPORTED_TARGET tesseract lept)
# Where the distribution installs Tesseract's language data
# (/usr/share/tesseract-ocr/5/tessdata on Debian 12): the folder looked in
# when TESSDATA_PREFIX is not set.
pkg_get_variable(TESSERACT_DATA_ROOT tesseract datadir)
string(REGEX MATCH "^[0-9]+" TESSERACT_MAJOR "${TEXT_LIBS_tesseract_VERSION}")
set(DUDIVIZI_TESSDATA_FOLDER "${TESSERACT_DATA_ROOT}/tesseract-ocr/${TESSERACT_MAJOR}/tessdata")

function(text_finder_module target root)
  file(GLOB sources CONFIGURE_DEPENDS ${root}/image/text/*.cpp)
  add_library(${target} MODULE ${sources})
  target_include_directories(${target} PRIVATE ${root})
  target_link_libraries(${target} PRIVATE PkgConfig::TEXT_LIBS)
  target_compile_definitions(${target} PRIVATE DUDIVIZI_TESSDATA_FOLDER="${DUDIVIZI_TESSDATA_FOLDER}")
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME dudivizi-text)
endfunction()
