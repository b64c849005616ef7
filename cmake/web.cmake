# The browser build (emscripten): the libraries come from scripts/web's prefix, built from Debian's
# sources without threads; the page, the assets and the font are packed beside the .wasm.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
# emcc puts its own SDL 1 headers on the system path; SDL 2's must come first.
get_target_property(NESTFALL_SDL2_INCLUDES SDL2::SDL2-static INTERFACE_INCLUDE_DIRECTORIES)
include_directories(BEFORE ${NESTFALL_SDL2_INCLUDES})
# The engine layer links the desktop's target names; these stand for the static builds here.
foreach(library SDL2_ttf SDL2_mixer)
  add_library(${library}::${library} INTERFACE IMPORTED)
  set_target_properties(${library}::${library} PROPERTIES
    INTERFACE_LINK_LIBRARIES ${library}::${library}-static)
endforeach()
# No PNG screenshots and no OpenSSL in the browser (libmd digests there).
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
add_library(OpenSSL::Crypto INTERFACE IMPORTED)

# The game throws and catches in a few places; emscripten turns exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(NESTFALL_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVu Sans, packed into the page")
# Debian's python, which has fonttools, whatever else is first on PATH.
find_program(NESTFALL_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT NESTFALL_PYTHON)
  find_program(NESTFALL_PYTHON python3 REQUIRED)
endif()

function(nestfall_web_executable target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(fonts ${CMAKE_BINARY_DIR}/fonts)
  # The fonts, cut to the characters the game can draw: a tenth of their size.
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp
    ${CMAKE_SOURCE_DIR}/src/*.h)
  set(subset_fonts)
  foreach(font DejaVuSans DejaVuSans-Bold)
    add_custom_command(OUTPUT ${fonts}/${font}.ttf
      COMMAND ${NESTFALL_PYTHON} ${web}/subset_font.py ${NESTFALL_WEB_FONT_DIR}/${font}.ttf
        ${fonts}/${font}.ttf ${CMAKE_SOURCE_DIR}/src
      DEPENDS ${web}/subset_font.py ${NESTFALL_WEB_FONT_DIR}/${font}.ttf ${text_sources}
      COMMENT "Cutting ${font} down to the game's characters")
    list(APPEND subset_fonts ${fonts}/${font}.ttf)
  endforeach()
  add_custom_target(${target}_fonts DEPENDS ${subset_fonts})
  add_dependencies(${target} ${target}_fonts)

  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  # The fonts go where the desktop build looks for them, and the assets beside the program.
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFETCH=1 -sEXPORTED_RUNTIME_METHODS=ccall -sMINIFY_HTML=0
    --shell-file ${web}/shell.html --pre-js ${web}/storage.js
    # SHELL: keeps CMake from merging the repeated --js-library away.
    "SHELL:--js-library ${web}/sdl_audio_deps.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=nestfall_sdl_audio_deps
    "SHELL:--js-library ${web}/drawing_density.js"
    "SHELL:--js-library ${web}/canvas_screen.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/Data@/assets/Data" "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/storage.js ${web}/sdl_audio_deps.js ${web}/drawing_density.js ${web}/canvas_screen.js
    ${web}/make_site.py ${web}/service-worker.js.in ${web}/nestfall.webmanifest.in ${subset_fonts})

  # The folder a web server serves: the page's files and nothing else of the build.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${NESTFALL_PYTHON} ${web}/make_site.py ${CMAKE_BINARY_DIR} ${web}
      ${CMAKE_SOURCE_DIR}/packaging/icons ${CMAKE_BINARY_DIR}/site
    COMMENT "Gathering the page's files into site/")
endfunction()
