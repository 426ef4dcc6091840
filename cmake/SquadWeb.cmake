# The browser build (emscripten): the header-only libraries come from the host's Debian packages,
# which the cross toolchain does not search. Each gets a folder holding links to just its headers,
# so the host's other system headers never mix with emscripten's.
set(SQUAD_HOST_INCLUDE_DIR /usr/include CACHE PATH "Host folder of the glm, nlohmann and stb headers")
set(squad_web_deps "${PROJECT_BINARY_DIR}/web-deps")
foreach(folder glm nlohmann stb)
  file(MAKE_DIRECTORY "${squad_web_deps}/${folder}")
  if(NOT EXISTS "${squad_web_deps}/${folder}/${folder}")
    file(CREATE_LINK "${SQUAD_HOST_INCLUDE_DIR}/${folder}" "${squad_web_deps}/${folder}/${folder}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${squad_web_deps}/nlohmann")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${squad_web_deps}/glm")
set(SQUAD_STB_INCLUDE_DIR "${squad_web_deps}/stb/stb" CACHE PATH "Folder of the stb headers" FORCE)
# Bad saved or authored JSON is caught and reported, never fatal, so exceptions must be catchable
# (the toolchain's prebuilt libc++ has the JavaScript-based kind).
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
# A routine awaiting another hands over by symmetric transfer, which clang compiles to wasm tail
# calls (browsers have them since 2023: Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
